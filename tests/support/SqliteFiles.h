#pragma once
// Database tests: a real SQLite file made from a fixture SQL file, and what
// reached it, read back through a separate connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs tests/fixtures/db/<name> on a fresh file.
inline void MakeSqliteFile(const std::string& file, const std::string& name = "shop.sql") {
    std::ifstream in(std::string(KORVANE_FIXTURES) + "/db/" + name, std::ios::binary);
    std::stringstream sql;
    sql << in.rdbuf();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
    sqlite3_close(db);
}

// Every row of a query, each value as text ("NULL" for null).
inline std::vector<std::vector<std::string>> ReadSqlite(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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

// The first value of the first row ("<none>" without one).
inline std::string ReadSqliteValue(const std::string& file, const std::string& sql) {
    auto r = ReadSqlite(file, sql);
    return r.empty() || r[0].empty() ? "<none>" : r[0][0];
}
