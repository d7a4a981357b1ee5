#pragma once
// What the stock highlighters (Pascal, C++, Perl, Java, PHP, SQL, INI) share:
// one numbering of token kinds, an attribute per kind, keyword tables and the
// scanning of spaces, numbers, strings and block comments.
#include "platform/edit/HighlighterBase.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum TmwTokenKind : uint8_t {
    tkNull, // end of the line
    tkSpace,
    tkComment,
    tkIdentifier,
    tkKey,
    tkNumber,
    tkString,
    tkSymbol,
    tkDirective,    // Pascal compiler directive
    tkAsm,          // Pascal inline assembler
    tkPreprocessor, // C++
    tkChar,         // C++ and Java character literal
    tkVariable,     // Perl and PHP variables
    tkDocument,     // Java documentation comment, Perl POD
    tkSection,      // INI
    tkKeyName,      // INI key before "="
    tkText,         // INI value
    tkUnknown,
    tkKindCount
};

// Keywords looked up without allocating; case-insensitive tables fold A-Z only.
class TKeywordTable {
public:
    TKeywordTable(std::initializer_list<const char*> words, bool caseSensitive);
    bool Contains(const char* s, int len) const;
    bool CaseSensitive() const { return caseSensitive_; }

private:
    bool caseSensitive_;
    std::vector<std::string> words_;
    // Words by a cheap key of length, first and last letter: scanners ask
    // for every identifier, and most are no keyword.
    static size_t keyOf(const char* s, size_t len) {
        return (size_t((unsigned char)s[0]) * 7 + size_t((unsigned char)s[len - 1]) * 3 + len) &
               255;
    }
    std::vector<std::vector<uint16_t>> buckets_;
    size_t maxLen_ = 0;
    uint64_t lengths_ = 0;
};

class TmwStockSyn : public TmwScannerHighlighter {
    K_DECLARE_CLASS(TmwStockSyn)
public:
    TmwHighLightAttributes* GetTokenAttribute() const override;
    TmwHighLightAttributes* GetDefaultAttribute(int kind) const override;
    int GetCapability() const override { return hcRegistry | hcExportable; }
    // The attribute of a token kind (nullptr for none).
    TmwHighLightAttributes* KindAttribute(int kind) const;

protected:
    TmwStockSyn(TComponent* owner, uint8_t initialRange = 0);
    // Creates the attribute of a kind (several kinds may share one).
    TmwHighLightAttributes* Attr(TmwTokenKind kind, const std::string& displayName,
                                 TColor fg = clNone, TColor bg = clNone, TFontStyles style = 0);
    void Share(TmwTokenKind kind, TmwTokenKind sameAs) { attrs_[kind] = attrs_[sameAs]; }

    // Scanning helpers: each advances Run and sets fTokenID.
    bool AtEnd() const { return Run >= fLineLen; }
    void Token(TmwTokenKind k, int length) {
        fTokenID = k;
        Run += length;
    }
    void ScanEnd() { fTokenID = tkNull; }
    void ScanSpace();
    // The rest of the line as one token (line comments, preprocessor lines).
    void ScanToLineEnd(TmwTokenKind kind) {
        Run = fLineLen;
        fTokenID = kind;
    }
    // One byte: tkSymbol for ASCII, tkUnknown above it.
    void ScanSymbol();
    // A word of the identifier set: tkKey when the table holds it.
    void ScanWord(const TIdentChars& chars, const TKeywordTable* keys);
    // Whether a C number starts at Run: a digit, or "." before a digit.
    bool AtCNumber() const { return IsDigit(At(Run)) || (At(Run) == '.' && IsDigit(At(Run + 1))); }
    // Decimal, hexadecimal (0x), floating point with exponent, letter suffixes.
    void ScanCNumber();
    // Digits with an optional fraction and exponent (1, 1.5, 2e-3), as tkNumber.
    void ScanDecimal();
    void SkipHexDigits() {
        while (IsHexDigit(At(Run))) ++Run;
    }
    // From the opening quote at Run to the closing one (escape: the character
    // after a backslash is skipped when backslash is set). Answers whether it
    // closed on this line.
    bool ScanQuoted(char quote, bool backslash, TmwTokenKind kind = tkString);
    // The same from inside the string (a string continued from an earlier line).
    bool ScanQuotedRest(char quote, bool backslash, TmwTokenKind kind = tkString);
    // A C string or character literal with backslash escapes, or a C number;
    // false when none starts at Run.
    bool ScanCLiteral();
    // From Run up to and including the end text; answers whether it was found
    // (else the token runs to the line's end).
    bool ScanUntil(std::string_view endText, TmwTokenKind kind);
    // A "/* */" comment at Run; one left open at the line's end sets fRange to
    // unclosedRange.
    void ScanBlockComment(uint8_t unclosedRange, TmwTokenKind kind = tkComment);
    // Such a comment continued from an earlier line; closing it sets fRange to
    // closedRange.
    void ResumeBlockComment(uint8_t closedRange, TmwTokenKind kind = tkComment);
    bool LookingAt(std::string_view s) const;
    // Whether the len bytes at start are the word w, A-Z folded.
    bool SameWord(int start, int len, const char* w) const;

    static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
    static bool IsHexDigit(unsigned char c) {
        return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

private:
    TmwHighLightAttributes* attrs_[tkKindCount] = {};
};

// The frame of the code highlighters (all but INI): the attributes they share,
// in the same colours but for comments and keywords. Unknown bytes show as
// symbols.
class TmwCodeSyn : public TmwStockSyn {
    K_DECLARE_CLASS(TmwCodeSyn)
public:
    TmwHighLightAttributes* CommentAttri;
    TmwHighLightAttributes* IdentifierAttri;
    TmwHighLightAttributes* KeyAttri;
    TmwHighLightAttributes* NumberAttri;
    TmwHighLightAttributes* SpaceAttri;
    TmwHighLightAttributes* StringAttri;
    TmwHighLightAttributes* SymbolAttri;

protected:
    // Comments in commentColor and italic, keywords in keyColor and bold.
    TmwCodeSyn(TComponent* owner, TColor commentColor, TColor keyColor);
};

// The class initializer of a stock highlighter (K_DEFINE_CLASS_INIT): the
// factory that makes one for an owner.
template <class T> void StockSynClassInit(TClassInfo& ci) {
    ci.setFactory([](TObject* o) -> TObject* { return new T(dynamic_cast<TComponent*>(o)); });
}

// Registers the seven stock highlighter classes (once; later calls do nothing).
void RegisterStockHighlighters();
