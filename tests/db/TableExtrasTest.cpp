#include "DbFixture.h"

namespace {

TEST_F(DbTest, KeyBufferAndRanges) {
    TComponent owner(nullptr);
    TTable t(&owner);
    t.DatabaseName = file_;
    t.TableName = "zamowienia";
    t.IndexFieldNames = "klient;nr";
    t.Open();
    t.SetKey();
    EXPECT_EQ(t.State(), dsSetKey);
    t.FieldByName("klient")->SetAsInteger(2);
    EXPECT_TRUE(t.GotoKey());
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.FieldByName("towar")->AsString(), "Gumka");
    t.SetKey();
    t.FieldByName("klient")->SetAsInteger(9);
    EXPECT_FALSE(t.GotoKey());
    t.EditKey();
    t.FieldByName("klient")->SetAsInteger(2);
    t.KeyExclusive = true;
    t.GotoNearest();
    EXPECT_EQ(t.FieldByName("klient")->AsInteger(), 3);
    t.KeyExclusive = false;

    struct Case { int from, to; int count; };
    const Case cases[] = {{1, 1, 2}, {1, 2, 3}, {2, 3, 2}, {4, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        t.SetRange({Variant(c.from)}, {Variant(c.to)});
        EXPECT_EQ(t.RecordCount(), c.count);
    }
    t.SetRangeStart();
    t.FieldByName("klient")->SetAsInteger(2);
    t.SetRangeEnd();
    t.ApplyRange();
    EXPECT_EQ(t.RecordCount(), 2);
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_THROW(t.SetRange({Variant(1), Variant(2), Variant(3)}, {}), EListError);
}

TEST_F(DbTest, DetailFollowsItsMaster) {
    TComponent owner(nullptr);
    auto* master = new TTable(&owner);
    master->DatabaseName = file_;
    master->TableName = "klienci";
    auto* src = new TDataSource(&owner);
    src->SetDataSet(master);
    auto* detail = new TTable(&owner);
    detail->DatabaseName = file_;
    detail->TableName = "zamowienia";
    detail->IndexFieldNames = "klient";
    detail->SetMasterSource(src);
    detail->SetMasterFields("id");
    master->Open();
    detail->Open();
    EXPECT_EQ(detail->RecordCount(), 2);
    master->Next();
    EXPECT_EQ(detail->RecordCount(), 1);
    EXPECT_EQ(detail->FieldByName("towar")->AsString(), "Gumka");
    master->Last();
    EXPECT_EQ(detail->RecordCount(), 0);
    EXPECT_EQ(detail->DataSource(), src);
}

// A query whose parameter takes the master's like-named field reads its rows
// again as the master moves, and again after being closed and reopened.
TEST_F(DbTest, DetailQueryFollowsItsMaster) {
    TComponent owner(nullptr);
    auto* master = new TTable(&owner);
    master->DatabaseName = file_;
    master->TableName = "klienci";
    auto* src = new TDataSource(&owner);
    src->SetDataSet(master);
    auto* detail = new TQuery(&owner);
    detail->DatabaseName = file_;
    detail->SQL.SetText("SELECT towar FROM zamowienia WHERE klient = :id ORDER BY nr");
    detail->SetParamSource(src);
    master->Open();
    detail->Open();
    struct Step { const char* move; int count; const char* first; };
    const Step steps[] = {{"first", 2, "Ołówek"}, {"next", 1, "Gumka"}, {"next", 1, "Linijka"},
                          {"last", 0, ""},        {"reopen", 0, ""},     {"first", 2, "Ołówek"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.move);
        const std::string m = st.move;
        if (m == "first") master->First();
        else if (m == "next") master->Next();
        else if (m == "last") master->Last();
        else {
            detail->Close();
            master->First();
            master->Last();
            detail->Open();
        }
        EXPECT_EQ(detail->RecordCount(), st.count);
        EXPECT_EQ(detail->FieldByName("towar")->AsString(), Win(st.first));
    }
    // A query cannot take its parameters from itself.
    auto* own = new TDataSource(&owner);
    own->SetDataSet(detail);
    EXPECT_THROW(detail->SetParamSource(own), EDatabaseError);
    EXPECT_EQ(detail->ParamSource(), src);
}

TEST_F(DbTest, BatchMovesInEveryMode) {
    {
        TComponent owner(nullptr);
        TTable src(&owner);
        src.DatabaseName = file_;
        src.TableName = "klienci";
        TTable dest(&owner);
        dest.DatabaseName = file_;
        dest.TableName = "kopia";
        TBatchMove bm(&owner);
        bm.Source = &src;
        bm.Destination = &dest;
        bm.Mode = batCopy;
        bm.Execute();
        EXPECT_EQ(bm.MovedCount(), 4);
        // batCopy recreates the destination, so a second copy holds the same rows.
        bm.Execute();
        dest.Open();
        EXPECT_EQ(dest.RecordCount(), 4);
        EXPECT_EQ(dest.FieldByName("nazwa")->ClassName(), std::string("TStringField"));
        dest.Close();

        // Appending into a keyed table: rows already there are key violations.
        TTable orders(&owner);
        orders.DatabaseName = file_;
        orders.TableName = "klienci";
        TQuery q(&owner);
        q.DatabaseName = file_;
        q.SQL.SetText("SELECT id, nazwa, miasto, uwagi FROM klienci WHERE id <= 2");
        TBatchMove ap(&owner);
        ap.Source = &q;
        ap.Destination = &orders;
        ap.Mode = batAppend;
        EXPECT_THROW(ap.Execute(), EDatabaseError);
        ap.AbortOnKeyViol = false;
        ap.Execute();
        EXPECT_EQ(ap.KeyViolCount(), 2);

        // Update and append-update by the primary key; the mapping renames.
        q.SQL.SetText("SELECT id, 'Nowe' AS m FROM klienci WHERE id IN (1, 3)");
        ap.Mappings.SetText("id\r\nmiasto=m");
        ap.Mode = batUpdate;
        ap.Execute();
        EXPECT_EQ(ap.ChangedCount(), 2);
        q.SQL.SetText(Win("SELECT 10 AS id, 'Dziesiąty' AS n"));
        ap.Mappings.SetText("id\r\nnazwa=n");
        ap.Mode = batAppendUpdate;
        ap.Execute();
        q.SQL.SetText("SELECT 2 AS id");
        ap.Mappings.SetText("id");
        ap.Mode = batDelete;
        ap.Execute();
        EXPECT_EQ(ap.ChangedCount(), 1);
    }
    EXPECT_EQ(one("SELECT uwagi FROM kopia WHERE nazwa LIKE 'Żółw%'"), "strzałka → w tekście");
    EXPECT_EQ(one("SELECT group_concat(id || ':' || miasto) FROM klienci WHERE miasto = 'Nowe'"), "1:Nowe,3:Nowe");
    EXPECT_EQ(one("SELECT nazwa FROM klienci WHERE id = 10"), "Dziesiąty");
    EXPECT_EQ(one("SELECT count(*) FROM klienci WHERE id = 2"), "0");
    EXPECT_EQ(one("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

TEST_F(DbTest, UpdateObjectAppliesWithNewAndOldValues) {
    TComponent owner(nullptr);
    TQuery q(&owner);
    q.DatabaseName = file_;
    q.SQL.SetText("SELECT id, nazwa FROM klienci ORDER BY id");
    q.Open();
    TUpdateSQL u(&owner);
    u.DataSet = &q;
    u.ModifySQL.SetText("UPDATE klienci SET miasto = :nazwa WHERE id = :OLD_id");
    u.Apply(ukModify);
    u.DeleteSQL.SetText("DELETE FROM klienci WHERE nazwa = :OLD_nazwa");
    q.Next();
    u.Apply(ukDelete);
    u.InsertSQL.SetText("INSERT INTO klienci (nazwa) VALUES (:brak)");
    EXPECT_THROW(u.Apply(ukInsert), EDatabaseError);
    q.Close();
    EXPECT_EQ(one("SELECT miasto FROM klienci WHERE id = 1"), "Żółw Sp. z o.o.");
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "3");
}

} // namespace

#include "platform/vcl/Forms.h"
#include "platform/vcl/FormReader.h"

namespace {

// A form file holding the database components: references fixed up, then
// Active set in the file opens in Loaded.
TEST_F(DbTest, FormFilesCreateAndOpenTheComponents) {
    RegisterDbClasses();
    const std::string text =
        "object Dane: TDataModule\n"
        "  object Database1: TDatabase\n"
        "    DatabaseName = 'FormDb'\n"
        "    LoginPrompt = False\n"
        "    Params.Strings = (\n"
        "      'PATH=" + file_ + "')\n"
        "    Connected = True\n"
        "  end\n"
        "  object Table1: TTable\n"
        "    DatabaseName = 'FormDb'\n"
        "    TableName = 'klienci.db'\n"
        "    IndexFieldNames = 'nazwa'\n"
        "    Active = True\n"
        "    object Table1id: TAutoIncField\n"
        "      FieldName = 'id'\n"
        "    end\n"
        "    object Table1nazwa: TStringField\n"
        "      FieldName = 'nazwa'\n"
        "      DisplayLabel = 'Nazwa klienta'\n"
        "      Size = 40\n"
        "    end\n"
        "  end\n"
        "  object DataSource1: TDataSource\n"
        "    DataSet = Table1\n"
        "  end\n"
        "  object Query1: TQuery\n"
        "    DatabaseName = 'FormDb'\n"
        "    DataSource = DataSource1\n"
        "    SQL.Strings = (\n"
        "      'SELECT towar FROM zamowienia WHERE klient = :id')\n"
        "    Active = True\n"
        "  end\n"
        "  object StoredProc1: TStoredProc\n"
        "    DatabaseName = 'FormDb'\n"
        "    StoredProcName = 'LICZ_KLIENTOW'\n"
        "  end\n"
        "end\n";
    TDataModule dm(nullptr);
    ReadComponentFromString(text, &dm);
    auto* db = dynamic_cast<TDatabase*>(dm.FindComponent("Database1"));
    auto* t = dynamic_cast<TTable*>(dm.FindComponent("Table1"));
    auto* src = dynamic_cast<TDataSource*>(dm.FindComponent("DataSource1"));
    auto* q = dynamic_cast<TQuery*>(dm.FindComponent("Query1"));
    ASSERT_TRUE(db && t && src && q);
    EXPECT_TRUE(db->Connected());
    ASSERT_TRUE(t->Active());
    EXPECT_EQ(t->Connection(), db->Connection().get());
    EXPECT_EQ(src->DataSet(), t);
    EXPECT_EQ(t->FieldByName("nazwa"), dm.FindComponent("Table1nazwa"));
    EXPECT_EQ(t->FieldByName("nazwa")->DisplayName(), "Nazwa klienta");
    EXPECT_EQ(t->FieldByName("nazwa")->AsString(), "Alfa");
    // The query's unbound :id comes from the data source's record (Alfa is id 2).
    ASSERT_TRUE(q->Active());
    EXPECT_EQ(q->FieldByName("towar")->AsString(), "Gumka");
    // The query follows the table's record.
    t->Last(); // "Żółw", id 1
    EXPECT_EQ(q->RecordCount(), 2);
    // A stored procedure loads, and using it says why it cannot run.
    auto* sp = dynamic_cast<TStoredProc*>(dm.FindComponent("StoredProc1"));
    ASSERT_TRUE(sp);
    for (auto use : {+[](TStoredProc& p) { p.Open(); }, +[](TStoredProc& p) { p.ExecProc(); }}) {
        try {
            use(*sp);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Stored procedure 'LICZ_KLIENTOW' cannot run: SQLite databases have no stored procedures");
        }
    }
    EXPECT_FALSE(sp->Active());
}

} // namespace

namespace {

// Refused records go to the key-violation or the problem table, and replaced
// records are copied, as stored before, to the changed table.
TEST_F(DbTest, BatchMovesKeepRefusedAndReplacedRecords) {
    exec("CREATE TABLE cel (id INTEGER PRIMARY KEY, nazwa VARCHAR(40) NOT NULL, miasto VARCHAR(30));"
         "INSERT INTO cel VALUES (1, 'stary → wpis', 'Hel');"
         "CREATE TABLE zrodlo (id INTEGER, nazwa VARCHAR(40), miasto VARCHAR(30));"
         "INSERT INTO zrodlo VALUES (1, 'Żółw', 'Łódź'), (2, NULL, 'Puck'), (3, 'Nowy', 'Ustka');");
    struct Case { TBatchMode mode; int keyViol, problem, changed; const char* rows; };
    const Case cases[] = {
        {batAppend, 1, 1, 0, "1:stary → wpis|3:Nowy"},
        {batAppendUpdate, 0, 1, 1, "1:Żółw|3:Nowy"},
        {batUpdate, 0, 0, 1, "1:Żółw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        exec("DELETE FROM cel WHERE id > 1; UPDATE cel SET nazwa = 'stary → wpis' WHERE id = 1");
        TComponent owner(nullptr);
        TTable src(&owner);
        src.DatabaseName = file_;
        src.TableName = "zrodlo";
        TTable dest(&owner);
        dest.DatabaseName = file_;
        dest.TableName = "cel";
        TBatchMove bm(&owner);
        bm.Source = &src;
        bm.Destination = &dest;
        bm.Mode = c.mode;
        bm.AbortOnKeyViol = false;
        bm.AbortOnProblem = false;
        bm.KeyViolTableName = "klucze.db";
        bm.ProblemTableName = "problemy";
        bm.ChangedTableName = "zmienione";
        bm.Execute();
        EXPECT_EQ(bm.KeyViolCount(), c.keyViol);
        EXPECT_EQ(bm.ProblemCount(), c.problem);
        EXPECT_EQ(bm.ChangedCount(), c.changed);
        EXPECT_EQ(one("SELECT group_concat(id || ':' || nazwa, '|') FROM (SELECT * FROM cel ORDER BY id)"), c.rows);
        if (c.keyViol) {
            EXPECT_EQ(one("SELECT nazwa || '/' || miasto FROM klucze"), "Żółw/Łódź");
        }
        if (c.problem) {
            EXPECT_EQ(one("SELECT id || '/' || miasto FROM problemy"), "2/Puck");
        }
        if (c.changed) {
            EXPECT_EQ(one("SELECT nazwa FROM zmienione"), "stary → wpis");
        }
    }
    // With the aborts on, the first refused record stops the move and nothing stays.
    TComponent owner(nullptr);
    TTable src(&owner), dest(&owner);
    src.DatabaseName = dest.DatabaseName = file_;
    src.TableName = "zrodlo";
    dest.TableName = "cel";
    TBatchMove bm(&owner);
    bm.Source = &src;
    bm.Destination = &dest;
    bm.Mode = batAppend;
    EXPECT_THROW(bm.Execute(), EDatabaseError);
    EXPECT_EQ(one("SELECT count(*) FROM cel"), "1");
}

} // namespace

namespace {

// Every connection knows the Polish letter order as the collation "PL".
TEST_F(DbTest, PolishCollationOrdersByThePolishAlphabet) {
    exec("CREATE TABLE slowa (s VARCHAR(20)); INSERT INTO slowa VALUES ('żaba'), ('zebra'), "
         "('źrebię'), ('łódź'), ('lody'), ('Ala'), ('ala'), ('ąb'), ('b'), ('ćma'), ('cyt'), "
         "('Łza'), ('ab'), ('')");
    TComponent owner(nullptr);
    TQuery q(&owner);
    q.DatabaseName = file_;
    q.SQL.SetText("SELECT s FROM slowa ORDER BY s COLLATE PL");
    q.Open();
    std::string got;
    for (; !q.Eof(); q.Next()) got += q.FieldByName("s")->AsString() + ",";
    EXPECT_EQ(got, Win(",ab,ala,Ala,ąb,b,cyt,ćma,lody,łódź,Łza,zebra,źrebię,żaba,"));
}

} // namespace
