// The editor's own script keys: the registry against the golden table, and
// scripts of each group run through the real main window.
#include "ShellFormsTestSupport.h"
#include "tests/support/MouseClick.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "script/bindings/HalComp.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/forms/NMHTTP.h"
#include "shell/forms/ScriptInterface.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"
#include "tests/support/FtpServer.h"
#include "tests/support/GoldenKeys.h"
#include "workspace/FindReplaceInFiles.h"

#include "platform/rtl/CodePage.h"
#include "tests/support/Processes.h"
#include "workspace/CompresUnit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Key, kind (F function, P procedure, R read-only property, W property with a
// setter, X indexed property with a setter), parameter kinds (v value).
const char* const kGoldenKeys = R"(
NewFile P -
OpenFile P v
CloseFile P -
CloseAll P -
SaveFile P -
SaveAs P -
SaveAll P -
NextDoc P -
PrevDoc P -
ActiveDoc F -
SetActiveDoc P v
DocumentCount F -
GetActiveHTMLTab F -
ToggleBrowse P -
ToggleEdit P -
Editor F -
CompleteMETA P -
AddToMeta P v
Document.TEXT W -
Document.SELTEXT W -
Document.LINES W -
Document.CARETX W -
Document.CARETY W -
Document.SelStart W -
Document.SelLength W -
Document.FILENAME W -
Document.MODIFIED F -
Document.SELECTALL P -
Document.CLEARALL P -
Document.COPYTOCLIPBOARD P -
Document.CUTTOCLIPBOARD P -
Document.Indent P -
Document.UnIndent P -
Document.FIND F v
Document.REPLACE F vv
Document.CREATE F v
GetCurrentTag F -
GetPrevTag F v
GetNextTag F v
SelectTag F v
GetPrevChar F -
GetNextChar F -
GetPrevWord F -
InCode F vv
GetTagValue F vv
GetTagParams F v
GetLinks F v
RunTool P v
TagCase F v
GetStyle F -
GetColor F -
ColorToHTML F v
HTMLToColor F v
CreateToolbar P vv
AddButton P vvvvvv
AddTagButton P vvvvv
AddScript P vvvv
DelItem P v
FindComponent F v
TMAINMENU.IMAGES W -
TListView.GridLines W -
TListView.FlatScrollBars W -
LoadMacros F -
AppPath F -
Version F -
ExtractFileName F v
ExtractFilePath F v
GetRelPath F v
GetNormalPath F v
IsoToWin F v
WinToIso F v
ConvertToISO P v
ConvertToWIN P v
GetFolderFiles F v
GetDirectory F vv
DeleteFile P v
MakeDir P v
AddFileToTemp P v
CMDRegister P v
ReplaceInFiles F vvvvv
ShellExecute P vv
WinExec P v
KillApp P v
Browse P v
Close P -
LoadPlugins P -
FreePlugins P -
MessageBox F vvv
SetCursorPos P vv
ClipCursor P vvvv
SwapMouseButton P v
stringReplace F vvv
SQL.SetQuery P vv
SQL.First P -
SQL.Next P -
SQL.Last P -
SQL.EOF F -
SQL.RecordCount F -
SQL.FieldCount F -
SQL.Field X v
SQL.Fields X v
SQL.FieldsName F v
SQL.Edit P -
SQL.Insert P -
SQL.Post P -
SQL.Cancel P -
SQL.Close P -
TNMHTTP.Get F v
TNMHTTP.Head F v
TNMHTTP.Body W -
TNMHTTP.Proxy W -
TNMHTTP.ProxyPort W -
TNMHTTP.UserName W -
TNMHTTP.Password W -
Speller.IsKnownWord F v
Speller.GetVariants F v
)";

const char* const kGoldenConstants = R"(
MB_OK 0
MB_OKCANCEL 1
MB_ABORTRETRYIGNORE 2
MB_YESNOCANCEL 3
MB_YESNO 4
MB_RETRYCANCEL 5
MB_ICONHAND 16
MB_ICONQUESTION 32
MB_ICONEXCLAMATION 48
MB_ICONASTERISK 64
MB_USERICON 128
MB_ICONWARNING 48
MB_ICONERROR 16
MB_ICONINFORMATION 64
MB_ICONSTOP 16
ID_OK 1
ID_CANCEL 2
ID_ABORT 3
ID_RETRY 4
ID_YES 6
ID_NO 7
ID_CLOSE 8
ID_HELP 9
)";

TEST(ScriptInterfaceRegistryTest, EveryKeyHasItsKindAndParameters) {
    THalEngine engine;
    RegisterEditorScriptInterface(engine);
    const auto keys = GoldenKeys(kGoldenKeys);
    std::set<std::string> golden;
    for (const GoldenKey& g : keys) {
        const GoldenKey got = RegisteredKey(engine.Routines(), g.key);
        EXPECT_EQ(got.kind + " " + got.params, g.kind + " " + g.params) << g.key;
        golden.insert(AnsiUpperCase(g.key));
    }
    EXPECT_EQ(keys.size(), 116u);
    for (int32_t i = 0; i < engine.Routines().Count(); ++i) {
        std::string k = engine.Routines().Item(i)->Key;
        for (const char* suffix : {"_SET", "_VET"})
            if (k.size() > 4 && k.compare(k.size() - 4, 4, suffix) == 0) k.resize(k.size() - 4);
        EXPECT_TRUE(golden.count(k)) << "not in the table: " << k;
    }

    std::istringstream in(kGoldenConstants);
    std::string name;
    int value = 0, count = 0;
    while (in >> name >> value) {
        ++count;
        const int32_t i = engine.Constants().IndexOf(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(engine.Constants().Value(i)->AsInteger(), value) << name;
    }
    EXPECT_EQ(count, 23);
    EXPECT_EQ(engine.Constants().Count(), 23);
    for (const char* chain : {"TQVKvTBB97 TToolbarButton97", "TEdit97 TCustomEdit"}) {
        std::istringstream c(chain);
        std::string cls, parent;
        c >> cls >> parent;
        ASSERT_TRUE(engine.Classes().Known(cls)) << cls;
        EXPECT_TRUE(AnsiSameText(*engine.Classes().ParentOf(cls), parent)) << cls;
    }
}

class ScriptInterfaceTest : public MainFormTest {
protected:
    std::string run(const std::string& body) {
        return form_->RunScript("begin\r\n" + body + "\r\nend.");
    }
    // The script's error message, "" when it ran.
    std::string error(const std::string& body) { return scriptError("begin\r\n" + body + "\r\nend."); }
};

TEST_F(ScriptInterfaceTest, WithoutADocumentTheScriptEndsSilently) {
    EXPECT_EQ(run("Result := ActiveDoc"), "-1");
    EXPECT_THROW(run("Result := Document.Text"), EAbort);
    EXPECT_THROW(run("Document.SelText := 'x'"), EAbort);
}

TEST_F(ScriptInterfaceTest, DocumentsAndTheActiveDocument) {
    const std::string a = file("a.html", "pierwszy\r\n"), b = file("b.html", "drugi\r\n");
    EXPECT_EQ(run("OpenFile('" + a + "'); OpenFile('" + b +
                  "');\r\n"
                  "Result := IntToStr(DocumentCount) + ActiveDoc + Document.FileName"),
              "21" + b);
    EXPECT_EQ(run("SetActiveDoc('0'); Result := Document.Text"), "pierwszy\r\n");
    EXPECT_EQ(run("OpenFile('" + b + "'); Result := IntToStr(DocumentCount) + ActiveDoc"), "21")
        << "an open file is activated, not opened again";
    run("Document.Text := 'nowy'#13#10; SaveFile");
    EXPECT_EQ(TempFolder::read(b), "nowy\r\n");
    EXPECT_THROW(run("SetActiveDoc('x')"), Exception);
    run("SetActiveDoc('0'); NextDoc");
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 1);
    EXPECT_EQ(run("SetActiveDoc('5'); Result := ActiveDoc"), "-1");
    run("SetActiveDoc('1'); PrevDoc");
    EXPECT_EQ(form_->Edytor->ActivePageIndex(), 0);
    run("SetActiveDoc('0'); CloseFile");
    EXPECT_EQ(pages(), 1);
}

TEST_F(ScriptInterfaceTest, TextAndSelection) {
    open(file("t.html", "ab\r\ncd\r\nef\r\n"));
    // The editor's 1-based selection start: line 3, column 2 is 10.
    EXPECT_EQ(run("Document.CaretY := 3; Document.CaretX := 2;\r\n"
                  "Result := IntToStr(Document.SelStart) + ' ' + GetNextChar + GetPrevChar"),
              "10 fe");
    EXPECT_EQ(run("Document.SelStart := 5; Document.SelLength := 2; Result := Document.SelText"),
              "cd");
    run("Document.SelText := 'XY'");
    EXPECT_EQ(form_->TextEditor()->Text(), "ab\r\nXY\r\nef\r\n");
    EXPECT_EQ(run("Document.SelStart := 1; Result := IntToStr(Document.Find('ef')) + "
                  "Document.SelText"),
              "1ef");
    EXPECT_EQ(run("Result := Document.Replace('b', 'bb')"), "1");
    EXPECT_EQ(form_->RunScript("var l: TStrings;\r\nbegin l := Editor; Result := l.Count end."),
              "3");
    EXPECT_EQ(form_->RunScript(
                  "var l: TStrings;\r\nbegin l := Document.Lines; Result := l.Strings[0] end."),
              "abb");
    EXPECT_EQ(run("Result := Document.Modified"), "True");
    const std::string before = form_->TextEditor()->Text();
    run("Document.SelectAll; Document.Indent");
    EXPECT_NE(form_->TextEditor()->Text(), before);
    run("Document.SelectAll; Document.UnIndent");
    EXPECT_EQ(form_->TextEditor()->Text(), before);
    run("Document.ClearAll");
    EXPECT_EQ(form_->TextEditor()->Text(), "");
    EXPECT_EQ(form_->RunScript("var e: TmwCustomEdit;\r\nbegin e := Document.Create(nil); "
                               "Result := e.ClassName + e.Text end."),
              "TmwCustomEdit")
        << "the active editor, unchanged";
}

TEST_F(ScriptInterfaceTest, TagsAtTheCaretAndInTexts) {
    open(file("tag.html", "<p>x <a href=\"b.htm\">lnk</a> <? echo"));
    EXPECT_EQ(run("Document.SelStart := 9; Result := GetCurrentTag + '|' + GetPrevTag(9) + '|' + "
                  "GetNextTag(9)"),
              "a|A|/A");
    EXPECT_EQ(run("Result := SelectTag(9)"), "<a href=\"b.htm\">");
    EXPECT_EQ(run("Document.SelStart := 2; Result := InCode('<?', '?>')"), "True");
    EXPECT_EQ(run("Document.SelStart := 36; Result := InCode('<?', '?>')"), "False");
    EXPECT_EQ(run("Result := GetTagValue('<IMG SRC=A.GIF>', 'src')"), "a.gif");
    EXPECT_EQ(run("Result := GetLinks('<body background=T.gif><a name=x><a href=Y.htm>')"),
              "t.gif\r\ny.htm\r\n");
    EXPECT_EQ(run("Result := GetTagParams('<img src=a alt=b>')"), "SRC\r\nALT\r\n");
}

TEST_F(ScriptInterfaceTest, RunToolByNameInUpperCase) {
    open(file("tool.html", ""));
    // Each name opens its one dialog, answered here (OK for HR, cancel for the rest).
    struct Case {
        const char* name;
        const char* caption;
    } shown[] = {{"hr", "Pozioma linia HR"}, {"Img", nullptr}, {"a", nullptr}, {"applet", nullptr}};
    for (const auto& c : shown) {
        answer(TDialogKind::Form, c.caption ? mrOk : mrCancel);
        const size_t before = script_.seen.size();
        EXPECT_EQ(error(std::string("RunTool('") + c.name + "')"), "") << c.name;
        ASSERT_EQ(script_.seen.size(), before + 1) << c.name << ": one dialog";
        if (c.caption) {
            EXPECT_EQ(script_.seen.back().caption, c.caption);
        }
    }
    EXPECT_NE(form_->TextEditor()->Text().find("<hr"), std::string::npos)
        << form_->TextEditor()->Text();
    // "ol" and "UL" open the same list dialog; "table" the quick table; "meta"
    // the meta section. Cancelled, none of them writes (the meta section adds
    // no html or head section to this bare document).
    const std::string written = form_->TextEditor()->Text();
    for (const auto& [name, caption] :
         {std::pair{"ol", "Lista"}, std::pair{"UL", "Lista"}, std::pair{"table", "Szybka tabela"},
          std::pair{"meta", "Sekcja <META>"}}) {
        answer(TDialogKind::Form, mrCancel);
        const size_t before = script_.seen.size();
        EXPECT_EQ(error(std::string("RunTool('") + name + "')"), "") << name;
        ASSERT_EQ(script_.seen.size(), before + 1) << name << ": one dialog";
        EXPECT_EQ(script_.seen.back().caption, caption) << name;
    }
    EXPECT_EQ(form_->TextEditor()->Text(), written);
    EXPECT_EQ(error("RunTool('nic')"), "") << "an unknown name does nothing";
    EXPECT_TRUE(script_.answers.empty());
}

TEST_F(ScriptInterfaceTest, ToolbarsAndMenus) {
    run("CreateToolbar('Moje', 'MojPasek');\r\n"
        "AddButton('Podpowiedź', 'skrypt.kvs', '', FindComponent('MojPasek'), False, 'Go')");
    auto* bar = dynamic_cast<TToolbar97*>(form_->FindComponent("MojPasek"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Caption(), "Moje");
    EXPECT_EQ(bar->DockedTo(), form_->Uchwyt1);
    ASSERT_EQ(bar->ControlCount(), 1);
    auto* b = dynamic_cast<TmyToolBarButton*>(bar->Controls(0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TagName(), "skrypt.kvs");
    EXPECT_EQ(b->Caption(), "Go");
    EXPECT_EQ(b->Font()->Name(), "Arial");
    EXPECT_EQ(b->Font()->Color(), TColor(0x800000));
    EXPECT_EQ(b->Width(), 23);
    EXPECT_EQ(b->Height(), 20);
    EXPECT_EQ(b->Cursor(), crHandPoint);
    EXPECT_EQ(error("AddButton('h', 't', '', 12345, False, '')"),
              w("To nie jest pasek narzędzi: 12345"));

    // The count includes the new item itself.
    const int n = form_->ComponentCount() + 1;
    run("AddScript('Pierwszy', 'a.kvs', Plik1, 2); AddScript('Drugi', 'b.kvs', Plik1, 3)");
    auto* first = dynamic_cast<TMenuItem*>(form_->FindComponent("MenuITDOd" + std::to_string(n)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Caption(), "Pierwszy");
    EXPECT_EQ(first->Hint(), "a.kvs");
    EXPECT_EQ(first->ImageIndex(), 2);
    EXPECT_EQ(first->Parent(), form_->Plik1);
    ASSERT_NE(form_->FindComponent("MenuITDOd" + std::to_string(n + 1)), nullptr);
    // After a delete the count is that of the first item again: a free number is taken.
    run("DelItem(FindComponent('MenuITDOd" + std::to_string(n) +
        "'));\r\n"
        "AddScript('Trzeci', 'c.kvs', Plik1, 0)");
    auto* third =
        dynamic_cast<TMenuItem*>(form_->FindComponent("MenuITDOd" + std::to_string(n + 2)));
    EXPECT_EQ(form_->FindComponent("MenuITDOd" + std::to_string(n)), nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Caption(), "Trzeci");
    EXPECT_NE(error("DelItem(Self)"), "") << "the main window is refused";
    EXPECT_EQ(MainForm, form_);
    EXPECT_EQ(
        run("MainMenu1.Images := nil; Walidator.GridLines := True; Result := Walidator.GridLines"),
        "True");
    run("DelItem(FindComponent('MojPasek'))");
    EXPECT_EQ(form_->FindComponent("MojPasek"), nullptr);
}

TEST_F(ScriptInterfaceTest, FilesAndFolders) {
    const std::string dir = tmp_.path() + "/pliki";
    run("MakeDir('" + dir + "'); MakeDir('" + dir + "\\pod')");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/pod")) << "\"\\\" reads as \"/\"";
    file("pliki/a.htm", "x");
    file("pliki/b.txt", "y");
    EXPECT_EQ(run("Result := GetFolderFiles('" + dir + "/*.*')"),
              ".\r\n..\r\na.htm\r\nb.txt\r\npod\r\n");
    run("DeleteFile('" + dir + "\\b.txt'); DeleteFile('" + dir + "/nie-ma')");
    EXPECT_FALSE(std::filesystem::exists(dir + "/b.txt"));
    EXPECT_EQ(run("Result := ExtractFileName('C:\\a\\b.htm') + ExtractFilePath('C:\\a\\b.htm') + "
                  "GetNormalPath('a/b')"),
              "b.htmC:\\a\\a\\b");
    EXPECT_EQ(run("Result := stringReplace('Ala ala', 'ala', 'x')"), "Ala x");
    EXPECT_EQ(run("Result := AppPath"), ProgramDir());
    run("AddFileToTemp('" + dir + "/a.htm')");
    EXPECT_EQ(form_->TempFiles->Strings(form_->TempFiles->Count() - 1), dir + "/a.htm");

    answer(TDialogKind::Folder, 1);
    script_.answers.back().value = dir;
    EXPECT_EQ(run("Result := GetDirectory('Wybierz', '/')"), dir);
    EXPECT_EQ(script_.seen.back().caption, "Wybierz");
    answer(TDialogKind::Folder, 0);
    EXPECT_EQ(run("Result := 'x' + GetDirectory('Wybierz', '/')"), "x");

    std::filesystem::remove(osPath(StartupScriptFile()));
    EXPECT_THROW(run("CMDRegister('a := 1;')"), Exception);
    TempFolder::write(osPath(StartupScriptFile()), "i := 1;\r\n");
    run("CMDRegister('i := 2;')");
    EXPECT_EQ(TempFolder::read(osPath(StartupScriptFile())), "i := 1;\r\ni := 2;\r\n");
    std::filesystem::remove(osPath(StartupScriptFile()));
}

TEST_F(ScriptInterfaceTest, ReplaceInFilesReachesSubfoldersAndRestoresFR) {
    const std::string dir = tmp_.path() + "/site";
    file("site/a.htm", "kot i kot");
    file("site/sub/b.htm", "stary kot");
    file("site/c.txt", "kot");
    TFindReplaceInFiles& fr = *form_->FR;
    fr.SetOnlyFindText(true);
    fr.SetReplaceAll(false);
    const int rows = form_->Wynik->Items()->Count();
    run("ReplaceInFiles('kot', 'pies', '" + dir + "', '*.htm', True)");
    EXPECT_EQ(TempFolder::read(dir + "/a.htm"), "pies i pies");
    EXPECT_EQ(TempFolder::read(dir + "/sub/b.htm"), "stary pies");
    EXPECT_EQ(TempFolder::read(dir + "/c.txt"), "kot");
    EXPECT_EQ(form_->Wynik->Items()->Count(), rows) << "the results list stays";
    EXPECT_TRUE(fr.OnlyFindText());
    EXPECT_FALSE(fr.ReplaceAll());
    EXPECT_TRUE(fr.AfterFind);
    EXPECT_TRUE(fr.BeforeReplace);

    // A file that cannot be read ends the run midway; FR is restored all the same.
    file("site/zz.htm", "kot");
    std::filesystem::permissions(dir + "/zz.htm", std::filesystem::perms::none);
    const bool unreadable = !std::ifstream(dir + "/zz.htm").good();
    const std::string e = error("ReplaceInFiles('pies', 'kot', '" + dir + "', '*.htm', False)");
    if (unreadable) {
        EXPECT_NE(e, "");
    }
    EXPECT_TRUE(fr.OnlyFindText());
    EXPECT_FALSE(fr.ReplaceAll());
    EXPECT_TRUE(fr.AfterFind);
    EXPECT_TRUE(fr.BeforeReplace);
    std::filesystem::permissions(dir + "/zz.htm", std::filesystem::perms::owner_all);
}

TEST_F(ScriptInterfaceTest, SpellerWithThePolishDictionary) {
    EXPECT_EQ(run("Result := Speller.IsKnownWord('" + w("żółw") + "')"), "True");
    EXPECT_EQ(run("Result := Speller.IsKnownWord('kotx')"), "False");
    const std::string variants = run("Result := Speller.GetVariants('kotx')");
    EXPECT_NE(variants.find("kot\r\n"), std::string::npos) << variants;
}

TEST_F(ScriptInterfaceTest, MessageBoxAnswersTheButton) {
    answer(TDialogKind::Message, 6);
    EXPECT_EQ(run("Result := MessageBox('Delete?', 'Question', MB_YESNO + MB_ICONQUESTION)"), "6");
    ASSERT_EQ(script_.seen.size(), 1u);
    EXPECT_EQ(script_.seen[0].text, "Delete?");
    EXPECT_EQ(script_.seen[0].caption, "Question");
    EXPECT_EQ(script_.seen[0].buttonResults, (std::vector<int>{6, 7}));
    EXPECT_EQ(script_.seen[0].icon, int(mtConfirmation));
    answer(TDialogKind::Message, 7);
    EXPECT_EQ(
        run("Result := MessageBox('Delete?', 'Question', MB_YESNO + MB_ICONQUESTION) = ID_NO"),
        "True");
    // Each icon flag shows its icon; none shows none.
    const std::pair<const char*, TMsgDlgType> icons[] = {{"MB_ICONERROR", mtError},
                                                         {"MB_ICONWARNING", mtWarning},
                                                         {"MB_ICONINFORMATION", mtInformation},
                                                         {"0", mtCustom}};
    for (const auto& [flag, icon] : icons) {
        answer(TDialogKind::Message, 1);
        run(std::string("MessageBox('x', 'y', MB_OK + ") + flag + ")");
        EXPECT_EQ(script_.seen.back().icon, int(icon)) << flag;
    }
}

TEST_F(ScriptInterfaceTest, PlugInsArePutInAndTakenOut) {
    const std::string dll = osPath(ProgramDir() + "Dll");
    std::filesystem::remove_all(dll);
    std::filesystem::create_directories(dll);
    std::filesystem::copy_file(KORVANE_SAMPLE_PLUGIN, dll + "/UpperCase.plg");
    run("LoadPlugins");
    EXPECT_EQ(form_->Wtyczki1->Count(), 1);
    run("FreePlugins");
    EXPECT_EQ(form_->Wtyczki1->Count(), 0);
    std::filesystem::remove_all(dll);
}

TEST_F(ScriptInterfaceTest, MarkupRoutinesAndPages) {
    EXPECT_EQ(run("Result := ColorToHTML(255) + ' ' + IntToStr(HTMLToColor('#0000FF'))"),
              "red 16711680");
    EXPECT_EQ(run("Result := IsoToWin(WinToIso('" + w("źółć") + "'))"), w("źółć"));
    EXPECT_EQ(run("Result := Version"), ProductVersionText());
    run("ToggleBrowse");
    EXPECT_EQ(form_->PageControl1->ActivePageIndex(), 1);
    run("ToggleEdit");
    EXPECT_EQ(form_->PageControl1->ActivePageIndex(), 0);
    open(file("m.html", "<html><head></head><body></body></html>\r\n"));
    run("CompleteMETA");
    EXPECT_NE(form_->TextEditor()->Text().find("generator"), std::string::npos)
        << form_->TextEditor()->Text();
    run("AddToMeta(' /')");
    EXPECT_EQ(TextSettings().EmptyElementSlash, " /");
}

// Standard error written while f runs.
template <class F> std::string stderrOf(F f) {
    std::fflush(stderr);
    char name[] = "/tmp/korvane-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    const int saved = ::dup(2);
    ::dup2(fd, 2);
    f();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(fd);
    const std::string text = TempFolder::read(name);
    ::unlink(name);
    return text;
}

TEST_F(ScriptInterfaceTest, HttpThroughAScriptFormsComponent) {
    const std::string password = "tajne-haslo-77";
    testftp::Server server("../http/server.py", password);
    ASSERT_TRUE(server.Running());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    file("Web1.dfm", "object Web1: TForm\r\n  Caption = 'Web'\r\n  OnCreate = FormCreate\r\n"
                     "  object NMHTTP1: TNMHTTP\r\n  end\r\n"
                     "  object Edit1: TEdit\r\n  end\r\n  object Edit2: TEdit\r\n  end\r\n"
                     "  object Edit3: TEdit\r\n  end\r\n  object Edit4: TEdit\r\n  end\r\nend\r\n");
    file("Web1.pas", "procedure TWeb1.FormCreate(Sender: TObject);\r\nbegin\r\n"
                     "  Edit1.Hint := NMHTTP1.Get('" +
                         base +
                         "/strona.html');\r\n"
                         "  Edit2.Hint := NMHTTP1.Get('" +
                         base +
                         "/secret/a');\r\n"
                         "  NMHTTP1.UserName := 'ala';\r\n"
                         "  NMHTTP1.Password := '" +
                         password +
                         "';\r\n"
                         "  Edit3.Hint := NMHTTP1.Get('" +
                         base +
                         "/secret/a') + '|' + NMHTTP1.Body;\r\n"
                         "  Edit4.Hint := NMHTTP1.Head('" +
                         base +
                         "/secret/b');\r\n"
                         "end;\r\n\r\nbegin\r\nend.\r\n");
    TForm* f = nullptr;
    const std::string log = stderrOf([&] { f = RunForm(tmp_ / "Web1.dfm"); });
    ASSERT_NE(f, nullptr);
    auto hint = [f](const char* name) {
        return dynamic_cast<TControl*>(f->FindComponent(name))->Hint();
    };
    EXPECT_EQ(hint("Edit1"), "strona /strona.html");
    EXPECT_EQ(hint("Edit2"), "") << "refused without the credentials";
    EXPECT_EQ(hint("Edit3"), "strona /secret/a|strona /secret/a");
    EXPECT_NE(hint("Edit4").find("X-Test: tak"), std::string::npos) << hint("Edit4");
    EXPECT_EQ(log.find(password), std::string::npos);

    // A server that never answers ends the script with an error, not a hang.
    auto* http = dynamic_cast<TNMHTTP*>(f->FindComponent("NMHTTP1"));
    ASSERT_NE(http, nullptr);
    auto* mine = new TNMHTTP(form_);
    mine->SetName("NMHTTP2");
    mine->Client.TimeoutMs = 300;
    std::string e;
    const std::string log2 = stderrOf([&] {
        e = error("NMHTTP2.UserName := 'ala'; NMHTTP2.Password := '" + password +
                  "';\r\nResult := NMHTTP2.Get('" + base + "/hang')");
    });
    EXPECT_NE(e, "");
    EXPECT_EQ(e.find(password), std::string::npos) << e;
    EXPECT_EQ(log2.find(password), std::string::npos);
    f->Free();
}

TEST_F(ScriptInterfaceTest, FilesConvertedBetweenCharsets) {
    const std::string page =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
        "</head>\r\n<body>" +
        w("ąśź") + "</body></html>\r\n";
    const std::string f = file("k.html", page);
    run("ConvertToISO('" + f + "')");
    const std::string iso = TempFolder::read(f);
    EXPECT_NE(iso.find("iso-8859-2"), std::string::npos) << iso;
    EXPECT_NE(iso.find(WinToIso(w("ąśź"))), std::string::npos);
    run("ConvertToWIN('" + f + "')");
    const std::string back = TempFolder::read(f);
    EXPECT_NE(back.find("windows-1250"), std::string::npos) << back;
    EXPECT_NE(back.find(w("ąśź")), std::string::npos);
    EXPECT_THROW(run("ConvertToISO('" + tmp_.path() + "/nie-ma.html')"), Exception);
}

TEST_F(ScriptInterfaceTest, PaletteTabsTakeButtons) {
    open(file("p.html", "tekst\r\n"));
    form_->Zakladki->SetActivePageIndex(0);
    EXPECT_EQ(run("Result := GetActiveHTMLTab"), "0");
    form_->Zakladki->SetActivePageIndex(3);
    EXPECT_EQ(run("Result := GetActiveHTMLTab"), "3");
    // A place from 0 to 7 is a tab, whose toolbar is "tlb" and the tab's caption; a tag
    // button's larger tab is the current one.
    struct Case {
        std::string script;
        TToolbar97* bar;
        const char* tagName;
    } cases[] = {
        {"AddButton('Skrypt', 'a.kvc', '', 1, False, 'S')", form_->tlbTekst, "a.kvc"},
        {"AddButton('Formularz', 'f.dfm', '', 7, True, 'F')", form_->tlbInne, "f.dfm"},
        {"AddTagButton('<b>|</b>', 'Pogrubienie', '', 2, 'B')", form_->tlbListy, "<b>|</b>"},
        {"AddTagButton('<i>|</i>', 'Kursywa', '', 8, 'I')", form_->tlbTabele, "<i>|</i>"},
        {"AddTagButton('<u>|</u>', 'Podkreslenie', '', -1, '')", form_->tlbTabele, "<u>|</u>"},
    };
    for (const Case& c : cases) {
        const int before = c.bar->ControlCount();
        EXPECT_EQ(error(c.script), "") << c.script;
        ASSERT_EQ(c.bar->ControlCount(), before + 1) << c.script;
        auto* b = dynamic_cast<TmyToolBarButton*>(c.bar->Controls(before));
        ASSERT_NE(b, nullptr) << c.script;
        EXPECT_EQ(b->TagName(), c.tagName);
        EXPECT_EQ(b->Width(), 23);
        EXPECT_EQ(b->Font()->Name(), "Arial");
    }
    EXPECT_EQ(form_->Zakladki->ActivePageIndex(), 3) << "the palette stays on its tab";
    EXPECT_EQ(dynamic_cast<TmyToolBarButton*>(
                  form_->tlbTabele->Controls(form_->tlbTabele->ControlCount() - 1))
                  ->DisplayMode(),
              dmGlyphOnly)
        << "no caption: the glyph alone";

    // A tag button wraps the selection in its two parts.
    auto* bold = dynamic_cast<TmyToolBarButton*>(
        form_->tlbListy->Controls(form_->tlbListy->ControlCount() - 1));
    ASSERT_NE(bold, nullptr);
    TmwCustomEdit* e = form_->TextEditor();
    e->SetSelStart(1);
    e->SetSelEnd(6);
    ClickControl(bold);
    EXPECT_EQ(e->Text(), "<b>tekst</b>\r\n");
}

TEST_F(ScriptInterfaceTest, BrowseOpensTheAddressInThePreview) {
    const std::string page = "file://" + file("strona.html", "<html><body>x</body></html>");
    run("Browse('" + page + "')");
    EXPECT_EQ(form_->urls->Text(), page);
    EXPECT_EQ(form_->PageControl1->ActivePageIndex(), 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (form_->WebBrowser1->LocationURL() != page && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(form_->WebBrowser1->LocationURL(), page);
}

TEST_F(ScriptInterfaceTest, AButtonWhoseScriptDeletesItselfOrItsToolbar) {
    form_->Show();
    const std::string script = tmp_.path() + "/usun.kvc";
    const struct {
        const char* deletes;
        bool toolbarGoes;
    } cases[] = {{"MojPrzycisk", false}, {"MojPasek2", true}};
    for (const auto& c : cases) {
        WritePackedScript(script, std::string("begin\r\n  DelItem(FindComponent('") + c.deletes +
                                      "'));\r\n  Result := 'po';\r\nend.");
        run("CreateToolbar('Moje', 'MojPasek2');\r\n"
            "AddButton('Usun', '" +
            script + "', '', FindComponent('MojPasek2'), False, 'X')");
        auto* bar = dynamic_cast<TToolbar97*>(form_->FindComponent("MojPasek2"));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->ControlCount(), 1);
        TControl* button = bar->Controls(0);
        button->SetName("MojPrzycisk");
        const uint32_t handle = button->Handle();
        const uint32_t deleted = form_->FindComponent(c.deletes)->Handle();
        QCoreApplication::processEvents();
        ClickControl(button);
        EXPECT_EQ(form_->ScriptResult->Caption(), "po")
            << c.deletes << ": the script ran to its end";
        if (auto* still = dynamic_cast<TControl*>(TObjectHandles::Resolve(deleted))) {
            EXPECT_FALSE(still->Visible()) << c.deletes << ": gone from sight at once";
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(TObjectHandles::Resolve(handle), nullptr) << c.deletes;
        EXPECT_EQ(TObjectHandles::Resolve(deleted), nullptr) << c.deletes;
        EXPECT_EQ(form_->FindComponent("MojPrzycisk"), nullptr) << c.deletes;
        EXPECT_EQ(form_->FindComponent("MojPasek2") == nullptr, c.toolbarGoes) << c.deletes;
        if (!c.toolbarGoes) run("DelItem(FindComponent('MojPasek2'))");
    }
}

TEST_F(ScriptInterfaceTest, DesktopRoutinesDoNothingOffX11) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "on X11";
    QCursor::setPos(7, 9);
    const QPoint before = QCursor::pos();
    EXPECT_EQ(error("SetCursorPos(300, 200); ClipCursor(0, 0, 10, 10); SwapMouseButton(True);\r\n"
                    "KillApp('Korvane')"),
              "");
    EXPECT_EQ(QCursor::pos(), before);
}

// --- on a real X11 display (the ScriptSystemOnX11 test runs these under Xvfb) ---

class ScriptSystemOnX11 : public ScriptInterfaceTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X11 display";
        ScriptInterfaceTest::SetUp();
    }
    static QPoint pointer() {
        std::istringstream in(testproc::output("xdotool getmouselocation"));
        std::string x, y;
        in >> x >> y;
        return QPoint(std::stoi(x.substr(2)), std::stoi(y.substr(2)));
    }
    static void moveBy(int dx, int dy) {
        testproc::output("xdotool mousemove_relative -- " + std::to_string(dx) + " " +
                         std::to_string(dy));
    }
    static std::vector<uint8_t> buttonMap() {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        std::vector<uint8_t> map;
        if (auto* r = xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr)) {
            const uint8_t* m = xcb_get_pointer_mapping_map(r);
            map.assign(m, m + std::min(3, int(xcb_get_pointer_mapping_map_length(r))));
            std::free(r);
        }
        xcb_disconnect(c);
        return map;
    }
    // A helper process showing a window; its pid once the window is up.
    static pid_t window(const std::string& title, const std::string& pid, const std::string& host) {
        int out[2];
        if (::pipe(out) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(KORVANE_X11WINDOW, KORVANE_X11WINDOW, title.c_str(), pid.c_str(), host.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char buf[16] = {};
        const ssize_t n = ::read(out[0], buf, sizeof buf - 1);
        ::close(out[0]);
        return n > 0 && std::string(buf).rfind("ready", 0) == 0 ? child : -1;
    }
    static bool endsBySigterm(pid_t child) {
        int status = 0;
        testproc::waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                          std::chrono::seconds(5));
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    }
    static void stop(pid_t child) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
};

TEST_F(ScriptSystemOnX11, PointerMovedConfinedAndReleased) {
    run("SetCursorPos(100, 120)");
    EXPECT_EQ(pointer(), QPoint(100, 120));
    // Top 100, left 50, right 300, bottom 200: columns 50 to 299, rows 100 to 199.
    run("ClipCursor(100, 50, 300, 200)");
    const struct {
        int dx, dy;
        QPoint stop;
    } moves[] = {{500, 0, {299, 120}},
                 {-1000, 0, {50, 120}},
                 {0, 500, {50, 199}},
                 {0, -1000, {50, 100}},
                 {30, 40, {80, 140}}};
    for (const auto& m : moves) {
        moveBy(m.dx, m.dy);
        EXPECT_EQ(pointer(), m.stop) << m.dx << " " << m.dy;
    }
    // A pointer outside is brought in; an empty rectangle lifts the confinement.
    run("SetCursorPos(600, 500); ClipCursor(100, 50, 300, 200)");
    EXPECT_EQ(pointer(), QPoint(299, 199));
    run("ClipCursor(0, 0, 0, 0)");
    moveBy(200, 0);
    EXPECT_EQ(pointer(), QPoint(499, 199));
}

TEST_F(ScriptSystemOnX11, MouseButtonsSwappedAndRestored) {
    run("SwapMouseButton(True)");
    EXPECT_EQ(buttonMap(), (std::vector<uint8_t>{3, 2, 1}));
    run("SwapMouseButton(False)");
    EXPECT_EQ(buttonMap(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ScriptSystemOnX11, KillAppEndsOnlyTheUsersOwnProgramOfThatTitle) {
    ASSERT_TRUE(testproc::haveTool("sleep"));
    // A process of another user, when this test may start one.
    pid_t stranger = -1;
    if (::getuid() == 0) {
        stranger = ::fork();
        if (stranger == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
            ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    const std::string strangerPid = stranger > 0 ? std::to_string(stranger) : "1";
    struct stat st {};
    const bool pidOneIsOurs = ::stat("/proc/1", &st) == 0 && st.st_uid == ::getuid();
    const struct {
        std::string title, pid, host, killed;
        bool ends;
    } cases[] = {
        {"Okno testowe A", "self", "self", "Okno testowe A", true},
        {w("Okno źółw"), "self", "self", w("Okno źółw"), true},
        {"Okno testowe B", "self", "inny-komputer", "Okno testowe B", false},
        {"Okno testowe C", "self", "-", "Okno testowe C", false},
        {"Okno testowe D", "self", "self", "Okno testowe", false},
        {"Okno testowe E", "-", "self", "Okno testowe E", false},
        {"Okno testowe F", strangerPid, "self", "Okno testowe F", false},
    };
    for (const auto& c : cases) {
        if (c.pid == "1" && pidOneIsOurs) continue;
        const pid_t child = window(toQt(c.title).toUtf8().toStdString(), c.pid, c.host);
        ASSERT_GT(child, 0) << c.title;
        EXPECT_EQ(error("KillApp('" + c.killed + "')"), "") << c.title;
        if (c.ends) {
            EXPECT_TRUE(endsBySigterm(child)) << c.title;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << c.title << ": still running";
            stop(child);
        }
    }
    if (stranger > 0) {
        EXPECT_EQ(::waitpid(stranger, nullptr, WNOHANG), 0) << "the other user's process runs on";
        stop(stranger);
    }
    EXPECT_EQ(error("KillApp('Nie ma takiego okna')"), "");
}

} // namespace
