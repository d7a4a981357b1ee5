#pragma once
// The map editor's own small HTML tokenizer: tags with their parameters and text
// runs, each with its place in the text, so the map writer can change a file
// without touching the bytes around what it replaces. Apart from the main
// program's tokenizer of the same names.
//
// A "<" followed by a letter, "/", "!" or "?" opens a tag; a ">" inside a quoted
// value does not end it. Blanks, tabs and line ends separate parameters, and
// blanks may stand around "=". Comments are one tag named "!--"; the contents of
// script and style elements are one text run, taken as it stands.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mapa {

class THTMLItem {
public:
    virtual ~THTMLItem() = default;
    // Byte offsets in the tokenised text (0-based): the item's first byte and
    // the byte just past its last.
    size_t StartPos = 0;
    size_t EndPos = 0;
};

class THTMLParam {
public:
    std::string Raw;   // the piece as found
    std::string Name;  // upper case (A-Z)
    std::string Value; // without its quotes; references are not decoded
    bool HasValue = false;
    char Quote = 0; // '"', '\'' or 0
    // Offsets in the tokenised text of the piece and of the value (inside its quotes).
    size_t Start = 0, End = 0, ValueStart = 0, ValueEnd = 0;

    // Fills the parameter from one piece "name=value" on its own.
    void SetRaw(std::string_view s);
};

class THTMLTag : public THTMLItem {
public:
    std::string Name; // upper case; "/MAP" for a closing tag, "!--" for a comment
    std::string Raw;  // the text between "<" and ">"
    std::vector<THTMLParam> Params;
    int Line = 0; // 1-based line of the "<"

    // Fills the tag from the text between "<" and ">", which starts at offset
    // base of the tokenised text.
    void SetRaw(std::string_view s, size_t base = 0);
    // The first parameter of that (upper-case) name, or nullptr.
    const THTMLParam* Param(std::string_view name) const;
};

class THTMLText : public THTMLItem {
public:
    std::string Text; // line feeds as blanks, runs of blanks as one, references decoded
    std::string Raw;  // the run with each line end as one line feed

    void SetRaw(std::string_view s);
};

class THTMLParser {
public:
    // Input of Execute.
    std::vector<std::string> Lines;
    // The items in document order; a second run appends to the first run's items.
    std::vector<std::unique_ptr<THTMLItem>> Parsed;

    // Tokenises Lines, each taken with a CR LF after it.
    void Execute();
    // Tokenises a whole text; the offsets of the items are offsets in it.
    void ExecuteText(std::string_view text);

    // The tags of Parsed in order (a view for the map reader and writer).
    std::vector<const THTMLTag*> Tags() const;

private:
    void AddText(std::string_view text, size_t start, size_t end);
    void AddTag(std::string_view text, size_t start, size_t rawEnd, size_t end, int line);
};

// Named references and their numeric ones: the four of HTML's markup, then the
// 96 Latin-1 names, "&nbsp;" to "&yuml;".
struct TEntity {
    const char* Name;    // with "&" and ";"
    const char* Numeric; // "&#160;"
};
extern const TEntity EntityTable[100];

// The character each numeric reference 0 to 255 becomes in the program's text:
// 0 to 31 and 160 a blank, any other code the Windows-1250 character of that
// code point, or -1 where the code page has none (the reference then stays).
const std::array<int, 256>& ReferenceCharTable();

} // namespace mapa
