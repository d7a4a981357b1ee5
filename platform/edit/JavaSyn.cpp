#include "platform/edit/JavaSyn.h"

K_DEFINE_CLASS_INIT(TmwJavaSyn, TmwCodeSyn, StockSynClassInit<TmwJavaSyn>)

static const TKeywordTable& javaKeywords() {
    static const TKeywordTable t(
        {"abstract",  "assert",       "boolean",  "break",      "byte",    "case",       "catch",
         "char",      "class",        "const",    "continue",   "default", "do",         "double",
         "else",      "enum",         "extends",  "false",      "final",   "finally",    "float",
         "for",       "goto",         "if",       "implements", "import",  "instanceof", "int",
         "interface", "long",         "native",   "new",        "null",    "package",    "private",
         "protected", "public",       "return",   "short",      "static",  "strictfp",   "super",
         "switch",    "synchronized", "this",     "throw",      "throws",  "transient",  "true",
         "try",       "void",         "volatile", "while"},
        true);
    return t;
}

TmwJavaSyn::TmwJavaSyn(TComponent* owner) : TmwCodeSyn(owner, clGreen, clNavy) {
    DocumentAttri = Attr(tkDocument, "Documentation", clTeal, clNone, FontStyle(fsItalic));
    CharAttri = Attr(tkChar, "Character", clMaroon);
    SetDefaultFilter("Java Files (*.java)|*.java");
}

void TmwJavaSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsComment || fRange == rsDocument)
        return ResumeBlockComment(rsNone, fRange == rsComment ? tkComment : tkDocument);
    unsigned char c = At(Run);
    if (c <= 32) return ScanSpace();
    if (c == '/' && At(Run + 1) == '/') return ScanToLineEnd(tkComment);
    if (c == '/' && At(Run + 1) == '*') {
        // "/**/" is an empty comment, not documentation.
        if (At(Run + 2) == '*' && At(Run + 3) != '/')
            return ScanBlockComment(rsDocument, tkDocument);
        return ScanBlockComment(rsComment);
    }
    if (ScanCLiteral()) return;
    static const TIdentChars javaIdent = [] {
        TIdentChars s = DefaultIdentChars();
        s.set('$');
        return s;
    }();
    if (javaIdent.test(c)) return ScanWord(javaIdent, &javaKeywords());
    ScanSymbol();
}
