// The settings: read at start, written at exit, the dialog's commands and Apply,
// on real windows and a real registry file.
#include "language/qvHighlighterMulti.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/controls/TB97.h"
#include "platform/os/Registry.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "shell/controls/Gradpanl.h"
#include "shell/forms/FTPSecrets.h"
#include "shell/forms/StartupForms.h"
#include "shell/SettingsLayout.h"
#include "shell/Uruchamiacz.h"
#include "tests/shell_forms/ShellFormsTestSupport.h"

#include <QFontDatabase>
#include <QKeyEvent>

#include <chrono>
#include <csignal>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

std::string registryText() {
    return TempFolder::read(RegistryFile(HKEY_CURRENT_USER));
}

std::string shortcutsPath() {
    return osPath(ProgramDir() + settings::ShortcutsFile);
}

class SettingsTest : public MainFormTest {
protected:
    void SetUp() override {
        // The shipped tree seeds this test's program folder (tag groups, colours).
        ::setenv("KORVANE_DATA", KORVANE_SHARE_DIR, 1);
        std::error_code ec;
        std::filesystem::remove(RegistryFile(HKEY_CURRENT_USER), ec);
        std::filesystem::remove(shortcutsPath(), ec);
        formFindNReplace = new TformFindNReplace(Application);
        PalleteDialog = new TPalleteDialog(Application);
        MainFormTest::SetUp();
    }
    void TearDown() override {
        MainFormTest::TearDown();
        delete formFindNReplace;
        formFindNReplace = nullptr;
        delete PalleteDialog;
        PalleteDialog = nullptr;
    }
    // The program ends and starts again: every window is made afresh.
    void restart() {
        form_->SaveSettings();
        delete form_;
        delete formSettings;
        delete formFindNReplace;
        delete PalleteDialog;
        formFindNReplace = new TformFindNReplace(Application);
        PalleteDialog = new TPalleteDialog(Application);
        formSettings = new TformSettings(Application);
        form_ = new TMainForm(Application);
        MainForm = form_;
        form_->LoadSettings();
    }
    TRegistry& key(const std::string& path) {
        reg_.CloseKey();
        EXPECT_TRUE(reg_.OpenKey(path, true)) << path;
        return reg_;
    }
    std::vector<std::string> subkeys(const std::string& path) {
        TStringList names;
        reg_.CloseKey();
        if (reg_.OpenKey(path, false)) reg_.GetKeyNames(names);
        std::vector<std::string> r;
        for (int i = 0; i < names.Count(); ++i) r.push_back(names[i]);
        return r;
    }
    TAction* action(const char* name) { return dynamic_cast<TAction*>(form_->FindComponent(name)); }
    TListItem* row(TListView* list, int i) { return list->Items()->Item(i); }

    TRegistry reg_;
};

// Every stored value comes back as it was, through the controls and fields.
TEST_F(SettingsTest, EveryValueRoundTrips) {
    struct Stored {
        const char* key;
        const char* name;
        int number; // -1: a string
        const char* text;
    };
    // The folder tree keeps only folders that exist.
    const std::string site = tmp_ / "site";
    std::filesystem::create_directories(site);
    const Stored values[] = {
        {settings::InterfaceKey, "HandleStyle", 1, ""},
        {settings::InterfaceKey, "Edit_LastOpened", 0, ""},
        {settings::InterfaceKey, "TagsUpperCase", 1, ""},
        {settings::InterfaceKey, "CloseQuery", 1, ""},
        {settings::InterfaceKey, "Folder", -1, site.c_str()},
        {settings::InterfaceKey, "CurrentScheme", -1, "Moje"},
        {settings::InterfaceKey, "FTPSendCommand", 0, ""},
        {settings::InterfaceKey, "FTPCommand", -1, "PWD"},
        {settings::InterfaceKey, "FTPsendafter", 30, ""},
        {settings::InterfaceKey, "Default_Ext", -1, "php"},
        {settings::InterfaceKey, "Default_Con", 0, ""},
        {settings::InterfaceKey, "Gutter_width", 31, ""},
        {settings::InterfaceKey, "MaxLeftChar", 2000, ""},
        {settings::InterfaceKey, "ScrollPastEol", 1, ""},
        {settings::InterfaceKey, "AutoClTags", 0, ""},
        {settings::InterfaceKey, "GeneratorFormat", 1, ""},
        {settings::InterfaceKey, "AlwaysCloseTags", 0, ""},
        {settings::InterfaceKey, "GeneratorType", 2, ""},
        {settings::InterfaceKey, "Complete_C", 0, ""},
        {settings::InterfaceKey, "Complete_ASP", 1, ""},
        {settings::InterfaceKey, "Complete_Comment", 1, ""},
        {settings::InterfaceKey, "MinimizeToTray", 0, ""},
        {settings::InterfaceKey, "LowerCaseFileNames", 0, ""},
        {settings::InterfaceKey, "UseRegExpr", 1, ""},
        {settings::InterfaceKey, "Font_name", -1, "DejaVu Sans Mono"},
        {settings::InterfaceKey, "InsertColorByNames", 0, ""},
        {settings::InterfaceKey, "Font_size", 12, ""},
        {settings::InterfaceKey, "Tab_width", 4, ""},
        {settings::InterfaceKey, "TI_Delay", 700, ""},
        {settings::InterfaceKey, "Line_Numbers", 0, ""},
        {settings::InterfaceKey, "Gutter", 0, ""},
        {settings::InterfaceKey, "Tag_Insight", 1, ""},
        {settings::InterfaceKey, "ToolTips", 1, ""},
        {settings::InterfaceKey, "ToolTipsPHP", 0, ""},
        {settings::InterfaceKey, "Status", 0, ""},
        {settings::InterfaceKey, "File_mask", -1, "filter3"},
        {settings::FiltersKey, "filter1", -1, "*.a"},
        {settings::FiltersKey, "filter2", -1, "*.b;*.c"},
        {settings::FiltersKey, "filter4", -1, "*.png"},
        {settings::FiltersKey, "FTPFilter", -1, "*.txt"},
        {settings::FiltersKey, "ActiveFilter", 3, ""},
        {settings::ValidatorKey, "ShowErrors", 0, ""},
        {settings::ValidatorKey, "ShowWarnings", 0, ""},
        {settings::ValidatorKey, "ShowExistsLinks", 0, ""},
        {settings::ValidatorKey, "ShowBrokenLinks", 0, ""},
        {settings::ValidatorKey, "BookMarkErrors", 0, ""},
        {settings::CIGroupsKey, "HTML", 0, ""},
        {settings::HighlightersKey, "PerlSyn", -1, "*.pl"},
        // The SQL highlighter's value keeps its stored name.
        {settings::HighlightersKey, "SQL", -1, "*.sql;*.ddl"},
        {settings::MappingKey, "/srv/www", -1, "http://localhost/"},
        {settings::ToolsKey, "GIMP", -1, "/usr/bin/gimp"},
        {settings::ToolsKey, "-", -1, "-"},
        {"\\SOFTWARE\\Korvane\\MRU\\RecentFiles", "Item0", -1, "/w/b.html"},
        {"\\SOFTWARE\\Korvane\\MRU\\RecentFiles", "Item1", -1, "/w/a.html"},
        {"\\SOFTWARE\\Korvane\\MRU\\HistoryIMG", "Item0", -1, "logo.png"},
        {"\\SOFTWARE\\Korvane\\MRU\\HistoryLINKS", "Item0", -1, "index.html"},
        {"\\SOFTWARE\\Korvane\\MRU\\HistoryFind", "Item0", -1, "<td>"},
        {"\\SOFTWARE\\Korvane\\MRU\\HistoryReplace", "Item0", -1, "<th>"},
        {"\\Software\\Korvane\\FTPServers\\Serwer", "Host", -1, "ftp.example.org"},
        {"\\Software\\Korvane\\FTPServers\\Serwer", "User", -1, "jan"},
        {"\\Software\\Korvane\\FTPServers\\Serwer", "Port", -1, "2121"},
        {"\\Software\\Korvane\\FTPServers\\Serwer", "Base", -1, "/public_html"},
        {"\\Software\\Korvane\\FTPServers\\Serwer", "IsPassive", -1, "1"},
    };
    // Every value of the layout's tables is in the case list.
    std::set<std::string> listed;
    for (const Stored& v : values) listed.insert(std::string(v.key) + "|" + v.name);
    for (auto [k, table] : {std::pair{settings::InterfaceKey, settings::InterfaceValues()},
                            std::pair{settings::FiltersKey, settings::FilterValues()},
                            std::pair{settings::ValidatorKey, settings::ValidatorValues()}})
        for (const settings::Entry& e : table)
            if (!e.writeOnly) {
                EXPECT_TRUE(listed.count(std::string(k) + "|" + e.name)) << e.name;
            }

    for (const Stored& v : values) {
        TRegistry& r = key(v.key);
        if (v.number < 0)
            r.WriteString(v.name, v.text);
        else
            r.WriteInteger(v.name, v.number);
    }
    reg_.CloseKey();
    form_->LoadSettings();
    // A few of the places the values went.
    EXPECT_TRUE(formSettings->CheckBox14->Checked());
    EXPECT_EQ(form_->Glowny->DragHandleStyle(), dhDouble);
    EXPECT_EQ(form_->FTPTimer->Interval(), 30000);
    EXPECT_EQ(form_->Timer1->Interval(), 700);
    EXPECT_EQ(form_->Timer4->Interval(), 700);
    EXPECT_EQ(form_->TabWidth, 4);
    EXPECT_EQ(formSettings->RxSpinEdit1->AsInteger(), 4);
    EXPECT_FALSE(form_->StatusBar1->Visible());
    EXPECT_TRUE(formFindNReplace->CheckBox3->Checked());
    EXPECT_EQ(form_->Pliki->Tag(), 3);
    EXPECT_EQ(formSettings->f2->Text(), "*.b;*.c");
    EXPECT_EQ((*form_->MRUManager1->Recent())[0], "/w/b.html");
    EXPECT_EQ((*formFindNReplace->FindText->Items())[0], "<td>");
    EXPECT_EQ(dynamic_cast<TmwCustomHighLighter*>(form_->FindComponent("SQLSyn"))->DefaultFilter(),
              "*.sql;*.ddl");

    std::filesystem::remove(RegistryFile(HKEY_CURRENT_USER));
    form_->SaveSettings();
    for (const Stored& v : values) {
        TRegistry& r = key(v.key);
        if (v.number < 0)
            EXPECT_EQ(r.ReadString(v.name), v.text) << v.key << " " << v.name;
        else
            EXPECT_EQ(r.ReadInteger(v.name), v.number) << v.key << " " << v.name;
    }
    // The write-only values are there too.
    TRegistry& i = key(settings::InterfaceKey);
    for (const char* name : {"Default_Template", "Panel_page", "ToolBar_Split"})
        EXPECT_TRUE(i.ValueExists(name)) << name;
    EXPECT_FALSE(key(settings::HighlightersKey).ValueExists("SQLSyn"));
    EXPECT_EQ(registryText().find("\"Pass\""), std::string::npos);
}

TEST_F(SettingsTest, FirstStartKeepsTheDesign) {
    testing::internal::CaptureStderr();
    form_->LoadSettings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Design values of the dialog stay.
    for (const settings::Entry& e : settings::InterfaceValues()) {
        if (!e.design) continue;
        TComponent* c = formSettings->FindComponent(e.target);
        if (!c) c = form_->FindComponent(e.target);
        ASSERT_NE(c, nullptr) << e.target;
        if (auto* b = dynamic_cast<TCheckBox*>(c)) {
            EXPECT_EQ(b->Checked(), e.number != 0) << e.name;
        } else if (auto* sb = dynamic_cast<TToolbarButton97*>(c)) {
            EXPECT_EQ(sb->Down(), e.number != 0) << e.name;
        } else if (auto* sp = dynamic_cast<TRxSpinEdit*>(c)) {
            EXPECT_EQ(sp->AsInteger(), e.number) << e.name;
        } else if (auto* cb = dynamic_cast<TCustomComboBox*>(c)) {
            EXPECT_EQ(cb->Text(), e.text) << e.name;
        }
    }
    TCheckListBox* groups = formSettings->CITagGroups;
    ASSERT_GE(groups->Items()->Count(), 1);
    for (int i = 0; i < groups->Items()->Count(); ++i)
        EXPECT_EQ(groups->Checked(i), SameText((*groups->Items())[i], "HTML"))
            << (*groups->Items())[i];
    // "Courier New", or the desktop's fixed-pitch font where it is missing.
    const bool courier = QFontDatabase::families().contains("Courier New", Qt::CaseInsensitive);
    EXPECT_EQ(form_->EditorFontName,
              courier ? std::string("Courier New")
                      : fromQt(QFontDatabase::systemFont(QFontDatabase::FixedFont).family()));
    EXPECT_EQ(form_->EditorFontSize, 9);
    EXPECT_EQ(form_->TabWidth, 8);
    EXPECT_EQ(IncludeTrailingBackslash(form_->Katalogi->Directory()),
              IncludeTrailingBackslash(std::getenv("HOME")));
    EXPECT_EQ(form_->Pliki->Tag(), 2);
    EXPECT_EQ(form_->cbFilters->ItemIndex(), 1);
    EXPECT_EQ(form_->CurrentSchemeName, settings::DefaultScheme);
    EXPECT_EQ(form_->Timer1->Interval(), 2500);
    EXPECT_TRUE(form_->StatusBar1->Visible());
    EXPECT_TRUE(form_->ToolbarButton9765->Down());
    EXPECT_FALSE(form_->ToolbarButton9759->Down());
    EXPECT_EQ(form_->FTPSrv->Items()->Count(), 1);
    EXPECT_EQ(form_->FTPSrv->ItemIndex(), -1);
    EXPECT_EQ(form_->FTPTimer->Interval(), 90000);
    EXPECT_EQ(form_->Glowny->DragHandleStyle(), dhSingle);
    // The insight's own 13 pictures, then one swatch per section: colour i at 13 + i.
    TMemIniFile colours(ProgramDir() + "Settings/Params/Color.tag");
    TStringList sections;
    colours.ReadSections(sections);
    ASSERT_GT(sections.Count(), 10);
    EXPECT_EQ(form_->ImageList5->Count(), 13 + sections.Count());
}

TEST_F(SettingsTest, WrongTypeTakesTheDefaultAndTheRestIsRead) {
    key(settings::InterfaceKey).WriteString("Font_size", "duzy");
    reg_.WriteInteger("Tab_width", 3);
    reg_.WriteInteger("Folder", 5);
    reg_.CloseKey();
    testing::internal::CaptureStderr();
    form_->LoadSettings();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Font_size"), std::string::npos) << err;
    EXPECT_NE(err.find("Folder"), std::string::npos) << err;
    EXPECT_EQ(form_->EditorFontSize, 9);
    EXPECT_EQ(form_->TabWidth, 3);
}

TEST_F(SettingsTest, ApplyReachesTheMainWindow) {
    form_->LoadSettings();
    TformSettings* f = formSettings;
    f->rozmiar->SetAsInteger(14);
    f->RxSpinEdit1->SetAsInteger(2);
    f->font->SetText("DejaVu Sans Mono");
    f->CheckBox17->SetChecked(false);
    f->CheckBox7->SetChecked(false);
    f->CheckBox5->SetChecked(true);
    f->CheckBox15->SetChecked(true);
    f->ftpsendafter->SetAsInteger(45);
    f->f1->SetText("*.xhtml");
    f->Czas->SetPosition(1200);
    f->CheckBox9->SetChecked(false);
    f->CheckBox10->SetChecked(false);
    f->chkTg2->SetChecked(true);
    f->chkTg1->SetChecked(true);
    f->CheckBox21->SetChecked(false);
    f->CheckBox14->SetChecked(true);
    f->MMWsTBB972->Click();

    struct Effect {
        const char* what;
        bool ok;
    };
    const Effect effects[] = {
        {"EditorFontSize", form_->EditorFontSize == 14},
        {"TabWidth", form_->TabWidth == 2},
        {"EditorFontName", form_->EditorFontName == "DejaVu Sans Mono"},
        {"ToolbarButton9781", !form_->ToolbarButton9781->Down()},
        {"status bar", !form_->StatusBar1->Visible()},
        {"CloseQueryOn", form_->CloseQueryOn},
        {"TagsUpperCaseOn", form_->TagsUpperCaseOn && TextSettings().TagsUpperCaseOn},
        {"FTPTimer", form_->FTPTimer->Interval() == 45000},
        {"filter1", form_->filter1->Hint() == "*.xhtml"},
        {"Timer1", form_->Timer1->Interval() == 1200 && form_->Timer1->Tag() == 1200},
        {"Timer4", form_->Timer4->Interval() == 1200},
        {"ToolbarButton9765", !form_->ToolbarButton9765->Down()},
        {"ToolbarButton9764", !form_->ToolbarButton9764->Down()},
        {"ToolbarButton9759", form_->ToolbarButton9759->Down()},
        {"ToolbarButton97116", form_->ToolbarButton97116->Down()},
        {"links", !TextSettings().LowerCaseLinks},
        {"drag handles", form_->Glowny->DragHandleStyle() == dhDouble},
    };
    for (const Effect& e : effects) EXPECT_TRUE(e.ok) << e.what;

    // A document opened now takes the editor settings.
    open(file("a.html", "<p>\r\n"));
    TmwCustomEdit* ed = form_->TextEditor();
    EXPECT_EQ(ed->TabWidth(), 2);
    EXPECT_FALSE(ed->Gutter()->Visible());
    TextSettings() = TTextSettings();
}

TEST_F(SettingsTest, FTPSendAfterThirtyGivesThirtySeconds) {
    key(settings::InterfaceKey).WriteInteger("FTPsendafter", 30);
    reg_.CloseKey();
    form_->LoadSettings();
    EXPECT_EQ(form_->FTPTimer->Interval(), 30000);
}

TEST_F(SettingsTest, FTPPanelRowsAndStartFolder) {
    key("\\Software\\Korvane\\FTPServers\\Bez bazy").WriteString("Host", "h1");
    reg_.WriteString("Port", "x21");
    key("\\Software\\Korvane\\FTPServers\\Drugi").WriteString("Host", "h2");
    reg_.WriteString("Base", "/www");
    reg_.CloseKey();
    form_->LoadSettings();
    TListView* list = formSettings->FTPServers;
    ASSERT_EQ(list->Items()->Count(), 2);
    EXPECT_EQ(row(list, 0)->Caption(), "Bez bazy");
    EXPECT_EQ((*row(list, 0)->SubItems())[4], "/");
    EXPECT_EQ((*row(list, 1)->SubItems())[4], "/www");
    // The FTP combo: "Dodaj..." then the servers, the first chosen.
    ASSERT_EQ(form_->FTPSrv->Items()->Count(), 3);
    EXPECT_EQ((*form_->FTPSrv->Items())[0], "Dodaj...");
    EXPECT_EQ((*form_->FTPSrv->Items())[2], "Drugi");
    EXPECT_EQ(form_->FTPSrv->ItemIndex(), 1);

    // A port that is not a number shows the panel with 21.
    list->SetSelected(row(list, 0));
    formSettings->FTPEdit(nullptr);
    EXPECT_TRUE(formSettings->FTPPanel->Visible());
    EXPECT_TRUE(formSettings->FTPEditing());
    EXPECT_EQ(formSettings->FTPPort->Text(), "21");
    EXPECT_EQ(formSettings->FTPHost->Text(), "h1");
    formSettings->FTPCancel(nullptr);

    // A new server saved with an empty start folder shows "/".
    formSettings->FTPAdd(nullptr);
    EXPECT_EQ(formSettings->FTPPort->Text(), "21");
    EXPECT_EQ(formSettings->FTPBase->Text(), "/");
    formSettings->FTPName->SetText("Nowy");
    formSettings->FTPHost->SetText("h3");
    formSettings->FTPBase->SetText("");
    formSettings->FTPPassive->SetChecked(true);
    formSettings->FTPAddOk(nullptr);
    ASSERT_EQ(list->Items()->Count(), 3);
    TListItem* added = row(list, 2);
    EXPECT_EQ(added->Caption(), "Nowy");
    EXPECT_EQ((*added->SubItems())[0], "h3");
    EXPECT_EQ((*added->SubItems())[3], "21");
    EXPECT_EQ((*added->SubItems())[4], "/");
    EXPECT_EQ((*added->SubItems())[5], "1");
    EXPECT_FALSE(formSettings->FTPPanel->Visible());
}

TEST_F(SettingsTest, ServerDeletedInTheDialogIsGoneAfterExit) {
    for (const char* s : {"a", "b", "c"})
        key(std::string("\\Software\\Korvane\\FTPServers\\") + s).WriteString("Host", s);
    key("\\Software\\Zuva\\Settings").WriteString("Language", "EN");
    reg_.CloseKey();
    form_->LoadSettings();
    formSettings->FTPServers->SetSelected(row(formSettings->FTPServers, 1));
    formSettings->FTPDel(nullptr);
    form_->SaveSettings();
    EXPECT_EQ(subkeys("\\Software\\Korvane\\FTPServers"), (std::vector<std::string>{"a", "c"}));
    // The image-map editor's values in the shared file stay.
    EXPECT_EQ(key("\\Software\\Zuva\\Settings").ReadString("Language"), "EN");
}

TEST_F(SettingsTest, TwentyFavouriteFoldersKeepTheirOrder) {
    TRegistry& r = key("\\SOFTWARE\\Korvane\\MRU\\FavFolders");
    for (int i = 0; i < 20; ++i) r.WriteString("Item" + IntToStr(i), "/f/" + IntToStr(i));
    reg_.CloseKey();
    form_->LoadSettings();
    ASSERT_EQ(form_->MRUManager3->Recent()->Count(), 20);
    restart();
    restart();
    ASSERT_EQ(form_->MRUManager3->Recent()->Count(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ((*form_->MRUManager3->Recent())[i], "/f/" + IntToStr(i));
    TRegistry& back = key("\\SOFTWARE\\Korvane\\MRU\\FavFolders");
    EXPECT_EQ(back.ReadString("Item19"), "/f/19");
}

TEST_F(SettingsTest, MissingShortcutFileDoesNotStopLoadingAndIsWrittenAtExit) {
    key(settings::InterfaceKey).WriteInteger("Tab_width", 5);
    reg_.CloseKey();
    ASSERT_FALSE(std::filesystem::exists(shortcutsPath()));
    const TShortCut designed = action("actUndo")->ShortCut();
    form_->LoadSettings();
    EXPECT_EQ(form_->TabWidth, 5);
    EXPECT_EQ(action("actUndo")->ShortCut(), designed);
    form_->SaveSettings();
    const std::string text = TempFolder::read(shortcutsPath());
    EXPECT_NE(text.find("[Shortcuts]"), std::string::npos);
    EXPECT_NE(text.find("actUndo="), std::string::npos);
}

TEST_F(SettingsTest, ShortcutTextsAreReadAndWritten) {
    struct Case {
        const char* stored;
        const char* written;
    };
    const Case cases[] = {
        {"Ctrl+S", "Ctrl+S"},
        {"Shift+Alt+Ctrl+F5", "Shift+Ctrl+Alt+F5"},
        {"Alt+Ctrl+DEL", "Ctrl+Alt+Del"},
        {"INS", "Ins"},
        {"Shift+BKSP", "Shift+BkSp"},
        {"", ""},
    };
    for (const Case& c : cases) {
        TempFolder::write(shortcutsPath(),
                          std::string("[Shortcuts]\r\nactRedo=") + c.stored + "\r\n");
        form_->LoadSettings();
        EXPECT_EQ(action("actRedo")->ShortCut(), TextToShortCut(c.stored)) << c.stored;
        form_->SaveSettings();
        const std::string text = TempFolder::read(shortcutsPath());
        EXPECT_NE(text.find(std::string("actRedo=") + c.written + "\r\n"), std::string::npos)
            << c.stored << ": " << text;
        // An action the file does not name gets none.
        EXPECT_EQ(action("actUndo")->ShortCut(), 0) << c.stored;
    }
}

TEST_F(SettingsTest, ShortcutCaptureInTheEdit) {
    formSettings->Show();
    formSettings->ShowPage(6);
    QWidget* w = formSettings->shortcut->Widget();
    auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                    const QString& text = {}) {
        QKeyEvent e(type, key, mods, text);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    send(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
    send(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(formSettings->shortcut->Text(), "Ctrl+S");

    // Ctrl alone, released: nothing.
    formSettings->shortcut->SetText("");
    send(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(formSettings->shortcut->Text(), "Ctrl+");
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(formSettings->shortcut->Text(), "");

    // Typing never enters characters.
    send(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(formSettings->shortcut->Text(), "A");
    formSettings->Hide();
}

TEST_F(SettingsTest, DuplicateShortcutIsRefusedWithTheOtherCommand) {
    action("actUndo")->SetShortCut(TextToShortCut("Ctrl+Z"));
    action("actRedo")->SetShortCut(TextToShortCut("Ctrl+Y"));
    formSettings->FillShortcuts();
    TListView* lista = formSettings->Lista;
    TListItem* redo = nullptr;
    for (int i = 0; i < lista->Items()->Count(); ++i)
        if ((*row(lista, i)->SubItems())[1] == "actRedo") redo = row(lista, i);
    ASSERT_NE(redo, nullptr);
    lista->SetSelected(redo);
    formSettings->ListaClick(nullptr);
    EXPECT_EQ(formSettings->shortcut->Text(), "Ctrl+Y");

    formSettings->shortcut->SetText("Ctrl+Z");
    answer(TDialogKind::Message, mrOk);
    formSettings->SetShortCut(nullptr);
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].caption, "Uwaga");
    EXPECT_EQ(script_.seen[0].text, w("Taki skrót posiada już polecenie:") + "\r\"Cofnij\"");
    EXPECT_EQ(formSettings->shortcut->Text(), "");
    EXPECT_EQ(action("actRedo")->ShortCut(), TextToShortCut("Ctrl+Y"));

    formSettings->shortcut->SetText("Shift+Ctrl+R");
    formSettings->SetShortCut(nullptr);
    EXPECT_EQ(action("actRedo")->ShortCut(), TextToShortCut("Shift+Ctrl+R"));
    EXPECT_EQ((*redo->SubItems())[0], "Shift+Ctrl+R");
    formSettings->DelShortcut(nullptr);
    EXPECT_EQ(action("actRedo")->ShortCut(), 0);
}

TEST_F(SettingsTest, DialogPagesFollowTheTree) {
    EXPECT_EQ(formSettings->PageControl1->PageCount(), 10);
    TTreeNodes* nodes = formSettings->TreeView1->Items();
    int groups = 0;
    for (int i = 0; i < nodes->Count(); ++i) {
        TTreeNode* n = nodes->Item(i);
        formSettings->TreeView1->SetSelected(n);
        const int before = formSettings->PageControl1->ActivePageIndex();
        formSettings->TreeView1Click(nullptr);
        if (n->StateIndex() == 0) {
            ++groups;
            EXPECT_EQ(formSettings->PageControl1->ActivePageIndex(), before);
        } else {
            EXPECT_EQ(formSettings->PageControl1->ActivePageIndex(), n->StateIndex() - 1);
        }
    }
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(formSettings->Titles[8]->Caption(), "Ustawienia - FTP");
    EXPECT_EQ(formSettings->MapServer->Text(), "http://localhost/");
}

TEST_F(SettingsTest, MappingPanelAndFolderDialog) {
    formSettings->MapAdd(nullptr);
    EXPECT_EQ(formSettings->MapServer->Text(), "http://localhost/");
    script_.answers.push_back({TDialogKind::Folder, 1, {}, 1, "/srv/www/site"});
    formSettings->MapFolderClick(nullptr);
    EXPECT_EQ(formSettings->MapFolder->Text(), "/srv/www/site");
    formSettings->MapAddOk(nullptr);
    ASSERT_EQ(formSettings->MapServers->Items()->Count(), 1);
    form_->SaveSettings();
    EXPECT_EQ(key(settings::MappingKey).ReadString("/srv/www/site"), "http://localhost/");
}

TEST_F(SettingsTest, SettingsMenuShowsTheFirstPage) {
    formSettings->ShowPage(5);
    script_.answers.push_back({TDialogKind::Form, mrCancel, {}, 1, {}});
    form_->Ustawienia1->Click();
    EXPECT_EQ(formSettings->PageControl1->ActivePageIndex(), 0);
    EXPECT_GT(formSettings->Lista->Items()->Count(), 0);
}

// Needs a running secret service; the test list runs it under its own bus.
class SettingsSecretTest : public SettingsTest {
protected:
    void SetUp() override {
        if (!std::getenv("KORVANE_SECRET_SERVICE")) GTEST_SKIP() << "no secret service";
        SettingsTest::SetUp();
    }
};

TEST_F(SettingsSecretTest, PasswordGoesToTheSecretStoreNeverTheRegistry) {
    form_->LoadSettings();
    formSettings->FTPAdd(nullptr);
    formSettings->FTPName->SetText("Moj serwer");
    formSettings->FTPHost->SetText("ftp.example.org");
    formSettings->FTPPass->SetText("tajne-haslo");
    formSettings->FTPAddOk(nullptr);
    EXPECT_EQ(formSettings->FTPPass->Text(), "");
    form_->SaveSettings();
    EXPECT_EQ(registryText().find("tajne-haslo"), std::string::npos);
    EXPECT_EQ(ftpsecrets::Load("Moj serwer").value_or(""), "tajne-haslo");

    // Editing reads it back; renaming moves it; deleting removes it.
    restart();
    formSettings->FTPServers->SetSelected(row(formSettings->FTPServers, 0));
    formSettings->FTPEdit(nullptr);
    EXPECT_EQ(formSettings->FTPPass->Text(), "tajne-haslo");
    formSettings->FTPName->SetText("Inny");
    formSettings->FTPAddOk(nullptr);
    EXPECT_FALSE(ftpsecrets::Load("Moj serwer"));
    EXPECT_EQ(ftpsecrets::Load("Inny").value_or(""), "tajne-haslo");
    formSettings->FTPServers->SetSelected(row(formSettings->FTPServers, 0));
    formSettings->FTPDel(nullptr);
    EXPECT_FALSE(ftpsecrets::Load("Inny"));
}

TEST_F(SettingsSecretTest, OlderPasswordMovesOutOfTheRegistry) {
    key("\\Software\\Korvane\\FTPServers\\Stary").WriteString("Host", "h");
    reg_.WriteString("Pass", "stare-haslo");
    reg_.CloseKey();
    form_->LoadSettings();
    EXPECT_EQ(ftpsecrets::Load("Stary").value_or(""), "stare-haslo");
    EXPECT_EQ((*row(formSettings->FTPServers, 0)->SubItems())[2], "");
    form_->SaveSettings();
    EXPECT_EQ(registryText().find("stare-haslo"), std::string::npos);
    EXPECT_EQ(registryText().find("\"Pass\""), std::string::npos);
    ftpsecrets::Remove("Stary");
}

} // namespace

namespace {

TEST_F(SettingsTest, ColouringPageShowsEveryHighlighterWithItsSample) {
    formSettings->LoadHighLighters();
    TComboBox* lang = formSettings->Language;
    ASSERT_GE(lang->Items()->Count(), 12);
    for (int k = 0; k < lang->Items()->Count(); ++k) {
        const std::string name = (*lang->Items())[k];
        EXPECT_NE(name, "General Multi-Highlighter");
        EXPECT_TRUE(FileExists(ProgramDir() + "Settings/HighLighter/" + name + ".txt")) << name;
        lang->SetItemIndex(k);
        formSettings->changeLang();
        EXPECT_GT(formSettings->text1->Lines()->Count(), 2) << name;
        EXPECT_EQ(formSettings->exts->Text(), formSettings->SampleHighlighter()->DefaultFilter());
        EXPECT_GT(formSettings->cbxAttrSelect->Items()->Count(), 0) << name;
    }

    // A style change reaches the highlighter; an extension change is saved.
    lang->SetItemIndex(lang->Items()->IndexOf("SQL"));
    formSettings->changeLang();
    TmwCustomHighLighter* sql = formSettings->SampleHighlighter();
    formSettings->cbxAttrSelect->SetItemIndex(0);
    formSettings->cbxAttrSelectClick();
    formSettings->b->SetChecked(!formSettings->b->Checked());
    EXPECT_EQ(bool(sql->GetAttribute(0)->Style() & FontStyle(fsBold)), formSettings->b->Checked());
    formSettings->exts->SetText("*.sql;*.ddl");
    EXPECT_EQ(sql->DefaultFilter(), "*.sql;*.ddl");
    form_->SaveSettings();
    EXPECT_EQ(key(settings::HighlightersKey).ReadString("SQL"), "*.sql;*.ddl");
}

TEST_F(SettingsTest, SchemeNamesThatLeaveTheFolderAreRefused) {
    const std::string outside = ProgramDir() + "victim.ini";
    TempFolder::write(osPath(outside), "x");
    formSettings->hg_schemes->Items()->Add(settings::DefaultScheme);
    script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, "../../victim"});
    answer(TDialogKind::Message, mrOk);
    formSettings->NewScheme();
    EXPECT_EQ(formSettings->hg_schemes->Items()->Count(), 1);
    EXPECT_EQ(form_->CurrentSchemeName, settings::DefaultScheme);

    script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, "Moje"});
    formSettings->NewScheme();
    EXPECT_EQ(form_->CurrentSchemeName, "Moje");
    EXPECT_EQ(formSettings->hg_schemes->ItemIndex(), 1);

    // "Domyślne" is never deleted; another scheme's file is.
    TempFolder::write(osPath(ProgramDir() + "Settings/HighLighter/Moje.ini"), "[x]\r\n");
    formSettings->hg_schemes->SetItemIndex(0);
    answer(TDialogKind::Message, mrYes);
    formSettings->DelScheme();
    EXPECT_EQ(formSettings->hg_schemes->Items()->Count(), 2);
    formSettings->hg_schemes->SetItemIndex(1);
    answer(TDialogKind::Message, mrYes);
    formSettings->DelScheme();
    EXPECT_EQ(formSettings->hg_schemes->Items()->Count(), 1);
    EXPECT_FALSE(FileExists(ProgramDir() + "Settings/HighLighter/Moje.ini"));
    EXPECT_TRUE(FileExists(outside));
    EXPECT_EQ(form_->CurrentSchemeName, settings::DefaultScheme);
}

} // namespace

namespace {

TEST_F(SettingsTest, SpinFieldsKeepToTheirRanges) {
    struct Case {
        int tab, line;
        int tabWidth, lineKept;
    };
    const Case cases[] = {{50, 0, 20, 1}, {0, 70000, 1, 60000}, {4, 80, 4, 80}};
    for (const Case& c : cases) {
        formSettings->RxSpinEdit1->SetAsInteger(c.tab);
        formSettings->RxSpinEdit2->SetAsInteger(c.line);
        formSettings->zastosuj(nullptr);
        EXPECT_EQ(form_->TabWidth, c.tabWidth) << c.tab;
        EXPECT_EQ(formSettings->RxSpinEdit2->AsInteger(), c.lineKept) << c.line;
    }
}

TEST_F(SettingsTest, ToolsListRoundTrips) {
    answer(TDialogKind::Open, 1, "/usr/bin/gimp");
    formSettings->AddBrowser(nullptr);
    formSettings->AddSeparator(nullptr);
    answer(TDialogKind::Open, 1, "/opt/tidy.bin");
    formSettings->AddBrowser(nullptr);
    answer(TDialogKind::Open, 0);
    formSettings->AddBrowser(nullptr);
    TListView* list = formSettings->BrowserList;
    ASSERT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(row(list, 0)->Caption(), "gimp");
    EXPECT_EQ(row(list, 2)->Caption(), "tidy");
    list->SetSelected(row(list, 1));
    formSettings->DelBrowser(nullptr);
    formSettings->AddSeparator(nullptr);
    restart();
    list = formSettings->BrowserList;
    ASSERT_EQ(list->Items()->Count(), 3);
    EXPECT_EQ(row(list, 0)->Caption(), "gimp");
    EXPECT_EQ((*row(list, 0)->SubItems())[0], "/usr/bin/gimp");
    EXPECT_EQ(row(list, 1)->Caption(), "tidy");
    EXPECT_EQ(row(list, 2)->Caption(), "-");
    EXPECT_EQ((*row(list, 2)->SubItems())[0], "-");
}

TEST_F(SettingsTest, StoredSchemeNameOutsideTheFolderTakesTheDefault) {
    key(settings::InterfaceKey).WriteString("CurrentScheme", "../../../etc/passwd");
    reg_.CloseKey();
    form_->LoadSettings();
    EXPECT_EQ(form_->CurrentSchemeName, settings::DefaultScheme);
}

} // namespace

namespace {

TEST_F(SettingsTest, InsightDelayOfZeroNeverFires) {
    key(settings::InterfaceKey).WriteInteger("TI_Delay", 0);
    reg_.CloseKey();
    form_->LoadSettings();
    int fired = 0;
    form_->Timer1->OnTimer = [&](TObject*) { ++fired; };
    form_->Timer1->SetEnabled(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < end) QApplication::processEvents();
    form_->Timer1->SetEnabled(false);
    EXPECT_EQ(form_->Timer1->Interval(), 0);
    EXPECT_EQ(fired, 0);
}

} // namespace

namespace {

// A registry that cannot grow past a few hundred bytes fails in the guarded
// part: the message shows and the program is asked to end. In a child
// process, as the end request stays with the application.
TEST_F(SettingsTest, FailedSaveIsToldAndEndsTheProgram) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::string caption, text;
        SetDialogHook([&](TDialogRequest& r) {
            caption = r.caption;
            text = r.text;
            r.result = mrOk;
            return true;
        });
        // The files as a whole save writes them: the limit lets the shortcut
        // file and the first keys through, not the rest.
        form_->SaveSettings();
        const auto shortcuts = std::filesystem::file_size(shortcutsPath());
        const auto whole = std::filesystem::file_size(RegistryFile(HKEY_CURRENT_USER));
        std::filesystem::remove(RegistryFile(HKEY_CURRENT_USER));
        const rlim_t cap = std::max<rlim_t>(shortcuts, 200) + 50;
        if (whole <= cap) ::_exit(2);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {cap, cap};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool raised = false;
        try {
            form_->SaveSettings();
        } catch (...) {
            raised = true;
        }
        const bool ok = !raised && caption == w("Błąd") &&
                        text == w("Nie można zapisać ustawień programu!") &&
                        Application->Terminated();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace

namespace {

TEST_F(SettingsTest, ShellVerbsGoToTheClassesThatExist) {
    std::error_code ec;
    std::filesystem::remove(RegistryFile(HKEY_CLASSES_ROOT), ec);
    TRegistry classes;
    classes.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(classes.OpenKey("htmlfile", true));
    classes.CloseKey();
    form_->LoadSettings();
    ASSERT_TRUE(classes.OpenKey("htmlfile\\shell\\Korvane", false));
    EXPECT_EQ(classes.ReadString(""), w("Otwórz w &Korvane PRO"));
    ASSERT_TRUE(classes.OpenKey("\\htmlfile\\shell\\Korvane\\command", false));
    const std::string command = classes.ReadString("");
    EXPECT_EQ(command.substr(command.size() - 5), " \"%1\"");
    EXPECT_EQ(command[0], '"');
    EXPECT_FALSE(classes.KeyExists("\\cssfile"));
    ASSERT_TRUE(classes.OpenKey("\\.htm\\OpenWithList\\Korvane\\Shell\\Edit\\Command", false));
    EXPECT_EQ(classes.ReadString(""), command);
}

TEST_F(SettingsTest, EscClosesTheDialogAsCancel) {
    formSettings->Show();
    formSettings->ShowPage(0);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(formSettings->CheckBox1->Widget(), &esc);
    EXPECT_EQ(formSettings->ModalResult(), mrCancel);
    EXPECT_FALSE(formSettings->Visible());
}

} // namespace

namespace {

TEST_F(SettingsTest, ApplyGivesTheMarkersTheirHighlightersColours) {
    auto* multi = dynamic_cast<TqvMultiSyn2*>(form_->FindComponent("wmHTM"));
    ASSERT_NE(multi, nullptr);
    ASSERT_NE(multi->DefaultHighlighter(), nullptr);
    TmwHighLightAttributes* style = multi->DefaultHighlighter()->AttributeByName("HTML Styl");
    ASSERT_NE(style, nullptr);
    style->SetAll(TColor(0x123456), TColor(0x654321), FontStyle(fsItalic));
    formSettings->zastosuj(nullptr);
    TmwHighLightAttributes* marker = multi->Schemes()->GetItem(0)->MarkerAttri();
    EXPECT_EQ(marker->Foreground(), TColor(0x123456));
    EXPECT_EQ(marker->Background(), TColor(0x654321));
    EXPECT_EQ(marker->Style(), FontStyle(fsItalic));
}

} // namespace
