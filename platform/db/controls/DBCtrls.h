#pragma once
// Data-aware controls: each shows one field of its data source's current
// record and writes the user's changes back into it.
#include "platform/db/DBTables.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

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

class TDBEdit : public TCustomEdit {
    K_DECLARE_CLASS(TDBEdit)
public:
    explicit TDBEdit(TComponent* owner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    std::string DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return link_.Field(); }

protected:
    void Change() override;
    void TextChanged() override;
    void Notification(TComponent* c, TOperation op) override;

private:
    void show();
    void write();
    TFieldDataLink link_;
    bool showing_ = false;
};

class TDBCheckBox : public TCustomCheckBox {
    K_DECLARE_CLASS(TDBCheckBox)
public:
    explicit TDBCheckBox(TComponent* owner);
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    std::string DataField() const { return link_.FieldName; }
    void SetDataField(const std::string& name);
    TField* Field() const { return link_.Field(); }
    // Texts separated by ";": a field whose text equals any of them (letter
    // case ignored) shows checked; a click writes the first.
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";

protected:
    void Click() override;
    void Notification(TComponent* c, TOperation op) override;

private:
    void show();
    TFieldDataLink link_;
    bool showing_ = false;
};

// Enters the data-aware controls in the class registry (form files).
void RegisterDbControlClasses();
