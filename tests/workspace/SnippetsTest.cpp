#include "workspace/Snippets.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <fstream>

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

} // namespace

TEST(Snippets, CaptureTable) {
    struct Case {
        std::uint16_t key;
        bool shift, alt, ctrl;
        const char* text;
        bool found;
    } cases[] = {
        {'Q', false, false, true, "Ctrl+Q", true},
        {17, false, false, true, "Ctrl+", false}, // Ctrl alone
        {116, true, true, false, "Shift+Alt+F5", true},
        {46, false, false, true, "Ctrl+DEL", true},
        {13, true, false, true, "Shift+Ctrl+Enter", true},
        {'7', true, true, true, "Shift+Alt+Ctrl+7", true},
        {45, false, true, true, "Alt+Ctrl+INS", true},
        {43, false, false, false, "+", true},
        {123, false, false, false, "F12", true},
        {8, false, false, false, "BKSP", true},
        {27, false, false, false, "Esc", true},
        {9, false, true, false, "Alt+Tab", true},
        {186, false, false, false, "", false}, // no name
    };
    for (const Case& c : cases) {
        bool found = !c.found;
        EXPECT_EQ(ShortcutCaptureText(c.key, c.shift, c.alt, c.ctrl, found), c.text) << c.key;
        EXPECT_EQ(found, c.found) << c.key;
    }
}

TEST(Snippets, NamesKindsAndStatus) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString() + "/";
    EXPECT_EQ(NewCategoryName(base), "Nowy folder 1");
    ForceDirectories(base + "Nowy folder 1");
    EXPECT_EQ(NewCategoryName(base), "Nowy folder 2");
    for (const char* bad : {"a\"b", "a'b", "a*b", "a/b", "a?b", "a\\b", "", "..", "."})
        EXPECT_FALSE(SnippetNameValid(bad)) << bad;
    EXPECT_TRUE(SnippetNameValid(pl("pogrubienie ąę")));
    EXPECT_EQ(SnippetNameMessage(), pl("W nazwie nie można używać znaków: \" ' ? / \\ *"));
    EXPECT_EQ(SnippetKindText("/s/a.snp"), "Tekst");
    EXPECT_EQ(SnippetKindText("/s/a.SNP"), "Tekst");
    EXPECT_EQ(SnippetKindText("/s/a.sns"), "Skrypt");
    EXPECT_EQ(SnippetShortcutStatus("Ctrl+Q"), pl("Skrót: Ctrl+Q"));
    EXPECT_EQ(SnippetShortcutStatus(""), pl("Skrót: brak"));
}

TEST(Snippets, ShortcutsFileKeysInOrderEmptySkippedOldPathsResolved) {
    QTemporaryDir dir;
    const std::string snippets = dir.path().toStdString() + "/Snippets/";
    ForceDirectories(snippets + "HTML");
    std::ofstream(snippets + "HTML/b.snp") << "<b>";
    std::ofstream(snippets + "shortcuts.ini")
        << "[Main]\r\n"
        << snippets << "HTML/b.snp=Ctrl+Q\r\n"
        << snippets << "HTML/x.snp=\r\n"
        << "C:\\Program Files\\Stary\\Snippets\\HTML\\b.snp=Shift+Alt+F5\r\n"
        << "/gone/elsewhere/c.sns=Ctrl+DEL\r\n";
    EXPECT_EQ(
        ReadSnippetShortcuts(snippets + "shortcuts.ini", snippets),
        (std::vector<TSnippetShortcut>{{"SnactionList0", snippets + "HTML/b.snp", "Ctrl+Q"},
                                       {"SnactionList2", snippets + "HTML/b.snp", "Shift+Alt+F5"},
                                       {"SnactionList3", "/gone/elsewhere/c.sns", "Ctrl+DEL"}}));
    EXPECT_TRUE(ReadSnippetShortcuts(snippets + "none.ini", snippets).empty());
}

TEST(Snippets, TextSnippetAroundTheSelection) {
    struct Case {
        const char* begin;
        const char* sel;
        const char* end;
        const char* text;
        std::size_t caret;
    } cases[] = {{"<b>\r\n", "x", "</b>\r\n", "<b>x</b>", 4},
                 {"<br>\r\n", "", "", "<br>", 4},
                 {"a\r\nb\r\n", "S", "c\nd\n", "a\r\nbSc\nd", 5}};
    for (const Case& c : cases) {
        const TSnippetText r = ComposeTextSnippet(c.begin, c.sel, c.end);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.caret, c.caret) << c.text;
    }
}
