#include "mapa/MapPaths.h"

#include "MapaTestUtil.h"

#include <gtest/gtest.h>

using namespace mapa;

static auto* const homes = ::testing::AddGlobalTestEnvironment(new mapatest::Homes);

TEST(MapPaths, RelativePath) {
    struct Case {
        const char* file;
        const char* base;
        const char* link;
    };
    const Case cases[] = {
        {"/strony/img/p.gif", "/strony/", "img/p.gif"},
        {"/strony/img/p.gif", "/strony", "img/p.gif"},
        {"/strony/p.gif", "/strony/", "p.gif"},
        {"/inne/b.html", "/strony/", "../inne/b.html"},
        {"/a/b/c/d.gif", "/a/x/y/", "../../b/c/d.gif"},
        {"/p.gif", "/a/b/", "../../p.gif"},
        {"/a/b", "/a/b/", "../b"}, // a file never shares its own name
        {"/a/b/p.gif", "/", "a/b/p.gif"},
        {"\\strony\\img\\p.gif", "\\strony\\", "img/p.gif"},
        {"/strony/./img//p.gif", "/strony/x/../", "img/p.gif"},
        {"/Strony/p.gif", "/strony/", "../Strony/p.gif"}, // names keep their case
        // Not both absolute: the file's own path, with "/".
        {"/strony/img/p.gif", "", "/strony/img/p.gif"},
        {"img\\p.gif", "/strony/", "img/p.gif"},
        {"/strony/img/p.gif", "strony/", "/strony/img/p.gif"},
        {"", "/strony/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RelativePath(c.file, c.base), c.link) << c.file;
}

TEST(MapPaths, NormaliseAndFolders) {
    EXPECT_EQ(NormalisePath("/a/./b//c/../d"), "/a/b/d");
    EXPECT_EQ(NormalisePath("/../a"), "/a");
    EXPECT_EQ(NormalisePath("a/../../b"), "../b");
    EXPECT_EQ(NormalisePath("\\a\\b\\"), "/a/b/");
    EXPECT_EQ(FolderOf("/a/b/c.html"), "/a/b/");
    EXPECT_EQ(FolderOf("c.html"), "");
}

TEST(MapPaths, PictureSrcIsTakenFromTheHtmlFolder) {
    mapatest::TempDir dir;
    mapatest::WriteFile(dir / "site/obrazki/p.gif", "GIF89a");
    mapatest::WriteFile(dir / "site/img/q.gif", "GIF89a");
    const std::string html = dir / "site/strona.html";

    EXPECT_EQ(ResolvePictureSrc("obrazki/p.gif", html), dir / "site/obrazki/p.gif");
    EXPECT_EQ(ResolvePictureSrc("obrazki\\p.gif", html), dir / "site/obrazki/p.gif");
    EXPECT_EQ(ResolvePictureSrc("../site/img/q.gif", html), dir / "site/img/q.gif");
    // An absolute src that exists is taken as it is...
    EXPECT_EQ(ResolvePictureSrc(dir / "site/img/q.gif", html), dir / "site/img/q.gif");
    // ... one that names no file is tried under the HTML file's folder.
    EXPECT_EQ(ResolvePictureSrc("/img/q.gif", html), dir / "site/img/q.gif");

    // A relative src never comes from the working folder.
    mapatest::TempDir work;
    mapatest::WriteFile(work / "obrazki/p.gif", "GIF89a");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(work.Dir());
    EXPECT_EQ(ResolvePictureSrc("obrazki/p.gif", html), dir / "site/obrazki/p.gif");
    std::filesystem::current_path(old);
}

TEST(MapPaths, SameFile) {
    mapatest::TempDir dir;
    mapatest::WriteFile(dir / "a/p.gif", "GIF89a");
    std::filesystem::create_directory_symlink(dir / "a", dir / "link");
    EXPECT_TRUE(SameFile(dir / "a/p.gif", dir / "a/../a/./p.gif"));
    EXPECT_TRUE(SameFile(dir / "a/p.gif", dir / "link/p.gif"));
    EXPECT_FALSE(SameFile(dir / "a/p.gif", dir / "a/q.gif"));
    EXPECT_FALSE(SameFile("", ""));
}
