#pragma once
// The dialog "Nowa wersja!": asks the maker's site for a newer version, lists
// its news and sends a mailing-list subscription, each by HTTP GET with
// events pumped, so "Anuluj" ends a running request.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

class TNMHTTP;

class TformNewVer : public TForm {
    K_DECLARE_CLASS(TformNewVer)
public:
    explicit TformNewVer(TComponent* owner);
    ~TformNewVer() override;

    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3; // "Nowa wersja", "Subskrypcja", "Nowości"
    TLabel* Label3; // the version check's result
    TEdit* email;
    TButton* SubscribeButton;
    TListView* ListView1;
    TLabel* Label6; // the selected entry's description
    TButton *SprawdzButton, *AnulujButton;
    TNMHTTP* NMHTTP1; // owned by the dialog
    // The site base; SiteBase() unless a caller sets another.
    std::string Base;
    // The date and time put into the version request (the system's formats).
    std::function<std::string()> DateText, TimeText;

    void Sprawdz(TObject* sender);
    void Subscribeme(TObject* sender);
    void ListView1SelectItem(TObject* sender, TListItem* item, bool selected);
    void Anuluj(TObject* sender);
    void FormShow(TObject* sender);

private:
    // GET of address; false when it failed (the failure message shown).
    bool get(const std::string& address);
    bool busy_ = false;
};

extern TformNewVer* formNewVer;
