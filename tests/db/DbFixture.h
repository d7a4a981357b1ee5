#pragma once
// A fresh SQLite file in a temporary program folder, filled from a fixture
// SQL file, and a separate connection that reads back what reached the disk.
#include "platform/db/DBTables.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/SqliteFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        char tmpl[] = "/tmp/korvane-db-XXXXXX";
        home_ = mkdtemp(tmpl);
        ::setenv("KORVANE_HOME", home_.c_str(), 1);
        ::setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
        file_ = home_ + "/dane/sklep.sqlite";
        fs::create_directories(home_ + "/dane");
        MakeSqliteFile(file_);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    std::vector<std::vector<std::string>> disk(const std::string& sql) const { return ReadSqlite(file_, sql); }
    std::string one(const std::string& sql) const { return ReadSqliteValue(file_, sql); }
    // Statements run on the file through a connection of their own.
    void exec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void writeAlias(const std::string& name, const std::string& file) {
        std::filesystem::create_directories(home_ + "/Settings");
        std::ofstream(home_ + "/Settings/Databases.ini") << "[Aliases]\r\n" << name << "=" << file << "\r\n";
    }

    std::string home_, file_;
};

// Windows-1250 text as the scripts hold it.
inline std::string Win(const char* utf8) { return charsets::Utf8ToWin(utf8); }
