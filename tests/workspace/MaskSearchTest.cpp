#include "workspace/MaskSearch.h"

#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

TEST(MaskSearch, SplitKeepsEmptyAndUntrimmedPiecesSorted) {
    EXPECT_EQ(SplitMaskList(""), std::vector<std::string>{"*"});
    EXPECT_EQ(SplitMaskList("*.HTM; *.html"), (std::vector<std::string>{" *.html", "*.htm"}));
    EXPECT_EQ(SplitMaskList("a;;b;"), (std::vector<std::string>{"", "a", "b"}));
    TStringList list;
    list.Add("old");
    SplitMaskList("*.css", list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), "*.css");
}

TEST(MaskSearch, MaskTable) {
    struct Case {
        const char* masks;
        const char* name;
        bool match;
    } cases[] = {
        {"*.htm; *.html", "a.htm", true},
        {"*.htm; *.html", "a.html", false}, // the second mask begins with a blank
        {"*.", "readme", true},
        {"*.", "readme.txt", false},
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"", "anything", true},
        {"*.HTML", "Index.Html", true},
        {"a?", "a", true}, // matched as "a."
        {"a?", "ab.x", false},
        {"*a?c.txt", "xaabc.txt", true}, // needs backtracking
        {"*a?c.txt", "xabd.txt", false},
        {"*.htm", "a.htm.bak", false},
        {"a*b*c.txt", "aXbYbZc.txt", true},
        {"a*b*c.txt", "aXcYb.txt", false},
        {"*.php;*.php3", "x.php3", true},
        {"a.txt", "A.TXT", true},
        {";", "a.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchMaskList(c.name, SplitMaskList(c.masks)), c.match)
            << '"' << c.masks << "\" on \"" << c.name << '"';
}

TEST(MaskSearch, AbsentOrEmptyListMatchesEverything) {
    EXPECT_TRUE(MatchMaskList("x", static_cast<const TStrings*>(nullptr)));
    TStringList empty;
    EXPECT_TRUE(MatchMaskList("x", &empty));
    EXPECT_TRUE(MatchMaskList("x", std::vector<std::string>{}));
}

TEST(MaskSearch, WildcardSpecialMasks) {
    EXPECT_FALSE(WildcardMatch("abc", ""));
    EXPECT_TRUE(WildcardMatch("", "*"));
    EXPECT_FALSE(WildcardMatch("abc", "*.*"));
    EXPECT_TRUE(WildcardMatch("abc", "abc"));
    EXPECT_FALSE(WildcardMatch("abcd", "abc"));
    EXPECT_TRUE(WildcardMatch("abc", "a**c"));
    EXPECT_TRUE(WildcardMatch("xaabc", "*a?c"));
    EXPECT_TRUE(WildcardMatch("xabadc", "*a?c"));
    EXPECT_FALSE(WildcardMatch("a", "a?"));
    EXPECT_FALSE(WildcardMatch("", "?"));
}
