#include "platform/edit/PhpSyn.h"

K_DEFINE_CLASS_INIT(TwmPHPSyn, TmwCodeSyn, StockSynClassInit<TwmPHPSyn>)

static const TKeywordTable& phpKeywords() {
    static const TKeywordTable t(
        {"abstract",   "and",        "array",        "as",         "break",        "case",
         "catch",      "class",      "clone",        "const",      "continue",     "declare",
         "default",    "die",        "do",           "echo",       "else",         "elseif",
         "empty",      "enddeclare", "endfor",       "endforeach", "endif",        "endswitch",
         "endwhile",   "eval",       "exit",         "extends",    "false",        "final",
         "finally",    "for",        "foreach",      "function",   "global",       "if",
         "implements", "include",    "include_once", "instanceof", "interface",    "isset",
         "list",       "namespace",  "new",          "null",       "or",           "print",
         "private",    "protected",  "public",       "require",    "require_once", "return",
         "static",     "switch",     "throw",        "true",       "try",          "unset",
         "use",        "var",        "while",        "xor"},
        false);
    return t;
}

TwmPHPSyn::TwmPHPSyn(TComponent* owner) : TmwCodeSyn(owner, clGreen, clNavy) {
    VariableAttri = Attr(tkVariable, "Variable", clPurple);
    SetDefaultFilter("PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
}

static bool isWordStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 127;
}

static const TIdentChars& phpIdent() {
    static const TIdentChars s = [] {
        TIdentChars t = DefaultIdentChars();
        for (int c = 127; c < 256; ++c) t.set(size_t(c));
        return t;
    }();
    return s;
}

void TwmPHPSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsComment) return ResumeBlockComment(rsNone);
    if (fRange == rsDoubleQuoted || fRange == rsSingleQuoted) {
        if (ScanQuotedRest(fRange == rsDoubleQuoted ? '"' : '\'', true)) fRange = rsNone;
        return;
    }
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    if (c == '<' || c == '?') {
        if (LookingAt("<?php") || LookingAt("<?PHP")) return Token(tkKey, 5);
        if (LookingAt("<?") || LookingAt("?>")) return Token(tkKey, 2);
    }
    if (c == '#' || (c == '/' && At(Run + 1) == '/')) {
        // A line comment ends before "?>".
        std::string_view rest(fLine + Run, size_t(fLineLen - Run));
        size_t end = rest.find("?>");
        Run = end == std::string_view::npos ? fLineLen : Run + int(end);
        fTokenID = tkComment;
        return;
    }
    if (c == '/' && At(Run + 1) == '*') return ScanBlockComment(rsComment);
    if (c == '$' && isWordStart(At(Run + 1))) {
        ++Run;
        while (phpIdent().test(At(Run))) ++Run;
        fTokenID = tkVariable;
        return;
    }
    if (c == '"' || c == '\'') {
        if (!ScanQuoted(char(c), true, tkString))
            fRange = c == '"' ? rsDoubleQuoted : rsSingleQuoted;
        return;
    }
    if (AtCNumber()) return ScanCNumber();
    if (isWordStart(c)) return ScanWord(phpIdent(), &phpKeywords());
    Token(tkSymbol, 1);
}
