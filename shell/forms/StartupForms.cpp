#include "shell/forms/StartupForms.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/Uruchamiacz.h"

#include <QString>

TformDialog* formDialog = nullptr;
TPickerForm1* PickerForm1 = nullptr;
TformFindNReplace* formFindNReplace = nullptr;
TformStyles* formStyles = nullptr;
TPalleteDialog* PalleteDialog = nullptr;
TformSplash* formSplash = nullptr;

K_DEFINE_CLASS(TformDialog, TForm)
K_DEFINE_CLASS(TformFindNReplace, TForm)
K_DEFINE_CLASS(TformSplash, TForm)

TformDialog::TformDialog(TComponent* owner) : TForm(owner) {
    SetName("formDialog");
}
TformFindNReplace::TformFindNReplace(TComponent* owner) : TForm(owner) {
    SetName("formFindNReplace");
    CheckBox3 = new TCheckBox(this);
    CheckBox3->SetName("CheckBox3");
    CheckBox3->SetParent(this);
    CheckBox3->SetCaption(fromQt(QString::fromUtf8("Wyrażenia regularne")));
    CheckBox3->SetChecked(false);
    FindText = new TComboBox(this);
    FindText->SetName("FindText");
    FindText->SetParent(this);
    ReplaceText = new TComboBox(this);
    ReplaceText->SetName("ReplaceText");
    ReplaceText->SetParent(this);
}
TformSplash::TformSplash(TComponent* owner) : TForm(owner) {
    SetName("formSplash");
    SetPosition(poScreenCenter);
    SetClientWidth(483);
    SetClientHeight(248);
    SetCursor(crHourGlass);
    TPanel* panel = new TPanel(this);
    panel->SetParent(this);
    panel->SetAlign(alClient);
    panel->SetCaption("");
    ProductLabel = new TLabel(this);
    ProductLabel->SetName("ProductLabel");
    ProductLabel->SetParent(panel);
    ProductLabel->SetBounds(24, 60, 430, 40);
    ProductLabel->Font()->SetSize(20);
    ProductLabel->SetCaption(ProductVersionText());
    LoadingLabel = new TLabel(this);
    LoadingLabel->SetName("LoadingLabel");
    LoadingLabel->SetParent(panel);
    LoadingLabel->SetBounds(24, 190, 200, 16);
    LoadingLabel->SetCaption(fromQt(QString::fromUtf8("Ładowanie programu:")));
    Progres = new TProgressBar(this);
    Progres->SetName("Progres");
    Progres->SetParent(panel);
    Progres->SetBounds(24, 210, 435, 16);
    Progres->SetMin(0);
    Progres->SetMax(6);
    Progres->SetSmooth(true);
}

void TformSplash::MakeSplash() {
    SetBorderStyle(bsNone);
    Show();
    Repaint();
    if (Application) Application->ProcessMessages();
}

void TformSplash::IncProgress() {
    Progres->SetPosition(Progres->Position() + 1);
    Progres->Repaint();
}
