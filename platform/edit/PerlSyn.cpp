#include "platform/edit/PerlSyn.h"

K_DEFINE_CLASS_INIT(TmwPerlSyn, TmwCodeSyn, StockSynClassInit<TmwPerlSyn>)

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

TmwPerlSyn::TmwPerlSyn(TComponent* owner) : TmwCodeSyn(owner, clGreen, clNavy) {
    DocumentAttri = Attr(tkDocument, "Documentation", clTeal);
    VariableAttri = Attr(tkVariable, "Variable", clPurple);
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
        return ScanToLineEnd(tkDocument);
    }
    if (fRange == rsDoubleQuoted || fRange == rsSingleQuoted) {
        if (ScanQuotedRest(fRange == rsDoubleQuoted ? '"' : '\'', true)) fRange = rsNone;
        return;
    }
    unsigned char c = At(Run);
    if (Run == 0 && c == '=' && isWordStart(At(1))) {
        // POD runs from a "=word" line up to and including "=cut".
        if (!LookingAt("=cut")) fRange = rsPod;
        return ScanToLineEnd(tkDocument);
    }
    if (c <= 32) return ScanSpace();
    if (c == '#') return ScanToLineEnd(tkComment);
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
        return;
    }
    if (IsDigit(c)) return ScanCNumber();
    if (DefaultIdentChars().test(c)) return ScanWord(DefaultIdentChars(), &perlKeywords());
    ScanSymbol();
}
