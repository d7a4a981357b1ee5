#include "platform/edit/CppSyn.h"

K_DEFINE_CLASS_INIT(TDcjCppSyn, TmwCodeSyn, StockSynClassInit<TDcjCppSyn>)

static const TKeywordTable& cppKeywords() {
    static const TKeywordTable t({"alignas",     "alignof",      "asm",
                                  "auto",        "bool",         "break",
                                  "case",        "catch",        "char",
                                  "class",       "const",        "constexpr",
                                  "const_cast",  "continue",     "decltype",
                                  "default",     "delete",       "do",
                                  "double",      "dynamic_cast", "else",
                                  "enum",        "explicit",     "export",
                                  "extern",      "false",        "float",
                                  "for",         "friend",       "goto",
                                  "if",          "inline",       "int",
                                  "long",        "mutable",      "namespace",
                                  "new",         "noexcept",     "nullptr",
                                  "operator",    "private",      "protected",
                                  "public",      "register",     "reinterpret_cast",
                                  "return",      "short",        "signed",
                                  "sizeof",      "static",       "static_assert",
                                  "static_cast", "struct",       "switch",
                                  "template",    "this",         "throw",
                                  "true",        "try",          "typedef",
                                  "typeid",      "typename",     "union",
                                  "unsigned",    "using",        "virtual",
                                  "void",        "volatile",     "wchar_t",
                                  "while",       "override",     "final"},
                                 true);
    return t;
}

TDcjCppSyn::TDcjCppSyn(TComponent* owner) : TmwCodeSyn(owner, clGreen, clNavy) {
    PreprocessorAttri = Attr(tkPreprocessor, "Preprocessor", clTeal);
    CharAttri = Attr(tkChar, "Character", clMaroon);
    SetDefaultFilter("C++ Files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp");
}

static bool endsWithBackslash(const char* line, int len) {
    while (len > 0 && (unsigned char)line[len - 1] <= 32) --len;
    return len > 0 && line[len - 1] == '\\';
}

void TDcjCppSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsComment) return ResumeBlockComment(rsNone);
    if (fRange == rsPreprocessor) {
        ScanToLineEnd(tkPreprocessor);
        if (!endsWithBackslash(fLine, fLineLen)) fRange = rsNone;
        return;
    }
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    if (c == '/' && At(Run + 1) == '/') return ScanToLineEnd(tkComment);
    if (c == '/' && At(Run + 1) == '*') return ScanBlockComment(rsComment);
    if (c == '#') {
        // Only as the first non-blank character of the line.
        bool first = true;
        for (int i = 0; i < Run; ++i)
            if ((unsigned char)fLine[i] > 32) first = false;
        if (first) {
            ScanToLineEnd(tkPreprocessor);
            if (endsWithBackslash(fLine, fLineLen)) fRange = rsPreprocessor;
            return;
        }
    }
    if (ScanCLiteral()) return;
    if (DefaultIdentChars().test(c)) return ScanWord(DefaultIdentChars(), &cppKeywords());
    ScanSymbol();
}
