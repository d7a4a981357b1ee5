#include "platform/db/controls/DBCtrls.h"

#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/TypInfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPolygon>
#include <QTableWidget>

#include <algorithm>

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

// DataSource and DataField for form files, on a class whose link is a
// TFieldControl base.
template <class C> void fieldProps(TClassInfo& ci) {
    factory<C>(ci);
    TPropInfo src;
    src.name = "DataSource";
    src.kind = TPropKind::Reference;
    src.object = [](const TObject& o) -> TObject* { return vclprop::as<C>(o).DataSource(); };
    src.get = [](const TObject& o) { return ObjectToVariant(vclprop::as<C>(o).DataSource()); };
    src.setObject = [](TObject& o, TObject* t) {
        auto* ds = t ? dynamic_cast<TDataSource*>(t) : nullptr;
        if (t && !ds) throw EConvertError("Invalid property value: " + t->ClassName());
        vclprop::as<C>(o).SetDataSource(ds);
    };
    ci.AddProperty(std::move(src));
    TPropInfo fld;
    fld.name = "DataField";
    fld.kind = TPropKind::String;
    fld.get = [](const TObject& o) { return Variant(vclprop::as<C>(o).DataField()); };
    fld.set = [](TObject& o, const Variant& v) { vclprop::as<C>(o).SetDataField(v.AsString()); };
    ci.AddProperty(std::move(fld));
}

void checkBoxProps(TClassInfo& ci) {
    fieldProps<TDBCheckBox>(ci);
    for (const auto& entry : {std::pair{"ValueChecked", &TDBCheckBox::ValueChecked},
                              std::pair{"ValueUnchecked", &TDBCheckBox::ValueUnchecked}}) {
        const auto m = entry.second;
        TPropInfo p;
        p.name = entry.first;
        p.kind = TPropKind::String;
        p.get = [m](const TObject& o) { return Variant(vclprop::as<TDBCheckBox>(o).*m); };
        p.set = [m](TObject& o, const Variant& v) { vclprop::as<TDBCheckBox>(o).*m = v.AsString(); };
        ci.AddProperty(std::move(p));
    }
}

void radioGroupProps(TClassInfo& ci) {
    fieldProps<TDBRadioGroup>(ci);
    vclprop::ObjProp(ci, "Values", &TDBRadioGroup::Values);
}

void lookupProps(TClassInfo& ci) {
    vclprop::RefProp(ci, "DataSource", &TDBLookupControl::DataSource, &TDBLookupControl::SetDataSource);
    vclprop::Prop(ci, "DataField", &TDBLookupControl::DataField, &TDBLookupControl::SetDataField);
    vclprop::RefProp(ci, "ListSource", &TDBLookupControl::ListSource, &TDBLookupControl::SetListSource);
    vclprop::Prop(ci, "KeyField", &TDBLookupControl::KeyField, &TDBLookupControl::SetKeyField);
    vclprop::Prop(ci, "ListField", &TDBLookupControl::ListField, &TDBLookupControl::SetListField);
    vclprop::Prop(ci, "ListFieldIndex", &TDBLookupControl::ListFieldIndex, &TDBLookupControl::SetListFieldIndex);
}

void navigatorProps(TClassInfo& ci) {
    factory<TDBNavigator>(ci);
    vclprop::RefProp(ci, "DataSource", &TDBNavigator::DataSource, &TDBNavigator::SetDataSource);
    vclprop::Prop(ci, "ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete);
    vclprop::ObjProp(ci, "Hints", &TDBNavigator::Hints);
}

void gridProps(TClassInfo& ci) {
    factory<TDBGrid>(ci);
    vclprop::RefProp(ci, "DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource);
    vclprop::Prop(ci, "ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly);
}

void noProps(TClassInfo&) {}

// Runs fn with flag set, clearing it again even when fn throws.
template <class F> void guarded(bool& flag, F&& fn) {
    flag = true;
    try {
        fn();
    } catch (...) {
        flag = false;
        throw;
    }
    flag = false;
}

} // namespace

K_DEFINE_CLASS_INIT(TDBEdit, TCustomEdit, fieldProps<TDBEdit>)
K_DEFINE_CLASS_INIT(TDBText, TCustomLabel, fieldProps<TDBText>)
K_DEFINE_CLASS_INIT(TDBCheckBox, TCustomCheckBox, checkBoxProps)
K_DEFINE_CLASS_INIT(TDBComboBox, TCustomComboBox, fieldProps<TDBComboBox>)
K_DEFINE_CLASS_INIT(TDBListBox, TCustomListBox, fieldProps<TDBListBox>)
K_DEFINE_CLASS_INIT(TDBRadioGroup, TCustomRadioGroup, radioGroupProps)
K_DEFINE_CLASS_INIT(TDBMemo, TCustomMemo, fieldProps<TDBMemo>)
K_DEFINE_CLASS_INIT(TDBImage, TCustomControl, fieldProps<TDBImage>)
K_DEFINE_CLASS_INIT(TNavButton, TSpeedButton, factory<TNavButton>)
K_DEFINE_CLASS_INIT(TDBNavigator, TCustomPanel, navigatorProps)
K_DEFINE_CLASS_INIT(TDBLookupControl, TCustomControl, lookupProps)
K_DEFINE_CLASS_INIT(TDBLookupListBox, TDBLookupControl, factory<TDBLookupListBox>)
K_DEFINE_CLASS_INIT(TPopupDataList, TDBLookupListBox, noProps)
K_DEFINE_CLASS_INIT(TDBLookupComboBox, TDBLookupControl, factory<TDBLookupComboBox>)
K_DEFINE_CLASS_INIT(TDBGrid, TCustomGrid, gridProps)

// ---- the field link ----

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

TFieldControl::TFieldControl() {
    link_.OnDataChange = [this] { Redisplay(); };
}

void TFieldControl::SetDataSource(TDataSource* ds) {
    link_.SetDataSource(ds);
    Redisplay();
}

void TFieldControl::SetDataField(const std::string& name) {
    link_.FieldName = name;
    Redisplay();
}

void TFieldControl::Redisplay() {
    if (showing_) return;
    guarded(showing_, [this] { ShowField(); });
}

void TFieldControl::Write(const std::function<void(TField&)>& put) {
    if (showing_) return;
    bool ok = false;
    // Entering edit state shows the record again: the control keeps what the
    // user gave until the field holds it.
    guarded(showing_, [&] {
        ok = !WriteBlocked() && link_.Edit();
        if (ok) put(*link_.Field());
    });
    if (!ok) Redisplay();
}

// ---- edit, label, check box ----

TDBEdit::TDBEdit(TComponent* owner) : TCustomEdit(owner) {}

void TDBEdit::ShowField() {
    TField* f = link_.Field();
    SetText(f ? f->AsString() : std::string());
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
    const std::string typed = Text();
    Write([&](TField& f) { f.SetAsString(typed); });
}

TDBText::TDBText(TComponent* owner) : TCustomLabel(owner) {
    SetAutoSize(false);
}

void TDBText::ShowField() {
    TField* f = link_.Field();
    SetCaption(f ? f->DisplayText() : std::string());
}

TDBCheckBox::TDBCheckBox(TComponent* owner) : TReadOnlyFieldControl(owner) {}

void TDBCheckBox::SetValueChecked(const std::string& v) {
    ValueChecked = v;
    Redisplay();
}

void TDBCheckBox::SetValueUnchecked(const std::string& v) {
    ValueUnchecked = v;
    Redisplay();
}

void TDBCheckBox::ShowField() {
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
}

void TDBCheckBox::Click() {
    TCustomCheckBox::Click();
    const bool checked = Checked();
    Write([&](TField& f) {
        if (f.DataType() == ftBoolean) f.SetAsBoolean(checked);
        else f.SetAsString(values(checked ? ValueChecked : ValueUnchecked).front());
    });
}

// ---- combo box, list box, radio group ----

TDBComboBox::TDBComboBox(TComponent* owner) : TReadOnlyFieldControl(owner) {
    KeepEditor();
    // Text typed into the edit part is the field's new text too.
    QObject::connect(combo(), &QComboBox::editTextChanged, Ctx(), [this](const QString& text) {
        if (Style() == csDropDownList) return;
        const std::string typed = fromQt(text);
        SafeCall([&] { Write([&](TField& f) { f.SetAsString(typed); }); }, this);
    });
}

void TDBComboBox::ShowField() {
    TField* f = link_.Field();
    const std::string text = f ? f->AsString() : std::string();
    const int at = Items()->IndexOf(text);
    if (Style() == csDropDownList || at >= 0) SetItemIndex(at);
    if (Style() != csDropDownList) SetText(text);
}

void TDBComboBox::Click() {
    TCustomComboBox::Click();
    const std::string text = Text();
    Write([&](TField& f) { f.SetAsString(text); });
}

TDBListBox::TDBListBox(TComponent* owner) : TReadOnlyFieldControl(owner) {}

void TDBListBox::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    list()->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TDBListBox::ShowField() {
    TField* f = link_.Field();
    SetItemIndex(f ? Items()->IndexOf(f->AsString()) : -1);
}

void TDBListBox::Click() {
    TCustomListBox::Click();
    const int i = ItemIndex();
    if (i < 0) return;
    const std::string text = Items()->Strings(i);
    Write([&](TField& f) { f.SetAsString(text); });
}

TDBRadioGroup::TDBRadioGroup(TComponent* owner)
    : TReadOnlyFieldControl(owner), values_(std::make_unique<TStringList>()) {}

std::string TDBRadioGroup::buttonValue(int i) const {
    return i < values_->Count() ? values_->Strings(i) : Items()->Strings(i);
}

void TDBRadioGroup::SetValue(const std::string& v) {
    value_ = v;
    int found = -1;
    for (int i = 0; i < Items()->Count() && found < 0; ++i)
        if (buttonValue(i) == v) found = i;
    SetItemIndex(found);
}

void TDBRadioGroup::ShowField() {
    TField* f = link_.Field();
    SetValue(f ? f->AsString() : std::string());
}

void TDBRadioGroup::Click() {
    TCustomRadioGroup::Click();
    const int i = ItemIndex();
    if (i < 0) return;
    value_ = buttonValue(i);
    const std::string v = value_;
    Write([&](TField& f) { f.SetAsString(v); });
}

// ---- memo ----

TDBMemo::TDBMemo(TComponent* owner) : TCustomMemo(owner) {}

void TDBMemo::SetAutoDisplay(bool on) {
    autoDisplay_ = on;
    if (on) LoadMemo();
}

void TDBMemo::LoadMemo() {
    loaded_ = true;
    Redisplay();
}

void TDBMemo::ShowField() {
    TField* f = link_.Field();
    // A new record is loaded only with AutoDisplay.
    if (!autoDisplay_ && !loaded_) {
        SetText(std::string());
        return;
    }
    SetText(f ? f->AsString() : std::string());
    if (!autoDisplay_) loaded_ = false;
}

void TDBMemo::Change() {
    TCustomMemo::Change();
    write();
}

void TDBMemo::TextChanged() {
    TCustomMemo::TextChanged();
    write();
}

void TDBMemo::write() {
    if (!autoDisplay_) loaded_ = true;
    const std::string typed = Text();
    Write([&](TField& f) { f.SetAsString(typed); });
}

// ---- image ----

TDBImage::TDBImage(TComponent* owner) : TReadOnlyFieldControl(owner), picture_(std::make_unique<TPicture>()) {
    picture_->OnChange = [this](TObject*) { pictureChanged(); };
    SetBounds(Left(), Top(), 105, 105);
    SetColor(clWindow);
    SetTabStop(true);
}

TDBImage::~TDBImage() {
    picture_->OnChange = nullptr;
}

void TDBImage::SetAutoDisplay(bool on) {
    autoDisplay_ = on;
    if (on) LoadPicture();
}

void TDBImage::SetCenter(bool on) {
    center_ = on;
    Invalidate();
}

void TDBImage::SetStretch(bool on) {
    stretch_ = on;
    Invalidate();
}

void TDBImage::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    Invalidate();
}

void TDBImage::load() {
    TField* f = link_.Field();
    if (!f || f->IsNull()) picture_->SetGraphic(nullptr);
    else picture_->Bitmap()->LoadFromBytes(f->AsString());
    Invalidate();
}

void TDBImage::LoadPicture() {
    if (showing_) load();
    else guarded(showing_, [this] { load(); });
}

void TDBImage::ShowField() {
    if (autoDisplay_) {
        load();
    } else {
        picture_->SetGraphic(nullptr);
        Invalidate();
    }
}

void TDBImage::pictureChanged() {
    Invalidate();
    if (showing_) return;
    TGraphic* g = picture_->Graphic();
    const std::string bytes = g && !g->Empty() ? g->SaveToBytes("PNG") : std::string();
    Write([&](TField& f) {
        if (bytes.empty()) f.Clear();
        else f.SetAsString(bytes);
    });
}

void TDBImage::CopyToClipboard() {
    if (picture_->Graphic() && !picture_->Graphic()->Empty()) Clipboard()->Assign(picture_.get());
}

void TDBImage::CutToClipboard() {
    CopyToClipboard();
    picture_->SetGraphic(nullptr);
}

void TDBImage::PasteFromClipboard() {
    if (Clipboard()->HasFormat(CF_BITMAP)) Clipboard()->AssignTo(picture_.get());
}

void TDBImage::Paint() {
    TCanvas* c = Canvas();
    const TRect all{0, 0, Width(), Height()};
    c->Brush()->SetColor(Color());
    c->FillRect(all);
    if (borderStyle_ == bsSingle) {
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(all);
    }
    TGraphic* g = picture_->Graphic();
    if (!g || g->Empty()) return;
    if (stretch_) {
        c->StretchDraw(TRect{1, 1, Width() - 1, Height() - 1}, g);
        return;
    }
    int x = 1, y = 1;
    if (center_) {
        x = (Width() - g->Width()) / 2;
        y = (Height() - g->Height()) / 2;
    }
    c->Draw(x, y, g);
}

// ---- navigator ----

namespace {

// The buttons' own glyphs, drawn rather than shipped.
QImage navGlyph(TNavigateBtn b) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0, 0, 0);
    p.setPen(ink);
    p.setBrush(ink);
    auto left = [&](int x) { p.drawPolygon(QPolygon({QPoint(x, 8), QPoint(x + 5, 3), QPoint(x + 5, 13)})); };
    auto right = [&](int x) { p.drawPolygon(QPolygon({QPoint(x + 5, 8), QPoint(x, 3), QPoint(x, 13)})); };
    switch (b) {
    case nbFirst: p.fillRect(3, 3, 2, 11, ink); left(6); break;
    case nbPrior: left(5); break;
    case nbNext: right(6); break;
    case nbLast: right(5); p.fillRect(11, 3, 2, 11, ink); break;
    case nbInsert: p.fillRect(7, 3, 2, 10, ink); p.fillRect(3, 7, 10, 2, ink); break;
    case nbDelete: p.fillRect(3, 7, 10, 2, ink); break;
    case nbEdit: p.drawPolygon(QPolygon({QPoint(8, 3), QPoint(3, 12), QPoint(13, 12)})); break;
    case nbPost:
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygon({QPoint(3, 8), QPoint(6, 12), QPoint(13, 4)}));
        break;
    case nbCancel:
        p.setPen(QPen(QColor(160, 0, 0), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case nbRefresh:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2));
        p.drawArc(3, 3, 10, 10, 60 * 16, 280 * 16);
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(10, 1), QPoint(14, 4), QPoint(10, 7)}));
        break;
    }
    return img;
}

const char* const kNavHints[10] = {"Pierwszy rekord", "Poprzedni rekord", "Następny rekord", "Ostatni rekord",
                                   "Wstaw rekord",    "Usuń rekord",      "Edytuj rekord",   "Zapisz zmiany",
                                   "Anuluj zmiany",   "Odśwież dane"};

} // namespace

TNavButton::TNavButton(TComponent* owner) : TSpeedButton(owner) {}

void TNavDataLink::ActiveChanged() {
    nav_.UpdateButtons();
}

void TNavDataLink::DataSetChanged() {
    nav_.UpdateButtons();
}

TDBNavigator::TDBNavigator(TComponent* owner)
    : TCustomPanel(owner), link_(*this), hints_(std::make_unique<TStringList>()) {
    SetBevelOuter(bvNone);
    SetCaption("");
    for (int i = 0; i < 10; ++i) {
        auto* b = new TNavButton(this);
        b->Index = TNavigateBtn(i);
        TBitmap glyph;
        glyph.SetImage(navGlyph(b->Index));
        b->SetGlyph(&glyph);
        b->OnClick = [this, i](TObject*) { BtnClick(TNavigateBtn(i)); };
        b->SetParent(this);
        buttons_[size_t(i)] = b;
        hints_->Add(charsets::Utf8ToWin(kNavHints[i]));
    }
    hints_->OnChange = [this](TObject*) { applyHints(); };
    applyHints();
    SetBounds(Left(), Top(), 241, 25);
    UpdateButtons();
}

TDBNavigator::~TDBNavigator() {
    hints_->OnChange = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBNavigator::SetDataSource(TDataSource* ds) {
    link_.SetDataSource(ds);
    UpdateButtons();
}

void TDBNavigator::applyHints() {
    for (int i = 0; i < 10; ++i)
        buttons_[size_t(i)]->SetHint(i < hints_->Count() ? hints_->Strings(i) : std::string());
}

void TDBNavigator::SetBounds(int left, int top, int width, int height) {
    TCustomPanel::SetBounds(left, top, width, height);
    arrange();
}

void TDBNavigator::Resize() {
    TCustomPanel::Resize();
    arrange();
}

void TDBNavigator::arrange() {
    if (!buttons_[0]) return;
    // Equal widths; the pixels left over go to the first buttons.
    const int w = std::max(1, Width() / 10), extra = std::max(0, Width() - w * 10);
    int x = 0;
    for (int i = 0; i < 10; ++i) {
        const int bw = w + (i < extra ? 1 : 0);
        buttons_[size_t(i)]->SetBounds(x, 0, bw, Height());
        x += bw;
    }
}

void TDBNavigator::UpdateButtons() {
    if (!buttons_[9]) return;
    TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
    const bool browse = ds && ds->State() == dsBrowse;
    const bool editing = ds && (ds->State() == dsEdit || ds->State() == dsInsert);
    const bool canModify = ds && ds->CanModify();
    const bool empty = !ds || ds->IsEmpty();
    const bool on[10] = {browse && !ds->Bof(),       browse && !ds->Bof(),  browse && !ds->Eof(),
                         browse && !ds->Eof(),       canModify && !editing, canModify && browse && !empty,
                         canModify && browse,        editing,               editing,
                         ds != nullptr && !editing};
    for (int i = 0; i < 10; ++i) buttons_[size_t(i)]->SetEnabled(on[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn b) {
    if (!link_.Active()) return;
    TDataSet* ds = link_.DataSet();
    switch (b) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        if (!confirmDelete_ ||
            MessageDlg(charsets::Utf8ToWin("Usunąć rekord?"), mtConfirmation, mbOKCancel) != mrCancel)
            ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
    UpdateButtons();
}

// ---- lookup controls ----

void TListSourceLink::ActiveChanged() {
    c_.ReloadList();
}

void TListSourceLink::DataSetChanged() {
    c_.ReloadList();
}

TDBLookupControl::TDBLookupControl(TComponent* owner) : TCustomControl(owner), listLink_(*this) {
    init();
}

TDBLookupControl::TDBLookupControl(TComponent* owner, QWidget* widget)
    : TCustomControl(owner, widget), listLink_(*this) {
    init();
}

void TDBLookupControl::init() {
    dataLink_.OnDataChange = [this] { fieldChanged(); };
    SetTabStop(true);
}

TDBLookupControl::~TDBLookupControl() {
    dataLink_.SetDataSource(nullptr);
    listLink_.SetDataSource(nullptr);
}

void TDBLookupControl::SetDataSource(TDataSource* ds) {
    dataLink_.SetDataSource(ds);
    fieldChanged();
}

void TDBLookupControl::SetDataField(const std::string& name) {
    dataLink_.FieldName = name;
    fieldChanged();
}

void TDBLookupControl::SetListSource(TDataSource* ds) {
    listLink_.SetDataSource(ds);
    ReloadList();
}

void TDBLookupControl::SetKeyField(const std::string& f) {
    keyField_ = f;
    ReloadList();
}

void TDBLookupControl::SetListField(const std::string& f) {
    listField_ = f;
    ReloadList();
}

void TDBLookupControl::SetListFieldIndex(int i) {
    listFieldIndex_ = i;
    ReloadList();
}

void TDBLookupControl::ReloadList() {
    if (loading_) return;
    rows_.clear();
    TDataSet* ds = listLink_.Active() ? listLink_.DataSet() : nullptr;
    if (ds && !keyField_.empty()) {
        TField* key = ds->FieldByName(keyField_);
        std::vector<std::string> names = values(listField_.empty() ? keyField_ : listField_);
        const size_t at = size_t(std::clamp(listFieldIndex_, 0, int(names.size()) - 1));
        TField* shown = ds->FieldByName(names[at]);
        const int n = ds->RecordCount();
        for (int i = 0; i < n; ++i) {
            const Variant v = ds->RecordValue(i, shown);
            rows_.push_back({ds->RecordValue(i, key), v.IsNull() ? std::string() : v.AsString()});
        }
    }
    guarded(syncing_, [this] { FillWidget(); });
    guarded(syncing_, [this] { SelectInWidget(SelectedRow()); });
}

int TDBLookupControl::SelectedRow() const {
    if (keyValue_.IsNull() || keyValue_.IsEmpty()) return -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!rows_[i].key.IsNull() && rows_[i].key.AsString() == keyValue_.AsString()) return int(i);
    return -1;
}

std::string TDBLookupControl::SelectedText() const {
    const int i = SelectedRow();
    return i < 0 ? std::string() : rows_[size_t(i)].text;
}

void TDBLookupControl::fieldChanged() {
    if (loading_) return;
    TField* f = dataLink_.Field();
    if (f) keyValue_ = f->Value();
    else if (dataLink_.DataSource()) keyValue_ = Variant::Null();
    guarded(syncing_, [this] { SelectInWidget(SelectedRow()); });
}

void TDBLookupControl::SetKeyValue(const Variant& v) {
    keyValue_ = v;
    TField* f = dataLink_.Field();
    if (f && !readOnly_) {
        guarded(loading_, [&] {
            if (dataLink_.Edit()) f->SetValue(v);
        });
        keyValue_ = f->Value();
    }
    guarded(syncing_, [this] { SelectInWidget(SelectedRow()); });
}

void TDBLookupControl::Pick(int i) {
    if (i < 0 || i >= int(rows_.size())) return;
    SetKeyValue(rows_[size_t(i)].key);
}

TDBLookupListBox::TDBLookupListBox(TComponent* owner) : TDBLookupControl(owner, new QListWidget) {
    QObject::connect(list(), &QListWidget::currentRowChanged, Ctx(), [this](int row) {
        if (!syncing_) SafeCall([&] { Pick(row); }, this);
    });
    SetBounds(Left(), Top(), 121, 97);
}

QListWidget* TDBLookupListBox::list() const {
    return static_cast<QListWidget*>(Widget());
}

void TDBLookupListBox::FillWidget() {
    list()->clear();
    for (const Row& r : Rows()) list()->addItem(toQt(r.text));
}

void TDBLookupListBox::SelectInWidget(int i) {
    list()->setCurrentRow(i);
}

void TDBLookupListBox::SetRowCount(int n) {
    rowCount_ = std::max(1, n);
    const int h = list()->sizeHintForRow(0) > 0 ? list()->sizeHintForRow(0) : 16;
    SetHeight(rowCount_ * h + 4);
}

void TDBLookupListBox::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    list()->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

TDBLookupComboBox::TDBLookupComboBox(TComponent* owner) : TDBLookupControl(owner, new QComboBox) {
    combo()->setMaxVisibleItems(dropDownRows_);
    QObject::connect(combo(), QOverload<int>::of(&QComboBox::activated), Ctx(), [this](int row) {
        if (!syncing_) SafeCall([&] { Pick(row); }, this);
    });
    SetBounds(Left(), Top(), 145, 24);
}

QComboBox* TDBLookupComboBox::combo() const {
    return static_cast<QComboBox*>(Widget());
}

void TDBLookupComboBox::FillWidget() {
    combo()->clear();
    for (const Row& r : Rows()) combo()->addItem(toQt(r.text));
}

void TDBLookupComboBox::SelectInWidget(int i) {
    combo()->setCurrentIndex(i);
}

void TDBLookupComboBox::SetDropDownRows(int n) {
    dropDownRows_ = std::max(1, n);
    combo()->setMaxVisibleItems(dropDownRows_);
}

void TDBLookupComboBox::DropDown() {
    listVisible_ = true;
    if (dropDownWidth_ > 0) combo()->view()->setMinimumWidth(dropDownWidth_);
    combo()->showPopup();
}

void TDBLookupComboBox::CloseUp(bool accept) {
    if (!listVisible_) return;
    listVisible_ = false;
    const int row = combo()->view()->currentIndex().row();
    combo()->hidePopup();
    if (accept) Pick(row);
    else {
        syncing_ = true;
        SelectInWidget(SelectedRow());
        syncing_ = false;
    }
}

// ---- grid ----

TDBGrid::TDBGrid(TComponent* owner) : TCustomGrid(owner), link_(*this) {
    SetOptions(Options() | (1u << goRowSelect) | (1u << goEditing));
    OnSetEditText = [this](TObject*, int col, int row, const std::string& text) {
        TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
        if (!ds || readOnly_ || col < 1 || col > ds->FieldCount()) return;
        if (ds->RecNo() != row) ds->SetRecNo(row);
        ds->Edit();
        ds->Fields(col - 1)->SetAsString(text);
    };
    Reload();
}

TDBGrid::~TDBGrid() {
    link_.SetDataSource(nullptr);
}

void TDBGrid::SetDataSource(TDataSource* ds) {
    link_.SetDataSource(ds);
    Reload();
}

void TDBGrid::SetReadOnly(bool on) {
    readOnly_ = on;
    SetOptions(on ? Options() & ~(1u << goEditing) : Options() | (1u << goEditing));
}

void TDBGrid::setCell(int col, int row, const std::string& text) {
    QTableWidgetItem* it = table()->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        table()->setItem(row, col, it);
    }
    it->setText(toQt(text));
}

std::string TDBGrid::CellAt(int col, int row) const {
    QTableWidgetItem* it = table()->item(row, col);
    return it ? fromQt(it->text()) : std::string();
}

std::string TDBGrid::cellText(const TDataSet& ds, int record, TField* f) {
    try {
        return f->TextOf(ds.RecordValue(record, f));
    } catch (const EDatabaseError&) {
        // A value the field cannot hold (beyond 32 bits) is shown as stored.
        const DbCell& c = ds.RecordCell(record, f);
        return c.kind == DbCell::Int ? std::to_string(c.i) : std::string();
    }
}

void TDBGrid::Reload() {
    if (loading_) return;
    guarded(loading_, [this] {
        TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
        const int fields = ds ? ds->FieldCount() : 0;
        const int records = ds ? ds->RecordCount() : 0;
        // One empty row stays below the header so the header stays fixed.
        SetColCount(fields + 1);
        SetRowCount(std::max(records, 1) + 1);
        syncing_ = true;
        for (int r = 0; r <= std::max(records, 1); ++r) setCell(0, r, std::string());
        for (int c = 0; c < fields; ++c) {
            TField* f = ds->Fields(c);
            setCell(c + 1, 0, f->DisplayName());
            for (int r = 0; r < records; ++r) setCell(c + 1, r + 1, cellText(*ds, r, f));
            if (records == 0) setCell(c + 1, 1, std::string());
        }
        syncing_ = false;
        // The record being edited shows its pending values.
        if (ds && ds->RecNo() > 0) {
            const int row = ds->RecNo();
            syncing_ = true;
            for (int c = 0; c < fields; ++c) {
                if (ds->State() == dsBrowse) break;
                TField* f = ds->Fields(c);
                try {
                    setCell(c + 1, row, f->AsString());
                } catch (const EDatabaseError&) {
                    setCell(c + 1, row, cellText(*ds, row - 1, f));
                }
            }
            setCell(0, row, ds->State() == dsEdit ? "I" : ">");
            syncing_ = false;
            SetRow(row);
        }
    });
}

void TDBGrid::Click() {
    TCustomGrid::Click();
    TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
    if (!ds || loading_ || Row() > ds->RecordCount()) return;
    if (ds->RecNo() != Row()) ds->SetRecNo(Row());
}

const TClassInfo& DataLinkClass() {
    static const TClassInfo info("TDataLink", &TPersistent::StaticClassInfo(), sizeof(TDataLink));
    return info;
}

const TClassInfo& NavDataLinkClass() {
    static const TClassInfo info("TNavDataLink", &DataLinkClass(), sizeof(TNavDataLink));
    return info;
}

const TClassInfo& DataSourceLinkClass() {
    static const TClassInfo info("TDataSourceLink", &DataLinkClass(), sizeof(TDataSourceLink));
    return info;
}

const TClassInfo& ListSourceLinkClass() {
    static const TClassInfo info("TListSourceLink", &DataLinkClass(), sizeof(TListSourceLink));
    return info;
}

void RegisterDbControlClasses() {
    RegisterDbClasses();
    for (const TClassInfo* ci :
         {&TDBEdit::StaticClassInfo(), &TDBText::StaticClassInfo(), &TDBCheckBox::StaticClassInfo(),
          &TDBComboBox::StaticClassInfo(), &TDBListBox::StaticClassInfo(), &TDBRadioGroup::StaticClassInfo(),
          &TDBMemo::StaticClassInfo(), &TDBImage::StaticClassInfo(), &TDBNavigator::StaticClassInfo(),
          &TNavButton::StaticClassInfo(), &TDBLookupControl::StaticClassInfo(),
          &TDBLookupListBox::StaticClassInfo(), &TPopupDataList::StaticClassInfo(),
          &TDBLookupComboBox::StaticClassInfo(), &TDBGrid::StaticClassInfo(), &DataLinkClass(),
          &NavDataLinkClass(), &DataSourceLinkClass(), &ListSourceLinkClass()})
        TClassRegistry::RegisterClass(*ci);
}
