#pragma once
// The HTML tokenizer: cuts HTML source into an ordered list of tags and text runs.
// It builds no tree, checks no nesting and decodes no entities. Fill Lines, call
// Execute, walk Parsed (items are THTMLTag or THTMLText; tell them apart with
// dynamic_cast).
#include "platform/rtl/Classes.h"
#include "platform/rtl/ObjectCore.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One parameter of a tag, as written: NAME=value, NAME="value" or a bare word.
class THTMLParam {
public:
    THTMLParam() = default;
    explicit THTMLParam(std::string_view raw) { SetRaw(raw); }
    // Name: the text before the first "=" (all of it without one), upper-cased.
    // Value: the text after it, without one pair of enclosing quotes of one kind.
    // Blanks around the "=" belong to neither.
    void SetRaw(std::string_view raw);

    std::string Raw;
    std::string Name;
    std::string Value;
};

class THTMLTag : public TObject {
    K_DECLARE_CLASS(THTMLTag)
public:
    THTMLTag() = default;
    // The text between "<" and ">" with its line breaks; Name and Params from it.
    void SetRaw(std::string_view raw);

    // Upper case; "!--" for a comment, "?" for a "<?" block; "/TD" for a closing tag.
    std::string Name;
    std::string Raw;
    // Empty for comments and "<?" blocks.
    std::vector<THTMLParam> Params;
    // The tag ends with "/>", the empty-element ending.
    bool EmptyEnd = false;
    // The "<": 1-based line, 0-based column.
    int Line = 0;
    int Column = 0;
};

class THTMLText : public TObject {
    K_DECLARE_CLASS(THTMLText)
public:
    THTMLText() = default;
    void SetRaw(std::string_view raw);

    // As collected, CR LF between source lines.
    std::string Raw;
    // Line breaks as blanks (leading ones dropped), runs of blanks as one blank.
    std::string Text;
};

class THTMLParser : public TObject {
    K_DECLARE_CLASS(THTMLParser)

    // The items' memory: blocks freed with the parser, after the items. A page of
    // many thousand tags costs a few allocations instead of one per item.
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    size_t blockUsed_ = 0;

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

    // The input, one line per item.
    TStringList Lines;
    // The tags and text runs in document order; they live as long as the parser.
    std::vector<ItemPtr> Parsed;

private:
    template <class T> T* newItem();
    void flushText();
    void flushTag();
    void startTag(int line, int column);
    void afterTagChar();

    std::string pendingText_;
    std::string pendingTag_;
    bool inTag_ = false;
    bool inComment_ = false;
    bool inProcessing_ = false;
    bool inScript_ = false;
    bool inStyle_ = false;
    int tagLine_ = 0;
    int tagColumn_ = 0;
};
