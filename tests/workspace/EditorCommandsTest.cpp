#include "workspace/EditorCommands.h"

#include "platform/rtl/CodePage.h"
#include "shell/Uruchamiacz.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace edcmds;

namespace {

std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

struct UpperTags {
    explicit UpperTags(bool on) : old(TextSettings().TagsUpperCaseOn) {
        TextSettings().TagsUpperCaseOn = on;
    }
    ~UpperTags() { TextSettings().TagsUpperCaseOn = old; }
    bool old;
};

std::string applied(std::string_view text, const TEditPlan& plan) {
    std::string s(text);
    ApplyEdits(s, plan.Edits);
    return s;
}

const std::string WinMeta =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1250\">";
const std::string IsoMeta =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-2\">";

} // namespace

TEST(EditorCommands, CharsetDeclarationTable) {
    struct Case {
        std::string text;
        bool toWindows;
        std::string result;
        int messages;
    } cases[] = {
        // A script's charset attribute is no declaration: the meta goes into the head.
        {"<html><head><script charset=\"x\" src=\"a.js\"></script></head></html>\r\n", true,
         "<html><head>\r\n" + WinMeta +
             "<script charset=\"x\" src=\"a.js\"></script></head></html>\r\n",
         0},
        {"hello\r\n", true,
         "<html>\r\n<head>\r\n" + WinMeta + "\r\n</head>\r\n\r\nhello\r\n</html>\r\n", 2},
        // The meta tag that holds the declaration is replaced, blanks or not.
        {"<head><META http-equiv=\"Content-Type\" content=\"text/html; charset = \"utf-8\"\">"
         "</head>\r\n<html>\r\n",
         false, "<head>" + IsoMeta + "</head>\r\n<html>\r\n", 0},
        {"<html><head><meta charset='iso-8859-2'></head>x charset=y</html>", true,
         "<html><head>" + WinMeta + "</head>x charset=y</html>", 0},
        // "<header>" is no head tag.
        {"<html>\r\n<header>x</header>\r\n</html>\r\n", true,
         "<html>\r\n<head>\r\n" + WinMeta + "\r\n</head>\r\n\r\n<header>x</header>\r\n</html>\r\n",
         1},
        // Line ends of the text are kept for what is added.
        {"a\nb\n", false, "<html>\n<head>\n" + IsoMeta + "\n</head>\n\na\nb\n</html>\n", 2},
    };
    for (const auto& c : cases) {
        const TEditPlan plan = SetCharsetDeclaration(c.text, c.toWindows);
        EXPECT_EQ(applied(c.text, plan), c.result) << c.text;
        EXPECT_EQ(int(plan.Messages.size()), c.messages) << c.text;
    }
}

TEST(EditorCommands, HelloGivesBothMessagesInOrderAndUpperTagCase) {
    UpperTags upper(true);
    const TEditPlan plan = SetCharsetDeclaration("hello\r\n", true);
    ASSERT_EQ(plan.Messages.size(), 2u);
    EXPECT_EQ(plan.Messages[0], w("Sekcja HTML zostanie uzupełniona!"));
    EXPECT_EQ(plan.Messages[1], w("Sekcja HEAD zostanie uzupełniona!"));
    EXPECT_EQ(applied("hello\r\n", plan),
              "<HTML>\r\n<HEAD>\r\n<META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; "
              "charset=windows-1250\">\r\n</HEAD>\r\n\r\nhello\r\n</HTML>\r\n");
}

TEST(EditorCommands, FileConversionTable) {
    // "ąśż" in each charset.
    const std::string isoLetters = "\xB1\xB6\xBF", winLetters = "\xB9\x9C\xBF",
                      utf8Letters = "\xC4\x85\xC5\x9B\xC5\xBC";
    const std::string isoMetaTag =
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-2\">";
    auto page = [](const std::string& meta, const std::string& body) {
        return "<html>\n<head>" + meta + "</head>\n" + body + "\n</html>\n";
    };
    using R = TFileConversionResult;
    struct Case {
        const char* what;
        std::string source;
        bool toWindows;
        R result;
        std::string bytes;
    } cases[] = {
        {"ISO to Windows", page(isoMetaTag, isoLetters), true, R::Converted,
         page(WinMeta, winLetters)},
        {"ISO to ISO", page(isoMetaTag, isoLetters), false, R::AlreadyTarget,
         page(isoMetaTag, isoLetters)},
        {"Windows to ISO", page(WinMeta, winLetters), false, R::Converted,
         page(isoMetaTag, isoLetters)},
        {"Windows to Windows", page(WinMeta, winLetters), true, R::AlreadyTarget,
         page(WinMeta, winLetters)},
        // The euro sign has no place in ISO-8859-2.
        {"Windows with euro to ISO", page(WinMeta, "\x80"), false, R::Lacking,
         page(WinMeta, "\x80")},
        {"UTF-8 to Windows", page("<meta charset=\"utf-8\">", utf8Letters), true, R::Converted,
         page(WinMeta, winLetters)},
        {"UTF-8 to ISO", page("<meta charset=\"utf-8\">", utf8Letters), false, R::Converted,
         page(isoMetaTag, isoLetters)},
        // An arrow exists in neither.
        {"UTF-8 arrow", page("<meta charset=\"utf-8\">", "\xE2\x86\x92"), true, R::Lacking,
         page("<meta charset=\"utf-8\">", "\xE2\x86\x92")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + page("", utf8Letters), true, R::Converted,
         "<html>\n<head>\n" + WinMeta + "</head>\n" + winLetters + "\n</html>\n"},
        // Undeclared: taken as the other charset.
        {"undeclared to Windows", "<html>\r\n<head></head>\r\n" + isoLetters + "\r\n</html>", true,
         R::Converted,
         "<html>\r\n<head>\r\n" + WinMeta + "</head>\r\n" + winLetters + "\r\n</html>"},
        {"undeclared to ISO", "<html>\r\n<head></head>\r\n" + winLetters + "\r\n</html>", false,
         R::Converted,
         "<html>\r\n<head>\r\n" + isoMetaTag + "</head>\r\n" + isoLetters + "\r\n</html>"},
        {"undeclared UTF-8", "<html><head></head>" + utf8Letters + "</html>", true, R::Converted,
         "<html><head>\r\n" + WinMeta + "</head>" + winLetters + "</html>"},
    };
    for (const auto& c : cases) {
        const TFileConversion r = ConvertFileBytes(c.source, c.toWindows);
        EXPECT_EQ(int(r.Result), int(c.result)) << c.what;
        EXPECT_EQ(r.Bytes, c.bytes) << c.what;
    }
}

TEST(EditorCommands, LineCommandTable) {
    struct Case {
        const char* what;
        std::string text;
        int selStart, selEnd, caretX, caretY;
        TLineCommand command;
        std::string result;
        int newSelStart, newSelEnd, newCaretX;
    } cases[] = {
        {"indent caret line", "ab\r\ncd\r\n", 5, 5, 1, 2, TLineCommand::Indent, "ab\r\n    cd\r\n",
         0, 0, 5},
        {"unindent two of four", "  x\r\n", 3, 3, 3, 1, TLineCommand::Unindent, "x\r\n", 0, 0, 1},
        {"unindent never left of column 1", "    x\r\n", 1, 1, 2, 1, TLineCommand::Unindent,
         "x\r\n", 0, 0, 1},
        {"unindent a line without blanks", "x\r\n", 1, 1, 1, 1, TLineCommand::Unindent, "x\r\n", 0,
         0, 1},
        // The selection ends at column 1 of the third line: that line stays.
        {"indent ending at column 1", "a\r\nb\r\nc\r\n", 1, 7, 1, 3, TLineCommand::Indent,
         "    a\r\n    b\r\nc\r\n", 1, 15, 1},
        // Ending mid-line: whole lines, nothing split or added.
        {"indent ending mid-line", "ab\r\ncdefgh\r\n", 1, 7, 3, 2, TLineCommand::Indent,
         "    ab\r\n    cdefgh\r\n", 1, 19, 3},
        {"unindent selection", "  a\r\n      b\r\nc", 1, 16, 1, 3, TLineCommand::Unindent,
         "a\r\n  b\r\nc", 1, 10, 1},
        {"sort ignores case", "b\r\na\r\nC\r\n", 1, 10, 1, 4, TLineCommand::Sort, "a\r\nb\r\nC\r\n",
         1, 10, 1},
        // Without a final line end the sorted block gets none either.
        {"sort mid-line end", "b\r\na", 1, 5, 2, 2, TLineCommand::Sort, "a\r\nb", 1, 5, 2},
        {"sort Polish letters", w("ż\r\nź\r\nz\r\na\r\nć\r\nc\r\n"), 1, 19, 1, 7,
         TLineCommand::Sort, w("a\r\nc\r\nć\r\nz\r\nź\r\nż\r\n"), 1, 19, 1},
    };
    for (const auto& c : cases) {
        const auto r =
            RunLineCommand(c.text, c.selStart, c.selEnd, c.caretX, c.caretY, 4, c.command);
        std::string s = c.text;
        if (r.Changed) ApplyEdits(s, {r.Edit});
        EXPECT_EQ(s, c.result) << c.what;
        if (r.Selected) {
            EXPECT_EQ(r.SelStart, c.newSelStart) << c.what;
            EXPECT_EQ(r.SelEnd, c.newSelEnd) << c.what;
        } else {
            EXPECT_EQ(c.newSelStart, 0) << c.what;
            EXPECT_EQ(r.CaretX, c.newCaretX) << c.what;
        }
    }
}

TEST(EditorCommands, SpecialCharItemsFromTheFile) {
    TempFolder tmp;
    TempFolder::write(tmp / "Specialchar.ini",
                      "[nbsp]\r\ncomplete=nbsp;\r\n[copy]\r\ncomplete=copy;\r\n");
    const auto items = SpecialCharItems(tmp / "Specialchar.ini");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Caption, "nbsp - &&nbsp;");
    EXPECT_EQ(items[0].Hint, "&nbsp;");
    EXPECT_EQ(items[0].Name, "ZnakSpecjalny0");
    EXPECT_EQ(items[1].Hint, "&copy;");
    EXPECT_TRUE(SpecialCharItems(tmp / "none.ini").empty());
}

TEST(EditorCommands, QuickTable) {
    EXPECT_EQ(QuickTableText(1, 1), "<table>\r\n<tr>\r\n     <td></td>\r\n</tr>\r\n</table>");
    UpperTags upper(true);
    EXPECT_EQ(QuickTableText(2, 1),
              "<TABLE>\r\n<TR>\r\n     <TD></TD>\r\n     <TD></TD>\r\n</TR>\r\n</TABLE>");
}

TEST(EditorCommands, DocumentInformation) {
    TempFolder tmp;
    TempFolder::write(tmp / "site/a.gif", std::string(36000, 'x'));
    TempFolder::write(tmp / "site/img/b.png", std::string(1000, 'y'));
    const std::string folder = tmp.path() + "/site/";
    const std::string page =
        "<html><body background=\"img/b.png\"><img src=\"a.gif\"><img SRC='a.gif'>"
        "<img src=\"missing.gif\"><a href=\"a.gif\">x</a><p src=\"img/b.png\"></body></html>\r\n";
    const TDocumentInfo info = DocumentInfoOf(page, 1, folder);
    ASSERT_EQ(info.Files.size(), 2u);
    EXPECT_EQ(info.Files[0].Path, folder + "img/b.png");
    EXPECT_EQ(info.Files[1].Path, folder + "a.gif");
    EXPECT_EQ(info.Total, 37000);
    EXPECT_EQ(info.Graphics, "36.13 KB");
    EXPECT_EQ(info.Modem[0], "20 sek.");
    EXPECT_EQ(info.Modem[3], "5 sek.");
    EXPECT_EQ(info.Charset, "brak");

    const TDocumentInfo none = DocumentInfoOf("<meta charset=utf-8><img src=\"x.gif\">", 1, folder);
    EXPECT_TRUE(none.Files.empty());
    EXPECT_EQ(none.Graphics, "0.00 KB");
    for (const auto& m : none.Modem) EXPECT_EQ(m, "0 sek.");
    EXPECT_EQ(none.Charset, "brak");
    EXPECT_EQ(DocumentInfoOf("charset=ISO-8859-2", 1, "").Charset, "ISO-8859-2");
    EXPECT_EQ(DocumentInfoOf("charset=\"windows-1250\"", 1, "").Charset, "Windows-1250");
    // An untitled document names no file.
    EXPECT_TRUE(DocumentInfoOf(page, 1, "").Files.empty());
    EXPECT_EQ(DocumentInfoOf(std::string(2048, 'a'), 1, "").Size, "2.00 KB");
}

TEST(EditorCommands, LinkRewriteOfOneLine) {
    const std::string text = "a\r\n<a href=\"X.html\">x.html</a>\nlast";
    EXPECT_EQ(ReplaceLinkInLine(text, 2, "x.html", "y.html"),
              std::optional<std::string>("a\r\n<a href=\"y.html\">x.html</a>\nlast"));
    EXPECT_EQ(ReplaceLinkInLine(text, 1, "x.html", "y.html"), std::nullopt);
    EXPECT_EQ(ReplaceLinkInLine(text, 3, "last", "z"),
              std::optional<std::string>("a\r\n<a href=\"X.html\">x.html</a>\nz"));
    EXPECT_EQ(ReplaceLinkInLine(text, 4, "x", "z"), std::nullopt);
}

TEST(EditorCommands, ManualTopics) {
    using C = TManualContext;
    struct Case {
        C context;
        const char* tag;
        const char* word;
        const char* compiled;
        const char* topic;
    } cases[] = {
        {C::HTML, "table", "", "Manuals/html.chm", "html/e/table.htm"},
        {C::StyleComment, "!--", "color", "Manuals/html.chm", "html/s/color.htm"},
        {C::PHP, "", "str_replace", "Manuals/php.chm", "fancy/function.str-replace.html"},
        {C::Script, "", "window", "", "window.htm"},
    };
    for (const auto& c : cases) {
        auto m = ManualChoiceFor(c.context, c.tag, c.word);
        ASSERT_TRUE(m) << c.topic;
        EXPECT_EQ(m->Compiled, c.compiled);
        EXPECT_EQ(m->Topic, c.topic);
    }
    EXPECT_EQ(ManualChoiceFor(C::Script, "", "x")->Home, "Manuals/js/index.htm");
    for (const char* bad : {"..", "../x", "a/b", "a\\b", ""})
        EXPECT_FALSE(ManualChoiceFor(C::Script, "", bad)) << bad;
    EXPECT_FALSE(ManualChoiceFor(C::HTML, "../etc", ""));
}

TEST(EditorCommands, TemplatesAndLanguages) {
    TempFolder tmp;
    EXPECT_TRUE(TemplateFiles(tmp / "none").empty());
    TempFolder::write(tmp / "T/b.html", "b");
    TempFolder::write(tmp / "T/A.htm", "a");
    TempFolder::write(tmp / "T/c", "c");
    std::filesystem::create_directories(tmp / "T/folder");
    EXPECT_EQ(TemplateFiles(tmp / "T"), (std::vector<std::string>{"A.htm", "b.html", "c"}));
    EXPECT_EQ(LanguageFromHint("$00000415"), 1045);
    EXPECT_EQ(LanguageFromHint("$00000409"), 1033);
    EXPECT_EQ(LanguageFromHint(""), 0);
}

TEST(EditorCommands, NewFunctionAndStyleBlocks) {
    EXPECT_EQ(NewFunctionElement("f"), "\r\n<script language=\"JavaScript\">\r\n<!--\r\nfunction "
                                       "f() {\r\n\r\n}\r\n//-->\r\n</script>");
    EXPECT_EQ(NewFunctionBody("f"), "function f() {\r\n\r\n}\r\n");
    UpperTags upper(true);
    EXPECT_EQ(NewStyleElement(".k {}"),
              "\r\n<STYLE TYPE=\"text/css\">\r\n<!--\r\n.k {}\r\n//-->\r\n</STYLE>");
}
