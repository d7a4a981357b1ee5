#include "shell/HighlighterChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(HighlighterChoice, ByExtensionInComponentOrder) {
    struct Row {
        const char* file;
        const char* component;
        bool spacing;
    } rows[] = {
        {"/w/a.html", "wmHTM2", true},
        {"/w/a.htm", "wmHTM2", true},
        {"/w/a.shtml", "wmHTM2", true},
        {"/w/a.php", "wmHTM2", true},
        {"/w/a.PHP", "wmHTM2", true},
        {"/w/a.asp", "wmHTM2", true}, // qvHTMLSynt21 comes before qvASPSyn
        {"/w/a.inc", "PHP", false},   // PHP comes before mwPasSyn1
        {"/w/a.php3", "PHP", false},
        {"/w/a.pas", "mwPasSyn1", false},
        {"/w/a.tag", "INI", false},
        {"/w/a.ini", "INI", false},
        {"/w/a.pl", "PerlSyn", false},
        {"/w/a.cgi", "PerlSyn", false},
        {"/w/a.java", "JavaSyn", false},
        {"/w/a.css", "CSSSyn", false},
        {"/w/a.js", "JScriptSyn", false},
        {"/w/a.h", "DcjCppSyn1", false},
        {"/w/a.sql", "SQLSyn", false},
        {"/w/a.brak", "wmHTM", true},
        {"/w/a.xyz", "wmHTM", false},
        {"/w/README", "wmHTM", false},
        {"/w.d/README", "wmHTM", false}, // a dot in the folder is no extension
        {"/w/archive.tar.css", "CSSSyn", false},
    };
    for (const auto& r : rows) {
        const THighlighterChoice c = ChooseHighlighter(r.file, DefaultHighlighterFilters());
        EXPECT_EQ(c.Component, r.component) << r.file;
        EXPECT_EQ(c.ExtraLineSpacing, r.spacing) << r.file;
    }
}

TEST(HighlighterChoice, NothingMatchedKeepsTheCurrent) {
    EXPECT_EQ(ChooseHighlighter("/w/a.txt", DefaultHighlighterFilters(), "PerlSyn").Component,
              "PerlSyn");
    EXPECT_EQ(ChooseHighlighter("/w/a.sql", DefaultHighlighterFilters(), "PerlSyn").Component,
              "SQLSyn");
}

TEST(HighlighterChoice, SettingsListsReplaceTheDefaults) {
    std::vector<THighlighterFilter> list = DefaultHighlighterFilters();
    for (auto& h : list)
        if (h.Component == "PerlSyn") h.Filter = "*.pl;*.txt";
    EXPECT_EQ(ChooseHighlighter("/w/a.TXT", list).Component, "PerlSyn");
}

TEST(HighlighterChoice, MatchHighlighterFilter) {
    EXPECT_TRUE(MatchHighlighterFilter("HTML", "*.htm;*.html"));
    EXPECT_TRUE(MatchHighlighterFilter("htm", "*.htm;*.html"));
    EXPECT_FALSE(MatchHighlighterFilter("HT", "*.htm;*.html"));
    EXPECT_FALSE(MatchHighlighterFilter("", "*.htm"));
    EXPECT_FALSE(MatchHighlighterFilter("HTM", ""));
    // An entry without a dot counts whole; the first character is always dropped.
    EXPECT_TRUE(MatchHighlighterFilter("mak", "*.c;mak"));
    EXPECT_FALSE(MatchHighlighterFilter("mak", "mak"));
}

} // namespace
