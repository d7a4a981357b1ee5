#include "markup/SelectionTransforms.h"

#include <gtest/gtest.h>

TEST(SelectionTransforms, LinesSplitAtEveryBreakAndEndWithCrLf) {
    struct {
        const char *text, *prefix, *suffix, *result;
    } cases[] = {
        {"a\r\nb", "", "<br>", "a<br>\r\nb<br>\r\n"},
        {"a\r\nb\r\n", "", "<br>", "a<br>\r\nb<br>\r\n"},
        {"a\rb\nc", "<p>", "", "<p>a\r\n<p>b\r\n<p>c\r\n"},
        {"a\r\n\r\nb", "[", "]", "[a]\r\n[]\r\n[b]\r\n"},
        {"", "[", "]", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapSelectedLines(c.text, c.prefix, c.suffix), c.result) << c.text;
    EXPECT_EQ(WrapSelectedLines("a", PrintPrefix('\''), Print2Suffix()),
              "       print 'a';\r       print \"\\n\";\r\n");
    EXPECT_EQ(WrapSelectedLines("a", PrintPrefix('"'), PrintSuffix()),
              "       print \"a\\n\";\r\n");
}

TEST(SelectionTransforms, FramesAndTables) {
    EXPECT_EQ(TableRows("x"), "<table border=\"0\">\r<tr>\r      <td>x</td>\r</tr>\r\n\r</table>");
    EXPECT_EQ(TableRows(""), "<table border=\"0\">\r\r</table>");
    EXPECT_EQ(BlackFrame("x"),
              "<table bgcolor=\"black\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" "
              "width=\"100%\">\r<tr><td>\r<table cellpadding=\"0\" cellspacing=\"1\" border=\"0\" "
              "width=\"100%\">\r<tr><td bgcolor=\"white\">\rx\r</td></tr>\r</table>\r</td></tr>\r"
              "</table>");
}

TEST(SelectionTransforms, RemovingTags) {
    EXPECT_EQ(RemoveTags("<b>bold</b> text"), "bold text");
    EXPECT_EQ(RemoveTags("a > b"), "a  b");
    EXPECT_EQ(RemoveTags("a < b"), "a ");
    EXPECT_EQ(RemoveTags("<p>x\r\n</p>y"), "x\r\ny");
}

TEST(SelectionTransforms, TagCase) {
    struct {
        const char* text;
        bool upper;
        const char* result;
    } cases[] = {
        {"<A HREF=\"X.HTML\">Link</A>", false, "<a href=\"X.HTML\">Link</a>"},
        {"<IMG ALT='A B' SRC=X.GIF>", false, "<img alt='A B' src=x.gif>"},
        {"<!-- comment -->", true, "<!-- comment -->"},
        {"<!DOCTYPE html>", true, "<!DOCTYPE html>"},
        {"<x-y>", true, "<x-y>"},
        {"<ab-c>", true, "<ab-c>"},
        {"<p class=\"a\" id=b>text</p>", true, "<P CLASS=\"a\" ID=B>text</P>"},
        {"<b>", true, "<B>"},
        {"<a", true, "<A"},
        {"ą<ś>", true, "ą<ś>"}, // only the letters A to Z change
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertTagCase(c.text, c.upper), c.result) << c.text;
}
