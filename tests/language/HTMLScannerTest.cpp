#include "language/HTMLScanner.h"

#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using H = THTMLScanner;

struct LineCase {
    const char* line;
    std::vector<Tok> tokens;
    uint32_t rangeAfter;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class HTMLScannerLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(HTMLScannerLines, TokensAndRangeFromTheInitialRange) {
    const LineCase& c = GetParam();
    THTMLScanner s;
    EXPECT_EQ(ScanFresh(s, c.line), c.tokens) << c.line;
    EXPECT_EQ(s.GetRange(), c.rangeAfter) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HTMLScannerLines,
    ::testing::Values(
        // A table cell with one unquoted attribute.
        LineCase{"<td width=5>",
                 {{"<", H::tkSymbol},
                  {"td", H::tkTable},
                  {" ", H::tkSpace},
                  {"width", H::tkIdentifier},
                  {"=", H::tkSymbol},
                  {"5", H::tkValue},
                  {">", H::tkSymbol}},
                 H::rsText},
        LineCase{"<a href=\"x y\">go</a>",
                 {{"<", H::tkSymbol},
                  {"a", H::tkHref},
                  {" ", H::tkSpace},
                  {"href", H::tkIdentifier},
                  {"=", H::tkSymbol},
                  {"\"x y\"", H::tkValue},
                  {">", H::tkSymbol},
                  {"go", H::tkText},
                  {"<", H::tkSymbol},
                  {"/a", H::tkHref},
                  {">", H::tkSymbol}},
                 H::rsText},
        // A quoted string where no value is expected; an unclosed one ends
        // with its line.
        LineCase{"<p \"q\" x=\"open",
                 {{"<", H::tkSymbol},
                  {"p", H::tkKey},
                  {" ", H::tkSpace},
                  {"\"q\"", H::tkString},
                  {" ", H::tkSpace},
                  {"x", H::tkIdentifier},
                  {"=", H::tkSymbol},
                  {"\"open", H::tkValue}},
                 H::rsTag},
        // Entities: case-sensitive, the entity then text.
        LineCase{"&amp;x", {{"&amp;", H::tkAnd}, {"x", H::tkText}}, H::rsText},
        LineCase{"&AMP;x", {{"&AMP;x", H::tkText}}, H::rsText},
        LineCase{"a &lt; b &foo;",
                 {{"a ", H::tkText}, {"&lt;", H::tkAnd}, {" b &foo;", H::tkText}},
                 H::rsText},
        LineCase{"&divide;&ldots;",
                 {{"&divide", H::tkAnd}, {";", H::tkText}, {"&ldots;", H::tkAnd}},
                 H::rsText},
        // Embedded blocks and their closings.
        LineCase{"<%%DATA%%>", {{"<%%", H::tkMacro}, {"DATA%%>", H::tkMacro}}, H::rsText},
        LineCase{"<%>", {{"<%", H::tkASP}, {">", H::tkASP}}, H::rsText},
        LineCase{"<% x > y %> z",
                 {{"<%", H::tkASP}, {" x > y %>", H::tkASP}, {" z", H::tkText}},
                 H::rsText},
        LineCase{"<!--#include file=x-->",
                 {{"<!--", H::tkSSI}, {"#include file=x-->", H::tkSSI}},
                 H::rsText},
        LineCase{"<!--KVMACRO:Date-B-->",
                 {{"<!--", H::tkComment}, {"KVMACRO:Date-B-->", H::tkComment}},
                 H::rsText},
        LineCase{"<?xml version", {{"<?", H::tkPHP}, {"xml version", H::tkPHP}}, H::rsPHP},
        LineCase{"<?php echo 1; ?>", {{"<?", H::tkPHP}, {"php echo 1; ?>", H::tkPHP}}, H::rsText},
        LineCase{"<CFoutput x>y",
                 {{"<CF", H::tkCF}, {"output x>", H::tkCF}, {"y", H::tkText}},
                 H::rsText},
        LineCase{"</cfif>", {{"</cf", H::tkCF}, {"if>", H::tkCF}}, H::rsText},
        LineCase{"<!-- a", {{"<!--", H::tkComment}, {" a", H::tkComment}}, H::rsComment},
        // Whitespace: a tab after the first blank starts a token of its own.
        LineCase{"<b \t\tc>",
                 {{"<", H::tkSymbol},
                  {"b", H::tkKey},
                  {" ", H::tkSpace},
                  {"\t", H::tkSpace},
                  {"\t", H::tkSpace},
                  {"c", H::tkIdentifier},
                  {">", H::tkSymbol}},
                 H::rsText},
        // A name without tag-name characters is read as an attribute name.
        LineCase{
            "<.x>", {{"<", H::tkSymbol}, {".x", H::tkIdentifier}, {">", H::tkSymbol}}, H::rsText},
        // A listed name with a letter after its digit: the name, then a word.
        LineCase{"<h1x>",
                 {{"<", H::tkSymbol}, {"h1", H::tkKey}, {"x", H::tkIdentifier}, {">", H::tkSymbol}},
                 H::rsText},
        LineCase{"", {}, H::rsText}));

TEST(HTMLScanner, TagNamesByKind) {
    struct Case {
        const char* name;
        uint8_t kind;
    };
    const Case cases[] = {
        {"DFN", H::tkKey},
        {"dfn", H::tkKey},
        {"DfN", H::tkKey},
        {"dt", H::tkKey},
        {"EmBeD", H::tkKey},
        {"tt", H::tkKey},
        {"dfnx", H::tkUndefKey},
        {"/dfn", H::tkKey},
        {"br", H::tkKey},
        {"/br", H::tkUndefKey},
        {"img", H::tkImg},
        {"/img", H::tkUndefKey},
        {"a", H::tkHref},
        {"/A", H::tkHref},
        {"THEAD", H::tkTable},
        {"/tr", H::tkTable},
        {"style", H::tkStyle},
        {"/STYLE", H::tkStyle},
        {"Script", H::tkScript},
        {"/script", H::tkScript},
        {"!DOCTYPE", H::tkKey},
        {"!doctype", H::tkKey},
        {"h1", H::tkKey},
        {"H6", H::tkKey},
        {"h7", H::tkUndefKey},
        {"/h3", H::tkKey},
        {"/BLOCKQUOTE", H::tkKey},
        {"xmp", H::tkKey},
        {"/wbr", H::tkUndefKey},
        {"marquee", H::tkKey},
        {"zzzzzzzzzz", H::tkIdentifier}, // hash 260: beyond the table
    };
    for (const Case& c : cases) EXPECT_EQ(THTMLScanner::TagKind(c.name), c.kind) << c.name;
}

TEST(HTMLScanner, CommentRunsOverLinesUntilItsClosing) {
    THTMLScanner s;
    const std::vector<std::string> lines = {"<!-- a", "plain <b>", "", "b --> c"};
    EXPECT_EQ(LineRanges(s, lines),
              (std::vector<uint32_t>{H::rsComment, H::rsComment, H::rsComment, H::rsText}));
    EXPECT_EQ(ScanFrom(s, H::rsComment, "plain <b>"),
              (std::vector<Tok>{{"plain <b>", H::tkComment}}));
    EXPECT_EQ(ScanFrom(s, H::rsComment, "b --> c"),
              (std::vector<Tok>{{"b -->", H::tkComment}, {" c", H::tkText}}));
    // A ">" at the start of a line has nothing before it.
    EXPECT_EQ(ScanFrom(s, H::rsComment, ">x"), (std::vector<Tok>{{">x", H::tkComment}}));
    EXPECT_EQ(ScanFrom(s, H::rsCF, ">x"), (std::vector<Tok>{{">", H::tkCF}, {"x", H::tkText}}));
}

TEST(HTMLScanner, EmptyLineIsOneNullTokenAndKeepsTheRange) {
    THTMLScanner s;
    s.SetRange(H::rsPHP);
    s.SetLine("", 0);
    EXPECT_TRUE(s.GetEol());
    EXPECT_EQ(s.GetTokenPos(), 0);
    EXPECT_EQ(s.GetTokenKind(), H::tkNull);
    EXPECT_EQ(s.GetRange(), uint32_t(H::rsPHP));
}

TEST(HTMLScanner, SetRangeKeepsTheLowByte) {
    THTMLScanner s;
    s.SetRange(0x100 | H::rsComment);
    EXPECT_EQ(s.GetRange(), uint32_t(H::rsComment));
    s.ResetRange();
    EXPECT_EQ(s.GetRange(), uint32_t(H::rsText));
}

TEST(HTMLScanner, ValueAfterEqualsAcrossALineEnd) {
    THTMLScanner s;
    EXPECT_EQ(LineRanges(s, {"<img src=", "\"a.gif\">"}),
              (std::vector<uint32_t>{H::rsValue, H::rsText}));
    EXPECT_EQ(ScanFrom(s, H::rsValue, "\"a.gif\">"),
              (std::vector<Tok>{{"\"a.gif\"", H::tkValue}, {">", H::tkSymbol}}));
}

TEST(HTMLScanner, EntityTableHoldsDistinctTexts) {
    EXPECT_EQ(kHTMLEntities.size(), 151u);
    for (size_t i = 0; i < kHTMLEntities.size(); ++i) {
        EXPECT_EQ(kHTMLEntities[i][0], '&');
        EXPECT_EQ(FindHTMLEntity(kHTMLEntities[i], 0), int(i)) << kHTMLEntities[i];
    }
    EXPECT_EQ(FindHTMLEntity("&nbsp", 0), -1); // without its semicolon
    EXPECT_EQ(FindHTMLEntity("x&nbsp;", 1), 5);
}

} // namespace
