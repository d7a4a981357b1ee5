#include "language/HTMLScanner3.h"

#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using H = THTMLScanner3;

// The range value outside a tag: the state with the initial tag kind.
constexpr uint32_t Outside(uint8_t range) {
    return range | (uint32_t(H::kInitialTagKind) << H::kTagKindShift);
}
constexpr uint32_t InTag(uint8_t range, uint8_t kind) {
    return range | (uint32_t(kind) << H::kTagKindShift);
}

struct LineCase {
    const char* line;
    std::vector<Tok> tokens;
    uint32_t rangeAfter;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class HTMLScanner3Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(HTMLScanner3Lines, TokensAndRangeFromTheInitialRange) {
    const LineCase& c = GetParam();
    THTMLScanner3 s;
    EXPECT_EQ(ScanFresh(s, c.line), c.tokens) << c.line;
    EXPECT_EQ(s.GetRange(), c.rangeAfter) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HTMLScanner3Lines,
    ::testing::Values(
        // The whole form tag in the form colour, quoted values apart.
        LineCase{"<form action=\"x\" method=post>",
                 {{"<form", H::tkForm},
                  {" ", H::tkSpace},
                  {"action", H::tkForm},
                  {"=", H::tkForm},
                  {"\"x\"", H::tkValue},
                  {" ", H::tkSpace},
                  {"method", H::tkForm},
                  {"=", H::tkForm},
                  {"post", H::tkForm},
                  {">", H::tkForm}},
                 Outside(H::rsText)},
        // A tab after the name does not end a group name.
        LineCase{"<input\tname=x>",
                 {{"<", H::tkTag},
                  {"input", H::tkTag},
                  {"\t", H::tkSpace},
                  {"name", H::tkTag},
                  {"=", H::tkTag},
                  {"x", H::tkTag},
                  {">", H::tkTag}},
                 Outside(H::rsText)},
        LineCase{"<?xml v='1'?>",
                 {{"<?xml", H::tkXML},
                  {" ", H::tkSpace},
                  {"v", H::tkXML},
                  {"=", H::tkXML},
                  {"'1'", H::tkValue},
                  {"?", H::tkXML},
                  {">", H::tkXML}},
                 Outside(H::rsText)},
        LineCase{"<?php x ?>", {{"<?", H::tkPHP}, {"php x ?>", H::tkPHP}}, Outside(H::rsText)},
        LineCase{"<a href='x'>",
                 {{"<a", H::tkHref},
                  {" ", H::tkSpace},
                  {"href", H::tkHref},
                  {"=", H::tkHref},
                  {"'x'", H::tkValue},
                  {">", H::tkHref}},
                 Outside(H::rsText)},
        LineCase{
            "<tdx>", {{"<", H::tkTag}, {"tdx", H::tkTag}, {">", H::tkTag}}, Outside(H::rsText)},
        LineCase{"<TD >",
                 {{"<TD", H::tkTable}, {" ", H::tkSpace}, {">", H::tkTable}},
                 Outside(H::rsText)},
        LineCase{"<td", {{"<td", H::tkTable}}, InTag(H::rsTable, H::tkTable)},
        // After an unquoted value a quoted string is still a value.
        LineCase{"<b title=a \"q\">",
                 {{"<", H::tkTag},
                  {"b", H::tkTag},
                  {" ", H::tkSpace},
                  {"title", H::tkTag},
                  {"=", H::tkTag},
                  {"a", H::tkTag},
                  {" ", H::tkSpace},
                  {"\"q\"", H::tkValue},
                  {">", H::tkTag}},
                 Outside(H::rsText)},
        // "=" after a blank keeps the blank's kind.
        LineCase{"<img a =b>",
                 {{"<img", H::tkImg},
                  {" ", H::tkSpace},
                  {"a", H::tkImg},
                  {" ", H::tkSpace},
                  {"=", H::tkSpace},
                  {"b", H::tkImg},
                  {">", H::tkImg}},
                 Outside(H::rsText)},
        LineCase{"<xsl:template>",
                 {{"<xsl", H::tkXML}, {":template", H::tkXML}, {">", H::tkXML}},
                 Outside(H::rsText)},
        LineCase{"</XSL:x>",
                 {{"</XSL", H::tkXML}, {":x", H::tkXML}, {">", H::tkXML}},
                 Outside(H::rsText)},
        LineCase{"<%%DATA%%>", {{"<%%", H::tkMacro}, {"DATA%%>", H::tkMacro}}, Outside(H::rsText)},
        LineCase{"<%= x %>", {{"<%", H::tkASP}, {"= x %>", H::tkASP}}, Outside(H::rsText)},
        LineCase{"<!--#echo var=x-->",
                 {{"<!--", H::tkSSI}, {"#echo var=x-->", H::tkSSI}},
                 Outside(H::rsText)},
        LineCase{"<!--KVMACRO:Date-B-->",
                 {{"<!--", H::tkComment}, {"KVMACRO:Date-B-->", H::tkComment}},
                 Outside(H::rsText)},
        LineCase{"<cfset a>b",
                 {{"<cf", H::tkCF}, {"set a>", H::tkCF}, {"b", H::tkText}},
                 Outside(H::rsText)},
        LineCase{"x &amp;y",
                 {{"x ", H::tkText}, {"&amp;", H::tkAnd}, {"y", H::tkText}},
                 Outside(H::rsText)},
        LineCase{"<style type=text/css>",
                 {{"<style", H::tkStyle},
                  {" ", H::tkSpace},
                  {"type", H::tkStyle},
                  {"=", H::tkStyle},
                  {"text/css", H::tkStyle},
                  {">", H::tkStyle}},
                 Outside(H::rsText)}));

TEST(HTMLScanner3, TagContinuedOnTheNextLineKeepsItsGroup) {
    THTMLScanner3 s;
    ScanFresh(s, "<font size=3");
    const uint32_t stored = s.GetRange();
    EXPECT_EQ(stored, InTag(H::rsValue, H::tkFont));
    // Another editor colours another tag with the same highlighter meanwhile.
    ScanFresh(s, "<a href=x");
    EXPECT_EQ(
        ScanFrom(s, stored, "color=\"red\">"),
        (std::vector<Tok>{
            {"color", H::tkFont}, {"=", H::tkFont}, {"\"red\"", H::tkValue}, {">", H::tkFont}}));
}

TEST(HTMLScanner3, EqualsAtTheStartOfALineTakesTheTagKind) {
    THTMLScanner3 s;
    ScanFresh(s, "<form action");
    const std::vector<Tok> tokens = ScanFrom(s, s.GetRange(), "=x>");
    EXPECT_EQ(tokens, (std::vector<Tok>{{"=", H::tkForm}, {"x", H::tkForm}, {">", H::tkForm}}));
}

TEST(HTMLScanner3, RangesAreResetAndRestored) {
    THTMLScanner3 s;
    s.SetRange(InTag(H::rsTable, H::tkTable));
    s.ResetRange();
    EXPECT_EQ(s.GetRange(), Outside(H::rsText));
    // A kind no tag opening gives is not restored.
    s.SetRange(InTag(H::rsTag, H::tkNull));
    EXPECT_EQ(s.LastTagKind(), H::kInitialTagKind);
    s.SetRange(InTag(H::rsComment, H::tkForm));
    EXPECT_EQ(s.GetRange(), Outside(H::rsComment)); // the kind is read by nothing there
}

TEST(HTMLScanner3, CommentOverLines) {
    THTMLScanner3 s;
    EXPECT_EQ(
        LineRanges(s, {"<!-- a", "b", "-->x"}),
        (std::vector<uint32_t>{Outside(H::rsComment), Outside(H::rsComment), Outside(H::rsText)}));
    EXPECT_EQ(ScanFrom(s, Outside(H::rsComment), "c --> d"),
              (std::vector<Tok>{{"c -->", H::tkComment}, {" d", H::tkText}}));
}

} // namespace
