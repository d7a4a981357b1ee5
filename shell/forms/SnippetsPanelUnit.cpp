// Snippets: their shortcut actions in ActionList2, and inserting or running a
// snippet file.
#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Menus.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "workspace/Snippets.h"

using namespace mainform;

void TMainForm::buildSnippets() {
    ActionList2 = new TActionList(this);
    ActionList2->SetName("ActionList2");
}

void TMainForm::SkanujSnippety() {
    if (!ActionList2) return;
    while (ActionList2->ActionCount() > 0)
        ActionList2->Actions(ActionList2->ActionCount() - 1)->Free();
    const std::string folder = ProgramDir() + "Snippets/";
    for (const TSnippetShortcut& s : ReadSnippetShortcuts(folder + "shortcuts.ini", folder)) {
        auto* a = new TAction(this);
        a->SetName(s.actionName);
        a->SetHint(s.path);
        a->SetShortCut(TextToShortCut(s.shortcut));
        a->SetActionList(ActionList2);
        a->OnExecute = [this](TObject* sender) { mySnippExecute(sender); };
    }
}

void TMainForm::mySnippExecute(TObject* sender) {
    if (auto* a = dynamic_cast<TAction*>(sender)) InsSnippet(a->Hint(), SnippetKindText(a->Hint()));
}

void TMainForm::InsSnippet(const std::string& path, const std::string& kind) {
    const std::string beginning = ReadFileBytes(path);
    const std::string endFile = SnippetEndFile(path);
    const std::string end = FileExists(endFile) ? ReadFileBytes(endFile) : std::string();
    if (kind == "Tekst") {
        TmwCustomEdit* e = TextEditor();
        const std::string selection = e->SelText();
        const TSnippetText piece = ComposeTextSnippet(beginning, selection, end);
        const int start = e->SelStart();
        e->SetSelText(piece.text);
        e->SetSelStart(start + int(piece.caret));
        e->SetSelEnd(start + int(piece.caret));
        if (e->CanFocus()) e->SetFocus();
        return;
    }
    std::string text = beginning;
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    RunScriptLines(text + end);
}
