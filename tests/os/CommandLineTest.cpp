#include "platform/os/CommandLine.h"

#include "platform/rtl/CodePage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Params = std::vector<std::string>;

TEST(CommandLine, JoinParameters) {
    struct Row {
        Params params;
        std::string joined;
    } rows[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b c"}, "a b c"},
        {{"My", "File.HTML"}, "My File.HTML"},
        {{"", "x"}, " x"},
        {{"a", ""}, "a "},
    };
    for (const auto& r : rows) EXPECT_EQ(JoinParameters(r.params), r.joined);
}

TEST(CommandLine, ExpandFileName) {
    struct Row {
        const char *name, *base, *expanded;
    } rows[] = {
        {"a/../b.html", "/w", "/w/b.html"},
        {"b.html", "/w/", "/w/b.html"},
        {"./x/./y.html", "/w", "/w/x/y.html"},
        {"/x//y/./z", "/w", "/x/y/z"},
        {"//home/u/a.html", "/w", "/home/u/a.html"},
        {"../../../a", "/w/v", "/a"},
        {"/..", "/w", "/"},
        {"/a/b/", "/w", "/a/b"},
        {"", "/w/v", "/w/v"},
        {"sub\\a.html", "/w", "/w/sub/a.html"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(ExpandFileName(r.name, r.base), r.expanded) << r.name << " in " << r.base;
}

class HandOverTest : public ::testing::Test {
protected:
    std::string cwd() const { return tmp_.path(); }
    std::string file(const std::string& name, const std::string& bytes = "x") const {
        TempFolder::write(tmp_ / name, bytes);
        return tmp_ / name;
    }
    TempFolder tmp_;
};

TEST_F(HandOverTest, FileGoesAsSlashAndItsAbsolutePath) {
    const std::string abs = file("Strona Główna.HTML");
    // Two parameters joined with one blank; letter case kept.
    const THandOverText t = HandOverText({"Strona", "Główna.HTML"}, cwd());
    EXPECT_FALSE(t.Refused);
    EXPECT_EQ(t.Command, "/" + fromQt(QString::fromUtf8(abs.c_str())));
    EXPECT_EQ(t.Command.substr(0, 2), "//");

    EXPECT_EQ(HandOverText({abs}, "/nowhere").Command, t.Command);
    EXPECT_EQ(HandOverText({"sub/../Strona Główna.HTML"}, cwd()).Command, t.Command)
        << "the path is normalised";
    EXPECT_EQ(CommandLineFile({"Strona", "Główna.HTML"}, cwd()), t.Command.substr(1));
}

TEST_F(HandOverTest, CommandsGoAsTheyAreAndPathsAsPaths) {
    // The first part of an absolute text decides: an existing "/tmp" or "/home"
    // makes it a path, "/t", "/s", "/h" a command.
    const std::string sub = cwd() + "/sub";
    std::filesystem::create_directories(sub);
    struct Row {
        Params params;
        std::string command;
    } rows[] = {
        {{}, ""},
        {{"", "x.html"}, ""},
        {{"/hText"}, "/hText"},
        {{"/h", "Text"}, "/h Text"},
        {{"/s/x.kvs"}, "/s/x.kvs"},
        {{"/s", "/x.kvs"}, "/s/x.kvs"},
        {{"/s", "a.kvs"}, "/s" + cwd() + "/a.kvs"},
        {{"/sa.kvs"}, "/s" + cwd() + "/a.kvs"},
        {{"/t/tmp/x.html"}, "/t/tmp/x.html"},
        {{"/fZ~temp.html"}, "/f" + cwd() + "/Z~temp.html"},
        // Missing files and folders still go as paths.
        {{"missing.html"}, "/" + cwd() + "/missing.html"},
        {{"/tmp/nothere-korvane.html"}, "//tmp/nothere-korvane.html"},
        {{sub + "/nothere.html"}, "/" + sub + "/nothere.html"},
        {{"sub"}, "/" + sub},
    };
    for (const auto& r : rows) {
        const THandOverText t = HandOverText(r.params, cwd());
        EXPECT_FALSE(t.Refused);
        EXPECT_EQ(t.Command, r.command) << JoinParameters(r.params);
    }
    EXPECT_EQ(CommandLineFile({"missing.html"}, cwd()), "");
    EXPECT_EQ(CommandLineFile({}, cwd()), "");
}

TEST_F(HandOverTest, LongTextIsCut) {
    const std::string longText = "/h" + std::string(298, 'a');
    EXPECT_EQ(HandOverText({longText}, cwd()).Command, longText.substr(0, 255));
}

TEST_F(HandOverTest, FolderIsNoFile) {
    std::filesystem::create_directories(tmp_ / "dir");
    EXPECT_EQ(CommandLineFile({"dir"}, cwd()), "");
}

TEST_F(HandOverTest, PathThatDoesNotFitIsRefused) {
    // "/" + path: exactly 255 characters still fits, 256 do not.
    const size_t room = 254 - (cwd().size() + 1);
    const std::string fits = file(std::string(room, 'f'));
    const THandOverText ok = HandOverText({fits}, "/");
    EXPECT_FALSE(ok.Refused);
    EXPECT_EQ(ok.Command.size(), 255u);

    const std::string tooLong = file(std::string(room + 1, 'g'));
    const THandOverText t = HandOverText({tooLong}, "/");
    EXPECT_TRUE(t.Refused);
    EXPECT_EQ(t.Command, "");
    EXPECT_NE(t.Error.find("too long"), std::string::npos);
}

TEST_F(HandOverTest, PathOutsideTheCodePageIsRefused) {
    const std::string abs = file("日本.html");
    const THandOverText t = HandOverText({"日本.html"}, cwd());
    EXPECT_TRUE(t.Refused);
    EXPECT_EQ(t.Command, "");
    EXPECT_NE(t.Error.find(abs), std::string::npos);
    EXPECT_EQ(CommandLineFile({"日本.html"}, cwd()), "");
    // Also when the file does not exist, and as the file of a command.
    EXPECT_TRUE(HandOverText({"nie-日本.html"}, cwd()).Refused);
    EXPECT_TRUE(HandOverText({"/t", "日本.html"}, cwd()).Refused);
}

} // namespace
