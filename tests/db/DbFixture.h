#pragma once
// A fresh SQLite file in a temporary program folder, filled from a fixture
// SQL file, and a separate connection that reads back what reached the disk.
#include "platform/db/DBTables.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/rtl/DateTime.h"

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
        std::ifstream in(std::string(KORVANE_FIXTURES) + "/db/shop.sql", std::ios::binary);
        std::stringstream sql;
        sql << in.rdbuf();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
        sqlite3_close(db);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    // Rows of a query on a separate connection, each value as text ("NULL" for
    // null, "x'..'" in hex for blobs).
    std::vector<std::vector<std::string>> disk(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::vector<std::vector<std::string>> rows;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (sqlite3_column_type(st, i) == SQLITE_NULL) row.push_back("NULL");
                else row.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                               size_t(sqlite3_column_bytes(st, i))));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    std::string one(const std::string& sql) const {
        auto r = disk(sql);
        return r.empty() || r[0].empty() ? "<none>" : r[0][0];
    }
    void writeAlias(const std::string& name, const std::string& file) {
        std::filesystem::create_directories(home_ + "/Settings");
        std::ofstream(home_ + "/Settings/Databases.ini") << "[Aliases]\r\n" << name << "=" << file << "\r\n";
    }

    std::string home_, file_;
};

// Windows-1250 text as the scripts hold it.
inline std::string Win(const char* utf8) { return charsets::Utf8ToWin(utf8); }
