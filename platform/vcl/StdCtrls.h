#pragma once
// Standard controls: labels, edits, memos, buttons, check and radio buttons,
// list and combo boxes, scroll bars, group boxes. Members live on the class
// that declares them in the original library (TCustomEdit, TCustomLabel ...),
// so an object made by a base-class constructor answers them all.
#include "platform/vcl/Controls.h"

#include <functional>
#include <memory>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QListWidget;
class QComboBox;
class QScrollBar;
class QGroupBox;
class QStyle;
class TBasicAction;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TLeftRight { taLeft = 0, taRight = 1 };

// A string list that is a view on a widget's lines or items: reading asks the
// widget, writing changes it, and assigning another list copies its lines.
class TWidgetStrings : public TStrings {
    K_DECLARE_CLASS(TWidgetStrings)
public:
    struct Ops {
        std::function<int()> count;
        std::function<std::string(int)> get;
        std::function<void(int, const std::string&)> put;
        std::function<void(int, const std::string&)> insert;
        std::function<void(int)> remove;
        std::function<void()> clear;
        std::function<void(std::string_view)> setText; // optional: whole text at once
    };
    explicit TWidgetStrings(Ops ops);

    int Count() const override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const std::string& s) override;
    void InsertObject(int index, const std::string& s, TObject* obj) override;
    int Add(const std::string& s) override;
    int AddObject(const std::string& s, TObject* obj) override;
    void Exchange(int index1, int index2) override;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    // Told after every change.
    TNotifyEvent OnChange;

protected:
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* obj) override;
    void SetTextStr(std::string_view text) override;
    void SetUpdateState(bool updating) override;

private:
    void check(int index) const;
    void changed();
    Ops ops_;
    std::vector<TObject*> objects_;
    bool sorted_ = false;
};

class TCustomLabel : public TGraphicControl {
    K_DECLARE_CLASS(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* c) { SetRef(focusControl_, c); }
    void Loaded() override;

protected:
    void TextChanged() override;
    void ApplyFont() override;
    void ApplyColor() override;

private:
    QLabel* label() const;
    void update();
    void adjustSize();
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true, showAccelChar_ = true, transparent_ = false, wordWrap_ = false;
    TTextLayout layout_ = tlTop;
    TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
    K_DECLARE_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner);
};

// A label with an optional frame, as the information dialogs show their figures.
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
const TEnumInfo& StaticBorderStyleIdents();

class TStaticText : public TCustomLabel {
    K_DECLARE_CLASS(TStaticText)
public:
    explicit TStaticText(TComponent* owner);
    TStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle b);

private:
    TStaticBorderStyle borderStyle_ = sbsNone;
};

// One-line edits (QLineEdit) and memos (QPlainTextEdit) share these members;
// selection positions count a line end as two characters (CR LF).
class TCustomEdit : public TWinControl {
    K_DECLARE_CLASS(TCustomEdit)
public:
    explicit TCustomEdit(TComponent* owner);
    ~TCustomEdit() override;

    void Clear();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    bool Modified() const;
    void SetModified(bool on);
    int SelStart() const;
    void SetSelStart(int pos);
    int SelLength() const;
    void SetSelLength(int len);
    std::string SelText() const;
    void SetSelText(const std::string& s);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    // #0 when the text is shown as typed.
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    bool OEMConvert() const { return oemConvert_; }
    void SetOEMConvert(bool on) { oemConvert_ = on; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on) { hideSelection_ = on; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    TNotifyEvent OnChange;

protected:
    TCustomEdit(TComponent* owner, QWidget* widget);
    std::string GetText() const override;
    void TextChanged() override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    QPalette::ColorRole TextRole() const override { return QPalette::Text; }
    virtual void Change();
    QLineEdit* line() const { return line_; }
    QPlainTextEdit* plain() const { return plain_; }
    bool DoEnterSelect();

private:
    void init();
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    int maxLength_ = 0;
    bool readOnly_ = false;
    TEditCharCase charCase_ = ecNormal;
    char passwordChar_ = '\0';
    bool autoSelect_ = true, autoSize_ = true, oemConvert_ = false, hideSelection_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    std::unique_ptr<QStyle> passwordStyle_;
    bool settingText_ = false;
};

class TEdit : public TCustomEdit {
    K_DECLARE_CLASS(TEdit)
public:
    explicit TEdit(TComponent* owner);
};

class TCustomMemo : public TCustomEdit {
    K_DECLARE_CLASS(TCustomMemo)
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;
    TStrings* Lines() const { return lines_.get(); }
    // Copies the given list's lines.
    void SetLines(const TStrings* s) { lines_->Assign(s); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool on) { wantReturns_ = on; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool on);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // Caret line and column, 0-based (the original's CaretPos).
    TPoint CaretPos() const;

protected:
    bool WantsReturn() const override { return wantReturns_; }
    bool KeyDown(uint16_t& key, TShiftState shift) override;

private:
    std::unique_ptr<TWidgetStrings> lines_;
    TAlignment alignment_ = taLeftJustify;
    TScrollStyle scrollBars_ = ssNone;
    bool wantReturns_ = true, wantTabs_ = false, wordWrap_ = true;
};

class TMemo : public TCustomMemo {
    K_DECLARE_CLASS(TMemo)
public:
    explicit TMemo(TComponent* owner);
};

class TButtonControl : public TWinControl {
    K_DECLARE_CLASS(TButtonControl)
public:
    explicit TButtonControl(TComponent* owner);
    ~TButtonControl() override;
    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* a);
    virtual void ActionChanged();
    void Click() override;

protected:
    TButtonControl(TComponent* owner, QWidget* widget);
    bool ClickOnMouseUp() const override { return false; }
    bool clicking_ = false;

private:
    TBasicAction* action_ = nullptr;
};

class TButton : public TButtonControl {
    K_DECLARE_CLASS(TButton)
public:
    explicit TButton(TComponent* owner);
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    // Sets the form's ModalResult, then runs OnClick.
    void Click() override;
    bool IsDialogButton(bool cancel, bool asFocused) const override;

protected:
    std::string GetText() const override;
    void TextChanged() override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Button; }
    QPalette::ColorRole TextRole() const override { return QPalette::ButtonText; }

private:
    QPushButton* button() const;
    bool default_ = false, cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

class TCustomCheckBox : public TButtonControl {
    K_DECLARE_CLASS(TCustomCheckBox)
public:
    explicit TCustomCheckBox(TComponent* owner);
    // Setting Checked or State runs OnClick, as the original does.
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool on) { SetState(on ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool on);
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight a);

protected:
    std::string GetText() const override;
    void TextChanged() override;

private:
    QCheckBox* box() const;
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TLeftRight alignment_ = taRight;
    bool syncing_ = false;
};

class TCheckBox : public TCustomCheckBox {
    K_DECLARE_CLASS(TCheckBox)
public:
    explicit TCheckBox(TComponent* owner);
};

// Radio buttons with the same parent form one group.
class TRadioButton : public TButtonControl {
    K_DECLARE_CLASS(TRadioButton)
public:
    explicit TRadioButton(TComponent* owner);
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight a);

protected:
    std::string GetText() const override;
    void TextChanged() override;

private:
    QRadioButton* radio() const;
    bool checked_ = false;
    TLeftRight alignment_ = taRight;
    bool syncing_ = false;
};

class TCustomListBox : public TWinControl {
    K_DECLARE_CLASS(TCustomListBox)
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;
    TStrings* Items() const { return items_.get(); }
    void SetItems(const TStrings* s) { items_->Assign(s); }
    int ItemIndex() const;
    void SetItemIndex(int i);
    int TopIndex() const;
    void SetTopIndex(int i);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;
    void Clear() { items_->Clear(); }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool on);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool on) { items_->SetSorted(on); }
    int Columns() const { return columns_; }
    void SetColumns(int n);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int w) { tabWidth_ = w; }
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool on) { integralHeight_ = on; }
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle s);
    // The item at a client point, -1 when none (or, with existing false, the
    // count past the last item).
    int ItemAtPos(TPoint p, bool existing) const;
    TRect ItemRect(int index) const;
    // Owner-drawn styles paint every item through DrawItem on this canvas.
    TCanvas* Canvas() const { return canvas_.get(); }
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;
    bool OwnerDraw() const { return style_ != lbStandard; }

protected:
    TCustomListBox(TComponent* owner, QListWidget* widget);
    // Without OnDrawItem: the item's text on the filled rectangle.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    // Variable style only; height starts as ItemHeight.
    virtual void MeasureItem(int index, int& height);
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    QPalette::ColorRole TextRole() const override { return QPalette::Text; }
    bool ClickOnMouseUp() const override { return false; }
    QListWidget* list() const;

private:
    friend class OwnerDrawDelegate;
    void init();
    void relayoutItems();
    std::unique_ptr<TWidgetStrings> items_;
    std::unique_ptr<TCanvas> canvas_;
    bool multiSelect_ = false, extendedSelect_ = true, integralHeight_ = false;
    int columns_ = 0, itemHeight_ = 13, tabWidth_ = 0;
    TListBoxStyle style_ = lbStandard;
    bool syncing_ = false;
};

class TListBox : public TCustomListBox {
    K_DECLARE_CLASS(TListBox)
public:
    explicit TListBox(TComponent* owner);
};

class TCheckListBox : public TCustomListBox {
    K_DECLARE_CLASS(TCheckListBox)
public:
    explicit TCheckListBox(TComponent* owner);
    bool Checked(int index) const;
    void SetChecked(int index, bool on);
    TCheckBoxState State(int index) const;
    void SetState(int index, TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool on) { allowGrayed_ = on; }
    TNotifyEvent OnClickCheck;

private:
    bool allowGrayed_ = false;
};

class TCustomComboBox : public TWinControl {
    K_DECLARE_CLASS(TCustomComboBox)
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;
    TStrings* Items() const { return items_.get(); }
    void SetItems(const TStrings* s) { items_->Assign(s); }
    int ItemIndex() const;
    void SetItemIndex(int i);
    bool DroppedDown() const;
    void SetDroppedDown(bool on);
    void SelectAll();
    int SelStart() const;
    void SetSelStart(int p);
    int SelLength() const;
    void SetSelLength(int n);
    std::string SelText() const;
    void SetSelText(const std::string& s);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool on) { items_->SetSorted(on); }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int n);
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    // Owner-drawn styles paint the list's items and the closed face (state
    // odComboBoxEdit) through DrawItem on this canvas.
    TCanvas* Canvas() const { return canvas_.get(); }
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;
    bool OwnerDraw() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
    bool widgetEvent(QWidget* source, QEvent* e) override;

protected:
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    std::string GetText() const override;
    void TextChanged() override;
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    QPalette::ColorRole TextRole() const override { return QPalette::Text; }
    bool ClickOnMouseUp() const override { return false; }
    QComboBox* combo() const;
    // The line editor of an editable style now, not when first shown.
    void MakeEditor();
    // For subclasses that follow the editor's signals from the start: the
    // editor is made at once, now and at every change to an editable style.
    void KeepEditor() {
        deferEditor_ = false;
        MakeEditor();
    }

private:
    friend class OwnerDrawDelegate;
    void paintFace();
    // An editable style keeps its text here until the widget is first shown
    // or the editor is needed: the line editor, its completer and the drop-down
    // view cost more than the rest of the control, and most combo boxes of the
    // start-up forms are never shown.
    bool editPending() const { return editPending_; }
    void tellFontChange();
    std::unique_ptr<TWidgetStrings> items_;
    std::unique_ptr<TCanvas> canvas_;
    QPointer<class QAbstractItemDelegate> standardDelegate_;
    QPointer<class QAbstractItemDelegate> ownerDelegate_;
    TComboBoxStyle style_ = csDropDown;
    int itemHeight_ = 16, maxLength_ = 0, dropDownCount_ = 8;
    bool syncing_ = false;
    bool editPending_ = false, deferEditor_ = true;
    bool shown_ = false, fontChangeWaits_ = false;
    QString pendingText_;
    QPalette editorPalette_;
};

class TComboBox : public TCustomComboBox {
    K_DECLARE_CLASS(TComboBox)
public:
    explicit TComboBox(TComponent* owner);
};

class TScrollBar : public TWinControl {
    K_DECLARE_CLASS(TScrollBar)
public:
    explicit TScrollBar(TComponent* owner);
    int Kind() const { return kind_; }
    void SetKind(int k);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Position() const { return position_; }
    void SetPosition(int v);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int v);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int v);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int v);
    TNotifyEvent OnChange;

private:
    QScrollBar* bar() const;
    void apply();
    int kind_ = 0, min_ = 0, max_ = 100, position_ = 0, smallChange_ = 1, largeChange_ = 1,
        pageSize_ = 0;
    bool syncing_ = false;
};

class TCustomGroupBox : public TCustomControl {
    K_DECLARE_CLASS(TCustomGroupBox)
public:
    explicit TCustomGroupBox(TComponent* owner);
    TRect AlignRect() const override;

protected:
    TCustomGroupBox(TComponent* owner, QWidget* widget);
    std::string GetText() const override;
    void TextChanged() override;
    QGroupBox* box() const;
};

class TGroupBox : public TCustomGroupBox {
    K_DECLARE_CLASS(TGroupBox)
public:
    explicit TGroupBox(TComponent* owner);
};

const TEnumInfo& EditCharCaseIdents();
const TEnumInfo& ScrollStyleIdents();
const TEnumInfo& ComboBoxStyleIdents();
const TEnumInfo& CheckBoxStateIdents();
const TEnumInfo& ListBoxStyleIdents();
const TEnumInfo& TextLayoutIdents();
const TEnumInfo& LeftRightIdents();
const TEnumInfo& ScrollBarKindIdents();
