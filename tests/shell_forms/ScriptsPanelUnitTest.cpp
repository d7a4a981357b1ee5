#include "ShellFormsTestSupport.h"

#include "platform/controls/TB97.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Menus.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/Uruchamiacz.h"
#include "workspace/CompresUnit.h"

#include <filesystem>

namespace {

const std::string scriptFixtures = KORVANE_FIXTURES "/script_forms/";
const std::string packedFixtures = KORVANE_FIXTURES "/workspace/";

class ScriptsPanelTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        std::filesystem::remove_all(osPath(scripts()));
        std::filesystem::remove_all(osPath(forms()));
        std::filesystem::create_directories(osPath(scripts()));
    }
    static std::string scripts() { return ProgramDir() + "Settings/Scripts/"; }
    static std::string forms() { return ProgramDir() + "Plugins/Forms/"; }
    // name|caption|hint|image of every item of menu.
    static std::vector<std::string> items(TPopupMenu* menu) {
        std::vector<std::string> out;
        for (int i = 0; i < menu->Items()->Count(); ++i) {
            TMenuItem* m = menu->Items()->Items(i);
            out.push_back(m->Name() + "|" + m->Caption() + "|" + m->Hint() + "|" +
                          std::to_string(m->ImageIndex()));
        }
        return out;
    }
    // Presses the first button of a modal script form and says its caption.
    void pressModal(std::string& caption) {
        SetDialogHook([&caption](TDialogRequest& r) {
            if (r.kind != TDialogKind::Form) return false;
            caption = dynamic_cast<TForm*>(r.dialog)->Caption();
            r.result = mrOk;
            return true;
        });
    }
};

TEST_F(ScriptsPanelTest, TheScriptEditorHookReadsTheScriptPanel) {
    open(file("doc.html", "x.\r\n"));
    form_->TextEditor()->SetCaretXY({3, 1});
    TmwCustomEdit* s = form_->Script;
    s->SetText("a)b\r\nForm1.\r\n");
    s->SetCaretXY({3, 1});
    TEditorText* t = TextHooks().ScriptEditor ? TextHooks().ScriptEditor() : nullptr;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Text(), "a)b\r\nForm1.\r\n");
    EXPECT_EQ(t->CaretX(), 3);
    EXPECT_EQ(t->CaretY(), 1);
    // On the line's last character the ")" before it does not count.
    EXPECT_EQ(GetPrevChar(t), ')');
    EXPECT_EQ(GetPrevCharInScript(), ' ');
    s->SetCaretXY({7, 2});
    EXPECT_EQ(GetPrevCharInScript(), '.');
    EXPECT_EQ(GetPrevChar(), '.') << "the document's own caret";

    // A member chosen after "." is added, not put in place of the object's name.
    form_->aCodeInsight->Items()->Clear();
    form_->aCodeInsight->Items()->Add()->SetCaption("Caption");
    form_->aCodeInsight->SetSelected(form_->aCodeInsight->Items()->Item(0));
    form_->aCodeInsightDblClick(form_->aCodeInsight);
    EXPECT_EQ(s->Text(), "a)b\r\nForm1.Caption\r\n");
}

TEST_F(ScriptsPanelTest, EditorStartsWithTheTemplate) {
    TmwCustomEdit* s = form_->Script;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Text(), "{ miejsce na skrypt }\r\nvar i: integer;\r\nbegin\r\n\r\nend;\r\n");
    ASSERT_NE(s->HighLighter(), nullptr);
    EXPECT_EQ(s->HighLighter()->Name(), "mwPasSyn1");
    EXPECT_TRUE(s->Gutter()->ShowLineNumbers());
    EXPECT_EQ(s->Gutter()->DigitCount(), 3);
    EXPECT_EQ(s->Font()->Name(), "Courier New");
    EXPECT_EQ(s->MaxUndo(), 10);
    EXPECT_EQ(s->RightEdge(), 150);
    EXPECT_TRUE(s->Options() & EditorOption(eoTabsToSpaces));
    EXPECT_EQ(form_->actExecuteSc->Caption(), "Uruchom skrypt");
    EXPECT_EQ(form_->actExecuteSc->Category(), "Narzedzia");
}

TEST_F(ScriptsPanelTest, WrittenPackedSavedReopenedAndRun) {
    const std::string text = "begin\r\n  Result := 'z panelu ' + IntToStr(6 * 7);\r\nend;\r\n";
    form_->Script->SetText(text);
    const std::string filter = form_->SaveDialog->Filter();
    // "abc" gets ".kvc"; "abc.txt" stays, packed all the same.
    answer(TDialogKind::Save, 1, scripts() + "abc");
    form_->SaveScript(nullptr);
    answer(TDialogKind::Save, 1, scripts() + "abc.txt");
    form_->SaveScript(nullptr);
    EXPECT_EQ(script_.seen.at(0).kind, TDialogKind::Save);
    EXPECT_EQ(form_->SaveDialog->Filter(), filter) << "the dialog's filter comes back";
    for (const char* n : {"abc.kvc", "abc.txt"}) {
        EXPECT_EQ(ReadFileBytes(scripts() + n).substr(0, 8), "BZIP0001") << n;
        EXPECT_EQ(ReadPackedScript(scripts() + n), text) << n;
    }
    EXPECT_FALSE(FileExists(scripts() + "abc"));
    EXPECT_FALSE(FileExists(scripts() + "abc.kvc~")) << "no work copy";

    form_->NewForm(nullptr);
    answer(TDialogKind::Open, 1, scripts() + "abc.kvc");
    form_->openScript(nullptr);
    EXPECT_EQ(form_->Script->Text(), text);
    form_->StatusBar2->SetCaption("stare");
    form_->actExecuteSc->Execute();
    EXPECT_EQ(form_->ScriptResult->Caption(), "z panelu 42");
    EXPECT_EQ(form_->StatusBar2->Caption(), "");
}

TEST_F(ScriptsPanelTest, PackedFilesRunIntoTheResultLabel) {
    struct Case {
        std::string file;
        std::string result;
    } cases[] = {
        {packedFixtures + "answer.kvc", "42"}, // made by the bzip2 tool
        {packedFixtures + "bomb.kvc", w("Spakowany plik jest za duży (ponad 64 MB)")},
        {packedFixtures + "noheader.kvc", "Nieznany format spakowanego pliku"},
    };
    for (const Case& c : cases) {
        form_->ScriptResult->SetCaption("");
        form_->ExecuteScript(c.file);
        EXPECT_EQ(form_->ScriptResult->Caption(), c.result) << c.file;
    }
    WritePackedScript(scripts() + "zly.kvc", "begin Result := ; end;");
    form_->StatusBar2->SetCaption("stare");
    TMenuItem item(nullptr);
    item.SetHint("zly.kvc");
    form_->ExecuteScriptFL(&item);
    EXPECT_NE(form_->ScriptResult->Caption().find(w("Błąd składni w (")), std::string::npos)
        << form_->ScriptResult->Caption();
    EXPECT_EQ(form_->StatusBar2->Caption(), "");
    TmyToolBarButton button(nullptr);
    button.SetTagName(packedFixtures + "answer.kvc");
    form_->RunMenuScript(&button);
    EXPECT_EQ(form_->ScriptResult->Caption(), "42");
}

TEST_F(ScriptsPanelTest, ScriptListAndMacrosMenu) {
    WritePackedScript(scripts() + "b.kvc", "begin end;");
    WritePackedScript(scripts() + "A.kvc", "begin end;");
    TempFolder::write(osPath(scripts() + "x.txt"), "x");
    form_->PopupMenu24->OnPopup(form_->PopupMenu24);
    EXPECT_EQ(items(form_->PopupMenu24), (std::vector<std::string>{"DostepneSkypty0|A|A.kvc|86",
                                                                   "DostepneSkypty1|b|b.kvc|86"}));
    TempFolder::write(osPath(forms() + "Modal1.dfm"), ReadFileBytes(scriptFixtures + "Modal1.dfm"));
    form_->PopupMenu25->OnPopup(form_->PopupMenu25);
    EXPECT_EQ(items(form_->PopupMenu25),
              (std::vector<std::string>{"DostepneMakra0|Modal1|Modal1.dfm|86", "Sep99|-||-1",
                                        "SkyptyDoKompN0|A|A.kvc|85", "SkyptyDoKompN1|b|b.kvc|85",
                                        "Sep19|-||-1", "DodajMakro|Dodaj makro|Dodaj makro|87"}));
}

TEST_F(ScriptsPanelTest, AddMacroCopiesFormAndScriptAndKeepsExistingOnes) {
    const std::string filter = form_->OpenDialog->Filter();
    // The script beside is found whatever the case of its extension.
    answer(TDialogKind::Open, 1, scriptFixtures + "Modal1.dfm");
    script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, "Moje"});
    form_->AddMacro(nullptr);
    EXPECT_EQ(script_.seen.at(1).caption, "Nazwa makra");
    EXPECT_EQ(script_.seen.at(1).text, w("Podaj nazwę makra"));
    EXPECT_EQ(ReadFileBytes(forms() + "Moje.dfm"), ReadFileBytes(scriptFixtures + "Modal1.dfm"));
    EXPECT_EQ(ReadFileBytes(forms() + "Moje.pas"), ReadFileBytes(scriptFixtures + "Modal1.PAS"));
    EXPECT_EQ(form_->OpenDialog->Filter(), filter);

    // Another form under the same name keeps the first one.
    answer(TDialogKind::Open, 1, scriptFixtures + "Form1.dfm");
    script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, "Moje"});
    form_->AddMacro(nullptr);
    EXPECT_EQ(ReadFileBytes(forms() + "Moje.dfm"), ReadFileBytes(scriptFixtures + "Modal1.dfm"));
    // A name with a path stays out; a cancelled name box restores the filter.
    for (const char* bad : {"../poza", ""}) {
        answer(TDialogKind::Open, 1, scriptFixtures + "Form1.dfm");
        script_.answers.push_back({TDialogKind::Input, mrOk, {}, 1, bad});
        form_->AddMacro(nullptr);
    }
    EXPECT_FALSE(FileExists(ProgramDir() + "Plugins/poza.dfm"));
    answer(TDialogKind::Open, 1, scriptFixtures + "Form1.dfm");
    script_.answers.push_back({TDialogKind::Input, mrCancel, {}, 1, "Inne"});
    form_->AddMacro(nullptr);
    EXPECT_FALSE(FileExists(forms() + "Inne.dfm"));
    EXPECT_EQ(form_->OpenDialog->Filter(), filter);
    std::vector<std::string> menu = items(form_->PopupMenu25);
    EXPECT_EQ(menu.front(), "DostepneMakra0|Moje|Moje.dfm|86");
    EXPECT_EQ(menu.size(), 4u);
}

TEST_F(ScriptsPanelTest, ScriptFormRunsFromTheMenuAndAButton) {
    TempFolder::write(osPath(forms() + "Okno.dfm"),
                      "object Okno: TForm\r\n  Caption = 'Modalny'\r\n  object Button1: TButton\r\n"
                      "    Caption = 'OK'\r\n    ModalResult = 1\r\n  end\r\nend\r\n");
    TempFolder::write(osPath(forms() + "Okno.pas"), "begin\r\nend.\r\n");
    form_->MakraLoad();
    std::string caption;
    pressModal(caption);
    TMenuItem* m = form_->PopupMenu25->Items()->Items(0);
    m->OnClick(m);
    EXPECT_EQ(caption, "Modalny");
    caption.clear();
    TmyToolBarButton button(nullptr);
    button.SetTagName(forms() + "Okno.dfm");
    form_->OpenButtonMacro(&button);
    EXPECT_EQ(caption, "Modalny");
}

TEST_F(ScriptsPanelTest, TagButtonWrapsTheSelection) {
    struct Case {
        const char* tagName;
        bool upper;
        const char* result;
    } cases[] = {{"<b>|</b>", true, "a <B>sel</B> z\r\n"},
                 {"<b>|</b>", false, "a <b>sel</b> z\r\n"},
                 {"<br>", false, "a sel<br> z\r\n"}};
    const bool saved = TextSettings().TagsUpperCaseOn;
    for (const Case& c : cases) {
        form_->menuBlank(nullptr);
        TmwCustomEdit* e = form_->TextEditor();
        e->SetText("a sel z\r\n");
        e->SetSelStart(3);
        e->SetSelEnd(6);
        TextSettings().TagsUpperCaseOn = c.upper;
        TmyToolBarButton button(nullptr);
        button.SetTagName(c.tagName);
        form_->AddButtonInsTag(&button);
        EXPECT_EQ(e->Text(), c.result) << c.tagName;
    }
    TextSettings().TagsUpperCaseOn = saved;
}

} // namespace

namespace {

class ScriptKeysTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        TListItems* items = form_->aCodeInsight->Items();
        items->Clear();
        for (const char* c : {"Caption", "Close", "Color", "Create", "Delete", "Enabled"})
            items->Add()->SetCaption(c);
        form_->aCodeInsightPnl->SetVisible(true);
        form_->aCodeInsight->SetSelected(nullptr);
    }
    int selected() const {
        const TListItem* s = form_->aCodeInsight->Selected();
        return s ? s->Index() : -1;
    }
    uint16_t down(uint16_t key) {
        form_->Script->OnKeyDown(form_->Script, key, TShiftState{});
        return key;
    }
};

TEST_F(ScriptKeysTest, ListNavigation) {
    const int rows = std::max(1, form_->aCodeInsight->VisibleRowCount());
    struct Case {
        int from;
        uint16_t key;
        int to;
    } cases[] = {{-1, vk::Up, 0},  {0, vk::Up, 0},   {-1, vk::Down, 0},
                 {2, vk::Down, 3}, {5, vk::Down, 5}, {0, vk::Next, std::min(rows, 5)},
                 {4, vk::Next, 5}, {1, vk::Prior, 0}};
    for (const Case& c : cases) {
        TListItems* items = form_->aCodeInsight->Items();
        form_->aCodeInsight->SetSelected(c.from < 0 ? nullptr : items->Item(c.from));
        EXPECT_EQ(down(c.key), 0) << "swallowed";
        EXPECT_EQ(selected(), c.to) << c.from << " key " << c.key;
        EXPECT_TRUE(form_->aCodeInsightPnl->Visible());
    }
    form_->aCodeInsightPnl->SetVisible(false);
    EXPECT_EQ(down(vk::Down), vk::Down) << "a hidden list leaves the key to the editor";
}

TEST_F(ScriptKeysTest, TypedCharactersBlanksAndDot) {
    TmwCustomEdit* s = form_->Script;
    s->SetText("x := Co\r\n");
    s->SetCaretXY(TPoint{8, 1});
    char key = 'l';
    s->OnKeyPress(s, key);
    EXPECT_EQ(selected(), 2) << "Col: Color";
    key = 'z';
    s->OnKeyPress(s, key);
    EXPECT_EQ(selected(), -1) << "Coz: nothing";

    form_->aCodeInsight->SetSelected(form_->aCodeInsight->Items()->Item(3));
    key = '.';
    s->OnKeyPress(s, key);
    EXPECT_FALSE(form_->aCodeInsightPnl->Visible()) << "a dot accepts the entry";
    EXPECT_NE(s->Text().find("Create"), std::string::npos) << s->Text();

    key = '.';
    form_->Timer5->SetEnabled(false);
    s->OnKeyPress(s, key);
    EXPECT_TRUE(form_->Timer5->Enabled()) << "a dot with the list hidden starts the timer";

    form_->aCodeInsightPnl->SetVisible(true);
    s->SetText("ab \r\n");
    s->SetCaretXY(TPoint{4, 1});
    EXPECT_EQ(down(vk::Back), vk::Back);
    EXPECT_FALSE(form_->aCodeInsightPnl->Visible()) << "Backspace after a blank";
    form_->aCodeInsightPnl->SetVisible(true);
    s->OnMouseDown(s, mbLeft, TShiftState{}, 1, 1);
    EXPECT_FALSE(form_->aCodeInsightPnl->Visible()) << "a click hides the list";
}

TEST_F(ScriptKeysTest, StatusChangeOfADocumentEditorHidesThePanels) {
    form_->menuBlank(nullptr);
    TmwCustomEdit* e = form_->TextEditor();
    struct Case {
        TmwStatusChanges changes;
        bool hidden;
    } cases[] = {{scTopLine, true},
                 {scLeftChar, true},
                 {scCaretY, true},
                 {scCaretY | scSelection, true},
                 {scTopLine | scCaretX, false},
                 {scCaretX, false},
                 {scModified, false}};
    for (const Case& c : cases) {
        for (TControl* p :
             {static_cast<TControl*>(form_->TipsPnl),
              static_cast<TControl*>(form_->aCodeInsightPnl), static_cast<TControl*>(form_->HintX)})
            p->SetVisible(true);
        e->OnStatusChange(e, c.changes);
        EXPECT_EQ(form_->TipsPnl->Visible(), !c.hidden) << c.changes;
        EXPECT_EQ(form_->aCodeInsightPnl->Visible(), !c.hidden) << c.changes;
        EXPECT_EQ(form_->HintX->Visible(), !c.hidden) << c.changes;
    }
}

// What a document editor's marks look like: the caret-line mark and the marks
// of each line ("line:image", in order), bookmarks apart.
struct MarkState {
    int tag;
    std::vector<std::string> marks;
    bool operator==(const MarkState&) const = default;
};
MarkState markState(TmwCustomEdit* e) {
    MarkState m{e->Tag(), {}};
    for (int i = 0; i < e->Marks()->Count(); ++i)
        m.marks.push_back(std::to_string(e->Marks()->Items(i).Line) + ":" +
                          std::to_string(e->Marks()->Items(i).ImageIndex));
    return m;
}

TEST_F(ScriptKeysTest, CaretMovesTakeTheCaretLineMarkAndClearTheOldLinesMarks) {
    open(file("marks.html", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"));
    TmwCustomEdit* e = form_->TextEditor();
    e->SetCaretXY({1, 3});
    e->Marks()->Add(3, 0);
    e->Marks()->Add(5, 0);
    e->Marks()->Add(3, 1);
    e->SetBookMark(1, 1, 3);
    // A real caret move through the editor's own status event.
    e->SetCaretXY({2, 7});
    EXPECT_EQ(markState(e), (MarkState{7, {"5:0"}}));
    int x = 0, y = 0;
    ASSERT_TRUE(e->GetBookMark(1, x, y));
    EXPECT_EQ(y, 3) << "bookmarks stay";

    // Which change sets do it: the caret moved with the event held back, then
    // the handler told the change.
    enum From { Document, ScriptEditor, OtherView };
    const struct {
        TmwStatusChanges changes;
        From from;
        bool moves;
    } cases[] = {{scAll, Document, true},         {scCaretX, Document, true},
                 {scCaretY, Document, true},      {scCaretX | scSelection, Document, true},
                 {scTopLine, Document, false},    {scLeftChar, Document, false},
                 {scModified, Document, false},   {scSelection, Document, false},
                 {scCaretY, ScriptEditor, false}, {scAll, ScriptEditor, false},
                 {scCaretY, OtherView, false}};
    for (const auto& c : cases) {
        e->Marks()->Clear();
        e->SetCaretXY({1, 2}); // Tag 2
        ASSERT_EQ(e->Tag(), 2);
        e->Marks()->Add(2, 0);
        e->Marks()->Add(6, 1);
        const TStatusChangeEvent held = e->OnStatusChange;
        e->OnStatusChange = nullptr;
        e->SetCaretXY({1, 6});
        e->OnStatusChange = held;
        TObject* sender = c.from == ScriptEditor ? static_cast<TObject*>(form_->Script)
                          : c.from == OtherView  ? static_cast<TObject*>(form_->TextEditorSplit())
                                                 : e;
        form_->ScriptStatusChange(sender, c.changes);
        const MarkState want = c.moves ? MarkState{6, {"6:1"}} : MarkState{2, {"2:0", "6:1"}};
        EXPECT_EQ(markState(e), want) << c.changes << " from " << c.from;
    }
}

} // namespace
