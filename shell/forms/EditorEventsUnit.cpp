// The events of the document editors: status panels, steering the insight list
// while it is open, the typing completions and the insight timers.
#include "language/TagGroups.h"
#include "language/TagRules.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/controls/QVMyHint.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/TypingText.h"
#include "shell/Uruchamiacz.h"

using namespace mainform;

namespace {

// The editor that sent an event, seen by the text routines.
struct EditorView {
    explicit EditorView(TObject* sender) : text(dynamic_cast<TmwCustomEdit*>(sender)) {}
    TEditorTextOf text;
    bool ok() const { return text.Editor() != nullptr; }
    TmwCustomEdit* edit() const { return const_cast<TmwCustomEdit*>(text.Editor()); }
};

bool checked(TCheckBox* TformSettings::*box) {
    return formSettings && formSettings->*box && (formSettings->*box)->Checked();
}

void insertAndStepBack(TmwCustomEdit* e, const std::string& text, int back) {
    e->SetSelText(text);
    e->SetCaretX(e->CaretX() - back);
}

} // namespace

TmwCustomEdit* TMainForm::ActiveEditorOrNull() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    if (!page) return nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (split && split->Visible() && split->Focused()) return split;
    return MainEditorOf(page);
}

void TMainForm::buildTyping() {
    Tips = new TListView(this);
    Tips->SetName("Tips");
    Tips->SetParent(TipsPnl);
    Tips->SetAlign(alClient);
    Tips->SetViewStyle(vsReport);
    TListColumn* column = Tips->Columns()->Add();
    column->SetWidth(180);
    column->SetAutoSize(true);
    Tips->SetShowColumnHeaders(false);
    Tips->SetReadOnly(true);
    Tips->SetRowSelect(true);
    Tips->SetHideSelection(false);

    Sekcje = new TComboBox(this);
    Sekcje->SetName("Sekcje");
    Sekcje->SetParent(EditorPanel);
    Sekcje->SetVisible(false);

    auto timer = [this](const char* name, int interval, void (TMainForm::*handler)(TObject*)) {
        auto* t = new TTimer(this);
        t->SetName(name);
        t->SetEnabled(false);
        t->SetInterval(interval);
        t->OnTimer = [this, handler](TObject* s) { (this->*handler)(s); };
        return t;
    };
    Timer2 = timer("Timer2", 1000, &TMainForm::Timer2Timer);
    Timer3 = timer("Timer3", 1, &TMainForm::Timer3Timer);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer4->OnTimer = [this](TObject* s) { Timer4Timer(s); };

    HintX = new TPanel(this);
    HintX->SetName("HintX");
    HintX->SetParent(EditorPanel);
    HintX->SetTag(200);
    HintX->SetVisible(false);
    HintX2 = new TQVMyHint(this);
    HintX2->SetName("HintX2");
    HintX2->SetParent(HintX);
    HintX2->SetAlign(alClient);

    pnltable = new TPanel(this);
    pnltable->SetName("pnltable");
    pnltable->SetParent(EditorPanel);
    pnltable->SetVisible(false);

    actCodeInsight = new TAction(this);
    actCodeInsight->SetName("actCodeInsight");
    actCodeInsight->SetCaption(pl("Pokaż listę atrybutów"));
    actCodeInsight->SetHelpContext(1);
    actCodeInsight->SetShortCut(ShortCut(vk::Space, ssCtrl));
    actCodeInsight->OnExecute = [this](TObject* s) { menuFastTag(s); };

    ToolbarButton9781->SetHint(pl("Autozamykanie znaczników"));
    ToolbarButton9759->SetHint(pl("Podpowiadanie znaczników i parametrów"));
    ToolbarButton97116->SetHint(pl("Dymki z podpowiedzią HTML"));

    TextHooks().ActiveEditor = []() -> TEditorText* {
        static TEditorTextOf active;
        TmwCustomEdit* e = MainForm ? MainForm->ActiveEditorOrNull() : nullptr;
        if (!e) return nullptr;
        active.SetEditor(e);
        return &active;
    };
    TextHooks().ActiveDocumentPath = []() -> std::string {
        if (!MainForm || !MainForm->Edytor->PageCount() || !MainForm->Edytor->ActivePage())
            return {};
        const std::string hint = MainForm->Edytor->ActivePage()->Hint();
        return hint == UntitledName ? std::string() : hint;
    };
    TextHooks().ShowError = [](const std::string& text, const std::string& caption) {
        if (Application) Application->MessageBox(text, caption, MB_OK | MB_ICONERROR);
    };
}

void TMainForm::wireTyping(TmwCustomEdit* e) {
    e->OnClick = [this](TObject* s) { TextClick(s); };
    e->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { TextKeyDown(s, k, sh); };
    e->OnKeyPress = [this](TObject* s, char& k) { TextKeyPress(s, k); };
    e->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { TextKeyUp(s, k, sh); };
    e->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        TextMouseDown(s, b, sh, x, y);
    };
    e->OnMouseUp = e->OnMouseDown;
    e->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { TextMouseMove(s, sh, x, y); };
    e->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& a) {
        TextDragOver(s, src, x, y, st, a);
    };
}

// ---------------------------------------------------------------------------
// Keys

void TMainForm::TextKeyDown(TObject* sender, uint16_t& key, TShiftState shift) {
    EditorView v(sender);
    if (!v.ok()) return;
    TmwCustomEdit* e = v.edit();
    if (key == vk::Tab && e->SelAvail()) {
        key = 0;
        Indent(sender);
        return;
    }
    if (TipsPnl->Visible()) {
        const int count = Tips->Items()->Count();
        if (key == vk::Back && GetPrevChar(&v.text) == ' ') {
            TipsPnl->SetVisible(false);
        } else if (key == vk::Left || key == vk::Right) {
            TipsPnl->SetVisible(false);
        } else if (key == vk::Return) {
            PodpowiedzHTML();
            key = 0;
        } else if ((key == vk::Up || key == vk::Down || key == vk::Prior || key == vk::Next) &&
                   count > 0) {
            if (!Tips->Selected()) Tips->SetSelected(Tips->Items()->Item(0));
            int i = Tips->Selected()->Index();
            const int page = Tips->VisibleRowCount();
            if (key == vk::Up) --i;
            else if (key == vk::Down) ++i;
            else if (key == vk::Prior) i -= page;
            else i += page;
            i = std::max(0, std::min(i, count - 1));
            Tips->SetSelected(Tips->Items()->Item(i));
            Tips->Items()->Item(i)->MakeVisible(false);
            key = 0;
        }
    } else if (key == vk::Up || key == vk::Down) {
        Timer1->SetEnabled(false);
    }
    if (!HintShown || key == vk::Back || key == vk::Return || key == vk::Escape ||
        key == vk::Up || key == vk::Down)
        HintX->SetVisible(false);
    setStatus(3, e->InsertMode() ? "INS" : "OVR");
    if (shift == ssAlt)
        e->SetSelectionMode(smColumn);
    else if (!e->SelAvail())
        e->SetSelectionMode(smNormal);
}

void TMainForm::TextKeyPress(TObject* sender, char& key) {
    EditorView v(sender);
    if (!v.ok()) return;
    TmwCustomEdit* e = v.edit();
    const bool autoClose = ToolbarButton9781->Down();
    phpParenTyped_ = key == '(';
    // 1.
    if (key == '>') {
        Timer1->SetEnabled(false);
        Timer4->SetEnabled(false);
        TipsPnl->SetVisible(false);
    }
    // 2. the open list
    if (TipsPnl->Visible()) {
        const int kind = Sekcje->Tag();
        if (key == '.' && kind == 4) {
            PodpowiedzHTML();
        } else if (key == ' ' || key == '"' || key == '\'' || key == '<' || key == '=' ||
                   key == '>') {
            TipsPnl->SetVisible(false);
            if (autoClose) validate(key);
            return;
        } else {
            const std::string typed =
                AnsiUpperCase((kind == 5 ? GetWordBeforeCaret(&v.text, false, ":;.")
                                         : GetWordBeforeCaret(&v.text, true)) +
                              std::string(1, key));
            for (int i = 0; i < Tips->Items()->Count(); ++i) {
                TListItem* it = Tips->Items()->Item(i);
                if (AnsiUpperCase(it->Caption()).rfind(typed, 0) == 0) {
                    Tips->SetSelected(it);
                    it->MakeVisible(false);
                    break;
                }
                if (kind == 4) Tips->SetSelected(nullptr);
            }
            PlaceInsightList(false);
        }
    }
    // 3.
    if (!HintShown)
        HintX->SetVisible(false);
    else if (HintX->Visible())
        ShowPHPHint();
    // 4.
    setStatus(3, e->InsertMode() ? "INS" : "OVR");
    // 5.
    if (key == '<') {
        Timer1->SetEnabled(false);
        if (ToolbarButton9759->Down()) Timer3->SetEnabled(true);
    } else if (key == '&') {
        Timer1->SetEnabled(false);
        Timer4->SetEnabled(true);
    }
    // 6.
    if (autoClose) {
        validate(key);
        if (key == '.' || key == ' ') {
            const std::string tag = GetTagNameAtCaret(1, &v.text);
            if ((key == '.' && tag == "!--") || (key == ' ' && !tag.empty() && tag != "!--")) {
                PlaceInsightList(false);
                Timer1->SetEnabled(true);
            }
        }
    }
    if (!key) return;
    // 7. and 8.
    const std::string member = GetMemberBeforeCaret(&v.text);
    if (member == "<!-" && key == '-') {
        TipsPnl->SetVisible(false);
        Timer1->SetEnabled(false);
        Timer4->SetEnabled(false);
        if (checked(&TformSettings::CheckBox20)) insertAndStepBack(e, "-->", 3);
    }
    if (member == "<" && (key == '?' || key == '%' || key == '!')) {
        TipsPnl->SetVisible(false);
        Timer1->SetEnabled(false);
        Timer4->SetEnabled(false);
    }
    // 9.
    if (key == '{' && InScriptOrStyle(&v.text)) {
        Timer1->SetEnabled(false);
        Timer4->SetEnabled(false);
        insertAndStepBack(e, "{  }", 2);
        Timer1->SetEnabled(true);
        key = 0;
        return;
    }
    // 10.
    if (checked(&TformSettings::CheckBox19) && member == "<" && (key == '%' || key == '?')) {
        TipsPnl->SetVisible(false);
        Timer1->SetEnabled(false);
        Timer3->SetEnabled(false);
        Timer4->SetEnabled(false);
        insertAndStepBack(e, std::string(" ") + key + ">", 3);
    }
}

void TMainForm::validate(char& key) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    if (key == '"') {
        if (checked(&TformSettings::CheckBox18)) insertAndStepBack(e, "\"", 1);
    } else if (key == '>') {
        TEditorTextOf text(e);
        const std::string tag = GetTagNameAtCaret(1, &text);
        e->SetSelText(">");
        if (ToolbarButton9781->Down() && checked(&TformSettings::CheckBox17) && !tag.empty()) {
            auto rule = TTagRule::Open(FindCIGroup(tag), tag);
            if (rule->CloseForValidator()) {
                const TPoint caret = e->CaretXY();
                e->SetSelText("</" + TagCase(tag) + ">");
                e->SetCaretXY(caret);
            }
        }
        key = 0;
    }
}

void TMainForm::TextKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
    EditorView v(sender);
    if (!v.ok()) return;
    TmwCustomEdit* e = v.edit();
    setStatus(1, "wrs: " + IntToStr(e->CaretY()) + " kol: " + IntToStr(e->CaretX()));
    // The release of the key that typed "(", wherever the layout puts it.
    if (phpParenTyped_) {
        phpParenTyped_ = false;
        if (checked(&TformSettings::ctg2)) ShowPHPHint2();
    }
    if (key == vk::Delete) TextChange(sender);
    if (shift == ssAlt)
        e->SetSelectionMode(smColumn);
    else if (!e->SelAvail())
        e->SetSelectionMode(smNormal);
}

// ---------------------------------------------------------------------------
// Mouse and drag

void TMainForm::TextMouseDown(TObject* sender, TMouseButton, TShiftState, int, int) {
    Timer1->SetEnabled(false);
    TipsPnl->SetVisible(false);
    if (auto* e = dynamic_cast<TmwCustomEdit*>(sender))
        setStatus(1, "wrs: " + IntToStr(e->CaretY()) + " kol: " + IntToStr(e->CaretX()));
}

void TMainForm::TextMouseMove(TObject* sender, TShiftState, int, int) {
    if (auto* e = dynamic_cast<TmwCustomEdit*>(sender))
        setStatus(3, e->InsertMode() ? "INS" : "OVR");
}

void TMainForm::TextClick(TObject* sender) {
    pnltable->SetVisible(false);
    EditorView v(sender);
    if (v.ok() && ToolbarButton97116->Down() && !GetTagInfoAt(&v.text, 2, 0).empty())
        Timer2->SetEnabled(true);
    HintX->SetVisible(false);
}

void TMainForm::TextDragOver(TObject* sender, TObject*, int, int, TDragState, bool& accept) {
    accept = true;
    if (auto* e = dynamic_cast<TmwCustomEdit*>(sender))
        if (e->CanFocus()) e->SetFocus();
}

// ---------------------------------------------------------------------------
// The insight command and the highlighter menu

void TMainForm::menuFastTag(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    TEditorTextOf text(e);
    Tips->Items()->Clear();
    InsightInPHP = false;
    const TInsightPlace place = ChooseInsightList(&text);
    switch (place.Choice) {
    case TInsightChoice::Style: StyleInsight(); break;
    case TInsightChoice::Tag: TagInsight(); break;
    case TInsightChoice::SpecialChar: SpecialCharInsight(); break;
    case TInsightChoice::Attribute: AttributeInsight(); break;
    case TInsightChoice::Spelling: ShowSpellingTips(); break;
    }
    if (sender == ReeditTags) return;
    if (ToolbarButton9759->Down() && Tips->Items()->Count() > 0 &&
        (place.InTag || place.AfterLtOrAmp) && e->Focused()) {
        PlaceInsightList(true);
        TipsPnl->SetVisible(true);
    }
}

void TMainForm::menuKolorowanie(TObject* sender) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!item || !e) return;
    const std::string name = item->Hint();
    auto* chosen = dynamic_cast<TmwCustomHighLighter*>(FindComponent(name));
    if (!chosen) return;
    e->SetHighLighter(chosen);
    const std::string path = TextHooks().ActiveDocumentPath();
    if (!path.empty()) {
        const std::string ext = AnsiLowerCase(ExtractFileExt(path));
        const std::string question =
            pl("Czy chcesz przypisać ten schemat kolorowania dla rozszerzenia \"") + ext + "\"?";
        if (!ext.empty() &&
            Application->MessageBox(question, InfoCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            const std::string entry = "*" + ext;
            for (int i = 0; i < ComponentCount(); ++i)
                if (auto* h = dynamic_cast<TmwCustomHighLighter*>(Components(i)))
                    h->SetDefaultFilter(RemoveFilterEntry(h->DefaultFilter(), entry));
            chosen->SetDefaultFilter(AppendFilterEntry(chosen->DefaultFilter(), entry));
        }
    }
    const std::string now = e->HighLighter() ? e->HighLighter()->Name() : "";
    const char* multi = now == "htm" ? "wmHTM" : now == "qvHTMLSynt21" ? "wmHTM2" : nullptr;
    if (multi)
        if (auto* h = dynamic_cast<TmwCustomHighLighter*>(FindComponent(multi)))
            e->SetHighLighter(h);
}
