#include "platform/edit/PerlSyn.h"

static void definePerl(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TmwPerlSyn(dynamic_cast<TComponent*>(o)); });
}
K_DEFINE_CLASS_INIT(TmwPerlSyn, TmwStockSyn, definePerl)

static const TKeywordTable& perlKeywords() {
    static const TKeywordTable t(
        {"if",        "elsif",   "else",   "unless",  "while",   "until",   "for",    "foreach",
         "do",        "last",    "next",   "redo",    "return",  "sub",     "my",     "our",
         "local",     "use",     "no",     "require", "package", "and",     "or",     "not",
         "xor",       "eq",      "ne",     "lt",      "gt",      "le",      "ge",     "cmp",
         "print",     "printf",  "open",   "close",   "die",     "warn",    "eval",   "exit",
         "defined",   "undef",   "shift",  "push",    "pop",     "unshift", "splice", "split",
         "join",      "keys",    "values", "each",    "delete",  "exists",  "chomp",  "chop",
         "length",    "substr",  "index",  "sprintf", "sort",    "reverse", "map",    "grep",
         "wantarray", "ref",     "bless",  "scalar",  "lc",      "uc",      "BEGIN",  "END",
         "__END__",   "__DATA__"},
        true);
    return t;
}

TmwPerlSyn::TmwPerlSyn(TComponent* owner) : TmwStockSyn(owner, rsNone) {
    CommentAttri = Attr(tkComment, "Comment", clGreen, clNone, FontStyle(fsItalic));
    DocumentAttri = Attr(tkDocument, "Documentation", clTeal);
    IdentifierAttri = Attr(tkIdentifier, "Identifier");
    KeyAttri = Attr(tkKey, "Keyword", clNavy, clNone, FontStyle(fsBold));
    NumberAttri = Attr(tkNumber, "Number", clBlue);
    SpaceAttri = Attr(tkSpace, "Space");
    StringAttri = Attr(tkString, "String", clMaroon);
    SymbolAttri = Attr(tkSymbol, "Symbol");
    VariableAttri = Attr(tkVariable, "Variable", clPurple);
    Share(tkUnknown, tkSymbol);
    SetDefaultFilter("Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
}

static bool isWordStart(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

void TmwPerlSyn::Next() {
    fTokenPos = Run;
    if (AtEnd()) return ScanEnd();
    if (fRange == rsPod) {
        if (Run == 0 && LookingAt("=cut")) fRange = rsNone;
        Run = fLineLen;
        fTokenID = tkDocument;
        return;
    }
    if (fRange == rsDoubleQuoted || fRange == rsSingleQuoted) {
        char q = fRange == rsDoubleQuoted ? '"' : '\'';
        fTokenID = tkString;
        while (Run < fLineLen) {
            char c = fLine[Run];
            if (c == '\\') {
                Run += 2;
                continue;
            }
            ++Run;
            if (c == q) {
                fRange = rsNone;
                break;
            }
        }
        if (Run > fLineLen) Run = fLineLen;
        return;
    }
    unsigned char c = At(Run);
    if (Run == 0 && c == '=' && isWordStart(At(1))) {
        // POD runs from a "=word" line up to and including "=cut".
        if (!LookingAt("=cut")) fRange = rsPod;
        Run = fLineLen;
        fTokenID = tkDocument;
        return;
    }
    if (c <= 32) return ScanSpace();
    if (c == '#') {
        Run = fLineLen;
        fTokenID = tkComment;
        return;
    }
    if (c == '$' || c == '@' || (c == '%' && isWordStart(At(Run + 1)))) {
        ++Run;
        if (c == '$' && At(Run) == '#') ++Run; // $#array
        if (isWordStart(At(Run)) || (At(Run) == ':' && At(Run + 1) == ':')) {
            while (DefaultIdentChars().test(At(Run)) || (At(Run) == ':' && At(Run + 1) == ':'))
                Run += At(Run) == ':' ? 2 : 1;
        } else if (At(Run) != 0 && At(Run) > 32 && At(Run) != '{') {
            ++Run; // $_, $0, $$, @_
        }
        fTokenID = tkVariable;
        return;
    }
    if (c == '"' || c == '\'' || c == '`') {
        if (!ScanQuoted(char(c), true, tkString) && c != '`')
            fRange = c == '"' ? rsDoubleQuoted : rsSingleQuoted;
        if (Run > fLineLen) Run = fLineLen;
        return;
    }
    if (c >= '0' && c <= '9') return ScanCNumber();
    if (DefaultIdentChars().test(c)) return ScanWord(DefaultIdentChars(), &perlKeywords());
    ++Run;
    fTokenID = c < 128 ? tkSymbol : tkUnknown;
}
