#include "workspace/FolderFiles.h"

#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FolderFilesTest, ByTheFindFirstMask) {
    TempFolder t;
    for (const char* f : {"a.htm", "B.HTM", "c.html", "d.txt", "bez"})
        TempFolder::write(t / f, "x");
    std::filesystem::create_directory(t / "sub.htm");
    using V = std::vector<std::string>;
    EXPECT_EQ(FolderFilesByMask(t / "*.htm"), (V{"B.HTM", "a.htm", "sub.htm"}));
    EXPECT_EQ(FolderFilesByMask(t / "*.*"),
              (V{".", "..", "B.HTM", "a.htm", "bez", "c.html", "d.txt", "sub.htm"}));
    EXPECT_EQ(FolderFilesByMask(t / "bez."), (V{"bez"}));
    EXPECT_EQ(FolderFilesByMask(t / "?.txt"), (V{"d.txt"}));
    EXPECT_EQ(FolderFilesByMask(t / "nic/*.*"), V{});
    EXPECT_EQ(FolderFilesByMask(t / "*"), FolderFilesByMask(t / "*.*"));
}

} // namespace
