#pragma once
// The font dialog "Czcionka": wraps the selection in a font element, or for
// XHTML in a span with the same style.
#include "markup/WizardMarkup.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TColorButton;

class TformFont : public TForm {
    K_DECLARE_CLASS(TformFont)
public:
    explicit TformFont(TComponent* owner);

    TListBox* ListBox1;
    TRxSpinEdit* rozmiar;
    TColorButton* kolor;
    TEdit *styl, *class1, *id;
    TSpeedButton* stylButton;
    TPanel* pnlL;
    TCheckBox* CheckBox1;
    TButton *OKButton, *AnulujButton;

    // The system's font names, filled when the dialog shows.
    void FillFonts();
    // The sample takes the font, size and colour.
    void UpdateSample();
    void StylGen(TObject* sender);
    wizardmarkup::TFontFields Fields() const;
    void OK(TObject* sender);
    int ShowModal() override;
};

extern TformFont* formFont;
