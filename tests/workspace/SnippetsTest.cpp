#include "workspace/Snippets.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>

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

namespace {

std::string readAll(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

TEST(Snippets, SavingWritesFirstAndRemovesOnlyWhatItDidNotRewrite) {
    QTemporaryDir dir;
    const std::string h = dir.path().toStdString() + "/";
    auto seed = [&] {
        for (const char* f : {"a.snp", "a.snp2", "b.sns", "b.sns2"}) std::ofstream(h + f) << f;
    };
    struct Case {
        const char* target;
        const char* end;
        const char* old;
        std::vector<std::string> present; // with their contents after the save
    } cases[] = {
        // Same file, end part kept / cleared.
        {"a.snp", "E", "a.snp", {"a.snp=B", "a.snp2=E", "b.sns=b.sns", "b.sns2=b.sns2"}},
        {"a.snp", " \r\n", "a.snp", {"a.snp=B", "b.sns=b.sns", "b.sns2=b.sns2"}},
        // Renamed: the old pair goes.
        {"c.snp", "E", "a.snp", {"b.sns=b.sns", "b.sns2=b.sns2", "c.snp=B", "c.snp2=E"}},
        // Onto another snippet (agreed before): its old end part goes too.
        {"b.sns", "", "a.snp", {"b.sns=B"}},
        // New.
        {"d.snp",
         "",
         "",
         {"a.snp=a.snp", "a.snp2=a.snp2", "b.sns=b.sns", "b.sns2=b.sns2", "d.snp=B"}},
    };
    for (const Case& c : cases) {
        QDir(QString::fromStdString(h)).removeRecursively();
        ForceDirectories(h);
        seed();
        SaveSnippetFiles(h + c.target, "B", c.end, *c.old ? h + c.old : "");
        std::vector<std::string> present;
        for (const std::string& f : ListSnippetFiles(h)) {
            present.push_back(ExtractFileName(f) + "=" + readAll(f));
            if (FileExists(f + "2"))
                present.push_back(ExtractFileName(f) + "2=" + readAll(f + "2"));
        }
        EXPECT_EQ(present, c.present) << c.target << " from " << c.old;
    }
    // A write that fails leaves the old snippet whole.
    QDir(QString::fromStdString(h)).removeRecursively();
    ForceDirectories(h);
    seed();
    ForceDirectories(h + "zly.snp"); // a folder where the new file should go
    EXPECT_ANY_THROW(SaveSnippetFiles(h + "zly.snp", "B", "E", h + "a.snp"));
    EXPECT_EQ(readAll(h + "a.snp"), "a.snp");
    EXPECT_EQ(readAll(h + "a.snp2"), "a.snp2");

    EXPECT_TRUE(SnippetReplacesAnother(h + "b.sns", h + "a.snp"));
    EXPECT_FALSE(SnippetReplacesAnother(h + "a.snp", h + "a.snp"));
    EXPECT_FALSE(SnippetReplacesAnother(h + "nowy.snp", ""));
    EXPECT_EQ(SnippetFileName(h, "x", true), h + "x.sns");
    EXPECT_EQ(SnippetFileName(h, "x", false), h + "x.snp");
    EXPECT_EQ(SnippetPreviewText(h + "a.snp"), "a.snpa.snp2");
    EXPECT_EQ(SnippetPreviewText(h + "b.sns"), "b.snsb.sns2");
    DeleteSnippetFiles(h + "a.snp");
    EXPECT_FALSE(FileExists(h + "a.snp"));
    EXPECT_FALSE(FileExists(h + "a.snp2"));
}

TEST(Snippets, ShortcutKeysFollowTheSnippet) {
    QTemporaryDir dir;
    const std::string s = dir.path().toStdString() + "/Snippets/";
    const std::string ini = s + "shortcuts.ini";
    ForceDirectories(s + "HTML");
    for (const char* f : {"HTML/a.snp", "HTML/b.snp", "HTML/c.snp"}) std::ofstream(s + f) << "x";
    auto write = [&] {
        std::ofstream(ini) << "[Main]\r\n"
                           << s << "HTML/a.snp=Ctrl+Q\r\n"
                           << "C:\\Stary\\Snippets\\HTML\\b.snp=Ctrl+B\r\n"
                           << s << "HTML/c.snp=Ctrl+C\r\n";
    };
    write();
    EXPECT_EQ(SnippetShortcutOf(ini, s, s + "HTML/a.snp"), "Ctrl+Q");
    EXPECT_EQ(SnippetShortcutOf(ini, s, s + "HTML/b.snp"), "Ctrl+B") << "an old machine's key";
    EXPECT_EQ(SnippetShortcutOf(ini, s, s + "HTML/none.snp"), "");
    auto entries = [&] {
        std::vector<std::string> out;
        for (const TSnippetShortcut& e : ReadSnippetShortcuts(ini, s))
            out.push_back(e.path.substr(s.size()) + "=" + e.shortcut);
        return out;
    };
    struct Case {
        const char *path, *shortcut, *old;
        std::vector<std::string> after;
    } cases[] = {
        {"HTML/a.snp", "Alt+A", "", {"HTML/a.snp=Alt+A", "HTML/b.snp=Ctrl+B", "HTML/c.snp=Ctrl+C"}},
        {"HTML/a.snp", "", "", {"HTML/b.snp=Ctrl+B", "HTML/c.snp=Ctrl+C"}},
        {"HTML/d.snp",
         "Ctrl+Q",
         "HTML/a.snp",
         {"HTML/b.snp=Ctrl+B", "HTML/c.snp=Ctrl+C", "HTML/d.snp=Ctrl+Q"}},
        {"HTML/d.snp", "", "HTML/a.snp", {"HTML/b.snp=Ctrl+B", "HTML/c.snp=Ctrl+C"}},
        // The old spelling of b's key gives way to the one written now.
        {"HTML/b.snp",
         "Ctrl+N",
         "",
         {"HTML/a.snp=Ctrl+Q", "HTML/c.snp=Ctrl+C", "HTML/b.snp=Ctrl+N"}},
        {"HTML/e.snp",
         "Ctrl+E",
         "HTML/b.snp",
         {"HTML/a.snp=Ctrl+Q", "HTML/c.snp=Ctrl+C", "HTML/e.snp=Ctrl+E"}},
    };
    for (const Case& c : cases) {
        write();
        SetSnippetShortcut(ini, s, s + c.path, c.shortcut, *c.old ? s + c.old : "");
        EXPECT_EQ(entries(), c.after) << c.path << " " << c.shortcut << " from " << c.old;
    }
    // Nothing to change writes nothing.
    std::filesystem::remove(ini);
    SetSnippetShortcut(ini, s, s + "HTML/a.snp", "");
    EXPECT_FALSE(FileExists(ini));
}
