#pragma once
// Data-aware controls: each shows one field of its data source's current
// record and writes the user's changes back into it.
#include "platform/db/DBTables.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

// The link a data-aware control keeps to one field.
class TFieldDataLink : public TDataLink {
public:
    std::string FieldName;
    TField* Field() const;
    // Called when the control must show the field's value again.
    std::function<void()> OnDataChange;
    // Puts the data set into edit state (when the source allows it); false
    // when the field cannot be changed.
    bool Edit();
    void ActiveChanged() override { changed(); }
    void DataSetChanged() override { changed(); }
    void RecordChanged(TField*) override { changed(); }

private:
    void changed() {
        if (OnDataChange) OnDataChange();
    }
};

// What every field control shares: its link, and the guard that keeps a value
// being shown from being written back.
class TFieldControl {
public:
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds);
    std::string DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return link_.Field(); }

protected:
    TFieldControl();
    virtual ~TFieldControl() = default;
    virtual void ShowField() = 0;
    virtual bool WriteBlocked() const { return false; }
    // Shows the field unless a write is under way.
    void Redisplay();
    // Enters edit state and lets put write the field; shows the stored value
    // again when the field cannot be changed.
    void Write(const std::function<void(TField&)>& put);
    TFieldDataLink link_;
    bool showing_ = false;
};

// A field control on a base without a ReadOnly of its own.
template <class Base> class TReadOnlyFieldControl : public Base, public TFieldControl {
public:
    explicit TReadOnlyFieldControl(TComponent* owner) : Base(owner) {}
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }

protected:
    bool WriteBlocked() const override { return readOnly_; }

private:
    bool readOnly_ = false;
};

class TDBEdit : public TCustomEdit, public TFieldControl {
    K_DECLARE_CLASS(TDBEdit)
public:
    explicit TDBEdit(TComponent* owner);

protected:
    void Change() override;
    void TextChanged() override;
    void ShowField() override;
    bool WriteBlocked() const override { return ReadOnly(); }

private:
    void write();
};

// The field's display text as a label.
class TDBText : public TCustomLabel, public TFieldControl {
    K_DECLARE_CLASS(TDBText)
public:
    explicit TDBText(TComponent* owner);

protected:
    void ShowField() override;
};

class TDBCheckBox : public TReadOnlyFieldControl<TCustomCheckBox> {
    K_DECLARE_CLASS(TDBCheckBox)
public:
    explicit TDBCheckBox(TComponent* owner);
    // Texts separated by ";": a field whose text equals any of them (letter
    // case ignored) shows checked; a click writes the first.
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    // As the members, and the box shows the field again by the new texts.
    void SetValueChecked(const std::string& v);
    void SetValueUnchecked(const std::string& v);

    void Click() override;

protected:
    void ShowField() override;
};

// The field's text in an edit with a list of choices.
class TDBComboBox : public TReadOnlyFieldControl<TCustomComboBox> {
    K_DECLARE_CLASS(TDBComboBox)
public:
    explicit TDBComboBox(TComponent* owner);

    void Click() override;

protected:
    void ShowField() override;
};

// Choices of which the field's text selects one; a choice picked writes it.
class TDBListBox : public TReadOnlyFieldControl<TCustomListBox> {
    K_DECLARE_CLASS(TDBListBox)
public:
    explicit TDBListBox(TComponent* owner);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);

    void Click() override;

protected:
    void ShowField() override;

private:
    TBorderStyle borderStyle_ = bsSingle;
};

// Buttons each standing for a field text: Values[i], or the caption when
// Values has no line i.
class TDBRadioGroup : public TReadOnlyFieldControl<TCustomRadioGroup> {
    K_DECLARE_CLASS(TDBRadioGroup)
public:
    explicit TDBRadioGroup(TComponent* owner);
    TStrings* Values() const { return values_.get(); }
    void SetValues(const TStrings* s) { values_->Assign(s); }
    // The text the checked button stands for ("" when none is checked).
    std::string Value() const { return value_; }
    // Checks the button standing for the text (none when no button does).
    void SetValue(const std::string& v);

    void Click() override;

protected:
    void ShowField() override;

private:
    std::string buttonValue(int i) const;
    std::unique_ptr<TStringList> values_;
    std::string value_;
};

class TDBMemo : public TCustomMemo, public TFieldControl {
    K_DECLARE_CLASS(TDBMemo)
public:
    explicit TDBMemo(TComponent* owner);
    // Without AutoDisplay the memo stays empty on each record until LoadMemo.
    bool AutoDisplay() const { return autoDisplay_; }
    void SetAutoDisplay(bool on);
    void LoadMemo();

protected:
    void Change() override;
    void TextChanged() override;
    void ShowField() override;
    bool WriteBlocked() const override { return ReadOnly() || (!autoDisplay_ && !loaded_); }

private:
    void write();
    bool autoDisplay_ = true, loaded_ = false;
};

// A picture from a blob field, in any format the image readers know.
class TDBImage : public TReadOnlyFieldControl<TCustomControl> {
    K_DECLARE_CLASS(TDBImage)
public:
    explicit TDBImage(TComponent* owner);
    ~TDBImage() override;
    TPicture* Picture() const { return picture_.get(); }
    // Copies the picture and writes it into the field.
    void SetPicture(const TPicture* p) { picture_->Assign(p); }
    bool AutoDisplay() const { return autoDisplay_; }
    void SetAutoDisplay(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool QuickDraw() const { return quickDraw_; }
    void SetQuickDraw(bool on) { quickDraw_ = on; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    void LoadPicture();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

protected:
    void Paint() override;
    void ShowField() override;

private:
    void load();
    void pictureChanged();
    std::unique_ptr<TPicture> picture_;
    bool autoDisplay_ = true, center_ = true, stretch_ = false, quickDraw_ = true;
    TBorderStyle borderStyle_ = bsSingle;
};

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };

class TDBNavigator;

class TNavButton : public TSpeedButton {
    K_DECLARE_CLASS(TNavButton)
public:
    explicit TNavButton(TComponent* owner);
    TNavigateBtn Index = nbFirst;
};

// The navigator's link: its buttons follow the data set's position and state.
class TNavDataLink : public TDataLink {
public:
    explicit TNavDataLink(TDBNavigator& nav) : nav_(nav) {}
    void ActiveChanged() override;
    void DataSetChanged() override;
    void RecordChanged(TField*) override {}

private:
    TDBNavigator& nav_;
};

// Ten buttons that move through and edit the linked data set.
class TDBNavigator : public TCustomPanel {
    K_DECLARE_CLASS(TDBNavigator)
public:
    explicit TDBNavigator(TComponent* owner);
    ~TDBNavigator() override;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool on) { confirmDelete_ = on; }
    // One hint per button, in button order.
    TStrings* Hints() const { return hints_.get(); }
    void SetHints(const TStrings* s) { hints_->Assign(s); }
    void SetBounds(int left, int top, int width, int height) override;
    // Acts as a click on the button would (whether it is enabled or not).
    void BtnClick(TNavigateBtn b);
    TNavButton* Buttons(TNavigateBtn b) const { return buttons_[size_t(b)]; }
    // Every button's Enabled from the data set's position and state.
    void UpdateButtons();

protected:
    void Resize() override;

private:
    void arrange();
    void applyHints();
    TNavDataLink link_;
    std::array<TNavButton*, 10> buttons_{};
    std::unique_ptr<TStringList> hints_;
    bool confirmDelete_ = true;
};

class TDBLookupControl;

// The lookup control's link to the data set whose field it writes.
class TDataSourceLink : public TFieldDataLink {};

// The lookup control's link to the data set whose rows it lists.
class TListSourceLink : public TDataLink {
public:
    explicit TListSourceLink(TDBLookupControl& c) : c_(c) {}
    void ActiveChanged() override;
    void DataSetChanged() override;

private:
    TDBLookupControl& c_;
};

// Lists the rows of ListSource's data set by ListField; the row picked gives
// its KeyField value, written into DataField of DataSource.
class TDBLookupControl : public TCustomControl {
    K_DECLARE_CLASS(TDBLookupControl)
public:
    explicit TDBLookupControl(TComponent* owner);
    ~TDBLookupControl() override;
    TDataSource* DataSource() const { return dataLink_.DataSource(); }
    void SetDataSource(TDataSource* ds);
    std::string DataField() const { return dataLink_.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return dataLink_.Field(); }
    TDataSource* ListSource() const { return listLink_.DataSource(); }
    void SetListSource(TDataSource* ds);
    std::string KeyField() const { return keyField_; }
    void SetKeyField(const std::string& f);
    // Field names separated by ";".
    std::string ListField() const { return listField_; }
    void SetListField(const std::string& f);
    // Which of the list fields the shown text and searching use.
    int ListFieldIndex() const { return listFieldIndex_; }
    void SetListFieldIndex(int i);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    // The key of the selected row (Null when none); writing selects the row
    // with that key and, when linked, writes the field.
    Variant KeyValue() const { return keyValue_; }
    void SetKeyValue(const Variant& v);
    // The shown text of the selected row.
    std::string SelectedText() const;
    void ReloadList();

protected:
    TDBLookupControl(TComponent* owner, QWidget* widget);
    struct Row {
        Variant key;
        std::string text;
    };
    const std::vector<Row>& Rows() const { return rows_; }
    int SelectedRow() const;
    // The user picked row i.
    void Pick(int i);
    virtual void FillWidget() {}
    virtual void SelectInWidget(int) {}
    bool syncing_ = false;

private:
    void init();
    void fieldChanged();
    TDataSourceLink dataLink_;
    TListSourceLink listLink_;
    std::vector<Row> rows_;
    std::string keyField_, listField_;
    int listFieldIndex_ = 0;
    Variant keyValue_ = Variant::Null();
    bool readOnly_ = false, loading_ = false;
};

class TDBLookupListBox : public TDBLookupControl {
    K_DECLARE_CLASS(TDBLookupListBox)
public:
    explicit TDBLookupListBox(TComponent* owner);
    // Visible rows: the height follows.
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);

protected:
    void FillWidget() override;
    void SelectInWidget(int i) override;
    QListWidget* list() const;

private:
    int rowCount_ = 7;
    TBorderStyle borderStyle_ = bsSingle;
};

// The lookup combo box's drop-down list.
class TPopupDataList : public TDBLookupListBox {
    K_DECLARE_CLASS(TPopupDataList)
public:
    explicit TPopupDataList(TComponent* owner) : TDBLookupListBox(owner) {}
};

enum TDropDownAlign { daLeft, daRight, daCenter };

class TDBLookupComboBox : public TDBLookupControl {
    K_DECLARE_CLASS(TDBLookupComboBox)
public:
    explicit TDBLookupComboBox(TComponent* owner);
    void DropDown();
    // Closes the list; accept takes the row selected in it.
    void CloseUp(bool accept);
    bool ListVisible() const { return listVisible_; }
    std::string Text() const { return SelectedText(); }
    TDropDownAlign DropDownAlign() const { return dropDownAlign_; }
    void SetDropDownAlign(TDropDownAlign a) { dropDownAlign_ = a; }
    int DropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int n);
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int w) { dropDownWidth_ = w; }

protected:
    void FillWidget() override;
    void SelectInWidget(int i) override;
    QComboBox* combo() const;

private:
    bool listVisible_ = false;
    TDropDownAlign dropDownAlign_ = daLeft;
    int dropDownRows_ = 7, dropDownWidth_ = 0;
};

// The data set's rows in a grid: a header row of field names, a column per
// field, the current record selected.
class TDBGrid : public TCustomGrid {
    K_DECLARE_CLASS(TDBGrid)
public:
    explicit TDBGrid(TComponent* owner);
    ~TDBGrid() override;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds);
    // Cells are edited in place unless the grid is read-only.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    // The text shown in a cell (row 0 the field names).
    std::string CellAt(int col, int row) const;
    void Reload();

    void Click() override;

protected:

private:
    class Link : public TDataLink {
    public:
        explicit Link(TDBGrid& g) : g_(g) {}
        void ActiveChanged() override { g_.Reload(); }
        void DataSetChanged() override { g_.Reload(); }
        void RecordChanged(TField*) override { g_.Reload(); }

    private:
        TDBGrid& g_;
    };
    void setCell(int col, int row, const std::string& text);
    static std::string cellText(const TDataSet& ds, int record, TField* f);
    Link link_;
    bool readOnly_ = false, loading_ = false;
};

// The links' entries in the class registry: they are no objects a script or
// form file makes, but their names belong to the controls' class list.
const TClassInfo& DataLinkClass();
const TClassInfo& NavDataLinkClass();
const TClassInfo& DataSourceLinkClass();
const TClassInfo& ListSourceLinkClass();

// Enters the data-aware controls in the class registry (form files).
void RegisterDbControlClasses();
