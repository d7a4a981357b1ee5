#pragma once
// The HTML tokenizer: cuts HTML source into an ordered list of tags and text runs.
// It builds no tree, checks no nesting and decodes no entities. Fill Lines, call
// Execute, walk Parsed (items are THTMLTag or THTMLText; tell them apart with
// dynamic_cast).
//
// The items' texts are views into the parser's own memory: a copy of the lines
// made by Execute, and the few texts that differ from the source (upper-cased
// names, line breaks read as blanks). They stay valid as long as the parser,
// whatever happens to Lines meanwhile; copy what must outlive it.
#include "platform/rtl/Classes.h"
#include "platform/rtl/ObjectCore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A text of a parsed item. It reads as a std::string_view, converts to a
// std::string where one is wanted, and joins with strings by "+".
class THTMLString : public std::string_view {
public:
    constexpr THTMLString() noexcept = default;
    constexpr THTMLString(std::string_view s) noexcept : std::string_view(s) {}
    constexpr THTMLString(const char* s) : std::string_view(s) {}

    operator std::string() const { return std::string(data(), size()); }
    std::string str() const { return std::string(data(), size()); }

    friend std::string operator+(const std::string& a, THTMLString b) {
        std::string out;
        out.reserve(a.size() + b.size());
        out.append(a).append(b);
        return out;
    }
    friend std::string operator+(std::string&& a, THTMLString b) {
        a.append(b);
        return std::move(a);
    }
    friend std::string operator+(THTMLString a, const std::string& b) {
        std::string out;
        out.reserve(a.size() + b.size());
        out.append(a).append(b);
        return out;
    }
    friend std::string operator+(THTMLString a, THTMLString b) {
        std::string out;
        out.reserve(a.size() + b.size());
        out.append(a).append(b);
        return out;
    }
    friend std::string operator+(const char* a, THTMLString b) {
        return std::string(a) + b;
    }
    friend std::string operator+(THTMLString a, const char* b) {
        return a.str().append(b);
    }
    friend std::string operator+(char a, THTMLString b) {
        return std::string(1, a) + b;
    }
    friend std::string operator+(THTMLString a, char b) {
        std::string out = a.str();
        out.push_back(b);
        return out;
    }
};

// One parameter of a tag, as written: NAME=value, NAME="value" or a bare word.
struct THTMLParam {
    // As written (name, "=" and value, or a bare word).
    THTMLString Raw;
    // The text before the first "=" (all of it without one), upper-cased.
    // Blanks around the "=" belong to neither Name nor Value.
    THTMLString Name;
    // The text after it, without one pair of enclosing quotes of one kind.
    THTMLString Value;
};

// The parameters of one tag, in order; they live in the parser's memory.
class THTMLParams {
public:
    using value_type = THTMLParam;
    using const_iterator = const THTMLParam*;
    using iterator = const THTMLParam*;
    using size_type = size_t;

    THTMLParams() = default;

    const THTMLParam* begin() const {
        return head_ ? std::launder(reinterpret_cast<const THTMLParam*>(head_ + 1)) : nullptr;
    }
    const THTMLParam* end() const { return begin() + size(); }
    size_t size() const { return head_ ? head_->count : 0; }
    bool empty() const { return size() == 0; }
    const THTMLParam& operator[](size_t i) const { return begin()[i]; }
    const THTMLParam& at(size_t i) const {
        if (i >= size()) throw std::out_of_range("THTMLParams::at");
        return begin()[i];
    }
    const THTMLParam& front() const { return begin()[0]; }
    const THTMLParam& back() const { return begin()[size() - 1]; }

private:
    friend class THTMLParser;
    // The count stands right before the parameters, so a tag holds one pointer.
    struct alignas(THTMLParam) Head {
        size_t count;
    };
    static_assert(sizeof(Head) % alignof(THTMLParam) == 0);
    explicit THTMLParams(const Head* head) : head_(head) {}
    const Head* head_ = nullptr;
};

class THTMLTag : public TObject {
    K_DECLARE_CLASS(THTMLTag)
public:
    THTMLTag() = default;

    // The "<": 1-based line, 0-based column. (The order of the members packs a
    // tag into 64 bytes; a page has many thousand tags.)
    int Line = 0;
    // Upper case; "!--" for a comment, "?" for a "<?" block; "/TD" for a closing tag.
    THTMLString Name;
    // The text between "<" and ">" with its line breaks.
    THTMLString Raw;
    // Empty for comments and "<?" blocks.
    THTMLParams Params;
    int Column = 0;
    // The tag ends with "/>", the empty-element ending.
    bool EmptyEnd = false;
};

class THTMLText : public TObject {
    K_DECLARE_CLASS(THTMLText)
public:
    THTMLText() = default;

    // As collected, CR LF between source lines.
    THTMLString Raw;
    // Line breaks as blanks (leading ones dropped), runs of blanks as one blank.
    THTMLString Text;
};

class THTMLParser : public TObject {
    K_DECLARE_CLASS(THTMLParser)

public:
    // Ends an item's life; its memory belongs to the parser.
    struct ItemDeleter {
        void operator()(TObject* item) const noexcept { item->~TObject(); }
    };
    using ItemPtr = std::unique_ptr<TObject, ItemDeleter>;

    THTMLParser() = default;
    ~THTMLParser() override;

    // Tokenizes Lines, appending to Parsed.
    void Execute();

    // Tokenizes text as Execute would after Lines.SetText(text), but hands each
    // tag to onTag as it is made instead of keeping items, and makes no text
    // runs: a caller that reads each tag once touches a small part of the
    // memory. Lines and Parsed are left as they are. The tag and its parameter
    // list are reused for the next tag; the texts they view live as long as
    // the parser.
    template <class Fn> void ExecuteTags(std::string_view text, Fn&& onTag) {
        using F = std::remove_reference_t<Fn>;
        executeTags(text, [](void* f, const THTMLTag& tag) { (*static_cast<F*>(f))(tag); },
                    const_cast<void*>(static_cast<const void*>(&onTag)));
    }

    // The input, one line per item.
    TStringList Lines;
    // The tags and text runs in document order; they live as long as the parser.
    std::vector<ItemPtr> Parsed;

private:
    class Scan;
    friend class Scan;

    // The parse's memory: a few large blocks instead of one allocation per
    // item and text, freed together after the items.
    void* allocate(size_t size, size_t align) {
        const size_t pad = (align - reinterpret_cast<uintptr_t>(free_) % align) % align;
        if (free_ && pad + size <= left_) {
            char* p = free_ + pad;
            free_ = p + size;
            left_ -= pad + size;
            return p;
        }
        return allocateSlow(size, align);
    }
    void* allocateSlow(size_t size, size_t align);
    void* allocateParams(size_t size);
    void executeTags(std::string_view text, void (*sink)(void*, const THTMLTag&), void* context);
    THTMLString keep(std::string_view s);
    template <class T> T* newItem();
    void makeTag(THTMLTag& tag, std::string_view raw);
    void makeText(THTMLText& text, std::string_view raw);
    THTMLString upper(std::string_view s);

    // While tags are handed out one by one, each tag's parameter list is made
    // here, over the last one, rather than in the blocks.
    bool reuseParams_ = false;
    std::vector<std::max_align_t> params_;
    std::vector<void*> blocks_;
    char* free_ = nullptr;
    size_t left_ = 0;
    size_t nextBlock_ = 0;
};
