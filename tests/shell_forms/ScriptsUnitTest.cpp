#include "ShellFormsTestSupport.h"

#include "script/bindings/HalComp.h"
#include "shell/CommandReceiver.h"

namespace {

using ScriptsUnitTest = MainFormTest;

TEST_F(ScriptsUnitTest, StartupScriptResultInTheScriptsPanel) {
    TempFolder::write(
        osPath(StartupScriptFile()),
        "i := 6 * 7;\r\nResult := 'wynik ' + IntToStr(i) + ' ' + HalComp1.ClassName;");
    form_->FormShow(form_);
    EXPECT_EQ(form_->ScriptResult->Caption(), "wynik 42 THalComp");
    std::filesystem::remove(osPath(StartupScriptFile()));
}

TEST_F(ScriptsUnitTest, MissingStartupScriptInTheScriptsPanel) {
    std::filesystem::remove(osPath(StartupScriptFile()));
    form_->FormShow(form_);
    EXPECT_NE(form_->ScriptResult->Caption().find("Start.kvc"), std::string::npos)
        << form_->ScriptResult->Caption();
}

TEST_F(ScriptsUnitTest, StartupScriptErrorInTheScriptsPanel) {
    TempFolder::write(osPath(StartupScriptFile()), "Result := ;");
    form_->FormShow(form_);
    EXPECT_NE(form_->ScriptResult->Caption().find(w("Błąd składni")), std::string::npos)
        << form_->ScriptResult->Caption();
    std::filesystem::remove(osPath(StartupScriptFile()));
}

TEST_F(ScriptsUnitTest, RunScriptAnswersTheResultAsText) {
    EXPECT_EQ(form_->HalComp1->Owner(), form_);
    EXPECT_EQ(form_->RunScript("begin Result := 1.5 end."), "1,5");
    EXPECT_EQ(form_->RunScript("begin Result := True end."), "True");
    EXPECT_EQ(form_->RunScript("begin end."), "True") << "the result stays";
    EXPECT_THROW(form_->RunScript("begin x end."), Exception);
}

TEST_F(ScriptsUnitTest, ScriptFreeingHalComp1RunsToItsEnd) {
    EXPECT_EQ(form_->RunScript("begin HalComp1.Free; Result := 'freed' end."), "freed");
    EXPECT_EQ(form_->HalComp1, nullptr);
    EXPECT_EQ(form_->RunScript("begin Result := 'again' end."), "again")
        << "the next script gets a new component";
    ASSERT_NE(form_->HalComp1, nullptr);
    EXPECT_EQ(form_->HalComp1->Name(), "HalComp1");
}

TEST_F(ScriptsUnitTest, ScriptCommandShowsItsResultOrError) {
    TCommandHost& host = MainWindowCommandHost();
    const std::string ok = file("ok.kvs", "begin\r\n  Result := 'z ' + HalComp1.ClassName\r\nend.");
    ExecuteCommand(host, "/s" + ok);
    EXPECT_EQ(form_->StatusBar2->Caption(), "z THalComp");
    const std::string bad = file("bad.kvs", "begin Result := Nothing end.");
    ExecuteCommand(host, "/s" + bad);
    EXPECT_NE(form_->StatusBar2->Caption().find("NOTHING"), std::string::npos);
}

// A script edits the first document through a variable of the editor's type.
TEST_F(ScriptsUnitTest, ScriptEditsADocumentThroughTheEditorControl) {
    open(file("a.html", "ala ma kota\r\nAla\r\n"));
    open(file("b.html", "drugi\r\n"));
    const std::string result = form_->RunScript(
        "var e: TmwCustomEdit; n: integer;\r\n"
        "begin\r\n"
        "  e := Documents(0);\r\n"
        "  e.SelStart := 4; e.SelLength := 2;\r\n"
        "  Result := e.SelText;\r\n"
        "  e.SelLength := 1;\r\n"
        "  Result := Result + '|' + e.SelText;\r\n"
        "  n := e.Replace('ala', 'Ola');\r\n"
        "  Result := Result + '|' + IntToStr(n);\r\n"
        "  e.SelStart := 0;\r\n"
        "  n := e.Find('kota');\r\n"
        "  Result := Result + '|' + IntToStr(n) + e.SelText + '|' + e.FileName\r\n"
        "end.");
    EXPECT_EQ(result, "ma|m|2|1kota|" + (tmp_ / "a.html"));
    EXPECT_EQ(form_->Documents(0)->Text(), "Ola ma kota\r\nOla\r\n");
    EXPECT_TRUE(form_->Documents(0)->Modified());
    EXPECT_EQ(form_->Documents(1)->Text(), "drugi\r\n");
    // An index outside the pages ends the script silently (the quiet exception).
    EXPECT_THROW(form_->RunScript("var e: TmwCustomEdit; begin Result := 'x'; e := Documents(5);"
                                  " Result := 'reached' end."),
                 EAbort);
    EXPECT_EQ(form_->RunScript("begin end."), "x");
}

} // namespace
