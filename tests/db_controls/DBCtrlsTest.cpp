#include "platform/db/controls/DBCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/vcl/Forms.h"

#include "tests/support/SqliteFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class DBCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/korvane-dbc-XXXXXX";
        home_ = mkdtemp(tmpl);
        ::setenv("KORVANE_HOME", home_.c_str(), 1);
        file_ = home_ + "/sklep.sqlite";
        MakeSqliteFile(file_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // A text column holding the letters a check box knows.
        sqlite3_exec(db, "ALTER TABLE klienci ADD COLUMN vip CHAR(1); UPDATE klienci SET vip = 'Y' WHERE id = 1;"
                         "UPDATE klienci SET vip = 'n' WHERE id = 2", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        form_ = new TForm(nullptr);
        table_ = new TTable(form_);
        table_->DatabaseName = file_;
        table_->TableName = "klienci";
        source_ = new TDataSource(form_);
        source_->SetDataSet(table_);
    }
    void TearDown() override {
        delete form_;
        std::filesystem::remove_all(home_);
    }
    std::string disk(const std::string& sql) const { return ReadSqliteValue(file_, sql); }
    std::string home_, file_;
    TForm* form_ = nullptr;
    TTable* table_ = nullptr;
    TDataSource* source_ = nullptr;
};

TEST_F(DBCtrlsTest, EditShowsTheFieldAndWritesItBack) {
    auto* e = new TDBEdit(form_);
    e->SetParent(form_);
    e->SetDataSource(source_);
    e->SetDataField("miasto");
    EXPECT_EQ(e->Text(), "");
    table_->Open();
    EXPECT_EQ(e->Text(), charsets::Utf8ToWin("Łódź"));
    table_->Next();
    EXPECT_EQ(e->Text(), charsets::Utf8ToWin("Kraków"));
    e->SetText(charsets::Utf8ToWin("Toruń"));
    EXPECT_EQ(table_->State(), dsEdit);
    table_->Post();
    // Editing another column keeps the row's "→" intact.
    table_->First();
    e->SetText("Opole");
    table_->Post();
    table_->Close();
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 2"), "Toruń");
    EXPECT_EQ(disk("SELECT miasto || '|' || uwagi FROM klienci WHERE id = 1"), "Opole|strzałka → w tekście");
}

TEST_F(DBCtrlsTest, CheckBoxReadsAnyOfItsValuesAndWritesTheFirst) {
    auto* c = new TDBCheckBox(form_);
    c->SetParent(form_);
    c->ValueChecked = "T;Y";
    c->ValueUnchecked = "N";
    c->SetDataSource(source_);
    c->SetDataField("vip");
    table_->Open();
    EXPECT_EQ(c->State(), cbChecked);
    table_->Next();
    EXPECT_EQ(c->State(), cbUnchecked); // "n" is not among the checked values
    c->SetChecked(true);
    EXPECT_EQ(table_->FieldByName("vip")->AsString(), "T");
    table_->Post();
    table_->Next();
    EXPECT_EQ(c->State(), cbGrayed); // null
    // A boolean field is checked by its value.
    auto* b = new TDBCheckBox(form_);
    b->SetParent(form_);
    b->SetDataSource(source_);
    b->SetDataField("aktywny");
    table_->First();
    EXPECT_TRUE(b->Checked());
    b->SetChecked(false);
    table_->Post();
    table_->Close();
    EXPECT_EQ(disk("SELECT vip FROM klienci WHERE id = 2"), "T");
    EXPECT_EQ(disk("SELECT aktywny FROM klienci WHERE id = 1"), "0");
}

} // namespace
