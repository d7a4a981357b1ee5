#include "platform/controls/RxCtrls.h"

#include "platform/controls/ClassFactory.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

const TEnumInfo kValueType{"TValueType", {{"vtInteger", vtInteger}, {"vtFloat", vtFloat}}};
const TEnumInfo kFontOptions{"TFontListOption",
                             {{"foAnsiOnly", foAnsiOnly},
                              {"foTrueTypeOnly", foTrueTypeOnly},
                              {"foFixedPitchOnly", foFixedPitchOnly},
                              {"foNoOEMFonts", foNoOEMFonts},
                              {"foOEMFontsOnly", foOEMFontsOnly},
                              {"foScalableOnly", foScalableOnly},
                              {"foNoSymbolFonts", foNoSymbolFonts}}};
const TEnumInfo kPlacement{
    "TFormPlacementOption",
    {{"fpState", fpState}, {"fpPosition", fpPosition}, {"fpActiveControl", fpActiveControl}}};

void defineSpin(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Value", &TRxSpinEdit::Value, &TRxSpinEdit::SetValue);
    Prop(ci, "AsInteger", &TRxSpinEdit::AsInteger, &TRxSpinEdit::SetAsInteger);
    Prop(ci, "MinValue", &TRxSpinEdit::MinValue, &TRxSpinEdit::SetMinValue);
    Prop(ci, "MaxValue", &TRxSpinEdit::MaxValue, &TRxSpinEdit::SetMaxValue);
    Prop(ci, "Increment", &TRxSpinEdit::Increment, &TRxSpinEdit::SetIncrement);
    EnumProp(ci, "ValueType", kValueType, &TRxSpinEdit::ValueType, &TRxSpinEdit::SetValueType);
    Prop(ci, "Decimal", &TRxSpinEdit::Decimal, &TRxSpinEdit::SetDecimal);
    Event(ci, "OnChange", &TRxSpinEdit::OnChange);
    SetComponentFactory<TRxSpinEdit>(ci);
}

void defineMRU(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Capacity", &TMRUManager::Capacity, &TMRUManager::SetCapacity);
    ObjProp(ci, "Recent", &TMRUManager::Recent);
    RefProp(ci, "RecentMenu", &TMRUManager::RecentMenu, &TMRUManager::SetRecentMenu);
    Prop(ci, "ShowAccelChar", &TMRUManager::ShowAccelChar, &TMRUManager::SetShowAccelChar);
    Prop(ci, "AutoUpdate", &TMRUManager::AutoUpdate, &TMRUManager::SetAutoUpdate);
    Event(ci, "OnClick", &TMRUManager::OnClick);
    Event(ci, "OnChange", &TMRUManager::OnChange);
    SetComponentFactory<TMRUManager>(ci);
}

void defineFontCombo(TClassInfo& ci) {
    using namespace vclprop;
    SetProp(ci, "Options", kFontOptions, &TFontComboBox::Options, &TFontComboBox::SetOptions);
    Prop(ci, "FontName", &TFontComboBox::FontName, &TFontComboBox::SetFontName);
    SetComponentFactory<TFontComboBox>(ci);
}

void defineTray(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Active", &TRxTrayIcon::Active, &TRxTrayIcon::SetActive);
    Prop(ci, "Hint", &TRxTrayIcon::Hint, &TRxTrayIcon::SetHint);
    RefProp(ci, "PopupMenu", &TRxTrayIcon::PopupMenu, &TRxTrayIcon::SetPopupMenu);
    Event(ci, "OnClick", &TRxTrayIcon::OnClick);
    Event(ci, "OnDblClick", &TRxTrayIcon::OnDblClick);
    SetComponentFactory<TRxTrayIcon>(ci);
}

void defineStorage(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "IniFileName", &TFormStorage::IniFileName, &TFormStorage::SetIniFileName);
    Prop(ci, "IniSection", &TFormStorage::IniSection, &TFormStorage::SetIniSection);
    ObjProp(ci, "StoredProps", &TFormStorage::StoredProps);
    SetProp(ci, "Options", kPlacement, &TFormStorage::Options, &TFormStorage::SetOptions);
    Prop(ci, "Active", &TFormStorage::Active, &TFormStorage::SetActive);
    Event(ci, "OnSavePlacement", &TFormStorage::OnSavePlacement);
    Event(ci, "OnRestorePlacement", &TFormStorage::OnRestorePlacement);
    SetComponentFactory<TFormStorage>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TRxSpinEdit, TWinControl, defineSpin)
K_DEFINE_CLASS_INIT(TMRUManager, TComponent, defineMRU)
K_DEFINE_CLASS_INIT(TFontComboBox, TCustomComboBox, defineFontCombo)
K_DEFINE_CLASS_INIT(TRxTrayIcon, TComponent, defineTray)
K_DEFINE_CLASS_INIT(TFormStorage, TComponent, defineStorage)

const TEnumInfo& ValueTypeIdents() {
    return kValueType;
}

// --- spin edit ---

TRxSpinEdit::TRxSpinEdit(TComponent* owner) : TWinControl(owner, new QDoubleSpinBox) {
    SetTabStop(true);
    SetColor(clWindow);
    QDoubleSpinBox* s = spin();
    QObject::connect(s, QOverload<double>::of(&QDoubleSpinBox::valueChanged), Ctx(),
                     [this](double v) {
                         if (syncing_) return;
                         value_ = CheckValue(v);
                         SafeCall(
                             [this] {
                                 if (OnChange) OnChange(this);
                             },
                             this);
                     });
    apply();
    SetBounds(0, 0, 121, 21);
}

TRxSpinEdit::~TRxSpinEdit() = default;

QDoubleSpinBox* TRxSpinEdit::spin() const {
    return static_cast<QDoubleSpinBox*>(Widget());
}

double TRxSpinEdit::CheckValue(double v) const {
    if (valueType_ == vtInteger) v = std::round(v);
    if (!(min_ == 0 && max_ == 0) && max_ >= min_) v = std::clamp(v, min_, max_);
    return v;
}

void TRxSpinEdit::apply() {
    QDoubleSpinBox* s = spin();
    syncing_ = true;
    s->setDecimals(valueType_ == vtInteger ? 0 : decimal_);
    bool limits = !(min_ == 0 && max_ == 0) && max_ >= min_;
    s->setRange(limits ? min_ : -1e12, limits ? max_ : 1e12);
    s->setSingleStep(increment_);
    s->setValue(value_);
    syncing_ = false;
}

void TRxSpinEdit::SetValue(double v) {
    double c = CheckValue(v);
    bool changed = c != value_;
    value_ = c;
    apply();
    if (changed && OnChange) OnChange(this);
}

int TRxSpinEdit::AsInteger() const {
    return int(std::lround(value_));
}

void TRxSpinEdit::SetMinValue(double v) {
    min_ = v;
    value_ = CheckValue(value_);
    apply();
}

void TRxSpinEdit::SetMaxValue(double v) {
    max_ = v;
    value_ = CheckValue(value_);
    apply();
}

void TRxSpinEdit::SetIncrement(double v) {
    increment_ = v;
    apply();
}

void TRxSpinEdit::SetValueType(TValueType t) {
    valueType_ = t;
    value_ = CheckValue(value_);
    apply();
}

void TRxSpinEdit::SetDecimal(int d) {
    decimal_ = std::clamp(d, 0, 15);
    apply();
}

std::string TRxSpinEdit::GetText() const {
    return valueType_ == vtInteger ? IntToStr(AsInteger()) : fromQt(spin()->text());
}

void TRxSpinEdit::TextChanged() {
    SetValue(StrToFloatDef(text_, value_));
}

// --- recent-item list ---

TMRUManager::TMRUManager(TComponent* owner)
    : TComponent(owner), recent_(std::make_unique<TStringList>()) {
    TrackRef(recentMenu_);
}

TMRUManager::~TMRUManager() {
    Destroying();
    clearMenu();
}

void TMRUManager::SetCapacity(int n) {
    capacity_ = std::max(n, 0);
    bool dropped = false;
    while (recent_->Count() > capacity_) {
        recent_->Delete(recent_->Count() - 1);
        dropped = true;
    }
    if (dropped) changed();
}

void TMRUManager::Add(const std::string& name, int userData) {
    if (name.empty() || capacity_ <= 0) return;
    for (int i = recent_->Count() - 1; i >= 0; --i)
        if (recent_->Strings(i) == name) recent_->Delete(i);
    recent_->InsertObject(0, name, reinterpret_cast<TObject*>(intptr_t(userData)));
    while (recent_->Count() > capacity_) recent_->Delete(recent_->Count() - 1);
    changed();
}

void TMRUManager::Remove(const std::string& name) {
    int i = recent_->IndexOf(name);
    if (i < 0) return;
    recent_->Delete(i);
    changed();
}

void TMRUManager::Clear() {
    recent_->Clear();
    changed();
}

void TMRUManager::changed() {
    if (autoUpdate_) UpdateRecentMenu();
    if (OnChange) OnChange(this);
}

void TMRUManager::SetRecentMenu(TMenuItem* m) {
    clearMenu();
    SetRef(recentMenu_, m);
    UpdateRecentMenu();
}

void TMRUManager::SetShowAccelChar(bool on) {
    showAccelChar_ = on;
    UpdateRecentMenu();
}

void TMRUManager::clearMenu() {
    for (TMenuItem* it : items_) it->Free();
    items_.clear();
}

void TMRUManager::UpdateRecentMenu() {
    clearMenu();
    if (!recentMenu_ || IsDestroying()) return;
    for (int i = 0; i < recent_->Count(); ++i) {
        const std::string name = recent_->Strings(i);
        const int user = int(reinterpret_cast<intptr_t>(recent_->Objects(i)));
        std::string caption = name;
        // "&1 " ... "&9 ", then "1&0 " and plain numbers, as long lists show them.
        if (showAccelChar_)
            caption = (i < 9    ? "&" + IntToStr(i + 1)
                       : i == 9 ? "1&0"
                                : IntToStr(i + 1)) +
                      " " + name;
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(caption);
        item->SetHint(name);
        item->OnClick = [this, name, caption, user](TObject*) {
            if (OnClick) OnClick(this, name, caption, user);
        };
        recentMenu_->Add(item);
        items_.push_back(item);
    }
    recentMenu_->SetEnabled(recent_->Count() > 0 || recentMenu_->Count() > int(items_.size()));
}

void TMRUManager::Notification(TComponent* c, TOperation op) {
    if (op == opRemove && c == recentMenu_) items_.clear();
    TComponent::Notification(c, op);
}

// --- font combo ---

TFontComboBox::TFontComboBox(TComponent* owner) : TCustomComboBox(owner) {
    SetStyle(csDropDownList);
    Reset();
}

void TFontComboBox::SetOptions(TFontListOptions o) {
    options_ = o;
    Reset();
}

void TFontComboBox::Reset() {
    const std::string keep = FontName();
    TStringList names;
    for (const QString& f : QFontDatabase::families()) {
        if ((options_ & (1u << foFixedPitchOnly)) && !QFontDatabase::isFixedPitch(f)) continue;
        if ((options_ & (1u << foScalableOnly)) && !QFontDatabase::isScalable(f)) continue;
        names.Add(fromQt(f));
    }
    names.Sort();
    Items()->Assign(&names);
    if (!keep.empty()) SetFontName(keep);
}

void TFontComboBox::SetFontName(const std::string& n) {
    for (int i = 0; i < Items()->Count(); ++i)
        if (SameText(Items()->Strings(i), n)) {
            SetItemIndex(i);
            return;
        }
}

// --- tray icon ---

TRxTrayIcon::TRxTrayIcon(TComponent* owner) : TComponent(owner) {
    TrackRef(popupMenu_);
}

TRxTrayIcon::~TRxTrayIcon() = default;

bool TRxTrayIcon::Shown() const {
    return icon_ && icon_->isVisible();
}

void TRxTrayIcon::SetHint(const std::string& h) {
    hint_ = h;
    if (icon_) icon_->setToolTip(toQt(h));
}

void TRxTrayIcon::SetActive(bool on) {
    active_ = on;
    if (!on) {
        if (icon_) icon_->hide();
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        icon_->setIcon(QApplication::windowIcon());
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                         [this](QSystemTrayIcon::ActivationReason r) {
                             SafeCall(
                                 [this, r] {
                                     if (r == QSystemTrayIcon::DoubleClick && OnDblClick)
                                         OnDblClick(this);
                                     if (r == QSystemTrayIcon::Trigger && OnClick) OnClick(this);
                                     if (r == QSystemTrayIcon::Context && popupMenu_) {
                                         QPoint p = QCursor::pos();
                                         popupMenu_->Popup(p.x(), p.y());
                                     }
                                 },
                                 this);
                         });
    }
    icon_->setToolTip(toQt(hint_));
    icon_->show();
}

// --- form storage ---

TFormStorage::TFormStorage(TComponent* owner)
    : TComponent(owner), storedProps_(std::make_unique<TStringList>()) {}

TFormStorage::~TFormStorage() = default;

TCustomForm* TFormStorage::form() const {
    return dynamic_cast<TCustomForm*>(Owner());
}

std::string TFormStorage::fileName() const {
    if (!iniFileName_.empty()) return iniFileName_;
    // Named after the executable, without a folder.
    return fromQt(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()) + ".INI";
}

std::string TFormStorage::section() const {
    if (!iniSection_.empty()) return iniSection_;
    return form() ? form()->ClassName() : std::string("Form");
}

void TFormStorage::SaveFormPlacement() {
    if (!active_) return;
    TIniFile ini(fileName());
    const std::string sec = section();
    if (TCustomForm* f = form()) {
        if (options_ & (1u << fpPosition)) {
            ini.WriteInteger(sec, "Left", f->Left());
            ini.WriteInteger(sec, "Top", f->Top());
            ini.WriteInteger(sec, "Width", f->Width());
            ini.WriteInteger(sec, "Height", f->Height());
        }
        if (options_ & (1u << fpState)) ini.WriteInteger(sec, "State", int(f->WindowState()));
    }
    // Named properties: "Component.Property", or a property of the form itself.
    for (int i = 0; i < storedProps_->Count(); ++i) {
        const std::string entry = storedProps_->Strings(i);
        size_t dot = entry.find('.');
        TComponent* c =
            dot == std::string::npos ? Owner() : Owner()->FindComponent(entry.substr(0, dot));
        if (!c) continue;
        try {
            Variant v = GetPropValue(*c, dot == std::string::npos ? entry : entry.substr(dot + 1));
            ini.WriteString(sec, entry, v.AsString());
        } catch (const Exception&) {
        }
    }
    if (OnSavePlacement) OnSavePlacement(this);
}

void TFormStorage::RestoreFormPlacement() {
    if (!active_) return;
    TIniFile ini(fileName());
    const std::string sec = section();
    if (TCustomForm* f = form()) {
        if (options_ & (1u << fpPosition))
            f->SetBounds(ini.ReadInteger(sec, "Left", f->Left()),
                         ini.ReadInteger(sec, "Top", f->Top()),
                         ini.ReadInteger(sec, "Width", f->Width()),
                         ini.ReadInteger(sec, "Height", f->Height()));
        if (options_ & (1u << fpState)) {
            int s = ini.ReadInteger(sec, "State", int(f->WindowState()));
            // A window that was minimized comes back normal.
            if (s == wsMaximized || s == wsNormal) f->SetWindowState(TWindowState(s));
        }
    }
    for (int i = 0; i < storedProps_->Count(); ++i) {
        const std::string entry = storedProps_->Strings(i);
        if (!ini.ValueExists(sec, entry)) continue;
        size_t dot = entry.find('.');
        TComponent* c =
            dot == std::string::npos ? Owner() : Owner()->FindComponent(entry.substr(0, dot));
        if (!c) continue;
        try {
            SetPropValue(*c, dot == std::string::npos ? entry : entry.substr(dot + 1),
                         Variant(ini.ReadString(sec, entry, "")));
        } catch (const Exception&) {
        }
    }
    if (OnRestorePlacement) OnRestorePlacement(this);
}
