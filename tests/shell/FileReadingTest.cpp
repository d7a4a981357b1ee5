#include "shell/FileReading.h"

#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

TEST(FileReading, ReadsRegularFilesUpToTheLimit) {
    TempFolder t;
    TempFolder::write(t / "a.html", std::string("a\0b", 3));
    EXPECT_EQ(ReadRegularFile(t / "a.html", 3), std::string("a\0b", 3));
    EXPECT_THROW(ReadRegularFile(t / "a.html", 2), EFileRefused);
    // A missing file is an ordinary open error, not a refusal.
    try {
        ReadRegularFile(t / "missing.html", 10);
        FAIL();
    } catch (const EFileRefused&) {
        FAIL() << "refused";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("missing.html"), std::string::npos);
    }
}

TEST(FileReading, PipesDevicesAndFoldersAreRefusedWithoutWaiting) {
    TempFolder t;
    ASSERT_EQ(::mkfifo((t / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(t / "dir");
    for (const std::string& name : {t / "pipe", std::string("/dev/zero"), t / "dir"}) {
        try {
            ReadRegularFile(name, DocumentSizeLimit);
            FAIL() << name;
        } catch (const EFileRefused& e) {
            EXPECT_NE(e.Message().find(name), std::string::npos) << e.Message();
        } catch (const EFOpenError& e) {
            // A folder may already fail to open for reading.
            EXPECT_EQ(name, t / "dir") << e.Message();
        }
    }
}

TEST(FileReading, LinkedFileRefusals) {
    TempFolder t;
    TempFolder::write(t / "site/a.js", "x");
    TempFolder::write(t / "site/.b.js", "x");
    TempFolder::write(t / "site/.d/c.js", "x");
    struct Row {
        std::string file, written;
        bool refused;
    } rows[] = {
        {t / "site/a.js", "a.js", false},
        {t / "site/./a.js", "./a.js", false},
        {t / "site/../site/a.js", "../site/a.js", false},
        {t / "site/.b.js", ".b.js", true},
        {t / "site/.d/c.js", ".d/c.js", true},
        {"/dev/null", "/dev/null", true},
        {t / "site/missing.js", "missing.js", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(!LinkedFileRefusal(r.file, r.written, t / "site/").empty(), r.refused)
            << r.written;
}

} // namespace
