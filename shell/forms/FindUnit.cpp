// The menu "Szukaj": find and replace in the active editor and, through FR,
// in files, in the project and in the open documents; the results page.
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Application.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StartupForms.h"
#include "workspace/FindReplaceInFiles.h"
#include "workspace/RegexSearch.h"

#include <QApplication>

using namespace mainform;

namespace {

// Puts the text first in the recent list and refills the combo's list from
// it, keeping the combo's text.
void addToHistory(TMRUManager* history, TComboBox* combo, const std::string& text) {
    if (!history || !combo) return;
    if (!text.empty()) history->Add(text);
    combo->Items()->Assign(history->Recent());
    combo->SetText(text);
}

} // namespace

void TMainForm::buildFind() {
    FR = new TFindReplaceInFiles(this);
    FR->SetName("FR");
    FR2 = new TFindReplaceInFiles(this);
    FR2->SetName("FR2");

    auto action = [this](const char* name, const std::string& caption,
                         void (TMainForm::*handler)(TObject*)) {
        TAction* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
        return a;
    };
    actFind = action("actFind", pl("&Znajdź / Zamień"), &TMainForm::actFindExecute);
    actFindNext = action("actFindNext", pl("Znajdź &następny"), &TMainForm::menuFindNext);

    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       void (TMainForm::*handler)(TObject*)) {
        TMenuItem* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        if (handler) m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    Szukaj1 = item(MainMenu1->Items(), "Szukaj1", "Szukaj", nullptr);
    ZnajdzZamien1 = item(Szukaj1, "ZnajdzZamien1", "", nullptr);
    ZnajdzZamien1->SetAction(actFind);
    ZnajdzNastepny1 = item(Szukaj1, "ZnajdzNastepny1", "", nullptr);
    ZnajdzNastepny1->SetAction(actFindNext);
    PopupReplaceItem = item(PopupMenu1->Items(), "PopupReplaceItem", pl("Zamień \" na \\\""),
                            &TMainForm::PopupReplace);
    RozszerzoneWyszukiwanie1 = nullptr;
    WynikiMenu1 = nullptr;
}

void TMainForm::findBeep() {
    ++FindBeeps;
    QApplication::beep();
}

void TMainForm::findNotFound(const std::string& text) {
    findBeep();
    Application->MessageBox("Znalezienie \"" + text + pl("\" jest niemożliwe"), InfoCaption,
                            MB_ICONINFORMATION);
}

void TMainForm::placeFindDialog(TmwCustomEdit* editor) {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    // Screen coordinates, so the dialog keeps off the found line wherever the
    // main window stands: below the line when there is room, else above it.
    const int y = editor->CaretYPix();
    const int editorTop = editor->ClientToScreen(TPoint{0, 0}).Y;
    int top;
    if (y + 180 <= editor->Height())
        top = editorTop + y + editor->LineHeight() + 10;
    else
        top = editorTop + y - f->Height() - 10;
    f->SetTop(top);
}

void TMainForm::actFindExecute(TObject*) {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    if (Edytor->PageCount() > 0) {
        TmwCustomEdit* ed = TextEditor();
        if (ed->SelAvail()) f->FindText->SetText(ed->SelText());
    }
    f->Show();
    f->BringToFront();
}

void TMainForm::menuFindNext(TObject*) {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    f->RadioButton2->SetChecked(true);
    DoFindText();
    FocusActiveEditor();
}

void TMainForm::DoFindText() {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    const std::string text = f->FindText->Text();
    addToHistory(HistoriaFind, f->FindText, text);
    if (text.empty()) {
        findBeep();
        return;
    }
    TmwCustomEdit* ed = TextEditor();
    const bool matchCase = f->CheckBox1->Checked();
    if (!f->CheckBox3->Checked()) {
        TmwSearchOptions o = 0;
        if (f->RadioButton1->Checked()) o |= ssoBackwards;
        if (matchCase) o |= ssoMatchCase;
        if (f->CheckBox2->Checked()) o |= ssoWholeWord;
        if (ed->SearchReplace(text, "", o) == 0) findNotFound(text);
        else placeFindDialog(ed);
        return;
    }
    try {
        std::optional<TRegexMatch> m = RegexFind(ed->Text(), text, matchCase, ed->SelEnd());
        if (m) {
            ed->SetSelStart(m->start);
            ed->SetSelEnd(m->start + m->length);
        } else {
            findNotFound(text);
        }
    } catch (const ERegExpr& e) {
        Application->MessageBox(e.Message(), ErrorCaption, MB_ICONERROR);
    }
    if (ed->CanFocus()) ed->SetFocus();
}

void TMainForm::DoReplaceText() {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    const std::string text = f->FindText->Text();
    const std::string replacement = f->ReplaceText->Text();
    addToHistory(HistoriaFind, f->FindText, text);
    addToHistory(HistoriaReplace, f->ReplaceText, replacement);
    if (text.empty()) {
        findBeep();
        return;
    }
    TmwCustomEdit* ed = TextEditor();
    const bool matchCase = f->CheckBox1->Checked();
    if (!f->CheckBox3->Checked()) {
        TmwSearchOptions o = ssoReplace;
        if (f->ReplaceAllFlag) o |= ssoReplaceAll;
        if (matchCase) o |= ssoMatchCase;
        if (f->CheckBox2->Checked()) o |= ssoWholeWord;
        if (ed->SearchReplace(text, replacement, o) == 0) findNotFound(text);
        return;
    }
    try {
        if (f->ReplaceAllFlag) {
            ed->SelectAll();
            int count = 0;
            std::string changed =
                RegexReplaceAll(ed->SelText(), text, matchCase, replacement, true, &count);
            if (count == 0) {
                ed->SetSelStart(1);
                findNotFound(text);
                return;
            }
            ed->SetSelText(changed);
            return;
        }
        // The selection when it is exactly a match, else the next match after
        // the caret; the replacement as typed.
        const std::string all = ed->Text();
        std::optional<TRegexMatch> m;
        if (ed->SelAvail()) {
            m = RegexFind(all, text, matchCase, ed->SelStart());
            if (m && (m->start != ed->SelStart() || m->length != ed->SelLength())) m.reset();
        }
        if (!m) m = RegexFind(all, text, matchCase, ed->SelEnd());
        if (!m) {
            findNotFound(text);
            return;
        }
        ed->SetSelStart(m->start);
        ed->SetSelEnd(m->start + m->length);
        ed->SetSelText(replacement);
    } catch (const ERegExpr& e) {
        Application->MessageBox(e.Message(), ErrorCaption, MB_ICONERROR);
    }
}

void TMainForm::PopupReplace(TObject*) {
    TmwCustomEdit* ed = TextEditor();
    std::string sel = ed->SelText(), out;
    for (char c : sel) {
        if (c == '"') out += '\\';
        out += c;
    }
    ed->SetSelText(out);
}
