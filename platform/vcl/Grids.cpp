#include "platform/vcl/Grids.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const TEnumInfo kGridOptions{"TGridOption",
                             {{"goFixedVertLine", goFixedVertLine},
                              {"goFixedHorzLine", goFixedHorzLine},
                              {"goVertLine", goVertLine},
                              {"goHorzLine", goHorzLine},
                              {"goRangeSelect", goRangeSelect},
                              {"goDrawFocusSelected", goDrawFocusSelected},
                              {"goRowSizing", goRowSizing},
                              {"goColSizing", goColSizing},
                              {"goRowMoving", goRowMoving},
                              {"goColMoving", goColMoving},
                              {"goEditing", goEditing},
                              {"goTabs", goTabs},
                              {"goRowSelect", goRowSelect},
                              {"goAlwaysShowEditor", goAlwaysShowEditor},
                              {"goThumbTracking", goThumbTracking}}};

constexpr int kObjectRole = Qt::UserRole + 78;

template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

} // namespace

const TEnumInfo& GridOptionIdents() {
    return kGridOptions;
}

static void defineGrid(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount);
    Prop(ci, "RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount);
    Prop(ci, "FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols);
    Prop(ci, "FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows);
    Prop(ci, "DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth);
    Prop(ci, "DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight);
    Prop(ci, "Col", &TCustomGrid::Col, &TCustomGrid::SetCol);
    Prop(ci, "Row", &TCustomGrid::Row, &TCustomGrid::SetRow);
    SetProp(ci, "Options", GridOptionIdents(), &TCustomGrid::Options, &TCustomGrid::SetOptions);
}

K_DEFINE_CLASS_INIT(TCustomGrid, TCustomControl, defineGrid)
K_DEFINE_CLASS_INIT(TDrawGrid, TCustomGrid, factoryOf<TDrawGrid>)
K_DEFINE_CLASS_INIT(TStringGrid, TDrawGrid, factoryOf<TStringGrid>)

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner, new QTableWidget(5, 5)) {
    QTableWidget* t = table();
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    Watch(t->viewport());
    QObject::connect(t, &QTableWidget::currentCellChanged, Ctx(),
                     [this](int r, int c, int pr, int pc) {
                         if (syncing_ || r < 0 || c < 0) return;
                         SafeCall(
                             [&] {
                                 bool can = r >= fixedRows_ && c >= fixedCols_;
                                 if (can && OnSelectCell) OnSelectCell(this, c, r, can);
                                 if (!can && pr >= 0 && pc >= 0) {
                                     syncing_ = true;
                                     table()->setCurrentCell(pr, pc);
                                     syncing_ = false;
                                     return;
                                 }
                                 lastCol_ = c;
                                 lastRow_ = r;
                                 Click();
                             },
                             this);
                     });
    QObject::connect(t, &QTableWidget::cellChanged, Ctx(), [this](int r, int c) {
        if (syncing_) return;
        SafeCall(
            [&] {
                if (OnSetEditText) OnSetEditText(this, c, r, fromQt(table()->item(r, c)->text()));
            },
            this);
    });
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
    refreshFixed();
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

QTableWidget* TCustomGrid::table() const {
    return static_cast<QTableWidget*>(Widget());
}

int TCustomGrid::ColCount() const {
    return table()->columnCount();
}
int TCustomGrid::RowCount() const {
    return table()->rowCount();
}

void TCustomGrid::SetColCount(int n) {
    syncing_ = true;
    table()->setColumnCount(std::max(1, n));
    syncing_ = false;
    refreshFixed();
}

void TCustomGrid::SetRowCount(int n) {
    syncing_ = true;
    table()->setRowCount(std::max(1, n));
    syncing_ = false;
    refreshFixed();
}

void TCustomGrid::SetFixedCols(int n) {
    if (n < 0 || n >= ColCount())
        throw EInvalidOperation("Fixed column count must be less than column count");
    fixedCols_ = n;
    refreshFixed();
}

void TCustomGrid::SetFixedRows(int n) {
    if (n < 0 || n >= RowCount())
        throw EInvalidOperation("Fixed row count must be less than row count");
    fixedRows_ = n;
    refreshFixed();
}

void TCustomGrid::refreshFixed() {
    QTableWidget* t = table();
    syncing_ = true;
    bool editing = HasOption(goEditing);
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c) {
            QTableWidgetItem* it = t->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                t->setItem(r, c, it);
            }
            bool fixed = r < fixedRows_ || c < fixedCols_;
            it->setBackground(fixed ? QBrush(ColorToQColor(clBtnFace)) : QBrush());
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            if (!fixed)
                f |= Qt::ItemIsSelectable | (editing ? Qt::ItemIsEditable : Qt::NoItemFlags);
            it->setFlags(f);
        }
    t->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers
                               : QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(HasOption(goRowSelect) ? QAbstractItemView::SelectRows
                                                   : QAbstractItemView::SelectItems);
    t->setShowGrid(HasOption(goVertLine) || HasOption(goHorzLine));
    syncing_ = false;
}

void TCustomGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = w;
    table()->horizontalHeader()->setMinimumSectionSize(1);
    table()->horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < ColCount(); ++c) table()->setColumnWidth(c, w);
}

void TCustomGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    table()->verticalHeader()->setMinimumSectionSize(1);
    table()->verticalHeader()->setDefaultSectionSize(h);
    for (int r = 0; r < RowCount(); ++r) table()->setRowHeight(r, h);
}

int TCustomGrid::ColWidths(int col) const {
    return table()->columnWidth(col);
}
void TCustomGrid::SetColWidths(int col, int w) {
    table()->setColumnWidth(col, w);
}
int TCustomGrid::RowHeights(int row) const {
    return table()->rowHeight(row);
}
void TCustomGrid::SetRowHeights(int row, int h) {
    table()->setRowHeight(row, h);
}

int TCustomGrid::Col() const {
    return lastCol_;
}
int TCustomGrid::Row() const {
    return lastRow_;
}

void TCustomGrid::SetCol(int c) {
    if (c < fixedCols_ || c >= ColCount()) throw EInvalidOperation("Grid index out of range");
    lastCol_ = c;
    syncing_ = true;
    table()->setCurrentCell(lastRow_, c);
    syncing_ = false;
}

void TCustomGrid::SetRow(int r) {
    if (r < fixedRows_ || r >= RowCount()) throw EInvalidOperation("Grid index out of range");
    lastRow_ = r;
    syncing_ = true;
    table()->setCurrentCell(r, lastCol_);
    syncing_ = false;
}

void TCustomGrid::SetSelection(TGridRect r) {
    selection_ = r;
    QTableWidget* t = table();
    syncing_ = true;
    t->clearSelection();
    if (r.Left >= 0 && r.Top >= 0 && r.Right < ColCount() && r.Bottom < RowCount() &&
        r.Left <= r.Right && r.Top <= r.Bottom)
        t->setRangeSelected(QTableWidgetSelectionRange(r.Top, r.Left, r.Bottom, r.Right), true);
    syncing_ = false;
}

void TCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
    QTableWidget* t = table();
    const QPoint p = t->viewport()->mapFrom(t, QPoint(x, y));
    const QModelIndex i = t->indexAt(p);
    col = i.isValid() ? i.column() : -1;
    row = i.isValid() ? i.row() : -1;
}

int TCustomGrid::VisibleColCount() const {
    QTableWidget* t = table();
    const int width = t->viewport()->width();
    int n = 0;
    for (int c = fixedCols_; c < ColCount(); ++c) {
        if (t->columnViewportPosition(c) + t->columnWidth(c) > width) break;
        if (t->columnViewportPosition(c) >= 0) ++n;
    }
    return n;
}

int TCustomGrid::VisibleRowCount() const {
    QTableWidget* t = table();
    const int height = t->viewport()->height();
    int n = 0;
    for (int r = fixedRows_; r < RowCount(); ++r) {
        if (t->rowViewportPosition(r) + t->rowHeight(r) > height) break;
        if (t->rowViewportPosition(r) >= 0) ++n;
    }
    return n;
}

void TCustomGrid::SetOptions(TGridOptions o) {
    options_ = o;
    refreshFixed();
}

TDrawGrid::TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {}

TStringGrid::~TStringGrid() = default;

std::string TStringGrid::Cells(int col, int row) const {
    QTableWidgetItem* it = table()->item(row, col);
    return it ? fromQt(it->text()) : std::string();
}

void TStringGrid::SetCells(int col, int row, const std::string& s) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    syncing_ = true;
    QTableWidgetItem* it = table()->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        table()->setItem(row, col, it);
    }
    it->setText(toQt(s));
    syncing_ = false;
}

TObject* TStringGrid::Objects(int col, int row) const {
    QTableWidgetItem* it = table()->item(row, col);
    return it ? static_cast<TObject*>(it->data(kObjectRole).value<void*>()) : nullptr;
}

void TStringGrid::SetObjects(int col, int row, TObject* obj) {
    if (QTableWidgetItem* it = table()->item(row, col))
        it->setData(kObjectRole, QVariant::fromValue(static_cast<void*>(obj)));
}

TStrings* TStringGrid::Cols(int col) {
    if (auto it = cols_.find(col); it != cols_.end()) return it->second.get();
    TWidgetStrings::Ops ops;
    ops.count = [this] { return RowCount(); };
    ops.get = [this, col](int i) { return Cells(col, i); };
    ops.put = [this, col](int i, const std::string& s) { SetCells(col, i, s); };
    ops.insert = [this, col](int i, const std::string& s) {
        if (i >= RowCount()) SetRowCount(i + 1);
        SetCells(col, i, s);
    };
    ops.remove = [this, col](int i) { SetCells(col, i, ""); };
    ops.clear = [this, col] {
        for (int i = 0; i < RowCount(); ++i) SetCells(col, i, "");
    };
    return (cols_[col] = std::make_unique<TWidgetStrings>(std::move(ops))).get();
}

TStrings* TStringGrid::Rows(int row) {
    if (auto it = rows_.find(row); it != rows_.end()) return it->second.get();
    TWidgetStrings::Ops ops;
    ops.count = [this] { return ColCount(); };
    ops.get = [this, row](int i) { return Cells(i, row); };
    ops.put = [this, row](int i, const std::string& s) { SetCells(i, row, s); };
    ops.insert = [this, row](int i, const std::string& s) {
        if (i >= ColCount()) SetColCount(i + 1);
        SetCells(i, row, s);
    };
    ops.remove = [this, row](int i) { SetCells(i, row, ""); };
    ops.clear = [this, row] {
        for (int i = 0; i < ColCount(); ++i) SetCells(i, row, "");
    };
    return (rows_[row] = std::make_unique<TWidgetStrings>(std::move(ops))).get();
}
