#include "language/HTMLScanner3.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

using S = THTMLScanner3;

// The tag groups by name: an optional "/" and up to eight ASCII letters,
// the letters packed upper case into one number, so a tag name is compared
// with all of them at once instead of letter by letter with each.
constexpr uint64_t Packed(std::string_view letters) {
    uint64_t key = 0;
    for (char c : letters) key = (key << 8) | uint8_t(c);
    return key;
}

struct TagName {
    uint64_t letters;
    bool closing; // also with a "/" before the letters
    uint8_t kind;
    uint8_t range;
};

// The names of the groups anchors, images, fonts, forms, scripts, styles and
// tables; no name is in two groups, so their order does not matter.
constexpr TagName kTagNames[] = {
    {Packed("A"), true, S::tkHref, S::rsAnchor},
    {Packed("IMG"), false, S::tkImg, S::rsImg},
    {Packed("FONT"), true, S::tkFont, S::rsFont},
    {Packed("FORM"), true, S::tkForm, S::rsForm},
    {Packed("INPUT"), false, S::tkForm, S::rsForm},
    {Packed("SELECT"), true, S::tkForm, S::rsForm},
    {Packed("OPTION"), true, S::tkForm, S::rsForm},
    {Packed("TEXTAREA"), true, S::tkForm, S::rsForm},
    {Packed("SCRIPT"), true, S::tkScript, S::rsScript},
    {Packed("STYLE"), true, S::tkStyle, S::rsStyle},
    {Packed("TD"), true, S::tkTable, S::rsTable},
    {Packed("TR"), true, S::tkTable, S::rsTable},
    {Packed("TH"), true, S::tkTable, S::rsTable},
    {Packed("TABLE"), true, S::tkTable, S::rsTable},
    {Packed("THEAD"), true, S::tkTable, S::rsTable},
    {Packed("TBODY"), true, S::tkTable, S::rsTable},
};

// What CharProc does with each byte.
enum CharClass : uint8_t {
    cWord,
    cNull,
    cLF,
    cCR,
    cSpace,
    cAmpersand,
    cQuote,
    cLess,
    cEquals,
    cGreater
};
constexpr std::array<uint8_t, 256> kCharClass = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 1; c <= 32; ++c) t[size_t(c)] = cSpace;
    t[0] = cNull;
    t[10] = cLF;
    t[13] = cCR;
    t['&'] = cAmpersand;
    t['"'] = cQuote;
    t['\''] = cQuote;
    t['<'] = cLess;
    t['='] = cEquals;
    t['>'] = cGreater;
    return t;
}();
// A word inside a tag runs to a byte below 33, a double quote, "<", "=" or ">".
constexpr std::array<bool, 256> kWordEnd = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 33; ++c) t[size_t(c)] = true;
    for (char c : {'"', '<', '=', '>'}) t[(unsigned char)c] = true;
    return t;
}();

bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

constexpr THTMLScannerBase::Layout kLayout = THTMLScannerBase::LayoutOf<THTMLScanner3>();

THTMLScanner3::THTMLScanner3() : THTMLScannerBase(kLayout) {}

uint32_t THTMLScanner3::GetRange() const {
    // Outside a tag the last tag kind is read by nothing before the next tag
    // opening sets it, so it is left out and equal states give equal values.
    uint8_t tagKind = lastTagKind_;
    switch (range_) {
    case rsASP:
    case rsComment:
    case rsSSI:
    case rsMacro:
    case rsPHP:
    case rsCF:
    case rsText:
        tagKind = kInitialTagKind;
        break;
    default:
        break;
    }
    return uint32_t(range_ & 31) | (uint32_t(tagKind) << kTagKindShift);
}

void THTMLScanner3::SetRange(uint32_t range) {
    range_ = uint8_t(range & 31);
    lastTagKind_ = uint8_t((range >> kTagKindShift) & 31);
    // A kind no tag opening gives (the null kind would end the line).
    if (lastTagKind_ == tkNull || lastTagKind_ >= kKindCount) lastTagKind_ = kInitialTagKind;
}

void THTMLScanner3::ResetRange() {
    TTableScanner::ResetRange();
    lastTagKind_ = kInitialTagKind;
}

void THTMLScanner3::Next() {
    NextWith([this] { THTMLScanner3::CharProc(); });
}

int THTMLScanner3::Run(Token* out, int room, size_t stopEnd) {
    return RunOf<THTMLScanner3>(out, room, stopEnd);
}

void THTMLScanner3::CharProc() {
    // One switch over byte classes for every token outside text and blocks.
    switch (kCharClass[Cur()]) {
    case cNull:
        NullProc();
        break;
    case cLF:
        LFProc(tkSpace);
        break;
    case cCR:
        CRProc(tkSpace);
        break;
    case cSpace:
        SpaceProc(tkSpace, false);
        break;
    case cAmpersand:
        EntityProc();
        break;
    case cQuote:
        QuotedValueProc();
        break;
    case cLess:
        tagOpenProc();
        break;
    case cEquals:
        // Keeps the kind of the token before it; at the start of a line, where
        // there is none, the kind of the tag it stands in.
        if (kind_ == tkNull) kind_ = lastTagKind_;
        ++run_;
        range_ = rsValue;
        break;
    case cGreater:
        kind_ = lastTagKind_;
        ++run_;
        range_ = rsText;
        break;
    default:
        wordProc();
        break;
    }
}

void THTMLScanner3::tagOpenProc() {
    ++run_;
    auto open = [this](size_t length, uint8_t kind, uint8_t range) {
        run_ += length;
        kind_ = kind;
        range_ = range;
        lastTagKind_ = kind;
    };
    // A group name is the whole run of letters after the "<" (and "/"), as
    // the byte after it must be ">", a blank or the end of the line.
    const bool closing = At(run_) == '/';
    const size_t from = run_ + (closing ? 1 : 0);
    uint64_t letters = 0;
    size_t n = 0;
    for (unsigned char c; n <= 8 && isLetter(c = At(from + n)); ++n)
        letters = (letters << 8) | (c & ~0x20u);
    const unsigned char after = At(from + n);
    if (n > 0 && n <= 8 && (after == '>' || after == ' ' || after == 0)) {
        for (const TagName& name : kTagNames) {
            if (name.letters == letters && (name.closing || !closing)) {
                open(from + n - run_, name.kind, name.range);
                return;
            }
        }
    }
    // No XML opener begins like a block opener but "?XML" like "?".
    unsigned char first = At(run_);
    if (first >= 'a' && first <= 'z') first = (unsigned char)(first - 32);
    if (first == '?' && LooksAtNoCase(run_, "?XML"))
        open(4, tkXML, rsXML);
    else if (first == 'X' && LooksAtNoCase(run_, "XSL"))
        open(3, tkXML, rsXML);
    else if (closing && LooksAtNoCase(run_, "/XSL"))
        open(4, tkXML, rsXML);
    else if (BlockOpenProc())
        lastTagKind_ = kind_;
    else
        open(0, tkTag, rsTag);
}

void THTMLScanner3::wordProc() {
    kind_ = lastTagKind_;
    run_ = ScanTo(run_ + 1, kWordEnd, [](uint64_t x) {
        return BytesBelow(x, 33) | BytesEqual(x, '"') | BytesEqual(x, '<') | BytesEqual(x, '=') |
               BytesEqual(x, '>');
    });
}
