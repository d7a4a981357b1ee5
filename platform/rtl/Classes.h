#pragma once
// String lists: TStrings, the abstract list every control's lines and items are
// (a view on a widget overrides the element access), and TStringList, the list
// that holds its own strings. Strings are Windows-1250 bytes; indexes are 0-based.
#include "platform/rtl/ObjectCore.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Calls fn(std::string_view line) for every line of text: LF, CR LF and a lone
// CR end a line; a final line end adds no empty line.
template <typename Fn> void ForEachLine(std::string_view text, Fn fn) {
    const char* const s = text.data();
    size_t p = 0, n = text.size();
    // The next CR and the next LF, each found by one memchr over the rest
    // (n when there is none), so a long text is not read byte by byte.
    auto next = [&](char c, size_t from) {
        const void* hit = from < n ? std::memchr(s + from, c, n - from) : nullptr;
        return hit ? size_t(static_cast<const char*>(hit) - s) : n;
    };
    size_t cr = next('\r', 0), lf = next('\n', 0);
    while (p < n) {
        if (cr < p) cr = next('\r', p);
        if (lf < p) lf = next('\n', p);
        const size_t end = cr < lf ? cr : lf;
        fn(text.substr(p, end - p));
        p = end;
        if (p < n && s[p] == '\r') ++p;
        if (p < n && s[p] == '\n') ++p;
    }
}

class TStrings : public TPersistent {
    K_DECLARE_CLASS(TStrings)
public:
    TStrings() = default;
    ~TStrings() override;

    // Element access: the operations a subclass provides.
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void InsertObject(int index, const std::string& s, TObject* obj);
    virtual int Add(const std::string& s);
    virtual int AddObject(const std::string& s, TObject* obj);
    void Append(const std::string& s) { Add(s); }
    void AddStrings(const TStrings& strings);
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);

    // Const, so that "list[i] = s" does not compile silently into nothing.
    const std::string Strings(int index) const { return Get(index); }
    void SetStrings(int index, const std::string& s) { Put(index, s); }
    const std::string operator[](int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* obj) { PutObject(index, obj); }

    // Search; without CaseSensitive (TStringList) these ignore letter case.
    virtual int IndexOf(std::string_view s) const;
    int IndexOfName(std::string_view name) const;
    int IndexOfObject(const TObject* obj) const;

    // Every line followed by CR LF. Setting reads LF, CR LF and lone CR as line
    // ends; a final line end adds no empty line.
    std::string Text() const { return GetTextStr(); }
    void SetText(std::string_view text) { SetTextStr(text); }

    // "name=value" lines.
    std::string Names(int index) const;
    std::string Values(std::string_view name) const;
    // An empty value deletes the line; a new name is added.
    void SetValues(std::string_view name, const std::string& value);
    std::string ValueFromIndex(int index) const;

    // Items separated by Delimiter; an item holding a blank or control character,
    // the quote or the delimiter is quoted with QuoteChar (quotes doubled inside).
    // Setting splits at the delimiter and at blanks outside quotes.
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    // DelimitedText with "," and '"'.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c) { delimiter_ = c; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char c) { quoteChar_ = c; }

    // The file's bytes as Text; raises EFOpenError when it cannot be read.
    // File names are program strings (see platform/rtl/Files.h).
    virtual void LoadFromFile(std::string_view fileName);
    // Writes Text atomically; raises EFCreateError or EInOutError.
    virtual void SaveToFile(std::string_view fileName) const;

    // Nested; the list reports one change when the outermost EndUpdate runs.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // Copies the strings, objects, Delimiter and QuoteChar of another TStrings.
    void Assign(const TPersistent* source) override;

protected:
    virtual std::string Get(int index) const = 0;
    // Default: delete and insert, keeping the item's object.
    virtual void Put(int index, const std::string& s);
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* obj);
    virtual std::string GetTextStr() const;
    virtual void SetTextStr(std::string_view text);
    // Called when the outermost BeginUpdate starts (true) and EndUpdate ends (false).
    virtual void SetUpdateState(bool updating);
    // How this list compares strings (IndexOf, IndexOfName): ignoring case here.
    virtual int CompareStrings(std::string_view a, std::string_view b) const;

    // Raises EStringListError "List index out of bounds (index)".
    [[noreturn]] static void IndexError(int index);

private:
    int updateCount_ = 0;
    char delimiter_ = ',';
    char quoteChar_ = '"';
};

class TStringList;
using TStringListSortCompare = std::function<int(TStringList* list, int index1, int index2)>;

class TStringList : public TStrings {
    K_DECLARE_CLASS(TStringList)
public:
    TStringList() = default;
    ~TStringList() override;

    int Count() const override { return int(items_.size()); }
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const std::string& s) override;
    void InsertObject(int index, const std::string& s, TObject* obj) override;
    // On a sorted list: inserts at the sorted place; a duplicate is ignored
    // (returning the existing index), accepted, or raises EStringListError
    // "String list does not allow duplicates", as Duplicates says.
    int Add(const std::string& s) override;
    // A duplicate ignored by a sorted list keeps the existing item's object.
    int AddObject(const std::string& s, TObject* obj) override;
    void Exchange(int index1, int index2) override;
    int IndexOf(std::string_view s) const override;

    // Binary search of a sorted list: true when found; index is the match (the
    // first of equal ones under dupAccept) or the place to insert.
    bool Find(std::string_view s, int& index) const;
    void Sort();
    // Sorts with the caller's comparison of two items by index (quick sort, as
    // the original; an inconsistent comparison cannot run outside the list).
    void CustomSort(const TStringListSortCompare& compare);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool on);

    // Direct access without a copy (the list's own storage).
    const std::string& StringRef(int index) const;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* obj) override;
    void SetTextStr(std::string_view text) override;
    void SetUpdateState(bool updating) override;
    int CompareStrings(std::string_view a, std::string_view b) const override;

    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        std::string s;
        TObject* obj = nullptr;
    };
    void insertItem(int index, const std::string& s, TObject* obj);
    // The place for a new string on a sorted list, or -1 when it is ignored.
    int sortedPlace(std::string_view s) const;
    void sortNow(const TStringListSortCompare& compare);
    void quickSort(int l, int r, const TStringListSortCompare& compare);

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};
