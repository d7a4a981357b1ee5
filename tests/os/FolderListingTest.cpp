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
// A file, a hidden file, a folder and a hidden folder.
void fillFixture(TempFolder& t) {
    TempFolder::write(t / "a.txt", "12345");
    TempFolder::write(t / ".hid", "x");
    std::filesystem::create_directory(t / "sub");
    std::filesystem::create_directory(t / ".cache");
}
} // namespace

TEST(FolderListing, FindFirstRuleOnLinuxAttributes) {
    TempFolder t;
    fillFixture(t);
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

// The kinds-only listing gives the same entries and bits but the read-only
// one, links and other entries among them.
TEST(FolderListing, KindsOnlyListingAgreesWithTheFullOne) {
    TempFolder t;
    fillFixture(t);
    std::filesystem::create_symlink(t / "sub", t / "linkdir");
    std::filesystem::create_symlink(t / "a.txt", t / "linkfile");
    std::filesystem::create_symlink(t / "none", t / "dangling");
    for (int requested : {faArchive, faArchive | faHidden, faDirectory, faAnyFile}) {
        const auto full = ListFolder(t.path(), requested);
        const auto kinds = ListFolderKinds(t.path(), requested);
        ASSERT_EQ(names(kinds), names(full)) << requested;
        for (size_t i = 0; i < full.size(); ++i)
            EXPECT_EQ(kinds[i].attr & ~faReadOnly, full[i].attr & ~faReadOnly) << full[i].name;
    }
}
