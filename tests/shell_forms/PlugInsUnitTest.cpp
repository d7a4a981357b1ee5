#include "ShellFormsTestSupport.h"

#include "platform/rtl/Classes.h"
#include "shell/FileSearch.h"
#include "shell/forms/PlugInsUnit.h"

#include <dlfcn.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What the sample plug-in's "#hook:" line asked, and whether the list it ran
// from was still there right after the request.
std::vector<std::string> hookCalls;
bool listKeptDuringExecute = false;

} // namespace

// Reached by the sample plug-in through the module handle Init gave it.
extern "C" __attribute__((visibility("default"))) void KorvaneTestHook(const char* word) {
    const std::string w = word;
    hookCalls.push_back(w);
    if (w.rfind("free", 0) == 0) MainForm->FreePlugIns();
    if (w.rfind("reload", 0) == 0) MainForm->LoadPlugIns();
    listKeptDuringExecute = PlugInList && !PlugInList->empty();
}

namespace {

class PlugInsTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        hookCalls.clear();
        listKeptDuringExecute = false;
        dll_ = osPath(ProgramDir() + "Dll");
        fs::remove_all(dll_);
    }
    void TearDown() override {
        form_->FreePlugIns();
        MainFormTest::TearDown();
    }
    // The sample library copied into the program's "Dll/" under that name.
    void install(const std::string& relative) {
        fs::create_directories(fs::path(dll_ + "/" + relative).parent_path());
        fs::copy_file(KORVANE_SAMPLE_PLUGIN, dll_ + "/" + relative,
                      fs::copy_options::overwrite_existing);
    }
    TAction* action(const std::string& name) const {
        return dynamic_cast<TAction*>(form_->FindComponent(name));
    }
    template <class T> T entry(const char* name) const {
        EXPECT_TRUE(PlugInList && !PlugInList->empty());
        return reinterpret_cast<T>(dlsym(PlugInList->front().Handle, name));
    }
    std::string lastText() const { return entry<const char* (*)()>("LastText")(); }
    std::string lastPath() const { return entry<const char* (*)()>("LastPath")(); }
    std::pair<int, int> lastSelection() const {
        const int32_t* s = entry<const int32_t* (*)()>("LastSelection")();
        return {s[0], s[1]};
    }
    void run() { action("actWtyczkaUpperCase")->Execute(); }

    std::string dll_;
};

TEST_F(PlugInsTest, FoundInASubfolderInAnyCaseWithItsCommandAndMenuItems) {
    install("tools/UpperCase.PLG");
    form_->LoadPlugIns();
    ASSERT_TRUE(PlugInList);
    ASSERT_EQ(PlugInList->size(), 1u);
    EXPECT_EQ(PlugInList->front().Name, "Wielkie litery");
    TAction* a = action("actWtyczkaUpperCase");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Caption(), "Wielkie litery");
    EXPECT_EQ(a->ImageIndex(), 88);
    EXPECT_EQ(a->Tag(), 0);
    ASSERT_EQ(form_->Wtyczki->Items()->Count(), 1);
    ASSERT_EQ(form_->Wtyczki1->Count(), 1);
    for (TMenuItem* m : {form_->Wtyczki->Items()->Items(0), form_->Wtyczki1->Items(0)}) {
        EXPECT_EQ(m->Action(), a);
        EXPECT_EQ(m->Tag(), 0);
        EXPECT_EQ(m->Caption(), "Wielkie litery");
    }
}

TEST_F(PlugInsTest, UpperCasesTheSelectionThroughSelText) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    open(file("a.txt", "ala ma kota\r\ndruga linia\r\n"));
    TmwCustomEdit* e = form_->TextEditor();
    form_->Konwersja(e);
    ASSERT_EQ(formForms->Form->Text(), e->Text()) << "the pipeline leaves this page unchanged";
    e->SetSelStart(5);
    e->SetSelEnd(12 + 2 + 5); // "ma kota" CR LF "druga"
    run();
    EXPECT_EQ(e->Text(), "ala MA KOTA\r\nDRUGA linia\r\n");
    EXPECT_EQ(lastSelection(), std::make_pair(5, 19));
    EXPECT_EQ(lastPath(), tmp_ / "a.txt");
    EXPECT_EQ(lastText(), "ala ma kota\r\ndruga linia\r\n");
}

TEST_F(PlugInsTest, NothingSelectedGivesEqualStartAndEnd) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    open(file("a.txt", "ab\r\ncd\r\nef\r\n"));
    TmwCustomEdit* e = form_->TextEditor();
    e->SetSelStart(10);
    run();
    EXPECT_EQ(lastSelection(), std::make_pair(10, 10));
    EXPECT_EQ(e->Text(), "ab\r\ncd\r\nef\r\n");
}

TEST_F(PlugInsTest, SetTextConvertsIsoLettersAsOneUndoStep) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    open(file("a.txt", "#settext:x\xA1\xA6\xAC\xB1\xB6\xBC\xEA\xF3y"));
    TmwCustomEdit* e = form_->TextEditor();
    const std::string before = e->Text();
    run();
    // The six letters that differ become Windows-1250's; ę and ó are the same in both.
    const std::string letters = "x\xA5\x8C\x8F\xB9\x9C\x9F\xEA\xF3y";
    EXPECT_EQ(e->Text().substr(0, letters.size()), letters);
    EXPECT_EQ(e->Text().find_first_not_of("\r\n", letters.size()), std::string::npos)
        << "only the converted text's line end follows";
    e->Undo();
    EXPECT_EQ(e->Text(), before);
}

TEST_F(PlugInsTest, Utf8DocumentReachesExecuteConvertedWhileTheEditorKeepsPlaceholders) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    open(file("u.txt", "<meta charset=\"utf-8\">\r\n\xC4\x85 <%%PLIK%%>\r\n"));
    TmwCustomEdit* e = form_->TextEditor();
    ASSERT_EQ(e->Text(), "<meta charset=\"utf-8\">\r\n\xB9 <%%PLIK%%>\r\n");
    run();
    const std::string text = lastText();
    EXPECT_NE(text.find("\xC4\x85 <!--KVMACRO:"), std::string::npos) << text;
    EXPECT_NE(text.find("u.txt"), std::string::npos) << text;
    EXPECT_EQ(text.find("<%%PLIK%%>"), std::string::npos) << text;
    EXPECT_EQ(e->Text(), "<meta charset=\"utf-8\">\r\n\xB9 <%%PLIK%%>\r\n");
}

TEST_F(PlugInsTest, RunScriptPutsTheResultOrTheErrorIntoScriptResult) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    form_->StatusBar2->SetCaption("stare");
    open(file("a.txt", "#script:begin Result := 6 * 7 end.\r\n"));
    run();
    EXPECT_EQ(form_->ScriptResult->Caption(), "42");
    EXPECT_EQ(form_->StatusBar2->Caption(), "");
    form_->Zamknij();
    open(file("b.txt", "#script:begin Result := ; end.\r\n"));
    run();
    EXPECT_NE(form_->ScriptResult->Caption().find(w("Błąd składni")), std::string::npos)
        << form_->ScriptResult->Caption();
}

TEST_F(PlugInsTest, BrokenLibraryAndInvalidNamesAreSkippedAndStartUpCompletes) {
    install("UpperCase.plg");
    install("my-plugin.plg");
    install("a.plg.bak");
    install("inny/UpperCase.plg"); // the same command name in a second folder
    TempFolder::write(dll_ + "/broken.plg", "not a library");
    form_->FormShow(form_);
    ASSERT_TRUE(PlugInList);
    ASSERT_EQ(PlugInList->size(), 1u);
    EXPECT_EQ(PlugInList->front().FileName, ProgramDir() + "Dll/UpperCase.plg")
        << "files come before subfolders";
    const std::string status = form_->StatusBar2->Caption();
    for (const char* name : {"my-plugin.plg", "a.plg.bak", "broken.plg"})
        EXPECT_NE(status.find(name), std::string::npos) << status;
    EXPECT_NE(form_->ScriptResult->Caption(), "") << "the start-up went on to its script";
}

TEST_F(PlugInsTest, SecondLoadRebuildsAndFreeLeavesNoCommand) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    form_->LoadPlugIns();
    ASSERT_EQ(PlugInList->size(), 1u);
    EXPECT_EQ(form_->Wtyczki->Items()->Count(), 1);
    EXPECT_EQ(form_->Wtyczki1->Count(), 1);
    ASSERT_NE(action("actWtyczkaUpperCase"), nullptr);
    form_->FreePlugIns();
    EXPECT_FALSE(PlugInList);
    EXPECT_EQ(action("actWtyczkaUpperCase"), nullptr);
    EXPECT_EQ(form_->Wtyczki->Items()->Count(), 0);
    EXPECT_EQ(form_->Wtyczki1->Count(), 0);
}

TEST_F(PlugInsTest, UnloadAndReloadAskedInsideExecuteWaitUntilItReturns) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    open(file("a.txt", "#hook:free\r\n"));
    run();
    ASSERT_EQ(hookCalls, std::vector<std::string>{"free\r\n"});
    EXPECT_TRUE(listKeptDuringExecute);
    EXPECT_FALSE(PlugInList) << "unloaded after Execute returned";
    EXPECT_EQ(action("actWtyczkaUpperCase"), nullptr);

    form_->LoadPlugIns();
    form_->Zamknij();
    open(file("b.txt", "#hook:reload\r\n"));
    TAction* before = action("actWtyczkaUpperCase");
    before->Execute();
    EXPECT_TRUE(listKeptDuringExecute);
    ASSERT_TRUE(PlugInList);
    EXPECT_EQ(PlugInList->size(), 1u);
    EXPECT_NE(action("actWtyczkaUpperCase"), nullptr);
}

TEST_F(PlugInsTest, ClosingTheWindowUnloadsThePlugIns) {
    install("UpperCase.plg");
    form_->LoadPlugIns();
    ASSERT_TRUE(PlugInList);
    delete form_;
    form_ = new TMainForm(Application);
    MainForm = form_;
    EXPECT_FALSE(PlugInList);
    form_->LoadPlugIns();
    EXPECT_EQ(PlugInList->size(), 1u);
}

TEST(FileSearchTest, FindsNamesInAnyCaseInStableOrderWithoutFollowingFolderLinks) {
    TempFolder tmp;
    const std::string root = tmp / "d";
    for (const char* f : {"b.plg", "A.PLG", ".hidden.plg", "c.txt", "sub/z.plg", "Sub2/y.Plg",
                          "sub/deeper/x.plg"})
        TempFolder::write(root + "/" + f, "x");
    fs::create_directory_symlink(root + "/sub", root + "/link");
    TStringList list;
    FindFilesRecursive(programPath(root), ".plg", list);
    std::vector<std::string> got;
    for (int i = 0; i < list.Count(); ++i) got.push_back(list[i]);
    const std::string r = programPath(root) + "/";
    EXPECT_EQ(got, (std::vector<std::string>{r + "A.PLG", r + "b.plg", r + "sub/z.plg",
                                             r + "sub/deeper/x.plg", r + "Sub2/y.Plg"}));
    TStringList none;
    FindFilesRecursive(programPath(tmp / "missing"), ".plg", none);
    EXPECT_EQ(none.Count(), 0);
}

TEST(FileSearchTest, ActionNameFromTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/x/UpperCase.PLG", "actWtyczkaUpperCase"},
        {"/x/my_plugin2.plg", "actWtyczkamy_plugin2"},
        {"/x/a.plg.bak", ""},
        {"/x/my-plugin.plg", ""},
        {"/x/2nd.plg", ""},
        {"/x/.plg", ""},
        {"/x/\xB9.plg", ""},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(PlugInActionName(file), name) << file;
}

} // namespace
