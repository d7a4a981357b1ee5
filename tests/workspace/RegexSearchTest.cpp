#include "workspace/RegexSearch.h"

#include <gtest/gtest.h>

TEST(RegexSearch, FindsFromTheGivenIndexWithEditorPositions) {
    const std::string text = "ab\r\ncd ab";
    auto m = RegexFind(text, "a.", true, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 1);
    EXPECT_EQ(m->length, 2);
    m = RegexFind(text, "a.", true, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 8); // the line end counts two
    EXPECT_FALSE(RegexFind(text, "a.", true, 9));
}

TEST(RegexSearch, CaseFoldingCoversPolishLetters) {
    // "ŁÓDŹ" in Windows-1250 found by "łódź"
    auto m = RegexFind("x \xA3\xD3" "D\x8F", "\xB3\xF3" "d\x9F", false, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 3);
    EXPECT_FALSE(RegexFind("ABC", "abc", true, 1));
    // a lower-case expression with the case box ticked finds lower-case text
    EXPECT_TRUE(RegexFind("xabc", "abc", true, 1));
}

TEST(RegexSearch, EmptyMatchMovesOnByOne) {
    auto m = RegexFind("abc", "x*", true, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 3);
    EXPECT_EQ(m->length, 0);
    int count = 0;
    EXPECT_EQ(RegexReplaceAll("ab", "x*", true, "-", false, &count), "-a-b-");
    EXPECT_EQ(count, 3);
}

TEST(RegexSearch, InvalidExpressionRaises) {
    EXPECT_THROW(RegexFind("abc", "(a", true, 1), ERegExpr);
    EXPECT_THROW(RegexReplaceAll("abc", "[", true, "", false), ERegExpr);
}

TEST(RegexSearch, ReplaceAllTemplateOrLiteral) {
    struct Case {
        const char* replacement;
        bool expand;
        const char* result;
    } cases[] = {
        {"($1)", true, "(a) (b)"},
        {"($1)", false, "($1) ($1)"},
        {"$0$0", true, "a=1a=1 b=2b=2"},
        {"$2-$1", true, "1-a 2-b"},
        {"$9$x$", true, "$x$ $x$"}, // a missing group is empty; "$x" and a last "$" stay
        {"\xB9", true, "\xB9 \xB9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegexReplaceAll("a=1 b=2", "(\\w)=(\\d)", true, c.replacement, c.expand),
                  c.result)
            << c.replacement;
}
