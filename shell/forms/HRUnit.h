#pragma once
// The rule and Flash dialog "Pozioma linia HR": page 1 the horizontal rule,
// page 2 the Flash movie; made for one use and freed.
#include "markup/TagBuilders.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TColorButton;

class TformHR : public TForm {
    K_DECLARE_CLASS(TformHR)
public:
    explicit TformHR(TComponent* owner);
    ~TformHR() override;

    TPageControl* PageControl1; // tabs hidden
    TTabSheet *TabSheet1, *TabSheet2;
    // rule
    TComboBox* wyrownanie;
    TRxSpinEdit *gru, *dlu;
    TRadioButton *r1, *r2;
    TColorButton* kolor;
    TCheckBox* d3;
    TEdit *styl, *class1, *id;
    // Flash
    TEdit* url;
    TSpeedButton* SpeedButton2; // chooses the movie
    TComboBox* quality;
    TRxSpinEdit *szerokosc, *wysokosc;
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    TButton *OKButton, *CancelButton;

    TRuleFields RuleFields() const;
    TFlashFields FlashFields() const;
    // The open dialog with the SWF filter; the movie's frame size into the spins.
    void SpeedButton2Click(TObject* sender);
    void StylGen(TObject* sender);
};

extern TformHR* formHR;
