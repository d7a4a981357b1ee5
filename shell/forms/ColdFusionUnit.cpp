#include "shell/forms/ColdFusionUnit.h"

#include "platform/vcl/ListView.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/PictureFiles.h"

using namespace formmaking;

K_DEFINE_CLASS(TformColdFusion, TForm)

TformColdFusion::TformColdFusion(TComponent* owner) : TForm(owner) {
    SetName("formColdFusion");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(460);
    SetClientHeight(420);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 448, 372);
    TabSheet3 = new TTabSheet(this);
    TabSheet3->SetName("TabSheet3");
    TabSheet3->SetPageControl(PageControl1);
    TabSheet3->SetCaption("Informacje");
    TabSheet3->SetTabVisible(false);

    ListView1 = make<TListView>(this, TabSheet3, "ListView1", 4, 4, 432, 170);
    ListView1->SetViewStyle(vsReport);
    ListView1->SetReadOnly(true);
    ListView1->SetRowSelect(true);
    ListView1->SetGridLines(true);
    ListView1->SetColumnClick(false);
    for (const auto& [caption, width] : {std::pair<const char*, int>{"Plik", 365}, {"Rozmiar", 62}}) {
        TListColumn* c = ListView1->Columns()->Add();
        c->SetCaption(caption);
        c->SetWidth(width);
    }
    ListView1->OnSelectItem = [this](TObject* s, TListItem* i, bool on) { ListView1SelectItem(s, i, on); };

    GroupBox1 = make<TGroupBox>(this, TabSheet3, "GroupBox1", 4, 180, 250, 180);
    GroupBox1->SetCaption(pl(" Czas przesyłania "));
    struct Row {
        const char* label;
        TStaticText** field;
        const char* name;
        const char* initial;
    } rows[] = {
        {"Modem 14.4:", &StaticText4, "StaticText4", "0"},
        {"Modem 28.8:", &StaticText5, "StaticText5", "0"},
        {"Modem 33.3:", &StaticText6, "StaticText6", "0"},
        {"Modem 56.6:", &StaticText7, "StaticText7", "0"},
        {"Rozmiar:", &StaticText1, "StaticText1", "0"},
        {"Ilość lini:", &StaticText2, "StaticText2", "0"},
        {"Kodowanie:", &StaticText3, "StaticText3", "brak"},
        {"Rozmiar grafik:", &StaticText8, "StaticText8", "0"},
    };
    int y = 20;
    for (const Row& r : rows) {
        make<TLabel>(this, GroupBox1, "", 10, y + 1, 110, 16)->SetCaption(pl(r.label));
        auto* t = make<TStaticText>(this, GroupBox1, r.name, 124, y, 116, 17);
        t->SetAutoSize(false);
        t->SetAlignment(taCenter);
        t->SetBorderStyle(sbsSunken);
        t->SetCaption(r.initial);
        *r.field = t;
        y += 19;
    }

    ScrollBox1 = make<TScrollBox>(this, TabSheet3, "ScrollBox1", 260, 186, 176, 174);
    Image1 = make<TImage>(this, ScrollBox1, "Image1", 0, 0, 100, 100);
    Image1->SetAutoSize(true);

    Panel1 = make<TPanel>(this, this, "Panel1", 0, 384, 460, 36);
    Panel1->SetAlign(alBottom);
    Panel1->SetBevelOuter(bvNone);
    OKButton = make<TButton>(this, Panel1, "OKButton", 292, 4, 76, 25);
    OKButton->SetCaption("&OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    AnulujButton = make<TButton>(this, Panel1, "AnulujButton", 376, 4, 76, 25);
    AnulujButton->SetCaption("Anuluj");
    // Esc closes the dialog as Cancel.
    AnulujButton->SetCancel(true);
    AnulujButton->SetModalResult(mrCancel);
}

void TformColdFusion::ListView1SelectItem(TObject*, TListItem* item, bool selected) {
    if (!item || !selected) return;
    ShowListedPicture(Image1, item->Caption());
}
