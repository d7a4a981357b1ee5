#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/Exception.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// Names in the folder other than the given ones (left-over temporary files).
std::vector<std::string> strays(const std::string& dir, std::vector<std::string> known) {
    std::vector<std::string> r;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (std::find(known.begin(), known.end(), n) == known.end()) r.push_back(n);
    }
    return r;
}

} // namespace

TEST(AtomicFile, WritesNewFileWithUmaskMode) {
    TempFolder t;
    mode_t old = ::umask(022);
    AtomicWriteFile(t / "new.txt", std::string("a\0b", 3));
    ::umask(old);
    EXPECT_EQ(TempFolder::read(t / "new.txt"), std::string("a\0b", 3));
    EXPECT_EQ(modeOf(t / "new.txt"), 0644u);
    AtomicWriteFile(t / "private.txt", "x", 0600);
    EXPECT_EQ(modeOf(t / "private.txt"), 0600u);
    EXPECT_EQ(strays(t.path(), {"new.txt", "private.txt"}), std::vector<std::string>{});
}

TEST(AtomicFile, KeepsTheModeOfTheFile) {
    TempFolder t;
    TempFolder::write(t / "page.html", "old");
    ::chmod((t / "page.html").c_str(), 0751);
    AtomicWriteFile(t / "page.html", "new");
    EXPECT_EQ(TempFolder::read(t / "page.html"), "new");
    EXPECT_EQ(modeOf(t / "page.html"), 0751u);
}

TEST(AtomicFile, WritesThroughSymbolicLinks) {
    TempFolder t;
    TempFolder::write(t / "real/target.txt", "old");
    ::chmod((t / "real/target.txt").c_str(), 0640);
    fs::create_directories(t / "links");
    fs::create_symlink("../real/target.txt", t / "links/rel.txt");
    fs::create_symlink(t / "links/rel.txt", t / "chain.txt");
    AtomicWriteFile(t / "chain.txt", "through two links");
    EXPECT_TRUE(fs::is_symlink(t / "chain.txt"));
    EXPECT_TRUE(fs::is_symlink(t / "links/rel.txt"));
    EXPECT_EQ(TempFolder::read(t / "real/target.txt"), "through two links");
    EXPECT_EQ(modeOf(t / "real/target.txt"), 0640u);
    // A dangling link gets its target made.
    fs::create_symlink("made.txt", t / "dangling.txt");
    AtomicWriteFile(t / "dangling.txt", "made");
    EXPECT_TRUE(fs::is_symlink(t / "dangling.txt"));
    EXPECT_EQ(TempFolder::read(t / "made.txt"), "made");
}

TEST(AtomicFile, FailedWriteLeavesTheOldFile) {
    TempFolder t;
    std::string file = t / "doc.html";
    TempFolder::write(file, "the old text");
    ::chmod(file.c_str(), 0604);
    // The disk fills up in the middle of the save (a file-size limit here).
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {4, 4};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        try {
            AtomicWriteOsFile(file, std::string(10000, 'x'));
        } catch (const EInOutError& e) {
            bool named = e.Message().find("doc.html") != std::string::npos &&
                         e.Message().find("File too large") != std::string::npos;
            ::_exit(named ? 0 : 2);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempFolder::read(file), "the old text");
    EXPECT_EQ(modeOf(file), 0604u);
    EXPECT_EQ(strays(t.path(), {"doc.html"}), std::vector<std::string>{});
}

TEST(AtomicFile, UnwritablePlacesRaiseCreateErrors) {
    TempFolder t;
    EXPECT_THROW(AtomicWriteFile(t / "missing/folder/a.txt", "x"), EFCreateError);
    fs::create_directories(t / "adir");
    EXPECT_THROW(AtomicWriteFile(t / "adir", "x"), EFCreateError);
    if (::geteuid() != 0) {
        // Permissions do not stop root, so these run as an ordinary user only.
        TempFolder::write(t / "ro/a.txt", "old");
        ::chmod((t / "ro").c_str(), 0555);
        EXPECT_THROW(AtomicWriteFile(t / "ro/a.txt", "new"), EFCreateError);
        EXPECT_EQ(TempFolder::read(t / "ro/a.txt"), "old");
        ::chmod((t / "ro").c_str(), 0755);
        ::chmod((t / "ro/a.txt").c_str(), 0444);
        EXPECT_THROW(AtomicWriteFile(t / "ro/a.txt", "new"), EFCreateError);
        EXPECT_EQ(TempFolder::read(t / "ro/a.txt"), "old");
    }
}

TEST(AtomicFile, NamesAsLongAsTheFileSystemTakesAreWritten) {
    TempFolder t;
    for (size_t len : {241u, 242u, 250u, 255u}) {
        const std::string name = std::string(len - 5, 'a') + ".html";
        AtomicWriteFile(t / name, "x" + std::to_string(len));
        EXPECT_EQ(TempFolder::read(t / name), "x" + std::to_string(len)) << len;
    }
    // Two-byte characters are not cut in half in the temporary name.
    std::string polish;
    while (polish.size() < 250) polish += "ż";
    AtomicWriteOsFile(t / polish, "p");
    EXPECT_EQ(TempFolder::read(t / polish), "p");
    EXPECT_EQ(strays(t.path(), {}).size(), 5u);
}
