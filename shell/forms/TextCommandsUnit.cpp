// Small commands that change the active document: indenting, unindenting and
// sorting whole lines, the special-character menu, the selection's background
// colour, and a new CSS class or JavaScript function from code insight.
#include "platform/os/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StartupForms.h"
#include "shell/forms/StylesUnit.h"
#include "shell/MacroMarkers.h"
#include "shell/Uruchamiacz.h"
#include "workspace/EditorCommands.h"

using namespace mainform;

namespace {

void runLineCommand(TMainForm* form, edcmds::TLineCommand command) {
    TmwCustomEdit* e = form->TextEditor();
    const int y = e->CaretY();
    const edcmds::TLineCommandResult r = edcmds::RunLineCommand(
        e->Text(), e->SelStart(), e->SelEnd(), e->CaretX(), y, form->TabWidth, command);
    if (!r.Changed) return;
    e->Buffer()->BeginUndoBlock();
    e->SetSelStart(r.Edit.Start);
    e->SetSelEnd(r.Edit.End);
    e->SetSelText(r.Edit.Text);
    e->Buffer()->EndUndoBlock();
    if (r.Selected) {
        e->SetSelStart(r.SelStart);
        e->SetSelEnd(r.SelEnd);
    } else {
        e->SetCaretXY(TPoint{r.CaretX, y});
    }
}

} // namespace

void TMainForm::buildTextCommands() {
    auto action = [this](const char* name, const std::string& caption, TNotifyEvent run) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetCategory("Edycja");
        a->SetHelpContext(1);
        a->OnExecute = std::move(run);
        a->SetActionList(ActionList1);
        return a;
    };
    actIndent = action("actIndent", pl("Wstaw wcięcie"), [this](TObject* s) { Indent(s); });
    actUnindent = action("actUnindent", pl("Usuń wcięcie"), [this](TObject* s) { Unident(s); });

    PopupSort1 = new TMenuItem(this);
    PopupSort1->SetName("PopupSort1");
    PopupSort1->SetCaption("Posortuj alfabetycznie");
    PopupSort1->OnClick = [this](TObject* s) { PopupSort(s); };
    Zaznaczonytekst1->Add(PopupSort1);

    PopupMenu17 = new TPopupMenu(this);
    PopupMenu17->SetName("PopupMenu17");
    PopupMenu17->OnPopup = [this](TObject* s) { PopupMenu17Popup(s); };

    dfsColorButton1 = new TdfsColorButton(this);
    dfsColorButton1->SetName("dfsColorButton1");
    dfsColorButton1->SetHint(pl("Kolor tła"));
    dfsColorButton1->OnChange = [this](TObject* s) { SelBg(s); };

    NewClassOrFunction = [this](bool isClass) { newClassOrFunction(isClass); };
}

void TMainForm::Indent(TObject*) {
    runLineCommand(this, edcmds::TLineCommand::Indent);
}

void TMainForm::Unident(TObject*) {
    runLineCommand(this, edcmds::TLineCommand::Unindent);
}

void TMainForm::PopupSort(TObject*) {
    runLineCommand(this, edcmds::TLineCommand::Sort);
}

void TMainForm::PopupMenu17Popup(TObject*) {
    const std::string file = ProgramDir() + "Settings/Specialchar.ini";
    if (!FileExists(file)) return;
    const auto items = edcmds::SpecialCharItems(file);
    Sekcje->Items()->Clear();
    for (const auto& i : items) Sekcje->Items()->Add(i.Caption.substr(0, i.Caption.find(" - &&")));
    PopupMenu17->Items()->Clear();
    for (const auto& i : items) {
        auto* m = new TMenuItem(this);
        m->SetName(i.Name);
        m->SetCaption(i.Caption);
        m->SetHint(i.Hint);
        m->SetImageIndex(2);
        m->OnClick = [this, hint = i.Hint](TObject*) { TextEditor()->SetSelText(hint); };
        PopupMenu17->Items()->Add(m);
    }
}

void TMainForm::SelBg(TObject*) {
    TmwCustomEdit* e = TextEditor();
    const std::string color = ColorToHtmlColor(dfsColorButton1->Value(), true);
    WstawZnacznik(TagCase("<span style=") + "\"background: " + color + "\">",
                  "</" + TagCase("span") + ">", e);
    FocusActiveEditor();
}

void TMainForm::newClassOrFunction(bool isClass) {
    TmwCustomEdit* e = TextEditor();
    std::string name = isClass ? "klasa" : "funkcja";
    if (!InputQuery(isClass ? "Nowa klasa" : "Nowa funkcja",
                    isClass ? pl("Podaj nazwę nowej klasy") : pl("Podaj nazwę nowej funkcji"),
                    name))
        return;
    e->SetSelText(isClass ? name : name + "();");
    const char* element = isClass ? "style" : "script";
    std::string block;
    if (edcmds::FindTag(e->Text(), element) == std::string::npos) {
        EnsureHeadSection(e, true);
        const std::string text = e->Text();
        const size_t close = edcmds::FindTag(text, "head", true);
        const int at = close == std::string::npos ? int(text.size()) + 1 : int(close) + 1;
        e->SetSelStart(at);
        e->SetSelEnd(at);
        if (isClass) {
            std::string code;
            if (!formStyles || !formStyles->EditRule("." + name, code)) return;
            block = edcmds::NewStyleElement(code);
        } else {
            block = edcmds::NewFunctionElement(name);
        }
    } else {
        if (isClass) {
            if (!formStyles || !formStyles->EditRule("." + name, block)) return;
        } else {
            block = edcmds::NewFunctionBody(name);
        }
        const std::string text = e->Text();
        const size_t start = edcmds::FindTag(text, element);
        const size_t gt = text.find('>', start);
        size_t at = gt == std::string::npos ? text.size() : gt + 1;
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t eol = text.find_first_of("\r\n", at);
            at = eol == std::string::npos ? text.size() : eol;
        }
        e->SetSelStart(int(at) + 1);
        e->SetSelEnd(int(at) + 1);
    }
    e->SetSelText(block);
    Timer1->SetEnabled(false);
    TipsPnl->SetVisible(false);
}
