#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/db/DBTables.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "script/engine/Engine.h"

#include "tests/support/SqliteFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <strings.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Key, kind and parameter kinds, as GoldenKey describes them.
const char* const kDbKeys = R"(
TDATABASE.CLOSE P -
TDATABASE.CLOSEDATASETS P -
TDATABASE.COMMIT P -
TDATABASE.OPEN P -
TDATABASE.ROLLBACK P -
TDATABASE.STARTTRANSACTION P -
TDATABASE.DATASETCOUNT R -
TDATABASE.ISSQLBASED R -
TDATABASE.INTRANSACTION R -
TDATABASE.TEMPORARY W -
TDATABASE.ALIASNAME W -
TDATABASE.CONNECTED W -
TDATABASE.DATABASENAME W -
TDATABASE.DRIVERNAME W -
TDATABASE.KEEPCONNECTION W -
TDATABASE.LOGINPROMPT W -
TDATABASE.PARAMS W -
TDATABASE.SESSIONNAME W -
TDATASET.APPEND P -
TDATASET.APPENDRECORD P a
TDATASET.CANCEL P -
TDATASET.CHECKBROWSEMODE P -
TDATASET.CLEARFIELDS P -
TDATASET.CLOSE P -
TDATASET.CONTROLSDISABLED F -
TDATASET.DELETE P -
TDATASET.DISABLECONTROLS P -
TDATASET.EDIT P -
TDATASET.ENABLECONTROLS P -
TDATASET.FETCHALL P -
TDATASET.FIELDBYNAME F v
TDATASET.FINDFIELD F v
TDATASET.FINDFIRST F -
TDATASET.FINDLAST F -
TDATASET.FINDNEXT F -
TDATASET.FINDPRIOR F -
TDATASET.FIRST P -
TDATASET.GETFIELDNAMES P v
TDATASET.INSERT P -
TDATASET.INSERTRECORD P a
TDATASET.LAST P -
TDATASET.LOCATE F vvv
TDATASET.LOOKUP F vvv
TDATASET.MOVEBY F v
TDATASET.NEXT P -
TDATASET.OPEN P -
TDATASET.POST P -
TDATASET.PRIOR P -
TDATASET.REFRESH P -
TDATASET.UPDATECURSORPOS P -
TDATASET.UPDATERECORD P -
TDATASET.APPLYUPDATES P -
TDATASET.COMMITUPDATES P -
TDATASET.CANCELUPDATES P -
TDATASET.REVERTRECORD P -
TDATASET.BOF R -
TDATASET.BOOKMARK W -
TDATASET.CANMODIFY R -
TDATASET.DATASOURCE R -
TDATASET.EOF R -
TDATASET.FIELDCOUNT R -
TDATASET.FOUND R -
TDATASET.MODIFIED R -
TDATASET.RECORDCOUNT R -
TDATASET.STATE R -
TDATASET.UPDATEOBJECT W -
TDATASET.UPDATESPENDING R -
TDATASET.ACTIVE W -
TDATASET.CACHEDUPDATES W -
TDATASET.FILTER W -
TDATASET.FILTERED W -
TDBDATASET.DATABASE R -
TDATASOURCE.EDIT P -
TDATASOURCE.ISLINKEDTO F v
TDATASOURCE.AUTOEDIT W -
TDATASOURCE.DATASET W -
TDATASOURCE.ENABLED W -
TFIELD.CLEAR P -
TFIELD.FOCUSCONTROL P -
TFIELD.ASBOOLEAN W -
TFIELD.ASCURRENCY W -
TFIELD.ASDATETIME W -
TFIELD.ASFLOAT W -
TFIELD.ASINTEGER W -
TFIELD.ASSTRING W -
TFIELD.ASVARIANT W -
TFIELD.CANMODIFY R -
TFIELD.DATASET R -
TFIELD.DATASIZE R -
TFIELD.DISPLAYNAME R -
TFIELD.DISPLAYTEXT R -
TFIELD.EDITMASK W -
TFIELD.FIELDNO R -
TFIELD.ISINDEXFIELD R -
TFIELD.ISNULL R -
TFIELD.SIZE W -
TFIELD.TEXT W -
TFIELD.VALUE W -
TFIELD.NEWVALUE W -
TFIELD.OLDVALUE R -
TFIELD.CALCULATED W -
TFIELD.DISPLAYLABEL W -
TFIELD.DISPLAYWIDTH W -
TFIELD.FIELDNAME W -
TFIELD.INDEX W -
TFIELD.LOOKUP W -
TFIELD.LOOKUPDATASET W -
TFIELD.LOOKUPKEYFIELDS W -
TFIELD.LOOKUPRESULTFIELD W -
TFIELD.KEYFIELDS W -
TFIELD.READONLY W -
TFIELD.REQUIRED W -
TFIELD.VISIBLE W -
)";

const char* const kDbTabKeys = R"(
TQUERY.ROWSAFFECTED R -
TQUERY.PARAMCHECK W -
TQUERY.REQUESTLIVE W -
TQUERY.PARAMCOUNT R -
TQUERY.EXECSQL P -
TQUERY.PREPARE P -
TQUERY.UNPREPARE P -
TQUERY.PARAMBYNAME F v
TQUERY.PREPARED W -
TQUERY.LOCAL R -
TQUERY.CONSTRAINED W -
TQUERY.DATASOURCE W -
TQUERY.UPDATEOBJECT W -
TQUERY.UNIDIRECTIONAL W -
TQUERY.UPDATEMODE W -
TQUERY.CREATE F v
TQUERY.SQL W -
TQUERY.TEXT R -
TQUERY.PARAMS F v
TTABLE.CREATE F v
TTABLE.BATCHMOVE F vv
TTABLE.APPLYRANGE P -
TTABLE.CANCELRANGE P -
TTABLE.EDITKEY P -
TTABLE.EDITRANGEEND P -
TTABLE.EDITRANGESTART P -
TTABLE.GOTOKEY F -
TTABLE.GOTONEAREST P -
TTABLE.SETRANGEEND P -
TTABLE.SETRANGESTART P -
TTABLE.SETKEY P -
TTABLE.KEYEXCLUSIVE W -
TTABLE.KEYFIELDCOUNT W -
TTABLE.READONLY W -
TTABLE.TABLENAME W -
TTABLE.MASTERFIELDS W -
TTABLE.UPDATEMODE W -
TTABLE.UPDATEOBJECT W -
TTABLE.MASTERSOURCE W -
TTABLE.GOTOCURRENT P v
TTABLE.INDEXNAME W -
TTABLE.INDEXFIELDNAMES W -
TTABLE.GETINDEXNAMES P v
TTABLE.FINDKEY F a
TTABLE.FINDNEAREST P a
TTABLE.SETRANGE P aa
TUPDATESQL.CREATE F v
TUPDATESQL.APPLY P v
TUPDATESQL.EXECSQL P v
TUPDATESQL.SETPARAMS P v
TUPDATESQL.DATASET W -
TUPDATESQL.MODIFYSQL W -
TUPDATESQL.INSERTSQL W -
TUPDATESQL.DELETESQL W -
TBATCHMOVE.CREATE F v
TBATCHMOVE.EXECUTE P -
TBATCHMOVE.CHANGEDCOUNT R -
TBATCHMOVE.KEYVIOLCOUNT R -
TBATCHMOVE.MOVEDCOUNT R -
TBATCHMOVE.PROBLEMCOUNT R -
TBATCHMOVE.ABORTONKEYVIOL W -
TBATCHMOVE.ABORTONPROBLEM W -
TBATCHMOVE.COMMITCOUNT W -
TBATCHMOVE.CHANGEDTABLENAME W -
TBATCHMOVE.DESTINATION W -
TBATCHMOVE.KEYVIOLTABLENAME W -
TBATCHMOVE.MAPPINGS W -
TBATCHMOVE.MODE W -
TBATCHMOVE.PROBLEMTABLENAME W -
TBATCHMOVE.RECORDCOUNT W -
TBATCHMOVE.SOURCE W -
TBATCHMOVE.TRANSLITERATE W -
TPARAM.CREATE F vv
TPARAM.ASSIGN P v
TPARAM.ASSIGNFIELD P v
TPARAM.ASSIGNFIELDVALUE P vv
TPARAM.CLEAR P -
TPARAM.GETDATASIZE F -
TPARAM.ASBCD W -
TPARAM.ASBOOLEAN W -
TPARAM.ASCURRENCY W -
TPARAM.ASDATE W -
TPARAM.ASDATETIME W -
TPARAM.ASFLOAT W -
TPARAM.ASINTEGER W -
TPARAM.ASSMALLINT W -
TPARAM.ASSTRING W -
TPARAM.ASTIME W -
TPARAM.ASWORD W -
TPARAM.BOUND W -
TPARAM.DATATYPE W -
TPARAM.ISNULL R -
TPARAM.NAME W -
TPARAM.PARAMTYPE W -
TPARAM.TEXT W -
TPARAM.VALUE W -
TPARAMS.CREATE F -
TPARAMS.ASSIGN P v
TPARAMS.ASSIGNVALUES P v
TPARAMS.ADDPARAM P v
TPARAMS.REMOVEPARAM P v
TPARAMS.CREATEPARAM F vvv
TPARAMS.COUNT F -
TPARAMS.CLEAR P -
TPARAMS.GETPARAMLIST P vv
TPARAMS.ISEQUAL F v
TPARAMS.PARAMBYNAME F v
)";

class DbBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        char tmpl[] = "/tmp/korvane-dbb-XXXXXX";
        home_ = mkdtemp(tmpl);
        ::setenv("KORVANE_HOME", home_.c_str(), 1);
        file_ = home_ + "/sklep.sqlite";
        MakeSqliteFile(file_);
        form_ = new TForm(Application);
        form_->SetName("DbTestForm");
        handle_ = form_->Handle();
        db_ = new TDatabase(form_);
        db_->SetName("Database1");
        db_->SetDatabaseName("SklepTest");
        db_->Params.Add("PATH=" + file_);
        table_ = new TTable(form_);
        table_->SetName("Table1");
        table_->DatabaseName = "skleptest";
        table_->TableName = "klienci";
        query_ = new TQuery(form_);
        query_->SetName("Query2");
        query_->DatabaseName = file_;
        source_ = new TDataSource(form_);
        source_->SetName("DataSource1");
        source_->SetDataSet(table_);
    }
    void TearDown() override {
        if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(handle_))) f->Free();
        std::filesystem::remove_all(home_);
    }
    std::string run(const std::string& text) { return RunScriptOn(form_, text); }
    std::string disk(const std::string& sql) const { return ReadSqliteValue(file_, sql); }

    std::string home_, file_;
    TForm* form_ = nullptr;
    uint32_t handle_ = 0;
    TDatabase* db_ = nullptr;
    TTable* table_ = nullptr;
    TQuery* query_ = nullptr;
    TDataSource* source_ = nullptr;
};

TEST_F(DbBindingsTest, EveryKeyHasItsKindAndParameters) {
    EXPECT_EQ(GoldenKeys(kDbKeys).size(), 113u);
    EXPECT_EQ(GoldenKeys(kDbTabKeys).size(), 107u);
    auto all = GoldenKeys(kDbKeys);
    for (const GoldenKey& r : GoldenKeys(kDbTabKeys)) all.push_back(r);
    ExpectKeysAsGolden(all);
    const char* types[] = {"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord",
                           "ftBoolean", "ftFloat", "ftCurrency", "ftBCD", "ftDate",
                           "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc",
                           "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle",
                           "ftDBaseOle", "ftTypedBinary"};
    for (int i = 0; i < 22; ++i) {
        const int32_t at = ProgramEngine().Constants().IndexOf(types[i]);
        ASSERT_GE(at, 0) << types[i];
        EXPECT_EQ(ProgramEngine().Constants().Value(at)->AsInteger(), i) << types[i];
    }
    std::istringstream in(
        "upWhereAll 0 upWhereChanged 1 upWhereKeyOnly 2 batAppend 0 batUpdate 1 batAppendUpdate 2 "
        "batDelete 3 batCopy 4 ixPrimary 0 ixUnique 1 ixDescending 2 ixCaseInsensitive 3 ixExpression 4 "
        "ltReadLock 0 ltWriteLock 1 ttDefault 0 ttParadox 1 ttDBase 2 ttASCII 4 ukModify 0 ukInsert 1 "
        "ukDelete 2 ptUnknown 0 ptInput 1 ptOutput 2 ptInputOutput 3 ptResult 4");
    std::string name;
    int value = 0;
    while (in >> name >> value) {
        const int32_t at = ProgramEngine().Constants().IndexOf(name);
        ASSERT_GE(at, 0) << name;
        EXPECT_EQ(ProgramEngine().Constants().Value(at)->AsInteger(), value) << name;
    }
    // The batch modes, registered twice, are kept once.
    int batCopies = 0;
    for (int32_t i = 0; i < ProgramEngine().Constants().Count(); ++i)
        if (strcasecmp(ProgramEngine().Constants().Name(i)->c_str(), "batCopy") == 0) ++batCopies;
    EXPECT_EQ(batCopies, 1);
}

TEST_F(DbBindingsTest, ScriptsWorkTheTableAndItReachesTheDisk) {
    struct Case { const char* script; const char* result; };
    const Case cases[] = {
        {"begin Table1.Open; Result := Table1.RecordCount end.", "i:4"},
        {"var f: TField; begin Table1.Open; f := Table1.FieldByName('nazwa'); Result := f.ClassName end.",
         "s:TStringField"},
        {"begin Table1.Open; Result := Table1.FindField('brak') end.", "empty"},
        {"var f: TField; begin Table1.Open; f := Table1.FieldByName('brak') end.", "Field 'brak' not found"},
        {"begin Table1.Open; Table1.Edit; Result := Table1.State end.", "i:2"},
        {"begin Table1.Open; Result := Table1.Locate('nazwa', 'alfa', 0) end.", "b:False"},
        {"var f: TField; begin Table1.Open; Table1.Locate('nazwa', 'Alfa', 0); "
         "f := Table1.FieldByName('id'); Result := f.AsInteger end.", "i:2"},
        {"begin Table1.Open; Result := Table1.Lookup('nazwa', 'Beta', 'id') end.", "i:3"},
        {"begin Table1.Open; Table1.Last; Result := Table1.EOF and not Table1.BOF end.", "b:True"},
        {"var n: Integer; begin Table1.Open; n := 0; while not Table1.EOF do begin n := n + 1; "
         "Table1.Next end; Result := n end.", "i:4"},
        {"begin Table1.Open; Table1.Filter := 'nazwa = ' + #39 + 'Alf*' + #39; Table1.Filtered := True; "
         "Result := Table1.RecordCount end.", "i:2"},
        {"begin Table1.Open; Table1.Filter := 'miasto = ' + #39 + 'Gdańsk' + #39; Result := Table1.FindFirst "
         "and Table1.Found end.", "b:True"},
        {"var bm: String; f: TField; begin Table1.Open; Table1.Last; bm := Table1.Bookmark; "
         "Table1.First; Table1.Bookmark := bm; f := Table1.FieldByName('id'); Result := f.AsInteger end.",
         "i:4"},
        {"begin Table1.Open; Table1.Bookmark := '99' end.", "Record not found"},
        {"begin Table1.Open; Table1.Post end.", "Dataset not in edit or insert mode"},
        {"var d: TDatabase; begin Table1.Open; d := Table1.Database; Result := d.DatabaseName end.",
         "s:SklepTest"},
        {"var t: TDataSet; begin t := DataSource1.DataSet; Result := t.Name end.", "s:Table1"},
        {"begin Result := DataSource1.IsLinkedTo(Table1) end.", "b:True"},
        {"begin Table1.Open; Result := Database1.DataSetCount end.", "i:1"},
        {"var f: TField; begin Table1.Open; Table1.Edit; f := Table1.FieldByName('od'); "
         "f.AsDateTime := 36526.5; Result := f.AsDateTime end.", "date:"},
        {"begin Table1.Open; Table1.AppendRecord([nil]) end.", "(none)"},
        {"begin Table1.Open; Table1.ApplyUpdates end.", "Cached updates not enabled"},
        {"begin Table1.Open; Table1.CachedUpdates := True; Table1.Delete; "
         "Result := Table1.UpdatesPending and (Table1.RecordCount = 3); Table1.CancelUpdates end.", "b:True"},
        {"begin Table1.Open; Result := Table1.MoveBy(10) end.", "i:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        table_->Close();
        table_->SetFiltered(false);
        table_->SetFilter("");
        table_->SetCachedUpdates(false);
        std::string got = run(w(c.script));
        if (std::string(c.result) == "(none)") continue;
        if (std::string(c.result).starts_with("date:")) {
            EXPECT_EQ(got.substr(0, 5), "date:");
            continue;
        }
        EXPECT_EQ(got, w(c.result));
    }
}

TEST_F(DbBindingsTest, ScriptEditsSurviveOnDisk) {
    EXPECT_EQ(run(w("var f: TField; begin Table1.Open; Database1.StartTransaction; Table1.Edit; "
                    "f := Table1.FieldByName('miasto'); f.AsString := 'Zmienione'; Table1.Post; "
                    "Database1.Rollback; f := Table1.FieldByName('miasto'); Result := f.AsString end.")),
              w("s:Łódź"));
    EXPECT_EQ(run(w("var f: TField; begin Table1.Open; Table1.Next; Table1.Edit; "
                    "f := Table1.FieldByName('miasto'); f.AsString := 'Wrocław'; Table1.Post; "
                    "Table1.AppendRecord([nil, 'Nowa → firma?', 'Opole']); "
                    "Table1.Locate('nazwa', 'Beta', 0); Table1.Delete; "
                    "Result := Table1.RecordCount end.")),
              "i:4");
    EXPECT_EQ(run(w("begin Table1.AppendRecord([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]) end.")).empty(), false);
    table_->Close();
    db_->Close();
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 1"), "Łódź");
    EXPECT_EQ(disk("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 2"), "Wrocław");
    // The script's text is Windows-1250: "→" cannot come from a script and becomes "?".
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE nazwa LIKE 'Nowa%'"), "Opole");
    EXPECT_EQ(disk("SELECT count(*) FROM klienci WHERE nazwa = 'Beta'"), "0");
}

TEST_F(DbBindingsTest, CachedUpdatesApplyThroughAnUpdateObject) {
    // The query cannot be written itself: its changes go through the update
    // object, all at once, and only when applied.
    const std::string script =
        "var s: TStrings; u: TUpdateSQL; f: TField; begin s := Query2.SQL; "
        "s.Text := 'SELECT id, nazwa, miasto FROM klienci ORDER BY id'; u := TUpdateSQL.Create(nil); "
        "s := u.ModifySQL; s.Text := 'UPDATE klienci SET miasto = :miasto WHERE id = :OLD_id'; "
        "s := u.InsertSQL; s.Text := 'INSERT INTO klienci (nazwa, miasto) VALUES (:nazwa, :miasto)'; "
        "s := u.DeleteSQL; s.Text := 'DELETE FROM klienci WHERE id = :OLD_id'; "
        "Query2.CachedUpdates := True; Query2.UpdateObject := u; Query2.Open; "
        "Query2.Edit; f := Query2.FieldByName('miasto'); f.AsString := 'Sopot'; Query2.Post; "
        "Query2.Next; Query2.Delete; "
        "Query2.AppendRecord([nil, 'Nowy', 'Puck']); "
        "Result := IntToStr(Query2.RecordCount); if Query2.UpdatesPending then Result := Result + ':pending' end.";
    EXPECT_EQ(run(w(script.c_str())), "s:4:pending");
    // Nothing reached the file before ApplyUpdates.
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 1"), "Łódź");
    EXPECT_EQ(run("begin Query2.ApplyUpdates; Query2.CommitUpdates; Result := Query2.UpdatesPending end."),
              "b:False");
    EXPECT_EQ(run("begin Result := Query2.RecordCount end."), "i:4");
    query_->Close();
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 1"), "Sopot");
    EXPECT_EQ(disk("SELECT count(*) FROM klienci WHERE id = 2"), "0");
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE nazwa = 'Nowy'"), "Puck");
    EXPECT_EQ(disk("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

TEST_F(DbBindingsTest, ScriptsQueryWithParametersAndMoveBatches) {
    struct Case { const char* script; const char* result; };
    const Case cases[] = {
        {"var p: TParam; s: TStrings; f: TField; begin s := Query2.SQL; s.Text := 'SELECT nazwa FROM klienci WHERE id = :id'; "
         "p := Query2.Params(0); p.AsInteger := 3; Query2.Open; f := Query2.FieldByName('nazwa'); "
         "Result := IntToStr(Query2.ParamCount) + f.AsString end.", "s:1Beta"},
        {"var s: TStrings; begin s := Query2.SQL; s.Text := 'SELECT 1 WHERE 1 = :a'; Result := Query2.Text end.",
         "s:SELECT 1 WHERE 1 = ?\r\n"},
        {"var s: TStrings; begin s := Query2.SQL; s.Text := 'SELECT 1 WHERE 1 = :a'; Query2.Open end.", "No value for parameter 'a'"},
        {"var p: TParam; s: TStrings; begin s := Query2.SQL; s.Text := 'SELECT :d AS d'; p := Query2.ParamByName('d'); "
         "p.AsDate := 36526; Result := FloatToStr(p.AsDateTime) + '/' + IntToStr(p.DataType) end.",
         "s:36526/9"},
        {"var p: TParam; s: TStrings; begin s := Query2.SQL; s.Text := 'SELECT 1 WHERE 1 = :a'; p := Query2.ParamByName('a'); "
         "p.ParamType := 7 end.", "(error)"},
        {"var b: TBatchMove; begin b := TBatchMove.Create(nil); b.Mode := 9 end.", "(error)"},
        {"var s: TStrings; p: TParam; begin s := Query2.SQL; s.Text := 'CREATE TABLE nowa (a INTEGER PRIMARY KEY, b VARCHAR(20))'; "
         "Query2.ExecSQL; s.Text := 'INSERT INTO nowa (b) VALUES (:b)'; "
         "p := Query2.ParamByName('b'); p.AsString := 'x' + #39 + '); DROP TABLE klienci;--'; Query2.ExecSQL; "
         "Result := Query2.RowsAffected end.", "i:1"},
        {"var t: TTable; n: Integer; begin t := TTable.Create(nil); t.TableName := 'zamowienia'; "
         "Table1.TableName := 'zamowienia'; Table1.IndexFieldNames := 'klient'; Table1.Open; "
         "Table1.SetRange([1], [1]); n := Table1.RecordCount; Table1.CancelRange; "
         "Result := IntToStr(n) + '/' + IntToStr(Table1.RecordCount) end.", "s:2/4"},
        {"begin Table1.TableName := 'zamowienia'; Table1.Open; Result := Table1.FindKey([4]) end.", "b:True"},
        {"begin Table1.TableName := 'zamowienia'; Table1.Open; Result := Table1.FindKey([4, 5]) end.", "(error)"},
        {"var s: TStrings; begin Table1.TableName := 'kopia'; s := Query2.SQL; s.Text := 'SELECT * FROM klienci'; "
         "Result := Table1.BatchMove(Query2, batCopy) end.", "i:4"},
        {"begin Table1.TableName := 'kopia'; Result := Table1.BatchMove(Query2, 5) end.", "(error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        table_->Close();
        table_->TableName = "klienci";
        table_->IndexFieldNames = "";
        std::string got = run(w(c.script));
        if (std::string(c.result) == "(error)") {
            EXPECT_FALSE(got.starts_with("s:") || got.starts_with("i:") || got.starts_with("b:")) << got;
            continue;
        }
        EXPECT_EQ(got, w(c.result));
    }
    query_->Close();
    table_->Close();
    db_->Close();
    EXPECT_EQ(disk("SELECT b FROM nowa"), "x'); DROP TABLE klienci;--");
    EXPECT_EQ(disk("SELECT uwagi FROM kopia WHERE id = 1"), "strzałka → w tekście");
    EXPECT_EQ(disk("SELECT count(*) FROM klienci"), "4");
}

} // namespace
