#include "language/ASPScanner.h"

namespace {

constexpr int kTableSize = 134;

const char* const kKeywords[] = {
    "abs",      "and",       "appactivate", "array",        "as",       "asc",
    "atn",      "attribute", "base",        "beep",         "begin",    "boolean",
    "byte",     "call",      "case",        "cbool",        "cbyte",    "ccur",
    "cdate",    "cdbl",      "chdir",       "chdrive",      "chr",      "cint",
    "circle",   "class",     "clear",       "clng",         "close",    "command",
    "compare",  "const",     "cos",         "createobject", "csng",     "cstr",
    "curdir",   "currency",  "cvar",        "cverr",        "date",     "dateadd",
    "datediff", "datepart",  "dateserial",  "datevalue",    "ddb",      "deftype",
    "dim",      "dir",       "do",          "doevents",     "double",   "each",
    "else",     "elseif",    "empty",       "end",          "environ",  "eof",
    "eqv",      "erase",     "err",         "error",        "exit",     "exp",
    "explicit", "fileattr",  "filecopy",    "filedatetime", "filelen",  "fix",
    "for",      "form",      "format",      "freefile",     "function", "fv",
    "get",      "getattr",   "getobject",   "gosub",        "goto",     "hex",
    "hour",     "if",        "iif",         "imp",          "input",    "instr",
    "int",      "integer",   "ipmt",        "irr",          "is",       "isarray",
    "isdate",   "isempty",   "iserror",     "ismissing",    "isnull",   "isnumeric",
    "isobject", "kill",      "lbound",      "lcase",        "left",     "len",
    "let",      "line",      "loc",         "lock",         "lof",      "log",
    "long",     "loop",      "lset",        "ltrim",        "me",       "mid",
    "minute",   "mirr",      "mkdir",       "mod",          "module",   "month",
    "msgbox",   "name",      "new",         "next",         "not",      "nothing",
    "now",      "nper",      "npv",         "object",       "oct",      "on",
    "open",     "option",    "or",          "pmt",          "ppmt",     "print",
    "private",  "property",  "pset",        "public",       "put",      "pv",
    "qbcolor",  "raise",     "randomize",   "rate",         "redim",    "reset",
    "Response", "resume",    "return",      "rgb",          "right",    "rmdir",
    "rnd",      "rset",      "rtrim",       "second",       "seek",     "select",
    "sendkeys", "set",       "setattr",     "sgn",          "shell",    "sin",
    "single",   "sln",       "space",       "spc",          "sqr",      "static",
    "stop",     "str",       "strcomp",     "strconv",      "string",   "sub",
    "switch",   "syd",       "system",      "tab",          "tan",      "then",
    "time",     "timer",     "timeserial",  "timevalue",    "to",       "trim",
    "typename", "ubound",    "ucase",       "unlock",       "until",    "val",
    "variant",  "vartype",   "version",     "weekday",      "wend",     "while",
    "width",    "with",      "write",       "xor",
};

// Letters 1..26 in either case, "_" 31, digits 0.
std::array<int16_t, 256> identValues() {
    std::array<int16_t, 256> v = LetterValues();
    v['_'] = 31;
    for (int d = '0'; d <= '9'; ++d) v[d] = 0;
    return v;
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

} // namespace

const TIdentHashTable& TASPScanner::Keywords() {
    static const TIdentHashTable table = [] {
        TIdentHashTable t(identValues(), kTableSize, tkIdentifier);
        for (const char* w : kKeywords) t.Add(w, tkKey);
        return t;
    }();
    return table;
}

uint8_t TASPScanner::WordKind(std::string_view word) {
    return Keywords().WordKind(word);
}

TASPScanner::TASPScanner() : TTableScanner(tkNull, 0) {}

void TASPScanner::Next() {
    tokenPos_ = run_;
    const unsigned char c = Cur();
    switch (c) {
    case 0:
        NullProc();
        return;
    case 10:
        LFProc(tkSpace);
        return;
    case 13:
        CRProc(tkSpace);
        return;
    case '\'':
        kind_ = tkComment;
        RunToLineEnd();
        return;
    case '"':
        kind_ = tkString;
        QuotedProc(true);
        return;
    case '#':
        kind_ = tkString;
        ++run_;
        while (!IsLineEnd(Cur()) && Cur() != '#') ++run_;
        if (Cur() == '#') ++run_;
        return;
    case '<':
        kind_ = tkSymbol;
        ++run_;
        if (Cur() == '=' || Cur() == '>') ++run_;
        return;
    case '>':
        kind_ = tkSymbol;
        ++run_;
        if (Cur() == '=') ++run_;
        return;
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
    case '=':
    case '^':
    case '{':
    case '}':
        kind_ = tkSymbol;
        ++run_;
        return;
    default:
        break;
    }
    if (c <= 32) {
        SpaceProc(tkSpace, true);
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
        identProc();
    } else if (isDigit(c)) {
        kind_ = tkNumber;
        ++run_;
        while (isDigit(Cur()) || Cur() == '.' || Cur() == 'E' || Cur() == 'e') ++run_;
    } else {
        kind_ = tkUnknown;
        ++run_;
    }
}

void TASPScanner::identProc() {
    size_t length = 0;
    kind_ = Keywords().KindAt(line_, run_, length);
    run_ += length;
}
