#pragma once
// The list wizard "Lista": an ordered or unordered list, one item per line.
#include "markup/WizardMarkup.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformList : public TForm {
    K_DECLARE_CLASS(TformList)
public:
    explicit TformList(TComponent* owner);

    TRadioButton *RadioButton1, *RadioButton2;
    TComboBox* ComboBox1; // its hint holds the list element's name
    TEdit *styl, *id, *class1;
    TSpeedButton* stylButton;
    TMemo* Memo1;
    TButton *OKButton, *AnulujButton;

    // The style list for the kind the radio buttons show; nothing chosen.
    void ChangeType(TObject* sender);
    void StylGen(TObject* sender);
    wizardmarkup::TListFields Fields() const;
    void IEButton1Click(TObject* sender);
};

extern TformList* formList;
