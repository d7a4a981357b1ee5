#include "platform/os/FolderListing.h"

#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {
std::vector<std::string> names(const std::vector<TFoundEntry>& list) {
    std::vector<std::string> out;
    for (const TFoundEntry& e : list) out.push_back(e.name);
    return out;
}
} // namespace

TEST(FolderListing, FindFirstRuleOnLinuxAttributes) {
    TempFolder t;
    TempFolder::write(t / "a.txt", "12345");
    TempFolder::write(t / ".hid", "x");
    std::filesystem::create_directory(t / "sub");
    std::filesystem::create_directory(t / ".cache");
    EXPECT_EQ(names(ListFolder(t.path(), faArchive)), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(names(ListFolder(t.path(), faArchive | faHidden)),
              (std::vector<std::string>{".hid", "a.txt"}));
    EXPECT_EQ(names(ListFolder(t.path(), faDirectory)),
              (std::vector<std::string>{".", "..", "a.txt", "sub"}));
    EXPECT_EQ(names(ListFolder(t.path(), faAnyFile)),
              (std::vector<std::string>{".", "..", ".cache", ".hid", "a.txt", "sub"}));
    auto files = ListFolder(t.path(), faArchive);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].attr, faArchive);
    EXPECT_EQ(files[0].size, 5);
    EXPECT_EQ(OsFileAttributes(t / "sub"), faDirectory);
    EXPECT_EQ(OsFileAttributes(t / ".hid"), faArchive | faHidden);
    EXPECT_EQ(OsFileAttributes(t / "none"), -1);
    EXPECT_TRUE(ListFolder(t / "none", faAnyFile).empty());
}
