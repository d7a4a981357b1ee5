#include "ShellFormsTestSupport.h"
#include "tests/support/MouseClick.h"

#include "language/Validator.h"
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/ListView.h"
#include "shell/forms/ColdFusionUnit.h"
#include "shell/forms/SnippetsUnit.h"
#include "shell/forms/SpellChecker.h"
#include "shell/forms/StartupForms.h"
#include "shell/forms/StylesUnit.h"
#include "shell/Uruchamiacz.h"
#include "tests/support/HttpServer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>

namespace {

using Answer = std::function<void(TDialogRequest&)>;

// Dialogs answered by the test's own steps, which may fill in the form shown.
class EditorCommandsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        SetDialogHook([this](TDialogRequest& r) {
            seen_.push_back(r.caption + ": " + r.text);
            if (queue_.empty()) {
                ADD_FAILURE() << "unexpected dialog: " << r.caption << ": " << r.text;
                r.result = r.cancelResult;
                return true;
            }
            Answer a = std::move(queue_.front());
            queue_.pop_front();
            a(r);
            return true;
        });
    }
    void TearDown() override {
        EXPECT_TRUE(queue_.empty()) << "dialogs that never came";
        queue_.clear();
        MainFormTest::TearDown();
    }
    void expectMessage(const std::string& text, const std::string& caption) {
        queue_.push_back([text, caption](TDialogRequest& r) {
            EXPECT_EQ(int(r.kind), int(TDialogKind::Message));
            EXPECT_EQ(r.text, text);
            EXPECT_EQ(r.caption, caption);
            r.result = 1;
        });
    }
    void expectInput(const std::string& caption, const std::string& value) {
        queue_.push_back([caption, value](TDialogRequest& r) {
            EXPECT_EQ(int(r.kind), int(TDialogKind::Input));
            EXPECT_EQ(r.caption, caption);
            r.value = value;
            r.result = mrOk;
        });
    }
    void expectForm(std::function<void(TCustomForm*)> fill, int result = mrOk) {
        queue_.push_back([fill, result](TDialogRequest& r) {
            EXPECT_EQ(int(r.kind), int(TDialogKind::Form)) << r.caption;
            if (fill) fill(dynamic_cast<TCustomForm*>(r.dialog));
            r.result = result;
        });
    }
    // A document holding text with the caret at "|" (found once loaded, as
    // loading may add a generator meta tag).
    TmwCustomEdit* doc(const std::string& name, const std::string& marked) {
        open(file(name, marked));
        TmwCustomEdit* e = form_->TextEditor();
        const size_t bar = e->Text().find('|');
        if (bar != std::string::npos) {
            e->SetSelStart(int(bar) + 1);
            e->SetSelEnd(int(bar) + 2);
            e->SetSelText("");
            e->ClearUndo();
            e->SetModified(false);
        }
        return e;
    }
    TMenuItem* menu(const char* name) const {
        return dynamic_cast<TMenuItem*>(form_->FindComponent(name));
    }
    void listFile(const std::string& path, bool selected) {
        TListItem* item = form_->Pliki->Items()->Add();
        item->SetCaption(ExtractFileName(path));
        item->SubItems()->Add(path);
        item->SetSelected(selected);
    }
    TListItem* validatorRow(const std::string& link, int line, const std::string& file) {
        TListItem* item = form_->Walidator->Items()->Add();
        item->SetCaption(link);
        item->SubItems()->Add("komentarz");
        item->SubItems()->Add(std::to_string(line));
        item->SubItems()->Add("1");
        item->SubItems()->Add(file);
        return item;
    }
    static void waitUntil(const std::function<bool()>& done, int ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    std::deque<Answer> queue_;
    std::vector<std::string> seen_;
};

const std::string WinMeta =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1250\">";

TEST_F(EditorCommandsTest, CharsetItemsRewriteTheMetaTagInOneUndoStep) {
    TmwCustomEdit* e = doc("a.html", "hello\r\n");
    expectMessage(w("Sekcja HTML zostanie uzupełniona!"), "Informacja");
    expectMessage(w("Sekcja HEAD zostanie uzupełniona!"), "Informacja");
    form_->menuKonwertuj(menu("KonwWIN1"));
    EXPECT_EQ(e->Text(),
              "<html>\r\n<head>\r\n" + WinMeta + "\r\n</head>\r\n\r\nhello\r\n</html>\r\n");
    form_->menuKonwertuj(menu("KonwISO1"));
    EXPECT_EQ(e->Text(), "<html>\r\n<head>\r\n<meta http-equiv=\"content-type\" "
                         "content=\"text/html; charset=iso-8859-2\">\r\n</head>\r\n\r\nhello\r\n"
                         "</html>\r\n");
    e->Undo();
    e->Undo();
    EXPECT_EQ(e->Text(), "hello\r\n");
    // "Ustawienia..." stays last in the menu.
    EXPECT_EQ(form_->Narzedzia1->Items(form_->Narzedzia1->Count() - 1), form_->Ustawienia1);
}

TEST_F(EditorCommandsTest, FileListConversionWritesOnlyWhatItCan) {
    const std::string iso = file("iso.html", "<html>\n<head></head>\n\xB1\xB6\n</html>\n");
    const std::string euro = file("euro.html", "<html><head>" + WinMeta + "</head>\x80</html>");
    const std::string other = file("other.html", "<html><head></head>\xB9</html>");
    form_->Pliki->SetMultiSelect(true);
    listFile(iso, true);
    listFile(euro, true);
    listFile(other, false);
    form_->KonwFile(menu("KonwPlikWIN1"));
    EXPECT_EQ(TempFolder::read(iso), "<html>\n<head>\n" + WinMeta + "</head>\n\xB9\x9C\n</html>\n");
    EXPECT_EQ(TempFolder::read(other), "<html><head></head>\xB9</html>") << "not selected";
    expectMessage(w("Te pliki zawierają znaki, których nie ma w kodowaniu ISO-8859-2, i "
                    "pozostały bez zmian:\r\n") +
                      euro,
                  "Informacja");
    form_->KonwFile(menu("KonwWszystkieISO1")); // every listed file
    EXPECT_EQ(TempFolder::read(euro), "<html><head>" + WinMeta + "</head>\x80</html>");
    EXPECT_EQ(TempFolder::read(iso),
              "<html>\n<head>\n<meta http-equiv=\"content-type\" content=\"text/html; "
              "charset=iso-8859-2\"></head>\n\xB1\xB6\n</html>\n");
    EXPECT_EQ(TempFolder::read(other),
              "<html><head>\r\n<meta http-equiv=\"content-type\" content=\"text/html; "
              "charset=iso-8859-2\"></head>\xB1</html>")
        << "undeclared: taken as Windows-1250";
}

TEST_F(EditorCommandsTest, FileListValidationChecksTheChosenFiles) {
    const std::string a = file("a.html", "<foo>\r\n");
    const std::string b = file("b.html", "<bar>\r\n");
    form_->Pliki->SetMultiSelect(true);
    listFile(a, true);
    listFile(b, false);
    validatorRow("old.html", 1, "stale.html");
    auto files = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < form_->Walidator->Items()->Count(); ++i)
            out.push_back(form_->Walidator->Items()->Item(i)->SubItems()->Strings(3));
        return out;
    };
    form_->menuVeryfiLinks(form_->Walidacja1);
    EXPECT_EQ(form_->Walidator->Tag(), kValidateTags);
    EXPECT_FALSE(form_->Validator().ValidateActiveDocument);
    EXPECT_EQ(files(), std::vector<std::string>{a}) << "the old results are cleared first";
    EXPECT_TRUE(form_->BottomPanel->Visible());
    EXPECT_EQ(form_->Tabsy->ActivePageIndex(), 0);
    form_->menuVeryfiLinks(menu("WalidacjaWszystkie1"));
    EXPECT_EQ(files(), (std::vector<std::string>{a, b}));
    form_->menuVeryfiLinks(form_->Weryfikacja1);
    EXPECT_EQ(form_->Walidator->Tag(), kVerifyLinks);
}

TEST_F(EditorCommandsTest, IndentUnindentAndSortKeepWholeLines) {
    form_->TabWidth = 4;
    TmwCustomEdit* e = doc("a.txt", "ab\r\ncdefgh\r\n");
    e->SetSelStart(1);
    e->SetSelEnd(7); // ends after "cd"
    form_->actIndent->Execute();
    EXPECT_EQ(e->Text(), "    ab\r\n    cdefgh\r\n");
    EXPECT_EQ(e->SelText(), "    ab\r\n    cdefgh");
    form_->actUnindent->Execute();
    EXPECT_EQ(e->Text(), "ab\r\ncdefgh\r\n");
    e->Undo();
    EXPECT_EQ(e->Text(), "    ab\r\n    cdefgh\r\n") << "one undo step each";

    e = doc("b.txt", "  x\r\n");
    e->SetCaretXY(TPoint{3, 1});
    form_->Unident(nullptr);
    EXPECT_EQ(e->Text(), "x\r\n");
    EXPECT_EQ(e->CaretX(), 1);

    e = doc("c.txt", "b\r\na\r\nC\r\n");
    e->SetSelStart(1);
    e->SetSelEnd(10);
    form_->PopupSort(nullptr);
    EXPECT_EQ(e->Text(), "a\r\nb\r\nC\r\n");
    EXPECT_EQ(form_->PopupSort1->Parent(), form_->Zaznaczonytekst1);
}

TEST_F(EditorCommandsTest, SpecialCharactersMenuAndBackgroundColour) {
    TempFolder::write(ProgramDir() + "Settings/Specialchar.ini",
                      "[nbsp]\r\ncomplete=nbsp;\r\n[lt]\r\ncomplete=lt;\r\n");
    TmwCustomEdit* e = doc("a.html", "x|y\r\n");
    form_->PopupMenu17Popup(form_->PopupMenu17);
    ASSERT_EQ(form_->PopupMenu17->Items()->Count(), 2);
    TMenuItem* nbsp = form_->PopupMenu17->Items()->Items(0);
    EXPECT_EQ(nbsp->Caption(), "nbsp - &&nbsp;");
    EXPECT_EQ(nbsp->Name(), "ZnakSpecjalny0");
    EXPECT_EQ(form_->Sekcje->Items()->Strings(1), "lt");
    nbsp->Click();
    EXPECT_EQ(e->Text(), "x&nbsp;y\r\n");
    form_->PopupMenu17Popup(form_->PopupMenu17);
    EXPECT_EQ(form_->PopupMenu17->Items()->Count(), 2) << "filled again, not added to";

    e = doc("b.html", "red\r\n");
    e->SetSelStart(1);
    e->SetSelEnd(4);
    form_->dfsColorButton1->PickColor(clRed); // the palette's pick

    EXPECT_EQ(e->Text(),
              "<span style=\"background: " + ColorToHtmlColor(clRed, true) + "\">red</span>\r\n");
    EXPECT_EQ(ColorToHtmlColor(clRed, true), "red");
}

TEST_F(EditorCommandsTest, NewFunctionInAPageWithoutHead) {
    TmwCustomEdit* e = doc("a.html", "x|\r\n");
    expectInput("Nowa funkcja", "f");
    expectMessage(w("Sekcja HTML zostanie uzupełniona!"), "Informacja");
    expectMessage(w("Sekcja HEAD zostanie uzupełniona!"), "Informacja");
    form_->TipsPnl->SetVisible(true);
    form_->NewClassOrFunction(false);
    EXPECT_EQ(e->Text(), "<html>\r\n<head>\r\n\r\n<script language=\"JavaScript\">\r\n<!--\r\n"
                         "function f() {\r\n\r\n}\r\n//-->\r\n</script></head>\r\n\r\nxf();\r\n"
                         "</html>\r\n");
    EXPECT_FALSE(form_->TipsPnl->Visible());

    // A page that has a script element gets the function only.
    e = doc("b.html", "<script>\r\n</script>\r\ng|\r\n");
    expectInput("Nowa funkcja", "g");
    form_->NewClassOrFunction(false);
    EXPECT_EQ(e->Text(), "<script>function g() {\r\n\r\n}\r\n\r\n</script>\r\ngg();\r\n");
}

TEST_F(EditorCommandsTest, NewClassThroughTheStyleEditor) {
    formStyles = new TformStyles(Application);
    TmwCustomEdit* e = doc("a.html", "<html><head></head><body class=\"|\"></body></html>\r\n");
    std::string code;
    expectInput("Nowa klasa", "k");
    expectForm([&](TCustomForm* f) {
        auto* styles = dynamic_cast<TformStyles*>(f);
        ASSERT_TRUE(styles);
        EXPECT_EQ(styles->Tag(), 11);
        EXPECT_EQ(styles->element->Text(), ".k");
        code = styles->kod->Text();
    });
    std::string expected = e->Text();
    form_->NewClassOrFunction(true);
    EXPECT_FALSE(code.empty());
    expected.replace(expected.find("class=\"\""), 8, "class=\"k\"");
    expected.insert(expected.find("</head>"),
                    "\r\n<style type=\"text/css\">\r\n<!--\r\n" + code + "\r\n//-->\r\n</style>");
    EXPECT_EQ(e->Text(), expected);
    // Cancelled: the name stays, nothing else comes.
    e = doc("b.html", "<style></style>|\r\n");
    expectInput("Nowa klasa", "m");
    expectForm(nullptr, mrCancel);
    form_->NewClassOrFunction(true);
    EXPECT_EQ(e->Text(), "<style></style>m\r\n");
    delete formStyles;
    formStyles = nullptr;
}

TEST_F(EditorCommandsTest, QuickTableGridGrowsAndInserts) {
    TmwCustomEdit* e = doc("a.html", "|\r\n");
    form_->Show();
    form_->menuDrawTable(nullptr);
    ASSERT_TRUE(form_->pnltable->Visible());
    EXPECT_EQ(form_->pnltable->Width(), 136);
    EXPECT_EQ(form_->lblRozmiar->Caption(), "");
    auto* table = qobject_cast<QTableWidget*>(form_->Tabela->Widget());
    ASSERT_TRUE(table);
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->Tabela->VisibleColCount(), 6);
    EXPECT_EQ(form_->Tabela->VisibleRowCount(), 5);
    auto moveTo = [&](int col, int row) {
        const QPoint p(table->columnViewportPosition(col) + 10,
                       table->rowViewportPosition(row) + 10);
        QMouseEvent ev(QEvent::MouseMove, QPointF(p), QPointF(table->viewport()->mapToGlobal(p)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &ev);
    };
    moveTo(2, 1);
    EXPECT_EQ(form_->lblRozmiar->Caption(), "3 x 2");
    moveTo(5, 0);
    EXPECT_EQ(form_->Tabela->ColCount(), 7);
    EXPECT_EQ(form_->pnltable->Width(), 157);
    moveTo(0, 0);
    EXPECT_EQ(form_->lblRozmiar->Caption(), "1 x 1");
    form_->malujtable(form_->Tabela);
    EXPECT_FALSE(form_->pnltable->Visible());
    EXPECT_EQ(e->Text(), "<table>\r\n<tr>\r\n     <td></td>\r\n</tr>\r\n</table>\r\n");
    // The second click of the button hides the panel.
    form_->menuDrawTable(nullptr);
    form_->menuDrawTable(nullptr);
    EXPECT_FALSE(form_->pnltable->Visible());
}

// Once the next pop-up menu shows, its item whose text begins with the
// given one is chosen (nothing when there is none) and the menu closes.
void chooseInNextPopup(const std::string& text, std::vector<std::string>* shown = nullptr) {
    auto tries = std::make_shared<int>(0);
    auto look = std::make_shared<std::function<void()>>();
    *look = [text, shown, tries, look] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m) {
            if (++*tries < 200) QTimer::singleShot(10, *look);
            return;
        }
        QAction* pick = nullptr;
        for (QAction* a : m->actions()) {
            const std::string t = fromQt(a->text());
            if (shown) shown->push_back(t);
            if (!pick && t.rfind(text, 0) == 0) pick = a;
        }
        m->close();
        if (pick) pick->trigger();
    };
    QTimer::singleShot(0, *look);
}

TEST_F(EditorCommandsTest, PaletteButtonsReachTheirCommands) {
    TempFolder::write(ProgramDir() + "Settings/Specialchar.ini",
                      "[nbsp]\r\ncomplete=nbsp;\r\n[lt]\r\ncomplete=lt;\r\n");
    form_->Show();
    TmwCustomEdit* e = doc("a.html", "x|y\r\n");
    // The text tags' sheet holds the first two, the tables' sheet the grid.
    struct Place {
        TControl* button;
        const char* sheet;
    } places[] = {{form_->SpecialCharsButton, "Tekst"},
                  {form_->dfsColorButton1, "Tekst"},
                  {form_->QuickTableButton, "Tabele"}};
    for (const Place& p : places) {
        ASSERT_TRUE(p.button);
        auto* bar = dynamic_cast<TToolbar97*>(p.button->Parent());
        ASSERT_TRUE(bar) << p.sheet;
        ASSERT_TRUE(bar->DockedTo()) << p.sheet;
        auto* sheet = dynamic_cast<TTabSheet*>(bar->DockedTo()->Parent());
        ASSERT_TRUE(sheet) << p.sheet;
        EXPECT_EQ(sheet->PageControl(), form_->Zakladki);
        EXPECT_EQ(sheet->Caption(), p.sheet);
        EXPECT_TRUE(p.button->Enabled()) << p.sheet << ": a document is open";
    }
    EXPECT_EQ(form_->SpecialCharsButton->Hint(), "Znaki specjalne");
    EXPECT_EQ(form_->dfsColorButton1->Hint(), w("Kolor tła"));
    EXPECT_EQ(form_->QuickTableButton->Hint(), w("Błyskawiczna tabela"));

    // "Znaki specjalne" drops its menu, filled as it opens; an item inserts.
    form_->Zakladki->SetActivePageIndex(1);
    QCoreApplication::processEvents();
    std::vector<std::string> shown;
    chooseInNextPopup("nbsp", &shown);
    ClickControl(form_->SpecialCharsButton);
    EXPECT_EQ(shown, (std::vector<std::string>{"nbsp - &&nbsp;", "lt - &&lt;"}));
    EXPECT_EQ(e->Text(), "x&nbsp;y\r\n");

    // "Kolor tła" drops its palette; picking red wraps the selection.
    e->SetSelStart(1);
    e->SetSelEnd(2);
    ClickControl(form_->dfsColorButton1);
    auto* palette = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(palette);
    const auto& colors = form_->dfsColorButton1->PaletteColors();
    const auto red = std::find(colors.begin(), colors.end(), clRed);
    ASSERT_NE(red, colors.end());
    const auto cells = palette->findChildren<QToolButton*>();
    ASSERT_EQ(size_t(cells.size()), colors.size());
    cells[int(red - colors.begin())]->click();
    EXPECT_EQ(e->Text(), "<span style=\"background: red\">x</span>&nbsp;y\r\n");

    // "Błyskawiczna tabela" drops the grid at the mouse; a second click hides it.
    form_->Zakladki->SetActivePageIndex(3);
    QCoreApplication::processEvents();
    const TPoint mouse = form_->ClientToScreen(TPoint{40, 30});
    QCursor::setPos(mouse.X, mouse.Y);
    ClickControl(form_->QuickTableButton);
    ASSERT_TRUE(form_->pnltable->Visible());
    EXPECT_EQ(form_->pnltable->Left(), 40);
    EXPECT_EQ(form_->pnltable->Top(), 30);
    EXPECT_EQ(form_->pnltable->Width(), 136);
    EXPECT_EQ(form_->pnltable->Height(), 145);
    ClickControl(form_->QuickTableButton);
    EXPECT_FALSE(form_->pnltable->Visible());
}

TEST_F(EditorCommandsTest, FolderBarDropDownTakesEveryListedFile) {
    const std::string a = file("a.html", "<foo>\r\n");
    const std::string b = file("b.html", "<bar>\r\n");
    form_->Show();
    form_->Pliki->SetMultiSelect(true);
    listFile(a, true);
    listFile(b, false);
    ASSERT_TRUE(form_->FolderBarButton);
    EXPECT_EQ(form_->FolderBarButton->Parent(), form_->FilesBar);
    EXPECT_EQ(form_->FolderBarButton->DropdownMenu(), form_->FolderBarPopup);
    std::vector<std::string> shown;
    chooseInNextPopup("Walidacja", &shown);
    ClickControl(form_->FolderBarButton);
    EXPECT_EQ(shown, (std::vector<std::string>{w("Konwersja polskich znaków"),
                                               w("Weryfikacja odnośników"), "Walidacja"}));
    EXPECT_EQ(form_->Walidator->Tag(), kValidateTags);
    std::vector<std::string> files;
    for (int i = 0; i < form_->Walidator->Items()->Count(); ++i)
        files.push_back(form_->Walidator->Items()->Item(i)->SubItems()->Strings(3));
    EXPECT_EQ(files, (std::vector<std::string>{a, b})) << "the unselected file too";
}

TEST_F(EditorCommandsTest, DocumentInformationAndConnectionSpeed) {
    TempFolder::write(tmp_ / "site/a.gif", std::string(36000, 'x'));
    const std::string page = tmp_ / "site/index.html";
    TempFolder::write(page, "<html><body><img src=\"a.gif\"><img src=\"a.gif\">"
                            "<img src=\"missing.gif\"></body></html>\r\n");
    open(page);
    expectForm([&](TCustomForm* f) {
        auto* info = dynamic_cast<TformColdFusion*>(f);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Caption(), "Informacje o dokumencie");
        EXPECT_EQ(info->StaticText8->Caption(), "35.16 KB");
        EXPECT_EQ(info->StaticText2->Caption(), "1");
        EXPECT_EQ(info->StaticText3->Caption(), "brak");
        EXPECT_EQ(info->StaticText4->Caption(), "20 sek.");
        EXPECT_EQ(info->StaticText7->Caption(), "5 sek.");
        ASSERT_EQ(info->ListView1->Items()->Count(), 1);
        EXPECT_EQ(info->ListView1->Items()->Item(0)->Caption(), tmp_ / "site/a.gif");
        EXPECT_EQ(info->ListView1->Items()->Item(0)->SubItems()->Strings(0), "35.16 KB");
    });
    form_->actDocumentInfo->Execute();

    form_->StatusBar1->Panels()->Items(4)->SetText("x");
    form_->ZmienModem(form_->mdm4);
    EXPECT_EQ(form_->ModemName, "56.6");
    EXPECT_EQ(form_->mdm1->HelpContext(), 7075);
    EXPECT_FALSE(form_->StatusBar1->Panels()->Items(4)->Text().empty());
    form_->Wylacz(form_->Wylacz1);
    EXPECT_TRUE(form_->Wylacz1->Checked());
    EXPECT_FALSE(form_->mdm4->Checked());
    EXPECT_EQ(form_->ModemName, "");
    EXPECT_EQ(form_->StatusBar1->Panels()->Items(4)->Text(), "");
}

TEST_F(EditorCommandsTest, OpenAtCaret) {
    TempFolder::write(tmp_ / "img.gif", "GIF89a");
    std::filesystem::create_directories(tmp_ / "web");
    TempFolder::write(tmp_ / "web/a.html", "<p>z sieci</p>\r\n");
    testhttp::Server server(tmp_ / "web");
    const std::string address = server.Base() + "a.html";
    TmwCustomEdit* e =
        doc("a.html", "<img src=\"im|g.gif\"> " + address + " HTTP://x.pl\r\n");
    form_->menuOpenAtCursor(nullptr);
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(page(1)->Hint(), tmp_ / "img.gif");

    // "http://" at the caret: the page comes from the server into a new document.
    form_->Edytor->SetActivePageIndex(0);
    form_->StronyChn(form_->Edytor);
    e = form_->TextEditor();
    e->SetCaretXY(TPoint{int(std::string("<img src=\"img.gif\"> ").size()) + 5, 1});
    form_->menuOpenAtCursor(nullptr);
    ASSERT_EQ(pages(), 3);
    EXPECT_NE(form_->TextEditor()->Text().find("<p>z sieci</p>"), std::string::npos);
    form_->Edytor->SetActivePageIndex(0);
    form_->StronyChn(form_->Edytor);
    e = form_->TextEditor();
    e->SetCaretXY(TPoint{int(e->LineText().find("HTTP://")) + 3, 1});
    queue_.push_back([](TDialogRequest& r) {
        EXPECT_EQ(int(r.kind), int(TDialogKind::Open));
        EXPECT_EQ(dynamic_cast<TOpenDialog*>(r.dialog)->FileName(), "HTTP://x.pl");
        r.result = 0;
    });
    form_->menuOpenAtCursor(nullptr);
    EXPECT_EQ(pages(), 3);
}

TEST_F(EditorCommandsTest, GutterClicksChangeNothing) {
    TmwCustomEdit* e = doc("a.html", "ab\r\ncd|\r\n");
    form_->actSplittEditorExecute(nullptr);
    for (TmwCustomEdit* editor : {form_->MainEditorOf(page(0)), form_->SplitEditorOf(page(0))})
        EXPECT_TRUE(bool(editor->OnGutterClick));
    int line = 0;
    const auto wired = e->OnGutterClick;
    e->OnGutterClick = [&](TObject* s, int x, int y, int l) {
        line = l;
        wired(s, x, y, l);
    };
    const QPoint at(2, e->RowColumnToPixels(TPoint{1, 1}).Y + 2);
    QWidget* client = e->ClientWidget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(client->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(client->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &release);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(e->Text(), "ab\r\ncd\r\n");
    EXPECT_EQ(e->CaretXY(), (TPoint{3, 2}));
    form_->SendToFtp(form_->SendToFtp1);
    EXPECT_EQ(form_->SendToFtp1->Caption(), w("Wyślij na serwer"));
}

TEST_F(EditorCommandsTest, EditLinkOnOneRowAndOnAllPages) {
    const std::string openDoc =
        file("open.html", "<a href=\"old.html\">1</a>\r\n<a href=\"OLD.html\">"
                          "2</a> old.html\r\n");
    const std::string closed = tmp_ / "closed.html";
    const std::string closedBytes = "x\n<img src=\"old.html\">\r\nold.html\n";
    TempFolder::write(closed, closedBytes);
    open(openDoc);
    TListItem* first = validatorRow("old.html", 1, openDoc);
    validatorRow("OLD.html", 2, openDoc);
    validatorRow("old.html", 2, closed);
    validatorRow("old.html", 3, closed);
    validatorRow("other.html", 1, closed);

    form_->Walidator->SetTag(kValidateTags);
    form_->PopupMenu9Popup(form_->PopupMenu9);
    EXPECT_FALSE(form_->EdytujOdnosnik1->Enabled());
    form_->Walidator->SetTag(kVerifyLinks);
    form_->PopupMenu9Popup(form_->PopupMenu9);
    EXPECT_TRUE(form_->EdytujOdnosnik1->Enabled());

    // One row.
    form_->Walidator->SetSelected(first);
    expectForm([&](TCustomForm* f) {
        auto* s = dynamic_cast<TformSnippets*>(f);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Caption(), w("Edytuj odnośnik"));
        EXPECT_EQ(s->lblHref->Caption(), "old.html");
        EXPECT_EQ(s->lblFile->Caption(), "open.html");
        EXPECT_EQ(s->lblFile->Hint(), openDoc);
        EXPECT_FALSE(s->CheckBox1->Checked());
        EXPECT_FALSE(s->Note1->Enabled());
        s->edtHref->SetText("one.html");
    });
    form_->EditHyperlink(nullptr);
    TmwCustomEdit* e = form_->TextEditor();
    EXPECT_EQ(e->Text(), "<a href=\"one.html\">1</a>\r\n<a href=\"OLD.html\">2</a> old.html\r\n");
    EXPECT_EQ(first->Caption(), "one.html");
    EXPECT_EQ(form_->HistoriaHREF->Recent()->Strings(0), "one.html");

    // Every page: the open document through its editor in one step, the closed
    // file on disk byte for byte, the first occurrence of each row's line.
    form_->Walidator->SetSelected(form_->Walidator->Items()->Item(1));
    expectForm([&](TCustomForm* f) {
        auto* s = dynamic_cast<TformSnippets*>(f);
        EXPECT_EQ(s->edtHref->Items()->Strings(0), "one.html") << "the history";
        s->CheckBox1->SetChecked(true);
        s->CheckBox1Click(s->CheckBox1);
        EXPECT_TRUE(s->Note1->Enabled());
        s->edtHref->SetText("new.html");
    });
    form_->EditHyperlink(nullptr);
    EXPECT_EQ(e->Text(), "<a href=\"one.html\">1</a>\r\n<a href=\"new.html\">2</a> old.html\r\n");
    EXPECT_EQ(TempFolder::read(closed), "x\n<img src=\"new.html\">\r\nnew.html\n");
    TListItems* rows = form_->Walidator->Items();
    EXPECT_EQ(rows->Item(1)->Caption(), "new.html");
    EXPECT_EQ(rows->Item(2)->Caption(), "new.html");
    EXPECT_EQ(rows->Item(3)->Caption(), "new.html");
    EXPECT_EQ(rows->Item(4)->Caption(), "other.html");
    e->Undo();
    EXPECT_EQ(e->Text(), "<a href=\"one.html\">1</a>\r\n<a href=\"OLD.html\">2</a> old.html\r\n");

    // A line that no longer holds the link changes nothing and says so.
    TListItem* stale = validatorRow("gone.html", 1, closed);
    form_->Walidator->SetSelected(stale);
    expectForm([](TCustomForm* f) { dynamic_cast<TformSnippets*>(f)->edtHref->SetText("z.html"); });
    expectMessage(w("W linii 1 dokumentu \"") + closed +
                      w("\" nie ma już odnośnika \"gone.html\"."),
                  "Informacja");
    form_->EditHyperlink(nullptr);
    EXPECT_EQ(stale->Caption(), "gone.html");
    EXPECT_EQ(TempFolder::read(closed), "x\n<img src=\"new.html\">\r\nnew.html\n");
}

TEST_F(EditorCommandsTest, BrowseGivesARelativeSlashPath) {
    TempFolder::write(tmp_ / "site/sub/x.html", "x");
    TformSnippets s(nullptr);
    s.lblFile->SetHint(tmp_ / "site/index.html");
    queue_.push_back([&](TDialogRequest& r) {
        auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
        d->Files()->Clear();
        d->SetFileName(tmp_ / "site/sub/x.html");
        r.result = 1;
    });
    s.Browse(nullptr);
    EXPECT_EQ(s.edtHref->Text(), "sub/x.html");
}

TEST_F(EditorCommandsTest, NewDocumentFromTheWorkArea) {
    form_->EditorPanel->OnDblClick(form_->EditorPanel);
    EXPECT_EQ(pages(), 1);
    form_->NewDoc(nullptr);
    EXPECT_EQ(pages(), 1) << "with a document open the double click does nothing";
    EXPECT_EQ(form_->EditorPanel->Caption(), w("Kliknij dwukrotnie by otworzyć Nowy Dokument"));
}

TEST_F(EditorCommandsTest, TemplatesMenu) {
    const std::string folder = ProgramDir() + "Templates";
    std::filesystem::remove_all(osPath(folder));
    form_->TemplatesPopup(form_->Templates);
    EXPECT_EQ(form_->Templates->Items()->Count(), 0) << "missing folder";
    std::filesystem::create_directories(osPath(folder));
    form_->TemplatesPopup(form_->Templates);
    EXPECT_EQ(form_->Templates->Items()->Count(), 0) << "empty folder";
    TempFolder::write(osPath(folder + "/strona.html"), "<p>szablon</p>\r\n");
    TempFolder::write(osPath(folder + "/Alfa.htm"), "a\r\n");
    form_->TemplatesPopup(form_->Templates);
    ASSERT_EQ(form_->Templates->Items()->Count(), 2);
    TMenuItem* second = form_->Templates->Items()->Items(1);
    EXPECT_EQ(form_->Templates->Items()->Items(0)->Caption(), "Alfa");
    EXPECT_EQ(second->Caption(), "strona");
    EXPECT_EQ(second->Name(), "SzablonNr1");
    EXPECT_EQ(second->Hint(), "strona.html");
    second->Click();
    ASSERT_EQ(pages(), 1);
    EXPECT_EQ(page(0)->Caption(), w("Bez tytułu"));
    EXPECT_FALSE(form_->TextEditor()->Modified());
    EXPECT_EQ(form_->TextEditor()->Text(), "<p>szablon</p>\r\n");
    form_->TextEditor()->SetSelText("x");
    const std::string saved = tmp_ / "saved.html";
    queue_.push_back([&](TDialogRequest& r) {
        auto* d = dynamic_cast<TOpenDialog*>(r.dialog);
        d->Files()->Clear();
        d->SetFileName(saved);
        r.result = 1;
    });
    form_->menuSave(nullptr);
    EXPECT_EQ(TempFolder::read(osPath(folder + "/strona.html")), "<p>szablon</p>\r\n");
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(form_->NewButton->DropdownMenu(), form_->Templates);
}

TEST_F(EditorCommandsTest, PreviousDocumentSelectTagAndRepairLinks) {
    doc("a.html", "a\r\n");
    form_->actPrevDocument->Execute();
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 0) << "one page: nothing";
    doc("b.html", "b\r\n");
    doc("c.html", "c\r\n");
    form_->Edytor->SetActivePageIndex(0);
    form_->actPrevDocument->Execute();
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 2);

    TmwCustomEdit* e = doc("t.html", "x <a hr|ef=\"x\">link</a> y\r\n");
    form_->actSelectTag->Execute();
    EXPECT_EQ(e->SelText(), "<a href=\"x\">");
    for (int caret : {19, 2}) { // in the closing tag; outside any tag
        e->SetSelStart(caret);
        e->SetSelEnd(caret);
        form_->actSelectTag->Execute();
        EXPECT_EQ(e->SelText(), "") << caret;
    }

    e = doc("r.html", "<img src=\"a\\b.gif\">\r\nc:\\x\r\n");
    form_->actRepairLinks->Execute();
    EXPECT_EQ(e->Text(), "<img src=\"a/b.gif\">\r\nc:/x\r\n");
    e->Undo();
    EXPECT_EQ(e->Text(), "<img src=\"a\\b.gif\">\r\nc:\\x\r\n");
    e = doc("s.html", "plain\r\n");
    form_->actRepairLinks->Execute();
    EXPECT_FALSE(e->Modified());
}

TEST_F(EditorCommandsTest, PreviewSizeAddressAndLanguage) {
    form_->Show();
    form_->PageControl1->SetActivePageIndex(1);
    form_->BrowsResChange(form_->N800x6001);
    ASSERT_TRUE(form_->WebBrowser1);
    EXPECT_TRUE(form_->N800x6001->Checked());
    EXPECT_FALSE(form_->Dopasujdookna1->Checked());
    EXPECT_EQ(form_->WebBrowser1->Width(), 800);
    EXPECT_EQ(form_->WebBrowser1->Height(), 600);
    EXPECT_EQ(form_->WebBrowser1->Widget()->width(), 800);
    form_->BrowsFitToWindow(form_->Dopasujdookna1);
    EXPECT_EQ(form_->WebBrowser1->Align(), alClient);
    auto* parent = form_->WebBrowser1->Parent();
    EXPECT_EQ(form_->WebBrowser1->Width(), parent->ClientWidth());
    EXPECT_EQ(form_->WebBrowser1->Height(), parent->ClientHeight() - form_->UchwytBrowse->Height() -
                                                form_->ProgressBar1->Height());

    const std::string pagePath = file("p.html", "<html><head><title>Strona</title></head></html>");
    form_->urls->SetText(pagePath);
    form_->urlsClick(form_->urls);
    waitUntil([&] { return form_->WebBrowser1->LocationName() == "Strona"; });
    EXPECT_EQ(form_->WebBrowser1->LocationName(), "Strona");
    EXPECT_EQ(form_->urls->Items()->Count(), 4);

    form_->ChangeLanguage(form_->AngielskiStanyZjednoczone1);
    EXPECT_EQ(form_->SpellChecker1->Language(), 1033);
    form_->ChangeLanguage(form_->Polski1);
    EXPECT_EQ(form_->SpellChecker1->Language(), 1045);
    EXPECT_TRUE(form_->Polski1->Checked());
    EXPECT_FALSE(form_->AngielskiStanyZjednoczone1->Checked());
    EXPECT_EQ(form_->ToolbarButton9738->DropdownMenu(), form_->PopupMenu20);
}

TEST_F(EditorCommandsTest, MarginButtonsApplyToTheEditors) {
    TmwCustomEdit* e = doc("a.html", "a\r\n");
    for (bool down : {false, true}) {
        form_->ToolbarButton9765->SetDown(down);
        form_->ToolbarButton9764->SetDown(!down);
        form_->menuEdit(form_->ToolbarButton9765);
        EXPECT_EQ(e->Gutter()->ShowLineNumbers(), down);
        EXPECT_EQ(e->Gutter()->Visible(), !down);
    }
}

} // namespace
