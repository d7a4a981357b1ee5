#include "platform/vcl/Menus.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace {

struct KeyName {
    uint16_t key;
    const char* name;
};

// The names ShortCutToText writes; TextToShortCut also reads the aliases after them.
const KeyName kKeyNames[] = {
    {vk::Back, "BkSp"},
    {vk::Tab, "Tab"},
    {vk::Escape, "Esc"},
    {vk::Return, "Enter"},
    {vk::Space, "Space"},
    {vk::Prior, "PgUp"},
    {vk::Next, "PgDn"},
    {vk::End, "End"},
    {vk::Home, "Home"},
    {vk::Left, "Left"},
    {vk::Up, "Up"},
    {vk::Right, "Right"},
    {vk::Down, "Down"},
    {vk::Insert, "Ins"},
    {vk::Delete, "Del"},
    {vk::Oem1, ";"},
    {vk::OemPlus, "="},
    {vk::OemComma, ","},
    {vk::OemMinus, "-"},
    {vk::OemPeriod, "."},
    {vk::Oem2, "/"},
    {vk::Oem3, "`"},
    {vk::Oem4, "["},
    {vk::Oem5, "\\"},
    {vk::Oem6, "]"},
    {vk::Oem7, "'"},
    {vk::Multiply, "Num *"},
    {vk::Add, "Num +"},
    {vk::Subtract, "Num -"},
    {vk::Decimal, "Num Del"},
    {vk::Divide, "Num /"},
    {vk::Pause, "Pause"},
    {vk::Snapshot, "PrtSc"},
    // aliases
    {vk::Back, "Backspace"},
    {vk::Escape, "Escape"},
    {vk::Return, "Return"},
    {vk::Prior, "PageUp"},
    {vk::Next, "PageDown"},
    {vk::Insert, "Insert"},
    {vk::Delete, "Delete"},
    {vk::Add, "+"},
    {vk::Multiply, "*"},
};

std::string keyName(uint16_t key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
    if (key >= vk::F1 && key < vk::F1 + 24) return "F" + IntToStr(key - vk::F1 + 1);
    if (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) return "Num " + IntToStr(key - vk::Numpad0);
    for (const auto& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

std::optional<uint16_t> keyOf(std::string_view name) {
    if (name.size() == 1) {
        char c = UpCase(name[0]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return uint16_t(c);
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        if (TryStrToInt(name.substr(1), n) && n >= 1 && n <= 24) return uint16_t(vk::F1 + n - 1);
    }
    if (name.size() == 5 && SameText(name.substr(0, 4), "Num ") && IsDigit(name[4]))
        return uint16_t(vk::Numpad0 + (name[4] - '0'));
    for (const auto& k : kKeyNames)
        if (SameText(k.name, name)) return k.key;
    return std::nullopt;
}

void menuDefine(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    Prop(ci, "Checked", &TMenuItem::Checked, &TMenuItem::SetChecked);
    Prop(ci, "Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled);
    Prop(ci, "Visible", &TMenuItem::Visible, &TMenuItem::SetVisible);
    Prop(ci, "Default", &TMenuItem::Default, &TMenuItem::SetDefault);
    Prop(ci, "RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem);
    Prop(ci, "AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck);
    Prop(ci, "GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex);
    Prop(ci, "ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, TPropKind::ShortCut);
    Prop(ci, "Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    Prop(ci, "ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex);
    Prop(ci, "HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext);
    RefProp(ci, "Action", &TMenuItem::Action, &TMenuItem::SetAction);
    Event(ci, "OnClick", &TMenuItem::OnClick);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TMenuItem(dynamic_cast<TComponent*>(o)); });
}

void mainMenuDefine(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TMainMenu(dynamic_cast<TComponent*>(o)); });
}

void popupMenuDefine(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup);
    Event(ci, "OnPopup", &TPopupMenu::OnPopup);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TPopupMenu(dynamic_cast<TComponent*>(o)); });
}

} // namespace

K_DEFINE_CLASS_INIT(TMenuItem, TComponent, menuDefine)
static void defineMenu(TClassInfo& ci) {
    vclprop::RefProp(ci, "Images", &TMenu::Images, &TMenu::SetImages);
}

K_DEFINE_CLASS_INIT(TMenu, TComponent, defineMenu)
K_DEFINE_CLASS_INIT(TMainMenu, TMenu, mainMenuDefine)
K_DEFINE_CLASS_INIT(TPopupMenu, TMenu, popupMenuDefine)

TShortCut ShortCut(uint16_t key, TShiftState shift) {
    TShortCut sc = key & 0xFF;
    if (shift & ssShift) sc |= scShift;
    if (shift & ssCtrl) sc |= scCtrl;
    if (shift & ssAlt) sc |= scAlt;
    return sc;
}

void ShortCutToKey(TShortCut sc, uint16_t& key, TShiftState& shift) {
    key = sc & 0xFF;
    shift = 0;
    if (sc & scShift) shift |= ssShift;
    if (sc & scCtrl) shift |= ssCtrl;
    if (sc & scAlt) shift |= ssAlt;
}

std::string ShortCutToText(TShortCut sc) {
    std::string name = keyName(sc & 0xFF);
    if (name.empty()) return {};
    std::string r;
    if (sc & scShift) r += "Shift+";
    if (sc & scCtrl) r += "Ctrl+";
    if (sc & scAlt) r += "Alt+";
    return r + name;
}

TShortCut TextToShortCut(std::string_view text) {
    TShortCut mods = 0;
    std::string_view rest = text;
    while (true) {
        bool found = false;
        for (auto [prefix, bit] : {std::pair<std::string_view, TShortCut>{"Shift+", scShift},
                                   {"Ctrl+", scCtrl},
                                   {"Alt+", scAlt}}) {
            if (rest.size() > prefix.size() && SameText(rest.substr(0, prefix.size()), prefix)) {
                mods |= bit;
                rest.remove_prefix(prefix.size());
                found = true;
            }
        }
        if (!found) break;
    }
    auto key = keyOf(rest);
    return key ? TShortCut(*key | mods) : TShortCut(0);
}

int ShortCutToQtKey(TShortCut sc) {
    int k = VKToQtKey(sc & 0xFF);
    if (!k) return 0;
    if (sc & scShift) k |= Qt::SHIFT;
    if (sc & scCtrl) k |= Qt::CTRL;
    if (sc & scAlt) k |= Qt::ALT;
    return k;
}

std::string StripHotkey(std::string_view caption) {
    std::string r;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                r += '&';
                ++i;
            }
            continue;
        }
        r += caption[i];
    }
    return r;
}

// --- menu items ---

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), qaction_(std::make_unique<QAction>()) {
    InitApplication();
    TrackRef(action_);
    QObject::connect(qaction_.get(), &QAction::triggered,
                     [this] { SafeCall([this] { Click(); }, this); });
}

TMenuItem::~TMenuItem() {
    if (action_) action_->UnRegisterClient(this);
    Clear();
    if (parentItem_) parentItem_->Remove(this);
    qaction_->disconnect();
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[size_t(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

int TMenuItem::MenuIndex() const {
    return parentItem_ ? parentItem_->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(int index) {
    if (!parentItem_) return;
    TMenuItem* p = parentItem_;
    p->Remove(this);
    p->Insert(std::clamp(index, 0, p->Count()), this);
}

void TMenuItem::Add(TMenuItem* item) {
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    // An item inside itself would make the menu a cycle.
    for (const TMenuItem* p = this; p; p = p->parentItem_)
        if (p == item) throw EInvalidOperation("Menu inserted into itself");
    if (item->parentItem_) throw EInvalidOperation("Menu inserted twice");
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parentItem_ = this;
    rebuild();
}

void TMenuItem::Delete(int index) {
    TMenuItem* item = Items(index);
    Remove(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    int i = IndexOf(item);
    if (i < 0) return;
    items_.erase(items_.begin() + i);
    item->parentItem_ = nullptr;
    rebuild();
}

void TMenuItem::Clear() {
    // Frees the children, as the original's Clear does.
    while (!items_.empty()) {
        TMenuItem* c = items_.back();
        items_.pop_back();
        c->parentItem_ = nullptr;
        c->Free();
    }
    rebuild();
}

TMenuItem* TMenuItem::Find(std::string_view caption) const {
    std::string want = StripHotkey(caption);
    for (TMenuItem* c : items_)
        if (AnsiSameText(StripHotkey(c->caption_), want)) return c;
    return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    while (i->parentItem_) i = i->parentItem_;
    return i->menu_;
}

TComponent* TMenuItem::GetParentComponent() const {
    if (parentItem_ && parentItem_->menu_) return parentItem_->menu_;
    return parentItem_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
    if (auto* m = dynamic_cast<TMenu*>(parent))
        m->Items()->Add(this);
    else if (auto* i = dynamic_cast<TMenuItem*>(parent))
        i->Add(this);
}

void TMenuItem::Notification(TComponent* c, TOperation op) {
    TComponent::Notification(c, op);
}

void TMenuItem::SetCaption(const std::string& c) {
    caption_ = c;
    changed();
}

void TMenuItem::SetChecked(bool on) {
    checked_ = on;
    if (on && radioItem_ && parentItem_)
        for (TMenuItem* s : parentItem_->items_)
            if (s != this && s->radioItem_ && s->groupIndex_ == groupIndex_ && s->checked_) {
                s->checked_ = false;
                s->changed();
            }
    changed();
}

void TMenuItem::SetEnabled(bool on) {
    enabled_ = on;
    changed();
}

void TMenuItem::SetVisible(bool on) {
    visible_ = on;
    changed();
}

void TMenuItem::SetDefault(bool on) {
    default_ = on;
    changed();
}

void TMenuItem::SetRadioItem(bool on) {
    radioItem_ = on;
    changed();
}

void TMenuItem::SetGroupIndex(int g) {
    groupIndex_ = g;
    changed();
}

void TMenuItem::SetShortCut(TShortCut sc) {
    shortCut_ = sc;
    changed();
}

void TMenuItem::SetAction(TBasicAction* a) {
    if (a == action_) return;
    if (action_) action_->UnRegisterClient(this);
    SetRef(action_, a);
    if (action_) {
        action_->RegisterClient(this);
        ActionChanged();
    }
}

void TMenuItem::ActionChanged() {
    auto* a = dynamic_cast<TCustomAction*>(action_);
    if (!a) return;
    syncing_ = true;
    caption_ = a->Caption();
    checked_ = a->Checked();
    enabled_ = a->Enabled();
    visible_ = a->Visible();
    hint_ = a->Hint();
    imageIndex_ = a->ImageIndex();
    helpContext_ = a->HelpContext();
    shortCut_ = a->ShortCut();
    syncing_ = false;
    changed();
}

void TMenuItem::Click() {
    if (autoCheck_) SetChecked(!checked_);
    if (OnClick)
        OnClick(this);
    else if (action_)
        action_->Execute();
}

void TMenuItem::applyAction() {
    QAction* a = Count() > 0 ? QtMenu()->menuAction() : qaction_.get();
    // A separator has no text: some styles would draw the "-".
    a->setText(IsLine() ? QString() : toQt(caption_));
    a->setSeparator(IsLine());
    a->setEnabled(enabled_);
    a->setVisible(visible_);
    a->setCheckable(checked_ || radioItem_ || autoCheck_);
    a->setChecked(checked_);
    QFont f = a->font();
    f.setBold(default_);
    a->setFont(f);
    a->setStatusTip(toQt(GetLongHint(hint_)));
    // The picture: the menu's images, else those of the action's list.
    TCustomImageList* images = nullptr;
    if (TMenu* m = GetParentMenu()) images = m->Images();
    if (!images)
        if (auto* ca = dynamic_cast<TContainedAction*>(action_); ca && ca->ActionList())
            images = ca->ActionList()->Images();
    if (images && imageIndex_ >= 0 && imageIndex_ < images->Count())
        a->setIcon(QIcon(QPixmap::fromImage(images->Image(imageIndex_))));
    else if (!a->icon().isNull())
        // Setting an icon tells every menu holding the action even when it
        // does not change, and items are applied again with each change.
        a->setIcon(QIcon());
    // The form's own key handling runs shortcuts of items inside pop-up menus;
    // items in the menu bar get Qt's shortcut as well.
    a->setShortcut(shortCut_ ? QKeySequence(ShortCutToQtKey(shortCut_)) : QKeySequence());
}

void TMenuItem::changed() {
    if (syncing_) return;
    applyAction();
    // Only the top row can change how the menu bar looks.
    if (parentItem_ && parentItem_->menu_) parentItem_->menu_->MenuChanged();
}

QMenu* TMenuItem::QtMenu() {
    if (!qmenu_) {
        qmenu_ = std::make_unique<QMenu>();
        QObject::connect(qmenu_->menuAction(), &QAction::triggered,
                         [this] { SafeCall([this] { Click(); }, this); });
        QObject::connect(qmenu_.get(), &QMenu::aboutToShow, [this] {
            SafeCall(
                [this] {
                    if (OnClick) OnClick(this);
                },
                this);
        });
    }
    return qmenu_.get();
}

void TMenuItem::rebuild() {
    bool changedRow = syncRow();
    applyAction();
    // This item's own action changes when its first child comes or its last
    // goes, so the row above follows; nothing further up changes, and the
    // menu bar only when the top row does.
    TMenuItem* top = this;
    if (parentItem_) {
        changedRow = parentItem_->syncRow();
        top = parentItem_;
    }
    if (changedRow && !top->parentItem_ && top->menu_) top->menu_->MenuChanged();
}

bool TMenuItem::syncRow() {
    if (items_.empty()) {
        if (!qmenu_ || qmenu_->actions().isEmpty()) return false;
        qmenu_->clear();
        return true;
    }
    // Menus are built and changed an item at a time: one action put in, taken
    // out or swapped is done in place rather than refilling the whole row.
    QMenu* m = QtMenu();
    const QList<QAction*> row = m->actions();
    const qsizetype want = qsizetype(items_.size()), have = row.size();
    auto wanted = [this](qsizetype i) { return items_[size_t(i)]->QtAction(); };
    qsizetype head = 0, tail = 0;
    while (head < want && head < have && row[head] == wanted(head)) ++head;
    if (head == want && head == have) return false;
    while (tail < want - head && tail < have - head && row[have - 1 - tail] == wanted(want - 1 - tail))
        ++tail;
    if (want == have + 1 && head + tail == have) {
        m->insertAction(head < have ? row[head] : nullptr, wanted(head));
    } else if (have == want + 1 && head + tail == want) {
        m->removeAction(row[head]);
    } else if (want == have && head + tail + 1 == want) {
        m->insertAction(row[head], wanted(head));
        m->removeAction(row[head]);
    } else {
        m->clear();
        for (TMenuItem* c : items_) m->addAction(c->QtAction());
    }
    return true;
}

QAction* TMenuItem::QtAction() {
    if (!items_.empty()) return QtMenu()->menuAction();
    return qaction_.get();
}

void TMenuItem::SetImageIndex(int i) {
    imageIndex_ = i;
    changed();
}

// --- menus ---

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
    items_->menu_ = this;
    TrackRef(images_);
}

void TMenu::SetImages(TCustomImageList* l) {
    SetRef(images_, l);
    std::vector<TMenuItem*> stack{items_};
    while (!stack.empty()) {
        TMenuItem* i = stack.back();
        stack.pop_back();
        if (i != items_) i->applyAction();
        for (int k = 0; k < i->Count(); ++k) stack.push_back(i->Items(k));
    }
}

TMenu::~TMenu() {
    items_->menu_ = nullptr;
    items_->Free();
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut sc) const {
    if (!sc) return nullptr;
    std::vector<TMenuItem*> stack{items_};
    while (!stack.empty()) {
        TMenuItem* i = stack.back();
        stack.pop_back();
        if (i != items_ && i->ShortCut() == sc) return i;
        for (int k = 0; k < i->Count(); ++k) stack.push_back(i->Items(k));
    }
    return nullptr;
}

bool TMenu::IsShortCut(uint16_t key, TShiftState shift) {
    TMenuItem* i = FindItemByShortCut(ShortCut(key, shift));
    if (!i || !i->Enabled()) return false;
    i->Click();
    return true;
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

TMainMenu::~TMainMenu() {
    if (form_) {
        TCustomForm* f = form_;
        form_ = nullptr;
        if (f->Menu() == this && !f->IsDestroying()) f->SetMenu(nullptr);
    }
}

void TMainMenu::FillMenuBar(QMenuBar* bar) {
    for (int i = 0; i < Items()->Count(); ++i) bar->addAction(Items()->Items(i)->QtAction());
}

bool TMainMenu::FillsMenuBar(const QMenuBar* bar) {
    const QList<QAction*> row = bar->actions();
    if (row.size() != Items()->Count()) return false;
    for (int i = 0; i < Items()->Count(); ++i)
        if (row[i] != Items()->Items(i)->QtAction()) return false;
    return true;
}

void TMainMenu::MenuChanged() {
    if (form_ && !form_->IsLoading() && !form_->IsDestroying()) form_->MenuChanged();
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {
    TrackRef(popupComponent_);
}

void TPopupMenu::Popup(int x, int y) {
    if (OnPopup) OnPopup(this);
    QMenu* m = Items()->QtMenu();
    m->clear();
    for (int i = 0; i < Items()->Count(); ++i) m->addAction(Items()->Items(i)->QtAction());
    m->exec(QPoint(x, y));
}
