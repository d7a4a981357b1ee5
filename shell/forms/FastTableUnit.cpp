#include "shell/forms/FastTableUnit.h"

#include "platform/rtl/Exception.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

using formmaking::addItems;
using formmaking::labelFor;
using formmaking::make;
using formmaking::pl;

TformFastTable* formFastTable = nullptr;

K_DEFINE_CLASS(TformFastTable, TForm)

TformFastTable::TformFastTable(TComponent* owner) : TForm(owner) {
    wizard::dialogFrame(this, "formFastTable", "Szybka tabela", 500, 420);

    Tabela = make<TStringGrid>(this, this, "Tabela", 9, 8, 484, 200);
    Tabela->SetFixedCols(0);
    Tabela->SetFixedRows(0);
    Tabela->SetColCount(30);
    Tabela->SetRowCount(15);
    Tabela->SetDefaultColWidth(16);
    Tabela->SetDefaultRowHeight(12);
    Tabela->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) { TabelaMouseDown(x, y); };
    Tabela->OnMouseUp = Tabela->OnMouseDown;
    SelectTo(0, 0);

    PageControl1 = make<TPageControl>(this, this, "PageControl1", 8, 214, 484, 166);
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption(pl("Ustawienia główne"));
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("Dodatkowe ustawienia");

    poziom = make<TComboBox>(this, TabSheet1, "poziom", 150, 8, 100, 21);
    poziom->SetStyle(csDropDownList);
    addItems(poziom->Items(), {"", "left", "right", "center"});
    labelFor(this, TabSheet1, 8, 11, "Wyrównanie w poziomie:", poziom);
    pion = make<TComboBox>(this, TabSheet1, "pion", 150, 36, 100, 21);
    pion->SetStyle(csDropDownList);
    addItems(pion->Items(), {"", "top", "bottom", "middle", "baseline"});
    labelFor(this, TabSheet1, 8, 39, "Wyrównanie w pionie:", pion);
    auto spin = [this](const char* name, int left, int top, const char* caption) {
        auto* s = make<TRxSpinEdit>(this, TabSheet1, name, left + 100, top, 60, 21);
        labelFor(this, TabSheet1, left, top + 3, caption, s);
        return s;
    };
    szer = spin("szer", 8, 64, "Szer. (w %)");
    wys = spin("wys", 8, 92, "Wys. (w %)");
    obr = spin("obr", 270, 8, "Obramowanie:");
    ods = spin("ods", 270, 36, "Odstęp kom.");
    marg = spin("marg", 270, 64, "Margines kom.");

    kolor = make<TColorButton>(this, TabSheet2, "kolor", 110, 8, 60, 21);
    labelFor(this, TabSheet2, 8, 11, "Kolor tła:", kolor);
    tlo = make<TEdit>(this, TabSheet2, "tlo", 110, 36, 190, 21);
    tlo->OnDblClick = [this](TObject* s) { tloDblClick(s); };
    labelFor(this, TabSheet2, 8, 39, "Obrazek w tle:", tlo);
    tloButton = make<TButton>(this, TabSheet2, "tloButton", 304, 36, 24, 21);
    tloButton->SetCaption("...");
    tloButton->OnClick = [this](TObject* s) { tloDblClick(s); };
    obramowanie = make<TComboBox>(this, TabSheet2, "obramowanie", 110, 64, 120, 21);
    obramowanie->SetStyle(csDropDownList);
    addItems(obramowanie->Items(),
             {"", "void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box", "border"});
    labelFor(this, TabSheet2, 8, 67, "Obramowanie:", obramowanie);
    styl = make<TEdit>(this, TabSheet2, "styl", 110, 92, 190, 21);
    labelFor(this, TabSheet2, 8, 95, "Styl:", styl);
    stylButton = wizard::styleChooser(this, "stylButton", styl);
    class1 = make<TEdit>(this, TabSheet2, "class1", 380, 8, 90, 21);
    labelFor(this, TabSheet2, 340, 11, "Klasa:", class1);
    id = make<TEdit>(this, TabSheet2, "id", 380, 36, 90, 21);
    labelFor(this, TabSheet2, 340, 39, "ID:", id);
    PageControl1->SetActivePage(TabSheet2);

    wizard::okCancel(this, 388, &OKButton, &AnulujButton, [this](TObject* s) { OK(s); });
}

void TformFastTable::TabelaMouseDown(int x, int y) {
    int col = -1, row = -1;
    Tabela->MouseToCell(x, y, col, row);
    if (col >= 0 && row >= 0) SelectTo(col, row);
}

void TformFastTable::SelectTo(int col, int row) {
    Tabela->SetSelection({0, 0, col, row});
}

void TformFastTable::tloDblClick(TObject*) {
    if (MainForm && MainForm->OpenPictureDialog1->Execute())
        tlo->SetText(MakeRelativeUrl(MainForm->OpenPictureDialog1->FileName()));
}

void TformFastTable::StylGen(TObject*) {
    wizard::pickStyleInto(styl);
}

wizardmarkup::TQuickTableFields TformFastTable::Fields() const {
    wizardmarkup::TQuickTableFields f;
    f.Align = poziom->Text();
    f.VAlign = pion->Text();
    f.Width = szer->AsInteger();
    f.Height = wys->AsInteger();
    f.Border = obr->AsInteger();
    f.Spacing = ods->AsInteger();
    f.Padding = marg->AsInteger();
    f.BgColor = kolor->ColorText();
    f.Background = tlo->Text();
    f.Frame = obramowanie->Text();
    f.Style = styl->Text();
    f.Class = class1->Text();
    f.Id = id->Text();
    const TGridRect s = Tabela->Selection();
    f.Rows = s.Bottom + 1;
    f.Cols = s.Right + 1;
    return f;
}

void TformFastTable::OK(TObject*) {
    wizard::writeAndClose(this, wizardmarkup::QuickTable(Fields()));
}
