// The scripts' SQL group on the main window's Query1: scripts of the main
// window open a real SQLite file, move, read and edit its rows, and every
// failure ends the script with the database's message.
#include "ShellFormsTestSupport.h"

#include "platform/db/DBTables.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/rtl/Exception.h"
#include "shell/StartUp.h"
#include "tests/support/SqliteFiles.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

class ScriptSqlGroupTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // A fresh file in the test's own program folder.
        std::filesystem::create_directories(osPath(ProgramDir()));
        db_ = osPath(ProgramDir() + "sklep.sqlite");
        MakeSqliteFile(db_);
    }
    static std::string script(const std::string& body, const std::string& vars = "") {
        return (vars.empty() ? "" : "var " + vars + ";\r\n") + "begin\r\n" + body + "\r\nend.";
    }
    std::string run(const std::string& body, const std::string& vars = "") {
        return form_->RunScript(script(body, vars));
    }
    std::string error(const std::string& body) { return scriptError(script(body)); }
    // Opens the fixture file by its path.
    std::string open(const std::string& sql) { return "SQL.SetQuery('" + db_ + "', '" + sql + "');\r\n"; }
    Rows disk(const std::string& sql) const { return ReadSqlite(db_, sql); }

    std::string db_;
};

TEST_F(ScriptSqlGroupTest, TheGroupIsReachedNotTheHighlighter) {
    EXPECT_EQ(form_->FindComponent("SQL"), nullptr) << "no component may take the group's name";
    EXPECT_NE(dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("SQLSyn")), nullptr);
    auto* q = dynamic_cast<TQuery*>(form_->FindComponent("Query1"));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q, form_->Query1);
    EXPECT_TRUE(q->RequestLive);
    EXPECT_EQ(run(open("SELECT nazwa FROM klienci WHERE id = 3") + "Result := SQL.Field['nazwa']"), "Beta");
    // Scripts reach the same query as a component too.
    EXPECT_EQ(run("Result := Query1.RecordCount"), "1");
}

TEST_F(ScriptSqlGroupTest, ScriptsMoveAndReadTheRows) {
    const std::string sql = open("SELECT id, nazwa, miasto FROM klienci ORDER BY id");
    EXPECT_EQ(run(sql + "Result := IntToStr(SQL.RecordCount) + ' ' + IntToStr(SQL.FieldCount) + ' ' + "
                        "SQL.FieldsName(0) + ' ' + SQL.FieldsName(2)"),
              "4 3 id miasto");
    EXPECT_EQ(run(sql +
                      "s := '';\r\n"
                      "SQL.First;\r\n"
                      "while not SQL.EOF do begin s := s + SQL.Fields[1] + '/' + SQL.Field['miasto'] + ';'; "
                      "SQL.Next end;\r\n"
                      "Result := s",
                  "s: string"),
              w("Żółw Sp. z o.o./Łódź;Alfa/Kraków;Beta/Gdańsk;Alfabet/Kraków;"));
    EXPECT_EQ(run("SQL.Last; Result := SQL.Fields[0] + SQL.Field['nazwa']"), "4Alfabet");
    // As in the class library, Last puts the cursor at the end: EOF is on.
    EXPECT_EQ(run("Result := SQL.EOF"), "True");
    EXPECT_EQ(run("SQL.First; Result := SQL.EOF"), "False");
    // The empty result is at its end at once.
    EXPECT_EQ(run(open("SELECT * FROM klienci WHERE 0") + "Result := SQL.RecordCount"), "0");
    EXPECT_EQ(run("Result := SQL.EOF"), "True");
}

TEST_F(ScriptSqlGroupTest, EditInsertCancelAndPostReachTheFile) {
    // A double-quoted script string may hold the single quote.
    const std::string evil = "x'); DROP TABLE klienci;--";
    run(open("SELECT id, nazwa, miasto, saldo FROM klienci ORDER BY id") +
        w("SQL.First; SQL.Edit; SQL.Field['miasto'] := 'Poznań'; SQL.Field['saldo'] := 12.75; SQL.Post;\r\n"
          "SQL.Next; SQL.Edit; SQL.Fields[1] := \"") +
        evil +
        "\"; SQL.Post;\r\n"
        "SQL.Next; SQL.Edit; SQL.Field['nazwa'] := 'Porzucona'; SQL.Cancel;\r\n"
        "SQL.Insert; SQL.Fields[1] := 'Nowy'; SQL.Field['miasto'] := 'Opole'; SQL.Post;\r\n"
        "SQL.Close");
    EXPECT_EQ(disk("SELECT nazwa, miasto, saldo FROM klienci ORDER BY id"),
              (Rows{{"Żółw Sp. z o.o.", "Poznań", "12.75"},
                    {evil, "Kraków", "100"},
                    {"Beta", "Gdańsk", "-3.25"},
                    {"Alfabet", "Kraków", "0"},
                    {"Nowy", "Opole", "NULL"}}));
    // Columns the script never touched keep their bytes, outside Windows-1250 too.
    EXPECT_EQ(ReadSqliteValue(db_, "SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

TEST_F(ScriptSqlGroupTest, DatabasesByAliasFolderAndTheDefault) {
    TempFolder::write(ProgramDir() + "Settings/Databases.ini", "[Aliases]\r\nsklep=" + db_ + "\r\n");
    EXPECT_EQ(run("SQL.SetQuery('SKLEP', 'SELECT count(*) AS n FROM zamowienia'); Result := SQL.Field['n']"),
              "4");
    const std::string folder = tmp_ / "dane";
    std::filesystem::create_directories(folder);
    MakeSqliteFile(folder + "/tables.sqlite");
    EXPECT_EQ(run("SQL.SetQuery('" + folder + "', 'SELECT nazwa FROM klienci WHERE id = 2'); "
                                              "Result := SQL.Fields[0]"),
              "Alfa");
    EXPECT_EQ(run("SQL.SetQuery('', 'SELECT count(*) FROM sqlite_master'); Result := SQL.Fields[0]"), "0");
    EXPECT_TRUE(std::filesystem::exists(ProgramDir() + "Settings/Default.sqlite"));
}

TEST_F(ScriptSqlGroupTest, FailuresEndTheScriptWithTheirMessage) {
    const std::string rows = open("SELECT id, nazwa FROM klienci ORDER BY id");
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {"SQL.SetQuery('" + tmp_ / "brak/nic.sqlite" + "', 'SELECT 1')",
         "Unknown database: " + tmp_ / "brak/nic.sqlite"},
        {open("SELECT * FROM brak"), "no such table: brak"},
        {open("SELECT 1; DROP TABLE klienci"), "Only one SQL statement may be given"},
        {open("UPDATE klienci SET nazwa = 1"), "Query does not return a result set"},
        {open("SELECT * FROM klienci WHERE id = :id"), "No value for parameter 'id'"},
        {rows + "Result := SQL.Field['brak']", "Field 'brak' not found"},
        {rows + "SQL.Field['brak'] := 1", "Field 'brak' not found"},
        {rows + "Result := SQL.Fields[2]", "List index out of bounds (2)"},
        {rows + "Result := SQL.FieldsName(-1)", "List index out of bounds (-1)"},
        {rows + "SQL.Field['nazwa'] := 'x'", "Dataset not in edit or insert mode"},
        {rows + "SQL.Post", "Dataset not in edit or insert mode"},
        {rows + "SQL.Insert; SQL.Post", "Field 'nazwa' must have a value"},
        {open("SELECT miasto, count(*) FROM klienci GROUP BY miasto") + "SQL.Edit",
         "Cannot modify a read-only dataset"},
        {rows + "SQL.Close; Result := SQL.Field['nazwa']", "Field 'nazwa' not found"},
    };
    for (const Case& c : cases) {
        const std::string e = error(c.script);
        EXPECT_NE(e.find(c.message), std::string::npos) << c.script << "\n  gave: " << e;
        run("SQL.Close");
    }
    // Nothing of the refused statements ran.
    EXPECT_EQ(disk("SELECT count(*), min(nazwa) FROM klienci"), (Rows{{"4", "Alfa"}}));
}

} // namespace
