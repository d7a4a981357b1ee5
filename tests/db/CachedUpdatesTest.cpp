#include "DbFixture.h"

namespace {

// Changes stay in memory until applied; cancelling and reverting bring the
// stored records back; applying writes them all.
TEST_F(DbTest, CachedUpdatesReachTheFileOnlyWhenApplied) {
    TComponent owner(nullptr);
    auto* t = new TTable(&owner);
    t->DatabaseName = file_;
    t->TableName = "klienci";
    t->Open();
    EXPECT_THROW(t->ApplyUpdates(), EDatabaseError);
    t->SetCachedUpdates(true);
    auto change = [&] {
        t->First();
        t->Edit();
        t->FieldByName("miasto")->SetAsString("Sopot");
        t->Post();
        t->Next();
        t->Delete();
        t->AppendRecord({Variant::Null(), Variant(Win("Nowa → firma")), Variant("Puck")});
    };
    change();
    EXPECT_TRUE(t->UpdatesPending());
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_EQ(one("SELECT miasto FROM klienci WHERE id = 1"), "Łódź");
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "4");
    t->First();
    EXPECT_EQ(t->FieldByName("miasto")->OldValue().AsString(), Win("Łódź"));
    t->CancelUpdates();
    EXPECT_FALSE(t->UpdatesPending());
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_EQ(t->FieldByName("miasto")->AsString(), Win("Łódź"));
    // RevertRecord undoes one record only.
    change();
    t->First();
    t->RevertRecord();
    EXPECT_EQ(t->FieldByName("miasto")->AsString(), Win("Łódź"));
    EXPECT_TRUE(t->UpdatesPending());
    t->ApplyUpdates();
    EXPECT_FALSE(t->UpdatesPending());
    t->Close();
    EXPECT_EQ(one("SELECT miasto FROM klienci WHERE id = 1"), "Łódź");
    EXPECT_EQ(one("SELECT count(*) FROM klienci WHERE id = 2"), "0");
    EXPECT_EQ(one("SELECT miasto FROM klienci WHERE nazwa LIKE 'Nowa%'"), "Puck");
    EXPECT_EQ(one("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

// A failing change leaves the file and the pending changes as they were.
TEST_F(DbTest, ApplyUpdatesIsAllOrNothing) {
    TComponent owner(nullptr);
    auto* t = new TTable(&owner);
    t->DatabaseName = file_;
    t->TableName = "klienci";
    t->Open();
    t->SetCachedUpdates(true);
    t->Edit();
    t->FieldByName("miasto")->SetAsString("Sopot");
    t->Post();
    t->Last();
    t->Delete();
    // Another program removes the first record meanwhile: its change finds no row.
    exec("DELETE FROM klienci WHERE id = 1");
    EXPECT_THROW(t->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(t->UpdatesPending());
    EXPECT_EQ(one("SELECT count(*) FROM klienci WHERE id = 4"), "1");
    t->CancelUpdates();
    t->Close();
    EXPECT_EQ(one("SELECT count(*) FROM klienci"), "3");
}

// What a modify compares besides the rowid when another program changed the
// record after it was read.
TEST_F(DbTest, UpdateModeFindsTheRecordAsItWasRead) {
    struct Case { TUpdateMode mode; const char* other; bool refused; };
    const Case cases[] = {
        {upWhereAll, "UPDATE klienci SET saldo = 1 WHERE id = 1", true},
        {upWhereChanged, "UPDATE klienci SET saldo = 1 WHERE id = 1", false},
        // Memo and other blob columns are never compared.
        {upWhereAll, "UPDATE klienci SET uwagi = 'inne' WHERE id = 1", false},
        {upWhereChanged, "UPDATE klienci SET miasto = 'Hel' WHERE id = 1", true},
        {upWhereKeyOnly, "UPDATE klienci SET miasto = 'Hel' WHERE id = 1", false},
        {upWhereAll, "UPDATE klienci SET nazwa = nazwa WHERE id = 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        MakeSqliteFile(file_ + ".tmp");
        std::filesystem::rename(file_ + ".tmp", file_);
        TComponent owner(nullptr);
        auto* t = new TTable(&owner);
        t->DatabaseName = file_;
        t->TableName = "klienci";
        t->UpdateMode = c.mode;
        t->Open();
        exec(c.other);
        t->Edit();
        t->FieldByName("miasto")->SetAsString("Sopot");
        if (c.refused) {
            EXPECT_THROW(t->Post(), EDatabaseError);
            t->Cancel();
        } else {
            t->Post();
        }
        t->Close();
        EXPECT_EQ(one("SELECT miasto = 'Sopot' FROM klienci WHERE id = 1"), c.refused ? "0" : "1");
    }
}

} // namespace
