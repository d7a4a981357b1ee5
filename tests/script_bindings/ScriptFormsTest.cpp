#include "tests/script_bindings/ScriptTestSupport.h"
#include "tests/support/MouseClick.h"

#include "platform/controls/ControlsRegistration.h"
#include "platform/os/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StdCtrls.h"
#include "script/bindings/ScriptForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include <filesystem>

namespace {

std::string fixture(const std::string& name) {
    return TempFolder::read(std::string(KORVANE_FIXTURES) + "/script_forms/" + name);
}

class ScriptFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        // The scripts write down what ran in the host variable Log.
        provider_ = ProgramEngine().Providers().RegisterGlobalVarProvider(
            "ScriptFormsTest", [](const std::string& n) { return n == "LOG" ? 0 : -1; },
            [this](int32_t, Variant& v) { v = Variant(log_); },
            [this](int32_t, const Variant& v) { log_ = v.AsString(); });
        forms_ = Screen->FormCount();
        for (const char* f : {"Form1.dfm", "Form1.pas", "Modal1.dfm", "Modal1.PAS"})
            put(f, fixture(f));
    }
    void TearDown() override {
        SetDialogHook({});
        for (uint32_t h : made_)
            if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(h))) f->Free();
        QApplication::processEvents();
        ProgramEngine().Providers().UnregisterVarProvider(provider_);
        EXPECT_EQ(Screen->FormCount(), forms_) << "every script form is gone";
    }
    std::string put(const std::string& name, const std::string& bytes) {
        TempFolder::write(tmp_ / name, bytes);
        return tmp_ / name;
    }
    TForm* load(const std::string& name) {
        TForm* f = RunForm(tmp_ / name);
        made_.push_back(f->Handle());
        return f;
    }
    template <class T> T* find(TForm* f, const char* name) {
        auto* c = dynamic_cast<T*>(f->FindComponent(name));
        EXPECT_TRUE(c) << name;
        return c;
    }

    TempFolder tmp_;
    std::string log_;
    int32_t provider_ = -1;
    int forms_ = 0;
    std::vector<uint32_t> made_;
};

TEST_F(ScriptFormsTest, ButtonClickRunsTheScriptMethod) {
    TForm* f = load("Form1.dfm");
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Caption(), "Formularz skryptu");
    EXPECT_EQ(log_, "create;") << "OnCreate ran once, bound to the script";
    find<TButton>(f, "Button1")->Click();
    find<TButton>(f, "Button1")->Click();
    EXPECT_EQ(log_, "create;click:TButton;click:TButton;");
}

TEST_F(ScriptFormsTest, BinaryFormWithTheResourceHeader) {
    put("Bin1.dfm", WriteDfmBinary(ParseDfmText(fixture("Form1.dfm")), true));
    put("Bin1.pas", fixture("Form1.pas"));
    ASSERT_TRUE(IsBinaryDfm(TempFolder::read(tmp_ / "Bin1.dfm")));
    TForm* f = load("Bin1.dfm");
    EXPECT_EQ(f->Name(), "Form1");
    find<TButton>(f, "Button1")->Click();
    EXPECT_EQ(log_, "create;click:TButton;");
}

TEST_F(ScriptFormsTest, EventArgumentsAreWrittenBack) {
    TForm* f = load("Form1.dfm");
    auto* e = find<TEdit>(f, "Edit1");
    ASSERT_TRUE(e->OnKeyPress && e->OnKeyDown && e->OnDragOver);
    char key = 'a';
    e->OnKeyPress(e, key);
    EXPECT_EQ(key, 'A');
    key = 'b';
    e->OnKeyPress(e, key);
    EXPECT_EQ(key, 'b');
    uint16_t vk = 13;
    e->OnKeyDown(e, vk, ssShift | ssCtrl);
    EXPECT_EQ(vk, 0);
    EXPECT_EQ(log_, "create;down:13/5;");
    bool accept = false;
    e->OnDragOver(e, f, 5, 3, dsDragMove, accept);
    EXPECT_TRUE(accept);
    e->OnDragOver(e, f, 3, 5, dsDragMove, accept);
    EXPECT_FALSE(accept);
    // The close question: the script keeps the form while Log is "keep".
    log_ = "keep";
    EXPECT_FALSE(f->CloseQuery());
    log_ = "";
    EXPECT_TRUE(f->CloseQuery());
    TCloseAction action = caHide;
    f->OnClose(f, action);
    EXPECT_EQ(action, caFree);
    EXPECT_EQ(log_, "close:1;");
}

TEST_F(ScriptFormsTest, TypedLetterReachesTheControlAsTheScriptChangedIt) {
    TForm* f = load("Form1.dfm");
    auto* e = find<TEdit>(f, "Edit1");
    auto* line = qobject_cast<QLineEdit*>(e->Widget());
    ASSERT_TRUE(line);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(line, &press);
    EXPECT_EQ(e->Text(), "A");
}

TEST_F(ScriptFormsTest, ArgumentsOfTheOtherEventTypesArriveInOrder) {
    put("Events1.dfm", fixture("Events1.dfm"));
    put("Events1.pas", fixture("Events1.pas"));
    MessageLog messages;
    TForm* f = load("Events1.dfm");
    ASSERT_EQ(f->Name(), "Abc_2");
    auto* p = find<TPanel>(f, "Panel1");
    p->OnMouseDown(p, mbRight, ssShift | ssLeft, 3, 4);
    p->OnMouseMove(p, ssCtrl, 5, 6);
    p->OnDragDrop(p, f, 7, 8);
    p->OnEndDrag(p, nullptr, 9, 10);
    EXPECT_EQ(log_, "down:1/9/3,4;move:4/5,6;drop:TForm/7,8;end:19;");
    TDragObject* drag = nullptr;
    p->OnStartDrag(p, drag);
    EXPECT_EQ(drag, nullptr) << "a panel is no drag object; the reference is checked";
    log_.clear();
    bool callHelp = false;
    EXPECT_TRUE(f->OnHelp(5, 77, callHelp));
    EXPECT_TRUE(callHelp);
    EXPECT_TRUE(f->OnHelp(6, 0, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_EQ(log_, "help:5/77;help:6/0;");
    EXPECT_TRUE(messages.texts.empty()) << "the help event has no Sender to store";
}

TEST_F(ScriptFormsTest, MissingMethodFailsWhenTheEventFires) {
    TForm* f = load("Form1.dfm");
    ASSERT_TRUE(find<TButton>(f, "Button2")->OnClick) << "bound while loading";
    EXPECT_EQ(errorOf([&] { find<TButton>(f, "Button2")->Click(); }),
              "Procedura TFORM1.BUTTON2CLICK nie znaleziona");
}

TEST_F(ScriptFormsTest, MissingSenderParameterIsShownAndTheMethodRuns) {
    MessageLog messages;
    TForm* f = load("Form1.dfm");
    find<TButton>(f, "Button3")->Click();
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Parametr TFORM1.BUTTON3CLICK.SENDER nie znaleziony"});
    EXPECT_EQ(log_, "create;obj;");
}

TEST_F(ScriptFormsTest, UnsupportedEventTypeIsLeftUnbound) {
    TForm* f = load("Form1.dfm");
    EXPECT_FALSE(find<TPageControl>(f, "PageControl1")->OnChanging);
    EXPECT_TRUE(HandlerNameList().empty());
}

TEST_F(ScriptFormsTest, SecondCopyFindsItsHandlers) {
    TForm* a = load("Form1.dfm");
    TForm* b = load("Form1.dfm");
    EXPECT_EQ(a->Name(), "Form1");
    EXPECT_EQ(b->Name(), "Form1_1");
    find<TButton>(b, "Button1")->Click();
    EXPECT_EQ(log_, "create;create;click:TButton;");
}

TEST_F(ScriptFormsTest, FormShowsItsListItemsTreeNodesAndImages) {
    put("Items1.dfm", fixture("Items1.dfm"));
    TForm* f = load("Items1.dfm");
    auto* list = find<TListView>(f, "ListView1");
    auto* tree = find<TTreeView>(f, "TreeView1");
    ASSERT_EQ(list->Items()->Count(), 2);
    QTreeWidgetItem* first = list->Items()->Item(1)->QtItem();
    EXPECT_EQ(fromQt(first->text(0)), w("Drugi żółw"));
    EXPECT_EQ(fromQt(first->text(1)), "c");
    EXPECT_FALSE(first->icon(0).isNull()) << "the image list's picture shows";
    ASSERT_EQ(tree->Items()->Count(), 3);
    EXPECT_EQ(fromQt(tree->Items()->Item(1)->QtItem()->text(0)), w("Liść"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tree->Items()->Item(i)->QtItem()->icon(0).isNull()) << i;
    // Drawn as well: the first node's red picture and the list's blue one.
    auto shows = [](TControl* c, QRgb colour) {
        const QImage shot = c->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == colour) return true;
        return false;
    };
    if (const char* shot = std::getenv("KORVANE_SCREENSHOT_ITEMS")) f->Widget()->grab().save(shot);
    EXPECT_TRUE(shows(tree, qRgb(255, 0, 0)));
    EXPECT_TRUE(shows(list, qRgb(0, 0, 255)));
}

TEST_F(ScriptFormsTest, FormWithoutAScriptLoadsUnbound) {
    put("Plain.dfm", fixture("Form1.dfm"));
    TForm* f = load("Plain.dfm");
    EXPECT_FALSE(find<TButton>(f, "Button1")->OnClick);
    EXPECT_FALSE(f->OnCreate);
    EXPECT_EQ(log_, "") << "no placeholder is ever called";
    EXPECT_TRUE(f->OnClose) << "a closed form frees itself";
}

TEST_F(ScriptFormsTest, ModelessFormFreesItselfWhenClosed) {
    put("Plain.dfm", fixture("Modal1.dfm"));
    TForm* f = load("Plain.dfm");
    const uint32_t h = f->Handle();
    f->Close();
    QApplication::processEvents();
    EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Dead);
}

TEST_F(ScriptFormsTest, CompileErrorSurfacesAndTheFormGoes) {
    put("Bad.dfm", fixture("Form1.dfm"));
    put("Bad.pas", "begin Result := ; end.");
    EXPECT_NE(errorOf([&] { RunForm(tmp_ / "Bad.dfm"); }), "(no error)");
}

TEST_F(ScriptFormsTest, StripNumberSuffix) {
    struct {
        const char* name;
        const char* stripped;
    } cases[] = {{"Form1_1", "Form1"},   {"Form1_12", "Form1"}, {"Form1", "Form1"},
                 {"My_Form", "My_Form"}, {"A_1_2", "A_1"},      {"Form1_", "Form1_"}};
    for (const auto& c : cases) EXPECT_EQ(StripNumberSuffix(c.name), c.stripped) << c.name;
}

TEST_F(ScriptFormsTest, ScriptBesideTheFormInAnyLetterCase) {
    EXPECT_EQ(ScriptFileOf(tmp_ / "Form1.dfm"), tmp_ / "Form1.pas");
    EXPECT_EQ(ScriptFileOf(tmp_ / "Modal1.dfm"), tmp_ / "Modal1.PAS");
    put("Mixed.dfm", "");
    put("Mixed.Pas", "");
    EXPECT_EQ(ScriptFileOf(tmp_ / "Mixed.dfm"), tmp_ / "Mixed.Pas");
    EXPECT_EQ(ScriptFileOf(tmp_ / "None.dfm"), "");
}

// The modal form's buttons are pressed by the dialog hook while the outer
// script waits in RunFormModal: events run in the middle of another run.
class ModalScriptFormsTest : public ScriptFormsTest {
protected:
    void press(const char* button) {
        SetDialogHook([button](TDialogRequest& r) {
            if (r.kind != TDialogKind::Form) return false;
            if (auto* b = dynamic_cast<TButton*>(r.dialog->FindComponent(button))) b->Click();
            r.result = 0;
            return true;
        });
    }
    std::string runOuter() {
        THalComp c(nullptr);
        TStringList lines;
        lines.SetText("var r: integer;\nbegin\n  r := RunFormModal('" + (tmp_ / "Modal1.dfm") +
                      "');\n  Log := Log + 'result:' + IntToStr(r) + ';after'\nend.");
        c.SetScript(&lines);
        return errorOf([&] { c.Execute(); });
    }
};

TEST_F(ModalScriptFormsTest, ModalResultAndNestedEvents) {
    press("Button1");
    EXPECT_EQ(runOuter(), "(no error)");
    EXPECT_EQ(log_, "modal-click;result:1;after");
}

TEST_F(ModalScriptFormsTest, ModalFormFreedByItsOwnEventIsFreedOnce) {
    press("Button2");
    EXPECT_EQ(runOuter(), "(no error)");
    EXPECT_EQ(log_, "free;still-running;result:2;after");
}

TEST_F(ModalScriptFormsTest, ModelessFormFreedByItsOwnEvent) {
    TForm* f = load("Modal1.dfm");
    const uint32_t h = f->Handle();
    find<TButton>(f, "Button2")->Click();
    EXPECT_EQ(log_, "free;still-running;") << "the method ran to its end";
    QApplication::processEvents();
    EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Dead);
}

// A toolbar button's script frees the button, or the toolbar it stands on,
// while the click is still being handled: freed once the click is over.
TEST_F(ScriptFormsTest, ToolbarButtonsFreedByTheirOwnClick) {
    RegisterControlsClasses();
    put("Bar1.dfm", "object Bar1: TForm\r\n  Caption = 'Pasek'\r\n"
                    "  object Dock1: TDock97\r\n"
                    "    object Toolbar1: TToolbar97\r\n"
                    "      object Button1: TToolbarButton97\r\n        OnClick = Button1Click\r\n"
                    "      end\r\n"
                    "      object Button2: TToolbarButton97\r\n        OnClick = Button2Click\r\n"
                    "      end\r\n    end\r\n  end\r\nend\r\n");
    put("Bar1.pas",
        "procedure TBar1.Button1Click(Sender: TObject);\r\nbegin\r\n  Button1.Free;\r\n"
        "  Log := Log + 'button;';\r\nend;\r\n\r\n"
        "procedure TBar1.Button2Click(Sender: TObject);\r\nbegin\r\n  Toolbar1.Free;\r\n"
        "  Log := Log + 'toolbar;';\r\nend;\r\n\r\nbegin\r\nend.\r\n");
    TForm* f = load("Bar1.dfm");
    QApplication::processEvents();
    const struct {
        const char* click;
        std::string log;
        std::vector<const char*> gone, kept;
    } cases[] = {{"Button1", "button;", {"Button1"}, {"Toolbar1", "Button2"}},
                 {"Button2", "button;toolbar;", {"Toolbar1", "Button2"}, {}}};
    for (const auto& c : cases) {
        auto* b = find<TControl>(f, c.click);
        ASSERT_TRUE(b);
        const uint32_t h = b->Handle();
        ClickControl(b);
        EXPECT_EQ(log_, c.log) << c.click << ": the method ran to its end";
        EXPECT_NE(TObjectHandles::Resolve(h), nullptr) << c.click << ": not while its click runs";
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Dead) << c.click;
        for (const char* name : c.gone) EXPECT_EQ(f->FindComponent(name), nullptr) << name;
        for (const char* name : c.kept) EXPECT_NE(f->FindComponent(name), nullptr) << name;
    }
}

// An event of the same form fires while one of its methods runs: it runs on
// the same machine with its own program counter, and the first method goes on.
TEST_F(ModalScriptFormsTest, EventInsideAnEventOfTheSameForm) {
    // The provider is compiled into the form's script: replace it first.
    ProgramEngine().Providers().UnregisterVarProvider(provider_);
    TButton* b1 = nullptr;
    bool nested = false;
    provider_ = ProgramEngine().Providers().RegisterGlobalVarProvider(
        "Nested", [](const std::string& n) { return n == "LOG" ? 0 : -1; },
        [this](int32_t, Variant& v) { v = Variant(log_); },
        [&, this](int32_t, const Variant& v) {
            log_ = v.AsString();
            if (log_ == "free;" && !nested) {
                nested = true;
                b1->Click();
            }
        });
    TForm* f = load("Modal1.dfm");
    const uint32_t h = f->Handle();
    b1 = find<TButton>(f, "Button1");
    find<TButton>(f, "Button2")->Click();
    EXPECT_EQ(log_, "free;modal-click;still-running;");
    QApplication::processEvents();
    EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Dead);
}

TEST_F(ModalScriptFormsTest, NestedModalFormsStopAtTheDepthLimit) {
    const std::string self = tmp_ / "Nest.dfm";
    put("Nest.dfm", "object Nest: TForm\r\n  OnCreate = FormCreate\r\nend\r\n");
    put("Nest.pas", "procedure TNest.FormCreate(Sender: TObject);\r\nbegin\r\n  Log := Log + "
                    "'+';\r\n  RunFormModal('" +
                        self + "');\r\nend;\r\nbegin\r\nend.");
    EXPECT_EQ(errorOf([&] { RunFormModal(self); }),
              w("Za głęboko zagnieżdżone wywołania skryptów."));
    EXPECT_EQ(log_.size(), size_t(kMaxScriptDepth / 2));
    EXPECT_EQ(TScriptRunScope::Depth(), 0);
}

} // namespace
