#pragma once
// The applet dialog "Applet Javy": the applet's attributes on "Ustawienia" and
// its parameter lines on "Parametry"; made for one use and freed.
#include "markup/TagBuilders.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformApplet : public TForm {
    K_DECLARE_CLASS(TformApplet)
public:
    explicit TformApplet(TComponent* owner);
    ~TformApplet() override;

    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2; // "Ustawienia", "Parametry"
    TEdit *code, *codebase;
    TRxSpinEdit *szer, *wys, *mpoz, *mpion;
    TEdit *name, *alt;
    TComboBox* align;
    TEdit *styl, *class1, *id;
    TEdit *param, *value;
    TComboBox *Typ, *MIME1;
    TButton *AddButton, *ClearButton;
    TMemo* Params; // the prepared parameter lines
    TButton *OKButton, *CancelButton;

    TAppletFields Fields() const;
    // "Dodaj parametr": one parameter line appended to Params.
    void Addparam(TObject* sender);
    // "Usuń wszystkie"
    void Clear(TObject* sender);
    // MIME1 is enabled only for the value type "ref".
    void TypChange(TObject* sender);
    // The open dialog: code relative.
    void SpeedButton3Click(TObject* sender);
    void StylGen(TObject* sender);
};

extern TformApplet* formApplet;
