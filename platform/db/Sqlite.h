#pragma once
// The engine layer over the sqlite3 C API: connections, single statements,
// stored values, identifier quoting, the parameter scanner and the filter
// evaluator. No widgets and no Qt.
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TDataSet;

KORVANE_EXCEPTION(EDatabaseError, Exception)
KORVANE_EXCEPTION(EDBEngineError, EDatabaseError)

// A value as SQLite stores it: text stays UTF-8 bytes, so a value never read
// or changed is written back exactly as it was.
struct DbCell {
    enum Kind { Null, Int, Real, Text, Blob } kind = Null;
    int64_t i = 0;
    double d = 0;
    std::string bytes;
    bool operator==(const DbCell& o) const;
    static DbCell FromInt(int64_t v) { DbCell c; c.kind = Int; c.i = v; return c; }
    static DbCell FromReal(double v) { DbCell c; c.kind = Real; c.d = v; return c; }
    static DbCell FromText(std::string v) { DbCell c; c.kind = Text; c.bytes = std::move(v); return c; }
    static DbCell FromBlob(std::string v) { DbCell c; c.kind = Blob; c.bytes = std::move(v); return c; }
};

// The "PL" collation every connection has (ORDER BY nazwa COLLATE PL): the
// Polish alphabet, letter case only breaking ties.
int ComparePolish(void*, int n1, const void* s1, int n2, const void* s2);

// "a""b" for a"b: every generated name goes through this.
std::string QuoteIdent(std::string_view utf8Name);

// One open SQLite file, shared by every data set of one database.
class DbConnection {
public:
    // Opens (creating) the file at an absolute file-system path: no URI
    // names, extension loading off, a busy timeout of 5 s.
    explicit DbConnection(const std::string& osPath);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }
    // Runs one statement with bound values; the number of rows changed.
    int Exec(std::string_view sqlUtf8, const std::vector<DbCell>& values = {});
    bool InTransaction() const;
    int64_t LastInsertRowid() const;
    // Open data sets re-read after a rollback.
    void Attach(TDataSet* ds);
    void Detach(TDataSet* ds);
    const std::vector<TDataSet*>& DataSets() const { return dataSets_; }
    [[noreturn]] void Fail(std::string_view what) const;

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    std::vector<TDataSet*> dataSets_;
};

// One prepared statement: text after the first statement other than blanks
// and comments is an error, so nothing is ever run or dropped silently.
class DbStatement {
public:
    DbStatement(DbConnection& conn, std::string_view sqlUtf8);
    ~DbStatement();
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;

    int ParamCount() const;
    void Bind(int index1, const DbCell& value);
    void BindAll(const std::vector<DbCell>& values);
    // True while a row is there.
    bool Step();
    int ColumnCount() const;
    std::string ColumnName(int i) const;
    // The declared type ("" for an expression).
    std::string ColumnDecltype(int i) const;
    std::string ColumnTable(int i) const;
    std::string ColumnOrigin(int i) const;
    DbCell Column(int i) const;
    sqlite3_stmt* Handle() const { return st_; }

private:
    DbConnection& conn_;
    sqlite3_stmt* st_ = nullptr;
};

// ":name" outside quotes and comments, each replaced by "?". Names are
// returned once each, in first-seen order; slotOf maps each "?" to its name.
struct ScannedSql {
    std::string text;
    std::vector<std::string> names;
    std::vector<int> slotOf;
};
ScannedSql ScanParams(std::string_view sql);

// Where a rowid column can go (just after the leading SELECT) in a plain
// query of one table's rows; npos for anything whose rows are no table rows:
// DISTINCT, grouping, compound selects, joins, several tables, WITH, VALUES.
size_t LiveSelectRowidAt(std::string_view sql);

// A filter expression, parsed once and evaluated on each record: names (bare
// or in brackets), 'strings', numbers, = <> < > <= >=, AND/OR/NOT and
// parentheses; a trailing "*" in a string compared with "=" matches a prefix.
class DbFilter {
public:
    using FieldLookup = std::function<Variant(const std::string& name)>;
    // EDatabaseError on a syntax error.
    explicit DbFilter(std::string_view text);
    ~DbFilter();
    bool Matches(const FieldLookup& field) const;
    struct Node;

private:
    std::unique_ptr<Node> root_;
};
