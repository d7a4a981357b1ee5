#pragma once
// The snippet editor dialog "Snippety". Its page "Odnośnik" serves the link
// replacement of the validator's results.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformSnippets : public TForm {
    K_DECLARE_CLASS(TformSnippets)
public:
    explicit TformSnippets(TComponent* owner);

    TPageControl* PageControl1;
    TTabSheet* Odnosnik;
    TLabel *lblHref, *lblFile; // the link; the document's name (its full path as hint)
    TComboBox* edtHref;        // "Zamień na:"
    TButton* BrowseButton;
    TCheckBox* CheckBox1; // "Zamień odnośnik we wszystkich stronach"
    TLabel *Note1, *Note2;
    TButton *OKButton, *CancelButton;

    // The main window's open dialog; the chosen file relative to lblFile's hint.
    void Browse(TObject* sender);
    void CheckBox1Click(TObject* sender);
};
