#include "platform/vcl/ActnList.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QAction>

namespace {

void defineBasic(TClassInfo& ci) {
    using namespace vclprop;
    Event(ci, "OnExecute", &TBasicAction::OnExecute);
    Event(ci, "OnUpdate", &TBasicAction::OnUpdate);
}

void defineContained(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Category", &TContainedAction::Category, &TContainedAction::SetCategory);
}

void defineCustom(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Caption", &TCustomAction::Caption, &TCustomAction::SetCaption);
    Prop(ci, "Checked", &TCustomAction::Checked, &TCustomAction::SetChecked);
    Prop(ci, "Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled);
    Prop(ci, "Visible", &TCustomAction::Visible, &TCustomAction::SetVisible);
    Prop(ci, "Hint", &TCustomAction::Hint, &TCustomAction::SetHint);
    Prop(ci, "ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex);
    Prop(ci, "HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext);
    Prop(ci, "GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex);
    Prop(ci, "ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut,
         TPropKind::ShortCut);
}

void defineAction(TClassInfo& ci) {
    ci.setFactory([](TObject* o) -> TObject* { return new TAction(dynamic_cast<TComponent*>(o)); });
}

void defineList(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TActionList(dynamic_cast<TComponent*>(o)); });
}

} // namespace

K_DEFINE_CLASS_INIT(TBasicAction, TComponent, defineBasic)
K_DEFINE_CLASS_INIT(TContainedAction, TBasicAction, defineContained)
K_DEFINE_CLASS_INIT(TCustomAction, TContainedAction, defineCustom)
K_DEFINE_CLASS_INIT(TAction, TCustomAction, defineAction)
static void defineActionList(TClassInfo& ci) {
    vclprop::RefProp(ci, "Images", &TCustomActionList::Images, &TCustomActionList::SetImages);
}

K_DEFINE_CLASS_INIT(TCustomActionList, TComponent, defineActionList)
K_DEFINE_CLASS_INIT(TActionList, TCustomActionList, defineList)

TBasicAction::TBasicAction(TComponent* owner) : TComponent(owner) {}

TBasicAction::~TBasicAction() {
    auto clients = clients_;
    for (TComponent* c : clients) {
        if (auto* m = dynamic_cast<TMenuItem*>(c))
            m->SetAction(nullptr);
        else if (auto* b = dynamic_cast<TButtonControl*>(c))
            b->SetAction(nullptr);
    }
}

bool TBasicAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterClient(TComponent* c) {
    if (std::find(clients_.begin(), clients_.end(), c) == clients_.end()) clients_.push_back(c);
    FreeNotification(c);
}

void TBasicAction::UnRegisterClient(TComponent* c) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), c), clients_.end());
}

void TBasicAction::Notification(TComponent* c, TOperation op) {
    if (op == opRemove) UnRegisterClient(c);
    TComponent::Notification(c, op);
}

void TBasicAction::Changed() {
    auto clients = clients_;
    for (TComponent* c : clients) {
        if (auto* m = dynamic_cast<TMenuItem*>(c))
            m->ActionChanged();
        else if (auto* b = dynamic_cast<TButtonControl*>(c))
            b->ActionChanged();
    }
}

TContainedAction::TContainedAction(TComponent* owner) : TBasicAction(owner) {}

TContainedAction::~TContainedAction() {
    SetActionList(nullptr);
}

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == actionList_) return;
    if (actionList_) {
        auto& v = actionList_->actions_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        RemoveFreeNotification(actionList_);
    }
    actionList_ = list;
    if (list) {
        list->actions_.push_back(this);
        FreeNotification(list);
    }
}

int TContainedAction::Index() const {
    if (!actionList_) return -1;
    auto& v = actionList_->actions_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void TContainedAction::SetParentComponent(TComponent* parent) {
    if (auto* l = dynamic_cast<TCustomActionList*>(parent)) SetActionList(l);
}

TComponent* TContainedAction::GetParentComponent() const {
    return actionList_;
}

bool TContainedAction::Execute() {
    if (actionList_ && actionList_->OnExecute) {
        bool handled = false;
        actionList_->OnExecute(this, handled);
        if (handled) return true;
    }
    return TBasicAction::Execute();
}

TCustomAction::TCustomAction(TComponent* owner) : TContainedAction(owner) {}

TCustomAction::~TCustomAction() = default;

void TCustomAction::SetCaption(const std::string& c) {
    caption_ = c;
    Changed();
}

void TCustomAction::SetChecked(bool on) {
    checked_ = on;
    if (on && groupIndex_ > 0 && ActionList())
        for (int i = 0; i < ActionList()->ActionCount(); ++i)
            if (auto* a = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
                a && a != this && a->groupIndex_ == groupIndex_ && a->checked_) {
                a->checked_ = false;
                a->Changed();
            }
    Changed();
}

void TCustomAction::SetEnabled(bool on) {
    enabled_ = on;
    if (qaction_) qaction_->setEnabled(on);
    Changed();
}

void TCustomAction::SetVisible(bool on) {
    visible_ = on;
    Changed();
}

void TCustomAction::SetHint(const std::string& h) {
    hint_ = h;
    Changed();
}

void TCustomAction::SetImageIndex(int i) {
    imageIndex_ = i;
    Changed();
}

void TCustomAction::SetHelpContext(int c) {
    helpContext_ = c;
    Changed();
}

void TCustomAction::SetShortCut(TShortCut sc) {
    shortCut_ = sc;
    bindShortCut();
    Changed();
}

void TCustomAction::bindShortCut() {
    // The shortcut works anywhere in the form that owns the action.
    TCustomForm* form = nullptr;
    for (TComponent* o = Owner(); o && !form; o = o->Owner()) form = dynamic_cast<TCustomForm*>(o);
    if (!shortCut_ || !form || !form->Widget()) {
        qaction_.reset();
        return;
    }
    if (!qaction_) {
        qaction_ = std::make_unique<QAction>();
        qaction_->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(qaction_.get(), &QAction::triggered, [this] {
            SafeCall(
                [this] {
                    if (enabled_) Execute();
                },
                this);
        });
        form->Widget()->addAction(qaction_.get());
    }
    qaction_->setShortcut(QKeySequence(ShortCutToQtKey(shortCut_)));
    qaction_->setEnabled(enabled_);
}

TAction::TAction(TComponent* owner) : TCustomAction(owner) {}

TCustomActionList::TCustomActionList(TComponent* owner) : TComponent(owner) {
    TrackRef(images_);
}

void TCustomActionList::SetImages(TCustomImageList* l) {
    SetRef(images_, l);
    // The bound menu items take the pictures again.
    for (TContainedAction* a : actions_)
        if (auto* ca = dynamic_cast<TCustomAction*>(a)) ca->SetImageIndex(ca->ImageIndex());
}

TCustomActionList::~TCustomActionList() {
    auto actions = actions_;
    for (auto* a : actions) a->SetActionList(nullptr);
}

TContainedAction* TCustomActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return actions_[size_t(index)];
}

bool TCustomActionList::IsShortCut(uint16_t key, TShiftState shift) {
    TShortCut sc = ShortCut(key, shift);
    if (!sc) return false;
    for (auto* a : actions_)
        if (auto* ca = dynamic_cast<TCustomAction*>(a); ca && ca->ShortCut() == sc) {
            if (ca->Enabled()) ca->Execute();
            return true;
        }
    return false;
}

TActionList::TActionList(TComponent* owner) : TCustomActionList(owner) {}
