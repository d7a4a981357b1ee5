#include "shell/forms/SnippetsUnit.h"

#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"

using namespace formmaking;

K_DEFINE_CLASS(TformSnippets, TForm)

TformSnippets::TformSnippets(TComponent* owner) : TForm(owner) {
    SetName("formSnippets");
    SetCaption("Snippety");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(230);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 408, 180);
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
