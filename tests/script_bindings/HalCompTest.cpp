#include "tests/script_bindings/ScriptTestSupport.h"

#include "platform/os/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

class HalCompTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScriptRoutines();
        form_ = new TForm(Application);
        form_->SetName("ScriptTestForm");
        handle_ = form_->Handle();
    }
    void TearDown() override {
        if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(handle_))) f->Free();
    }
    // A component of the test form running text.
    THalComp* comp(const std::string& text, const std::string& name = "") {
        auto* c = new THalComp(form_);
        if (!name.empty()) c->SetName(name);
        TStringList lines;
        lines.SetText(text);
        c->SetScript(&lines);
        return c;
    }
    std::string run(const std::string& text) {
        THalComp* c = comp(text);
        std::string r;
        std::string e = errorOf([&] { r = describe(c->Execute()); });
        c->Free();
        return e == "(no error)" ? r : e;
    }
    std::string file(const std::string& name, const std::string& text) {
        TempFolder::write(tmp_ / name, text);
        return tmp_ / name;
    }

    TempFolder tmp_;
    TForm* form_ = nullptr;
    uint32_t handle_ = 0;

public:
    HalCompTest() = default;
};

TEST_F(HalCompTest, ExpressionBecomesAThreeLineScript) {
    THalComp c(nullptr);
    EXPECT_EQ(c.Script()->Text(), "begin\r\nend.\r\n");
    c.SetExpression("1+2");
    EXPECT_EQ(c.Script()->Text(), "begin\r\nResult:=1+2;\r\nend.\r\n");
    EXPECT_EQ(describe(c.Execute()), "i:3");
    c.SetExpression("'a' + 'b';");
    EXPECT_EQ(c.Script()->Text(), "begin\r\nResult:='a' + 'b';\r\nend.\r\n");
    EXPECT_EQ(describe(c.Execute()), "s:ab");
    c.SetExpression("");
    EXPECT_EQ(describe(c.Execute()), "s:ab") << "an empty expression leaves the script";
}

TEST_F(HalCompTest, CompilesOnceForTwoRunsAndKeepsGlobals) {
    THalComp* c = comp("var n: integer;\nbegin\n n := n + 1;\n Result := n\nend.");
    EXPECT_EQ(describe(c->Execute()), "i:1");
    THalRuner* runner = c->Runner();
    EXPECT_EQ(describe(c->Execute()), "i:2");
    EXPECT_EQ(c->Runner(), runner);
    EXPECT_EQ(runner->Compilations(), 1);
    // A change of the lines compiles afresh, with fresh slots.
    c->Script()->Add("");
    EXPECT_EQ(describe(c->Execute()), "i:1");
    EXPECT_EQ(c->Runner()->Compilations(), 1);
}

TEST_F(HalCompTest, ResultStaysFromThePreviousRunOfAnyComponent) {
    EXPECT_EQ(run("begin Result := 'left' end."), "s:left");
    EXPECT_EQ(run("begin end."), "s:left");
}

TEST_F(HalCompTest, CompileErrorLeavesTheComponentUsable) {
    THalComp* c = comp("begin Result := ; end.");
    EXPECT_NE(errorOf([&] { c->Execute(); }), "(no error)");
    c->SetExpression("4");
    EXPECT_EQ(describe(c->Execute()), "i:4");
}

TEST_F(HalCompTest, OwnerThatIsNoFormIsRefusedBeforeCompiling) {
    TComponent owner(nullptr);
    auto* c = new THalComp(&owner);
    c->SetExpression("syntax error here (");
    EXPECT_EQ(errorOf([&] { c->Execute(); }), "Invalid class typecast");
    THalComp none(nullptr);
    EXPECT_EQ(errorOf([&] { none.Run(); }), "Compile before run");
}

TEST_F(HalCompTest, NamedObjectsOfTheForm) {
    auto* b = new TButton(form_);
    b->SetName("Screen");
    auto* e = new TButton(form_);
    e->SetName("Button7");
    EXPECT_EQ(run("begin Result := Screen.ClassName end."), "s:TScreen")
        << "the screen object hides the component";
    EXPECT_EQ(run("begin Result := Button7.ClassName + Self.ClassName + Application.ClassName "
                  "end."),
              "s:TButtonTFormTApplication");
}

TEST_F(HalCompTest, HostVariablesOfTheComponentOnly) {
    int counter = 10;
    THalComp* c = comp("begin Counter := Counter + 5; Result := Counter end.");
    c->VarNameTOID = [](const std::string& n) { return n == "COUNTER" ? 1 : -1; };
    c->GetVar = [&](int32_t, Variant& v) { v = Variant(counter); };
    c->SetVar = [&](int32_t, const Variant& v) { counter = v.AsInteger(); };
    EXPECT_EQ(describe(c->Execute()), "i:15");
    EXPECT_EQ(counter, 15);
    EXPECT_NE(run("begin Result := Counter end.").find(w("Nieznany identyfikator: COUNTER")),
              std::string::npos)
        << "another component's scripts do not see them";
}

TEST_F(HalCompTest, MissingScriptFileShowsItsName) {
    MessageLog log;
    Variant result("kept");
    RunMacroEx(tmp_ / "none.kvs", nullptr, result);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Plik " + (tmp_ / "none.kvs") + " nie znaleziony");
    EXPECT_EQ(describe(result), "s:kept");
}

TEST_F(HalCompTest, ScriptFileRunsOnAComponentOfItsOwn) {
    const std::string inner = file("inner.kvs", "begin\r\nResult := 'inner' + 'x'\r\nend.");
    EXPECT_EQ(run("begin Result := RunMacro('" + inner + "') + '!' end."), "s:innerx!");
    EXPECT_EQ(form_->ComponentCount(), 0);
}

TEST_F(HalCompTest, ScriptRunningItselfStopsAtTheDepthLimit) {
    const std::string self = tmp_ / "self.kvs";
    file("self.kvs", "begin Result := RunMacro('" + self + "') end.");
    EXPECT_EQ(run("begin Result := RunMacro('" + self + "') end."),
              w("Za głęboko zagnieżdżone wywołania skryptów."));
    EXPECT_EQ(TScriptRunScope::Depth(), 0);
}

TEST_F(HalCompTest, SecondRunOfARunningComponentIsRefused) {
    std::string inner;
    THalComp* c = comp("begin Poke := 1; Result := 'outer' end.");
    c->VarNameTOID = [](const std::string& n) { return n == "POKE" ? 1 : -1; };
    c->GetVar = [](int32_t, Variant& v) { v = Variant(0); };
    c->SetVar = [&](int32_t, const Variant&) { inner = errorOf([&] { c->Execute(); }); };
    EXPECT_EQ(describe(c->Execute()), "s:outer");
    EXPECT_EQ(inner, w("Skrypt tego komponentu właśnie działa."));
}

TEST_F(HalCompTest, RunArrivingDuringCompilationIsRefused) {
    THalComp* c = comp("begin Result := 'compiled' end.");
    ProgramEngine().SetMessageInterval(std::chrono::milliseconds(0));
    std::string inner = "(not run)";
    QTimer::singleShot(0, [&] { inner = errorOf([&] { c->Execute(); }); });
    EXPECT_EQ(describe(c->Execute()), "s:compiled");
    ProgramEngine().SetMessageInterval(std::chrono::milliseconds(10));
    EXPECT_EQ(inner, w("Skrypt tego komponentu właśnie działa."));
}

TEST_F(HalCompTest, ComponentFreedByItsOwnScriptGoesAfterTheRun) {
    THalComp* c = comp("begin HalComp9.Free; Result := 'after' end.", "HalComp9");
    const uint32_t h = c->Handle();
    EXPECT_EQ(describe(c->Execute()), "s:after");
    EXPECT_EQ(TObjectHandles::StateOf(h), TObjectHandles::State::Dead);
}

TEST_F(HalCompTest, ProgramObjectsCannotBeFreed) {
    for (const char* obj : {"Screen", "Application"})
        EXPECT_EQ(run(std::string("begin ") + obj + ".Free end."),
                  w(obj == std::string("Screen") ? "Obiektu TScreen nie można zwolnić."
                                                 : "Obiektu TApplication nie można zwolnić."));
    TCustomForm* main = Application->MainForm();
    Application->SetMainForm(form_);
    EXPECT_EQ(run("begin Self.Free end."), w("Obiektu TForm nie można zwolnić."));
    Application->SetMainForm(main);
    EXPECT_TRUE(TObjectHandles::Resolve(form_->Handle()));
}

TEST_F(HalCompTest, RawMemoryRoutinesGiveAClearError) {
    struct {
        const char* script;
        const char* key;
    } cases[] = {
        {"var a, b: integer; begin Move(a, b, 4) end.", "MOVE"},
        {"var m: integer; begin Self.Dispatch(m) end.", "TOBJECT.DISPATCH"},
        {"var m: integer; begin Self.DefaultHandler(m) end.", "TOBJECT.DEFAULTHANDLER"},
        {"begin Self.CleanupInstance end.", "TOBJECT.CLEANUPINSTANCE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.script), std::string(c.key) + w(" nie jest dostępne w skryptach."));
}

TEST_F(HalCompTest, ControlLinkEventRunsTheScriptWithItsSender) {
    auto* b = new TButton(form_);
    b->SetName("Button1");
    THalComp* c = comp("begin Result := Sender.ClassName + '/' + Sender.ClassName end.");
    c->SetControlLink(b);
    c->SetEventLink("OnClick");
    c->Loaded();
    ASSERT_TRUE(b->OnClick);
    b->Click();
    EXPECT_EQ(describe(ProgramEngine().ScriptResult()), "s:TButton/TButton");
    b->Free();
    EXPECT_EQ(c->ControlLink(), nullptr);
    EXPECT_EQ(c->EventLink(), "");
}

TEST_F(HalCompTest, CompiledProgramKeepsItsFirstSender) {
    auto* a = new TButton(form_);
    auto* e = new TEdit(form_);
    THalComp* c = comp("begin Result := Sender.ClassName end.");
    c->ExecuteWithSender(a);
    EXPECT_EQ(describe(ProgramEngine().ScriptResult()), "s:TButton");
    c->ExecuteWithSender(e);
    EXPECT_EQ(describe(ProgramEngine().ScriptResult()), "s:TButton");
    // A freed sender is a script error, never a dangling object.
    a->Free();
    EXPECT_EQ(errorOf([&] { c->ExecuteWithSender(e); }),
              w("Odwołanie do nieistniejącego obiektu."));
    c->Script()->Add("");
    c->ExecuteWithSender(e);
    EXPECT_EQ(describe(ProgramEngine().ScriptResult()), "s:TEdit")
        << "a changed script compiles anew";
}

TEST_F(HalCompTest, EventLinkOfAnotherTypeBindsNothing) {
    auto* e = new TEdit(form_);
    for (const char* ev : {"OnKeyPress", "OnNothing"}) {
        THalComp* c = comp("begin end.");
        c->SetControlLink(e);
        c->SetEventLink(ev);
        c->Loaded();
    }
    EXPECT_FALSE(e->OnKeyPress);
}

TEST_F(HalCompTest, ComponentReadFromAFormFile) {
    const std::string dfm = "object ScriptTestForm: TForm\r\n"
                            "  object Button1: TButton\r\n"
                            "  end\r\n"
                            "  object HalComp1: THalComp\r\n"
                            "    Script.Strings = (\r\n"
                            "      'begin'\r\n"
                            "      '  Result := Sender.ClassName + '#39'!'#39\r\n"
                            "      'end.')\r\n"
                            "    ControlLink = Button1\r\n"
                            "    EventLink = 'OnClick'\r\n"
                            "  end\r\n"
                            "end\r\n";
    ReadComponentFromString(dfm, form_);
    auto* c = dynamic_cast<THalComp*>(form_->FindComponent("HalComp1"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Script()->Count(), 3);
    auto* b = dynamic_cast<TButton*>(form_->FindComponent("Button1"));
    ASSERT_TRUE(b && b->OnClick);
    b->Click();
    EXPECT_EQ(describe(ProgramEngine().ScriptResult()), "s:TButton!");
}

} // namespace
