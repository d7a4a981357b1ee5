#pragma once
// The start-up forms that other parts of the program fill: created at start-up
// in their order and never freed. Until their parts exist they are empty.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/DialogUnit.h"
#include "shell/forms/PaletteUnit.h"
#include "shell/forms/PickerUnit.h"
#include "shell/forms/StylesUnit.h"

// The editor's find and replace: not modal, always on top; its buttons run
// TMainForm::DoFindText and DoReplaceText on the active editor.
class TformFindNReplace : public TForm {
    K_DECLARE_CLASS(TformFindNReplace)
public:
    explicit TformFindNReplace(TComponent* owner);
    // The search and replacement texts with their histories.
    TComboBox *FindText, *ReplaceText;
    TLabel *Label1, *Label2;
    TCheckBox* CheckBox1; // match case
    TCheckBox* CheckBox2; // whole words
    TCheckBox* CheckBox3; // regular expressions
    TRadioButton *RadioButton1, *RadioButton2; // up, down
    TButton *Button1, *Button2, *Button3, *Button4; // find, replace, replace all, close
    // Set by "Zamień wszystkie", cleared by "&Znajdź i zamień".
    bool ReplaceAllFlag = false;
    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
    void Button3Click(TObject* sender);
    void Button4Click(TObject* sender);
    void CheckBox3Click(TObject* sender);

private:
    void takeFocusBack();
};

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
