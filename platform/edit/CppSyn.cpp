#include "platform/edit/CppSyn.h"

static void defineCpp(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TDcjCppSyn(dynamic_cast<TComponent*>(o)); });
}
K_DEFINE_CLASS_INIT(TDcjCppSyn, TmwStockSyn, defineCpp)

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

TDcjCppSyn::TDcjCppSyn(TComponent* owner) : TmwStockSyn(owner, rsNone) {
    CommentAttri = Attr(tkComment, "Comment", clGreen, clNone, FontStyle(fsItalic));
    PreprocessorAttri = Attr(tkPreprocessor, "Preprocessor", clTeal);
    IdentifierAttri = Attr(tkIdentifier, "Identifier");
    KeyAttri = Attr(tkKey, "Keyword", clNavy, clNone, FontStyle(fsBold));
    NumberAttri = Attr(tkNumber, "Number", clBlue);
    SpaceAttri = Attr(tkSpace, "Space");
    StringAttri = Attr(tkString, "String", clMaroon);
    CharAttri = Attr(tkChar, "Character", clMaroon);
    SymbolAttri = Attr(tkSymbol, "Symbol");
    Share(tkUnknown, tkSymbol);
    SetDefaultFilter("C++ Files (*.cpp,*.h,*.hpp)|*.cpp;*.h;*.hpp");
}

static bool endsWithBackslash(const char* line, int len) {
    while (len > 0 && (unsigned char)line[len - 1] <= 32) --len;
    return len > 0 && line[len - 1] == '\\';
}

void TDcjCppSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsComment) {
        if (ScanUntil("*/", tkComment)) fRange = rsNone;
        return;
    }
    if (fRange == rsPreprocessor) {
        Run = fLineLen;
        fTokenID = tkPreprocessor;
        if (!endsWithBackslash(fLine, fLineLen)) fRange = rsNone;
        return;
    }
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    if (c == '/' && At(Run + 1) == '/') {
        Run = fLineLen;
        fTokenID = tkComment;
        return;
    }
    if (c == '/' && At(Run + 1) == '*') {
        Run += 2;
        if (!ScanUntil("*/", tkComment)) fRange = rsComment;
        return;
    }
    if (c == '#') {
        // Only as the first non-blank character of the line.
        bool first = true;
        for (int i = 0; i < Run; ++i)
            if ((unsigned char)fLine[i] > 32) first = false;
        if (first) {
            Run = fLineLen;
            fTokenID = tkPreprocessor;
            if (endsWithBackslash(fLine, fLineLen)) fRange = rsPreprocessor;
            return;
        }
    }
    if (c == '"') {
        ScanQuoted('"', true, tkString);
        return;
    }
    if (c == '\'') {
        ScanQuoted('\'', true, tkChar);
        return;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && At(Run + 1) >= '0' && At(Run + 1) <= '9'))
        return ScanCNumber();
    if (DefaultIdentChars().test(c)) return ScanWord(DefaultIdentChars(), &cppKeywords());
    ++Run;
    fTokenID = c < 128 ? tkSymbol : tkUnknown;
}
