#include "platform/db/controls/DBCtrls.h"

#include "platform/rtl/SysUtils.h"

namespace {

template <class C> void factory(TClassInfo& ci) {
    ci.setFactory([](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}

std::vector<std::string> values(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t e = list.find(';', start);
        if (e == std::string::npos) e = list.size();
        out.push_back(list.substr(start, e - start));
        start = e + 1;
    }
    return out;
}

} // namespace

K_DEFINE_CLASS_INIT(TDBEdit, TCustomEdit, factory<TDBEdit>)
K_DEFINE_CLASS_INIT(TDBCheckBox, TCustomCheckBox, factory<TDBCheckBox>)

TField* TFieldDataLink::Field() const {
    return Active() && !FieldName.empty() ? DataSet()->FindField(FieldName) : nullptr;
}

bool TFieldDataLink::Edit() {
    TField* f = Field();
    if (!f || f->ReadOnly || !DataSource()->AutoEdit) return false;
    TDataSet* ds = DataSet();
    if (ds->State() == dsBrowse) ds->Edit();
    return ds->State() == dsEdit || ds->State() == dsInsert;
}

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner) {
    link_.OnDataChange = [this] { show(); };
}

void TDBEdit::SetDataField(const std::string& name) {
    link_.FieldName = name;
    show();
}

void TDBEdit::show() {
    if (showing_) return;
    showing_ = true;
    TField* f = link_.Field();
    SetText(f ? f->AsString() : std::string());
    showing_ = false;
}

void TDBEdit::Change() {
    TCustomEdit::Change();
    write();
}

void TDBEdit::TextChanged() {
    TCustomEdit::TextChanged();
    write();
}

void TDBEdit::write() {
    if (showing_) return;
    // Entering edit state re-shows the record: keep what was typed.
    const std::string typed = Text();
    showing_ = true;
    const bool ok = link_.Edit();
    if (ok) link_.Field()->SetAsString(typed);
    showing_ = false;
    if (!ok) show();
}

void TDBEdit::Notification(TComponent* c, TOperation op) {
    TCustomEdit::Notification(c, op);
    if (op == opRemove && c == link_.DataSource()) link_.SetDataSource(nullptr);
}

TDBCheckBox::TDBCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
    link_.OnDataChange = [this] { show(); };
}

void TDBCheckBox::SetDataField(const std::string& name) {
    link_.FieldName = name;
    show();
}

void TDBCheckBox::show() {
    if (showing_) return;
    showing_ = true;
    TField* f = link_.Field();
    TCheckBoxState s = cbGrayed;
    if (f && !f->IsNull()) {
        std::string text = f->AsString();
        s = cbUnchecked;
        for (auto& v : values(ValueChecked))
            if (AnsiSameText(v, text)) s = cbChecked;
        if (f->DataType() == ftBoolean) s = f->AsBoolean() ? cbChecked : cbUnchecked;
    }
    SetState(s);
    showing_ = false;
}

void TDBCheckBox::Click() {
    TCustomCheckBox::Click();
    if (showing_) return;
    // Entering edit state re-shows the record: keep the new state.
    const bool checked = Checked();
    showing_ = true;
    const bool ok = link_.Edit();
    if (ok) {
        TField* f = link_.Field();
        if (f->DataType() == ftBoolean) f->SetAsBoolean(checked);
        else f->SetAsString(values(checked ? ValueChecked : ValueUnchecked).front());
    }
    showing_ = false;
    if (!ok) show();
}

void TDBCheckBox::Notification(TComponent* c, TOperation op) {
    TCustomCheckBox::Notification(c, op);
    if (op == opRemove && c == link_.DataSource()) link_.SetDataSource(nullptr);
}

void RegisterDbControlClasses() {
    RegisterDbClasses();
    TClassRegistry::RegisterClass(TDBEdit::StaticClassInfo());
    TClassRegistry::RegisterClass(TDBCheckBox::StaticClassInfo());
}
