#include "shell/forms/StartupForms.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/Uruchamiacz.h"
#include "shell/forms/MainUnit.h"

#include <QString>

TPickerForm1* PickerForm1 = nullptr;
TformFindNReplace* formFindNReplace = nullptr;
TformStyles* formStyles = nullptr;
TPalleteDialog* PalleteDialog = nullptr;
TformSplash* formSplash = nullptr;

K_DEFINE_CLASS(TformFindNReplace, TForm)
K_DEFINE_CLASS(TformSplash, TForm)

TformFindNReplace::TformFindNReplace(TComponent* owner) : TForm(owner) {
    SetName("formFindNReplace");
    SetCaption(fromQt(QString::fromUtf8("Znajdź i zamień")));
    SetFormStyle(fsStayOnTop);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(432);
    SetClientHeight(150);
    SetKeyPreview(true);
    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
        if (key == vk::Escape) {
            key = 0;
            Close();
        }
    };
    auto label = [this](const char* name, const char* caption, int top) {
        TLabel* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(this);
        l->SetBounds(8, top + 3, 70, 16);
        l->SetCaption(fromQt(QString::fromUtf8(caption)));
        return l;
    };
    auto combo = [this](const char* name, int top) {
        TComboBox* c = new TComboBox(this);
        c->SetName(name);
        c->SetParent(this);
        c->SetBounds(80, top, 220, 22);
        return c;
    };
    Label1 = label("Label1", "Szukaj: ", 8);
    FindText = combo("FindText", 8);
    Label2 = label("Label2", "Zamień na:", 36);
    ReplaceText = combo("ReplaceText", 36);
    Label1->SetFocusControl(FindText);
    Label2->SetFocusControl(ReplaceText);
    auto check = [this](const char* name, const char* caption, int top) {
        TCheckBox* c = new TCheckBox(this);
        c->SetName(name);
        c->SetParent(this);
        c->SetBounds(8, top, 200, 18);
        c->SetCaption(fromQt(QString::fromUtf8(caption)));
        return c;
    };
    CheckBox1 = check("CheckBox1", "Uwzględnij wielkość liter", 66);
    CheckBox2 = check("CheckBox2", "Uwzględniaj tylko całe wyrazy", 86);
    CheckBox3 = check("CheckBox3", "Użyj wyrażeń regularnych", 106);
    CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
    auto radio = [this](const char* name, const char* caption, int left) {
        TRadioButton* r = new TRadioButton(this);
        r->SetName(name);
        r->SetParent(this);
        r->SetBounds(left, 128, 80, 18);
        r->SetCaption(fromQt(QString::fromUtf8(caption)));
        return r;
    };
    RadioButton1 = radio("RadioButton1", "W górę", 8);
    RadioButton2 = radio("RadioButton2", "W dół", 96);
    RadioButton2->SetChecked(true);
    auto button = [this](const char* name, const char* caption, int top,
                         void (TformFindNReplace::*handler)(TObject*)) {
        TButton* b = new TButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetBounds(308, top, 118, 24);
        b->SetCaption(fromQt(QString::fromUtf8(caption)));
        b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return b;
    };
    Button1 = button("Button1", "Znajdź", 8, &TformFindNReplace::Button1Click);
    Button1->SetDefault(true);
    Button2 = button("Button2", "&Znajdź i zamień", 36, &TformFindNReplace::Button2Click);
    Button3 = button("Button3", "Zamień wszystkie", 64, &TformFindNReplace::Button3Click);
    Button4 = button("Button4", "&Zamknij", 118, &TformFindNReplace::Button4Click);
    Button4->SetCancel(true);
}

void TformFindNReplace::Button1Click(TObject*) {
    if (MainForm) MainForm->DoFindText();
    takeFocusBack();
}
void TformFindNReplace::Button2Click(TObject*) {
    ReplaceAllFlag = false;
    if (MainForm) MainForm->DoReplaceText();
    takeFocusBack();
}
void TformFindNReplace::Button3Click(TObject*) {
    ReplaceAllFlag = true;
    if (MainForm) MainForm->DoReplaceText();
    takeFocusBack();
}
void TformFindNReplace::takeFocusBack() {
    if (CanFocus()) SetFocus();
}
void TformFindNReplace::Button4Click(TObject*) { Close(); }
void TformFindNReplace::CheckBox3Click(TObject*) { CheckBox2->SetEnabled(!CheckBox3->Checked()); }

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
