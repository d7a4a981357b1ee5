#include "platform/os/Shell.h"

#include "platform/rtl/Files.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ShellTest, SendToRecycleBinMovesTheFileIntoTheTrashOfTheHome) {
    TempFolder tmp;
    const std::string home = tmp / "home-of-user";
    fs::create_directories(home + "/.local/share");
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    const std::string file = home + "/doc.html";
    TempFolder::write(file, "<p>x</p>");
    EXPECT_FALSE(SendToRecycleBin(programPath(file)));
    EXPECT_FALSE(fs::exists(file));
    const std::string trash = home + "/.local/share/Trash";
    EXPECT_EQ(TempFolder::read(trash + "/files/doc.html"), "<p>x</p>");
    EXPECT_TRUE(fs::exists(trash + "/info/doc.html.trashinfo"));
    EXPECT_TRUE(SendToRecycleBin(programPath(home + "/missing.html"))) << "failure answers true";
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", saved.c_str(), 1);
}

TEST(ShellTest, ATrashThatCannotBeMadeLeavesTheFolderWhereItWas) {
    TempFolder tmp;
    const std::string work = tmp / "work";
    fs::create_directories(work);
    const fs::path before = fs::current_path();
    fs::current_path(work);
    TempFolder::write(tmp / "not-a-folder", "x");
    ::setenv("XDG_DATA_HOME", (tmp / "not-a-folder").c_str(), 1);
    const std::string folder = tmp / "category";
    TempFolder::write(folder + "/a.snp", "<b>");
    EXPECT_TRUE(SendToRecycleBin(programPath(folder))) << "failure answers true";
    EXPECT_EQ(TempFolder::read(folder + "/a.snp"), "<b>");
    EXPECT_FALSE(fs::exists(work + "/files")) << "nothing moved into the working folder";
    ::unsetenv("XDG_DATA_HOME");
    fs::current_path(before);
}

} // namespace
