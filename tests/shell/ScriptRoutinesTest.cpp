#include "shell/ScriptRoutines.h"

#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

TEST(ScriptRoutinesTest, TagValueIsTheLastOfItsNameLowerCased) {
    struct Case {
        const char *text, *name, *value;
    } cases[] = {
        {"<IMG SRC=A.GIF>", "src", "a.gif"},
        {"<img src=\"One.gif\"><img SRC='Two.GIF'>", "Src", "two.gif"},
        {"<img src=a.gif>", "alt", ""},
        {"tekst bez znacznika", "src", ""},
        {"<a href=\"X.htm\" name=n><b>", "HREF", "x.htm"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptTagValue(c.text, c.name), c.value) << c.text;
}

TEST(ScriptRoutinesTest, TagParamsOfEveryTagInOrder) {
    EXPECT_EQ(ScriptTagParams("<img src=a alt='b'> x <A href=c>"), "SRC\r\nALT\r\nHREF\r\n");
    EXPECT_EQ(ScriptTagParams("<br>"), "");
}

TEST(ScriptRoutinesTest, LinksInDocumentOrder) {
    const char* page =
        "<html><body background=\"Tlo.GIF\">\r\n"
        "<a name=top>kotwica</a> <A HREF=\"Strona.HTM\">x</a>\r\n"
        "<img src=img/A.png><script src=s.js></script>\r\n"
        "<table background=t.gif><tr><td background=c.gif><th background=h.gif>\r\n"
        "<link href=style.css><area href=m.htm><frame src=f.htm><iframe src=i.htm>\r\n"
        "<p src=no.htm><div background=no.gif></body></html>";
    EXPECT_EQ(ScriptLinks(page), "tlo.gif\r\nstrona.htm\r\nimg/a.png\r\ns.js\r\nt.gif\r\nc.gif\r\n"
                                 "h.gif\r\nstyle.css\r\nm.htm\r\nf.htm\r\ni.htm\r\n");
}

TEST(ScriptRoutinesTest, InCodeIsFalseInsideAnOpenBlock) {
    const std::string text = "a <? echo 1; ?> b <? echo";
    EXPECT_TRUE(ScriptInCode("<?", "?>", text, 2));
    EXPECT_FALSE(ScriptInCode("<?", "?>", text, 6));
    EXPECT_TRUE(ScriptInCode("<?", "?>", text, 17));
    EXPECT_FALSE(ScriptInCode("<?", "?>", text, int(text.size()) + 1));
}

TEST(ScriptRoutinesTest, PathRoutines) {
    struct Case {
        const char *path, *name, *folder, *normal;
    } cases[] = {
        {"C:\\a\\b.htm", "b.htm", "C:\\a\\", "C:\\a\\b.htm"},
        {"/home/u/strona.html", "strona.html", "/home/u/", "\\home\\u\\strona.html"},
        {"a/b\\c.txt", "c.txt", "a/b\\", "a\\b\\c.txt"},
        {"C:plik.txt", "C:plik.txt", "", "C:plik.txt"},
        {"folder/", "", "folder/", "folder\\"},
        {"plik", "plik", "", "plik"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ScriptExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(ScriptNormalPath(c.path), c.normal) << c.path;
    }
}

TEST(ScriptRoutinesTest, StringReplaceKeepsLetterCase) {
    EXPECT_EQ(ScriptStringReplace("Ala ma ala", "ala", "Ola"), "Ala ma Ola");
    EXPECT_EQ(ScriptStringReplace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ScriptStringReplace("abc", "", "x"), "abc");
    EXPECT_EQ(ScriptStringReplace("abcabc", "bc", ""), "aa");
}

TEST(ScriptRoutinesTest, WindowsCommandLineSplitting) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V args;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  \"C:\\Program Files\\x.exe\"  \"a b\" c", {"C:\\Program Files\\x.exe", "a b", "c"}},
        {"p a\\\\\\\"b", {"p", "a\\\"b"}},
        {"p \"a\\\\\" b", {"p", "a\\", "b"}},
        {"p a\\b\\c", {"p", "a\\b\\c"}},
        {"p \"a\"\"b\"", {"p", "a\"b"}},
        {"p \"\"", {"p", ""}},
        {"p a;rm -rf x|y", {"p", "a;rm", "-rf", "x|y"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitWindowsCommandLine(c.line), c.args) << c.line;
}

TEST(ScriptRoutinesTest, WinExecRunsWithoutAShell) {
    TempFolder t;
    const std::string out = t / "out.txt";
    // A shell would split at ";" and expand "$HOME"; without one touch gets them literally.
    const std::string semi = t / ";x";
    const std::string home = t / "$HOME";
    ASSERT_TRUE(ScriptWinExec("touch \"" + out + "\" " + semi + " " + home));
    for (int i = 0; i < 100 && !std::filesystem::exists(home); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_TRUE(std::filesystem::exists(semi));
    EXPECT_TRUE(std::filesystem::exists(home));
    EXPECT_FALSE(ScriptWinExec("nie-ma-takiego-programu-xyz a"));
    EXPECT_FALSE(ScriptWinExec(""));
}

TEST(ScriptRoutinesTest, ShellExecuteStartsAProgramOnPathWithItsParameters) {
    TempFolder t;
    const std::string out = t / "z spacja.txt";
    ASSERT_TRUE(ScriptShellExecute("touch", "\"" + out + "\""));
    for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(out));
}

} // namespace
