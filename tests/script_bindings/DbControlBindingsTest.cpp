#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/db/controls/DBCtrls.h"
#include "platform/rtl/Charsets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "script/bindings/ScriptForms.h"
#include "script/engine/Engine.h"

#include "tests/support/SqliteFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const char* const kDbCtKeys = R"(
TDBEDIT.CREATE F v
TDBEDIT.FIELD R -
TDBEDIT.BORDERSTYLE W -
TDBEDIT.COLOR W -
TDBEDIT.CTL3D W -
TDBEDIT.DATAFIELD W -
TDBEDIT.DATASOURCE W -
TDBEDIT.DRAGCURSOR W -
TDBEDIT.DRAGMODE W -
TDBEDIT.ENABLED W -
TDBEDIT.FONT W -
TDBEDIT.PARENTCOLOR W -
TDBEDIT.PARENTCTL3D W -
TDBEDIT.PARENTFONT W -
TDBEDIT.PARENTSHOWHINT W -
TDBEDIT.POPUPMENU W -
TDBEDIT.READONLY W -
TDBEDIT.SHOWHINT W -
TDBEDIT.TABORDER W -
TDBEDIT.TABSTOP W -
TDBEDIT.VISIBLE W -
TDBEDIT.AUTOSELECT W -
TDBEDIT.AUTOSIZE W -
TDBEDIT.CHARCASE W -
TDBEDIT.MAXLENGTH W -
TDBEDIT.PASSWORDCHAR W -
TDBTEXT.CREATE F v
TDBTEXT.FIELD R -
TDBTEXT.ALIGN W -
TDBTEXT.COLOR W -
TDBTEXT.DATAFIELD W -
TDBTEXT.DATASOURCE W -
TDBTEXT.DRAGCURSOR W -
TDBTEXT.DRAGMODE W -
TDBTEXT.ENABLED W -
TDBTEXT.FONT W -
TDBTEXT.PARENTCOLOR W -
TDBTEXT.PARENTFONT W -
TDBTEXT.PARENTSHOWHINT W -
TDBTEXT.POPUPMENU W -
TDBTEXT.SHOWHINT W -
TDBTEXT.VISIBLE W -
TDBTEXT.ALIGNMENT W -
TDBTEXT.AUTOSIZE W -
TDBTEXT.TRANSPARENT W -
TDBTEXT.WORDWRAP W -
TDBCHECKBOX.CREATE F v
TDBCHECKBOX.FIELD R -
TDBCHECKBOX.COLOR W -
TDBCHECKBOX.CTL3D W -
TDBCHECKBOX.DATAFIELD W -
TDBCHECKBOX.DATASOURCE W -
TDBCHECKBOX.DRAGCURSOR W -
TDBCHECKBOX.DRAGMODE W -
TDBCHECKBOX.ENABLED W -
TDBCHECKBOX.FONT W -
TDBCHECKBOX.PARENTCOLOR W -
TDBCHECKBOX.PARENTCTL3D W -
TDBCHECKBOX.PARENTFONT W -
TDBCHECKBOX.PARENTSHOWHINT W -
TDBCHECKBOX.POPUPMENU W -
TDBCHECKBOX.READONLY W -
TDBCHECKBOX.SHOWHINT W -
TDBCHECKBOX.TABORDER W -
TDBCHECKBOX.TABSTOP W -
TDBCHECKBOX.VISIBLE W -
TDBCHECKBOX.CHECKED W -
TDBCHECKBOX.STATE W -
TDBCHECKBOX.ALIGNMENT W -
TDBCHECKBOX.ALLOWGRAYED W -
TDBCHECKBOX.CAPTION W -
TDBCHECKBOX.VALUECHECKED W -
TDBCHECKBOX.VALUEUNCHECKED W -
TDBCOMBOBOX.CREATE F v
TDBCOMBOBOX.FIELD R -
TDBCOMBOBOX.COLOR W -
TDBCOMBOBOX.CTL3D W -
TDBCOMBOBOX.DATAFIELD W -
TDBCOMBOBOX.DATASOURCE W -
TDBCOMBOBOX.DRAGMODE W -
TDBCOMBOBOX.DRAGCURSOR W -
TDBCOMBOBOX.ENABLED W -
TDBCOMBOBOX.FONT W -
TDBCOMBOBOX.PARENTCOLOR W -
TDBCOMBOBOX.PARENTCTL3D W -
TDBCOMBOBOX.PARENTFONT W -
TDBCOMBOBOX.PARENTSHOWHINT W -
TDBCOMBOBOX.POPUPMENU W -
TDBCOMBOBOX.READONLY W -
TDBCOMBOBOX.SHOWHINT W -
TDBCOMBOBOX.TABORDER W -
TDBCOMBOBOX.TABSTOP W -
TDBCOMBOBOX.VISIBLE W -
TDBCOMBOBOX.TEXT W -
TDBCOMBOBOX.STYLE W -
TDBCOMBOBOX.DROPDOWNCOUNT W -
TDBCOMBOBOX.ITEMHEIGHT W -
TDBCOMBOBOX.SORTED W -
TDBCOMBOBOX.ITEMS X v
TDBLISTBOX.CREATE F v
TDBLISTBOX.FIELD R -
TDBLISTBOX.ALIGN W -
TDBLISTBOX.BORDERSTYLE W -
TDBLISTBOX.COLOR W -
TDBLISTBOX.CTL3D W -
TDBLISTBOX.DATAFIELD W -
TDBLISTBOX.DATASOURCE W -
TDBLISTBOX.DRAGCURSOR W -
TDBLISTBOX.DRAGMODE W -
TDBLISTBOX.ENABLED W -
TDBLISTBOX.FONT W -
TDBLISTBOX.PARENTCOLOR W -
TDBLISTBOX.PARENTCTL3D W -
TDBLISTBOX.PARENTFONT W -
TDBLISTBOX.PARENTSHOWHINT W -
TDBLISTBOX.POPUPMENU W -
TDBLISTBOX.READONLY W -
TDBLISTBOX.SHOWHINT W -
TDBLISTBOX.TABORDER W -
TDBLISTBOX.TABSTOP W -
TDBLISTBOX.VISIBLE W -
TDBLISTBOX.INTEGRALHEIGHT W -
TDBLISTBOX.ITEMHEIGHT W -
TDBLISTBOX.STYLE W -
TDBLISTBOX.ITEMS X v
TDBRADIOGROUP.CREATE F v
TDBRADIOGROUP.FIELD R -
TDBRADIOGROUP.ALIGN W -
TDBRADIOGROUP.COLOR W -
TDBRADIOGROUP.CTL3D W -
TDBRADIOGROUP.DATAFIELD W -
TDBRADIOGROUP.DATASOURCE W -
TDBRADIOGROUP.DRAGCURSOR W -
TDBRADIOGROUP.DRAGMODE W -
TDBRADIOGROUP.ENABLED W -
TDBRADIOGROUP.FONT W -
TDBRADIOGROUP.PARENTCOLOR W -
TDBRADIOGROUP.PARENTCTL3D W -
TDBRADIOGROUP.PARENTFONT W -
TDBRADIOGROUP.PARENTSHOWHINT W -
TDBRADIOGROUP.POPUPMENU W -
TDBRADIOGROUP.READONLY W -
TDBRADIOGROUP.SHOWHINT W -
TDBRADIOGROUP.TABORDER W -
TDBRADIOGROUP.TABSTOP W -
TDBRADIOGROUP.VISIBLE W -
TDBRADIOGROUP.ITEMINDEX W -
TDBRADIOGROUP.VALUE W -
TDBRADIOGROUP.CAPTION W -
TDBRADIOGROUP.COLUMNS W -
TDBRADIOGROUP.ITEMS X v
TDBRADIOGROUP.VALUES X v
TDBMEMO.CREATE F v
TDBMEMO.FIELD R -
TDBMEMO.ALIGN W -
TDBMEMO.BORDERSTYLE W -
TDBMEMO.COLOR W -
TDBMEMO.CTL3D W -
TDBMEMO.DATAFIELD W -
TDBMEMO.DATASOURCE W -
TDBMEMO.DRAGCURSOR W -
TDBMEMO.DRAGMODE W -
TDBMEMO.ENABLED W -
TDBMEMO.FONT W -
TDBMEMO.PARENTCOLOR W -
TDBMEMO.PARENTCTL3D W -
TDBMEMO.PARENTFONT W -
TDBMEMO.PARENTSHOWHINT W -
TDBMEMO.POPUPMENU W -
TDBMEMO.READONLY W -
TDBMEMO.SHOWHINT W -
TDBMEMO.TABORDER W -
TDBMEMO.TABSTOP W -
TDBMEMO.VISIBLE W -
TDBMEMO.LOADMEMO P -
TDBMEMO.ALIGNMENT W -
TDBMEMO.AUTODISPLAY W -
TDBMEMO.MAXLENGTH W -
TDBMEMO.SCROLLBARS W -
TDBMEMO.WANTTABS W -
TDBMEMO.WORDWRAP W -
TDBIMAGE.CREATE F v
TDBIMAGE.FIELD R -
TDBIMAGE.ALIGN W -
TDBIMAGE.BORDERSTYLE W -
TDBIMAGE.COLOR W -
TDBIMAGE.CTL3D W -
TDBIMAGE.DATAFIELD W -
TDBIMAGE.DATASOURCE W -
TDBIMAGE.DRAGCURSOR W -
TDBIMAGE.DRAGMODE W -
TDBIMAGE.ENABLED W -
TDBIMAGE.FONT W -
TDBIMAGE.PARENTCOLOR W -
TDBIMAGE.PARENTCTL3D W -
TDBIMAGE.PARENTFONT W -
TDBIMAGE.PARENTSHOWHINT W -
TDBIMAGE.POPUPMENU W -
TDBIMAGE.READONLY W -
TDBIMAGE.SHOWHINT W -
TDBIMAGE.TABORDER W -
TDBIMAGE.TABSTOP W -
TDBIMAGE.VISIBLE W -
TDBIMAGE.COPYTOCLIPBOARD P -
TDBIMAGE.CUTTOCLIPBOARD P -
TDBIMAGE.LOADPICTURE P -
TDBIMAGE.PASTEFROMCLIPBOARD P -
TDBIMAGE.PICTURE W -
TDBIMAGE.AUTODISPLAY W -
TDBIMAGE.CENTER W -
TDBIMAGE.QUICKDRAW W -
TDBIMAGE.STRETCH W -
TDBNAVIGATOR.CREATE F v
TDBNAVIGATOR.DATASOURCE W -
TDBNAVIGATOR.ALIGN W -
TDBNAVIGATOR.DRAGCURSOR W -
TDBNAVIGATOR.DRAGMODE W -
TDBNAVIGATOR.ENABLED W -
TDBNAVIGATOR.CTL3D W -
TDBNAVIGATOR.PARENTCTL3D W -
TDBNAVIGATOR.PARENTSHOWHINT W -
TDBNAVIGATOR.POPUPMENU W -
TDBNAVIGATOR.SHOWHINT W -
TDBNAVIGATOR.TABORDER W -
TDBNAVIGATOR.TABSTOP W -
TDBNAVIGATOR.VISIBLE W -
TDBNAVIGATOR.SETBOUNDS P vvvv
TDBNAVIGATOR.BTNCLICK P v
TDBNAVIGATOR.CONFIRMDELETE W -
TDBNAVIGATOR.HINTS X v
TDBLOOKUPLISTBOX.CREATE F v
TDBLOOKUPLISTBOX.ALIGN W -
TDBLOOKUPLISTBOX.BORDERSTYLE W -
TDBLOOKUPLISTBOX.COLOR W -
TDBLOOKUPLISTBOX.CTL3D W -
TDBLOOKUPLISTBOX.DATAFIELD W -
TDBLOOKUPLISTBOX.DATASOURCE W -
TDBLOOKUPLISTBOX.DRAGCURSOR W -
TDBLOOKUPLISTBOX.DRAGMODE W -
TDBLOOKUPLISTBOX.ENABLED W -
TDBLOOKUPLISTBOX.FONT W -
TDBLOOKUPLISTBOX.PARENTCOLOR W -
TDBLOOKUPLISTBOX.PARENTCTL3D W -
TDBLOOKUPLISTBOX.PARENTFONT W -
TDBLOOKUPLISTBOX.PARENTSHOWHINT W -
TDBLOOKUPLISTBOX.POPUPMENU W -
TDBLOOKUPLISTBOX.READONLY W -
TDBLOOKUPLISTBOX.SHOWHINT W -
TDBLOOKUPLISTBOX.TABORDER W -
TDBLOOKUPLISTBOX.TABSTOP W -
TDBLOOKUPLISTBOX.VISIBLE W -
TDBLOOKUPLISTBOX.KEYVALUE W -
TDBLOOKUPLISTBOX.KEYFIELD W -
TDBLOOKUPLISTBOX.LISTFIELD W -
TDBLOOKUPLISTBOX.LISTFIELDINDEX W -
TDBLOOKUPLISTBOX.LISTSOURCE W -
TDBLOOKUPLISTBOX.ROWCOUNT W -
TDBLOOKUPCOMBOBOX.CREATE F v
TDBLOOKUPCOMBOBOX.COLOR W -
TDBLOOKUPCOMBOBOX.CTL3D W -
TDBLOOKUPCOMBOBOX.DATAFIELD W -
TDBLOOKUPCOMBOBOX.DATASOURCE W -
TDBLOOKUPCOMBOBOX.DRAGCURSOR W -
TDBLOOKUPCOMBOBOX.DRAGMODE W -
TDBLOOKUPCOMBOBOX.ENABLED W -
TDBLOOKUPCOMBOBOX.FONT W -
TDBLOOKUPCOMBOBOX.PARENTCOLOR W -
TDBLOOKUPCOMBOBOX.PARENTCTL3D W -
TDBLOOKUPCOMBOBOX.PARENTFONT W -
TDBLOOKUPCOMBOBOX.PARENTSHOWHINT W -
TDBLOOKUPCOMBOBOX.POPUPMENU W -
TDBLOOKUPCOMBOBOX.READONLY W -
TDBLOOKUPCOMBOBOX.SHOWHINT W -
TDBLOOKUPCOMBOBOX.TABORDER W -
TDBLOOKUPCOMBOBOX.TABSTOP W -
TDBLOOKUPCOMBOBOX.VISIBLE W -
TDBLOOKUPCOMBOBOX.CLOSEUP P v
TDBLOOKUPCOMBOBOX.DROPDOWN P -
TDBLOOKUPCOMBOBOX.KEYVALUE W -
TDBLOOKUPCOMBOBOX.LISTVISIBLE R -
TDBLOOKUPCOMBOBOX.TEXT R -
TDBLOOKUPCOMBOBOX.DROPDOWNALIGN W -
TDBLOOKUPCOMBOBOX.DROPDOWNROWS W -
TDBLOOKUPCOMBOBOX.DROPDOWNWIDTH W -
TDBLOOKUPCOMBOBOX.KEYFIELD W -
TDBLOOKUPCOMBOBOX.LISTFIELD W -
TDBLOOKUPCOMBOBOX.LISTFIELDINDEX W -
TDBLOOKUPCOMBOBOX.LISTSOURCE W -
)";

std::string png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::green);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes.toStdString();
}

class DbControlBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        home_ = tmp_ / "home";
        std::filesystem::create_directories(home_);
        file_ = home_ + "/sklep.sqlite";
        MakeSqliteFile(file_);
        // The picture of order 1 and an alias naming the file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "ALTER TABLE klienci ADD COLUMN vip CHAR(1); UPDATE klienci SET vip = 'Y' WHERE id = 1",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE zamowienia SET zdjecie = ? WHERE nr = 1", -1, &st, nullptr);
        const std::string picture = png(20, 10);
        sqlite3_bind_blob(st, 1, picture.data(), int(picture.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_close(db);
        std::filesystem::create_directories(home_ + "/Settings");
        std::ofstream(home_ + "/Settings/Databases.ini") << "[Aliases]\r\nsklep=" << file_ << "\r\n";

        form_ = new TForm(Application);
        form_->SetName("DbCtForm");
        handle_ = form_->Handle();
        table_ = new TTable(form_);
        table_->SetName("Table1");
        table_->DatabaseName = "sklep";
        table_->TableName = "klienci";
        orders_ = new TTable(form_);
        orders_->SetName("Orders");
        orders_->DatabaseName = file_;
        orders_->TableName = "zamowienia";
        source_ = new TDataSource(form_);
        source_->SetName("DataSource1");
        source_->SetDataSet(table_);
        ordersSource_ = new TDataSource(form_);
        ordersSource_->SetName("OrdersSource");
        ordersSource_->SetDataSet(orders_);
    }
    void TearDown() override {
        SetDialogHook({});
        if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(handle_))) f->Free();
        for (uint32_t h : made_)
            if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(h))) f->Free();
        QApplication::processEvents();
    }
    std::string run(const std::string& text) { return RunScriptOn(form_, text); }
    std::string disk(const std::string& sql) const { return ReadSqliteValue(file_, sql); }

    TempFolder tmp_;
    std::string home_, file_;
    TForm* form_ = nullptr;
    uint32_t handle_ = 0;
    TTable *table_ = nullptr, *orders_ = nullptr;
    TDataSource *source_ = nullptr, *ordersSource_ = nullptr;
    std::vector<uint32_t> made_;
};

TEST_F(DbControlBindingsTest, EveryKeyHasItsKindAndParameters) {
    const auto table = GoldenKeys(kDbCtKeys);
    EXPECT_EQ(table.size(), 288u);
    ExpectKeysAsGolden(table);
    const char* buttons[] = {"nbFirst", "nbPrior", "nbNext", "nbLast",  "nbInsert",
                             "nbDelete", "nbEdit", "nbPost", "nbCancel", "nbRefresh"};
    for (int i = 0; i < 10; ++i) {
        const int32_t at = ProgramEngine().Constants().IndexOf(buttons[i]);
        ASSERT_GE(at, 0) << buttons[i];
        EXPECT_EQ(ProgramEngine().Constants().Value(at)->AsInteger(), i) << buttons[i];
    }
    // Form files and scripts know every class by name, with its ancestors.
    for (const char* name : {"TDBEdit", "TDBText", "TDBCheckBox", "TDBComboBox", "TDBListBox", "TDBRadioGroup",
                             "TDBMemo", "TDBImage", "TDBNavigator", "TNavButton", "TNavDataLink",
                             "TDataSourceLink", "TListSourceLink", "TDBLookupControl", "TDBLookupListBox",
                             "TPopupDataList", "TDBLookupComboBox", "TDBGrid"}) {
        EXPECT_TRUE(TClassRegistry::GetClass(name)) << name;
        EXPECT_TRUE(ProgramEngine().Classes().Known(name)) << name;
    }
}

TEST_F(DbControlBindingsTest, ScriptsDriveTheControlsAndTheRecordsReachTheDisk) {
    struct Case { const char* script; const char* result; };
    const Case cases[] = {
        // The password character: #0 as one character, the first of a text, #0 again for ''.
        {"var e: TDBEdit; begin e := TDBEdit.Create(nil); Result := (e.PasswordChar = #0) and "
         "(Length(e.PasswordChar) = 1); e.Free end.", "b:True"},
        {"var e: TDBEdit; begin e := TDBEdit.Create(nil); e.PasswordChar := '*x'; Result := e.PasswordChar; "
         "e.Free end.", "s:*"},
        {"var e: TDBEdit; begin e := TDBEdit.Create(nil); e.PasswordChar := '*'; e.PasswordChar := ''; "
         "Result := e.PasswordChar = #0; e.Free end.", "b:True"},
        {"var e: TDBEdit; f: TField; begin e := TDBEdit.Create(nil); e.DataSource := DataSource1; "
         "e.DataField := 'nazwa'; Table1.Open; f := e.Field; Result := f.FieldName + '=' + e.Text; e.Free end.",
         "s:nazwa=Żółw Sp. z o.o."},
        {"var e: TDBEdit; begin e := TDBEdit.Create(nil); Result := e.Field; e.Free end.", "empty"},
        // Indexed lists: a position outside is the list-index error; the whole
        // list is written through the ancestor's key.
        {"var l: TDBListBox; begin l := TDBListBox.Create(nil); Result := l.Items[5]; l.Free end.",
         "List index out of bounds (5)"},
        {"var l: TDBListBox; sl: TStringList; begin l := TDBListBox.Create(nil); sl := TStringList.Create; "
         "sl.Add('a'); sl.Add('b'); l.Items := sl; l.Items[0] := 'c'; Result := l.Items[0] + l.Items[1]; "
         "sl.Free; l.Free end.", "s:cb"},
        // The navigator moves the data set as its buttons would.
        {"var n: TDBNavigator; f: TField; begin Table1.Open; n := TDBNavigator.Create(nil); "
         "n.DataSource := DataSource1; n.BtnClick(nbNext); n.BtnClick(nbNext); f := Table1.FieldByName('id'); "
         "Result := f.AsInteger; n.Free end.", "i:3"},
        {"var n: TDBNavigator; begin n := TDBNavigator.Create(nil); n.BtnClick(10) end.", "(error)"},
        {"var n: TDBNavigator; begin n := TDBNavigator.Create(nil); n.Hints[2] := 'Dalej'; "
         "Result := n.Hints[2] + '/' + n.Hints[0]; n.Free end.", "s:Dalej/Pierwszy rekord"},
        {"var n: TDBNavigator; begin Table1.Open; n := TDBNavigator.Create(nil); n.DataSource := DataSource1; "
         "n.ConfirmDelete := False; n.BtnClick(nbLast); n.BtnClick(nbDelete); Result := Table1.RecordCount; "
         "n.Free end.", "i:3"},
        // A check box whose field holds any of its checked texts; checking writes the first.
        {"var c: TDBCheckBox; begin c := TDBCheckBox.Create(nil); c.ValueChecked := 'T;Y'; "
         "c.ValueUnchecked := 'N'; c.DataSource := DataSource1; c.DataField := 'vip'; Table1.Open; "
         "Result := IntToStr(c.State); Table1.Next; Result := Result + IntToStr(c.State); c.Checked := True; "
         "Table1.Post; c.Free end.", "s:12"},
        // A lookup combo box writes the key of the row picked.
        {"var k: TDBLookupComboBox; begin k := TDBLookupComboBox.Create(nil); k.DataSource := OrdersSource; "
         "k.DataField := 'klient'; k.ListSource := DataSource1; k.KeyField := 'id'; k.ListField := 'nazwa'; "
         "Table1.Open; Orders.Open; Result := k.Text; k.KeyValue := 3; Orders.Post; "
         "Result := Result + '/' + k.Text + '/' + IntToStr(k.KeyValue); k.Free end.",
         "s:Żółw Sp. z o.o./Beta/3"},
        // No setter of its own: the assignment reaches the window text of the
        // ancestor, and the shown text stays the selected row's.
        {"var k: TDBLookupComboBox; begin k := TDBLookupComboBox.Create(nil); k.Text := 'x'; "
         "Result := '[' + k.Text + ']'; k.Free end.", "s:[]"},
        {"var k: TDBLookupComboBox; begin k := TDBLookupComboBox.Create(nil); k.ListVisible := True end.",
         "(error)"},
        {"var k: TDBLookupComboBox; begin k := TDBLookupComboBox.Create(nil); k.DropDown; "
         "Result := k.ListVisible; k.CloseUp(False); Result := Result and not k.ListVisible; k.Free end.",
         "b:True"},
        // Without AutoDisplay the memo loads its field when asked.
        {"var m: TDBMemo; begin m := TDBMemo.Create(nil); m.AutoDisplay := False; m.DataSource := DataSource1; "
         "m.DataField := 'miasto'; Table1.Open; Result := '[' + m.Text + ']'; m.LoadMemo; "
         "Result := Result + m.Text; m.Free end.", "s:[]Łódź"},
        // A detail table follows its master as the navigator moves it.
        {"var n: TDBNavigator; begin Orders.IndexFieldNames := 'klient'; Orders.MasterSource := DataSource1; "
         "Orders.MasterFields := 'id'; Table1.Open; Orders.Open; n := TDBNavigator.Create(nil); "
         "n.DataSource := DataSource1; Result := IntToStr(Orders.RecordCount); n.BtnClick(nbNext); "
         "Result := Result + IntToStr(Orders.RecordCount); n.BtnClick(nbLast); "
         "Result := Result + IntToStr(Orders.RecordCount); n.Free end.", "s:112"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        table_->Close();
        orders_->Close();
        orders_->SetMasterSource(nullptr);
        orders_->IndexFieldNames.clear();
        std::string got = run(w(c.script));
        if (std::string(c.result) == "(error)") {
            EXPECT_FALSE(got.starts_with("s:") || got.starts_with("i:") || got.starts_with("b:")) << got;
            continue;
        }
        EXPECT_EQ(got, w(c.result));
    }
    table_->Close();
    orders_->Close();
    EXPECT_EQ(disk("SELECT vip FROM klienci WHERE id = 2"), "T");
    EXPECT_EQ(disk("SELECT klient FROM zamowienia WHERE nr = 1"), "3");
    EXPECT_EQ(disk("SELECT count(*) FROM klienci"), "3");
    EXPECT_EQ(disk("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

TEST_F(DbControlBindingsTest, ImageShowsThePngOfItsBlob) {
    auto* c = new THalComp(form_);
    TStringList lines;
    lines.SetText(w("var i: TDBImage; begin i := TDBImage.Create(nil); i.DataSource := OrdersSource; "
                    "i.DataField := 'zdjecie'; Orders.Open; Result := i end."));
    c->SetScript(&lines);
    const Variant v = c->Execute();
    c->Free();
    auto* image = dynamic_cast<TDBImage*>(VariantToObject(v));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Picture()->Width(), 20);
    EXPECT_EQ(image->Picture()->Height(), 10);
    EXPECT_EQ(image->Picture()->Graphic()->Image().pixelColor(5, 5), QColor(Qt::green));
    orders_->Next();
    EXPECT_EQ(image->Picture()->Width(), 0);
    image->Free();
}

TEST_F(DbControlBindingsTest, ScriptFormHoldsTheDatabaseClassesAndTheControls) {
    for (const char* name : {"DbForm1.dfm", "DbForm1.pas"})
        TempFolder::write(tmp_ / name, TempFolder::read(std::string(KORVANE_FIXTURES) + "/script_forms/" + name));
    TForm* f = RunForm(tmp_ / "DbForm1.dfm");
    ASSERT_TRUE(f);
    made_.push_back(f->Handle());
    auto find = [&](const char* name) {
        TComponent* c = f->FindComponent(name);
        EXPECT_TRUE(c) << name;
        return c;
    };
    auto* table = dynamic_cast<TTable*>(find("Table1"));
    auto* query = dynamic_cast<TQuery*>(find("Query1"));
    auto* edit = dynamic_cast<TDBEdit*>(find("DBEdit1"));
    auto* text = dynamic_cast<TDBText*>(find("DBText1"));
    auto* radio = dynamic_cast<TDBRadioGroup*>(find("DBRadioGroup1"));
    auto* lookup = dynamic_cast<TDBLookupComboBox*>(find("DBLookupComboBox1"));
    auto* image = dynamic_cast<TDBImage*>(find("DBImage1"));
    auto* grid = dynamic_cast<TDBGrid*>(find("DBGrid1"));
    ASSERT_TRUE(table && query && edit && text && radio && lookup && image && grid);
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(table->Database(), dynamic_cast<TDatabase*>(find("Database1")));
    EXPECT_EQ(query->FieldByName("ile")->AsInteger(), 4);
    EXPECT_EQ(edit->Text(), w("Żółw Sp. z o.o."));
    EXPECT_EQ(text->Caption(), w("Łódź"));
    EXPECT_EQ(radio->Values()->Count(), 2);
    EXPECT_EQ(radio->ItemIndex(), 0); // "Y"
    EXPECT_EQ(lookup->Text(), w("Żółw Sp. z o.o."));
    EXPECT_EQ(image->Picture()->Width(), 20);
    EXPECT_EQ(grid->CellAt(2, 4), "Alfabet");
    if (const char* shot = std::getenv("KORVANE_DB_FORM_SHOT")) {
        QApplication::processEvents();
        f->Widget()->grab().save(QString::fromLocal8Bit(shot));
    }
    dynamic_cast<TButton*>(find("Button1"))->Click();
    EXPECT_EQ(edit->Text(), "Alfa");
    EXPECT_EQ(radio->ItemIndex(), 1);
    EXPECT_EQ(grid->Row(), 2);
    f->Free();
    made_.clear();
    EXPECT_EQ(disk("SELECT vip FROM klienci WHERE id = 2"), "N");
    EXPECT_EQ(disk("SELECT uwagi FROM klienci WHERE id = 1"), "strzałka → w tekście");
}

} // namespace
