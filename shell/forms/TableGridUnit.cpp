// The quick table grid: a small grid dropped under the mouse chooses the
// columns and rows of an empty table inserted at the caret.
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Grids.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "workspace/EditorCommands.h"

#include <QCursor>
#include <QTableWidget>

using namespace mainform;

void TMainForm::buildTableGrid() {
    pnltable->SetBounds(0, 0, 136, 145);
    pnltable->SetCaption("");
    auto* top = new TPanel(this);
    top->SetName("pnltableTop");
    top->SetParent(pnltable);
    top->SetAlign(alTop);
    top->SetHeight(24);
    top->SetCaption("");
    top->SetBevelOuter(bvNone);
    lblRozmiar = new TLabel(this);
    lblRozmiar->SetName("lblRozmiar");
    lblRozmiar->SetParent(top);
    lblRozmiar->SetBounds(4, 5, 80, 14);
    lblRozmiar->SetCaption("");
    TableCloseButton = new TButton(this);
    TableCloseButton->SetName("TableCloseButton");
    TableCloseButton->SetParent(top);
    TableCloseButton->SetBounds(110, 2, 20, 20);
    TableCloseButton->SetCaption("x");
    TableCloseButton->OnClick = [this](TObject* s) { HideMe(s); };

    Tabela = new TStringGrid(this);
    Tabela->SetName("Tabela");
    Tabela->SetParent(pnltable);
    Tabela->SetAlign(alClient);
    Tabela->SetColCount(6);
    Tabela->SetRowCount(5);
    Tabela->SetFixedCols(0);
    Tabela->SetFixedRows(0);
    Tabela->SetDefaultColWidth(20);
    Tabela->SetDefaultRowHeight(20);
    Tabela->SetTabStop(false);
    if (auto* t = qobject_cast<QTableWidget*>(Tabela->Widget())) {
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setSelectionMode(QAbstractItemView::ContiguousSelection);
        t->viewport()->setMouseTracking(true);
        t->setMouseTracking(true);
    }
    Tabela->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        TabelaMouseMove(s, sh, x, y);
    };
    Tabela->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState, int, int) {
        if (b == mbLeft) malujtable(s);
    };
}

void TMainForm::menuDrawTable(TObject*) {
    if (pnltable->Parent() != this) pnltable->SetParent(this);
    pnltable->BringToFront();
    const TPoint at = ScreenToClient(TPoint{QCursor::pos().x(), QCursor::pos().y()});
    pnltable->SetBounds(at.X, at.Y, 136, 145);
    Tabela->SetColCount(6);
    Tabela->SetRowCount(5);
    Tabela->SetSelection(TGridRect{0, 0, 0, 0});
    pnltable->SetVisible(!pnltable->Visible());
    lblRozmiar->SetCaption("");
}

void TMainForm::TabelaMouseMove(TObject*, TShiftState, int x, int y) {
    int col = -1, row = -1;
    Tabela->MouseToCell(x, y, col, row);
    if (col < 0 || row < 0) return;
    Tabela->SetSelection(TGridRect{0, 0, col, row});
    lblRozmiar->SetCaption(IntToStr(col + 1) + " x " + IntToStr(row + 1));
    // At the edge the grid grows by a cell and its line.
    if (col == Tabela->VisibleColCount() - 1) {
        pnltable->SetWidth(pnltable->Width() + Tabela->DefaultColWidth() + 1);
        Tabela->SetColCount(Tabela->ColCount() + 1);
    }
    if (row == Tabela->VisibleRowCount() - 1) {
        pnltable->SetHeight(pnltable->Height() + Tabela->DefaultRowHeight() + 1);
        Tabela->SetRowCount(Tabela->RowCount() + 1);
    }
}

void TMainForm::malujtable(TObject*) {
    TmwCustomEdit* e = TextEditor();
    FocusActiveEditor();
    const TGridRect s = Tabela->Selection();
    e->SetSelText(edcmds::QuickTableText(s.Right - s.Left + 1, s.Bottom - s.Top + 1));
    pnltable->SetVisible(false);
}

void TMainForm::HideMe(TObject*) {
    pnltable->SetVisible(false);
}
