#include "platform/edit/CppSyn.h"
#include "platform/edit/IniSyn.h"
#include "platform/edit/JavaSyn.h"
#include "platform/edit/PasSyn.h"
#include "platform/edit/PerlSyn.h"
#include "platform/edit/PhpSyn.h"
#include "platform/edit/SqlSyn.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<std::string, int>>;

// Scans lines in order as the editor does, carrying the range; answers the
// tokens of the last line (blanks left out) and the range at its end.
Tokens Scan(TmwCustomHighLighter& hl, const std::vector<std::string>& lines,
            uint32_t* endRange = nullptr) {
    Tokens out;
    hl.ResetRange();
    for (size_t i = 0; i < lines.size(); ++i) {
        out.clear();
        hl.SetLine(lines[i], int(i));
        int expectPos = 0;
        while (!hl.GetEol()) {
            EXPECT_EQ(hl.GetTokenPos(), expectPos) << "tokens must be contiguous";
            expectPos += hl.GetTokenLen();
            if (hl.GetTokenKind() != tkSpace) out.emplace_back(hl.GetToken(), hl.GetTokenKind());
            hl.Next();
        }
        EXPECT_EQ(expectPos, int(lines[i].size()));
    }
    if (endRange) *endRange = hl.GetRange();
    return out;
}

struct Sample {
    const char* name;
    std::vector<std::string> lines;
    Tokens expected;
};

void CheckSamples(TmwCustomHighLighter& hl, const std::vector<Sample>& samples) {
    for (const auto& s : samples) {
        EXPECT_EQ(Scan(hl, s.lines), s.expected) << hl.GetLanguageName() << ": " << s.name;
    }
}

class Listener {
public:
    int changes = 0;
};

} // namespace

TEST(HighlighterBase, AttributesSortedByNameAndChangesNotify) {
    TwmSQLSyn sql(nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < sql.GetAttribCount(); ++i) names.push_back(sql.GetAttribute(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Comment", "Identifier", "Keyword", "Number",
                                               "Space", "String", "Symbol"}));
    EXPECT_EQ(sql.GetAttribute(99), nullptr);
    EXPECT_EQ(sql.AttributeByName("keyword"), sql.KeyAttri);

    Listener a, b;
    sql.HookAttrChangeEvent(&a, [&](TObject*) { ++a.changes; });
    sql.HookAttrChangeEvent(&b, [&](TObject*) { ++b.changes; });
    sql.KeyAttri->SetForeground(clRed);
    sql.KeyAttri->SetForeground(clRed); // unchanged: no notice
    EXPECT_EQ(a.changes, 1);
    EXPECT_EQ(b.changes, 1);
    sql.UnhookAttrChangeEvent(&a);
    sql.BeginUpdate();
    sql.KeyAttri->SetStyle(0);
    sql.CommentAttri->SetBackground(clYellow);
    EXPECT_EQ(b.changes, 1);
    sql.EndUpdate();
    EXPECT_EQ(a.changes, 1);
    EXPECT_EQ(b.changes, 2);

    // Assign copies colours and style, not the name.
    TmwHighLightAttributes marker("Marker");
    marker.Assign(sql.CommentAttri);
    EXPECT_EQ(marker.Name(), "Marker");
    EXPECT_EQ(marker.Background(), clYellow);
    EXPECT_EQ(marker.Style(), sql.CommentAttri->Style());
}

TEST(HighlighterBase, RegistrationByName) {
    RegisterStockHighlighters();
    RegisterStockHighlighters();
    const auto& all = mwHighlighters::Registered();
    EXPECT_EQ(all.size() >= 7, true);
    const TClassInfo* php = mwHighlighters::Find("twmphpsyn");
    ASSERT_NE(php, nullptr);
    EXPECT_EQ(TClassRegistry::GetClass("TwmPHPSyn"), php);
    std::unique_ptr<TObject> made(php->factory()(nullptr));
    auto* hl = dynamic_cast<TmwCustomHighLighter*>(made.get());
    ASSERT_NE(hl, nullptr);
    EXPECT_EQ(hl->GetLanguageName(), "PHP");
    EXPECT_EQ(mwHighlighters::Find("TNoSuchSyn"), nullptr);
}

TEST(HighlighterBase, ScannerFrameEdgeCases) {
    TDcjCppSyn cpp(nullptr);
    std::string empty;
    cpp.SetLine(empty, 0);
    EXPECT_TRUE(cpp.GetEol());
    EXPECT_EQ(cpp.GetTokenPos(), 0);
    cpp.SetRange(0x1FF);
    EXPECT_EQ(cpp.GetRange(), 0xFFu);
    EXPECT_EQ(cpp.GetDefaultAttribute(mwAttrComment), cpp.CommentAttri);
    EXPECT_EQ(cpp.GetDefaultAttribute(mwAttrKeyword), cpp.KeyAttri);
    EXPECT_EQ(cpp.GetDefaultAttribute(7), nullptr);
    EXPECT_EQ(cpp.GetCapability(), hcRegistry | hcExportable);
}

TEST(StockHighlighters, Pascal) {
    TmwPasSyn pas(nullptr);
    CheckSamples(
        pas, {
                 {"statement",
                  {"if X := 10 then"},
                  {{"if", tkKey},
                   {"X", tkIdentifier},
                   {":", tkSymbol},
                   {"=", tkSymbol},
                   {"10", tkNumber},
                   {"then", tkKey}}},
                 {"mixed case keyword", {"BeGiN"}, {{"BeGiN", tkKey}}},
                 {"strings",
                  {"s := 'it''s'#13#10;"},
                  {{"s", tkIdentifier},
                   {":", tkSymbol},
                   {"=", tkSymbol},
                   {"'it''s'#13#10", tkString},
                   {";", tkSymbol}}},
                 {"hex and directive",
                  {"{$R *.res} $FF"},
                  {{"{$R *.res}", tkDirective}, {"$FF", tkNumber}}},
                 {"brace comment over lines",
                  {"a { one", "two } b"},
                  {{"two }", tkComment}, {"b", tkIdentifier}}},
                 {"paren comment",
                  {"(* x *) y // z"},
                  {{"(* x *)", tkComment}, {"y", tkIdentifier}, {"// z", tkComment}}},
                 {"asm block", {"asm", "mov eax, 1", "end;"}, {{"end", tkKey}, {";", tkSymbol}}},
             });
    uint32_t range = 0;
    Scan(pas, {"asm", "mov eax, 1"}, &range);
    EXPECT_EQ(range, uint32_t(TmwPasSyn::rsAsm));
    EXPECT_EQ(Scan(pas, {"asm", "mov eax, 1"}),
              (Tokens{{"mov", tkAsm}, {"eax", tkAsm}, {",", tkAsm}, {"1", tkAsm}}));
    Scan(pas, {"x (* open"}, &range);
    EXPECT_EQ(range, uint32_t(TmwPasSyn::rsAnsiComment));
}

TEST(StockHighlighters, Cpp) {
    TDcjCppSyn cpp(nullptr);
    CheckSamples(
        cpp,
        {
            {"declaration",
             {"int x = 0x1F; // n"},
             {{"int", tkKey},
              {"x", tkIdentifier},
              {"=", tkSymbol},
              {"0x1F", tkNumber},
              {";", tkSymbol},
              {"// n", tkComment}}},
            {"case matters", {"Int"}, {{"Int", tkIdentifier}}},
            {"string escape",
             {"s = \"a\\\"b\" 'c'"},
             {{"s", tkIdentifier}, {"=", tkSymbol}, {"\"a\\\"b\"", tkString}, {"'c'", tkChar}}},
            {"preprocessor", {"  #include <x.h>"}, {{"#include <x.h>", tkPreprocessor}}},
            {"continued preprocessor", {"#define A \\", "  B"}, {{"  B", tkPreprocessor}}},
            {"block comment over lines",
             {"a /* one", "two */ 1.5e3f"},
             {{"two */", tkComment}, {"1.5e3f", tkNumber}}},
        });
}

TEST(StockHighlighters, Java) {
    TmwJavaSyn java(nullptr);
    CheckSamples(
        java,
        {
            {"class",
             {"public class A$1 {"},
             {{"public", tkKey}, {"class", tkKey}, {"A$1", tkIdentifier}, {"{", tkSymbol}}},
            {"doc comment",
             {"/** doc", " * @x */ int"},
             {{" * @x */", tkDocument}, {"int", tkKey}}},
            {"empty comment is no doc", {"/**/ a"}, {{"/**/", tkComment}, {"a", tkIdentifier}}},
            {"char",
             {"c = '\\n';"},
             {{"c", tkIdentifier}, {"=", tkSymbol}, {"'\\n'", tkChar}, {";", tkSymbol}}},
        });
}

TEST(StockHighlighters, Perl) {
    TmwPerlSyn perl(nullptr);
    CheckSamples(perl, {
                           {"variables",
                            {"my $x = @list + %h; # c"},
                            {{"my", tkKey},
                             {"$x", tkVariable},
                             {"=", tkSymbol},
                             {"@list", tkVariable},
                             {"+", tkSymbol},
                             {"%h", tkVariable},
                             {";", tkSymbol},
                             {"# c", tkComment}}},
                           {"modulo is no hash",
                            {"$a % 2"},
                            {{"$a", tkVariable}, {"%", tkSymbol}, {"2", tkNumber}}},
                           {"string over lines",
                            {"print \"one", "two\" . 1"},
                            {{"two\"", tkString}, {".", tkSymbol}, {"1", tkNumber}}},
                           {"pod",
                            {"=head1 NAME", "text", "=cut", "sub f"},
                            {{"sub", tkKey}, {"f", tkIdentifier}}},
                           {"inside pod", {"=pod", "my $x"}, {{"my $x", tkDocument}}},
                       });
}

TEST(StockHighlighters, Php) {
    TwmPHPSyn php(nullptr);
    CheckSamples(php, {
                          {"echo",
                           {"<?php ECHO $imię . \"x\"; ?>"},
                           {{"<?php", tkKey},
                            {"ECHO", tkKey},
                            {"$imię", tkVariable},
                            {".", tkSymbol},
                            {"\"x\"", tkString},
                            {";", tkSymbol},
                            {"?>", tkKey}}},
                          {"line comment stops at the tag",
                           {"# note ?>"},
                           {{"# note ", tkComment}, {"?>", tkKey}}},
                          {"block comment over lines",
                           {"/* a", "b */ function f()"},
                           {{"b */", tkComment},
                            {"function", tkKey},
                            {"f", tkIdentifier},
                            {"(", tkSymbol},
                            {")", tkSymbol}}},
                          {"string over lines",
                           {"$s = 'a", "b' + 2"},
                           {{"b'", tkString}, {"+", tkSymbol}, {"2", tkNumber}}},
                      });
}

TEST(StockHighlighters, Sql) {
    TwmSQLSyn sql(nullptr);
    CheckSamples(
        sql,
        {
            {"select",
             {"select Name from T where id = 5 -- c"},
             {{"select", tkKey},
              {"Name", tkIdentifier},
              {"from", tkKey},
              {"T", tkIdentifier},
              {"where", tkKey},
              {"id", tkIdentifier},
              {"=", tkSymbol},
              {"5", tkNumber},
              {"-- c", tkComment}}},
            {"quoted", {"'it''s' \"col\""}, {{"'it''s'", tkString}, {"\"col\"", tkIdentifier}}},
            {"string over lines", {"'one", "two' OR"}, {{"two'", tkString}, {"OR", tkKey}}},
        });
}

TEST(StockHighlighters, Ini) {
    TwmIniSyn ini(nullptr);
    CheckSamples(ini, {
                          {"section", {"[settings]"}, {{"[settings]", tkSection}}},
                          {"key and number",
                           {"close=1"},
                           {{"close", tkKeyName}, {"=", tkSymbol}, {"1", tkNumber}}},
                          {"key and text",
                           {"name = a b"},
                           {{"name ", tkKeyName}, {"=", tkSymbol}, {"a b", tkText}}},
                          {"comment", {"; x=1"}, {{"; x=1", tkComment}}},
                      });
}
