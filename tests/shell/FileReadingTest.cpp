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

// The block reader keeps the same limits and gives the same bytes, small
// files from the heap and large ones in a mapping of their own, with the room
// asked for on both sides.
TEST(FileReading, BytesAreReadIntoABlockWithRoom) {
    TempFolder t;
    for (const size_t size : {size_t(0), size_t(1), size_t(5000), size_t(3) << 20}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 251);
        const std::string name = t / ("f" + std::to_string(size));
        TempFolder::write(name, bytes);
        TFileBytes b = ReadRegularFileBytes(name, DocumentSizeLimit, 100);
        EXPECT_EQ(b.View(), bytes) << size;
        // Before, an eighth more, where a page is decoded in place.
        EXPECT_EQ(b.RoomBefore(), 100 + size / 8);
        EXPECT_GE(b.RoomAfter(), 100u);
        EXPECT_EQ(std::string(ReadRegularFile(name, DocumentSizeLimit)), bytes);
    }
    TempFolder::write(t / "a.html", "abc");
    EXPECT_THROW(ReadRegularFileBytes(t / "a.html", 2, 10), EFileRefused);
    EXPECT_THROW(ReadRegularFileBytes(t / "missing.html", 10, 10), EFOpenError);
    ASSERT_EQ(::mkfifo((t / "pipe").c_str(), 0600), 0);
    EXPECT_THROW(ReadRegularFileBytes(t / "pipe", 10, 10), EFileRefused);
}

// Replacing moves the shorter side into the room, or the whole text into a
// larger block when that side has too little; the text is the same either
// way.
TEST(FileReading, BlockReplacesInPlaceOrGrows) {
    struct Row {
        size_t size, room, at, length;
        std::string text;
    } rows[] = {
        {100, 16, 10, 0, "0123456789"},      // front moves left
        {100, 16, 10, 5, "ab"},              // front moves right
        {100, 16, 90, 0, "0123456789"},      // tail moves right
        {100, 16, 90, 3, ""},                // tail moves left
        {100, 16, 10, 0, std::string(40, 'x')}, // too long for the front: grows
        {100, 16, 95, 0, std::string(40, 'y')}, // too long for the tail: grows
        {100, 0, 0, 0, "\xEF\xBB\xBF"},        // no room at all
        {0, 4, 0, 0, "\r\n"},
        {size_t(3) << 20, 4096, 1000, 6, "<meta>"},
    };
    for (const Row& r : rows) {
        std::string want(r.size, '\0');
        for (size_t i = 0; i < r.size; ++i) want[i] = char('a' + i % 26);
        TFileBytes b = TFileBytes::Of(want, r.room);
        b.Replace(r.at, r.length, r.text);
        want.replace(r.at, r.length, r.text);
        EXPECT_EQ(b.View(), want) << r.size << " " << r.at << " " << r.text.size();
        // It can go on being changed.
        b.Replace(0, 0, "<");
        b.Replace(b.Size(), 0, ">");
        EXPECT_EQ(b.View(), "<" + want + ">");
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
