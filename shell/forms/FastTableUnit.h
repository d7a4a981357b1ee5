#pragma once
// The quick table wizard "Szybka tabela": the size picked in a grid, the
// table's attributes on two pages; OK writes the table into the document.
#include "markup/WizardMarkup.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

class TColorButton;

class TformFastTable : public TForm {
    K_DECLARE_CLASS(TformFastTable)
public:
    explicit TformFastTable(TComponent* owner);

    TStringGrid* Tabela;
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2; // "Ustawienia główne", "Dodatkowe ustawienia"
    TComboBox *poziom, *pion, *obramowanie;
    TRxSpinEdit *szer, *wys, *obr, *ods, *marg;
    TColorButton* kolor;
    TEdit *tlo, *styl, *class1, *id;
    TButton *tloButton, *OKButton, *AnulujButton;
    TSpeedButton* stylButton;

    // The table runs from the top-left cell to the cell at (x, y).
    void TabelaMouseDown(int x, int y);
    // The same for a cell.
    void SelectTo(int col, int row);
    void tloDblClick(TObject* sender);
    void StylGen(TObject* sender);
    wizardmarkup::TQuickTableFields Fields() const;
    void OK(TObject* sender);
};

extern TformFastTable* formFastTable;
