// Live queries: a SELECT of plain columns of one table is edited through that
// table; every other query stays read-only and shows the same rows.
#include "DbFixture.h"

#include <memory>

namespace {

TEST(LiveSelectScan, RowidGoesAfterTheLeadingSelectOfOneTable) {
    struct Case {
        const char* sql;
        bool live;
    };
    const Case cases[] = {
        {"SELECT * FROM t", true},
        {"  select a, b FROM t WHERE a = ? ORDER BY b LIMIT 3", true},
        {"/* x */ SELECT a FROM t -- DISTINCT\n", true},
        {"SELECT a FROM t WHERE b IN (SELECT b FROM u GROUP BY b)", true},
        {"SELECT a FROM t WHERE a = 'x, JOIN y'", true},
        {"SELECT \"group\" FROM t", true},
        {"SELECT DISTINCT a FROM t", false},
        {"SELECT ALL a FROM t", false},
        {"SELECT a, count(*) FROM t GROUP BY a", false},
        {"SELECT a FROM t UNION SELECT a FROM u", false},
        {"SELECT a FROM t EXCEPT SELECT a FROM u", false},
        {"SELECT t.a FROM t JOIN u ON u.b = t.b", false},
        {"SELECT a FROM t, u", false},
        {"WITH w AS (SELECT 1) SELECT * FROM w", false},
        {"VALUES (1)", false},
        {"UPDATE t SET a = 1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const size_t at = LiveSelectRowidAt(c.sql);
        EXPECT_EQ(at != std::string::npos, c.live) << c.sql;
        if (c.live) {
            EXPECT_TRUE(std::string_view(c.sql).substr(0, at).ends_with("SELECT") ||
                        std::string_view(c.sql).substr(0, at).ends_with("select"))
                << c.sql;
        }
    }
}

class LiveQueryTest : public DbTest {
protected:
    std::unique_ptr<TQuery> query(const std::string& sql, bool live = true) {
        auto q = std::make_unique<TQuery>(&owner_);
        q->DatabaseName = file_;
        q->RequestLive = live;
        q->SQL.SetText(sql);
        q->Open();
        return q;
    }
    TComponent owner_{nullptr};
};

TEST_F(LiveQueryTest, OnlyPlainColumnsOfOneTableAreLive) {
    exec("CREATE TABLE cienie (rowid TEXT, x INTEGER); INSERT INTO cienie VALUES ('a', 1)");
    struct Case {
        const char* sql;
        bool live;
        int rows, fields;
    };
    const Case cases[] = {
        {"SELECT * FROM klienci", true, 4, 9},
        {"SELECT nazwa, miasto FROM klienci WHERE miasto = 'Kraków' ORDER BY nazwa", true, 2, 2},
        {"select k.id, k.nazwa from klienci k", true, 4, 2},
        {"SELECT nazwa FROM klienci WHERE id IN (SELECT klient FROM zamowienia)", true, 3, 1},
        {"SELECT nazwa AS n FROM klienci", false, 4, 1},
        {"SELECT upper(nazwa) FROM klienci", false, 4, 1},
        {"SELECT nazwa, 1 FROM klienci", false, 4, 2},
        {"SELECT count(*) FROM klienci", false, 1, 1},
        {"SELECT DISTINCT miasto FROM klienci", false, 3, 1},
        {"SELECT miasto, count(*) FROM klienci GROUP BY miasto", false, 3, 2},
        {"SELECT k.nazwa, z.towar FROM klienci k JOIN zamowienia z ON z.klient = k.id", false, 4, 2},
        {"SELECT nazwa FROM (SELECT nazwa FROM klienci)", false, 4, 1},
        {"SELECT nazwa FROM klienci UNION SELECT towar FROM zamowienia", false, 8, 1},
        {"SELECT x FROM cienie", false, 1, 1},
    };
    for (const Case& c : cases) {
        auto live = query(Win(c.sql));
        EXPECT_EQ(live->CanModify(), c.live) << c.sql;
        EXPECT_EQ(live->RecordCount(), c.rows) << c.sql;
        EXPECT_EQ(live->FieldCount(), c.fields) << c.sql << ": the rowid is no field";
        auto plain = query(Win(c.sql), false);
        EXPECT_FALSE(plain->CanModify()) << c.sql;
        for (int i = 0; i < c.fields; ++i)
            EXPECT_EQ(live->Fields(i)->AsString(), plain->Fields(i)->AsString()) << c.sql;
    }
}

TEST_F(LiveQueryTest, EditsInsertsAndDeletesReachTheTable) {
    const std::string evil = "x'); DROP TABLE klienci;--";
    {
        auto q = query(Win("SELECT nazwa, miasto FROM klienci WHERE miasto <> 'Gdańsk' ORDER BY nazwa"));
        ASSERT_EQ(q->FieldByName("nazwa")->AsString(), "Alfa");
        q->Next();
        q->Edit();
        q->FieldByName("miasto")->SetAsString(evil);
        q->Post();
        EXPECT_EQ(q->FieldByName("nazwa")->AsString(), "Alfabet") << "the cursor stays on the row";
        EXPECT_EQ(q->FieldByName("miasto")->AsString(), evil);

        q->Insert();
        q->FieldByName("nazwa")->SetAsString(Win("Ćma"));
        q->FieldByName("miasto")->SetAsString(Win("Łódź"));
        q->Post();
        EXPECT_EQ(q->RecordCount(), 4);
        EXPECT_EQ(q->FieldByName("nazwa")->AsString(), Win("Ćma"));

        q->First();
        q->Delete();
        EXPECT_EQ(q->FieldByName("nazwa")->AsString(), "Alfabet");
        EXPECT_EQ(q->RecordCount(), 3);
    }
    EXPECT_EQ(disk("SELECT nazwa, miasto FROM klienci ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"Żółw Sp. z o.o.", "Łódź"},
                                                     {"Beta", "Gdańsk"},
                                                     {"Alfabet", evil},
                                                     {"Ćma", "Łódź"}}));
    // Only the changed column was written: the arrow outside Windows-1250 stays.
    EXPECT_EQ(one("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

TEST_F(LiveQueryTest, ARowChangedElsewhereIsNotOverwritten) {
    auto q = query("SELECT id, nazwa FROM klienci ORDER BY id");
    exec("UPDATE klienci SET nazwa = 'Inna' WHERE id = 1");
    q->Edit();
    q->FieldByName("nazwa")->SetAsString("Moja");
    try {
        q->Post();
        FAIL() << "posted over another connection's change";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Record changed by another user");
    }
    q->Cancel();
    EXPECT_EQ(one("SELECT nazwa FROM klienci WHERE id = 1"), "Inna");
}

TEST_F(LiveQueryTest, ParametersAndTheRowidStayApart) {
    auto q = std::make_unique<TQuery>(&owner_);
    q->DatabaseName = file_;
    q->RequestLive = true;
    q->SQL.SetText("SELECT towar, ilosc FROM zamowienia WHERE klient = :k");
    q->ParamByName("k")->SetAsInteger(1);
    q->Open();
    ASSERT_TRUE(q->CanModify());
    EXPECT_EQ(q->RecordCount(), 2);
    q->Edit();
    q->FieldByName("ilosc")->SetAsInteger(11);
    q->Post();
    EXPECT_EQ(one("SELECT group_concat(ilosc) FROM zamowienia WHERE klient = 1"), "11,2");
    // A bookmark is the row's own id, not its place.
    EXPECT_EQ(q->Bookmark(), "1");
}

} // namespace
