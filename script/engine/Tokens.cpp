#include "script/engine/Tokens.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <algorithm>
#include <array>

namespace {

struct Keyword {
    const char* name;
    int32_t code;
};

// Stored as the table has them; matched without regard to case.
constexpr Keyword kKeywords[] = {
    {"Program", 1000},
    {"Label", 1001},
    {"Goto", 1002},
    {"Var", 1003},
    {"Begin", 1004},
    {"End", 1005},
    {"And", 1006},
    {"Or", 1007},
    {"Xor", 1008},
    {"Not", 1009},
    {"Shl", 1010},
    {"Shr", 1011},
    {"Div", 1012},
    {"Mod", 1013},
    {"True", 1014},
    {"False", 1015},
    {"If", 1016},
    {"then", 1017},
    {"else", 1018},
    {"While", 1019},
    {"Repeat", 1020},
    {"Until", 1021},
    {"For", 1022},
    {"To", 1023},
    {"DownTo", 1024},
    {"Do", 1025},
    {"Nil", 1027},
    {"initialization", 1031},
    {"finalization", 1032},
    {"class", 1033},
    {"type", 1034},
    {"constructor", 1035},
    {"destructor", 1036},
    {"uses", 1037},
    {"unit", 1038},
    {"interface", 1039},
    {"implementation", 1040},
    {"procedure", 1041},
    {"private", 1042},
    {"public", 1043},
    {"protected", 1044},
    {"published", 1045},
    {"function", 1046},
    {"const", 1047},
    {"property", 1048},
    {"virtual", 1049},
    {"override", 1050},
    {"dynamic", 1051},
    {"record", 1052},
    {"forward", 1053},
    {"index", 1054},
    {"read", 1055},
    {"write", 1056},
    {"stored", 1057},
    {"default", 1058},
    {"abstract", 1059},
    {"stdcall", 1069},
};
static_assert(std::size(kKeywords) == 57);

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return out;
}

// Upper-case key -> code, sorted for binary search.
struct KeywordIndex {
    std::array<std::pair<std::string, int32_t>, std::size(kKeywords)> entries;
    KeywordIndex() {
        for (size_t i = 0; i < std::size(kKeywords); ++i)
            entries[i] = {upperAscii(kKeywords[i].name), kKeywords[i].code};
        std::sort(entries.begin(), entries.end());
    }
};

const KeywordIndex& keywordIndex() {
    static const KeywordIndex index;
    return index;
}

bool isBlank(unsigned char c) {
    return c >= 1 && c <= 32;
}

// The 23 characters that are tokens of their own.
constexpr std::string_view kSingleChars = "#$%&()*+,-./:;<=>@[]^~|";
static_assert(kSingleChars.size() == 23);

bool isSingleChar(unsigned char c) {
    return c != 0 && kSingleChars.find(char(c)) != std::string_view::npos;
}

bool isTerminator(unsigned char c) {
    return c <= 32 || isSingleChar(c) || c == '"' || c == '\'' || c == '{' || c == '}';
}

bool isIdentStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 192 && c <= 223);
}

bool isIdentChar(unsigned char c) {
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(unsigned char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F');
}

} // namespace

int32_t halKeywordCode(std::string_view upperWord) {
    const auto& e = keywordIndex().entries;
    auto it = std::lower_bound(e.begin(), e.end(), upperWord,
                               [](const auto& item, std::string_view w) { return item.first < w; });
    return (it != e.end() && it->first == upperWord) ? it->second : 0;
}

std::string_view halKeywordName(int32_t code) {
    for (const auto& k : kKeywords)
        if (k.code == code) return k.name;
    return {};
}

std::string halText(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

std::string halFormat(std::string_view message, std::string_view arg) {
    return Format(message, {Variant(arg)});
}

THalTokenizer::THalTokenizer(std::string source) : src_(std::move(source)) {}

char THalTokenizer::readChar() {
    ++pos_;
    return pos_ <= src_.size() ? src_[pos_ - 1] : '\0';
}

char THalTokenizer::peekChar() const {
    return pos_ < src_.size() ? src_[pos_] : '\0';
}

void THalTokenizer::backUp(size_t count) {
    if (count <= pos_) pos_ -= count;
}

int THalTokenizer::Line() const {
    // A peeked token counts as read: an error found by looking ahead names the
    // line of the token that shows it.
    size_t end = std::min(std::max(pos_, seen_), src_.size());
    return 1 + int(std::count(src_.begin(), src_.begin() + std::ptrdiff_t(end), '\n'));
}

void THalTokenizer::RaiseError(const std::string& message) const {
    static const std::string format = halText("Błąd składni w (%s): %s.");
    throw ECompilerError(Format(format, {Variant(IntToStr(Line())), Variant("\r\n" + message)}));
}

void THalTokenizer::ExpectSemicolon() {
    if (Next().code != ';') RaiseError(halText("Spodziewano się średnika"));
}

HalToken THalTokenizer::Next() {
    if (messageHook_) messageHook_();
    if (cached_ && pos_ == cacheStart_ && hex_ == cacheHexBefore_) {
        cached_ = false;
        pos_ = cacheEnd_;
        hex_ = cacheHexAfter_;
        return cacheToken_;
    }
    return scan();
}

HalToken THalTokenizer::Peek() {
    if (messageHook_) messageHook_();
    size_t start = pos_;
    bool hexBefore = hex_;
    HalToken t;
    if (cached_ && start == cacheStart_ && hexBefore == cacheHexBefore_) {
        t = cacheToken_;
        hex_ = cacheHexAfter_;
    } else {
        t = scan();
        cached_ = true;
        cacheStart_ = start;
        cacheEnd_ = pos_;
        seen_ = std::max(seen_, pos_);
        cacheHexBefore_ = hexBefore;
        cacheHexAfter_ = hex_;
        cacheToken_ = t;
    }
    pos_ = start;
    return t;
}

HalToken THalTokenizer::scan() {
    HalToken t;
    for (;;) {
        unsigned char c = static_cast<unsigned char>(readChar());
        if (isBlank(c)) continue;

        // Line comments end at the end of the line; a control character such as
        // TAB inside one must not end it, or commented-out code would run.
        if ((c == '/' || c == '-') && peekChar() == char(c)) {
            readChar();
            for (;;) {
                char ch = readChar();
                if (ch == '\r' || ch == '\n') break;
                if (ch == '\0') return t; // end of text
            }
            continue;
        }

        if ((c == '(' || c == '/') && peekChar() == '*') {
            const char closer = c == '(' ? ')' : '/';
            for (;;) {
                char ch = readChar();
                if (ch == '\0') RaiseError("Unexpected EOF in comment block");
                if (ch == '*' && peekChar() == closer) {
                    readChar();
                    break;
                }
            }
            continue;
        }

        if (isSingleChar(c)) {
            hex_ = c == '$';
            t.code = c;
            t.text = std::string(1, char(c));
            return t;
        }

        if (c == 0) return t;

        if (c == '"' || c == '\'') {
            size_t from = pos_;
            for (;;) {
                char ch = readChar();
                if (ch == '\0') RaiseError("Unexpected EOF in string constant declaration");
                if (static_cast<unsigned char>(ch) == c) break;
            }
            t.code = HalTok::String;
            t.text = src_.substr(from, pos_ - 1 - from);
            return t;
        }

        if (c == '{') {
            for (;;) {
                char ch = readChar();
                if (ch == '\0') RaiseError("Unexpected EOF in comment block");
                if (ch == '}') break;
            }
            continue;
        }

        // A word: up to the next terminator, which is given back.
        size_t from = pos_ - 1;
        while (!isTerminator(static_cast<unsigned char>(readChar()))) {
        }
        backUp(1);
        std::string word = src_.substr(from, pos_ - from);
        for (char& ch : word) ch = char(cp1250::upper(static_cast<unsigned char>(ch)));

        const auto first = static_cast<unsigned char>(word[0]);
        if (isIdentStart(first)) {
            for (size_t i = 1; i < word.size(); ++i)
                if (!isIdentChar(static_cast<unsigned char>(word[i])))
                    RaiseError(halFormat("Bad identifier name <%s>", word));
            t.text = word;
            if (int32_t kw = halKeywordCode(word)) {
                t.code = kw;
                return t;
            }
            if (constLookup_) {
                int32_t index = constLookup_(word);
                if (index >= 0) {
                    t.code = HalTok::ResConst;
                    t.constIndex = index;
                    return t;
                }
            }
            t.code = HalTok::Identifier;
            return t;
        }

        if (word.size() >= 2 && word[1] == 'X') {
            t.code = HalTok::Hex;
            t.text = word.substr(2);
            return t;
        }
        for (char ch : word) {
            auto u = static_cast<unsigned char>(ch);
            if (!(isDigit(u) || (hex_ && isHexDigit(u))))
                RaiseError(halFormat(halText("Zły identyfikator <%s>"), word));
        }
        t.code = HalTok::Number;
        t.text = word;
        return t;
    }
}
