#include "script/engine/Tokens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tok {
    int32_t code;
    std::string text;
    bool operator==(const Tok&) const = default;
};

void PrintTo(const Tok& t, std::ostream* os) {
    *os << "{" << t.code << ", \"" << t.text << "\"}";
}

THalTokenizer::ConstLookup piLookup() {
    return [](const std::string& name) -> int32_t { return name == "PI" ? 7 : -1; };
}

std::vector<Tok> tokens(const std::string& source) {
    THalTokenizer t(source);
    t.setConstLookup(piLookup());
    std::vector<Tok> out;
    for (;;) {
        HalToken k = t.Next();
        if (k.code == HalTok::End) break;
        out.push_back({k.code, k.code == HalTok::ResConst ? std::to_string(k.constIndex) : k.text});
        if (out.size() > 100) break;
    }
    return out;
}

// The message of the compile error the source raises, or "" when it raises none.
std::string errorOf(const std::string& source) {
    try {
        tokens(source);
    } catch (const ECompilerError& e) {
        return e.Message();
    }
    return "";
}

std::string syntaxError(int line, const char* utf8Message) {
    return halText("Błąd składni w (") + std::to_string(line) + "): \r\n" + halText(utf8Message) +
           ".";
}

constexpr int32_t I = HalTok::Identifier, S = HalTok::String, N = HalTok::Number, H = HalTok::Hex,
                  C = HalTok::ResConst;

struct Case {
    const char* source; // UTF-8, converted to Windows-1250
    std::vector<Tok> expected;
};

TEST(TokensTest, TableOfInputs) {
    const Case cases[] = {
        {"", {}},
        {"   \r\n\t ", {}},
        {"x := 5 --3", {{I, "X"}, {':', ":"}, {'=', "="}, {N, "5"}}},
        {"a--b\r\nc", {{I, "A"}, {I, "C"}}},
        {"a - -b", {{I, "A"}, {'-', "-"}, {'-', "-"}, {I, "B"}}},
        {"a // b\tc\r\nd", {{I, "A"}, {I, "D"}}}, // TAB does not end a line comment
        {"a -- b\x01 c\rd", {{I, "A"}, {I, "D"}}},
        {"a/b", {{I, "A"}, {'/', "/"}, {I, "B"}}},
        {"(* a *) x", {{I, "X"}}},
        {"(* a ) * *) x", {{I, "X"}}},
        {"/*/ y", {{I, "Y"}}},
        {"(*) z", {{I, "Z"}}},
        {"/* (* */ w", {{I, "W"}}},
        {"{ a { b } c", {{I, "C"}}},
        {"'it''s'", {{S, "it"}, {S, "s"}}},
        {"\"a'b\" 'c\"d'", {{S, "a'b"}, {S, "c\"d"}}},
        {"'line\r\nbreak'", {{S, "line\r\nbreak"}}},
        {"''", {{S, ""}}},
        {"0x1f", {{H, "1F"}}},
        {"7x1f", {{H, "1F"}}},
        {"0xZZ", {{H, "ZZ"}}},
        {"$1f", {{'$', "$"}, {N, "1F"}}},
        {"$ff", {{'$', "$"}, {I, "FF"}}},
        {"$0ff", {{'$', "$"}, {N, "0FF"}}},
        {"$1f 2a", {{'$', "$"}, {N, "1F"}, {N, "2A"}}}, // words keep the flag
        {"3.14", {{N, "3"}, {'.', "."}, {N, "14"}}},
        {"BeGiN", {{HalTok::kwBegin, "BEGIN"}}},
        {"downto DownTo", {{HalTok::kwDownTo, "DOWNTO"}, {HalTok::kwDownTo, "DOWNTO"}}},
        {"pi PI Pi", {{C, "7"}, {C, "7"}, {C, "7"}}},
        {"ćma", {{I, "\xC6MA"}}},
        {"_a1", {{I, "_A1"}}},
        {"a:=b", {{I, "A"}, {':', ":"}, {'=', "="}, {I, "B"}}},
        {"a : = b", {{I, "A"}, {':', ":"}, {'=', "="}, {I, "B"}}},
        {"<= >= <> < =",
         {{'<', "<"},
          {'=', "="},
          {'>', ">"},
          {'=', "="},
          {'<', "<"},
          {'>', ">"},
          {'<', "<"},
          {'=', "="}}},
        {"#%&@^~|",
         {{'#', "#"}, {'%', "%"}, {'&', "&"}, {'@', "@"}, {'^', "^"}, {'~', "~"}, {'|', "|"}}},
        {"f(a,b)[1];",
         {{I, "F"},
          {'(', "("},
          {I, "A"},
          {',', ","},
          {I, "B"},
          {')', ")"},
          {'[', "["},
          {N, "1"},
          {']', "]"},
          {';', ";"}}},
        {"#13#10", {{'#', "#"}, {N, "13"}, {'#', "#"}, {N, "10"}}},
        {"a{x}b", {{I, "A"}, {I, "B"}}},
        {"x'y'", {{I, "X"}, {S, "y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(tokens(halText(c.source)), c.expected);
    }
}

TEST(TokensTest, EveryKeywordIsReserved) {
    const std::vector<std::pair<const char*, int32_t>> table = {
        {"program", 1000},
        {"label", 1001},
        {"goto", 1002},
        {"var", 1003},
        {"begin", 1004},
        {"end", 1005},
        {"and", 1006},
        {"or", 1007},
        {"xor", 1008},
        {"not", 1009},
        {"shl", 1010},
        {"shr", 1011},
        {"div", 1012},
        {"mod", 1013},
        {"true", 1014},
        {"false", 1015},
        {"if", 1016},
        {"then", 1017},
        {"else", 1018},
        {"while", 1019},
        {"repeat", 1020},
        {"until", 1021},
        {"for", 1022},
        {"to", 1023},
        {"downto", 1024},
        {"do", 1025},
        {"nil", 1027},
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
    ASSERT_EQ(table.size(), 57u);
    for (const auto& [word, code] : table) {
        SCOPED_TRACE(word);
        auto got = tokens(word);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, code);
        EXPECT_TRUE(HalTok::isKeyword(code));
    }
    EXPECT_EQ(halKeywordCode("CASE"), 0);
    EXPECT_EQ(halKeywordName(1024), "DownTo");
    EXPECT_EQ(halKeywordName(1026), "");
}

TEST(TokensTest, ErrorsWithTheirMessagesAndLines) {
    const std::pair<const char*, std::string> cases[] = {
        {"(* abc", syntaxError(1, "Unexpected EOF in comment block")},
        {"/* abc *", syntaxError(1, "Unexpected EOF in comment block")},
        {"{ abc", syntaxError(1, "Unexpected EOF in comment block")},
        {"'abc", syntaxError(1, "Unexpected EOF in string constant declaration")},
        {"1E5", syntaxError(1, "Zły identyfikator <1E5>")},
        {"żaba", syntaxError(1, "Zły identyfikator <ŻABA>")},
        {"zaż", syntaxError(1, "Bad identifier name <ZAŻ>")},
        {"a!", syntaxError(1, "Bad identifier name <A!>")},
        {"}", syntaxError(1, "Zły identyfikator <}>")},
        {"$ 1f + 2a", syntaxError(1, "Zły identyfikator <2A>")}, // "+" clears the flag
        {"a\r\nb\r\n1E5", syntaxError(3, "Zły identyfikator <1E5>")},
        {"a\r\n'abc\r\ndef", syntaxError(3, "Unexpected EOF in string constant declaration")},
        {"a\rb\r1x", ""}, // lone CR is no line feed; 1x is a hex token
        {"a\rb\r1y", syntaxError(1, "Zły identyfikator <1Y>")},
    };
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(errorOf(halText(source)), message);
    }
}

TEST(TokensTest, PeekRestoresThePositionButNotTheHexFlag) {
    THalTokenizer t("$ 1f");
    EXPECT_EQ(t.Peek().code, '$');
    EXPECT_EQ(t.Position(), 0u);
    EXPECT_TRUE(t.HexFlag());
    EXPECT_EQ(t.Next().code, '$');
    HalToken p = t.Peek();
    EXPECT_EQ(p.code, HalTok::Number);
    HalToken n = t.Next();
    EXPECT_EQ(n.code, HalTok::Number);
    EXPECT_EQ(n.text, "1F");
    EXPECT_EQ(t.Next().code, HalTok::End);
    EXPECT_EQ(t.Next().code, HalTok::End);
}

TEST(TokensTest, ExpectSemicolon) {
    THalTokenizer t("; x");
    EXPECT_NO_THROW(t.ExpectSemicolon());
    try {
        t.ExpectSemicolon();
        FAIL();
    } catch (const ECompilerError& e) {
        EXPECT_EQ(e.Message(), syntaxError(1, "Spodziewano się średnika"));
    }
}

TEST(TokensTest, TheMessageHookRunsBeforeEveryToken) {
    THalTokenizer t("a b");
    int calls = 0;
    t.setMessageHook([&] { ++calls; });
    t.Peek();
    t.Next();
    t.Next();
    t.Next();
    EXPECT_EQ(calls, 4);
}

} // namespace
