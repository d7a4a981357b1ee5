#include "platform/edit/StockSyn.h"

#include <cstring>

TKeywordTable::TKeywordTable(std::initializer_list<const char*> words, bool caseSensitive)
    : caseSensitive_(caseSensitive), buckets_(256) {
    words_.reserve(words.size());
    for (const char* w : words) {
        std::string s(w);
        if (!caseSensitive)
            for (char& c : s)
                if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (s.empty()) continue;
        maxLen_ = std::max(maxLen_, s.size());
        lengths_ |= uint64_t(1) << std::min<size_t>(s.size(), 63);
        words_.push_back(std::move(s));
    }
    for (size_t i = 0; i < words_.size(); ++i)
        buckets_[keyOf(words_[i].data(), words_[i].size())].push_back(uint16_t(i));
}

bool TKeywordTable::Contains(const char* s, int len) const {
    if (len <= 0 || size_t(len) > maxLen_) return false;
    if (!(lengths_ >> std::min(len, 63) & 1)) return false;
    char buf[64];
    if (!caseSensitive_) {
        if (len > int(sizeof buf)) return false;
        for (int i = 0; i < len; ++i) {
            char c = s[i];
            buf[i] = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        }
        s = buf;
    }
    for (uint16_t i : buckets_[keyOf(s, size_t(len))]) {
        const std::string& w = words_[i];
        if (w.size() == size_t(len) && std::memcmp(w.data(), s, size_t(len)) == 0) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------

K_DEFINE_CLASS(TmwStockSyn, TmwScannerHighlighter)

TmwStockSyn::TmwStockSyn(TComponent* owner, uint8_t initialRange)
    : TmwScannerHighlighter(owner, tkNull, initialRange) {}

TmwHighLightAttributes* TmwStockSyn::Attr(TmwTokenKind kind, const std::string& displayName,
                                          TColor fg, TColor bg, TFontStyles style) {
    TmwHighLightAttributes* a = AddAttribute(displayName, fg, bg, style);
    attrs_[kind] = a;
    return a;
}

TmwHighLightAttributes* TmwStockSyn::KindAttribute(int kind) const {
    if (kind <= tkNull || kind >= tkKindCount) return nullptr;
    return attrs_[kind];
}

TmwHighLightAttributes* TmwStockSyn::GetTokenAttribute() const {
    return KindAttribute(fTokenID);
}

TmwHighLightAttributes* TmwStockSyn::GetDefaultAttribute(int kind) const {
    switch (kind) {
    case mwAttrWhitespace:
        return attrs_[tkSpace];
    case mwAttrComment:
        return attrs_[tkComment];
    case mwAttrKeyword:
        return attrs_[tkKey];
    default:
        return nullptr;
    }
}

void TmwStockSyn::ScanSpace() {
    fTokenID = tkSpace;
    while (Run < fLineLen && (unsigned char)fLine[Run] <= 32) ++Run;
}

void TmwStockSyn::ScanWord(const TIdentChars& chars, const TKeywordTable* keys) {
    int start = Run;
    while (Run < fLineLen && chars.test((unsigned char)fLine[Run])) ++Run;
    if (Run == start) ++Run; // never an empty token
    fTokenID = (keys && keys->Contains(fLine + start, Run - start)) ? tkKey : tkIdentifier;
}

void TmwStockSyn::ScanSymbol() {
    fTokenID = At(Run) < 128 ? tkSymbol : tkUnknown;
    ++Run;
}

void TmwStockSyn::ScanDecimal() {
    fTokenID = tkNumber;
    while (IsDigit(At(Run))) ++Run;
    if (At(Run) == '.' && IsDigit(At(Run + 1))) {
        ++Run;
        while (IsDigit(At(Run))) ++Run;
    }
    if ((At(Run) == 'e' || At(Run) == 'E') &&
        (IsDigit(At(Run + 1)) ||
         ((At(Run + 1) == '+' || At(Run + 1) == '-') && IsDigit(At(Run + 2))))) {
        Run += 2;
        while (IsDigit(At(Run))) ++Run;
    }
}

static bool isAlpha(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void TmwStockSyn::ScanCNumber() {
    if (At(Run) == '0' && (At(Run + 1) == 'x' || At(Run + 1) == 'X')) {
        fTokenID = tkNumber;
        Run += 2;
        SkipHexDigits();
    } else {
        ScanDecimal();
    }
    while (isAlpha(At(Run))) ++Run; // suffixes: 10L, 1.5f
}

bool TmwStockSyn::ScanQuoted(char quote, bool backslash, TmwTokenKind kind) {
    if (At(Run) == (unsigned char)quote) ++Run;
    return ScanQuotedRest(quote, backslash, kind);
}

bool TmwStockSyn::ScanQuotedRest(char quote, bool backslash, TmwTokenKind kind) {
    fTokenID = kind;
    while (Run < fLineLen) {
        char c = fLine[Run];
        if (backslash && c == '\\') {
            Run += (Run + 1 < fLineLen) ? 2 : 1;
            continue;
        }
        ++Run;
        if (c == quote) return true;
    }
    return false;
}

bool TmwStockSyn::ScanCLiteral() {
    unsigned char c = At(Run);
    if (c == '"')
        ScanQuoted('"', true, tkString);
    else if (c == '\'')
        ScanQuoted('\'', true, tkChar);
    else if (AtCNumber())
        ScanCNumber();
    else
        return false;
    return true;
}

void TmwStockSyn::ScanBlockComment(uint8_t unclosedRange, TmwTokenKind kind) {
    Run += 2;
    if (!ScanUntil("*/", kind)) fRange = unclosedRange;
}

void TmwStockSyn::ResumeBlockComment(uint8_t closedRange, TmwTokenKind kind) {
    if (ScanUntil("*/", kind)) fRange = closedRange;
}

bool TmwStockSyn::LookingAt(std::string_view s) const {
    return Run + int(s.size()) <= fLineLen && std::memcmp(fLine + Run, s.data(), s.size()) == 0;
}

bool TmwStockSyn::ScanUntil(std::string_view endText, TmwTokenKind kind) {
    fTokenID = kind;
    std::string_view rest(fLine + Run, size_t(fLineLen - Run));
    size_t p = rest.find(endText);
    if (p == std::string_view::npos) {
        Run = fLineLen;
        return false;
    }
    Run += int(p + endText.size());
    return true;
}

bool TmwStockSyn::SameWord(int start, int len, const char* w) const {
    int n = int(std::strlen(w));
    if (n != len || start + len > fLineLen) return false;
    for (int i = 0; i < n; ++i) {
        char a = fLine[start + i], b = w[i];
        if (a >= 'a' && a <= 'z') a = char(a - 32);
        if (b >= 'a' && b <= 'z') b = char(b - 32);
        if (a != b) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

K_DEFINE_CLASS(TmwCodeSyn, TmwStockSyn)

TmwCodeSyn::TmwCodeSyn(TComponent* owner, TColor commentColor, TColor keyColor)
    : TmwStockSyn(owner, 0) {
    CommentAttri = Attr(tkComment, "Comment", commentColor, clNone, FontStyle(fsItalic));
    IdentifierAttri = Attr(tkIdentifier, "Identifier");
    KeyAttri = Attr(tkKey, "Keyword", keyColor, clNone, FontStyle(fsBold));
    NumberAttri = Attr(tkNumber, "Number", clBlue);
    SpaceAttri = Attr(tkSpace, "Space");
    StringAttri = Attr(tkString, "String", clMaroon);
    SymbolAttri = Attr(tkSymbol, "Symbol");
    Share(tkUnknown, tkSymbol);
}

// ---------------------------------------------------------------------------

#include "platform/edit/CppSyn.h"
#include "platform/edit/IniSyn.h"
#include "platform/edit/JavaSyn.h"
#include "platform/edit/PasSyn.h"
#include "platform/edit/PerlSyn.h"
#include "platform/edit/PhpSyn.h"
#include "platform/edit/SqlSyn.h"

void RegisterStockHighlighters() {
    static const bool done = [] {
        RegisterHighlighter(TmwPasSyn::StaticClassInfo());
        RegisterHighlighter(TDcjCppSyn::StaticClassInfo());
        RegisterHighlighter(TmwPerlSyn::StaticClassInfo());
        RegisterHighlighter(TmwJavaSyn::StaticClassInfo());
        RegisterHighlighter(TwmPHPSyn::StaticClassInfo());
        RegisterHighlighter(TwmSQLSyn::StaticClassInfo());
        RegisterHighlighter(TwmIniSyn::StaticClassInfo());
        return true;
    }();
    (void)done;
}
