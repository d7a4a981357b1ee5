// TMainForm's documents: finding them, their editors, the tabs, the toolbar and
// status state, the split view and the moves between documents.
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/DocumentNames.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/HighlighterChoice.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>

using namespace mainform;

// ---------------------------------------------------------------------------
// Finding documents

TmwCustomEdit* TMainForm::MainEditorOf(const TTabSheet* page) const {
    if (!page) return nullptr;
    return dynamic_cast<TmwCustomEdit*>(FindComponent("StronaNr" + page->Name()));
}

TmwCustomEdit* TMainForm::SplitEditorOf(const TTabSheet* page) const {
    if (!page) return nullptr;
    return dynamic_cast<TmwCustomEdit*>(FindComponent("StronaSplit" + page->Name()));
}

TTabSheet* TMainForm::PageOf(const TmwCustomEdit* editor) const {
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* p = Edytor->Pages(i);
        if (MainEditorOf(p) == editor || SplitEditorOf(p) == editor) return p;
    }
    return nullptr;
}

TmwCustomEdit* TMainForm::TextEditor() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (split && split->Visible() && split->Focused()) return split;
    TmwCustomEdit* main = MainEditorOf(page);
    if (!main) throw EAbort();
    return main;
}

TmwCustomEdit* TMainForm::TextEditorSplit() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (!split) throw EAbort();
    return split;
}

TmwCustomEdit* TMainForm::PartnerEditor() const {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    TmwCustomEdit* main = MainEditorOf(page);
    if (!split || !main) throw EAbort();
    return split->Focused() ? main : split;
}

TmwCustomEdit* TMainForm::Documents(int index) const {
    if (Edytor->PageCount() == 0 || index < 0 || index >= Edytor->PageCount()) throw EAbort();
    TmwCustomEdit* main = MainEditorOf(Edytor->Pages(index));
    if (!main) throw EAbort();
    return main;
}

// ---------------------------------------------------------------------------
// Documents

void TMainForm::applyEditorSettings(TmwCustomEdit* e) {
    e->Font()->SetName(EditorFontName);
    e->Font()->SetSize(EditorFontSize);
    e->SetColor(clWindow);
    e->SetTabWidth(TabWidth);
    e->SetRightEdge(0);
    e->SetBorderStyle(bsNone);
    TmwGutter* g = e->Gutter();
    g->SetShowLineNumbers(formSettings ? formSettings->CheckBox9->Checked() : true);
    g->SetVisible(formSettings ? formSettings->CheckBox10->Checked() : true);
    g->SetDigitCount(4);
    g->SetLeftOffset(2);
    g->SetRightOffset(1);
    g->SetAutoSize(false);
    g->SetWidth(formSettings ? TformSettings::Value(formSettings->Rynna, 25) : 25);
    e->SetMaxScrollWidth(formSettings ? TformSettings::Value(formSettings->RxSpinEdit2, 1024)
                                      : 1024);
    TmwEditorOptions o = EditorOption(eoAutoIndent) | EditorOption(eoDragDropEditing) |
                         EditorOption(eoHalfPageScroll) | EditorOption(eoShowScrollHint);
    if (formSettings && formSettings->CheckBox16->Checked()) o |= EditorOption(eoScrollPastEol);
    e->SetOptions(o);
    e->SetWantTabs(true);
    e->SelectedColor()->SetBackground(clHighlight);
    e->SetPopupMenu(PopupMenu1);
}

void TMainForm::wireEditor(TmwCustomEdit* e) {
    e->OnChange = [this](TObject* s) { TextChange(s); };
    e->OnGutterClick = [this](TObject* s, int, int, int) { GutterClick(s); };
    e->OnStatusChange = [this](TObject* s, TmwStatusChanges changes) {
        ScriptStatusChange(s, changes);
        if (!(changes & (scCaretX | scCaretY | scInsertMode))) return;
        guarded(this, [this, changes] {
            TmwCustomEdit* ed = TextEditor();
            setStatus(1, "wrs: " + IntToStr(ed->CaretY()) + " kol: " + IntToStr(ed->CaretX()));
            setStatus(3, ed->InsertMode() ? "INS" : "OVR");
        });
    };
    e->OnSpecialLineColors = [this](TObject* s, int line, bool& special, TColor& fg, TColor& bg) {
        TextEditorSpecialLineColors(s, line, special, fg, bg);
    };
    wireTyping(e);
    e->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) { TextDragDrop(s, src, x, y); };
}

TmwCustomEdit* TMainForm::newEditor(TWinControl* parent, const std::string& name,
                                    const std::string& hint) {
    TmwCustomEdit* e = new TmwCustomEdit(this);
    e->SetName(name);
    e->SetVisible(false);
    e->SetParent(parent);
    e->SetHint(hint);
    e->SetMaxUndo(200000);
    applyEditorSettings(e);
    return e;
}

void TMainForm::ChooseHighlighter(TmwCustomEdit* editor, const std::string& fileName,
                                  const std::string& current) {
    std::vector<THighlighterFilter> filters = DefaultHighlighterFilters();
    for (auto& f : filters)
        if (auto* h = dynamic_cast<TmwCustomHighLighter*>(FindComponent(f.Component)))
            f.Filter = h->DefaultFilter(); // an emptied list matches nothing
    const THighlighterChoice choice = ::ChooseHighlighter(fileName, filters, current);
    editor->SetHighLighter(dynamic_cast<TmwCustomHighLighter*>(FindComponent(choice.Component)));
    if (choice.ExtraLineSpacing) editor->SetExtraLineSpacing(1);
}

void TMainForm::ShowTabs() {
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* p = Edytor->Pages(i);
        p->SetTabVisible(true);
        p->SetVisible(true);
        if (TmwCustomEdit* e = MainEditorOf(p)) e->SetVisible(true);
    }
    if (!DocumentWasOpen && Edytor->PageCount())
        Edytor->SetActivePage(Edytor->Pages(Edytor->PageCount() - 1));
    EdytorChange(true);
    // The user types at once after an open, a new page or a hand-over.
    FocusActiveEditor();
}

void TMainForm::FocusActiveEditor() {
    if (!Edytor->PageCount()) return;
    TmwCustomEdit* e = MainEditorOf(Edytor->ActivePage());
    if (!e) return;
    if (TmwCustomEdit* split = SplitEditorOf(Edytor->ActivePage()))
        if (split->Visible() && split->Focused()) e = split;
    if (e->Showing() && e->CanFocus()) e->SetFocus();
}

void TMainForm::EdytorChange(bool updateTitle) {
    const bool any = Edytor->PageCount() > 0;
    Edytor->SetVisible(any);
    EditorPanel->SetBevelInner(any ? bvNone : bvLowered);
    if (any && Edytor->ActivePage()) {
        const std::string hint = Edytor->ActivePage()->Hint();
        setStatus(2, hint);
        TipsPnl->SetVisible(false);
        if (updateTitle) {
            setWindowCaption(DocumentWindowCaption(hint));
            DownloadEstimate(hint, true);
        }
        Pasekglowny();
    }
    ZmianyInterfejsu();
    menuPopupToolBars();
}

void TMainForm::StronyChn(TObject*) {
    EdytorChange(true);
    guarded(this, [this] {
        TmwCustomEdit* e = TextEditor();
        if (e->Showing() && e->CanFocus()) e->SetFocus();
    });
}

void TMainForm::Pasekglowny() {
    if (!Edytor->PageCount() || !Edytor->ActivePage() || PageControl1->ActivePageIndex() != 0)
        return;
    TTabSheet* page = Edytor->ActivePage();
    TmwCustomEdit* e = MainEditorOf(page);
    if (!e) return;
    const bool modified = e->Modified();
    setStatus(0, modified ? StatusModified : StatusUnmodified);
    page->SetImageIndex(modified ? 1 : 0);
    SaveButton->SetEnabled(modified);
    actUndo->SetEnabled(e->CanUndo());
    actRedo->SetEnabled(e->CanRedo());
    UndoButton->SetEnabled(e->CanUndo());
    RedoButton->SetEnabled(e->CanRedo());
}

void TMainForm::ZmianyInterfejsu() {
    const bool active =
        Edytor->PageCount() > 0 && Edytor->ActivePage() && PageControl1->ActivePageIndex() == 0;
    for (TMenuItem* m : {Przeladuj1, Zapisz1, ZapiszJako1, ZapiszWszystko1, ZapiszSzablon1,
                         Zamknij1, ZamknijWszystko1})
        m->SetEnabled(active);
    Edycja1->SetEnabled(active);
    for (TMenuItem* m : {Wstaw1, HTML1, JavaiJavaScript1, PHP2})
        if (m) m->SetEnabled(active);
    for (TToolbar97* bar : {Toolbar974, tlbStandardowe, tlbTekst, tlbTabele, tlbListy,
                            tlbFormularze, tlbRamki, tlbSkrypty, tlbInne})
        for (int i = 0; bar && i < bar->ControlCount(); ++i) bar->Controls(i)->SetEnabled(active);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* a = dynamic_cast<TCustomAction*>(Components(i)))
            if (a->HelpContext() == 1) a->SetEnabled(active);
    for (TToolbarButton97* b : {First, Prev, Next, Last, SplitButton}) b->SetEnabled(active);
    if (active) {
        TTabSheet* page = Edytor->ActivePage();
        TmwCustomEdit* split = SplitEditorOf(page);
        actSplittEditor->SetChecked(split && split->Visible());
        for (TmwCustomEdit* e : {MainEditorOf(page), split})
            if (e) applyEditorSettings(e);
        Pasekglowny();
    } else if (Edytor->PageCount() == 0) {
        setWindowCaption(ProductVersionText());
        setStatus(2, "");
        setStatus(0, StatusNoDocument);
        SaveButton->SetEnabled(false);
    }
}

void TMainForm::TextChange(TObject* sender) {
    // The split view shares its document's buffer: there is nothing to copy.
    if (sender != ReeditTags) {
        TmwCustomEdit* e = dynamic_cast<TmwCustomEdit*>(sender);
        if (!e) {
            try {
                e = TextEditor();
            } catch (const EAbort&) {
                return;
            }
        }
        // The document that changed, which need not be the active one.
        e->SetModified(true);
        Pasekglowny();
    }
    guarded(this, [this] {
        TmwCustomEdit* ed = TextEditor();
        setStatus(1, "wrs: " + IntToStr(ed->CaretY()) + " kol: " + IntToStr(ed->CaretX()));
    });
}

void TMainForm::actSplittEditorExecute(TObject*) {
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    TmwCustomEdit* split = SplitEditorOf(page);
    if (!split) throw EAbort();
    const bool on = !split->Visible();
    actSplittEditor->SetChecked(on);
    auto* splitter = dynamic_cast<TControl*>(FindComponent("Splt" + page->Name()));
    split->SetHeight(Edytor->Height() / 2);
    if (on) {
        // The editor at the very bottom, its splitter right above it.
        split->SetTop(100000);
        if (splitter) splitter->SetTop(99999);
    }
    split->SetVisible(on);
    if (splitter) splitter->SetVisible(on);
    if (!on) {
        TmwCustomEdit* main = MainEditorOf(page);
        if (main && main->CanFocus()) main->SetFocus();
    }
    TextChange(ReeditTags);
}

void TMainForm::FirstClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    Edytor->SetActivePageIndex(0);
    EdytorChange(true);
}

void TMainForm::LastClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    Edytor->SetActivePageIndex(Edytor->PageCount() - 1);
    EdytorChange(true);
}

void TMainForm::PrevClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    if (Edytor->ActivePageIndex() > 0) Edytor->SetActivePageIndex(Edytor->ActivePageIndex() - 1);
    EdytorChange(true);
}

void TMainForm::NextClick(TObject*) {
    if (!Edytor->PageCount()) throw EAbort();
    if (Edytor->ActivePageIndex() < Edytor->PageCount() - 1)
        Edytor->SetActivePageIndex(Edytor->ActivePageIndex() + 1);
    EdytorChange(true);
}

void TMainForm::menuNextEdit(TObject*) {
    if (Edytor->PageCount() <= 1) return;
    Edytor->SetActivePageIndex((Edytor->ActivePageIndex() + 1) % Edytor->PageCount());
    EdytorChange(true);
}

void TMainForm::OtwartePopup(TObject*) {
    TMenuItem* root = TabsPopup->Items();
    while (root->Count()) {
        TMenuItem* m = root->Items(root->Count() - 1);
        root->Remove(m);
        delete m;
    }
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TMenuItem* m = new TMenuItem(this);
        m->SetName("Opened" + IntToStr(i));
        m->SetCaption(Edytor->Pages(i)->Hint());
        m->SetTag(i);
        m->SetRadioItem(true);
        m->SetGroupIndex(1);
        m->SetChecked(i == Edytor->ActivePageIndex());
        m->OnClick = [this](TObject* s) { oClick(s); };
        root->Add(m);
    }
}

void TMainForm::oClick(TObject* sender) {
    auto* m = dynamic_cast<TComponent*>(sender);
    if (!m || m->Tag() < 0 || m->Tag() >= Edytor->PageCount()) return;
    Edytor->SetActivePageIndex(m->Tag());
    EdytorChange(true);
}

void TMainForm::menuTab(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c || c->Tag() < 0 || c->Tag() >= PageControl1->PageCount()) return;
    PageControl1->SetActivePageIndex(c->Tag());
    bool allow = true;
    PageControl1Changing(sender, c->Tag(), allow);
    if (c->Tag() == 0 && Edytor->PageCount()) {
        TmwCustomEdit* e = TextEditor();
        if (e->Showing() && e->CanFocus()) e->SetFocus();
    }
}
