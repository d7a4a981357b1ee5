#include "platform/vcl/Forms.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/DialogHook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QFileDialog>
#include <QLineEdit>

#include <QAction>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

// Installs a dialog hook for one test.
struct HookScope {
    explicit HookScope(TDialogHook h) { SetDialogHook(std::move(h)); }
    ~HookScope() { SetDialogHook(nullptr); }
};

void pressKey(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(ModalForm, ButtonModalResultEndsShowModal) {
    auto* f = new TForm(nullptr);
    auto* ok = new TButton(f);
    ok->SetParent(f);
    ok->SetModalResult(mrOk);
    int clicks = 0;
    ok->OnClick = [&](TObject*) { ++clicks; };
    QTimer::singleShot(0, [ok] { ok->Click(); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f->Visible());
    // A second run starts from mrNone again; Esc presses the cancel button.
    auto* cancel = new TButton(f);
    cancel->SetParent(f);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    QTimer::singleShot(0, [ok] { pressKey(ok->Widget(), Qt::Key_Escape); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    f->Free();
}

TEST(ModalForm, CloseQueryCanKeepTheModalFormOpen) {
    auto* f = new TForm(nullptr);
    int asked = 0;
    f->OnCloseQuery = [&](TObject*, bool& canClose) {
        canClose = ++asked > 1;
        if (!canClose) QTimer::singleShot(0, [f] { f->SetModalResult(mrNo); });
    };
    QTimer::singleShot(0, [f] { f->SetModalResult(mrYes); });
    EXPECT_EQ(f->ShowModal(), mrNo);
    EXPECT_EQ(asked, 2);
    EXPECT_THROW(
        {
            f->Show();
            f->ShowModal();
        },
        EInvalidOperation);
    f->Free();
}

TEST(ModalForm, TheHookAnswersAModalForm) {
    auto* f = new TForm(nullptr);
    f->SetCaption("Ustawienia");
    std::string seen;
    HookScope hook([&](TDialogRequest& r) {
        if (r.kind != TDialogKind::Form) return false;
        seen = r.caption;
        r.result = mrIgnore;
        return true;
    });
    EXPECT_EQ(f->ShowModal(), mrIgnore);
    EXPECT_EQ(seen, "Ustawienia");
    f->Free();
}

TEST(Form, CloseActions) {
    struct Case {
        TCloseAction action;
        bool visibleAfter;
        bool freed;
    };
    for (Case c :
         {Case{caNone, true, false}, Case{caHide, false, false}, Case{caFree, false, true}}) {
        auto* f = new TForm(nullptr);
        uint32_t h = f->Handle();
        f->OnClose = [c](TObject*, TCloseAction& a) { a = c.action; };
        f->Show();
        f->Close();
        if (!c.freed) {
            EXPECT_EQ(f->Visible(), c.visibleAfter);
        }
        QApplication::processEvents();
        EXPECT_EQ(TObjectHandles::StateOf(h) == TObjectHandles::State::Dead, c.freed);
        if (!c.freed) f->Free();
    }
}

TEST(Form, OnCreateShowAndDestroy) {
    std::vector<std::string> log;
    auto* f = new TForm(nullptr);
    f->OnCreate = [&](TObject*) { log.push_back("create"); };
    f->OnShow = [&](TObject*) { log.push_back("show"); };
    f->OnDestroy = [&](TObject*) { log.push_back("destroy"); };
    f->DoCreate();
    f->Show();
    f->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "destroy"}));
}

TEST(Form, ScreenListsFormsActivatedFirst) {
    auto* a = new TForm(nullptr);
    auto* b = new TForm(nullptr);
    Screen->FormActivated(a);
    EXPECT_EQ(Screen->Forms(0), a);
    Screen->FormActivated(b);
    EXPECT_EQ(Screen->Forms(0), b);
    int n = Screen->FormCount();
    b->Free();
    EXPECT_EQ(Screen->FormCount(), n - 1);
    a->Free();
}

TEST(Form, MenuBarShortcutsAndRadioItems) {
    auto* f = new TForm(nullptr);
    f->SetClientHeight(200);
    auto* menu = new TMainMenu(f);
    auto* file = new TMenuItem(f);
    file->SetCaption("&Plik");
    menu->Items()->Add(file);
    auto* save = new TMenuItem(f);
    save->SetCaption("&Zapisz");
    save->SetShortCut(TextToShortCut("Ctrl+S"));
    file->Add(save);
    auto* a = new TMenuItem(f);
    auto* b = new TMenuItem(f);
    for (auto* i : {a, b}) {
        i->SetRadioItem(true);
        i->SetGroupIndex(1);
        file->Add(i);
    }
    f->SetMenu(menu);
    EXPECT_EQ(f->ClientHeight(), 200);
    ASSERT_NE(f->MenuBar(), nullptr);
    EXPECT_EQ(f->MenuBar()->actions().size(), 1);
    int saves = 0;
    save->OnClick = [&](TObject*) { ++saves; };
    EXPECT_TRUE(menu->IsShortCut('S', ssCtrl));
    EXPECT_EQ(saves, 1);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    menu->Free();
    EXPECT_EQ(f->Menu(), nullptr);
    EXPECT_EQ(f->ClientHeight(), 200);
    f->Free();
}

TEST(Menus, ShortCutText) {
    struct Case {
        const char* text;
        TShortCut sc;
        const char* back;
    };
    for (Case c : {Case{"Ctrl+S", TShortCut('S' | scCtrl), "Ctrl+S"},
                   Case{"Shift+Alt+F5", TShortCut((vk::F1 + 4) | scShift | scAlt), "Shift+Alt+F5"},
                   Case{"Alt+Shift+F5", TShortCut((vk::F1 + 4) | scShift | scAlt), "Shift+Alt+F5"},
                   Case{"Ctrl+Space", TShortCut(vk::Space | scCtrl), "Ctrl+Space"},
                   Case{"INS", vk::Insert, "Ins"}, Case{"DEL", vk::Delete, "Del"},
                   Case{"BKSP", vk::Back, "BkSp"}, Case{"Esc", vk::Escape, "Esc"},
                   Case{"Ctrl+,", TShortCut(vk::OemComma | scCtrl), "Ctrl+,"},
                   Case{"F9", TShortCut(vk::F1 + 8), "F9"},
                   Case{"Ctrl+Q", TShortCut('Q' | scCtrl), "Ctrl+Q"}, Case{"", 0, ""},
                   Case{"Ctrl+", 0, ""}, Case{"Nonsense", 0, ""}}) {
        EXPECT_EQ(TextToShortCut(c.text), c.sc) << c.text;
        EXPECT_EQ(ShortCutToText(c.sc), c.back) << c.text;
    }
}

TEST(Actions, ShortCutsAndLinkedMenuItems) {
    auto* f = new TForm(nullptr);
    auto* list = new TActionList(f);
    auto* act = new TAction(f);
    act->SetActionList(list);
    act->SetCaption("&Nowy");
    act->SetShortCut(TextToShortCut("Ctrl+N"));
    int runs = 0;
    act->OnExecute = [&](TObject*) { ++runs; };
    auto* item = new TMenuItem(f);
    item->SetAction(act);
    EXPECT_EQ(item->Caption(), "&Nowy");
    EXPECT_EQ(ShortCutToText(item->ShortCut()), "Ctrl+N");
    act->SetEnabled(false);
    EXPECT_FALSE(item->Enabled());
    act->SetEnabled(true);
    item->Click();
    EXPECT_TRUE(list->IsShortCut('N', ssCtrl));
    EXPECT_EQ(runs, 2);
    act->Free();
    EXPECT_EQ(item->Action(), nullptr);
    EXPECT_EQ(list->ActionCount(), 0);
    f->Free();
}

TEST(MessageDlg, PolishCaptionsButtonsAndTheHook) {
    TDialogRequest seen;
    HookScope hook([&](TDialogRequest& r) {
        seen = r;
        r.result = r.buttonResults[std::min<size_t>(1, r.buttonResults.size() - 1)];
        return true;
    });
    int r = MessageDlg("Zapisać zmiany?", mtConfirmation, mbYesNoCancel, 0);
    EXPECT_EQ(r, mrNo);
    EXPECT_EQ(seen.caption, "Potwierdzenie");
    EXPECT_EQ(seen.buttonCaptions, (std::vector<std::string>{"&Tak", "&Nie", "Anuluj"}));
    EXPECT_EQ(seen.defaultResult, mrYes);
    EXPECT_EQ(seen.cancelResult, mrCancel);
    struct Case {
        TMsgDlgType type;
        std::string caption;
    };
    for (Case c : {Case{mtWarning, pl("Ostrzeżenie")}, Case{mtError, pl("Błąd")},
                   Case{mtInformation, "Informacja"}, Case{mtConfirmation, "Potwierdzenie"}})
        EXPECT_EQ(MsgDlgCaption(c.type), c.caption);
    Application->SetTitle("Korvane PRO");
    MessageDlg("x", mtCustom, MsgBtn(mbOK), 0);
    EXPECT_EQ(seen.caption, "Korvane PRO");
    EXPECT_EQ(MsgDlgButtonCaption(mbRetry), pl("P&onów próbę"));
    int id = Application->MessageBox("Plik nie istnieje", "Uwaga", MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(id, IDNO);
    EXPECT_EQ(seen.caption, "Uwaga");
}

TEST(MessageDlg, ARealDialogAnsweredThroughItsButtons) {
    // The hook declines the message and clicks "Nie" on the real dialog form.
    HookScope hook([](TDialogRequest& r) {
        if (r.kind != TDialogKind::Form) return false;
        auto* form = static_cast<TCustomForm*>(r.dialog);
        EXPECT_EQ(form->Caption(), "Potwierdzenie");
        auto* no = dynamic_cast<TButton*>(form->FindComponent("No"));
        EXPECT_NE(no, nullptr);
        if (no) {
            EXPECT_EQ(no->Caption(), "&Nie");
            no->Click();
        }
        return true;
    });
    EXPECT_EQ(MessageDlg("Usunąć?", mtConfirmation, MsgButtons({mbYes, mbNo}), 0), mrNo);
}

TEST(MessageDlg, TheBoxIsAsLargeAsItsTextAndButtons) {
    const std::string texts[] = {
        "Tak",
        pl("Plik \"/tmp/some/folder/p.html\" nie jest zwykłym plikiem i nie może zostać "
           "otwarty, bo jego odczyt nie miałby końca ani początku, ani nawet środka."),
        "Jeden\r\nDwa\r\nTrzy",
    };
    for (const auto& text : texts) {
        HookScope hook([](TDialogRequest& r) {
            if (r.kind != TDialogKind::Form) return false;
            auto* form = static_cast<TCustomForm*>(r.dialog);
            QWidget* w = form->Widget();
            auto* msg = dynamic_cast<TControl*>(form->FindComponent("Message"));
            auto* ok = dynamic_cast<TButton*>(form->FindComponent("OK"));
            EXPECT_TRUE(msg && ok);
            if (!msg || !ok) return true;
            // No room below the buttons beyond the margin, the text not cut.
            EXPECT_EQ(w->height(), ok->Top() + ok->Height() + 12);
            EXPECT_GE(w->width(), msg->Left() + msg->Width() + 12);
            auto* label = static_cast<QLabel*>(msg->Widget());
            EXPECT_GE(msg->Height(), label->heightForWidth(msg->Width()));
            ok->Click();
            return true;
        });
        EXPECT_EQ(Application->MessageBox(text, "Korvane PRO", MB_OK | MB_ICONINFORMATION), IDOK);
    }
}

TEST(FileDialogs, NamesTheCodePageCannotHoldAreRefused) {
    const std::string dir = (std::filesystem::temp_directory_path() / "korvane-dialog").string();
    std::filesystem::create_directories(dir);
    struct Row {
        const char* name;
        bool accepted;
    } rows[] = {{"日本.html", false}, {"strona główna.html", true}};
    for (const auto& r : rows) {
        std::vector<std::string> told;
        // The real dialog runs; only the message box is answered here.
        HookScope hook([&](TDialogRequest& q) {
            if (q.kind != TDialogKind::Message) return false;
            told.push_back(q.text);
            q.result = IDOK;
            return true;
        });
        const QString name = QString::fromUtf8(r.name);
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    timer.stop();
                    d->setDirectory(QString::fromStdString(dir));
                    if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
                    QTimer::singleShot(0, d,
                                       [d] { static_cast<QDialog*>(d)->done(QDialog::Accepted); });
                }
        });
        timer.start();
        TSaveDialog save(nullptr);
        save.SetInitialDir(programPath(dir));
        EXPECT_EQ(save.Execute(), r.accepted) << r.name;
        if (r.accepted) {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(toQt(save.FileName()), QString::fromStdString(dir) + "/" + name);
        } else {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("Windows-1250"), std::string::npos) << told[0];
            EXPECT_EQ(save.FileName(), "");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Menus, SeparatorsDrawNoText) {
    TMenuItem root(nullptr), line(nullptr), item(nullptr);
    line.SetCaption("-");
    item.SetCaption("Zapisz");
    root.Add(&item);
    root.Add(&line);
    EXPECT_TRUE(line.QtAction()->isSeparator());
    EXPECT_TRUE(line.QtAction()->text().isEmpty());
    EXPECT_EQ(item.QtAction()->text(), "Zapisz");
    root.Remove(&item);
    root.Remove(&line);
}

TEST(InputQuery, ConfirmedAndCancelled) {
    HookScope hook([](TDialogRequest& r) {
        if (r.kind != TDialogKind::Input) return false;
        if (r.text == "Nazwa:") {
            r.value += "2";
            r.result = mrOk;
        } else
            r.result = mrCancel;
        return true;
    });
    std::string v = "plik";
    EXPECT_TRUE(InputQuery("Nowy", "Nazwa:", v));
    EXPECT_EQ(v, "plik2");
    v = "stary";
    EXPECT_FALSE(InputQuery("Nowy", "Inne:", v));
    EXPECT_EQ(v, "stary");
    EXPECT_EQ(InputBox("Nowy", "Inne:", "domyślny"), "domyślny");
}

TEST(CommonDialogs, OpenDialogThroughTheHook) {
    TOpenDialog d(nullptr);
    d.SetFilter("Pliki HTML|*.html;*.htm|Wszystkie pliki (*.*)|*.*");
    d.SetDefaultExt("html");
    EXPECT_EQ(d.QtFilters(), (std::vector<std::string>{"Pliki HTML (*.html *.htm)",
                                                       "Wszystkie pliki (*.*) (*.*)"}));
    HookScope hook([](TDialogRequest& r) {
        if (r.kind != TDialogKind::Open) return false;
        auto* od = static_cast<TOpenDialog*>(r.dialog);
        od->Files()->Add("/tmp/a");
        od->Files()->Add("/tmp/b.htm");
        od->SetFilterIndex(2);
        r.result = 1;
        return true;
    });
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.Files()->Count(), 2);
    EXPECT_EQ(d.FileName(), "/tmp/a.html");
    EXPECT_EQ(d.Files()->Strings(1), "/tmp/b.htm");
    EXPECT_EQ(d.FilterIndex(), 2);
}

TEST(Application, UnhandledExceptionsGoToStandardError) {
    testing::internal::CaptureStderr();
    SafeCall([] { throw Exception(pl("Nie można otworzyć pliku")); });
    SafeCall([] { Abort(); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Nie można otworzyć pliku"), std::string::npos);
    EXPECT_EQ(err.find("aborted"), std::string::npos);
}

TEST(Form, MdiChildrenLiveInTheMainForm) {
    auto* main = new TForm(nullptr);
    main->SetFormStyle(fsMDIForm);
    TCustomForm* before = Application->MainForm();
    Application->SetMainForm(main);
    auto* child = new TForm(nullptr);
    child->SetFormStyle(fsMDIChild);
    child->Show();
    EXPECT_EQ(main->MDIChildCount(), 1);
    EXPECT_EQ(main->MDIChildren(0), child);
    child->Free();
    EXPECT_EQ(main->MDIChildCount(), 0);
    Application->SetMainForm(before);
    main->Free();
}

TEST(Form, EnterPressesTheDefaultButtonFromAnEdit) {
    auto* f = new TForm(nullptr);
    auto* e = new TEdit(f);
    e->SetParent(f);
    auto* ok = new TButton(f);
    ok->SetParent(f);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* memo = new TMemo(f);
    memo->SetParent(f);
    QTimer::singleShot(0, [memo, e] {
        // A memo keeps Enter for itself; an edit passes it to the default button.
        pressKey(memo->Widget(), Qt::Key_Return, "\r");
        pressKey(e->Widget(), Qt::Key_Return, "\r");
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(memo->Lines()->Count(), 1);
    f->Free();
}

TEST(Form, FocusEnterAndExit) {
    auto* f = new TForm(nullptr);
    auto* a = new TEdit(f);
    a->SetParent(f);
    auto* b = new TEdit(f);
    b->SetParent(f);
    b->SetTop(30);
    std::vector<std::string> log;
    a->OnEnter = [&](TObject*) { log.push_back("enter a"); };
    a->OnExit = [&](TObject*) { log.push_back("exit a"); };
    b->OnEnter = [&](TObject*) { log.push_back("enter b"); };
    EXPECT_THROW(a->SetFocus(), EInvalidOperation);
    f->Show();
    QApplication::setActiveWindow(f->Widget());
    QApplication::processEvents();
    a->SetFocus();
    QApplication::processEvents();
    b->SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Focused());
    EXPECT_EQ(f->ActiveControl(), b);
    EXPECT_EQ(Screen->ActiveControl(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    b->SetVisible(false);
    EXPECT_FALSE(b->CanFocus());
    f->Free();
}

TEST(Application, RunEndsWhenTheMainFormCloses) {
    TCustomForm* before = Application->MainForm();
    auto* main = new TForm(nullptr);
    Application->SetMainForm(main);
    QTimer::singleShot(0, [main] { main->Close(); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(main->Visible());
    Application->SetMainForm(before);
    main->Free();
    // A terminated application cancels every modal loop: the next tests get a
    // fresh one.
    DoneApplication();
    InitApplication();
    EXPECT_FALSE(Application->Terminated());
}

TEST(Screen, CursorKeepsItsCode) {
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(Screen->Cursor(), -11);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_GT(Screen->Fonts()->Count(), 0);
}
