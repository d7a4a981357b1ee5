#include "platform/os/SingleInstance.h"

#include "platform/rtl/Exception.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = tmp_ / "run";
        ::mkdir(runtime_.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    TempFolder tmp_;
    std::string runtime_;
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    auto first = std::make_unique<TSingleInstance>("Korvane PRO 4");
    EXPECT_TRUE(first->Acquire());
    EXPECT_EQ(first->LockFile(), runtime_ + "/Korvane PRO 4.lock");

    TSingleInstance second("Korvane PRO 4");
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.Held());

    first.reset();
    EXPECT_TRUE(second.Acquire());
}

TEST_F(SingleInstanceTest, LockOfAKilledInstanceIsFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TSingleInstance lock("Korvane PRO 4");
        const char c = lock.Acquire() ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        while (true) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(c, '1');

    TSingleInstance mine("Korvane PRO 4");
    EXPECT_FALSE(mine.Acquire()) << "the child holds the lock";

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(mine.Acquire()) << "a killed holder leaves the lock free";
}

TEST_F(SingleInstanceTest, RuntimeFolderIsXdgRuntimeDir) {
    EXPECT_EQ(RuntimeFolder(), runtime_);
    ::setenv("XDG_RUNTIME_DIR", (runtime_ + "/").c_str(), 1);
    EXPECT_EQ(RuntimeFolder(), runtime_);
}

TEST_F(SingleInstanceTest, RuntimeFolderOpenToOthersIsRefused) {
    ::chmod(runtime_.c_str(), 0755);
    EXPECT_THROW(RuntimeFolder(), EOSError);
    TSingleInstance lock("Korvane PRO 4");
    EXPECT_THROW(lock.Acquire(), EOSError);
}

TEST_F(SingleInstanceTest, MissingXdgRuntimeDirIsMadePrivate) {
    const std::string made = runtime_ + "/sub";
    ::setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
    EXPECT_EQ(RuntimeFolder(), made);
    struct stat st;
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, WithoutXdgRuntimeDirAPrivateFolderUnderTmp) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string expected = "/tmp/korvane-" + std::to_string(::geteuid());
    EXPECT_EQ(RuntimeFolder(), expected);
    struct stat st;
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

} // namespace
