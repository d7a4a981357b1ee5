#include "language/HTMLScanner3.h"

#include <initializer_list>

namespace {

struct TagGroup {
    uint8_t kind;
    uint8_t range;
    std::initializer_list<std::string_view> names; // upper case
};

using S = THTMLScanner3;

// Tried in this order.
const TagGroup kGroups[] = {
    {S::tkHref, S::rsAnchor, {"A", "/A"}},
    {S::tkImg, S::rsImg, {"IMG"}},
    {S::tkFont, S::rsFont, {"FONT", "/FONT"}},
    {S::tkForm,
     S::rsForm,
     {"FORM", "/FORM", "INPUT", "SELECT", "/SELECT", "OPTION", "/OPTION", "TEXTAREA", "/TEXTAREA"}},
    {S::tkScript, S::rsScript, {"SCRIPT", "/SCRIPT"}},
    {S::tkStyle, S::rsStyle, {"STYLE", "/STYLE"}},
    {S::tkTable,
     S::rsTable,
     {"TD", "/TD", "TR", "/TR", "TH", "/TH", "TABLE", "/TABLE", "THEAD", "/THEAD", "TBODY",
      "/TBODY"}},
};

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

void THTMLScanner3::CharProc() {
    if (SharedCharProc()) return;
    switch (Cur()) {
    case '"':
    case '\'':
        QuotedValueProc();
        break;
    case '<':
        tagOpenProc();
        break;
    case '=':
        // Keeps the kind of the token before it; at the start of a line, where
        // there is none, the kind of the tag it stands in.
        if (kind_ == tkNull) kind_ = lastTagKind_;
        ++run_;
        range_ = rsValue;
        break;
    case '>':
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
    // Every tag of a page passes here: names that cannot match are passed
    // over on their first letter before they are compared whole.
    unsigned char first = At(run_);
    if (first >= 'a' && first <= 'z') first = (unsigned char)(first - 32);
    for (const TagGroup& group : kGroups) {
        for (std::string_view name : group.names) {
            if ((unsigned char)name[0] != first || !LooksAtNoCase(run_, name)) continue;
            // The name must end at ">", a blank or the end of the line.
            const unsigned char after = At(run_ + name.size());
            if (after == '>' || after == ' ' || after == 0) {
                open(name.size(), group.kind, group.range);
                return;
            }
        }
    }
    // No XML opener begins like a block opener but "?XML" like "?".
    if (LooksAtNoCase(run_, "?XML"))
        open(4, tkXML, rsXML);
    else if (LooksAtNoCase(run_, "XSL"))
        open(3, tkXML, rsXML);
    else if (LooksAtNoCase(run_, "/XSL"))
        open(4, tkXML, rsXML);
    else if (BlockOpenProc())
        lastTagKind_ = kind_;
    else
        open(0, tkTag, rsTag);
}

void THTMLScanner3::wordProc() {
    kind_ = lastTagKind_;
    ++run_;
    for (;;) {
        const unsigned char c = Cur();
        if (c < 33 || c == '"' || c == '<' || c == '=' || c == '>') break;
        ++run_;
    }
}
