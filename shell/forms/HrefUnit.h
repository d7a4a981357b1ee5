#pragma once
// The link dialog "Odnośnik": the attributes and text of a link for the link
// command and the re-editing of an A tag; made for one use and freed.
#include "markup/TagBuilders.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformHref : public TForm {
    K_DECLARE_CLASS(TformHref)
public:
    explicit TformHref(TComponent* owner);
    ~TformHref() override;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1; // "Ustawienia"
    TComboBox *url, *kotwica, *cel;
    TEdit *status, *title;
    TMemo* Opis; // the link's text
    TEdit *styl, *class1, *id;
    TButton *OKButton, *CancelButton;

    TLinkFields Fields() const;
    // The open dialog: url relative.
    void GetFile(TObject* sender);
    // The style editor's declarations into styl.
    void StylGen(TObject* sender);
};

extern TformHref* formHref;
