#include "platform/rtl/Classes.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <utility>

namespace {

const char* const kSortedListError = "Operation not allowed on sorted string list";
const char* const kDuplicateString = "String list does not allow duplicates";

// Letter order of the code page (by Unicode value), with or without case; no
// conversion of the whole string, so sorting and searching stay cheap.
int compareChars(std::string_view a, std::string_view b, bool ignoreCase) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) continue;
        if (ignoreCase) {
            ca = cp1250::lower(ca);
            cb = cp1250::lower(cb);
            if (ca == cb) continue;
        }
        return cp1250::toUnicode(ca) < cp1250::toUnicode(cb) ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string delimitedText(const TStrings& list, char delimiter, char quote) {
    int count = list.Count();
    if (count == 1 && list.Strings(0).empty()) return std::string(2, quote);
    std::string result;
    for (int i = 0; i < count; ++i) {
        std::string s = list.Strings(i);
        bool needsQuotes = false;
        for (char c : s) {
            if (static_cast<unsigned char>(c) <= ' ' || c == quote || c == delimiter) {
                needsQuotes = true;
                break;
            }
        }
        if (i > 0) result += delimiter;
        result += needsQuotes ? AnsiQuotedStr(s, quote) : s;
    }
    return result;
}

bool isBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

void setDelimitedText(TStrings& list, std::string_view text, char delimiter, char quote) {
    // The original reads the text as a C string: a NUL ends it.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    list.BeginUpdate();
    try {
        list.Clear();
        size_t p = 0, n = text.size();
        while (p < n && isBlank(text[p])) ++p;
        while (p < n) {
            std::string item;
            if (text[p] == quote) {
                // Quoted: doubled quotes stand for one; an unclosed quote takes the rest.
                ++p;
                while (p < n) {
                    if (text[p] == quote) {
                        if (p + 1 < n && text[p + 1] == quote) {
                            item += quote;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    item += text[p++];
                }
            } else {
                size_t start = p;
                while (p<n&& static_cast<unsigned char>(text[p])> ' ' && text[p] != delimiter) ++p;
                item.assign(text.substr(start, p - start));
            }
            list.Add(item);
            while (p < n && isBlank(text[p])) ++p;
            if (p < n && text[p] == delimiter) {
                if (p + 1 == n) list.Add(std::string());
                do ++p;
                while (p < n && isBlank(text[p]));
            }
        }
    } catch (...) {
        list.EndUpdate();
        throw;
    }
    list.EndUpdate();
}

} // namespace

// ---------------------------------------------------------------- TStrings

K_DEFINE_CLASS(TStrings, TPersistent)

TStrings::~TStrings() = default;

void TStrings::IndexError(int index) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

TObject* TStrings::GetObject(int) const {
    return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

void TStrings::Put(int index, const std::string& s) {
    TObject* obj = GetObject(index);
    BeginUpdate();
    try {
        Delete(index);
        InsertObject(index, s, obj);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int index, const std::string& s, TObject* obj) {
    Insert(index, s);
    PutObject(index, obj);
}

int TStrings::Add(const std::string& s) {
    int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* obj) {
    int index = Add(s);
    PutObject(index, obj);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    BeginUpdate();
    try {
        for (int i = 0, n = strings.Count(); i < n; ++i)
            AddObject(strings.Get(i), strings.GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
    BeginUpdate();
    try {
        std::string s1 = Get(index1), s2 = Get(index2);
        TObject* o1 = GetObject(index1);
        TObject* o2 = GetObject(index2);
        Put(index1, s2);
        PutObject(index1, o2);
        Put(index2, s1);
        PutObject(index2, o1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    BeginUpdate();
    try {
        std::string s = Get(curIndex);
        TObject* obj = GetObject(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, obj);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::CompareStrings(std::string_view a, std::string_view b) const {
    return compareChars(a, b, true);
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0, n = Count(); i < n; ++i) {
        std::string s = Get(i);
        size_t eq = s.find('=');
        if (eq != std::string::npos && CompareStrings(std::string_view(s).substr(0, eq), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* obj) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == obj) return i;
    return -1;
}

std::string TStrings::Names(int index) const {
    std::string s = Get(index);
    size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

std::string TStrings::ValueFromIndex(int index) const {
    std::string s = Get(index);
    size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

void TStrings::SetValues(std::string_view name, const std::string& value) {
    int i = IndexOfName(name);
    if (!value.empty()) {
        std::string line = std::string(name) + "=" + value;
        if (i < 0)
            Add(line);
        else
            Put(i, line);
    } else if (i >= 0) {
        Delete(i);
    }
}

std::string TStrings::DelimitedText() const {
    return delimitedText(*this, delimiter_, quoteChar_);
}

void TStrings::SetDelimitedText(std::string_view text) {
    setDelimitedText(*this, text, delimiter_, quoteChar_);
}

std::string TStrings::CommaText() const {
    return delimitedText(*this, ',', '"');
}

void TStrings::SetCommaText(std::string_view text) {
    setDelimitedText(*this, text, ',', '"');
}

std::string TStrings::GetTextStr() const {
    std::string result;
    int n = Count();
    for (int i = 0; i < n; ++i) {
        result += Get(i);
        result += "\r\n";
    }
    return result;
}

void TStrings::SetTextStr(std::string_view text) {
    BeginUpdate();
    try {
        Clear();
        ForEachLine(text, [this](std::string_view line) { Add(std::string(line)); });
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::LoadFromFile(std::string_view fileName) {
    std::string data = ReadFileBytes(fileName);
    SetTextStr(data);
}

void TStrings::SaveToFile(std::string_view fileName) const {
    AtomicWriteFile(fileName, GetTextStr());
}

void TStrings::BeginUpdate() {
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

void TStrings::EndUpdate() {
    if (updateCount_ <= 0) return;
    --updateCount_;
    if (updateCount_ == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TStrings*>(source)) {
        if (other == this) return;
        BeginUpdate();
        try {
            Clear();
            delimiter_ = other->delimiter_;
            quoteChar_ = other->quoteChar_;
            AddStrings(*other);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

// ---------------------------------------------------------------- TStringList

K_DEFINE_CLASS(TStringList, TStrings)

TStringList::~TStringList() {
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
    return compareChars(a, b, !caseSensitive_);
}

const std::string& TStringList::StringRef(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[size_t(index)].s;
}

std::string TStringList::Get(int index) const {
    return StringRef(index);
}

TObject* TStringList::GetObject(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[size_t(index)].obj;
}

void TStringList::Put(int index, const std::string& s) {
    if (sorted_) throw EStringListError(kSortedListError);
    if (index < 0 || index >= Count()) IndexError(index);
    Changing();
    items_[size_t(index)].s = s;
    Changed();
}

void TStringList::PutObject(int index, TObject* obj) {
    if (index < 0 || index >= Count()) IndexError(index);
    Changing();
    items_[size_t(index)].obj = obj;
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::insertItem(int index, const std::string& s, TObject* obj) {
    Changing();
    items_.insert(items_.begin() + index, Item{s, obj});
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    InsertObject(index, s, nullptr);
}

void TStringList::InsertObject(int index, const std::string& s, TObject* obj) {
    if (sorted_) throw EStringListError(kSortedListError);
    if (index < 0 || index > Count()) IndexError(index);
    insertItem(index, s, obj);
}

int TStringList::sortedPlace(std::string_view s) const {
    int index;
    if (Find(s, index)) {
        if (duplicates_ == dupIgnore) return -1;
        if (duplicates_ == dupError) throw EStringListError(kDuplicateString);
    }
    return index;
}

int TStringList::Add(const std::string& s) {
    return AddObject(s, nullptr);
}

int TStringList::AddObject(const std::string& s, TObject* obj) {
    if (!sorted_) {
        int index = Count();
        insertItem(index, s, obj);
        return index;
    }
    int index = sortedPlace(s);
    if (index < 0) {
        Find(s, index);
        return index;
    }
    insertItem(index, s, obj);
    return index;
}

void TStringList::Exchange(int index1, int index2) {
    if (index1 < 0 || index1 >= Count()) IndexError(index1);
    if (index2 < 0 || index2 >= Count()) IndexError(index2);
    Changing();
    std::swap(items_[size_t(index1)], items_[size_t(index2)]);
    Changed();
}

bool TStringList::Find(std::string_view s, int& index) const {
    bool found = false;
    int l = 0, h = Count() - 1;
    while (l <= h) {
        int i = (l + h) / 2;
        int c = CompareStrings(items_[size_t(i)].s, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept) l = i;
            }
        }
    }
    index = l;
    return found;
}

int TStringList::IndexOf(std::string_view s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TStringList::quickSort(int l, int r, const TStringListSortCompare& compare) {
    int i;
    do {
        i = l;
        int j = r, p = (l + r) / 2;
        do {
            while (i < r && compare(this, i, p) < 0) ++i;
            while (j > l && compare(this, j, p) > 0) --j;
            if (i <= j) {
                std::swap(items_[size_t(i)], items_[size_t(j)]);
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j) quickSort(l, j, compare);
        l = i;
    } while (i < r);
}

void TStringList::sortNow(const TStringListSortCompare& compare) {
    if (Count() < 2) return;
    Changing();
    quickSort(0, Count() - 1, compare);
    Changed();
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
    if (!sorted_) sortNow(compare);
}

void TStringList::Sort() {
    CustomSort([](TStringList* list, int a, int b) {
        return list->CompareStrings(list->items_[size_t(a)].s, list->items_[size_t(b)].s);
    });
}

void TStringList::SetSorted(bool sorted) {
    if (sorted_ == sorted) return;
    if (sorted) Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool on) {
    if (caseSensitive_ == on) return;
    caseSensitive_ = on;
    // A sorted list is re-sorted for the new order, so Find stays right.
    if (sorted_) {
        sortNow([](TStringList* list, int a, int b) {
            return list->CompareStrings(list->items_[size_t(a)].s, list->items_[size_t(b)].s);
        });
    }
}

void TStringList::SetTextStr(std::string_view text) {
    if (sorted_) {
        TStrings::SetTextStr(text);
        return;
    }
    // Unsorted: the lines go in at once, with one change notification.
    BeginUpdate();
    items_.clear();
    ForEachLine(text, [this](std::string_view line) {
        items_.push_back(Item{std::string(line), nullptr});
    });
    EndUpdate();
}
