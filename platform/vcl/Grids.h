#pragma once
// Grids of cells with fixed header rows and columns; the string grid keeps a
// text per cell.
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTableWidget;

// Grid options (a set).
using TGridOptions = unsigned;
enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};

// A block of cells: columns Left..Right, rows Top..Bottom.
struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;

class TCustomGrid : public TCustomControl {
    K_DECLARE_CLASS(TCustomGrid)
public:
    explicit TCustomGrid(TComponent* owner);
    ~TCustomGrid() override;
    int ColCount() const;
    void SetColCount(int n);
    int RowCount() const;
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    int ColWidths(int col) const;
    void SetColWidths(int col, int w);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int h);
    // The current cell.
    int Col() const;
    void SetCol(int c);
    int Row() const;
    void SetRow(int r);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    // The selected block, shown as the widget's selection.
    TGridRect Selection() const { return selection_; }
    void SetSelection(TGridRect r);
    // The cell under a point of the control; -1 and -1 outside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The columns and rows past the fixed ones that the view shows whole.
    int VisibleColCount() const;
    int VisibleRowCount() const;
    bool HasOption(TGridOption o) const { return options_ & (1u << o); }
    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;

protected:
    QTableWidget* table() const;
    virtual std::string CellText(int, int) const { return {}; }
    void refreshFixed();
    bool syncing_ = false;

private:
    int fixedCols_ = 1, fixedRows_ = 1, defaultColWidth_ = 64, defaultRowHeight_ = 24;
    TGridOptions options_ = (1u << goFixedVertLine) | (1u << goFixedHorzLine) | (1u << goVertLine) |
                            (1u << goHorzLine) | (1u << goRangeSelect);
    int lastCol_ = 1, lastRow_ = 1;
    TGridRect selection_{1, 1, 1, 1};
};

class TDrawGrid : public TCustomGrid {
    K_DECLARE_CLASS(TDrawGrid)
public:
    explicit TDrawGrid(TComponent* owner);
};

class TStringGrid : public TDrawGrid {
    K_DECLARE_CLASS(TStringGrid)
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;
    // Cells[ACol, ARow]; outside the grid reads "" and writes nothing.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& s);
    TObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject* obj);
    // A column's or a row's texts as a live list.
    TStrings* Cols(int col);
    TStrings* Rows(int row);

protected:
    std::string CellText(int col, int row) const override { return Cells(col, row); }

private:
    std::map<int, std::unique_ptr<TWidgetStrings>> cols_, rows_;
};

const TEnumInfo& GridOptionIdents();
