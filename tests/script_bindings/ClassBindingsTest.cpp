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
        THalComp c(nullptr);
        TStringList lines;
        lines.SetText(text);
        c.SetScript(&lines);
        std::string r;
        std::string e = errorOf([&] { r = describe(last_ = c.Execute()); });
        if (TObject* o = VariantToObject(last_)) keep(o);
        if (TObject* o = VariantToObject(obj_)) keep(o);
        return e == "(no error)" ? r : e;
    }
    void keep(TObject* o) {
        auto* c = dynamic_cast<TComponent*>(o);
        if (c && (!c->Owner() || c->Owner() == Application))
            made_.push_back(o->Handle());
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
        {"begin Screen.Cursor := crHourglass; Result := Screen.Cursor; Screen.Cursor := crDefault end.",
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
         " Result := IntToStr(g.ItemIndex); g.ItemIndex := 1; Result := Result + IntToStr(g.ItemIndex) end.",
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
         " + IntToStr(fsStayOnTop) + IntToStr(mrAll) + IntToStr(bsSizeToolWin) + IntToStr(sbVertical) end.",
         "s:4623851"},
        {"begin Result := IntToStr(csDropDownList) + IntToStr(csOwnerDrawVariable) + IntToStr(ssBoth)"
         " + IntToStr(cbGrayed) + IntToStr(lbOwnerDrawVariable) + IntToStr(ecLowerCase) end.",
         "s:243222"},
    };
    for (const auto& c : cases) {
        obj_ = Variant();
        EXPECT_EQ(run(c.script), c.result) << c.script;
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
    EXPECT_EQ(run("begin Result := Screen.FormCount end."), "i:" + std::to_string(Screen->FormCount()));
    // The screen's members are read-only but the cursor.
    EXPECT_NE(run("begin Screen.Width := 5 end.").find("Variable <TSCREEN.WIDTH> not defined"),
              std::string::npos);
    Application->SetTitle("Tytul");
    EXPECT_EQ(run("begin Result := Application.Title; Application.Title := 'Nowy' end."),
              "s:Tytul");
    EXPECT_EQ(Application->Title(), "Nowy");
}

} // namespace
