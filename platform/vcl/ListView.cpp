#include "platform/vcl/ListView.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ItemData.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

const TEnumInfo kViewStyle{
    "TViewStyle",
    {{"vsIcon", vsIcon}, {"vsSmallIcon", vsSmallIcon}, {"vsList", vsList}, {"vsReport", vsReport}}};
const TEnumInfo kSortType{
    "TSortType", {{"stNone", stNone}, {"stData", stData}, {"stText", stText}, {"stBoth", stBoth}}};

template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

// Items of the tree widget point back at their list item or node.
constexpr int kOwnerRole = Qt::UserRole + 77;

template <class T> T* backPointer(QTreeWidgetItem* i) {
    return i ? static_cast<T*>(i->data(0, kOwnerRole).value<void*>()) : nullptr;
}

Qt::Alignment qtAlign(TAlignment a) {
    return a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace

const TEnumInfo& ViewStyleIdents() {
    return kViewStyle;
}
const TEnumInfo& SortTypeIdents() {
    return kSortType;
}

static void defineColumn(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Caption", &TListColumn::Caption, &TListColumn::SetCaption);
    Prop(ci, "Width", &TListColumn::Width, &TListColumn::SetWidth);
    EnumProp(ci, "Alignment", AlignmentIdents(), &TListColumn::Alignment,
             &TListColumn::SetAlignment);
    Prop(ci, "AutoSize", &TListColumn::AutoSize, &TListColumn::SetAutoSize);
    Prop(ci, "Tag", &TListColumn::Tag, &TListColumn::SetTag);
}

static void defineListView(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Columns", &TCustomListView::Columns);
    ObjProp(ci, "Items", &TCustomListView::Items);
    EnumProp(ci, "ViewStyle", ViewStyleIdents(), &TCustomListView::ViewStyle,
             &TCustomListView::SetViewStyle);
    Prop(ci, "MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect);
    Prop(ci, "RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect);
    Prop(ci, "GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines);
    Prop(ci, "ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly);
    Prop(ci, "HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection);
    Prop(ci, "ShowColumnHeaders", &TCustomListView::ShowColumnHeaders,
         &TCustomListView::SetShowColumnHeaders);
    Prop(ci, "ColumnClick", &TCustomListView::ColumnClick, &TCustomListView::SetColumnClick);
    Prop(ci, "Checkboxes", &TCustomListView::Checkboxes, &TCustomListView::SetCheckboxes);
    Prop(ci, "HotTrack", &TCustomListView::HotTrack, &TCustomListView::SetHotTrack);
    Prop(ci, "FlatScrollBars", &TCustomListView::FlatScrollBars,
         &TCustomListView::SetFlatScrollBars);
    Prop(ci, "SelCount", &TCustomListView::SelCount, nullptr);
    RefProp(ci, "SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages);
    RefProp(ci, "LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages);
    RefProp(ci, "StateImages", &TCustomListView::StateImages, &TCustomListView::SetStateImages);
    EnumProp(ci, "SortType", SortTypeIdents(), &TCustomListView::SortType,
             &TCustomListView::SetSortType);
    Event(ci, "OnSelectItem", &TCustomListView::OnSelectItem);
    Event(ci, "OnColumnClick", &TCustomListView::OnColumnClick);
    Event(ci, "OnCompare", &TCustomListView::OnCompare);
    Event(ci, "OnChange", &TCustomListView::OnChange);
    factoryOf<TCustomListView>(ci);
}

static void defineTreeView(TClassInfo& ci) {
    using namespace vclprop;
    ObjProp(ci, "Items", &TCustomTreeView::Items);
    Prop(ci, "ReadOnly", &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly);
    Prop(ci, "ShowLines", &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines);
    Prop(ci, "ShowRoot", &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot);
    Prop(ci, "ShowButtons", &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons);
    Prop(ci, "HideSelection", &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection);
    Prop(ci, "HotTrack", &TCustomTreeView::HotTrack, &TCustomTreeView::SetHotTrack);
    Prop(ci, "RowSelect", &TCustomTreeView::RowSelect, &TCustomTreeView::SetRowSelect);
    RefProp(ci, "Images", &TCustomTreeView::Images, &TCustomTreeView::SetImages);
    RefProp(ci, "StateImages", &TCustomTreeView::StateImages, &TCustomTreeView::SetStateImages);
    EnumProp(ci, "SortType", SortTypeIdents(), &TCustomTreeView::SortType,
             &TCustomTreeView::SetSortType);
    Event(ci, "OnChange", &TCustomTreeView::OnChange);
    Event(ci, "OnChanging", &TCustomTreeView::OnChanging);
    Event(ci, "OnExpanding", &TCustomTreeView::OnExpanding);
    Event(ci, "OnCollapsing", &TCustomTreeView::OnCollapsing, "TTVCollapsingEvent");
    Event(ci, "OnExpanded", &TCustomTreeView::OnExpanded, "TTVExpandedEvent");
    Event(ci, "OnCollapsed", &TCustomTreeView::OnCollapsed, "TTVExpandedEvent");
    Event(ci, "OnEditing", &TCustomTreeView::OnEditing);
    Event(ci, "OnEdited", &TCustomTreeView::OnEdited);
    factoryOf<TCustomTreeView>(ci);
}

static void noDefine(TClassInfo&) {}

K_DEFINE_CLASS_INIT(TListColumn, TCollectionItem, defineColumn)
K_DEFINE_CLASS_INIT(TListColumns, TCollection, noDefine)
K_DEFINE_CLASS_INIT(TListItem, TPersistent, noDefine)
K_DEFINE_CLASS_INIT(TListItems, TPersistent, DefineListItemsData)
K_DEFINE_CLASS_INIT(TCustomListView, TWinControl, defineListView)
K_DEFINE_CLASS_INIT(TListView, TCustomListView, factoryOf<TListView>)
K_DEFINE_CLASS_INIT(TTreeNode, TPersistent, noDefine)
K_DEFINE_CLASS_INIT(TTreeNodes, TPersistent, DefineTreeNodesData)
K_DEFINE_CLASS_INIT(TCustomTreeView, TWinControl, defineTreeView)
K_DEFINE_CLASS_INIT(TTreeView, TCustomTreeView, factoryOf<TTreeView>)

// --- columns ---

TListColumn::TListColumn(TCollection* c) : TCollectionItem(c) {}

void TListColumn::SetCaption(const std::string& c) {
    caption_ = c;
    Changed();
}
void TListColumn::SetWidth(int w) {
    width_ = w;
    Changed();
}
void TListColumn::SetAlignment(TAlignment a) {
    alignment_ = a;
    Changed();
}

void TListColumn::Assign(const TPersistent* source) {
    if (auto c = dynamic_cast<const TListColumn*>(source)) {
        caption_ = c->caption_;
        width_ = c->width_;
        alignment_ = c->alignment_;
        autoSize_ = c->autoSize_;
        tag_ = c->tag_;
        Changed();
        return;
    }
    TCollectionItem::Assign(source);
}

TListColumns::TListColumns(TCustomListView*)
    : TCollection(TListColumn::StaticClassInfo(),
                  [](TCollection* c) { return new TListColumn(c); }) {}

// --- list items ---

TListItem::TListItem(TListItems* owner)
    : owner_(owner), item_(new QTreeWidgetItem), subItems_(std::make_unique<TStringList>()) {
    item_->setData(0, kOwnerRole, QVariant::fromValue(static_cast<void*>(this)));
    subItems_->OnChange = [this](TObject*) { updateTexts(); };
}

TListItem::~TListItem() {
    subItems_->OnChange = nullptr;
    if (owner_) owner_->removed(this);
    delete item_;
}

TCustomListView* TListItem::ListView() const {
    return owner_ ? owner_->Owner() : nullptr;
}

void TListItem::updateTexts() {
    item_->setText(0, toQt(caption_));
    int n = subItems_->Count();
    for (int i = 0; i < n; ++i) item_->setText(i + 1, toQt(subItems_->Strings(i)));
    for (int i = n + 1; i < item_->columnCount(); ++i) item_->setText(i, QString());
    if (TCustomListView* lv = ListView()) {
        for (int i = 0; i < lv->Columns()->Count() && i < item_->columnCount(); ++i)
            item_->setTextAlignment(i, qtAlign(lv->Columns()->Items(i)->Alignment()) |
                                           Qt::AlignVCenter);
    }
}

void TListItem::SetCaption(const std::string& c) {
    caption_ = c;
    updateTexts();
    if (TCustomListView* lv = ListView()) lv->sortIfNeeded();
}

void TListItem::SetImageIndex(int i) {
    imageIndex_ = i;
    updateIcon();
}

void TListItem::SetStateIndex(int i) {
    stateIndex_ = i;
    updateIcon();
}

void TListItem::updateIcon() {
    TCustomListView* lv = ListView();
    const TCustomImageList* small = lv ? lv->SmallImages() : nullptr;
    const TCustomImageList* state = lv ? lv->StateImages() : nullptr;
    const bool hasSmall = small && imageIndex_ >= 0 && imageIndex_ < small->Count();
    if (!state) {
        item_->setIcon(0,
                       hasSmall ? QIcon(QPixmap::fromImage(small->Image(imageIndex_))) : QIcon());
        return;
    }
    // The state picture's place is kept on every item (empty without a state),
    // so the captions line up.
    const QSize size = lv->iconSize();
    QImage icon(size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        if (stateIndex_ >= 0 && stateIndex_ < state->Count())
            p.drawImage(0, 0, state->Image(stateIndex_));
        if (hasSmall) p.drawImage(state->Width(), 0, small->Image(imageIndex_));
    }
    item_->setIcon(0, QIcon(QPixmap::fromImage(icon)));
}

bool TListItem::Selected() const {
    return item_->isSelected();
}

void TListItem::SetSelected(bool on) {
    TCustomListView* lv = ListView();
    if (lv && on && !lv->MultiSelect()) {
        lv->SetSelected(this);
        return;
    }
    item_->setSelected(on);
}

bool TListItem::Focused() const {
    TCustomListView* lv = ListView();
    return lv && lv->tree()->currentItem() == item_;
}

void TListItem::SetFocused(bool on) {
    if (TCustomListView* lv = ListView(); lv && on) lv->SetItemFocused(this);
}

bool TListItem::Checked() const {
    return item_->checkState(0) == Qt::Checked;
}

void TListItem::SetChecked(bool on) {
    item_->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

int TListItem::Index() const {
    return owner_ ? owner_->IndexOf(this) : -1;
}

void TListItem::Delete() {
    delete this;
}

void TListItem::MakeVisible(bool) {
    if (TCustomListView* lv = ListView()) lv->tree()->scrollToItem(item_);
}

void TListItem::Assign(const TPersistent* source) {
    if (auto i = dynamic_cast<const TListItem*>(source)) {
        caption_ = i->caption_;
        subItems_->Assign(i->subItems_.get());
        imageIndex_ = i->imageIndex_;
        stateIndex_ = i->stateIndex_;
        data_ = i->data_;
        updateTexts();
        updateIcon();
        return;
    }
    TPersistent::Assign(source);
}

TListItems::TListItems(TCustomListView* owner) : owner_(owner) {}

TListItems::~TListItems() {
    Clear();
}

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[size_t(index)];
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

TListItem* TListItems::Insert(int index) {
    index = std::clamp(index, 0, Count());
    auto* item = new TListItem(this);
    if (owner_->checkboxes_) item->item_->setCheckState(0, Qt::Unchecked);
    if (owner_->stateImages_) item->updateIcon();
    if (!owner_->readOnly_ && owner_->OnEdited)
        item->item_->setFlags(item->item_->flags() | Qt::ItemIsEditable);
    owner_->syncing_ = true;
    owner_->tree()->insertTopLevelItem(index, item->item_);
    owner_->syncing_ = false;
    items_.insert(items_.begin() + index, item);
    return item;
}

void TListItems::Delete(int index) {
    delete Item(index);
}

void TListItems::removed(TListItem* item) {
    if (clearing_) return;
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    owner_->syncing_ = true;
    int i = owner_->tree()->indexOfTopLevelItem(item->item_);
    if (i >= 0) owner_->tree()->takeTopLevelItem(i);
    owner_->syncing_ = false;
}

void TListItems::Clear() {
    clearing_ = true;
    auto items = std::move(items_);
    items_.clear();
    if (owner_->tree()) {
        owner_->syncing_ = true;
        while (owner_->tree()->topLevelItemCount() > 0) owner_->tree()->takeTopLevelItem(0);
        owner_->syncing_ = false;
    }
    for (auto* i : items) {
        i->owner_ = nullptr;
        delete i;
    }
    clearing_ = false;
}

int TListItems::IndexOf(const TListItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TListItems::BeginUpdate() {
    if (owner_->updating_++ == 0 && owner_->tree()) owner_->tree()->setUpdatesEnabled(false);
}

void TListItems::EndUpdate() {
    if (owner_->updating_ > 0 && --owner_->updating_ == 0) {
        if (owner_->tree()) owner_->tree()->setUpdatesEnabled(true);
        owner_->sortIfNeeded();
    }
}

void TListItems::Assign(const TPersistent* source) {
    if (auto s = dynamic_cast<const TListItems*>(source)) {
        BeginUpdate();
        Clear();
        for (auto* i : s->items_) Add()->Assign(i);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

// --- list views ---

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner, new QTreeWidget), columns_(std::make_unique<TListColumns>(this)),
      items_(std::make_unique<TListItems>(this)) {
    TrackRef(smallImages_);
    TrackRef(largeImages_);
    TrackRef(stateImages_);
    QTreeWidget* t = tree();
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setColumnCount(1);
    t->header()->setStretchLastSection(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    Watch(t->viewport());
    columns_->OnUpdate = [this](TCollection*, TCollectionItem*) { columnsChanged(); };
    QObject::connect(t, &QTreeWidget::itemSelectionChanged, Ctx(), [this] {
        if (syncing_) return;
        SafeCall(
            [this] {
                TListItem* s = Selected();
                if (OnSelectItem && s) OnSelectItem(this, s, true);
                if (OnChange) OnChange(this);
            },
            this);
    });
    QObject::connect(t->header(), &QHeaderView::sectionClicked, Ctx(), [this](int section) {
        SafeCall(
            [this, section] {
                if (columnClick_ && OnColumnClick && section < columns_->Count())
                    OnColumnClick(this, columns_->Items(section));
            },
            this);
    });
    t->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    QObject::connect(t, &QTreeWidget::itemChanged, Ctx(), [this](QTreeWidgetItem* qi, int column) {
        if (syncing_ || column != 0) return;
        TListItem* item = itemOf(qi);
        if (!item) return;
        const std::string typed = fromQt(qi->text(0));
        if (typed == item->caption_) return;
        SafeCall(
            [this, item, typed] {
                std::string s = typed;
                // The text stays as it was until the handler has run.
                syncing_ = true;
                item->updateTexts();
                syncing_ = false;
                if (OnEdited) OnEdited(this, item, s);
                syncing_ = true;
                item->caption_ = s;
                item->updateTexts();
                syncing_ = false;
            },
            this);
    });
    SetTabStop(true);
    SetColor(clWindow);
    SetViewStyle(vsIcon);
    SetBounds(0, 0, 250, 150);
}

void TCustomListView::EditCaption(TListItem* item) {
    if (item && (item->item_->flags() & Qt::ItemIsEditable)) tree()->editItem(item->item_, 0);
}

TCustomListView::~TCustomListView() {
    Destroying();
    columns_->OnUpdate = nullptr;
    items_->Clear();
}

QTreeWidget* TCustomListView::tree() const {
    return static_cast<QTreeWidget*>(Widget());
}

TListItem* TCustomListView::itemOf(QTreeWidgetItem* i) const {
    return backPointer<TListItem>(i);
}

void TCustomListView::columnsChanged() {
    QTreeWidget* t = tree();
    int n = std::max(1, columns_->Count());
    t->setColumnCount(n);
    QStringList labels;
    for (int i = 0; i < columns_->Count(); ++i) {
        TListColumn* c = columns_->Items(i);
        labels << toQt(c->Caption());
        t->header()->resizeSection(i, c->Width());
        t->setColumnHidden(i, c->Width() == 0);
    }
    if (!labels.isEmpty()) t->setHeaderLabels(labels);
    for (auto* it : items_->items_) it->updateTexts();
}

void TCustomListView::SetViewStyle(TViewStyle v) {
    viewStyle_ = v;
    tree()->setHeaderHidden(v != vsReport || !showColumnHeaders_);
}

void TCustomListView::SetShowColumnHeaders(bool on) {
    showColumnHeaders_ = on;
    SetViewStyle(viewStyle_);
}

void TCustomListView::SetColumnClick(bool on) {
    columnClick_ = on;
    tree()->header()->setSectionsClickable(on);
}

void TCustomListView::SetGridLines(bool on) {
    gridLines_ = on;
    tree()->setAlternatingRowColors(false);
}

void TCustomListView::SetCheckboxes(bool on) {
    checkboxes_ = on;
    for (auto* it : items_->items_)
        if (on)
            it->item_->setCheckState(0, Qt::Unchecked);
        else
            it->item_->setData(0, Qt::CheckStateRole, QVariant());
}

void TCustomListView::SetMultiSelect(bool on) {
    multiSelect_ = on;
    tree()->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                : QAbstractItemView::SingleSelection);
}

void TCustomListView::SetSmallImages(TCustomImageList* l) {
    SetRef(smallImages_, l);
    updateIcons();
}

void TCustomListView::SetStateImages(TCustomImageList* l) {
    SetRef(stateImages_, l);
    updateIcons();
}

QSize TCustomListView::iconSize() const {
    if (!stateImages_) return tree()->iconSize();
    const int w = stateImages_->Width() + (smallImages_ ? smallImages_->Width() : 0);
    const int h = std::max(stateImages_->Height(), smallImages_ ? smallImages_->Height() : 0);
    return QSize(w, h);
}

void TCustomListView::updateIcons() {
    // Without state pictures the style's icon size serves the small images.
    if (stateImages_)
        tree()->setIconSize(iconSize());
    else
        tree()->setIconSize(QSize());
    for (auto* it : items_->items_) it->updateIcon();
}

void TCustomListView::Notification(TComponent* c, TOperation op) {
    TWinControl::Notification(c, op);
}

TListItem* TCustomListView::Selected() const {
    for (auto* it : items_->items_)
        if (it->item_->isSelected()) return it;
    return nullptr;
}

void TCustomListView::SetSelected(TListItem* item) {
    QTreeWidget* t = tree();
    syncing_ = true;
    t->clearSelection();
    if (item) {
        t->setCurrentItem(item->item_);
        item->item_->setSelected(true);
    }
    syncing_ = false;
    if (item && OnSelectItem) OnSelectItem(this, item, true);
}

TListItem* TCustomListView::ItemFocused() const {
    return itemOf(tree()->currentItem());
}

void TCustomListView::SetItemFocused(TListItem* item) {
    syncing_ = true;
    tree()->setCurrentItem(item ? item->item_ : nullptr, 0, QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

int TCustomListView::SelCount() const {
    return int(tree()->selectedItems().size());
}

void TCustomListView::SetSortType(TSortType s) {
    sortType_ = s;
    sortIfNeeded();
}

void TCustomListView::sortIfNeeded() {
    if (sortType_ != stNone && updating_ == 0) AlphaSort();
}

void TCustomListView::CustomSort(const std::function<int(TListItem*, TListItem*, int)>& compare,
                                 int data) {
    auto& v = items_->items_;
    std::stable_sort(v.begin(), v.end(),
                     [&](TListItem* a, TListItem* b) { return compare(a, b, data) < 0; });
    QTreeWidget* t = tree();
    syncing_ = true;
    std::vector<TListItem*> selected;
    for (auto* it : v)
        if (it->item_->isSelected()) selected.push_back(it);
    QTreeWidgetItem* current = t->currentItem();
    while (t->topLevelItemCount() > 0) t->takeTopLevelItem(0);
    for (auto* it : v) t->addTopLevelItem(it->item_);
    for (auto* it : selected) it->item_->setSelected(true);
    if (current) t->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void TCustomListView::AlphaSort() {
    if (OnCompare)
        CustomSort(
            [this](TListItem* a, TListItem* b, int data) {
                int r = 0;
                OnCompare(this, a, b, data, r);
                return r;
            },
            0);
    else
        CustomSort([](TListItem* a, TListItem* b,
                      int) { return AnsiCompareText(a->Caption(), b->Caption()); },
                   0);
}

TListItem* TCustomListView::FindCaption(int start, const std::string& value, bool partial,
                                        bool inclusive, bool wrap) const {
    int n = items_->Count();
    if (n == 0) return nullptr;
    int i = inclusive ? start : start + 1;
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= n) {
            if (!wrap) return nullptr;
            i = 0;
        }
        const std::string& c = items_->Item(i)->Caption();
        if (partial ? AnsiSameText(c.substr(0, value.size()), value) : AnsiSameText(c, value))
            return items_->Item(i);
    }
    return nullptr;
}

TListItem* TCustomListView::GetItemAt(int x, int y) const {
    QTreeWidget* t = tree();
    QPoint vp = t->viewport()->mapFrom(t, QPoint(x, y));
    return itemOf(t->itemAt(vp));
}

TListItem* TCustomListView::TopItem() const {
    return itemOf(tree()->itemAt(QPoint(2, 2)));
}

int TCustomListView::VisibleRowCount() const {
    QTreeWidget* t = tree();
    int row = t->topLevelItemCount() ? t->visualItemRect(t->topLevelItem(0)).height() : 0;
    if (row <= 0) row = t->fontMetrics().height() + 2;
    int n = t->viewport()->height() / row;
    return n < 1 ? 1 : n;
}

TListView::TListView(TComponent* owner) : TCustomListView(owner) {}

// --- tree nodes ---

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent)
    : owner_(owner), parent_(parent), item_(new QTreeWidgetItem) {
    item_->setData(0, kOwnerRole, QVariant::fromValue(static_cast<void*>(this)));
    // The tree's delegate decides per node whether an edit starts.
    item_->setFlags(item_->flags() | Qt::ItemIsEditable);
}

TTreeNode::~TTreeNode() {
    // Children first; then out of the parent's list and the widget.
    while (!children_.empty()) delete children_.back();
    if (owner_ && !owner_->clearing_) {
        TCustomTreeView* tv = owner_->owner_;
        if (tv->current_ == this) tv->current_ = nullptr;
        auto& siblings = parent_ ? parent_->children_ : owner_->top_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        tv->syncing_ = true;
        if (parent_)
            parent_->item_->removeChild(item_);
        else if (tv->tree()) {
            int i = tv->tree()->indexOfTopLevelItem(item_);
            if (i >= 0) tv->tree()->takeTopLevelItem(i);
        }
        tv->syncing_ = false;
    }
    delete item_;
}

TCustomTreeView* TTreeNode::TreeView() const {
    return owner_ ? owner_->owner_ : nullptr;
}

void TTreeNode::SetText(const std::string& t) {
    text_ = t;
    item_->setText(0, toQt(t));
}

void TTreeNode::SetImageIndex(int i) {
    imageIndex_ = i;
    if (TCustomTreeView* tv = TreeView()) tv->applyImage(this);
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return children_[size_t(index)];
}

int TTreeNode::Index() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->top_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : int(it - siblings.begin());
}

int TTreeNode::AbsoluteIndex() const {
    int n = 0;
    for (TTreeNode* p = owner_->GetFirstNode(); p; p = p->GetNext(), ++n)
        if (p == this) return n;
    return -1;
}

int TTreeNode::Level() const {
    int l = 0;
    for (TTreeNode* p = parent_; p; p = p->parent_) ++l;
    return l;
}

void TTreeNode::SetHasChildren(bool on) {
    hasChildren_ = on;
    item_->setChildIndicatorPolicy(on ? QTreeWidgetItem::ShowIndicator
                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TTreeNode::Expanded() const {
    return item_->isExpanded();
}

void TTreeNode::SetExpanded(bool on) {
    TCustomTreeView* tv = TreeView();
    bool allow = true;
    if (tv && on && tv->OnExpanding) tv->OnExpanding(tv, this, allow);
    if (tv && !on && tv->OnCollapsing) tv->OnCollapsing(tv, this, allow);
    if (!allow) return;
    if (tv) tv->syncing_ = true;
    item_->setExpanded(on);
    if (tv) tv->syncing_ = false;
    if (tv && on && tv->OnExpanded) tv->OnExpanded(tv, this);
    if (tv && !on && tv->OnCollapsed) tv->OnCollapsed(tv, this);
}

void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (auto* c : children_) c->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    SetExpanded(false);
    if (recurse)
        for (auto* c : children_) c->Collapse(true);
}

bool TTreeNode::Selected() const {
    return TreeView() && TreeView()->Selected() == this;
}

void TTreeNode::SetSelected(bool on) {
    if (TCustomTreeView* tv = TreeView()) tv->SetSelected(on ? this : nullptr);
}

bool TTreeNode::Focused() const {
    return Selected();
}

TTreeNode* TTreeNode::GetFirstChild() const {
    return children_.empty() ? nullptr : children_.front();
}
TTreeNode* TTreeNode::GetLastChild() const {
    return children_.empty() ? nullptr : children_.back();
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->top_;
    int i = Index();
    return i >= 0 && i + 1 < int(siblings.size()) ? siblings[size_t(i) + 1] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->top_;
    int i = Index();
    return i > 0 ? siblings[size_t(i) - 1] : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
    if (!children_.empty()) return children_.front();
    for (const TTreeNode* n = this; n; n = n->parent_)
        if (TTreeNode* s = n->GetNextSibling()) return s;
    return nullptr;
}

void TTreeNode::Delete() {
    delete this;
}

void TTreeNode::DeleteChildren() {
    while (!children_.empty()) delete children_.back();
}

bool TTreeNode::EditText() {
    TCustomTreeView* tv = TreeView();
    if (!tv) return false;
    tv->SetSelected(this);
    tv->tree()->editItem(item_, 0);
    return tv->IsEditing();
}

void TTreeNode::MakeVisible() {
    for (TTreeNode* p = parent_; p; p = p->parent_) p->item_->setExpanded(true);
    if (TCustomTreeView* tv = TreeView()) tv->tree()->scrollToItem(item_);
}

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : owner_(owner) {}

TTreeNodes::~TTreeNodes() {
    Clear();
}

int TTreeNodes::Count() const {
    int n = 0;
    for (TTreeNode* p = GetFirstNode(); p; p = p->GetNext()) ++n;
    return n;
}

TTreeNode* TTreeNodes::Item(int index) const {
    int n = 0;
    for (TTreeNode* p = GetFirstNode(); p; p = p->GetNext(), ++n)
        if (n == index) return p;
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

TTreeNode* TTreeNodes::GetFirstNode() const {
    return top_.empty() ? nullptr : top_.front();
}

TTreeNode* TTreeNodes::insertAt(TTreeNode* parent, int index, const std::string& text, void* data) {
    auto* n = new TTreeNode(this, parent);
    n->SetText(text);
    n->data_ = data;
    auto& siblings = parent ? parent->children_ : top_;
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, n);
    owner_->syncing_ = true;
    if (parent)
        parent->item_->insertChild(index, n->item_);
    else
        owner_->tree()->insertTopLevelItem(index, n->item_);
    owner_->syncing_ = false;
    if (owner_->sortType_ != stNone) owner_->AlphaSort();
    return n;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    return AddObject(sibling, text, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return insertAt(parent, int((parent ? parent->children_ : top_).size()), text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return insertAt(sibling ? sibling->parent_ : nullptr, 0, text, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
    return insertAt(parent, int((parent ? parent->children_ : top_).size()), text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) {
    return insertAt(parent, 0, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (!sibling) return Add(nullptr, text);
    return insertAt(sibling->parent_, sibling->Index(), text, nullptr);
}

void TTreeNodes::Delete(TTreeNode* node) {
    delete node;
}

void TTreeNodes::Clear() {
    owner_->current_ = nullptr;
    while (!top_.empty()) delete top_.back();
}

void TTreeNodes::BeginUpdate() {
    if (owner_->tree()) owner_->tree()->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
    if (owner_->tree()) owner_->tree()->setUpdatesEnabled(true);
}

// --- tree views ---

// Asks the tree view before an editor opens and hands the edited text to
// OnEdited, which may change it, before the node takes it.
class TreeEditDelegate : public QStyledItemDelegate {
public:
    explicit TreeEditDelegate(TCustomTreeView* tv) : QStyledItemDelegate(tv->Widget()), tv_(tv) {
        QObject::connect(this, &QAbstractItemDelegate::closeEditor, tv->Ctx(), [tv](QWidget* e) {
            if (tv->editor_ == e) tv->editor_ = nullptr;
        });
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        TTreeNode* n = tv_->nodeOf(tv_->tree()->itemFromIndex(index));
        bool allow = false;
        SafeCall([&] { allow = n && tv_->mayEdit(n); }, tv_);
        if (!allow) return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        tv_->editor_ = editor;
        TCustomTreeView* tv = tv_;
        QObject::connect(editor, &QObject::destroyed, tv->Ctx(), [tv, editor] {
            if (tv->editor_ == editor) tv->editor_ = nullptr;
        });
        return editor;
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        TTreeNode* n = tv_->nodeOf(tv_->tree()->itemFromIndex(index));
        if (!line || !n) return;
        std::string text = fromQt(line->text());
        SafeCall(
            [&] {
                if (tv_->OnEdited) tv_->OnEdited(tv_, n, text);
                n->SetText(text);
            },
            tv_);
    }

private:
    TCustomTreeView* tv_;
};

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TWinControl(owner, new QTreeWidget), items_(std::make_unique<TTreeNodes>(this)) {
    TrackRef(images_);
    TrackRef(stateImages_);
    QTreeWidget* t = tree();
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    Watch(t->viewport());
    QObject::connect(t, &QTreeWidget::currentItemChanged, Ctx(),
                     [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
                         if (syncing_) return;
                         SafeCall(
                             [this, cur] {
                                 TTreeNode* n = nodeOf(cur);
                                 if (n == current_) return;
                                 current_ = n;
                                 if (OnChange) OnChange(this, n);
                             },
                             this);
                     });
    QObject::connect(t, &QTreeWidget::itemExpanded, Ctx(), [this](QTreeWidgetItem* i) {
        if (syncing_) return;
        SafeCall(
            [this, i] {
                // The user opened the node: OnExpanding may still refuse it.
                TTreeNode* n = nodeOf(i);
                bool allow = true;
                if (OnExpanding && n) OnExpanding(this, n, allow);
                if (!allow) {
                    syncing_ = true;
                    i->setExpanded(false);
                    syncing_ = false;
                    return;
                }
                if (OnExpanded) OnExpanded(this, n);
            },
            this);
    });
    QObject::connect(t, &QTreeWidget::itemCollapsed, Ctx(), [this](QTreeWidgetItem* i) {
        if (syncing_) return;
        SafeCall(
            [this, i] {
                if (OnCollapsed) OnCollapsed(this, nodeOf(i));
            },
            this);
    });
    t->setItemDelegate(new TreeEditDelegate(this));
    t->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
}

bool TCustomTreeView::mayEdit(TTreeNode* n) {
    if (readOnly_ || (!OnEditing && !OnEdited)) return false;
    bool allow = true;
    if (OnEditing) OnEditing(this, n, allow);
    return allow;
}

bool TCustomTreeView::IsEditing() const {
    return editor_ != nullptr;
}

TCustomTreeView::~TCustomTreeView() {
    Destroying();
    syncing_ = true;
    items_->Clear();
}

QTreeWidget* TCustomTreeView::tree() const {
    return static_cast<QTreeWidget*>(Widget());
}

TTreeNode* TCustomTreeView::nodeOf(QTreeWidgetItem* i) const {
    return backPointer<TTreeNode>(i);
}

void TCustomTreeView::applyImage(TTreeNode* n) {
    int i = n->ImageIndex();
    if (images_ && i >= 0 && i < images_->Count())
        n->QtItem()->setIcon(0, QIcon(QPixmap::fromImage(images_->Image(i))));
    else
        n->QtItem()->setIcon(0, QIcon());
}

void TCustomTreeView::SetImages(TCustomImageList* l) {
    SetRef(images_, l);
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext()) applyImage(n);
}

void TCustomTreeView::Notification(TComponent* c, TOperation op) {
    TWinControl::Notification(c, op);
}

bool TCustomTreeView::widgetEvent(QWidget* source, QEvent* e) {
    // OnChanging may refuse a selection the mouse asks for.
    if (source == tree()->viewport() && e->type() == QEvent::MouseButtonPress && OnChanging) {
        auto* me = static_cast<QMouseEvent*>(e);
        TTreeNode* n = nodeOf(tree()->itemAt(me->position().toPoint()));
        if (n && n != current_) {
            bool allow = true;
            OnChanging(this, n, allow);
            if (!allow) return true;
        }
    }
    return TWinControl::widgetEvent(source, e);
}

TTreeNode* TCustomTreeView::Selected() const {
    return current_;
}

void TCustomTreeView::SetSelected(TTreeNode* node) {
    if (node == current_) return;
    syncing_ = true;
    tree()->setCurrentItem(node ? node->QtItem() : nullptr);
    if (!node) tree()->clearSelection();
    syncing_ = false;
    current_ = node;
    if (OnChange) OnChange(this, node);
}

TTreeNode* TCustomTreeView::TopItem() const {
    return nodeOf(tree()->itemAt(QPoint(2, 2)));
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const {
    QTreeWidget* t = tree();
    return nodeOf(t->itemAt(t->viewport()->mapFrom(t, QPoint(x, y))));
}

void TCustomTreeView::FullExpand() {
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext()) n->SetExpanded(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* n = items_->GetFirstNode(); n; n = n->GetNext()) n->SetExpanded(false);
}

void TCustomTreeView::SetShowRoot(bool on) {
    showRoot_ = on;
    tree()->setRootIsDecorated(on);
}

void TCustomTreeView::SetShowButtons(bool on) {
    showButtons_ = on;
    tree()->setItemsExpandable(true);
}

void TCustomTreeView::SetSortType(TSortType s) {
    sortType_ = s;
    if (s != stNone) AlphaSort();
}

void TCustomTreeView::AlphaSort() {
    std::function<void(std::vector<TTreeNode*>&, QTreeWidgetItem*)> sortLevel =
        [&](std::vector<TTreeNode*>& v, QTreeWidgetItem* parent) {
            std::stable_sort(v.begin(), v.end(), [](TTreeNode* a, TTreeNode* b) {
                return AnsiCompareText(a->Text(), b->Text()) < 0;
            });
            syncing_ = true;
            for (auto* n : v) {
                if (parent)
                    parent->removeChild(n->QtItem());
                else {
                    int i = tree()->indexOfTopLevelItem(n->QtItem());
                    if (i >= 0) tree()->takeTopLevelItem(i);
                }
            }
            for (auto* n : v) {
                if (parent)
                    parent->addChild(n->QtItem());
                else
                    tree()->addTopLevelItem(n->QtItem());
            }
            syncing_ = false;
            for (auto* n : v) sortLevel(n->children_, n->QtItem());
        };
    sortLevel(items_->top_, nullptr);
    if (current_) {
        syncing_ = true;
        tree()->setCurrentItem(current_->QtItem());
        syncing_ = false;
    }
}

TTreeView::TTreeView(TComponent* owner) : TCustomTreeView(owner) {}
