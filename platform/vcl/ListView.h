#pragma once
// List views (report rows with sub-items under column headers) and tree views
// (nodes with children), each on a QTreeWidget.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"

#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TListItems;
class TCustomListView;
class TTreeNodes;
class TCustomTreeView;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSortType { stNone, stData, stText, stBoth };

class TListColumn : public TCollectionItem {
    K_DECLARE_CLASS(TListColumn)
public:
    explicit TListColumn(TCollection* c);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    int Width() const { return width_; }
    void SetWidth(int w);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }
    void Assign(const TPersistent* source) override;

private:
    std::string caption_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = false;
    int tag_ = 0;
};

class TListColumns : public TCollection {
    K_DECLARE_CLASS(TListColumns)
public:
    explicit TListColumns(TCustomListView* owner);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int i) const { return static_cast<TListColumn*>(TCollection::Items(i)); }
};

class TListItem : public TPersistent {
    K_DECLARE_CLASS(TListItem)
public:
    explicit TListItem(TListItems* owner);
    ~TListItem() override;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    // The texts of the columns after the first; a live list.
    TStrings* SubItems() const { return subItems_.get(); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    // The picture of the list's StateImages shown before the item's own (-1: none).
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int i);
    void* Data() const { return data_; }
    void SetData(void* d) { data_ = d; }
    bool Selected() const;
    void SetSelected(bool on);
    bool Focused() const;
    void SetFocused(bool on);
    bool Checked() const;
    void SetChecked(bool on);
    int Index() const;
    TListItems* Owner() const { return owner_; }
    TCustomListView* ListView() const;
    void Delete();
    void MakeVisible(bool partialOk = true);
    void Assign(const TPersistent* source) override;
    QTreeWidgetItem* QtItem() const { return item_; }

private:
    friend class TListItems;
    friend class TCustomListView;
    void updateTexts();
    void updateIcon();
    TListItems* owner_;
    QTreeWidgetItem* item_;
    std::string caption_;
    std::unique_ptr<TStringList> subItems_;
    int imageIndex_ = -1, stateIndex_ = -1;
    void* data_ = nullptr;
};

class TListItems : public TPersistent {
    K_DECLARE_CLASS(TListItems)
public:
    explicit TListItems(TCustomListView* owner);
    ~TListItems() override;
    int Count() const { return int(items_.size()); }
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;
    void BeginUpdate();
    void EndUpdate();
    TCustomListView* Owner() const { return owner_; }
    void Assign(const TPersistent* source) override;

private:
    friend class TListItem;
    friend class TCustomListView;
    void removed(TListItem* item);
    TCustomListView* owner_;
    std::vector<TListItem*> items_;
    bool clearing_ = false;
};

class TCustomListView : public TWinControl {
    K_DECLARE_CLASS(TCustomListView)
public:
    explicit TCustomListView(TComponent* owner);
    ~TCustomListView() override;
    TListColumns* Columns() const { return columns_.get(); }
    TListItems* Items() const { return items_.get(); }
    void SetItems(const TListItems* i) { items_->Assign(i); }
    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle v);
    // The first selected item (nullptr for none); setting selects only it.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* item);
    int SelCount() const;
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool on) { rowSelect_ = on; }
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on) { hideSelection_ = on; }
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool on);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool on);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool on);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool on) { hotTrack_ = on; }
    bool FlatScrollBars() const { return flatScrollBars_; }
    void SetFlatScrollBars(bool on) { flatScrollBars_ = on; }
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* l);
    TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TCustomImageList* l) { SetRef(largeImages_, l); }
    // Pictures of the items' StateIndex, drawn left of their small images.
    TCustomImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TCustomImageList* l);
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType s);
    // Sorts by OnCompare, or by caption without regard to case.
    void AlphaSort();
    // Sorts with the caller's comparison (negative, 0, positive).
    void CustomSort(const std::function<int(TListItem*, TListItem*, int)>& compare, int data);
    TListItem* FindCaption(int start, const std::string& value, bool partial, bool inclusive,
                           bool wrap) const;
    TListItem* GetItemAt(int x, int y) const;
    TListItem* TopItem() const;
    // Rows that fit in the client area (at least 1), for paging.
    int VisibleRowCount() const;
    TLVSelectItemEvent OnSelectItem;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TNotifyEvent OnChange;
    // Captions are edited in place (F2, or a click on the selected item) in a
    // list that is not ReadOnly and has this handler when its items are added.
    TLVEditedEvent OnEdited;
    // Starts the in-place edit of an item's caption.
    void EditCaption(TListItem* item);

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    QPalette::ColorRole TextRole() const override { return QPalette::Text; }
    bool ClickOnMouseUp() const override { return true; }
    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TListItems;
    friend class TListItem;
    QTreeWidget* tree() const;
    void columnsChanged();
    void sortIfNeeded();
    void updateIcons();
    // The icon of column 0: the state picture's place, then the small image's.
    QSize iconSize() const;
    TListItem* itemOf(QTreeWidgetItem* i) const;
    std::unique_ptr<TListColumns> columns_;
    std::unique_ptr<TListItems> items_;
    TViewStyle viewStyle_ = vsIcon;
    bool multiSelect_ = false, rowSelect_ = false, gridLines_ = false, readOnly_ = false,
         hideSelection_ = true, showColumnHeaders_ = true, columnClick_ = true, checkboxes_ = false,
         hotTrack_ = false, flatScrollBars_ = false;
    TCustomImageList* smallImages_ = nullptr;
    TCustomImageList* largeImages_ = nullptr;
    TCustomImageList* stateImages_ = nullptr;
    TSortType sortType_ = stNone;
    int updating_ = 0;
    bool syncing_ = false;
};

class TListView : public TCustomListView {
    K_DECLARE_CLASS(TListView)
public:
    explicit TListView(TComponent* owner);
};

class TTreeNode : public TPersistent {
    K_DECLARE_CLASS(TTreeNode)
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode() override;
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t);
    void* Data() const { return data_; }
    void SetData(void* d) { data_ = d; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int i) { selectedIndex_ = i; }
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int i) { stateIndex_ = i; }
    TTreeNode* Parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    TTreeNode* Item(int index) const;
    // Position among its siblings.
    int Index() const;
    // Position in the whole tree, depth first.
    int AbsoluteIndex() const;
    int Level() const;
    bool HasChildren() const { return !children_.empty() || hasChildren_; }
    void SetHasChildren(bool on);
    bool Expanded() const;
    void SetExpanded(bool on);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool on);
    bool Focused() const;
    TTreeNode* GetFirstChild() const;
    TTreeNode* GetLastChild() const;
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node depth first (nullptr after the last).
    TTreeNode* GetNext() const;
    void Delete();
    void DeleteChildren();
    void MakeVisible();
    // Starts editing the text in place (selecting the node); false when the
    // tree does not edit or OnEditing refuses.
    bool EditText();
    TTreeNodes* Owner() const { return owner_; }
    TCustomTreeView* TreeView() const;
    QTreeWidgetItem* QtItem() const { return item_; }

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNodes* owner_;
    TTreeNode* parent_;
    QTreeWidgetItem* item_;
    std::vector<TTreeNode*> children_;
    std::string text_;
    void* data_ = nullptr;
    int imageIndex_ = -1, selectedIndex_ = -1, stateIndex_ = -1;
    bool hasChildren_ = false;
};

class TTreeNodes : public TPersistent {
    K_DECLARE_CLASS(TTreeNodes)
public:
    explicit TTreeNodes(TCustomTreeView* owner);
    ~TTreeNodes() override;
    // Every node, depth first.
    int Count() const;
    TTreeNode* Item(int index) const;
    TTreeNode* operator[](int index) const { return Item(index); }
    TTreeNode* GetFirstNode() const;
    // A node after the last sibling of sibling (at the top for nullptr).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
    // A node before sibling.
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
    void Delete(TTreeNode* node);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    TCustomTreeView* Owner() const { return owner_; }
    const std::vector<TTreeNode*>& TopLevel() const { return top_; }

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    TTreeNode* insertAt(TTreeNode* parent, int index, const std::string& text, void* data);
    TCustomTreeView* owner_;
    std::vector<TTreeNode*> top_;
    bool clearing_ = false;
};

class TCustomTreeView : public TWinControl {
    K_DECLARE_CLASS(TCustomTreeView)
public:
    explicit TCustomTreeView(TComponent* owner);
    ~TCustomTreeView() override;
    TTreeNodes* Items() const { return items_.get(); }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    TTreeNode* TopItem() const;
    TTreeNode* GetNodeAt(int x, int y) const;
    void FullExpand();
    void FullCollapse();
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool on) { showLines_ = on; }
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool on);
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool on);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on) { hideSelection_ = on; }
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool on) { hotTrack_ = on; }
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool on) { rowSelect_ = on; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* l);
    TCustomImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TCustomImageList* l) { SetRef(stateImages_, l); }
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType s);
    void AlphaSort();
    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandingEvent OnCollapsing;
    TTVChangedEvent OnExpanded;
    TTVChangedEvent OnCollapsed;
    // Texts are edited in place (F2, a click on the selected node) only in a
    // tree that is not read-only and has one of these handlers.
    TTVEditingEvent OnEditing;
    TTVEditedEvent OnEdited;
    bool IsEditing() const;

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    QPalette::ColorRole TextRole() const override { return QPalette::Text; }
    void Notification(TComponent* c, TOperation op) override;
    bool widgetEvent(QWidget* source, QEvent* e) override;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    QTreeWidget* tree() const;
    TTreeNode* nodeOf(QTreeWidgetItem* i) const;
    void applyImage(TTreeNode* n);
    friend class TreeEditDelegate;
    bool mayEdit(TTreeNode* n);
    QWidget* editor_ = nullptr; // the open in-place editor
    std::unique_ptr<TTreeNodes> items_;
    bool readOnly_ = false, showLines_ = true, showRoot_ = true, showButtons_ = true,
         hideSelection_ = true, hotTrack_ = false, rowSelect_ = false;
    TCustomImageList* images_ = nullptr;
    TCustomImageList* stateImages_ = nullptr;
    TSortType sortType_ = stNone;
    bool syncing_ = false;
    TTreeNode* current_ = nullptr;
};

class TTreeView : public TCustomTreeView {
    K_DECLARE_CLASS(TTreeView)
public:
    explicit TTreeView(TComponent* owner);
};

const TEnumInfo& ViewStyleIdents();
const TEnumInfo& SortTypeIdents();
