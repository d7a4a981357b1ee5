#include "platform/db/controls/DBCtrls.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Charsets.h"
#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include "tests/support/SqliteFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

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
    // A second table on the same file, with its own source.
    TDataSource* other(const std::string& tableName, TTable** table = nullptr) {
        auto* t = new TTable(form_);
        t->DatabaseName = file_;
        t->TableName = tableName;
        auto* s = new TDataSource(form_);
        s->SetDataSet(t);
        if (table) *table = t;
        return s;
    }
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

// PNG bytes of a w x h picture in one colour.
std::string png(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes.toStdString();
}

TEST_F(DBCtrlsTest, ChoiceControlsShowTheRecordAndWriteWhatIsPicked) {
    auto* text = new TDBText(form_);
    auto* memo = new TDBMemo(form_);
    auto* list = new TDBListBox(form_);
    auto* combo = new TDBComboBox(form_);
    auto* radio = new TDBRadioGroup(form_);
    const char* fields[] = {"nazwa", "uwagi", "miasto", "miasto", "vip"};
    TWinControl* parented[] = {memo, list, combo, radio};
    for (TWinControl* c : parented) c->SetParent(form_);
    text->SetParent(form_);
    TFieldControl* all[] = {text, memo, list, combo, radio};
    for (int i = 0; i < 5; ++i) {
        all[i]->SetDataSource(source_);
        all[i]->SetDataField(fields[i]);
    }
    for (const char* city : {"Łódź", "Kraków", "Gdańsk", "Wrocław"}) {
        list->Items()->Add(charsets::Utf8ToWin(city));
        combo->Items()->Add(charsets::Utf8ToWin(city));
    }
    radio->Items()->Add("Tak");
    radio->Items()->Add("Nie");
    radio->Values()->Add("Y");
    radio->Values()->Add("n");
    table_->Open();
    EXPECT_EQ(text->Caption(), charsets::Utf8ToWin("Żółw Sp. z o.o."));
    EXPECT_EQ(memo->Text(), charsets::Utf8ToWin("strzałka &#8594; w tekście")); // no Windows-1250 byte for "→"
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(radio->ItemIndex(), 0);
    EXPECT_EQ(radio->Value(), "Y");
    table_->Next();
    EXPECT_EQ(text->Caption(), "Alfa");
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(radio->Value(), "n");
    EXPECT_EQ(radio->ItemIndex(), 1);
    table_->Next();
    EXPECT_EQ(radio->ItemIndex(), -1); // null matches no button
    // A pick by the user writes the choice's text, or the button's value.
    table_->Prior();
    list->SetItemIndex(3);
    EXPECT_EQ(table_->State(), dsBrowse); // set by the program: not a pick
    list->Click();
    EXPECT_EQ(table_->State(), dsEdit);
    radio->SetItemIndex(0);
    radio->Click();
    memo->SetText("nowe uwagi");
    table_->Post();
    EXPECT_EQ(combo->Text(), charsets::Utf8ToWin("Wrocław"));
    // Text typed into the combo box's edit is written as it comes.
    combo->SetText("Puck");
    EXPECT_EQ(table_->FieldByName("miasto")->AsString(), "Puck");
    table_->Cancel();
    EXPECT_EQ(combo->Text(), charsets::Utf8ToWin("Wrocław"));
    // Writing Value checks the matching button; an unknown one checks none.
    radio->SetValue("n");
    EXPECT_EQ(radio->ItemIndex(), 1);
    radio->SetValue("x");
    EXPECT_EQ(radio->ItemIndex(), -1);
    // Read-only controls show but never write.
    list->SetReadOnly(true);
    list->SetItemIndex(2);
    list->Click();
    EXPECT_EQ(table_->State(), dsBrowse);
    EXPECT_EQ(list->ItemIndex(), 3);
    table_->Close();
    EXPECT_EQ(text->Caption(), "");
    EXPECT_EQ(disk("SELECT miasto || '|' || vip || '|' || uwagi FROM klienci WHERE id = 2"), "Wrocław|Y|nowe uwagi");
    EXPECT_EQ(disk("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

TEST_F(DBCtrlsTest, MemoWithoutAutoDisplayLoadsOnRequest) {
    auto* memo = new TDBMemo(form_);
    memo->SetParent(form_);
    memo->SetAutoDisplay(false);
    memo->SetDataSource(source_);
    memo->SetDataField("miasto");
    table_->Open();
    EXPECT_EQ(memo->Text(), "");
    memo->LoadMemo();
    EXPECT_EQ(memo->Text(), charsets::Utf8ToWin("Łódź"));
    table_->Next();
    EXPECT_EQ(memo->Text(), "");
    EXPECT_EQ(table_->State(), dsBrowse);
}

TEST_F(DBCtrlsTest, NavigatorButtonsMoveAndEditTheDataSet) {
    auto* nav = new TDBNavigator(form_);
    nav->SetParent(form_);
    nav->SetDataSource(source_);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(nav->Buttons(TNavigateBtn(i))->Enabled()) << i;
    table_->Open();
    auto enabled = [&] {
        std::string s;
        for (int i = 0; i < 10; ++i) s += nav->Buttons(TNavigateBtn(i))->Enabled() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(enabled(), "0011111001");
    nav->BtnClick(nbNext);
    EXPECT_EQ(table_->FieldByName("id")->AsInteger(), 2);
    EXPECT_EQ(enabled(), "1111111001");
    nav->BtnClick(nbLast);
    EXPECT_EQ(enabled(), "1100111001");
    nav->BtnClick(nbEdit);
    EXPECT_EQ(enabled(), "0000000110");
    table_->FieldByName("miasto")->SetAsString("Opole");
    nav->BtnClick(nbPost);
    // Delete asks first: a cancelled question keeps the record.
    std::string asked;
    int answer = mrCancel;
    SetDialogHook([&](TDialogRequest& r) {
        asked = r.text;
        r.result = answer;
        return true;
    });
    nav->BtnClick(nbDelete);
    EXPECT_EQ(asked, charsets::Utf8ToWin("Usunąć rekord?"));
    EXPECT_EQ(table_->RecordCount(), 4);
    answer = mrOk;
    nav->BtnClick(nbDelete);
    EXPECT_EQ(table_->RecordCount(), 3);
    nav->SetConfirmDelete(false);
    asked.clear();
    nav->BtnClick(nbFirst);
    nav->BtnClick(nbDelete);
    EXPECT_EQ(asked, "");
    SetDialogHook(nullptr);
    // A click on a button does what BtnClick does.
    nav->Buttons(nbInsert)->Click();
    EXPECT_EQ(table_->State(), dsInsert);
    table_->FieldByName("nazwa")->SetAsString("Nowa");
    nav->Buttons(nbPost)->Click();
    nav->Hints()->SetStrings(2, "Dalej");
    EXPECT_EQ(nav->Buttons(nbNext)->Hint(), "Dalej");
    table_->Close();
    EXPECT_EQ(disk("SELECT group_concat(nazwa || ':' || ifnull(miasto, ''), ',') FROM klienci ORDER BY id"),
              "Alfa:Kraków,Beta:Gdańsk,Nowa:");
}

TEST_F(DBCtrlsTest, LookupControlsWriteTheKeyOfThePickedRow) {
    TTable* orders = nullptr;
    TDataSource* orderSource = other("zamowienia", &orders);
    auto* combo = new TDBLookupComboBox(form_);
    auto* list = new TDBLookupListBox(form_);
    TDBLookupControl* both[] = {combo, list};
    for (TDBLookupControl* c : both) {
        c->SetParent(form_);
        c->SetDataSource(orderSource);
        c->SetDataField("klient");
        c->SetListSource(source_);
        c->SetKeyField("id");
        c->SetListField("miasto;nazwa");
        c->SetListFieldIndex(1);
    }
    table_->Open();
    orders->Open();
    EXPECT_EQ(combo->Text(), charsets::Utf8ToWin("Żółw Sp. z o.o."));
    EXPECT_EQ(combo->KeyValue().AsInteger(), 1);
    orders->Last(); // klient 3
    EXPECT_EQ(combo->Text(), "Beta");
    EXPECT_EQ(list->SelectedText(), "Beta");
    // KeyValue written by a program selects the row and writes the field.
    combo->SetKeyValue(Variant(4));
    EXPECT_EQ(orders->State(), dsEdit);
    EXPECT_EQ(list->SelectedText(), "Alfabet");
    orders->Post();
    // The drop-down list, closed with its selection taken.
    orders->First();
    combo->DropDown();
    EXPECT_TRUE(combo->ListVisible());
    combo->CloseUp(false);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(orders->State(), dsBrowse);
    // An unknown key shows nothing.
    list->SetKeyValue(Variant(99));
    EXPECT_EQ(list->SelectedText(), "");
    orders->Cancel();
    orders->Close();
    EXPECT_EQ(disk("SELECT klient FROM zamowienia WHERE nr = 4"), "4");
    EXPECT_EQ(disk("SELECT klient FROM zamowienia WHERE nr = 1"), "1");
}

TEST_F(DBCtrlsTest, ImageShowsThePictureOfItsBlobAndWritesAPictureGiven) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE zamowienia SET zdjecie = ? WHERE nr = 1", -1, &st, nullptr);
    const std::string red = png(12, 7, Qt::red);
    sqlite3_bind_blob(st, 1, red.data(), int(red.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
    TTable* orders = nullptr;
    TDataSource* s = other("zamowienia", &orders);
    auto* img = new TDBImage(form_);
    img->SetParent(form_);
    img->SetDataSource(s);
    img->SetDataField("zdjecie");
    orders->Open();
    ASSERT_NE(img->Picture()->Graphic(), nullptr);
    EXPECT_EQ(img->Picture()->Width(), 12);
    EXPECT_EQ(img->Picture()->Height(), 7);
    EXPECT_EQ(img->Picture()->Graphic()->Image().pixelColor(3, 3), QColor(Qt::red));
    orders->Next();
    EXPECT_EQ(img->Picture()->Width(), 0);
    EXPECT_EQ(orders->State(), dsBrowse);
    // A picture given is written into the field.
    TPicture blue;
    blue.Bitmap()->LoadFromBytes(png(5, 9, Qt::blue));
    img->SetPicture(&blue);
    EXPECT_EQ(orders->State(), dsEdit);
    orders->Post();
    // Through the clipboard: copied from one record, pasted into the next.
    img->CopyToClipboard();
    orders->Next();
    EXPECT_EQ(img->Picture()->Width(), 0);
    img->PasteFromClipboard();
    EXPECT_EQ(img->Picture()->Width(), 5);
    orders->Post();
    img->CutToClipboard();
    EXPECT_TRUE(orders->FieldByName("zdjecie")->IsNull());
    orders->Cancel();
    orders->Close();
    EXPECT_EQ(disk("SELECT length(zdjecie) > 0 FROM zamowienia WHERE nr = 3"), "1");
    QImage back;
    std::vector<std::vector<std::string>> rows = ReadSqlite(file_, "SELECT zdjecie FROM zamowienia WHERE nr = 2");
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(back.loadFromData(QByteArray::fromStdString(rows[0][0])));
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(disk("SELECT length(zdjecie) FROM zamowienia WHERE nr = 1"), std::to_string(red.size()));
}

TEST_F(DBCtrlsTest, GridShowsTheRowsAndFollowsTheCurrentRecord) {
    auto* grid = new TDBGrid(form_);
    grid->SetParent(form_);
    grid->SetDataSource(source_);
    table_->Open();
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(grid->ColCount(), table_->FieldCount() + 1);
    EXPECT_EQ(grid->CellAt(2, 0), "nazwa");
    EXPECT_EQ(grid->CellAt(2, 3), "Beta");
    EXPECT_EQ(grid->CellAt(6, 2), "False"); // aktywny
    EXPECT_EQ(grid->CellAt(9, 2), "5000000000"); // beyond the 32-bit field: shown as stored
    EXPECT_EQ(grid->Row(), 1);
    table_->Last();
    EXPECT_EQ(grid->Row(), 4);
    grid->SetRow(2);
    grid->Click();
    EXPECT_EQ(table_->FieldByName("nazwa")->AsString(), "Alfa");
    table_->Edit();
    table_->FieldByName("nazwa")->SetAsString("Alfa 2");
    EXPECT_EQ(grid->CellAt(2, 2), "Alfa 2");
    table_->Cancel();
    EXPECT_EQ(grid->CellAt(2, 2), "Alfa");
}

// What a person does on the widgets reaches the fields: typing, picking a
// lookup row, selecting a grid row.
TEST_F(DBCtrlsTest, UserInputOnTheWidgetsReachesTheFields) {
    auto* edit = new TDBEdit(form_);
    edit->SetParent(form_);
    edit->SetDataSource(source_);
    edit->SetDataField("miasto");
    TTable* orders = nullptr;
    TDataSource* orderSource = other("zamowienia", &orders);
    auto* lookup = new TDBLookupListBox(form_);
    lookup->SetParent(form_);
    lookup->SetDataSource(orderSource);
    lookup->SetDataField("klient");
    lookup->SetListSource(source_);
    lookup->SetKeyField("id");
    lookup->SetListField("nazwa");
    auto* grid = new TDBGrid(form_);
    grid->SetParent(form_);
    grid->SetDataSource(source_);
    table_->Open();
    orders->Open();
    auto* line = edit->Widget()->findChild<QLineEdit*>();
    if (!line) line = qobject_cast<QLineEdit*>(edit->Widget());
    ASSERT_TRUE(line);
    line->setFocus();
    line->end(false);
    for (QChar ch : QString("x")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(line, &press);
    }
    EXPECT_EQ(table_->State(), dsEdit);
    EXPECT_EQ(table_->FieldByName("miasto")->AsString(), charsets::Utf8ToWin("Łódźx"));
    table_->Post();
    // Row 3 of the list is "Beta", id 3.
    auto* list = qobject_cast<QListWidget*>(lookup->Widget());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 4);
    list->setCurrentRow(2);
    EXPECT_EQ(orders->FieldByName("klient")->AsInteger(), 3);
    orders->Post();
    auto* cells = qobject_cast<QTableWidget*>(grid->Widget());
    ASSERT_TRUE(cells);
    cells->setCurrentCell(4, 2);
    EXPECT_EQ(table_->FieldByName("nazwa")->AsString(), "Alfabet");
    EXPECT_EQ(edit->Text(), charsets::Utf8ToWin("Kraków"));
    // A cell edited in place writes its field; a read-only grid takes no edits.
    cells->item(3, 3)->setText(QString::fromUtf8("Sopot"));
    EXPECT_EQ(table_->State(), dsEdit);
    EXPECT_EQ(table_->FieldByName("nazwa")->AsString(), "Beta");
    EXPECT_EQ(table_->FieldByName("miasto")->AsString(), "Sopot");
    table_->Post();
    EXPECT_TRUE(cells->item(2, 3)->flags() & Qt::ItemIsEditable);
    grid->SetReadOnly(true);
    EXPECT_FALSE(cells->item(2, 3)->flags() & Qt::ItemIsEditable);
    table_->Close();
    orders->Close();
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 1"), "Łódźx");
    EXPECT_EQ(disk("SELECT klient FROM zamowienia WHERE nr = 1"), "3");
    EXPECT_EQ(disk("SELECT miasto FROM klienci WHERE id = 3"), "Sopot");
}

} // namespace
