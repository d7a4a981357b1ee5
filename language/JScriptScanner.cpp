#include "language/JScriptScanner.h"

namespace {

constexpr int kTableSize = 253;

const char* const kReserved[] = {
    "action",
    "alinkColor",
    "anchors",
    "appCodeName",
    "Applet",
    "applets",
    "appName",
    "appVersion",
    "Area",
    "arguments",
    "back",
    "bgColor",
    "Boolean",
    "border",
    "break",
    "Button",
    "caller",
    "Checkbox",
    "checked",
    "closed",
    "comment",
    "complete",
    "confirm",
    "constructor",
    "continue",
    "cookie",
    "current",
    "Date",
    "defaultChecked",
    "defaultSelected",
    "defaultStatus",
    "defaultValue",
    "description",
    "domain",
    "E",
    "elements",
    "else",
    "embeds",
    "enabledPlugin",
    "encoding",
    "escape",
    "eval",
    "fgColor",
    "filename",
    "FileUpload",
    "fontcolor",
    "fontsize",
    "for",
    "Form",
    "forms",
    "forward",
    "Frame",
    "frames",
    "Function",
    "getTimezoneOffset",
    "go",
    "hash",
    "height",
    "Hidden",
    "history",
    "host",
    "hostname",
    "href",
    "hspace",
    "if",
    "Image",
    "images",
    "in",
    "index",
    "isNaN",
    "javaEnabled",
    "lastModified",
    "length",
    "linkColor",
    "links",
    "location",
    "loop",
    "lowsrc",
    "MAX_VALUE",
    "method",
    "MimeType",
    "MIN_VALUE",
    "name",
    "NaN",
    "NEGATIVE_INFINITY",
    "new",
    "next",
    "Number",
    "object",
    "onAbort",
    "onBlur",
    "onChange",
    "onClick",
    "onError",
    "onFocus",
    "onLoad",
    "onMouseOut",
    "onMouseOver",
    "onReset",
    "onSelect",
    "onSubmit",
    "onUnload",
    "opener",
    "Option",
    "parent",
    "parseInt",
    "Password",
    "pathname",
    "Plugin",
    "port",
    "POSITIVE_INFINITY",
    "previous",
    "property",
    "protocol",
    "prototype",
    "Radio",
    "referrer",
    "refresh",
    "replace",
    "reset",
    "return",
    "scroll",
    "search",
    "Select",
    "selected",
    "selectedIndex",
    "self",
    "setTimeout",
    "src",
    "status",
    "String",
    "suffixes",
    "taint",
    "taintEnabled",
    "target",
    "Text",
    "Textarea",
    "this",
    "title",
    "top",
    "toString",
    "type",
    "unescape",
    "untaint",
    "URL",
    "userAgent",
    "UTC",
    "value",
    "valueOf",
    "var",
    "vlinkColor",
    "vspace",
    "while",
    "width",
    "with",
};

const char* const kObjects[] = {
    "abs",         "acos",
    "Array",       "asin",
    "atan",        "atan2",
    "ceil",        "charAt",
    "charCodeAt",  "concat",
    "cos",         "exp",
    "floor",       "getDate",
    "getDay",      "getHours",
    "getMinutes",  "getMonth",
    "getSeconds",  "getTime",
    "getYear",     "indexOf",
    "join",        "lastIndexOf",
    "LN10",        "LN2",
    "log",         "LOG10E",
    "LOG2E",       "Math",
    "max",         "min",
    "parse",       "parseFloat",
    "PI",          "pop",
    "pow",         "push",
    "random",      "reverse",
    "round",       "setDate",
    "setHours",    "setMinutes",
    "setMonth",    "setSeconds",
    "setTime",     "setYear",
    "shift",       "sin",
    "slice",       "sort",
    "splice",      "split",
    "sqrt",        "SQRT1_2",
    "SQRT2",       "substr",
    "substring",   "tan",
    "toGMTString", "toLocaleString",
    "toLowerCase", "toUpperCase",
};

const char* const kClient[] = {
    "alert",  "all",           "Anchor",       "big",    "blink",     "blur",     "body",
    "bold",   "captureEvents", "clearTimeout", "click",  "close",     "document", "event",
    "fixed",  "focus",         "italics",      "Link",   "mimeTypes", "moveTo",   "navigator",
    "open",   "options",       "plugins",      "prompt", "reload",    "screen",   "small",
    "strike", "sub",           "submit",       "sup",    "window",    "write",    "writeln",
};

// Letters 1..26 in either case, "_" 31, each Polish letter its code minus 64
// (so its two cases differ), digits 0 (a digit matches any digit).
std::array<int16_t, 256> identValues() {
    std::array<int16_t, 256> v = LetterValues();
    v['_'] = 31;
    for (unsigned char p : kPolishLetters) v[p] = int16_t(p - 64);
    for (int d = '0'; d <= '9'; ++d) v[d] = 0;
    return v;
}

// Looked up once per token, so a table rather than a chain of tests.
constexpr std::array<bool, 256> kIdentStart = [] {
    std::array<bool, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[size_t(c)] = t[size_t(c + 32)] = true;
    t['_'] = true;
    for (unsigned char p : kPolishLetters) t[p] = true;
    return t;
}();
bool isIdentStart(unsigned char c) {
    return kIdentStart[c];
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(unsigned char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

const TIdentHashTable& TJScriptScanner::Keywords() {
    static const TIdentHashTable table = [] {
        TIdentHashTable t(identValues(), kTableSize, tkIdentifier);
        for (const char* w : kReserved) t.Add(w, tkKey);
        for (const char* w : kObjects) t.Add(w, tkObject);
        for (const char* w : kClient) t.Add(w, tkClient);
        return t;
    }();
    return table;
}

uint8_t TJScriptScanner::WordKind(std::string_view word) {
    return Keywords().WordKind(word);
}

TJScriptScanner::TJScriptScanner() : TTableScanner(tkNull, rsNormal) {}

int TJScriptScanner::Run(Token* out, int room, size_t stopEnd) {
    return RunOf<TJScriptScanner>(out, room, stopEnd);
}

void TJScriptScanner::Next() {
    tokenPos_ = run_;
    if (range_ == rsComment) {
        commentProc();
        return;
    }
    range_ = rsNormal;
    charProc();
}

void TJScriptScanner::charProc() {
    const unsigned char c = Cur();
    // Words are most of a script's tokens: told before the switch (no word
    // starts with a byte the switch takes).
    if (isIdentStart(c)) {
        identProc();
        return;
    }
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
    case '$':
        kind_ = tkNumber;
        ++run_;
        while (isHexDigit(Cur())) ++run_;
        return;
    case '#':
        kind_ = tkString;
        ++run_;
        while (isDigit(Cur())) ++run_;
        return;
    case '"':
    case '\'':
        kind_ = tkString;
        QuotedProc(true);
        return;
    case '/':
        slashProc();
        return;
    case '&':
        symbolProc("&=");
        return;
    case '*':
        symbolProc("=");
        return;
    case '+':
        symbolProc("+=");
        return;
    case '-':
        symbolProc("-=>");
        return;
    case '%':
        symbolProc("=");
        return;
    case '|':
        symbolProc("|=");
        return;
    case '.':
        kind_ = tkSymbol;
        run_ += (At(run_ + 1) == '.' && At(run_ + 2) == '.') ? 3 : 1;
        return;
    case '(':
    case ')':
    case ',':
    case '{':
    case '}':
    case '~':
        symbolProc("");
        return;
    default:
        break;
    }
    if (c <= 32) {
        SpaceProc(tkSpace, true);
    } else if (isDigit(c)) {
        kind_ = tkNumber;
        ++run_;
        for (;;) {
            const unsigned char d = Cur();
            if (d == '.' && At(run_ + 1) == '.') break;
            if (!isDigit(d) && d != '.' && d != 'E' && d != 'e') break;
            ++run_;
        }
    } else {
        kind_ = tkUnknown;
        ++run_;
    }
}

void TJScriptScanner::symbolProc(std::string_view followers) {
    kind_ = tkSymbol;
    ++run_;
    const unsigned char next = Cur();
    if (next != 0 && followers.find(char(next)) != std::string_view::npos) ++run_;
}

void TJScriptScanner::identProc() {
    size_t length = 0;
    kind_ = Keywords().KindAt(line_, run_, length);
    run_ += length;
}

void TJScriptScanner::slashProc() {
    const unsigned char next = At(run_ + 1);
    if (next == '*') {
        kind_ = tkComment;
        run_ += 2;
        range_ = RunPastCommentEnd() ? rsNormal : rsComment;
    } else if (next == '/') {
        kind_ = tkComment;
        RunToLineEnd();
    } else {
        symbolProc("=");
    }
}

void TJScriptScanner::commentProc() {
    if (IsLineEnd(Cur())) {
        charProc(); // the range stays
        return;
    }
    kind_ = tkComment;
    if (RunPastCommentEnd()) range_ = rsNormal;
}
