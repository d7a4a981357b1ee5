#include "DbFixture.h"

#include "platform/rtl/Charsets.h"

#include <memory>

namespace {

// Every way of naming the database reaches the same file.
TEST_F(DbTest, DatabaseNamesResolveToTheFile) {
    writeAlias("SKLEP", "dane/sklep.sqlite");
    struct Case { const char* what; std::string dbName; bool viaDatabase; };
    const Case cases[] = {
        {"TDatabase naming the path", file_, true},
        {"alias in Settings/Databases.ini", "sklep", false},
        {"path as DatabaseName", file_, false},
        {"folder holding tables.sqlite", home_ + "/dane", false},
    };
    std::filesystem::copy_file(file_, home_ + "/dane/tables.sqlite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TComponent owner(nullptr);
        auto* db = new TDatabase(&owner);
        db->SetDatabaseName("Baza");
        auto* t = new TTable(&owner);
        if (c.viaDatabase) {
            db->SetDatabaseName(c.dbName);
            t->DatabaseName = "BAZA"; // letter case ignored
            db->SetDatabaseName("baza");
            db->Params.Add("PATH=" + c.dbName);
        } else {
            t->DatabaseName = c.dbName;
        }
        t->TableName = "C:\\dane\\klienci.db";
        t->Open();
        EXPECT_EQ(t->RecordCount(), 4);
        EXPECT_EQ(t->FieldByName("nazwa")->AsString(), Win("Żółw Sp. z o.o."));
        if (c.viaDatabase) {
            EXPECT_EQ(t->Connection(), db->Connection().get());
        }
    }
    // The empty name is the default file under the program folder.
    TComponent owner(nullptr);
    TQuery q(&owner);
    q.SQL.SetText("CREATE TABLE t (a INTEGER)");
    q.ExecSQL();
    EXPECT_TRUE(std::filesystem::exists(home_ + "/Settings/Default.sqlite"));
    TTable missing(&owner);
    missing.DatabaseName = home_ + "/nothing-here.sqlite";
    missing.TableName = "x";
    EXPECT_THROW(missing.Open(), EDatabaseError);
}

TEST_F(DbTest, FieldClassesFollowTheDeclaredTypes) {
    TComponent owner(nullptr);
    TTable t(&owner);
    t.DatabaseName = file_;
    t.TableName = "klienci";
    t.Open();
    struct Case { const char* field; const char* cls; TFieldType type; int dataSize; bool required; };
    const Case cases[] = {
        {"id", "TAutoIncField", ftAutoInc, 4, false},
        {"nazwa", "TStringField", ftString, 41, true},
        {"uwagi", "TMemoField", ftMemo, 0, false},
        {"saldo", "TCurrencyField", ftCurrency, 8, false},
        {"aktywny", "TBooleanField", ftBoolean, 2, false},
        {"od", "TDateField", ftDate, 4, false},
        {"a\"b c", "TIntegerField", ftInteger, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TField* f = t.FieldByName(c.field);
        EXPECT_EQ(f->ClassName(), std::string(c.cls));
        EXPECT_EQ(f->DataType(), c.type);
        EXPECT_EQ(f->DataSize(), c.dataSize);
        EXPECT_EQ(f->Required, c.required);
    }
    EXPECT_EQ(t.FieldByName("nazwa")->FieldNo(), 2);
    TTable z(&owner);
    z.DatabaseName = file_;
    z.TableName = "zamowienia.dbf";
    z.Open();
    EXPECT_EQ(z.FieldByName("ilosc")->ClassName(), std::string("TSmallintField"));
    EXPECT_EQ(z.FieldByName("cena")->ClassName(), std::string("TFloatField"));
    EXPECT_EQ(z.FieldByName("zdjecie")->ClassName(), std::string("TGraphicField"));
    try {
        t.FieldByName("brak");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'brak' not found");
    }
}

TEST_F(DbTest, NavigationKeepsBofEofAndRecNo) {
    TComponent owner(nullptr);
    TTable t(&owner);
    t.DatabaseName = file_;
    t.TableName = "klienci";
    t.Open();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.MoveBy(10), 3);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 4);
    t.Next();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfabet");
    t.First();
    int n = 0;
    while (!t.Eof()) { ++n; t.Next(); }
    EXPECT_EQ(n, 4);
    // An empty table is at both ends at once.
    TQuery q(&owner);
    q.DatabaseName = file_;
    q.SQL.SetText("SELECT * FROM klienci WHERE 0");
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.RecNo(), 0);
}

// Post writes only the changed fields: text no Windows-1250 character can hold
// stays on disk byte for byte.
TEST_F(DbTest, EditPostDeleteReachTheDisk) {
    {
        TComponent owner(nullptr);
        TTable t(&owner);
        t.DatabaseName = file_;
        t.TableName = "klienci";
        t.Open();
        EXPECT_THROW(t.FieldByName("miasto")->SetAsString("x"), EDatabaseError);
        t.Edit();
        EXPECT_EQ(t.State(), dsEdit);
        t.FieldByName("miasto")->SetAsString(Win("Poznań"));
        t.FieldByName("saldo")->SetAsFloat(99.125);
        t.Post();
        EXPECT_EQ(t.State(), dsBrowse);

        t.Append();
        t.FieldByName("nazwa")->SetAsString(Win("Nowy Świat"));
        t.FieldByName("od")->SetAsDateTime(EncodeDate(2024, 2, 29));
        t.FieldByName("aktywny")->SetAsString("T");
        t.Post();
        EXPECT_EQ(t.RecordCount(), 5);
        EXPECT_EQ(t.FieldByName("nazwa")->AsString(), Win("Nowy Świat"));
        EXPECT_EQ(t.FieldByName("id")->AsInteger(), 5);

        t.Append();
        EXPECT_THROW(t.Post(), EDatabaseError); // nazwa is required
        t.Cancel();

        ASSERT_TRUE(t.Locate("nazwa", Variant("Beta")));
        t.Delete();
        EXPECT_EQ(t.RecordCount(), 4);
        t.AppendRecord({Variant(), Variant("Gamma"), Variant("Opole")});
        EXPECT_THROW(t.AppendRecord(std::vector<Variant>(10, Variant(1))), EListError);
    }
    EXPECT_EQ(one("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
    EXPECT_EQ(one("SELECT miasto || '|' || saldo FROM klienci WHERE id = 1"), "Poznań|99.125");
    EXPECT_EQ(one("SELECT od || '|' || aktywny FROM klienci WHERE nazwa = 'Nowy Świat'"), "2024-02-29|1");
    EXPECT_EQ(one("SELECT count(*) FROM klienci WHERE nazwa = 'Beta'"), "0");
    EXPECT_EQ(one("SELECT miasto FROM klienci WHERE nazwa = 'Gamma'"), "Opole");
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "5");
}

// Values are bound and names quoted: neither can change what a statement does.
TEST_F(DbTest, HostileValuesAndNamesRoundTrip) {
    const std::string evil = "x'); DROP TABLE klienci;--";
    {
        TComponent owner(nullptr);
        TTable t(&owner);
        t.DatabaseName = file_;
        t.TableName = "klienci";
        t.Open();
        t.Edit();
        t.FieldByName("nazwa")->SetAsString(evil);
        t.FieldByName("a\"b c")->SetAsInteger(42);
        t.Post();
        TQuery q(&owner);
        q.DatabaseName = file_;
        q.SQL.SetText("SELECT nazwa FROM klienci WHERE nazwa = :n");
        q.ParamByName("n")->SetAsString(evil);
        q.Open();
        EXPECT_EQ(q.RecordCount(), 1);
        ASSERT_TRUE(t.Locate("a\"b c", Variant(42)));
        EXPECT_EQ(t.FieldByName("nazwa")->AsString(), evil);
    }
    EXPECT_EQ(one("SELECT nazwa || '|' || \"a\"\"b c\" FROM klienci WHERE id = 1"), evil + "|42");
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "4");
}

TEST_F(DbTest, IntegersBeyond32BitsAreNotCut) {
    TComponent owner(nullptr);
    TTable t(&owner);
    t.DatabaseName = file_;
    t.TableName = "klienci";
    t.Open();
    EXPECT_EQ(t.FieldByName("duzo")->AsInteger(), 5);
    t.Next();
    EXPECT_THROW(t.FieldByName("duzo")->AsInteger(), EDatabaseError);
    // An expression column without a declared type reads such a value as a number.
    TQuery q(&owner);
    q.DatabaseName = file_;
    q.SQL.SetText("SELECT duzo * 1 AS d FROM klienci WHERE id = 2");
    q.Open();
    EXPECT_EQ(q.FieldByName("d")->AsFloat(), 5000000000.0);
}

TEST_F(DbTest, FiltersHideRowsAndFindAppliesThemAlways) {
    TComponent owner(nullptr);
    TTable t(&owner);
    t.DatabaseName = file_;
    t.TableName = "klienci";
    t.Open();
    struct Case { const char* filter; int count; };
    const Case cases[] = {
        {"miasto = 'Kraków'", 2},
        {"nazwa = 'Alf*'", 2},
        {"nazwa = 'alf*'", 0}, // letter case counts
        {"saldo > 0 AND aktywny = 1", 1},
        {"saldo < 0 OR [a\"b c] >= 4", 2},
        {"NOT (miasto = 'Kraków')", 2},
        {"uwagi <> 'zwykły'", 3},
        {"id <= 2", 2},
        {"(id = 1) or (id = 3)", 2},
    };
    t.SetFiltered(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        t.SetFilter(Win(c.filter));
        EXPECT_EQ(t.RecordCount(), c.count);
    }
    EXPECT_THROW(t.SetFilter("nazwa = "), EDatabaseError);
    EXPECT_THROW(t.SetFilter("nazwa = 'a"), EDatabaseError);
    t.SetFilter(Win("miasto = 'Kraków'"));
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 4);
    ASSERT_TRUE(t.FindFirst());
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfa");
    ASSERT_TRUE(t.FindNext());
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfabet");
    EXPECT_FALSE(t.FindNext());
    EXPECT_FALSE(t.Found());
    ASSERT_TRUE(t.FindPrior());
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfa");
}

TEST_F(DbTest, BookmarksLocateLookupAndKeys) {
    TComponent owner(nullptr);
    TTable t(&owner);
    t.DatabaseName = file_;
    t.TableName = "klienci";
    t.IndexFieldNames = "nazwa";
    t.Open();
    // Binary order of the stored UTF-8: "Ż" comes after every ASCII letter.
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfa");
    t.Last();
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), Win("Żółw Sp. z o.o."));
    std::string bm = t.Bookmark();
    EXPECT_EQ(bm, "1");
    t.First();
    t.GotoBookmark(bm);
    EXPECT_EQ(t.FieldByName("id")->AsInteger(), 1);
    EXPECT_FALSE(t.BookmarkValid("77"));
    try {
        t.GotoBookmark("77");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Record not found");
    }
    EXPECT_TRUE(t.Locate("miasto;aktywny", VarArrayOf({Variant(Win("Kraków")), Variant(true)})));
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfabet");
    EXPECT_FALSE(t.Locate("miasto", Variant("Warszawa")));
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Alfabet");
    EXPECT_EQ(t.Lookup("nazwa", Variant("Beta"), "miasto").AsString(), Win("Gdańsk"));
    EXPECT_TRUE(t.Lookup("nazwa", Variant("Nikt"), "miasto").IsNull());
    EXPECT_TRUE(t.FindKey({Variant("Beta")}));
    EXPECT_EQ(t.FieldByName("id")->AsInteger(), 3);
    EXPECT_FALSE(t.FindKey({Variant("Bet")}));
    t.FindNearest({Variant("Alfaz")});
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Beta");
    t.FindNearest({Variant("Zz")});
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), Win("Żółw Sp. z o.o."));
    EXPECT_THROW(t.FindKey({Variant("a"), Variant("b")}), EListError);
    // Without IndexFieldNames the primary key is the key.
    TTable z(&owner);
    z.DatabaseName = file_;
    z.TableName = "zamowienia";
    z.Open();
    EXPECT_TRUE(z.FindKey({Variant(3)}));
    EXPECT_EQ(z.FieldByName("towar")->AsString(), "Gumka");
}

TEST_F(DbTest, QueriesBindParametersAndRunOneStatement) {
    TComponent owner(nullptr);
    TQuery q(&owner);
    q.DatabaseName = file_;
    q.SQL.SetText("SELECT nazwa FROM klienci -- :notme\n"
                  "WHERE miasto = :miasto AND nazwa <> ':nie' /* :ani */ AND id > :min OR id = :MIASTO");
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.Params.Items(0)->Name, "miasto");
    EXPECT_EQ(q.Params.Items(1)->Name, "min");
    q.ParamByName("miasto")->SetAsString(Win("Kraków"));
    EXPECT_EQ(q.ParamByName("miasto")->DataType, ftString);
    EXPECT_THROW(q.Open(), EDatabaseError); // :min has no value
    q.ParamByName("min")->SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("nazwa")->AsString(), "Alfabet");
    EXPECT_FALSE(q.CanModify());
    try {
        q.Edit();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Cannot modify a read-only dataset");
    }
    // A change to SQL closes the query and keeps values of names that stay.
    q.SQL.SetText("SELECT count(*) AS n FROM klienci WHERE id > :min");
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.FieldByName("n")->AsInteger(), 2);

    q.SQL.SetText("UPDATE zamowienia SET ilosc = ilosc + :d WHERE klient = :k");
    q.ParamByName("d")->SetAsInteger(1);
    q.ParamByName("k")->SetAsInteger(1);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_THROW(q.Open(), EDatabaseError); // no result set

    // Text after the statement is refused and never run.
    q.SQL.SetText("DELETE FROM zamowienia WHERE nr = 1; DROP TABLE klienci");
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);
    q.SQL.SetText("DELETE FROM zamowienia WHERE nr = 1; -- done\n /* really */ ");
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "4");
    EXPECT_EQ(one("SELECT group_concat(nr || ':' || ilosc) FROM zamowienia"), "2:3,3:1,4:3");
}

TEST_F(DbTest, RollbackUndoesATablePostAndRereads) {
    TComponent owner(nullptr);
    auto* db = new TDatabase(&owner);
    db->SetDatabaseName("sklep");
    db->Params.Add("PATH=" + file_);
    TTable t(&owner);
    t.DatabaseName = "Sklep";
    t.TableName = "klienci";
    t.Open();
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    t.Edit();
    t.FieldByName("nazwa")->SetAsString("Zmieniony");
    t.Post();
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), "Zmieniony");
    db->Rollback();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(t.FieldByName("nazwa")->AsString(), Win("Żółw Sp. z o.o."));
    db->StartTransaction();
    t.Delete();
    db->Commit();
    EXPECT_THROW(db->Commit(), EDatabaseError);
    db->Close();
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "3");
    EXPECT_EQ(one("SELECT count(*) FROM klienci WHERE nazwa = 'Zmieniony'"), "0");
}

class CountingLink : public TDataLink {
public:
    int active = 0, changed = 0, record = 0;
    void ActiveChanged() override { ++active; }
    void DataSetChanged() override { ++changed; }
    void RecordChanged(TField*) override { ++record; }
};

TEST_F(DbTest, DataSourcesTellTheirLinks) {
    TComponent owner(nullptr);
    auto* t = new TTable(&owner);
    t->DatabaseName = file_;
    t->TableName = "klienci";
    auto* src = new TDataSource(&owner);
    src->SetDataSet(t);
    CountingLink link;
    link.SetDataSource(src);
    int changes = 0;
    src->OnDataChange = [&](TObject*) { ++changes; };
    EXPECT_FALSE(link.Active());
    t->Open();
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(src->State(), dsBrowse);
    int before = link.changed;
    t->Next();
    EXPECT_GT(link.changed, before);
    t->DisableControls();
    before = link.changed;
    t->Next();
    EXPECT_EQ(link.changed, before);
    t->EnableControls();
    EXPECT_GT(link.changed, before);
    src->Edit();
    EXPECT_EQ(src->State(), dsEdit);
    t->FieldByName("miasto")->SetAsString("X");
    EXPECT_EQ(link.record, 1);
    t->Cancel();
    EXPECT_GT(changes, 0);
    delete t;
    EXPECT_EQ(src->DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

} // namespace
