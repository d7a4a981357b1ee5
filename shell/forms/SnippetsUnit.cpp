#include "shell/forms/SnippetsUnit.h"

#include "platform/controls/TB97.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"
#include "workspace/Snippets.h"

#include <QApplication>

using namespace formmaking;

K_DEFINE_CLASS(TformSnippets, TForm)

namespace {

TmwCustomEdit* partEditor(TComponent* owner, TTabSheet* page, const char* name, const char* title) {
    auto* label = new TPanel(owner);
    label->SetName(std::string(name) + "Title");
    label->SetParent(page);
    label->SetAlign(alTop);
    label->SetHeight(18);
    label->SetBevelOuter(bvNone);
    label->SetAlignment(taLeftJustify);
    label->SetCaption(pl(title));
    auto* e = new TmwCustomEdit(owner);
    e->SetName(name);
    e->SetParent(page);
    e->SetAlign(alClient);
    e->Gutter()->SetVisible(false);
    return e;
}

TmwCustomHighLighter* mainHighlighter(const char* name) {
    return MainForm ? dynamic_cast<TmwCustomHighLighter*>(MainForm->FindComponent(name)) : nullptr;
}

} // namespace

TformSnippets::TformSnippets(TComponent* owner) : TForm(owner) {
    SetName("formSnippets");
    SetCaption("Snippety");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(230);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 408, 180);

    Zawartosc = new TTabSheet(this);
    Zawartosc->SetName("Zawartosc");
    Zawartosc->SetPageControl(PageControl1);
    Zawartosc->SetCaption(pl("Zawartość"));
    nazwa = make<TEdit>(this, Zawartosc, "nazwa", 120, 8, 340, 21);
    labelFor(this, Zawartosc, 8, 11, "Nazwa:", nazwa);
    nazwa->OnExit = [this](TObject* s) { nazwaExit(s); };
    shortcut = make<TEdit>(this, Zawartosc, "shortcut", 120, 36, 250, 21);
    labelFor(this, Zawartosc, 8, 39, "Skrót klawiszowy:", shortcut);
    shortcut->SetReadOnly(true);
    shortcut->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) {
        shortcutKeyDown(s, k, sh);
    };
    shortcut->OnKeyPress = [this](TObject* s, char& k) { shortcutKeyPress(s, k); };
    shortcut->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) {
        shortcutKeyUp(s, k, sh);
    };
    ToolbarButton972 = make<TToolbarButton97>(this, Zawartosc, "ToolbarButton972", 376, 35, 84, 23);
    ToolbarButton972->SetCaption(pl("Usuń"));
    ToolbarButton972->SetHint(pl("Usuń skrót"));
    ToolbarButton972->SetShowHint(true);
    ToolbarButton972->OnClick = [this](TObject* s) { ToolbarButton972Click(s); };
    jakoSkrypt = make<TCheckBox>(this, Zawartosc, "jakoSkrypt", 120, 64, 300, 18);
    jakoSkrypt->SetCaption("Uruchamiaj jako skrypt");
    jakoSkrypt->OnClick = [this](TObject* s) { jakoSkryptClick(s); };
    PageControl2 = make<TPageControl>(this, Zawartosc, "PageControl2", 8, 92, 452, 340);
    tsPoczatek = new TTabSheet(this);
    tsPoczatek->SetName("tsPoczatek");
    tsPoczatek->SetPageControl(PageControl2);
    tsPoczatek->SetCaption(pl("Początek"));
    poczatek = partEditor(this, tsPoczatek, "poczatek", "Snippet - początek");
    tsZakonczenie = new TTabSheet(this);
    tsZakonczenie->SetName("tsZakonczenie");
    tsZakonczenie->SetPageControl(PageControl2);
    tsZakonczenie->SetCaption(pl("Zakończenie"));
    Koniec = partEditor(this, tsZakonczenie, "Koniec", "Snippet - zakończenie");

    Odnosnik = new TTabSheet(this);
    Odnosnik->SetName("Odnosnik");
    Odnosnik->SetPageControl(PageControl1);
    Odnosnik->SetCaption(pl("Odnośnik"));
    make<TLabel>(this, Odnosnik, "Label1", 8, 10, 90, 16)->SetCaption(pl("Odnośnik:"));
    lblHref = make<TLabel>(this, Odnosnik, "lblHref", 100, 10, 290, 16);
    make<TLabel>(this, Odnosnik, "Label2", 8, 32, 90, 16)->SetCaption("W dokumencie:");
    lblFile = make<TLabel>(this, Odnosnik, "lblFile", 100, 32, 290, 16);
    lblFile->SetShowHint(true);
    make<TLabel>(this, Odnosnik, "Label3", 8, 58, 90, 16)->SetCaption(pl("Zamień na:"));
    edtHref = make<TComboBox>(this, Odnosnik, "edtHref", 100, 54, 262, 22);
    BrowseButton = make<TButton>(this, Odnosnik, "Browse", 366, 54, 24, 22);
    BrowseButton->SetCaption("...");
    BrowseButton->OnClick = [this](TObject* s) { Browse(s); };
    CheckBox1 = make<TCheckBox>(this, Odnosnik, "CheckBox1", 8, 88, 380, 18);
    CheckBox1->SetCaption(pl("Zamień odnośnik we wszystkich stronach"));
    CheckBox1->SetChecked(true);
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    Note1 = make<TLabel>(this, Odnosnik, "Note1", 26, 110, 370, 16);
    Note1->SetCaption(pl("Ta opcja spowoduje, że dany odnośnik zostanie zastąpiony"));
    Note2 = make<TLabel>(this, Odnosnik, "Note2", 26, 126, 370, 16);
    Note2->SetCaption(pl("na wszystkich stronach, które znajdują się na liście weryfikacji"));
    OKButton = make<TButton>(this, this, "OKButton", 250, 196, 76, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = make<TButton>(this, this, "CancelButton", 334, 196, 76, 25);
    CancelButton->SetCaption("Anuluj");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    CheckBox1Click(CheckBox1);
    jakoSkryptClick(jakoSkrypt);
    ShowLinkPage();
}

void TformSnippets::ShowContentPage() {
    Odnosnik->SetTabVisible(false);
    Zawartosc->SetTabVisible(true);
    PageControl1->SetActivePage(Zawartosc);
    SetWidth(500);
    SetHeight(550);
    const int w = ClientWidth(), h = ClientHeight();
    PageControl1->SetBounds(6, 6, w - 12, h - 48);
    PageControl2->SetBounds(8, 92, PageControl1->Width() - 24, PageControl1->Height() - 126);
    OKButton->SetCaption("Zapisz");
    OKButton->SetHint("Zapisz snippet");
    OKButton->SetShowHint(true);
    OKButton->SetBounds(w - 170, h - 35, 76, 25);
    CancelButton->SetBounds(w - 86, h - 35, 76, 25);
    // Esc is a key the shortcut field captures, never a way out.
    CancelButton->SetCancel(false);
    SetActiveControl(nazwa);
}

void TformSnippets::ShowLinkPage() {
    Zawartosc->SetTabVisible(false);
    Odnosnik->SetTabVisible(true);
    PageControl1->SetActivePage(Odnosnik);
}

void TformSnippets::nazwaExit(TObject*) {
    if (!SnippetNameHasBadCharacter(nazwa->Text())) return;
    // "Anuluj" always leaves, whatever the name holds.
    if (QApplication::focusWidget() && QApplication::focusWidget() == CancelButton->Widget())
        return;
    Application->MessageBox(SnippetNameMessage(), "Uwaga", MB_OK | MB_ICONERROR);
    if (nazwa->CanFocus()) nazwa->SetFocus();
}

void TformSnippets::jakoSkryptClick(TObject*) {
    const bool script = jakoSkrypt->Checked();
    PageControl2->SetActivePage(tsPoczatek);
    tsZakonczenie->SetTabVisible(!script);
    TmwCustomHighLighter* h = mainHighlighter(script ? "mwPasSyn1" : "wmHTM2");
    poczatek->SetHighLighter(h);
    Koniec->SetHighLighter(h);
}

void TformSnippets::shortcutKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    shortcut->SetText(ShortcutCaptureText(key, (shift & ssShift) != 0, (shift & ssAlt) != 0,
                                          (shift & ssCtrl) != 0, keyFound_));
    // Enter, Esc and Tab are keys to capture here, not dialog keys.
    key = 0;
}

void TformSnippets::shortcutKeyPress(TObject*, char& key) {
    key = 0;
}

void TformSnippets::shortcutKeyUp(TObject*, uint16_t& key, TShiftState) {
    if (!keyFound_) shortcut->SetText("");
    key = 0;
}

void TformSnippets::ToolbarButton972Click(TObject*) {
    shortcut->SetText("");
    keyFound_ = false;
}

void TformSnippets::Browse(TObject*) {
    if (!MainForm) return;
    TOpenDialog* d = MainForm->OpenDialog;
    if (!d->Execute()) return;
    edtHref->SetText(RelativeUrlFrom(lblFile->Hint(), d->FileName()));
}

void TformSnippets::CheckBox1Click(TObject*) {
    Note1->SetEnabled(CheckBox1->Checked());
    Note2->SetEnabled(CheckBox1->Checked());
}
