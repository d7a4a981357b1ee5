// Scripts that build and drive the class library's objects through the
// binding units, and the units' rules for objects, ordinals and lists.
#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "script/bindings/ClassBindings.h"
#include "shell/controls/FavOpenDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>

#include <cstdlib>

namespace {

class ClassBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        // "Obj" carries objects between the test and its scripts.
        provider_ = ProgramEngine().Providers().RegisterGlobalVarProvider(
            "ClassBindingsTest", [](const std::string& n) { return n == "OBJ" ? 0 : -1; },
            [this](int32_t, Variant& v) { v = obj_; },
            [this](int32_t, const Variant& v) { obj_ = v; });
        forms_ = Screen->FormCount();
    }
    void TearDown() override {
        SetDialogHook({});
        for (uint32_t h : made_)
            if (auto* c = dynamic_cast<TComponent*>(TObjectHandles::Resolve(h))) c->Free();
        QApplication::processEvents();
        ProgramEngine().Providers().UnregisterVarProvider(provider_);
        EXPECT_EQ(Screen->FormCount(), forms_) << "every form is gone";
    }
    // The script's result, described, or the error's message.
    std::string run(const std::string& text) {
        std::string r = runScript(text, &last_);
        if (TObject* o = VariantToObject(last_)) keep(o);
        if (TObject* o = VariantToObject(obj_)) keep(o);
        return r;
    }
    void keep(TObject* o) {
        auto* c = dynamic_cast<TComponent*>(o);
        if (c && (!c->Owner() || c->Owner() == Application)) made_.push_back(o->Handle());
    }
    template <class T> T* result() { return dynamic_cast<T*>(VariantToObject(last_)); }
    template <class T> T* give(T* o) {
        obj_ = ObjectToVariant(o);
        keep(o);
        return o;
    }

    Variant obj_, last_;
    int32_t provider_ = -1;
    int forms_ = 0;
    std::vector<uint32_t> made_;
    TempFolder tmp_;
};

TEST_F(ClassBindingsTest, ScriptResultsAndTheirEdgeCases) {
    struct {
        const char* script;
        std::string result;
    } cases[] = {
        // A TControl member on a TForm variable resolves through the ancestors.
        {"var f: TForm; begin f := TForm.Create; Obj := f; f.Left := 3; Result := f.Left end.",
         "i:3"},
        // String lists.
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('ABC');"
         " Result := l.IndexOf('abc') end.",
         "i:0"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('ABC');"
         " Result := l.IndexOf('x') end.",
         "i:-1"},
        {"var l: TStringList; i: integer; begin l := TStringList.Create; Obj := l;"
         " l.Sorted := True; l.Add('d'); l.Add('b'); i := 9;"
         " if l.Find('c', i) then Result := 'found' else Result := i end.",
         "i:1"},
        {"var l: TStringList; i: integer; begin l := TStringList.Create; Obj := l;"
         " l.Sorted := True; l.Add('d'); l.Add('b'); l.Find('d', i); Result := i end.",
         "i:1"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('a=1');"
         " Result := '[' + l.Values['n'] + ']' end.",
         "s:[]"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('a=1');"
         " l.Values['n'] := 'x'; Result := l.Text end.",
         "s:a=1\r\nn=x\r\n"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('a=1');"
         " l.Add('n=x'); l.Values['a'] := ''; Result := l.Text end.",
         "s:n=x\r\n"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('a=1');"
         " Result := l.Names[0] end.",
         "s:a"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l;"
         " l.CommaText := 'x y,\"p,q\"'; Result := l.Count end.",
         "i:3"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; Result := l.Strings[5] end.",
         "List index out of bounds (5)"},
        {"var l, m: TStringList; begin l := TStringList.Create; m := TStringList.Create;"
         " l.Add('a'); m.Add('a'); Result := l.Equals(m); l.Free; m.Free end.",
         "b:True"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Add('a');"
         " l.AddStrings(l); Result := l.Count end.",
         "i:2"},
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.Sorted := True;"
         " l.Duplicates := dupError; l.Add('a'); l.Add('a') end.",
         "String list does not allow duplicates"},
        // Objects and tags keep raw values; a stored object is never used.
        {"var l: TStringList; begin l := TStringList.Create; Obj := l; l.AddObject('a', 12345);"
         " l.AddObject('b', 777); Result := l.IndexOfObject(777) end.",
         "i:1"},
        {"var c: TComponent; begin c := TTimer.Create(nil); Obj := c; c.Tag := -5;"
         " Result := c.Tag end.",
         "i:-5"},
        // Caption and Text are one text; cursors are signed.
        {"var e: TEdit; begin e := TEdit.Create(nil); Obj := e; e.Text := 'abc';"
         " Result := e.Caption end.",
         "s:abc"},
        {"var e: TEdit; begin e := TEdit.Create(nil); Obj := e; e.Caption := 'q';"
         " Result := e.Text end.",
         "s:q"},
        {"var b: TButton; begin b := TButton.Create(nil); Obj := b; b.Cursor := crHourglass;"
         " Result := b.Cursor end.",
         "i:-11"},
        {"begin Screen.Cursor := crHourglass; Result := Screen.Cursor; Screen.Cursor := crDefault "
         "end.",
         "i:-11"},
        // Constructors of base classes.
        {"var l: TLabel; begin l := TLabel.Create(nil); Obj := l; l.Left := 7;"
         " Result := l.ClassName + IntToStr(l.Left) end.",
         "s:TCustomLabel7"},
        {"var p: TPanel; begin p := TPanel.Create(nil); Obj := p; p.Caption := 'cap';"
         " p.BevelOuter := 2; Result := p.ClassName + p.Caption + IntToStr(p.BevelOuter) end.",
         "s:TCustomPanelcap2"},
        {"var g: TGroupBox; begin g := TGroupBox.Create(nil); Obj := g; Result := g.ClassName end.",
         "s:TCustomGroupBox"},
        {"var g: TRadioGroup; sl: TStringList; begin g := TRadioGroup.Create(nil); Obj := g;"
         " sl := TStringList.Create; sl.Add('x'); sl.Add('y'); g.Items := sl; sl.Free;"
         " Result := IntToStr(g.ItemIndex); g.ItemIndex := 1; Result := Result + "
         "IntToStr(g.ItemIndex) end.",
         "s:-11"},
        // The timer's own switch.
        {"var t: TTimer; begin t := TTimer.Create(nil); Obj := t; t.Enabled := False;"
         " Result := t.Enabled end.",
         "b:False"},
        // The bevel's two zeros name different things.
        {"var v: TBevel; begin v := TBevel.Create(nil); Obj := v; v.Style := bsRaised;"
         " v.Shape := bsRightLine; v.Style := 0; v.Shape := 0;"
         " Result := IntToStr(v.Style) + IntToStr(v.Shape) end.",
         "s:00"},
        {"begin Result := IntToStr(stCircle) + IntToStr(bsRightLine) + IntToStr(bsRaised) end.",
         "s:551"},
        // Notebooks: pages by their captions.
        {"var n: TNotebook; sl: TStringList; begin n := TNotebook.Create(nil); Obj := n;"
         " sl := TStringList.Create; sl.Add('A'); sl.Add('B'); n.Pages := sl; sl.Free;"
         " n.ActivePage := 'B'; Result := IntToStr(n.PageIndex); n.ActivePage := 'Z';"
         " Result := Result + IntToStr(n.PageIndex) + n.ActivePage end.",
         "s:11B"},
        // Edits: the password character as a one-character string.
        {"var e: TEdit; begin e := TEdit.Create(nil); Obj := e; Result := Length(e.PasswordChar);"
         " e.PasswordChar := '*x'; Result := IntToStr(Result) + e.PasswordChar end.",
         "s:1*"},
        // Constants of the units.
        {"begin Result := IntToStr(poScreenCenter) + IntToStr(poMainFormCenter) + IntToStr(caFree)"
         " + IntToStr(fsStayOnTop) + IntToStr(mrAll) + IntToStr(bsSizeToolWin) + "
         "IntToStr(sbVertical) end.",
         "s:4623851"},
        {"begin Result := IntToStr(csDropDownList) + IntToStr(csOwnerDrawVariable) + "
         "IntToStr(ssBoth)"
         " + IntToStr(cbGrayed) + IntToStr(lbOwnerDrawVariable) + IntToStr(ecLowerCase) end.",
         "s:243222"},
    };
    for (const auto& c : cases) {
        obj_ = Variant();
        EXPECT_EQ(run(c.script), c.result) << c.script;
    }
}

// A form that makes some of its components only when first needed: scripts
// looking among its components find them made.
class LateForm : public TForm {
public:
    using TForm::TForm;
    void MakeDeferredComponents() override {
        if (FindComponent("Pozniej")) return;
        auto* e = new TEdit(this);
        e->SetName("Pozniej");
        e->SetParent(this);
    }
};

TEST_F(ClassBindingsTest, ComponentsMadeLateAreThereForScripts) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        {"var f: TForm; c: TComponent; begin f := Obj; c := f.FindComponent('pozniej');"
         " Result := c.Name end.",
         "s:Pozniej"},
        {"var f: TForm; begin f := Obj; Result := f.ComponentCount end.", "i:1"},
        {"var f: TForm; c: TComponent; begin f := Obj; c := f.Components[0]; Result := c.Name end.",
         "s:Pozniej"},
    };
    for (const auto& c : cases) {
        LateForm* f = give(new LateForm(Application));
        ASSERT_EQ(f->ComponentCount(), 0);
        EXPECT_EQ(run(c.script), c.result) << c.script;
        EXPECT_EQ(f->ComponentCount(), 1) << c.script;
    }
}

TEST_F(ClassBindingsTest, FormsOfTheScreenAndTheApplication) {
    EXPECT_EQ(run("var f: TForm; begin f := TForm.Create; f.Caption := 'x'; Result := f end."),
              "object");
    TForm* f = result<TForm>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Owner(), Application);
    EXPECT_EQ(f->Font()->Name(), "Tahoma");
    EXPECT_EQ(f->Caption(), "x");
    EXPECT_EQ(run("var f: TForm; begin f := Screen.Forms[0]; Result := f end."), "object");
    EXPECT_EQ(result<TCustomForm>(), Screen->Forms(0));
    EXPECT_EQ(run("begin Result := Screen.FormCount end."),
              "i:" + std::to_string(Screen->FormCount()));
    // The screen's members are read-only but the cursor.
    EXPECT_NE(run("begin Screen.Width := 5 end.").find("Variable <TSCREEN.WIDTH> not defined"),
              std::string::npos);
    Application->SetTitle("Tytul");
    EXPECT_EQ(run("begin Result := Application.Title; Application.Title := 'Nowy' end."),
              "s:Tytul");
    EXPECT_EQ(Application->Title(), "Nowy");
}

TEST_F(ClassBindingsTest, ObjectsAreCheckedWhereTheyAreUsed) {
    const std::string typecast = "Invalid class typecast";
    // The current object must be of the member's class.
    EXPECT_EQ(run("var l: TStringList; begin l := Application; l.Add('x') end."), typecast);
    EXPECT_EQ(run("var e: TEdit; begin e := TButton.Create(nil); Obj := e; e.SelStart := 1 end."),
              typecast);
    // A freed object answers a script error, not a crash.
    EXPECT_EQ(run("var l: TStringList; begin l := TStringList.Create; l.Free; l.Add('x') end."),
              w("Odwołanie do nieistniejącego obiektu."));
    // Object arguments that are used are checked; nil is refused where it must be an object.
    EXPECT_EQ(run("var b: TButton; begin b := TButton.Create(nil); Obj := b; b.Parent := "
                  "Application end."),
              typecast);
    EXPECT_EQ(
        run("var m: TMemo; begin m := TMemo.Create(nil); Obj := m; m.Lines := Application end."),
        typecast);
    EXPECT_EQ(run("var m: TMemo; begin m := TMemo.Create(nil); Obj := m; m.Lines := nil end."),
              w("Odwołanie do nieistniejącego obiektu."));
    // Stored objects are raw values: they come back as given.
    EXPECT_EQ(run("var l: TStringList; begin l := TStringList.Create; Obj := l;"
                  " l.AddObject('a', 12345); Result := l.Objects[0] end."),
              "object");
    EXPECT_EQ(last_.ObjectHandle(), 12345u);
}

TEST_F(ClassBindingsTest, OrdinalsOutsideTheirEnumerationNeverReachTheControl) {
    struct {
        const char* assignment;
    } cases[] = {{"f.BorderStyle := 6"},
                 {"f.BorderStyle := -1"},
                 {"f.Position := 7"},
                 {"f.FormStyle := 4"},
                 {"f.Align := 6"}};
    for (const auto& c : cases) {
        TForm* f = give(new TForm(nullptr));
        EXPECT_EQ(run(std::string("var f: TForm; begin f := Obj; ") + c.assignment + " end."),
                  "Invalid property value")
            << c.assignment;
        EXPECT_EQ(f->BorderStyle(), bsSizeable);
        EXPECT_EQ(f->Position(), poDesigned);
        EXPECT_EQ(f->Align(), alNone);
    }
    TForm* f = give(new TForm(nullptr));
    EXPECT_EQ(run("var f: TForm; begin f := Obj; f.Position := poScreenCenter;"
                  " f.BorderStyle := bsDialog end."),
              "empty");
    EXPECT_EQ(f->Position(), poScreenCenter);
    EXPECT_EQ(f->BorderStyle(), bsDialog);
}

TEST_F(ClassBindingsTest, ControlsAndComponentsChangeHandsSafely) {
    auto* form = give(new TForm(nullptr));
    auto* a = new TPanel(form);
    auto* b = new TButton(form);
    obj_ = ObjectToVariant(form);
    // Inserting and removing controls sets and clears Parent.
    EXPECT_EQ(run("var f: TForm; p: TPanel; b: TButton; begin f := Obj; p := f.Components[0];"
                  " b := f.Components[1]; p.InsertControl(b); Result := p.ControlCount end."),
              "i:1");
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(run("var f: TForm; p: TPanel; b: TButton; begin f := Obj; p := f.Components[0];"
                  " b := f.Components[1]; p.RemoveControl(b); Result := p.ControlCount end."),
              "i:0");
    EXPECT_EQ(b->Parent(), nullptr);
    // A component taken by another owner leaves its old one.
    EXPECT_EQ(run("var f: TForm; p: TPanel; begin f := Obj; p := f.Components[0];"
                  " f.InsertComponent(f) end."),
              w("Komponent nie może należeć do siebie ani do swojego składnika."));
    EXPECT_EQ(run("var f: TForm; p: TPanel; begin f := Obj; p := f.Components[0];"
                  " p.InsertComponent(f) end."),
              w("Komponent nie może należeć do siebie ani do swojego składnika."));
    EXPECT_EQ(form->Owner(), nullptr);
    EXPECT_EQ(run("var f: TForm; p: TPanel; b: TButton; begin f := Obj; p := f.Components[0];"
                  " b := f.Components[1]; p.InsertComponent(b);"
                  " Result := IntToStr(f.ComponentCount) + IntToStr(p.ComponentCount) end."),
              "s:11");
    EXPECT_EQ(b->Owner(), a);
    // Removing a component this one does not own changes nothing.
    EXPECT_EQ(run("var f: TForm; b: TButton; begin f := Obj; b := TButton.Create(nil);"
                  " Obj := b; f.RemoveComponent(b); b.Free; f := Obj end."),
              "empty");
    obj_ = ObjectToVariant(form);
    EXPECT_EQ(run("var f: TForm; begin f := Obj; f.RemoveComponent(f) end."), "empty");
    EXPECT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(run("var f: TForm; begin f := Obj; Result := f.FindComponent('nic') end."), "empty");
}

TEST_F(ClassBindingsTest, PerformCarriesOutTheMessagesScriptsMaySend) {
    auto* m = give(new TMemo(nullptr));
    m->Lines()->SetText("ab\r\ncd\r\nef");
    obj_ = ObjectToVariant(m);
    struct {
        const char* call;
        std::string result;
    } cases[] = {
        {"m.Perform(186, 0, 0)", "i:3"},  // EM_GETLINECOUNT
        {"m.Perform(187, 1, 0)", "i:4"},  // EM_LINEINDEX
        {"m.Perform(187, 5, 0)", "i:-1"}, // a line past the end
        {"m.Perform(201, 5, 0)", "i:1"},  // EM_LINEFROMCHAR
        {"m.Perform(201, 8, 0)", "i:2"},
        {"m.Perform(183, 0, 0)", "i:0"}, // EM_SCROLLCARET
        {"m.Perform(277, 1, 0)", "i:0"}, // WM_VSCROLL
        {"m.Perform(276, 7, 0)", "i:0"}, // WM_HSCROLL
        {"m.Perform(11, 1, 0)", "i:0"},  // WM_SETREDRAW
        {"m.Perform(12, 0, 0)", w("Komunikat 12 nie może być wysłany ze skryptu.")},
        {"m.Perform(277, 1, 99)", w("Komunikat 277 nie może być wysłany ze skryptu.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(std::string("var m: TMemo; begin m := Obj; Result := ") + c.call + " end."),
                  c.result)
            << c.call;
    // EM_SETSEL selects by offsets that count a line end as two.
    EXPECT_EQ(run("var m: TMemo; begin m := Obj; m.Perform(177, 4, 6); Result := m.SelText end."),
              "s:cd");
    // WM_CLOSE closes a form.
    auto* f = give(new TForm(nullptr));
    f->Show();
    obj_ = ObjectToVariant(f);
    EXPECT_EQ(run("var f: TForm; begin f := Obj; f.Perform(16, 0, 0) end."), "empty");
    EXPECT_FALSE(f->Visible());
}

TEST_F(ClassBindingsTest, TheMainWindowIsNotReleased) {
    auto* main = give(new TForm(nullptr));
    TCustomForm* before = Application->MainForm();
    Application->SetMainForm(main);
    EXPECT_EQ(run("var f: TForm; begin f := MainForm; f.Release end."),
              w("Nie można zwolnić głównego okna programu."));
    EXPECT_EQ(run("var f: TForm; begin f := Application.MainForm; Result := f end."), "object");
    EXPECT_EQ(result<TForm>(), main);
    Application->SetMainForm(before);
}

TEST_F(ClassBindingsTest, PagesJoinTheNotebookTheyAreGiven) {
    auto* n = give(new TNotebook(nullptr));
    obj_ = ObjectToVariant(n);
    EXPECT_EQ(run("var n: TNotebook; p: TPage; sl: TStrings; begin n := Obj; p := TPage.Create(n);"
                  " p.Caption := 'Nowa'; p.Parent := n; sl := n.Pages;"
                  " Result := IntToStr(sl.Count) + sl.Strings[0] end."),
              "s:1Nowa");
    EXPECT_EQ(n->PageCount(), 1);
}

TEST_F(ClassBindingsTest, ListsAreCopiedWhenWritten) {
    auto* m = give(new TMemo(nullptr));
    obj_ = ObjectToVariant(m);
    EXPECT_EQ(run("var m: TMemo; sl: TStringList; begin m := Obj; sl := TStringList.Create;"
                  " sl.Add('a'); m.Lines := sl; sl.Add('b'); sl.Free; sl := m.Lines;"
                  " Result := sl.Count end."),
              "i:1");
    EXPECT_EQ(m->Lines()->Count(), 1);
    EXPECT_EQ(m->Lines()->Strings(0), "a");
}

TEST_F(ClassBindingsTest, TheEditorControlFromScripts) {
    auto* e = give(new TmwCustomEdit(nullptr));
    e->SetText("ab\r\ncd\r\n");
    obj_ = ObjectToVariant(e);
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Obj; e.SelStart := 4; e.SelLength := 2;"
                  " Result := e.SelText end."),
              "s:cd");
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Obj; e.SelLength := 1;"
                  " Result := IntToStr(e.SelStart) + IntToStr(e.SelLength) end."),
              "s:41");
    EXPECT_EQ(e->SelEnd(), 6);
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Obj; Result := e.Text end."), "s:ab\r\ncd\r\n");
    e->SetText("a A x\r\n");
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Obj; Result := e.Replace('a', 'b') end."),
              "i:2");
    EXPECT_EQ(e->Text(), "b b x\r\n");
    e->SetCaretXY(TPoint{1, 1});
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Obj; Result := IntToStr(e.Find('x'))"
                  " + e.SelText + IntToStr(e.CaretY) end."),
              "s:1x1");
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Obj; e.FileName := '/tmp/a.htm';"
                  " Result := e.Modified end."),
              "b:True");
    EXPECT_EQ(e->Hint(), "/tmp/a.htm");
    // Documents needs the main window.
    EXPECT_EQ(run("var e: TmwCustomEdit; begin e := Documents(0) end."),
              w("Dokumenty nie są dostępne w tym programie."));
}

// A script builds a form of every control kind, drives it and reads it back.
TEST_F(ClassBindingsTest, ScriptFormOfEveryControlKind) {
    // Scripts cannot make combo boxes: the test hands one in.
    give(new TComboBox(nullptr));
    const std::string script =
        TempFolder::read(std::string(KORVANE_FIXTURES) + "/script_bindings/AllControls.kvs");
    EXPECT_EQ(run(script), "s:strona.html|2|kontakt.html|mapa.html|2|20|1|3|Druga|2|19|&Nazwa:");
    auto* f = dynamic_cast<TForm*>(VariantToObject(obj_));
    ASSERT_TRUE(f);
    auto* combo =
        dynamic_cast<TComboBox*>(made_.empty() ? nullptr : TObjectHandles::Resolve(made_[0]));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->Parent(), f);
    f->InsertComponent(combo);
    made_.erase(made_.begin());
    f->Show();
    QApplication::processEvents();
    EXPECT_TRUE(f->Visible());
    if (const char* shot = std::getenv("KORVANE_SCRIPT_FORM_SHOT")) {
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        f->Widget()->grab().save(QString::fromLocal8Bit(shot));
        // Time to take a screenshot of the whole screen as well.
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

TEST_F(ClassBindingsTest, ClickRunsTheButtonsHandler) {
    auto* f = give(new TForm(nullptr));
    obj_ = ObjectToVariant(f);
    EXPECT_EQ(run("var f: TForm; b: TButton; begin f := Obj; b := TButton.Create(f);"
                  " b.Parent := f; b.Caption := 'OK'; Result := b end."),
              "object");
    auto* b = result<TButton>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Parent(), f);
    EXPECT_EQ(b->Caption(), "OK");
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    obj_ = ObjectToVariant(b);
    EXPECT_EQ(run("var b: TButton; begin b := Obj; b.Click; Result := b.ClassName end."),
              "s:TButton");
    EXPECT_EQ(clicks, 1);
    // The check box constructor answers the new control like every other.
    EXPECT_EQ(run("var c: TCheckBox; begin c := TCheckBox.Create(Obj); c.Checked := True;"
                  " Result := c.State end."),
              "i:1");
}

TEST_F(ClassBindingsTest, PasswordCharacterHidesTheText) {
    auto* e = give(new TEdit(nullptr));
    obj_ = ObjectToVariant(e);
    EXPECT_EQ(run("var e: TEdit; begin e := Obj; Result := e.PasswordChar end."),
              std::string("s:") + '\0');
    EXPECT_EQ(run("var e: TEdit; begin e := Obj; e.Text := 'tajne'; e.PasswordChar := '*';"
                  " Result := e.PasswordChar end."),
              "s:*");
    auto* line = qobject_cast<QLineEdit*>(e->Widget());
    ASSERT_TRUE(line);
    EXPECT_NE(line->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(e->Text(), "tajne");
    // An empty string clears it.
    EXPECT_EQ(
        run("var e: TEdit; begin e := Obj; e.PasswordChar := ''; Result := e.PasswordChar end."),
        std::string("s:") + '\0');
    EXPECT_EQ(e->PasswordChar(), '\0');
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
}

TEST_F(ClassBindingsTest, ShowModalAnswersTheButtonsModalResult) {
    SetDialogHook([](TDialogRequest& r) {
        auto* f = dynamic_cast<TForm*>(r.dialog);
        if (r.kind != TDialogKind::Form || !f) return false;
        if (auto* b = dynamic_cast<TButton*>(f->FindComponent("Tak"))) b->Click();
        return true;
    });
    EXPECT_EQ(run("var f: TForm; b: TButton; begin f := TForm.Create; Obj := f;"
                  " b := TButton.Create(f); b.Name := 'Tak'; b.Parent := f; b.ModalResult := mrYes;"
                  " Result := f.ShowModal end."),
              "i:6");
}

TEST_F(ClassBindingsTest, PartsOfObjectsAreNotFreedByScripts) {
    auto* m = give(new TMemo(nullptr));
    obj_ = ObjectToVariant(m);
    for (const char* script :
         {"var m: TMemo; sl: TStrings; begin m := Obj; sl := m.Lines; sl.Free end.",
          "var m: TMemo; f: TObject; begin m := Obj; f := m.Font; f.Free end.",
          "var l: TStrings; begin l := Screen.Fonts; l.Free end."}) {
        EXPECT_NE(run(script).find(w("nie można zwolnić")), std::string::npos) << script;
    }
    m->Lines()->Add("still here");
    EXPECT_EQ(m->Lines()->Count(), 1);
}

} // namespace
