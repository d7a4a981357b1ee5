#include "platform/os/Paths.h"

#include "platform/rtl/Exception.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Paths, ProgramDirIsKorvaneHomeWithSeparator) {
    TempFolder t;
    EXPECT_EQ(ProgramDir(), t / "home/");
    EXPECT_TRUE(fs::is_directory(t / "home"));
}

TEST(Paths, ProgramDirDefaultsToLocalShare) {
    TempFolder t;
    const char* oldHome = std::getenv("HOME");
    std::string saved = oldHome ? oldHome : "";
    ::unsetenv("KORVANE_HOME");
    ::setenv("HOME", (t / "user").c_str(), 1);
    EXPECT_EQ(ProgramDir(), t / "user/.local/share/korvane/");
    ::setenv("HOME", saved.c_str(), 1);
}

TEST(Paths, ShippedTreeDefaultsToShareBesideBin) {
    TempFolder t;
    ::unsetenv("KORVANE_DATA");
    EXPECT_EQ(fs::weakly_canonical(ShippedDataDir()), fs::weakly_canonical(KORVANE_SHARE_DIR));
}

TEST(Paths, SeedsOnceAndNeverOverwrites) {
    TempFolder t;
    TempFolder::write(t / "shipped/Settings/Tags/a.tag", "shipped a");
    TempFolder::write(t / "shipped/Settings/Shortcuts.ini", "shipped shortcuts");
    TempFolder::write(t / "shipped/Templates/Domy\xC5\x9Blny.html", "template");
    TempFolder::write(t / "home/Settings/Shortcuts.ini", "user's own");
    std::string dir = ProgramDir();
    EXPECT_EQ(TempFolder::read(t / "home/Settings/Tags/a.tag"), "shipped a");
    EXPECT_EQ(TempFolder::read(t / "home/Settings/Shortcuts.ini"), "user's own");
    EXPECT_EQ(TempFolder::read(t / "home/Templates/Domy\xC5\x9Blny.html"), "template");

    // The user deletes a shipped file: a later start (here the same folder under
    // another name) does not bring it back.
    fs::remove(t / "home/Settings/Tags/a.tag");
    fs::create_directory_symlink(t / "home", t / "alias");
    ::setenv("KORVANE_HOME", (t / "alias").c_str(), 1);
    ProgramDir();
    EXPECT_FALSE(fs::exists(t / "home/Settings/Tags/a.tag"));
}

TEST(Paths, OsPathConvertsCodePageAndSeparators) {
    TempFolder t;
    // "Zażółć" in Windows-1250, with "\" separators.
    EXPECT_EQ(osPath("/tmp\\dir\\Za\xBF\xF3\xB3\xE6.html"),
              "/tmp/dir/Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.html");
    EXPECT_EQ(programPath("/tmp/Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.html"),
              "/tmp/Za\xBF\xF3\xB3\xE6.html");
    // A character the code page lacks becomes "?".
    EXPECT_EQ(programPath("/tmp/\xE6\x97\xA5.txt"), "/tmp/?.txt");
}

TEST(Paths, ProgramFolderNamesResolveIgnoringCase) {
    TempFolder t;
    TempFolder::write(t / "home/Settings/HighLighter/Domy\xC5\x9Blne.ini", "x");
    std::string home = ProgramDir();
    struct Case {
        std::string name;
        std::string expected;
    };
    Case cases[] = {
        {home + "Settings\\HighLighter\\Domy\x9Clne.ini",
         t / "home/Settings/HighLighter/Domy\xC5\x9Blne.ini"},
        {home + "settings/highlighter/DOMY\x8CLNE.INI",
         t / "home/Settings/HighLighter/Domy\xC5\x9Blne.ini"},
        // A new file in an existing folder takes the folder's spelling.
        {home + "SETTINGS\\new.ini", t / "home/Settings/new.ini"},
        {home + "settings\\NewDir\\x.ini", t / "home/Settings/NewDir/x.ini"},
        {home + "Settings\\", t / "home/Settings/"},
    };
    for (auto& c : cases) EXPECT_EQ(osPath(c.name), c.expected) << c.name;
    // One file whichever spelling reads it.
    EXPECT_EQ(ReadFileBytes(home + "SETTINGS\\HIGHLIGHTER\\domy\x9Clne.ini"), "x");
}

TEST(Paths, UserDocumentsKeepExactNames) {
    TempFolder t;
    TempFolder::write(t / "docs/Strona.html", "x");
    EXPECT_EQ(osPath(t / "docs/strona.html"), t / "docs/strona.html");
    EXPECT_FALSE(FileExists(t / "docs/strona.html"));
    EXPECT_TRUE(FileExists(t / "docs/Strona.html"));
}

TEST(Paths, ProgramFolderOutsideTheCodePage) {
    TempFolder t;
    std::string real = t / "\xE6\x97\xA5\xE6\x9C\xAC"; // a folder name Windows-1250 cannot hold
    ::setenv("KORVANE_HOME", real.c_str(), 1);
    std::string dir = ProgramDir();
    EXPECT_EQ(dir, t / "?" + "?/");
    EXPECT_EQ(osPath(dir + "Settings\\a.ini"), real + "/Settings/a.ini");
}

TEST(Paths, FileHelpers) {
    TempFolder t;
    std::string home = ProgramDir();
    EXPECT_TRUE(ForceDirectories(home + "Temp\\a\\b"));
    EXPECT_TRUE(DirectoryExists(home + "temp/A/B"));
    TempFolder::write(t / "home/Temp/a/f.txt", "1");
    EXPECT_TRUE(FileExists(home + "TEMP\\a\\F.TXT"));
    EXPECT_FALSE(FileExists(home + "Temp"));
    EXPECT_TRUE(RenameFile(home + "Temp\\a\\f.txt", home + "Temp\\a\\g.txt"));
    TempFolder::write(t / "home/Temp/a/h.txt", "2");
    EXPECT_FALSE(RenameFile(home + "Temp\\a\\g.txt", home + "Temp\\a\\h.txt"));
    EXPECT_TRUE(DeleteFile(home + "temp\\a\\g.txt"));
    EXPECT_FALSE(DeleteFile(home + "temp\\a\\g.txt"));
    try {
        ReadFileBytes(home + "nope.txt");
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot open file \"" + home + "nope.txt\". No such file or directory");
    }
}
