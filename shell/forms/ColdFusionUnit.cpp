#include "shell/forms/ColdFusionUnit.h"

#include "platform/vcl/ListView.h"
#include "shell/forms/FormMaking.h"

using namespace formmaking;

K_DEFINE_CLASS(TformColdFusion, TForm)

TformColdFusion::TformColdFusion(TComponent* owner) : TForm(owner) {
    SetName("formColdFusion");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(440);
    SetClientHeight(360);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 428, 312);
    TabSheet3 = new TTabSheet(this);
    TabSheet3->SetName("TabSheet3");
    TabSheet3->SetPageControl(PageControl1);
    TabSheet3->SetCaption("Informacje");
    struct Row {
        const char* label;
        TLabel** field;
        const char* name;
    } rows[] = {
        {"Rozmiar:", &StaticText1, "StaticText1"},
        {"Rozmiar grafik:", &StaticText8, "StaticText8"},
        {"Ilość lini:", &StaticText2, "StaticText2"},
        {"Kodowanie:", &StaticText3, "StaticText3"},
        {"Modem 14.4:", &StaticText4, "StaticText4"},
        {"Modem 28.8:", &StaticText5, "StaticText5"},
        {"Modem 33.3:", &StaticText6, "StaticText6"},
        {"Modem 56.6:", &StaticText7, "StaticText7"},
    };
    int y = 8;
    for (const Row& r : rows) {
        make<TLabel>(this, TabSheet3, "", 8, y, 110, 16)->SetCaption(pl(r.label));
        *r.field = make<TLabel>(this, TabSheet3, r.name, 124, y, 160, 16);
        y += 18;
    }
    ListView1 = make<TListView>(this, TabSheet3, "ListView1", 8, y + 6, 404, 276 - y - 6);
    ListView1->SetViewStyle(vsReport);
    ListView1->SetReadOnly(true);
    ListView1->SetRowSelect(true);
    for (const auto& [caption, width] :
         {std::pair<const char*, int>{"Plik", 300}, {"Rozmiar", 90}}) {
        TListColumn* c = ListView1->Columns()->Add();
        c->SetCaption(caption);
        c->SetWidth(width);
    }
    OKButton = make<TButton>(this, this, "OKButton", 358, 326, 76, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetCancel(true);
    OKButton->SetModalResult(mrOk);
}
