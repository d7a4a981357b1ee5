// The "Skrypty" page: the script editor Script, its toolbar, packed script
// files in "Settings/Scripts/" and running them on HalComp1.
#include "language/InsightLists.h"
#include "platform/controls/TB97.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/os/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "script/bindings/HalComp.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"
#include "workspace/CompresUnit.h"

#include <algorithm>

using namespace mainform;

namespace {

const char* const NewScriptLines[] = {"{ miejsce na skrypt }", "var i: integer;", "begin", "",
                                      "end;"};

std::string scriptsFolder() {
    return ProgramDir() + "Settings/Scripts/";
}

std::string scriptFilter() {
    return pl("Pliki skryptów (*.kvc)|*.kvc|Wszystkie pliki (*.*)|*.*");
}

// The dialog starts in the scripts folder with the script filter; its own
// start folder, filter and name come back whatever the user does.
class ScriptDialogScope {
public:
    explicit ScriptDialogScope(TOpenDialog* d)
        : d_(d), dir_(d->InitialDir()), filter_(d->Filter()), name_(d->FileName()),
          index_(d->FilterIndex()) {
        d->SetInitialDir(scriptsFolder());
        d->SetFilter(scriptFilter());
        d->SetFilterIndex(1);
        d->SetFileName("skrypt.kvc");
    }
    ~ScriptDialogScope() {
        d_->SetInitialDir(dir_);
        d_->SetFilter(filter_);
        d_->SetFilterIndex(index_);
        d_->SetFileName(name_);
    }
    ScriptDialogScope(const ScriptDialogScope&) = delete;
    ScriptDialogScope& operator=(const ScriptDialogScope&) = delete;

private:
    TOpenDialog* d_;
    std::string dir_, filter_, name_;
    int index_;
};

} // namespace

void TMainForm::buildScriptsPanel() {
    auto* sheet = dynamic_cast<TWinControl*>(FindComponent("ScriptsSheet"));
    if (!sheet || !Script) return;

    actExecuteSc = new TAction(this);
    actExecuteSc->SetName("actExecuteSc");
    actExecuteSc->SetCaption("Uruchom skrypt");
    actExecuteSc->SetCategory("Narzedzia");
    actExecuteSc->SetActionList(ActionList1);
    actExecuteSc->OnExecute = [this](TObject* s) { actExecuteScExecute(s); };

    PopupMenu24 = new TPopupMenu(this);
    PopupMenu24->SetName("PopupMenu24");
    PopupMenu24->SetImages(actImgList);
    PopupMenu24->OnPopup = [this](TObject* s) { PopupMenu24Popup(s); };
    PopupMenu25 = new TPopupMenu(this);
    PopupMenu25->SetName("PopupMenu25");
    PopupMenu25->SetImages(actImgList);
    PopupMenu25->OnPopup = [this](TObject* s) { PopupMenu25Popup(s); };

    ScriptDock = new TDock97(this);
    ScriptDock->SetName("ScriptDock");
    ScriptDock->SetParent(sheet);
    ScriptDock->SetAlign(alTop);
    ScriptBar = new TToolbar97(this);
    ScriptBar->SetName("ScriptBar");
    ScriptBar->SetParent(ScriptDock);
    auto button = [this](const char* name, const std::string& caption, TNotifyEvent click,
                         TPopupMenu* drop) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(ScriptBar);
        b->SetBounds(0, 0, 110, 22);
        b->SetCaption(caption);
        b->SetHint(caption);
        b->OnClick = std::move(click);
        if (drop) {
            b->SetDropdownMenu(drop);
            b->SetDropdownArrow(true);
        }
        return b;
    };
    RunScriptButton = button(
        "RunScriptButton", "Uruchom skrypt", [this](TObject*) { actExecuteSc->Execute(); },
        PopupMenu25);
    OpenScriptButton = button(
        "OpenScriptButton", pl("Otwórz skrypt..."), [this](TObject* s) { openScript(s); },
        PopupMenu24);
    button(
        "SaveScriptButton", "Zapisz skrypt...", [this](TObject* s) { SaveScript(s); }, nullptr);
    button(
        "NewScriptButton", "Nowy skrypt", [this](TObject* s) { NewForm(s); }, nullptr);
    button(
        "RunFormButton", "Uruchom formularz...", [this](TObject* s) { RunForm(s); }, nullptr);

    // The editor as the page starts it.
    Script->SetHighLighter(dynamic_cast<TmwCustomHighLighter*>(FindComponent("mwPasSyn1")));
    Script->Gutter()->SetShowLineNumbers(true);
    Script->Gutter()->SetDigitCount(3);
    Script->Font()->SetName("Courier New");
    Script->SetMaxUndo(10);
    Script->SetRightEdge(150);
    Script->SetOptions(Script->Options() | EditorOption(eoTabsToSpaces));
    Script->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) {
        ScriptKeyDown(s, k, sh);
    };
    Script->OnKeyPress = [this](TObject* s, char& k) { ScriptKeyPress(s, k); };
    Script->OnStatusChange = [this](TObject* s, TmwStatusChanges c) { ScriptStatusChange(s, c); };
    TextHooks().ScriptEditor = []() -> TEditorText* {
        static TEditorTextOf script;
        if (!MainForm || !MainForm->Script) return nullptr;
        script.SetEditor(MainForm->Script);
        return &script;
    };
    Script->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ScriptMouseDown(s, b, sh, x, y);
    };
    NewForm(nullptr);
    Script->SetModified(false);
}

std::string TMainForm::RunScriptLines(const std::string& text) {
    StatusBar2->SetCaption("");
    try {
        ScriptResult->SetCaption(RunScript(text));
        return ScriptResult->Caption();
    } catch (const Exception& e) {
        ScriptResult->SetCaption(e.Message());
    } catch (const std::exception& e) {
        ScriptResult->SetCaption(e.what());
    }
    return ScriptResult->Caption();
}

void TMainForm::actExecuteScExecute(TObject*) {
    RunScriptLines(Script->Text());
}

void TMainForm::ExecuteScript(const std::string& fileName) {
    StatusBar2->SetCaption("");
    std::string text;
    try {
        text = ReadPackedScript(fileName);
    } catch (const Exception& e) {
        // A damaged or oversized file is reported where a script's error is.
        ScriptResult->SetCaption(e.Message());
        return;
    }
    RunScriptLines(text);
}

void TMainForm::ExecuteScriptFL(TObject* sender) {
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        ExecuteScript(scriptsFolder() + item->Hint());
}

void TMainForm::loadScriptFile(const std::string& fileName) {
    CursorScope wait(crHourGlass);
    Script->SetText(ReadPackedScript(fileName));
}

void TMainForm::openScript(TObject*) {
    ScriptDialogScope scope(OpenDialog);
    if (OpenDialog->Execute()) loadScriptFile(OpenDialog->FileName());
}

void TMainForm::OpenScriptFL(TObject* sender) {
    if (auto* item = dynamic_cast<TMenuItem*>(sender))
        loadScriptFile(scriptsFolder() + item->Hint());
}

void TMainForm::SaveScript(TObject*) {
    ScriptDialogScope scope(SaveDialog);
    if (!SaveDialog->Execute()) return;
    CursorScope wait(crHourGlass);
    WritePackedScript(PackedScriptSaveName(SaveDialog->FileName()), Script->Text());
}

void TMainForm::NewForm(TObject*) {
    std::string text;
    for (const char* line : NewScriptLines) text += std::string(line) + "\r\n";
    Script->SetText(text);
}

void TMainForm::PopupMenu24Popup(TObject*) {
    PopupMenu24->Items()->Clear();
    int n = 0;
    for (const std::string& name : ListPackedScripts(scriptsFolder())) {
        auto* m = new TMenuItem(this);
        m->SetCaption(ChangeFileExt(name, ""));
        m->SetName("DostepneSkypty" + std::to_string(n++));
        m->SetHint(name);
        m->SetImageIndex(86);
        m->OnClick = [this](TObject* s) { OpenScriptFL(s); };
        PopupMenu24->Items()->Add(m);
    }
}

void TMainForm::RunForm(TObject*) {
    if (!OpenDialog->Execute()) return;
    RunFormModal(OpenDialog->FileName());
}

void TMainForm::ScriptMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    if (aCodeInsightPnl) aCodeInsightPnl->SetVisible(false);
}

// ---------------------------------------------------------------------------
// Keys of the script editor while its insight list shows

void TMainForm::ScriptKeyDown(TObject*, uint16_t& key, TShiftState) {
    if (!aCodeInsightPnl || !aCodeInsightPnl->Visible()) return;
    if (key == vk::Back) {
        TEditorTextOf text(Script);
        if (GetPrevChar(&text) == ' ') aCodeInsightPnl->SetVisible(false);
        return;
    }
    if (key == vk::Return) {
        key = 0;
        aCodeInsightDblClick(aCodeInsight);
        return;
    }
    const int rows = std::max(1, aCodeInsight->VisibleRowCount());
    int step = 0;
    switch (key) {
    case vk::Up:
        step = -1;
        break;
    case vk::Down:
        step = 1;
        break;
    case vk::Prior:
        step = -rows;
        break;
    case vk::Next:
        step = rows;
        break;
    default:
        return;
    }
    key = 0;
    TListItems* items = aCodeInsight->Items();
    const TListItem* current = aCodeInsight->Selected();
    const int index = InsightStepIndex(current ? current->Index() : -1, step, items->Count());
    if (index < 0) return;
    TListItem* chosen = items->Item(index);
    aCodeInsight->SetSelected(chosen);
    chosen->MakeVisible(false);
}

void TMainForm::ScriptKeyPress(TObject*, char& key) {
    if (!aCodeInsightPnl) return;
    if (!aCodeInsightPnl->Visible()) {
        if (key == '.' && Timer5) Timer5->SetEnabled(true);
        return;
    }
    if (key == '.') {
        aCodeInsightDblClick(aCodeInsight);
        return;
    }
    TEditorTextOf text(Script);
    aCodeInsight->SetSelected(nullptr);
    selectPrefix(aCodeInsight, GetWordBeforeCaret(&text, false) + key);
    PlaceInsightList(aCodeInsight, Script, true);
}

// Scrolling or a move to another line leaves the insight lists and the hint
// where they no longer belong.
void TMainForm::ScriptStatusChange(TObject* sender, TmwStatusChanges changes) {
    if (changes == scTopLine || changes == scLeftChar || (changes & scCaretY)) {
        if (TipsPnl) TipsPnl->SetVisible(false);
        if (aCodeInsightPnl) aCodeInsightPnl->SetVisible(false);
        if (HintX) HintX->SetVisible(false);
    }
    // scAll holds both caret bits. Only the active editor's own caret moves
    // its mark: the script editor, a page being loaded or the other half of a
    // split view say nothing about that editor's caret line.
    if (!(changes & (scCaretX | scCaretY))) return;
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e || sender != e) return;
    // Bookmarks are kept apart from the mark list, so the whole line's list goes.
    if (e->Tag() > 0) e->Marks()->ClearLine(e->Tag());
    SetLineTag();
}
