#pragma once
// The script dialog "Skrypt": the script element's attributes and its code for
// the script command and the re-editing of a script tag; made for one use and
// freed.
#include "markup/TagBuilders.h"
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformScript : public TForm {
    K_DECLARE_CLASS(TformScript)
public:
    explicit TformScript(TComponent* owner);
    ~TformScript() override;

    TComboBox *ComboBox1, *ComboBox2; // "Język:", "Typ:"
    TEdit* Edit971;                   // "Ścieżka źródła:"
    TCheckBox *CheckBox1, *CheckBox2; // defer, comment
    TGroupBox* SrcBox;                // " Źródło "
    TmwCustomEdit* Src;
    TButton *OKButton, *CancelButton;

    TScriptFields Fields() const;
    // The open dialog: Edit971 relative.
    void SpeedButton3Click(TObject* sender);
};

extern TformScript* formScript;
