#pragma once
// The templates dialog "Szablony": the page templates in "Templates/", a preview
// and the source of the chosen one, opening it as a new document, adding and
// deleting templates, and the default template of the new-from-template command.
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StdCtrls.h"

class TWebBrowser;

class TformTemps : public TForm {
    K_DECLARE_CLASS(TformTemps)
public:
    explicit TformTemps(TComponent* owner);

    TListView* Temps;
    TPageControl* PageControl1;
    TTabSheet *PreviewPage, *SourcePage; // "Podgląd", "Źródło"
    TWebBrowser* WebBrowser1;
    TmwCustomEdit* Source;
    TEdit* Temp;
    TButton *TempButton, *UstawButton, *WstawButton, *DodajButton, *UsunButton, *AnulujButton;

    // The program folder's "Templates/".
    static std::string Folder();
    // The selected template's path; "" when none is selected.
    std::string SelectedFile() const;
    // The file the browser was last sent to; "" when none.
    const std::string& PreviewFile() const { return preview_; }

    void FormActivate(TObject* sender);
    void TempsClick(TObject* sender);
    void Tabs(TObject* sender);
    void Otworz(TObject* sender);
    void Dodaj(TObject* sender);
    void Kasuj(TObject* sender);
    void AddTemp(TObject* sender);
    void UstawJakoDom(TObject* sender);
    int ShowModal() override;

private:
    std::string preview_;
};

extern TformTemps* formTemps;
