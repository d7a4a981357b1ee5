#pragma once
// The start-up forms that other parts of the program fill: created at start-up
// in their order and never freed. Until their parts exist they are empty.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/PaletteUnit.h"
#include "shell/forms/PickerUnit.h"
#include "shell/forms/StylesUnit.h"

class TformDialog : public TForm {
    K_DECLARE_CLASS(TformDialog)
public:
    explicit TformDialog(TComponent* owner);
};
class TformFindNReplace : public TForm {
    K_DECLARE_CLASS(TformFindNReplace)
public:
    explicit TformFindNReplace(TComponent* owner);
    TCheckBox* CheckBox3; // regular expressions
    // The search and replacement texts with their histories.
    TComboBox *FindText, *ReplaceText;
};

extern TformDialog* formDialog;
extern TPickerForm1* PickerForm1;
extern TformFindNReplace* formFindNReplace;
extern TformStyles* formStyles;
extern TPalleteDialog* PalleteDialog;

// The splash window shown while the start-up forms are made.
class TformSplash : public TForm {
    K_DECLARE_CLASS(TformSplash)
public:
    explicit TformSplash(TComponent* owner);
    // Borderless, shown and painted at once.
    void MakeSplash();
    void IncProgress();
    TProgressBar* Progres;
    TLabel* ProductLabel;
    TLabel* LoadingLabel;
};

extern TformSplash* formSplash;
