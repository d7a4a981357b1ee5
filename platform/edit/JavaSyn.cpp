#include "platform/edit/JavaSyn.h"

static void defineJava(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TmwJavaSyn(dynamic_cast<TComponent*>(o)); });
}
K_DEFINE_CLASS_INIT(TmwJavaSyn, TmwStockSyn, defineJava)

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

TmwJavaSyn::TmwJavaSyn(TComponent* owner) : TmwStockSyn(owner, rsNone) {
    CommentAttri = Attr(tkComment, "Comment", clGreen, clNone, FontStyle(fsItalic));
    DocumentAttri = Attr(tkDocument, "Documentation", clTeal, clNone, FontStyle(fsItalic));
    IdentifierAttri = Attr(tkIdentifier, "Identifier");
    KeyAttri = Attr(tkKey, "Keyword", clNavy, clNone, FontStyle(fsBold));
    NumberAttri = Attr(tkNumber, "Number", clBlue);
    SpaceAttri = Attr(tkSpace, "Space");
    StringAttri = Attr(tkString, "String", clMaroon);
    CharAttri = Attr(tkChar, "Character", clMaroon);
    SymbolAttri = Attr(tkSymbol, "Symbol");
    Share(tkUnknown, tkSymbol);
    SetDefaultFilter("Java Files (*.java)|*.java");
}

void TmwJavaSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsComment || fRange == rsDocument) {
        if (ScanUntil("*/", fRange == rsComment ? tkComment : tkDocument)) fRange = rsNone;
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
        // "/**/" is an empty comment, not documentation.
        bool doc = At(Run + 2) == '*' && At(Run + 3) != '/';
        Run += 2;
        if (!ScanUntil("*/", doc ? tkDocument : tkComment)) fRange = doc ? rsDocument : rsComment;
        return;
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
    static const TIdentChars javaIdent = [] {
        TIdentChars s = DefaultIdentChars();
        s.set('$');
        return s;
    }();
    if (javaIdent.test(c)) return ScanWord(javaIdent, &javaKeywords());
    ++Run;
    fTokenID = c < 128 ? tkSymbol : tkUnknown;
}
