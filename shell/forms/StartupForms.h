#pragma once
// The start-up forms that other parts of the program fill: created at start-up
// in their order and never freed. Until their parts exist they are empty.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformDialog : public TForm {
    K_DECLARE_CLASS(TformDialog)
public:
    explicit TformDialog(TComponent* owner);
};
class TPickerForm1 : public TForm {
    K_DECLARE_CLASS(TPickerForm1)
public:
    explicit TPickerForm1(TComponent* owner);
};
class TformFindNReplace : public TForm {
    K_DECLARE_CLASS(TformFindNReplace)
public:
    explicit TformFindNReplace(TComponent* owner);
    TCheckBox* CheckBox3; // regular expressions
    // The search and replacement texts with their histories.
    TComboBox *FindText, *ReplaceText;
};
class TformStyles : public TForm {
    K_DECLARE_CLASS(TformStyles)
public:
    explicit TformStyles(TComponent* owner);
};
class TPalleteDialog : public TForm {
    K_DECLARE_CLASS(TPalleteDialog)
public:
    explicit TPalleteDialog(TComponent* owner);
    TCheckBox* CheckBox1; // colours inserted by their names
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
