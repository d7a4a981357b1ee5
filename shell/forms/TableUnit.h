#pragma once
// The table dialog "Tabela": page 1 a table row, page 2 a cell or a whole table
// (the table command shows Panel1 and hides the cell kind and the spans); made
// for one use and freed.
#include "markup/TagBuilders.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TColorButton;

class TformTable : public TForm {
    K_DECLARE_CLASS(TformTable)
public:
    explicit TformTable(TComponent* owner);
    ~TformTable() override;

    TPageControl* PageControl1; // tabs hidden
    TTabSheet *TabSheet1, *TabSheet2;
    // row
    TComboBox *poziom, *pion;
    TColorButton *ktla1, *kram1, *kramj1, *kramc1;
    TEdit *styl, *class1, *id;
    // cell and table
    TComboBox* url;
    TRxSpinEdit *szer, *wys;
    TComboBox *wyrpoz, *wyrpio;
    TColorButton *ktla2, *kram2, *kramj2, *kramc2;
    TEdit *style, *class2, *id2;
    TPanel* Panel2; // "Wstaw jako komórkę:"
    TRadioButton *RadioButton1, *RadioButton2;
    TPanel* Panel4; // the spans
    TRxSpinEdit *colspan, *rowspan;
    TPanel* Panel1; // the table's own fields
    TRxSpinEdit *obr, *ods, *marg;
    TButton *OKButton, *CancelButton;

    TRowFields RowFields() const;
    TCellFields CellFields(bool table) const;
    // The style editor's declarations into styl or style.
    void GetStyl(TObject* sender);
    void GetStyl2(TObject* sender);
    // The picture-open dialog: url relative.
    void GetBG(TObject* sender);
};

extern TformTable* formTable;
