#include "DialogQueue.h"
#include "ShellFormsTestSupport.h"

#include "platform/controls/DfsCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/controls/TB97.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "shell/forms/SnippetsUnit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <chrono>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

void key(QWidget* w, QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods,
         const QString& text = {}) {
    QKeyEvent e(type, k, mods, text);
    QCoreApplication::sendEvent(w, &e);
}

void keyClick(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier,
              const QString& text = {}) {
    key(w, QEvent::KeyPress, k, mods, text);
    key(w, QEvent::KeyRelease, k, mods, text);
}

class SnippetsPanelTest : public MainFormTest {
protected:
    static std::string folder() { return ProgramDir() + "Snippets/"; }
    static std::string ini() { return folder() + "shortcuts.ini"; }
    void SetUp() override {
        MainFormTest::SetUp();
        dialogs_.emplace();
        TempFolder::write(osPath(folder() + "HTML/b.snp"), "<b>\r\n");
        TempFolder::write(osPath(folder() + "HTML/b.snp2"), "</b>\r\n");
        TempFolder::write(osPath(folder() + "HTML/br.snp"), "<br>\r\n");
        TempFolder::write(osPath(folder() + "HTML/s.sns"), "begin\r\n  Result := 'poczatek';");
        TempFolder::write(osPath(folder() + "HTML/s.sns2"),
                          "  Result := Result + ' i koniec';\r\nend;\r\n");
        TempFolder::write(osPath(ini()), "[Main]\r\n" + folder() + "HTML/b.snp=Ctrl+Q\r\n");
        form_->SkanujSnippety();
        category("HTML");
    }
    void TearDown() override {
        dialogs_.reset();
        MainFormTest::TearDown();
    }
    void category(const std::string& relative) {
        form_->tvSnippety->SetDirectory(ProgramDir() + "Snippets" +
                                        (relative.empty() ? "" : "/" + relative));
        // Chosen again when it was the chosen one already.
        form_->tvSnippetyChange(form_->tvSnippety, form_->tvSnippety->Selected());
    }
    // name|kind|path of every row.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        TListItems* items = form_->lvSnippety->Items();
        for (int i = 0; i < items->Count(); ++i) {
            TListItem* it = items->Item(i);
            out.push_back(it->Caption() + "|" + it->SubItems()->Strings(0) + "|" +
                          it->SubItems()->Strings(2));
        }
        return out;
    }
    void select(const std::string& name) {
        TListItems* items = form_->lvSnippety->Items();
        for (int i = 0; i < items->Count(); ++i)
            if (items->Item(i)->Caption() == name) {
                form_->lvSnippety->SetSelected(items->Item(i));
                return;
            }
        ADD_FAILURE() << "no row " << name;
    }
    // The dialog comes; fill() sets its fields; it is closed with result.
    void dialog(std::function<void(TformSnippets&)> fill, int result = mrOk) {
        dialogs_->on([fill = std::move(fill), result](TDialogRequest& r) {
            ASSERT_EQ(int(r.kind), int(TDialogKind::Form)) << r.caption << ": " << r.text;
            auto* d = dynamic_cast<TformSnippets*>(r.dialog);
            ASSERT_NE(d, nullptr);
            fill(*d);
            r.result = result;
        });
    }
    void message(const std::string& caption, const std::string& text, int result = IDOK) {
        dialogs_->message(caption, text, result);
    }
    static std::string shortcutKey(const std::string& path) {
        TMemIniFile f(ini());
        return f.ReadString("Main", path, "");
    }
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (int i = 0; i < form_->ActionList2->ActionCount(); ++i) {
            auto* a = dynamic_cast<TAction*>(form_->ActionList2->Actions(i));
            out.push_back(a->Hint() + "|" + ShortCutToText(a->ShortCut()));
        }
        return out;
    }
    static bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    std::optional<DialogQueue> dialogs_;
};

TEST_F(SnippetsPanelTest, ThePanelAsItStarts) {
    EXPECT_EQ(form_->SnippetsSheet->PageControl(), form_->PanelPages);
    EXPECT_EQ(form_->SnippetsSheet->Caption(), "Snippety");
    TTreeNode* top = form_->tvSnippety->Items()->GetFirstNode();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Snippety");
    EXPECT_EQ(form_->tvSnippety->PathOf(top), ProgramDir() + "Snippets");
    std::vector<std::string> columns;
    for (int i = 0; i < form_->lvSnippety->Columns()->Count(); ++i) {
        TListColumn* c = form_->lvSnippety->Columns()->Items(i);
        columns.push_back(c->Caption() + "|" + std::to_string(c->Width()));
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"Nazwa|145", "Typ|50", "Data modyfikacji|80",
                                                 w("Ścieżka|0")}));
    std::vector<std::string> hints;
    for (TToolbarButton97* b :
         {form_->SnippNewCatalogButton, form_->SnippAddButton, form_->SnippDelButton,
          form_->SnippEditButton, form_->SnippDelCatButton})
        hints.push_back(b->Hint());
    EXPECT_EQ(hints, (std::vector<std::string>{"Nowa kategoria", "Nowy snippet", w("Usuń snippet"),
                                               "Edytuj snippet", w("Usuń kategorię")}));
    // No toolbar may be docked beside the panel's own.
    bool accept = true;
    form_->UchwytSnipp->OnRequestDock(form_->UchwytSnipp, form_->Glowny, accept);
    EXPECT_FALSE(accept);
    EXPECT_TRUE(bool(form_->lvSnippety->OnColumnClick)) << "sorted by header clicks";
    // The preview splitter reports the side panel's state, as the side splitter does.
    form_->actMenu->SetChecked(false);
    form_->dfsSplitter1->OnRestore(form_->dfsSplitter1);
    EXPECT_EQ(form_->actMenu->Checked(), !form_->Splitter->Maximized());
}

TEST_F(SnippetsPanelTest, ACategoryListsItsOwnSnippetFiles) {
    TempFolder::write(osPath(folder() + "HTML/Sub/deep.snp"), "x");
    TempFolder::write(osPath(folder() + "HTML/notes.txt"), "x");
    TempFolder::write(osPath(folder() + "HTML/.ukryty.snp"), "x");
    TempFolder::write(osPath(folder() + "HTML/DUZY.SNP"), "x");
    fs::create_directories(osPath(folder() + "HTML/katalog.snp"));
    category("HTML");
    const std::string h = folder() + "HTML/";
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          ".ukryty|Tekst|" + h + ".ukryty.snp", "b|Tekst|" + h + "b.snp",
                          "br|Tekst|" + h + "br.snp", "DUZY|Tekst|" + h + "DUZY.SNP",
                          "s|Skrypt|" + h + "s.sns"}));
    TListItems* items = form_->lvSnippety->Items();
    EXPECT_EQ(items->Item(1)->ImageIndex(), -1);
    EXPECT_EQ(items->Item(4)->ImageIndex(), 0) << "the script icon";
    EXPECT_FALSE(items->Item(1)->SubItems()->Strings(1).empty()) << "the modification date";
    category("HTML/Sub");
    EXPECT_EQ(rows(), (std::vector<std::string>{"deep|Tekst|" + h + "Sub/deep.snp"}));
    category("");
    EXPECT_TRUE(rows().empty());
}

TEST_F(SnippetsPanelTest, ARowShowsItsShortcutAndItsPreview) {
    TempFolder::write(osPath(folder() + "HTML/b.snp"), "<title>Pogrubienie</title><b>\r\n");
    const std::string preview = ProgramDir() + "Temp/~snippet.html";
    struct Case {
        const char* row;
        std::string status, file;
    } cases[] = {{"b", w("Skrót: Ctrl+Q"), "<title>Pogrubienie</title><b>\r\n</b>\r\n"},
                 {"br", w("Skrót: brak"), "<br>\r\n"}};
    for (const Case& c : cases) {
        select(c.row);
        EXPECT_EQ(form_->StatusBar4->SimpleText(), c.status) << c.row;
        EXPECT_EQ(TempFolder::read(osPath(preview)), c.file) << c.row;
    }
    select("b");
    ASSERT_TRUE(waitUntil([&] {
        return !form_->wbBrowse->Busy() && form_->wbBrowse->LocationName() == "Pogrubienie";
    })) << form_->wbBrowse->LocationURL();
    EXPECT_NE(form_->wbBrowse->LocationURL().find("~snippet.html"), std::string::npos);

    // A collapsed preview is not written.
    DeleteFile(preview);
    form_->Show();
    QCoreApplication::processEvents();
    // From the top: toolbar, tree, list, splitter, preview, status line.
    form_->PanelPages->SetActivePage(form_->SnippetsSheet);
    QCoreApplication::processEvents();
    const TControl* order[] = {form_->UchwytSnipp,  form_->tvSnippety, form_->lvSnippety,
                               form_->dfsSplitter1, form_->wbBrowse,   form_->StatusBar4};
    for (size_t i = 1; i < std::size(order); ++i) {
        EXPECT_EQ(order[i]->Top(), order[i - 1]->Top() + order[i - 1]->Height())
            << order[i]->Name();
        EXPECT_GT(order[i]->Height(), 0) << order[i]->Name();
    }
    EXPECT_EQ(form_->dfsSplitter1->Height(), 6);
    EXPECT_EQ(form_->dfsSplitter1->SizedControl(), form_->wbBrowse);
    form_->dfsSplitter1->SetMaximized(true);
    ASSERT_TRUE(form_->dfsSplitter1->Maximized());
    EXPECT_EQ(form_->wbBrowse->Height(), 0);
    select("br");
    EXPECT_EQ(form_->StatusBar4->SimpleText(), w("Skrót: brak"));
    EXPECT_FALSE(FileExists(preview));
    form_->Hide();
}

TEST_F(SnippetsPanelTest, TextAndScriptSnippetsAreAdded) {
    dialog([](TformSnippets& d) {
        EXPECT_EQ(d.Caption(), "Snippety");
        EXPECT_EQ(d.Width(), 500);
        EXPECT_EQ(d.Height(), 550);
        EXPECT_FALSE(d.Odnosnik->TabVisible());
        EXPECT_EQ(d.OKButton->Caption(), "Zapisz");
        EXPECT_EQ(d.OKButton->Hint(), "Zapisz snippet");
        EXPECT_EQ(d.poczatek->HighLighter()->Name(), "wmHTM2");
        d.nazwa->SetText("akapit");
        d.poczatek->SetText("<p>");
        d.Koniec->SetText("</p>");
        d.shortcut->SetText("Shift+Alt+F5");
    });
    form_->SnippAdd(nullptr);
    const std::string h = folder() + "HTML/";
    EXPECT_EQ(TempFolder::read(osPath(h + "akapit.snp")), "<p>\r\n");
    EXPECT_EQ(TempFolder::read(osPath(h + "akapit.snp2")), "</p>\r\n");
    EXPECT_EQ(shortcutKey(h + "akapit.snp"), "Shift+Alt+F5");
    EXPECT_EQ(actions(),
              (std::vector<std::string>{h + "b.snp|Ctrl+Q", h + "akapit.snp|Shift+Alt+F5"}));
    ASSERT_NE(form_->lvSnippety->Selected(), nullptr);
    EXPECT_EQ(form_->lvSnippety->Selected()->Caption(), "akapit");

    // A script; a blank end part writes no end file; no shortcut writes no key.
    dialog([](TformSnippets& d) {
        d.nazwa->SetText("  wynik  ");
        d.jakoSkrypt->SetChecked(true);
        d.jakoSkryptClick(d.jakoSkrypt);
        EXPECT_FALSE(d.tsZakonczenie->TabVisible());
        EXPECT_EQ(d.PageControl2->ActivePage(), d.tsPoczatek);
        EXPECT_EQ(d.poczatek->HighLighter()->Name(), "mwPasSyn1");
        EXPECT_EQ(d.Koniec->HighLighter()->Name(), "mwPasSyn1");
        d.poczatek->SetText("begin\r\n  Result := 'dodany';\r\nend;");
        d.Koniec->SetText("  \r\n ");
    });
    form_->SnippAdd(nullptr);
    EXPECT_TRUE(FileExists(h + "wynik.sns")) << "surrounding blanks are no part of the name";
    EXPECT_FALSE(FileExists(h + "wynik.sns2"));
    EXPECT_EQ(shortcutKey(h + "wynik.sns"), "");
    EXPECT_EQ(rows().size(), 5u);
    form_->InsertSnipp(nullptr);
    EXPECT_EQ(form_->ScriptResult->Caption(), "dodany");

    // Cancelled: nothing written.
    dialog([](TformSnippets& d) { d.nazwa->SetText("porzucony"); }, mrCancel);
    form_->SnippAdd(nullptr);
    EXPECT_FALSE(FileExists(h + "porzucony.snp"));
}

TEST_F(SnippetsPanelTest, EditingKeepsRenamesAndChangesKinds) {
    const std::string h = folder() + "HTML/";
    // The dialog comes filled with the snippet.
    select("b");
    dialog([](TformSnippets& d) {
        EXPECT_EQ(d.nazwa->Text(), "b");
        EXPECT_EQ(d.poczatek->Text(), "<b>\r\n");
        EXPECT_EQ(d.Koniec->Text(), "</b>\r\n");
        EXPECT_EQ(d.shortcut->Text(), "Ctrl+Q");
        EXPECT_FALSE(d.jakoSkrypt->Checked());
        d.Koniec->SetText("");
    });
    form_->SnippEdit(nullptr);
    EXPECT_EQ(TempFolder::read(osPath(h + "b.snp")), "<b>\r\n");
    EXPECT_FALSE(FileExists(h + "b.snp2")) << "the end part cleared";
    EXPECT_EQ(shortcutKey(h + "b.snp"), "Ctrl+Q");

    // Renamed: the old files and key go, the shortcut follows.
    select("b");
    dialog([](TformSnippets& d) {
        d.nazwa->SetText("pogrubienie");
        d.Koniec->SetText("</b>");
    });
    form_->SnippEdit(nullptr);
    EXPECT_FALSE(FileExists(h + "b.snp"));
    EXPECT_EQ(TempFolder::read(osPath(h + "pogrubienie.snp2")), "</b>\r\n");
    EXPECT_EQ(shortcutKey(h + "b.snp"), "");
    EXPECT_EQ(shortcutKey(h + "pogrubienie.snp"), "Ctrl+Q");
    EXPECT_EQ(actions(), (std::vector<std::string>{h + "pogrubienie.snp|Ctrl+Q"}));

    // The kind changed onto an existing snippet: asked first; No keeps the
    // dialog with what was typed, and Cancel then leaves both as they were.
    const std::string question = w("Snippet \"s.sns\" już istnieje. Czy chcesz go zastąpić?");
    select("s");
    dialog(
        [](TformSnippets& d) {
            EXPECT_TRUE(d.jakoSkrypt->Checked());
            EXPECT_EQ(d.Koniec->Text(), "  Result := Result + ' i koniec';\r\nend;\r\n");
        },
        mrCancel);
    form_->SnippEdit(nullptr);
    select("br");
    dialog([](TformSnippets& d) {
        d.nazwa->SetText("s");
        d.jakoSkrypt->SetChecked(true);
        d.poczatek->SetText("begin Result := 'z br' end;");
    });
    message("Uwaga", question, IDNO);
    dialog(
        [](TformSnippets& d) {
            EXPECT_EQ(d.nazwa->Text(), "s");
            EXPECT_EQ(d.poczatek->Text(), "begin Result := 'z br' end;\r\n");
        },
        mrCancel);
    form_->SnippEdit(nullptr);
    EXPECT_TRUE(FileExists(h + "br.snp"));
    EXPECT_EQ(TempFolder::read(osPath(h + "s.sns")), "begin\r\n  Result := 'poczatek';");

    // Yes replaces it, its old end part included.
    select("br");
    dialog([](TformSnippets& d) {
        d.nazwa->SetText("s");
        d.jakoSkrypt->SetChecked(true);
        d.poczatek->SetText("begin Result := 'z br' end;");
    });
    message("Uwaga", question, IDYES);
    form_->SnippEdit(nullptr);
    EXPECT_FALSE(FileExists(h + "br.snp"));
    EXPECT_FALSE(FileExists(h + "s.sns2"));
    EXPECT_EQ(TempFolder::read(osPath(h + "s.sns")), "begin Result := 'z br' end;\r\n");
    EXPECT_EQ(rows(), (std::vector<std::string>{"pogrubienie|Tekst|" + h + "pogrubienie.snp",
                                                "s|Skrypt|" + h + "s.sns"}));

    // Adding onto an existing snippet asks too.
    dialog([](TformSnippets& d) { d.nazwa->SetText("pogrubienie"); });
    message("Uwaga", w("Snippet \"pogrubienie.snp\" już istnieje. Czy chcesz go zastąpić?"), IDNO);
    dialog([](TformSnippets&) {}, mrCancel);
    form_->SnippAdd(nullptr);
    EXPECT_EQ(TempFolder::read(osPath(h + "pogrubienie.snp")), "<b>\r\n");

    // A cleared shortcut removes the key and the action.
    select("pogrubienie");
    dialog([](TformSnippets& d) { d.ToolbarButton972Click(d.ToolbarButton972); });
    form_->SnippEdit(nullptr);
    EXPECT_EQ(shortcutKey(h + "pogrubienie.snp"), "");
    EXPECT_TRUE(actions().empty());
}

TEST_F(SnippetsPanelTest, NamesThatCannotBeSavedAreRefused) {
    const std::string chars = w("W nazwie nie można używać znaków: \" ' ? / \\ *");
    const std::string empty = w("Podaj nazwę snippetu.");
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {{"../poza", chars}, {"a\\b", chars}, {"co?", chars},
                 {"\"x\"", chars},   {"it's", chars}, {"gwiazdka*", chars},
                 {"", empty},        {"   ", empty},  {"..", empty}};
    for (const Case& c : cases) {
        dialog([&](TformSnippets& d) {
            d.nazwa->SetText(c.name);
            d.poczatek->SetText("x");
        });
        message("Uwaga", c.message);
        dialog([&](TformSnippets& d) { EXPECT_EQ(d.nazwa->Text(), c.name); }, mrCancel);
        form_->SnippAdd(nullptr);
    }
    // The shortcuts file keys on the path, so a path with "=" keeps no shortcut;
    // without one it is saved.
    dialog([](TformSnippets& d) {
        d.nazwa->SetText("a=b");
        d.shortcut->SetText("Ctrl+Q");
    });
    message("Uwaga", w("Snippet, którego ścieżka zawiera znak \"=\", nie może mieć skrótu "
                       "klawiszowego."));
    dialog([](TformSnippets& d) { d.ToolbarButton972Click(d.ToolbarButton972); });
    form_->SnippAdd(nullptr);
    EXPECT_TRUE(FileExists(folder() + "HTML/a=b.snp"));
    DeleteFile(folder() + "HTML/a=b.snp");
    category("HTML");

    // Nothing was written inside the folder or beside it.
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_FALSE(FileExists(folder() + "poza.snp"));
    EXPECT_FALSE(FileExists(ProgramDir() + "poza.snp"));

    // Leaving the name field says the same at once.
    TformSnippets d(form_);
    d.ShowContentPage();
    d.nazwa->SetText("a/b");
    message("Uwaga", chars);
    d.nazwaExit(d.nazwa);
    d.nazwa->SetText(w("dobra nazwa ąę"));
    d.nazwaExit(d.nazwa); // no message
}

TEST_F(SnippetsPanelTest, ShortcutIsCapturedFromRealKeys) {
    TformSnippets d(form_);
    d.ShowContentPage();
    QWidget* field = d.shortcut->Widget();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
    } cases[] = {{Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
                 {Qt::Key_F5, Qt::ShiftModifier | Qt::AltModifier, "Shift+Alt+F5"},
                 {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+DEL"},
                 {Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier, "Shift+Ctrl+Enter"},
                 {Qt::Key_Escape, Qt::NoModifier, "Esc"},
                 {Qt::Key_Insert, Qt::AltModifier | Qt::ControlModifier, "Alt+Ctrl+INS"},
                 {Qt::Key_Tab, Qt::AltModifier, "Alt+Tab"}};
    for (const Case& c : cases) {
        keyClick(field, c.key, c.mods);
        EXPECT_EQ(d.shortcut->Text(), c.text);
    }
    EXPECT_EQ(d.ModalResult(), mrNone) << "Esc and Enter belong to the field";
    // Ctrl alone, pressed and released, leaves nothing.
    key(field, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    key(field, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(d.shortcut->Text(), "");
    // A typed character never reaches the field; "Usuń" clears it.
    keyClick(field, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(d.shortcut->Text(), "A");
    d.ToolbarButton972->Click();
    EXPECT_EQ(d.shortcut->Text(), "");
    // Esc elsewhere in the dialog does not close it either.
    keyClick(d.nazwa->Widget(), Qt::Key_Escape);
    EXPECT_EQ(d.ModalResult(), mrNone);
}

TEST_F(SnippetsPanelTest, DeletingASnippetAsksFirst) {
    const std::string h = folder() + "HTML/";
    const std::string question = w("Czy napewno chcesz usunąć wybrany snippet?");
    select("b");
    message("Uwaga!", question, IDNO);
    form_->SnippDel(nullptr);
    EXPECT_TRUE(FileExists(h + "b.snp"));
    EXPECT_EQ(actions().size(), 1u);

    select("b");
    message("Uwaga!", question, IDYES);
    uint16_t del = vk::Delete;
    form_->lvSnippety->OnKeyUp(form_->lvSnippety, del, 0);
    EXPECT_FALSE(FileExists(h + "b.snp"));
    EXPECT_FALSE(FileExists(h + "b.snp2"));
    EXPECT_EQ(shortcutKey(h + "b.snp"), "");
    EXPECT_TRUE(actions().empty()) << "its shortcut goes with it";
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"br|Tekst|" + h + "br.snp", "s|Skrypt|" + h + "s.sns"}));
    // Nothing selected: no question.
    form_->lvSnippety->SetSelected(nullptr);
    form_->SnippDel(nullptr);
    form_->SnippEdit(nullptr);
}

TEST_F(SnippetsPanelTest, NewCategoriesAreNumbered) {
    form_->SnippNewCatalog(nullptr);
    form_->SnippNewCatalog(nullptr);
    EXPECT_TRUE(DirectoryExists(folder() + "HTML/Nowy folder 1"));
    EXPECT_TRUE(DirectoryExists(folder() + "HTML/Nowy folder 2"));
    TTreeNode* html = form_->tvSnippety->Selected();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->Text(), "HTML") << "the chosen category stays chosen";
    ASSERT_EQ(html->Count(), 2);
    EXPECT_EQ(html->Item(0)->Text(), "Nowy folder 1");
    EXPECT_EQ(html->Item(1)->Text(), "Nowy folder 2");
    // A snippet added there lands in the chosen folder.
    category("HTML/Nowy folder 2");
    dialog([](TformSnippets& d) { d.nazwa->SetText("tu"); });
    form_->SnippAdd(nullptr);
    EXPECT_TRUE(FileExists(folder() + "HTML/Nowy folder 2/tu.snp"));
}

TEST_F(SnippetsPanelTest, DeletingACategoryMovesItToTheTrash) {
    // The trash of a home of the test's own, on the same disk as the snippets.
    struct Env {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
    for (Env& e : saved)
        if (const char* v = std::getenv(e.name)) e.value = v;
    const std::string home = tmp_ / "userhome";
    const std::string data = home + "/.local/share";
    fs::create_directories(data);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    const std::string question = w("Czy przenieść kategorię \"HTML\" z jej snippetami do kosza?");
    fs::create_directories(osPath(folder() + "CSS"));
    // The root is no category to delete.
    category("");
    form_->SnippDelCat(nullptr);

    category("HTML");
    message("Uwaga", question, IDNO);
    form_->SnippDelCat(nullptr);
    EXPECT_TRUE(DirectoryExists(folder() + "HTML"));

    // A trash that cannot be made: said so, and the folder stays.
    TempFolder::write(tmp_ / "plik", "x");
    ::setenv("XDG_DATA_HOME", (tmp_ / "plik").c_str(), 1);
    message("Uwaga", question, IDYES);
    message(w("Błąd"), w("Nie udało się przenieść kategorii \"HTML\" do kosza."));
    form_->SnippDelCat(nullptr);
    EXPECT_TRUE(FileExists(folder() + "HTML/b.snp"));
    EXPECT_EQ(form_->tvSnippety->Selected(), form_->tvSnippety->Items()->GetFirstNode());

    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    category("HTML");
    message("Uwaga", question, IDYES);
    form_->SnippDelCat(nullptr);
    EXPECT_FALSE(DirectoryExists(folder() + "HTML"));
    EXPECT_TRUE(fs::exists(osPath(data + "/Trash/files/HTML/b.snp")));
    EXPECT_EQ(form_->tvSnippety->Selected(), form_->tvSnippety->Items()->GetFirstNode());
    TTreeNode* root = form_->tvSnippety->Selected();
    ASSERT_EQ(root->Count(), 1) << "the categories left";
    EXPECT_EQ(root->Item(0)->Text(), "CSS");
    EXPECT_TRUE(root->Expanded());
    for (const Env& e : saved)
        if (e.value)
            ::setenv(e.name, e.value->c_str(), 1);
        else
            ::unsetenv(e.name);
}

TEST_F(SnippetsPanelTest, ARowIsInsertedIntoTheDocument) {
    form_->menuBlank(nullptr);
    TmwCustomEdit* e = form_->TextEditor();
    e->SetText("a x z\r\n");
    e->SetSelStart(3);
    e->SetSelEnd(4);
    select("b");
    form_->lvSnippety->OnDblClick(form_->lvSnippety);
    EXPECT_EQ(e->Text(), "a <b>x</b> z\r\n");
    EXPECT_EQ(e->SelStart(), 7) << "the caret after x";
    // Dropped from the list onto the editor: the same.
    select("br");
    e->OnDragDrop(e, form_->lvSnippety, 0, 0);
    EXPECT_EQ(e->Text(), "a <b>x<br></b> z\r\n");
    // A script row runs, its end part after its beginning.
    select("s");
    form_->InsertSnipp(nullptr);
    EXPECT_EQ(form_->ScriptResult->Caption(), "poczatek i koniec");
    EXPECT_EQ(e->Text(), "a <b>x<br></b> z\r\n");
}

TEST_F(SnippetsPanelTest, ShortcutActionsInsertAndRun) {
    TempFolder::write(osPath(folder() + "shortcuts.ini"),
                      "[Main]\r\n" + folder() + "HTML/b.snp=Ctrl+Q\r\n" + folder() +
                          "HTML/none.snp=\r\n" + folder() + "HTML/s.sns=Shift+Alt+F5\r\n" +
                          folder() + "HTML/br.snp=Ctrl+DEL\r\n");
    form_->SkanujSnippety();
    form_->SkanujSnippety(); // a rebuild replaces the actions
    TActionList* list = form_->ActionList2;
    ASSERT_EQ(list->ActionCount(), 3);
    std::vector<std::string> seen;
    for (int i = 0; i < list->ActionCount(); ++i) {
        auto* a = dynamic_cast<TAction*>(list->Actions(i));
        seen.push_back(a->Name() + "|" + ShortCutToText(a->ShortCut()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SnactionList0|Ctrl+Q", "SnactionList2|Shift+Alt+F5",
                                              "SnactionList3|Ctrl+Del"}));

    form_->menuBlank(nullptr);
    TmwCustomEdit* e = form_->TextEditor();
    e->SetText("a x z\r\n");
    e->SetSelStart(3);
    e->SetSelEnd(4);
    list->Actions(0)->Execute();
    EXPECT_EQ(e->Text(), "a <b>x</b> z\r\n");
    EXPECT_EQ(e->SelStart(), 7) << "the caret after x";
    EXPECT_EQ(e->SelEnd(), 7);
    list->Actions(2)->Execute();
    EXPECT_EQ(e->Text(), "a <b>x<br></b> z\r\n") << "no end part: the caret after the beginning";
    EXPECT_EQ(e->SelStart(), 11);

    form_->StatusBar2->SetCaption("stare");
    list->Actions(1)->Execute();
    EXPECT_EQ(form_->ScriptResult->Caption(), "poczatek i koniec");
    EXPECT_EQ(form_->StatusBar2->Caption(), "");
}

TEST_F(SnippetsPanelTest, TheLinkCommandSeesOnlyItsPage) {
    TformSnippets d(form_);
    EXPECT_TRUE(d.Odnosnik->TabVisible());
    EXPECT_FALSE(d.Zawartosc->TabVisible());
    EXPECT_TRUE(d.CancelButton->Cancel());
    d.ShowContentPage();
    EXPECT_TRUE(d.Zawartosc->TabVisible());
    EXPECT_FALSE(d.CancelButton->Cancel());
}

} // namespace
