// The JavaScript, ASP and CSS scanners.
#include "language/ASPScanner.h"
#include "language/CSSScanner.h"
#include "language/JScriptScanner.h"

#include "ScannerTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    std::vector<Tok> tokens;
    uint32_t rangeAfter;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

// --- JavaScript ----------------------------------------------------------------

using J = TJScriptScanner;

class JScriptLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(JScriptLines, TokensAndRangeFromTheInitialRange) {
    const LineCase& c = GetParam();
    TJScriptScanner s;
    EXPECT_EQ(ScanFresh(s, c.line), c.tokens) << c.line;
    EXPECT_EQ(s.GetRange(), c.rangeAfter) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JScriptLines,
    ::testing::Values(
        LineCase{"a%b",
                 {{"a", J::tkIdentifier}, {"%", J::tkSymbol}, {"b", J::tkIdentifier}},
                 J::rsNormal},
        LineCase{"0x1F", {{"0", J::tkNumber}, {"x1F", J::tkIdentifier}}, J::rsNormal},
        LineCase{"var x = Math.PI;",
                 {{"var", J::tkKey},
                  {" ", J::tkSpace},
                  {"x", J::tkIdentifier},
                  {" ", J::tkSpace},
                  {"=", J::tkUnknown},
                  {" ", J::tkSpace},
                  {"Math", J::tkObject},
                  {".", J::tkSymbol},
                  {"PI", J::tkObject},
                  {";", J::tkUnknown}},
                 J::rsNormal},
        LineCase{"a->b...c",
                 {{"a", J::tkIdentifier},
                  {"->", J::tkSymbol},
                  {"b", J::tkIdentifier},
                  {"...", J::tkSymbol},
                  {"c", J::tkIdentifier}},
                 J::rsNormal},
        LineCase{"!$1Fg#12x",
                 {{"!", J::tkUnknown},
                  {"$1F", J::tkNumber},
                  {"g", J::tkIdentifier},
                  {"#12", J::tkString},
                  {"x", J::tkIdentifier}},
                 J::rsNormal},
        LineCase{"1..2 1.5e3",
                 {{"1", J::tkNumber},
                  {".", J::tkSymbol},
                  {".", J::tkSymbol},
                  {"2", J::tkNumber},
                  {" ", J::tkSpace},
                  {"1.5e3", J::tkNumber}},
                 J::rsNormal},
        LineCase{"a/=b/c",
                 {{"a", J::tkIdentifier},
                  {"/=", J::tkSymbol},
                  {"b", J::tkIdentifier},
                  {"/", J::tkSymbol},
                  {"c", J::tkIdentifier}},
                 J::rsNormal},
        LineCase{"x // c */",
                 {{"x", J::tkIdentifier}, {" ", J::tkSpace}, {"// c */", J::tkComment}},
                 J::rsNormal},
        LineCase{"a/*b*/c",
                 {{"a", J::tkIdentifier}, {"/*b*/", J::tkComment}, {"c", J::tkIdentifier}},
                 J::rsNormal},
        LineCase{"/*/ x", {{"/*/ x", J::tkComment}}, J::rsComment},
        LineCase{"\"abc", {{"\"abc", J::tkString}}, J::rsNormal},
        LineCase{"'''x' y",
                 {{"'''x'", J::tkString}, {" ", J::tkSpace}, {"y", J::tkIdentifier}},
                 J::rsNormal},
        LineCase{"\"\"+", {{"\"\"", J::tkString}, {"+", J::tkSymbol}}, J::rsNormal},
        LineCase{"x&&y||z++",
                 {{"x", J::tkIdentifier},
                  {"&&", J::tkSymbol},
                  {"y", J::tkIdentifier},
                  {"||", J::tkSymbol},
                  {"z", J::tkIdentifier},
                  {"++", J::tkSymbol}},
                 J::rsNormal},
        LineCase{"\t \tza\xbf\xf3\xb3\xe6_1 \x80",
                 {{"\t \t", J::tkSpace},
                  {"za\xbf\xf3\xb3\xe6_1", J::tkIdentifier},
                  {" ", J::tkSpace},
                  {"\x80", J::tkUnknown}},
                 J::rsNormal}));

TEST(JScriptScanner, KeywordGroupsInAnyCase) {
    struct Case {
        const char* word;
        uint8_t kind;
    };
    const Case cases[] = {
        {"atan2", J::tkObject},    {"ATAN5", J::tkObject},          {"aTaN2", J::tkObject},
        {"alert", J::tkClient},    {"WRITELN", J::tkClient},        {"function", J::tkKey},
        {"Function", J::tkKey},    {"POSITIVE_INFINITY", J::tkKey}, {"onMouseOver", J::tkKey},
        {"true", J::tkIdentifier}, {"false", J::tkIdentifier},      {"null", J::tkIdentifier},
        {"do", J::tkIdentifier},   {"switch", J::tkIdentifier},     {"case", J::tkIdentifier},
        {"SQRT1_2", J::tkObject},  {"sqrt1_9", J::tkObject},        {"alertx", J::tkIdentifier},
    };
    for (const Case& c : cases) EXPECT_EQ(TJScriptScanner::WordKind(c.word), c.kind) << c.word;
}

TEST(JScriptScanner, CommentOverLines) {
    TJScriptScanner s;
    EXPECT_EQ(LineRanges(s, {"/* x", "", "y */ z"}),
              (std::vector<uint32_t>{J::rsComment, J::rsComment, J::rsNormal}));
    EXPECT_EQ(
        ScanFrom(s, J::rsComment, "y */ z"),
        (std::vector<Tok>{{"y */", J::tkComment}, {" ", J::tkSpace}, {"z", J::tkIdentifier}}));
    // A string does not continue on the next line.
    EXPECT_EQ(LineRanges(s, {"s = \"abc", "x"}), (std::vector<uint32_t>{J::rsNormal, J::rsNormal}));
}

TEST(JScriptScanner, SetRangeKeepsTheLowByte) {
    TJScriptScanner s;
    s.SetRange(0x300 | J::rsComment);
    EXPECT_EQ(s.GetRange(), uint32_t(J::rsComment));
    s.ResetRange();
    EXPECT_EQ(s.GetRange(), uint32_t(J::rsNormal));
}

// --- ASP -------------------------------------------------------------------------

using A = TASPScanner;

class ASPLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ASPLines, TokensOfALine) {
    const LineCase& c = GetParam();
    TASPScanner s;
    EXPECT_EQ(ScanFresh(s, c.line), c.tokens) << c.line;
    EXPECT_EQ(s.GetRange(), c.rangeAfter) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Table, ASPLines,
                         ::testing::Values(LineCase{"x = 1 ' c",
                                                    {{"x", A::tkIdentifier},
                                                     {" ", A::tkSpace},
                                                     {"=", A::tkSymbol},
                                                     {" ", A::tkSpace},
                                                     {"1", A::tkNumber},
                                                     {" ", A::tkSpace},
                                                     {"' c", A::tkComment}},
                                                    0},
                                           LineCase{"RESPONSE.Write \"abc",
                                                    {{"RESPONSE", A::tkKey},
                                                     {".", A::tkSymbol},
                                                     {"Write", A::tkKey},
                                                     {" ", A::tkSpace},
                                                     {"\"abc", A::tkString}},
                                                    0},
                                           LineCase{"za\xe6ma",
                                                    {{"za", A::tkIdentifier},
                                                     {"\xe6", A::tkUnknown},
                                                     {"ma", A::tkIdentifier}},
                                                    0},
                                           LineCase{"#1/1/2000# <> a<=b>=c<d",
                                                    {{"#1/1/2000#", A::tkString},
                                                     {" ", A::tkSpace},
                                                     {"<>", A::tkSymbol},
                                                     {" ", A::tkSpace},
                                                     {"a", A::tkIdentifier},
                                                     {"<=", A::tkSymbol},
                                                     {"b", A::tkIdentifier},
                                                     {">=", A::tkSymbol},
                                                     {"c", A::tkIdentifier},
                                                     {"<", A::tkSymbol},
                                                     {"d", A::tkIdentifier}},
                                                    0},
                                           LineCase{"\"\"\"x\" 1.5E3!",
                                                    {{"\"\"\"x\"", A::tkString},
                                                     {" ", A::tkSpace},
                                                     {"1.5E3", A::tkNumber},
                                                     {"!", A::tkUnknown}},
                                                    0},
                                           LineCase{"Dim dim2 _x",
                                                    {{"Dim", A::tkKey},
                                                     {" ", A::tkSpace},
                                                     {"dim2", A::tkIdentifier},
                                                     {" ", A::tkSpace},
                                                     {"_x", A::tkIdentifier}},
                                                    0}));

TEST(ASPScanner, KeywordsInAnyCase) {
    for (const char* w : {"response", "Response", "PROPERTY", "xor", "createobject", "IsNumeric"})
        EXPECT_EQ(TASPScanner::WordKind(w), A::tkKey) << w;
    for (const char* w : {"foo", "responses", "cint2"})
        EXPECT_EQ(TASPScanner::WordKind(w), A::tkIdentifier) << w;
}

TEST(ASPScanner, CommentEndsWithItsLine) {
    TASPScanner s;
    EXPECT_EQ(LineRanges(s, {"' c", "x"}), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(ScanFresh(s, "x"), (std::vector<Tok>{{"x", A::tkIdentifier}}));
}

// --- CSS ---------------------------------------------------------------------------

using C = TCSSScanner;

constexpr uint32_t InComment(uint8_t saved) {
    return C::rsComment | (saved << C::kSavedShift);
}

class CSSLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CSSLines, TokensAndRangeFromTheInitialRange) {
    const LineCase& c = GetParam();
    TCSSScanner s;
    EXPECT_EQ(ScanFresh(s, c.line), c.tokens) << c.line;
    EXPECT_EQ(s.GetRange(), c.rangeAfter) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CSSLines,
    ::testing::Values(
        LineCase{"p { color: red; }",
                 {{"p ", C::tkIdentifier},
                  {"{", C::tkSymbol},
                  {" ", C::tkUnknown},
                  {"color:", C::tkKey},
                  {" ", C::tkUnknown},
                  {"red;", C::tkValue},
                  {" ", C::tkUnknown},
                  {"}", C::tkSymbol}},
                 C::rsSelector},
        // A colour inside a rule is part of the value.
        LineCase{"a { color: #fff }",
                 {{"a ", C::tkIdentifier},
                  {"{", C::tkSymbol},
                  {" ", C::tkUnknown},
                  {"color:", C::tkKey},
                  {" ", C::tkUnknown},
                  {"#fff ", C::tkValue},
                  {"}", C::tkSymbol}},
                 C::rsSelector},
        LineCase{"h1, h2 {",
                 {{"h1", C::tkIdentifier},
                  {",", C::tkUnknown},
                  {" ", C::tkUnknown},
                  {"h2 ", C::tkIdentifier},
                  {"{", C::tkSymbol}},
                 C::rsRule},
        LineCase{"#main, .x {",
                 {{"#main", C::tkID},
                  {",", C::tkUnknown},
                  {" ", C::tkUnknown},
                  {".x ", C::tkClass},
                  {"{", C::tkSymbol}},
                 C::rsRule},
        LineCase{"<!--", {{"<!--", C::tkComment}}, C::rsSelector},
        LineCase{"-->", {{"-->", C::tkComment}}, C::rsSelector},
        LineCase{"a{font:\"x y\";b:c}",
                 {{"a", C::tkIdentifier},
                  {"{", C::tkSymbol},
                  {"font:", C::tkKey},
                  {"\"x y\"", C::tkString},
                  {";", C::tkValue},
                  {"b:", C::tkKey},
                  {"c", C::tkValue},
                  {"}", C::tkSymbol}},
                 C::rsSelector},
        LineCase{
            "a{b:c /* d",
            {{"a", C::tkIdentifier}, {"{", C::tkSymbol}, {"b:", C::tkKey}, {"c /* d", C::tkValue}},
            C::rsValue},
        LineCase{"a{b:c; /* d",
                 {{"a", C::tkIdentifier},
                  {"{", C::tkSymbol},
                  {"b:", C::tkKey},
                  {"c;", C::tkValue},
                  {" ", C::tkUnknown},
                  {"/* d", C::tkComment}},
                 InComment(C::rsValue)},
        LineCase{"x // y", {{"x // y", C::tkIdentifier}}, C::rsSelector},
        LineCase{"{// y", {{"{", C::tkSymbol}, {"// y", C::tkComment}}, C::rsRule}));

TEST(CSSScanner, CommentInsideARuleReturnsToTheRule) {
    TCSSScanner s;
    const std::vector<std::string> lines = {"a {", "/* x", "", "*/ color: red }"};
    EXPECT_EQ(LineRanges(s, lines), (std::vector<uint32_t>{C::rsRule, InComment(C::rsRule),
                                                           InComment(C::rsRule), C::rsSelector}));
    // The saved state travels in the range: another document coloured by the
    // same highlighter in between changes nothing.
    ScanFresh(s, "/* other");
    EXPECT_EQ(ScanFrom(s, InComment(C::rsRule), "*/ color: red }"),
              (std::vector<Tok>{{"*/", C::tkComment},
                                {" ", C::tkUnknown},
                                {"color:", C::tkKey},
                                {" ", C::tkUnknown},
                                {"red ", C::tkValue},
                                {"}", C::tkSymbol}}));
    EXPECT_EQ(s.GetRange(), uint32_t(C::rsSelector));
}

TEST(CSSScanner, RangeValuesAreChecked) {
    TCSSScanner s;
    s.SetRange(7); // no such state
    EXPECT_EQ(s.GetRange(), uint32_t(C::rsSelector));
    s.SetRange(C::rsValue | (C::rsRule << C::kSavedShift)); // saved bits only in a comment
    EXPECT_EQ(s.GetRange(), uint32_t(C::rsValue));
    s.SetRange(InComment(C::rsComment));
    EXPECT_EQ(s.GetRange(), InComment(C::rsSelector));
}

} // namespace
