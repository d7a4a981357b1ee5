#include "language/HTMLScanner.h"

#include <string>

namespace {

using K = THTMLScanner::Kind;

// Tag names: "!", "/" and the Latin letters, then digits, each digit adding
// its numeric value; a hash of 244 or more is no table entry. Names compare
// letters in either case and digits as themselves (a digit's value equals a
// letter's, so comparing values would take "HA" for "H1").
constexpr int kTagTableSize = 244;

bool isTagLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/' || c == '!';
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

std::array<int16_t, 256> tagValues() {
    std::array<int16_t, 256> v = LetterValues();
    v['/'] = 122;
    v['!'] = 123;
    for (int d = 0; d <= 9; ++d) v['0' + d] = int16_t(d);
    return v;
}

const char* const kListedTags[] = {
    "!DOCTYPE", "ABBR",    "ACRONYM", "ADDRESS",  "APPLET",     "AREA",     "B",        "BASE",
    "BASEFONT", "BGSOUND", "BIG",     "BLINK",    "BLOCKQUOTE", "BODY",     "BR",       "BUTTON",
    "CAPTION",  "CENTER",  "CITE",    "CODE",     "COL",        "COLGROUP", "COMMENT",  "DD",
    "DEL",      "DFN",     "DIR",     "DIV",      "DL",         "DT",       "EM",       "EMBED",
    "FIELDSET", "FONT",    "FORM",    "FRAME",    "FRAMESET",   "H1",       "H2",       "H3",
    "H4",       "H5",      "H6",      "HEAD",     "HR",         "HTML",     "I",        "IFRAME",
    "ILAYER",   "INPUT",   "INS",     "ISINDEX",  "KBD",        "KEYGEN",   "LABEL",    "LAYER",
    "LEGEND",   "LI",      "LINK",    "LISTING",  "MAP",        "MARQUEE",  "MENU",     "META",
    "MULTICOL", "NEXTID",  "NOBR",    "NOEMBED",  "NOFRAMES",   "NOLAYER",  "NOSCRIPT", "OBJECT",
    "OL",       "OPTION",  "P",       "PARAM",    "PLAINTEXT",  "PRE",      "Q",        "S",
    "SAMP",     "SELECT",  "SERVER",  "SMALL",    "SPACER",     "SPAN",     "STRIKE",   "STRONG",
    "SUB",      "SUP",     "TBODY",   "TEXTAREA", "TFOOT",      "TITLE",    "TT",       "U",
    "UL",       "VAR",     "WBR",     "XMP",
};

// Listed tags without a closing form (a declaration has none either).
const char* const kUnclosedTags[] = {"!DOCTYPE", "AREA",      "BASE",   "BASEFONT", "BGSOUND",
                                     "BR",       "COL",       "FRAME",  "HR",       "INPUT",
                                     "ISINDEX",  "KEYGEN",    "LINK",   "META",     "NEXTID",
                                     "PARAM",    "PLAINTEXT", "SPACER", "WBR"};

const TIdentHashTable& tagTable() {
    static const TIdentHashTable table = [] {
        TIdentHashTable t(tagValues(), kTagTableSize, K::tkUndefKey,
                          TIdentHashTable::Compare::ByUpperCase);
        auto both = [&t](const char* name, uint8_t kind) {
            t.Add(name, kind);
            t.Add(std::string("/") + name, kind);
        };
        both("A", K::tkHref);
        for (const char* name : {"TABLE", "TD", "TH", "THEAD", "TR"}) both(name, K::tkTable);
        t.Add("IMG", K::tkImg);
        both("STYLE", K::tkStyle);
        both("SCRIPT", K::tkScript);
        for (const char* name : kListedTags) {
            t.Add(name, K::tkKey);
            bool closes = true;
            for (const char* u : kUnclosedTags)
                if (std::string_view(u) == name) closes = false;
            if (closes) t.Add(std::string("/") + name, K::tkKey);
        }
        return t;
    }();
    return table;
}

// The hash and length of the tag name at from.
int tagHash(std::string_view text, size_t from, size_t& length) {
    const TIdentHashTable& t = tagTable();
    int h = 0;
    size_t i = from;
    while (i < text.size() && isTagLetter((unsigned char)text[i]))
        h += t.Value((unsigned char)text[i++]);
    while (i < text.size() && isDigit((unsigned char)text[i])) h += text[i++] - '0';
    length = i - from;
    return h;
}

uint8_t tagKindAt(std::string_view text, size_t from, size_t& length) {
    const int h = tagHash(text, from, length);
    if (h >= kTagTableSize) return K::tkIdentifier;
    return tagTable().Kind(text.substr(from, length), h);
}

} // namespace

namespace {

constexpr THTMLScannerBase::Layout kLayout = THTMLScannerBase::LayoutOf<THTMLScanner>();

} // namespace

THTMLScanner::THTMLScanner() : THTMLScannerBase(kLayout) {}

uint8_t THTMLScanner::TagKind(std::string_view name) {
    size_t length = 0;
    const uint8_t kind = tagKindAt(name, 0, length);
    return length == name.size() ? kind : uint8_t(tkUndefKey);
}

void THTMLScanner::Next() {
    NextWith([this] { THTMLScanner::CharProc(); });
}

int THTMLScanner::Run(Token* out, int room, size_t stopEnd) {
    return RunOf<THTMLScanner>(out, room, stopEnd);
}

void THTMLScanner::CharProc() {
    if (SharedCharProc()) return;
    switch (Cur()) {
    case '"':
        QuotedValueProc();
        break;
    case '<':
        tagOpenProc();
        break;
    case '=':
        kind_ = tkSymbol;
        ++run_;
        range_ = rsValue;
        break;
    case '>':
        kind_ = tkSymbol;
        ++run_;
        range_ = rsText;
        break;
    default:
        wordProc();
        break;
    }
}

void THTMLScanner::tagOpenProc() {
    ++run_;
    if (BlockOpenProc()) return;
    kind_ = tkSymbol;
    range_ = rsTagName;
}

void THTMLScanner::wordProc() {
    if (range_ == rsTagName) {
        size_t length = 0;
        const uint8_t kind = tagKindAt(line_, run_, length);
        range_ = rsTag;
        if (length > 0) {
            kind_ = kind;
            run_ += length;
            return;
        }
        // No tag-name character: the word is scanned as an attribute name.
    } else if (range_ == rsValue) {
        kind_ = tkValue;
        ++run_;
        while (Cur() >= 33 && Cur() != '>') ++run_;
        range_ = rsTag;
        return;
    }
    kind_ = tkIdentifier;
    ++run_;
    for (;;) {
        const unsigned char c = Cur();
        if (c < 33 || c == '"' || c == '=' || c == '>') break;
        ++run_;
    }
}
