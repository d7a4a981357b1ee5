#include "shell/forms/TableUnit.h"

#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/WizardMaking.h"

using namespace wizard;

TformTable* formTable = nullptr;

K_DEFINE_CLASS(TformTable, TForm)

namespace {

TPanel* panel(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
              int width, int height) {
    auto* p = make<TPanel>(owner, parent, name, left, top, width, height);
    p->SetCaption("");
    p->SetBevelOuter(bvNone);
    return p;
}

} // namespace

TformTable::TformTable(TComponent* owner) : TForm(owner) {
    dialogFrame(this, "formTable", "Tabela", 470, 330);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 458, 280);
    TabSheet1 = page(this, PageControl1, "TabSheet1", "Wiersz");
    TabSheet2 = page(this, PageControl1, "TabSheet2", "Komórka");
    for (TTabSheet* s : {TabSheet1, TabSheet2}) s->SetTabVisible(false);

    TWinControl* p = TabSheet1;
    poziom = combo(this, p, "poziom", "Wyrównanie w poziomie:", 8, 8, 100, false,
                   {"", "left", "right", "center"}, 150);
    pion = combo(this, p, "pion", "Wyrównanie pionie:", 8, 36, 100, false,
                 {"", "top", "bottom", "middle", "baseline"}, 150);
    ktla1 = colour(this, p, "ktla1", "Kolor tła:", 8, 64, 150);
    kram1 = colour(this, p, "kram1", "Kolor ramki:", 8, 92, 150);
    kramj1 = colour(this, p, "kramj1", "Kolor jasnej ramki:", 8, 120, 150);
    kramc1 = colour(this, p, "kramc1", "Kolor ciemnej ramki:", 8, 148, 150);
    styl = edit(this, p, "styl", "Styl:", 8, 176, 250, 150);
    chooser(this, "StylButton", styl, [this] { GetStyl(nullptr); });
    class1 = edit(this, p, "class1", "Klasa:", 8, 204, 100, 150);
    id = edit(this, p, "id", "ID:", 262, 204, 100, 40);

    TWinControl* q = TabSheet2;
    url = combo(this, q, "url", "Tło komórki:", 8, 8, 200, true, {"http://", "file:///"}, 100);
    chooser(this, "UrlButton", url, [this] { GetBG(nullptr); });
    szer = spin(this, q, "szer", "Szerokość:", 8, 36, 0, 100);
    wys = spin(this, q, "wys", "Wysokość:", 8, 62, 0, 100);
    wyrpoz = combo(this, q, "wyrpoz", "Wyr. w poz:.", 8, 88, 100, false,
                   {"", "left", "right", "center"}, 100);
    wyrpio = combo(this, q, "wyrpio", "Wyr. pion.:", 8, 114, 100, false,
                   {"", "top", "bottom", "middle", "baseline"}, 100);
    ktla2 = colour(this, q, "ktla2", "Kolor tła:", 230, 36, 140);
    kram2 = colour(this, q, "kram2", "Kolor ramki:", 230, 62, 140);
    kramj2 = colour(this, q, "kramj2", "Kolor jasnej ramki:", 230, 88, 140);
    kramc2 = colour(this, q, "kramc2", "Kolor ciemnej ramki:", 230, 114, 140);
    style = edit(this, q, "style", "Styl:", 8, 142, 300, 100);
    chooser(this, "StyleButton", style, [this] { GetStyl2(nullptr); });
    class2 = edit(this, q, "class2", "Klasa:", 8, 168, 100, 100);
    id2 = edit(this, q, "id2", "ID:", 230, 168, 100, 40);
    Panel2 = panel(this, q, "Panel2", 8, 196, 210, 50);
    label(this, Panel2, "Wstaw jako komórkę:", 0, 0, 200);
    RadioButton1 = radio(this, Panel2, "RadioButton1", "<TD>", 0, 24, true, 80);
    RadioButton2 = radio(this, Panel2, "RadioButton2", "<TH>", 90, 24, false, 80);
    Panel4 = panel(this, q, "Panel4", 230, 196, 210, 50);
    colspan = spin(this, Panel4, "colspan", "Colspan:", 0, 0, 0, 80);
    rowspan = spin(this, Panel4, "rowspan", "Rowspan:", 0, 26, 0, 80);
    Panel1 = panel(this, q, "Panel1", 8, 196, 440, 54);
    obr = spin(this, Panel1, "obr", "Obramowanie:", 0, 0, 0, 100);
    ods = spin(this, Panel1, "ods", "Odstęp kom.:", 200, 0, 2, 100);
    marg = spin(this, Panel1, "marg", "Margines kom.:", 0, 26, 1, 100);
    Panel1->SetVisible(false);
    PageControl1->SetActivePage(TabSheet1);
    okCancel(this, 296, &OKButton, &CancelButton);
}

TformTable::~TformTable() {
    if (formTable == this) formTable = nullptr;
}

TRowFields TformTable::RowFields() const {
    TRowFields f;
    f.poziom = poziom->Text();
    f.pion = pion->Text();
    f.ktla1 = ktla1->ColorText();
    f.kram1 = kram1->ColorText();
    f.kramj1 = kramj1->ColorText();
    f.kramc1 = kramc1->ColorText();
    f.styl = styl->Text();
    f.class1 = class1->Text();
    f.id = id->Text();
    return f;
}

TCellFields TformTable::CellFields(bool table) const {
    TCellFields f;
    f.table = table;
    f.th = !RadioButton1->Checked();
    f.wyrpoz = wyrpoz->Text();
    f.wyrpio = wyrpio->Text();
    f.url = url->Text();
    f.obr = value(obr);
    f.ods = value(ods);
    f.marg = value(marg);
    f.szer = value(szer);
    f.wys = value(wys);
    f.rowspan = value(rowspan);
    f.colspan = value(colspan);
    f.ktla2 = ktla2->ColorText();
    f.kram2 = kram2->ColorText();
    f.kramj2 = kramj2->ColorText();
    f.kramc2 = kramc2->ColorText();
    f.style = style->Text();
    f.class2 = class2->Text();
    f.id2 = id2->Text();
    return f;
}

void TformTable::GetStyl(TObject*) {
    styl->SetText(PickStyleText());
}

void TformTable::GetStyl2(TObject*) {
    style->SetText(PickStyleText());
}

void TformTable::GetBG(TObject*) {
    url->SetText(MainForm->PickPictureUrl());
}
