#include "platform/vcl/Component.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QTimer>

bool IsValidIdent(std::string_view ident) {
    if (ident.empty()) return false;
    auto alpha = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!alpha(ident[0])) return false;
    for (char c : ident)
        if (!alpha(c) && !IsDigit(c)) return false;
    return true;
}

// --- component lists ---

void TComponentList::add(TComponent* c) {
    if (slots_.count(c)) return;
    slots_.emplace(c, items_.size());
    items_.push_back(c);
}

bool TComponentList::remove(const TComponent* c) {
    auto it = slots_.find(c);
    if (it == slots_.end()) return false;
    size_t slot = it->second;
    slots_.erase(it);
    if (slot + 1 == items_.size()) {
        items_.pop_back();
        while (!items_.empty() && !items_.back()) items_.pop_back();
    } else {
        items_[slot] = nullptr;
    }
    if (items_.size() > 2 * slots_.size() + 16) compact();
    return true;
}

void TComponentList::compact() {
    if (items_.size() == slots_.size()) return;
    size_t n = 0;
    for (TComponent* c : items_)
        if (c) {
            slots_[c] = n;
            items_[n++] = c;
        }
    items_.resize(n);
}

TComponent* TComponentList::at(size_t index) {
    compact();
    return items_[index];
}

size_t TComponentList::indexOf(const TComponent* c) {
    compact();
    auto it = slots_.find(c);
    return it == slots_.end() ? items_.size() : it->second;
}

void TComponentList::move(TComponent* c, size_t index) {
    size_t cur = indexOf(c);
    if (cur == items_.size() || cur == index) return;
    items_.erase(items_.begin() + long(cur));
    items_.insert(items_.begin() + long(index), c);
    for (size_t i = std::min(cur, index); i <= std::max(cur, index); ++i) slots_[items_[i]] = i;
}

TComponent* TComponentList::last() const {
    return items_.empty() ? nullptr : items_.back();
}

std::vector<TComponent*> TComponentList::items() const {
    std::vector<TComponent*> r;
    r.reserve(slots_.size());
    for (TComponent* c : items_)
        if (c) r.push_back(c);
    return r;
}

// --- components ---

static void defineComponent(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Name", &TComponent::Name, &TComponent::SetName);
    Prop(ci, "Tag", &TComponent::Tag, &TComponent::SetTag);
}

K_DEFINE_CLASS_INIT(TComponent, TPersistent, defineComponent)

TComponent::TComponent(TComponent* owner) {
    Handle(); // every component is reachable by scripts from its birth
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Everyone that follows this component forgets it.
    auto followers = freeNotifies_.items();
    freeNotifies_ = TComponentList();
    for (TComponent* c : followers) {
        c->freeNotifies_.remove(this);
        c->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Free() {
    BeforeDestruction();
    delete this;
}

void TComponent::BeforeDestruction() {
    Destroying();
}

void TComponent::Destroying() {
    if (state_ & csDestroying) return;
    state_ |= csDestroying;
    for (TComponent* c : components_.items()) c->Destroying();
}

void TComponent::ValidateRename(TComponent* c, const std::string& curName,
                                const std::string& newName) const {
    if (c && !SameText(curName, newName) && !newName.empty()) {
        TComponent* other = FindComponent(newName);
        if (other && other != c)
            throw EComponentError("A component named " + newName + " already exists");
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_) owner_->ValidateRename(this, name_, name);
    if (owner_) {
        auto it = owner_->names_.find(UpperCase(name_));
        if (it != owner_->names_.end() && it->second == this) owner_->names_.erase(it);
        if (!name.empty()) owner_->names_.emplace(UpperCase(name), this);
    }
    name_ = name;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return const_cast<TComponentList&>(components_).at(size_t(index));
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    return int(owner_->components_.indexOf(this));
}

void TComponent::SetComponentIndex(int index) {
    if (!owner_) return;
    auto& v = owner_->components_;
    index = std::clamp(index, 0, int(v.size()) - 1);
    v.move(this, size_t(index));
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = names_.find(UpperCase(name));
    return it == names_.end() ? nullptr : it->second;
}

void TComponent::InsertComponent(TComponent* c) {
    if (!c) return;
    if (c->owner_ == this) return;
    ValidateRename(c, std::string(), c->name_);
    if (c->owner_) c->owner_->RemoveComponent(c);
    insert(c);
    Notification(c, opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    if (!c || c->owner_ != this) return;
    Notification(c, opRemove);
    remove(c);
}

void TComponent::insert(TComponent* c) {
    components_.add(c);
    if (!c->name_.empty()) names_.emplace(UpperCase(c->name_), c);
    c->owner_ = this;
}

void TComponent::remove(TComponent* c) {
    components_.remove(c);
    if (!c->name_.empty()) {
        auto it = names_.find(UpperCase(c->name_));
        if (it != names_.end() && it->second == c) names_.erase(it);
    }
    c->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (TComponent* c = components_.last()) {
        remove(c);
        c->Free();
    }
}

void TComponent::FreeNotification(TComponent* c) {
    if (!c || c == this) return;
    freeNotifies_.add(c);
    c->freeNotifies_.add(this);
}

void TComponent::RemoveFreeNotification(TComponent* c) {
    if (!c) return;
    freeNotifies_.remove(c);
    c->freeNotifies_.remove(this);
}

void TComponent::Notification(TComponent* c, TOperation op) {
    if (op == opRemove && c) {
        for (auto& clear : refClearers_) clear(c);
    }
}

void TComponent::BeginLoading() {
    state_ |= csLoading | csReading;
}

void TComponent::Loaded() {
    state_ &= ~(csLoading | csReading);
}

std::any TComponent::MethodAddress(std::string_view name) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
        if (SameText(it->first, name)) return it->second;
    if (const TMethodInfo* m = classInfo().FindMethod(name)) return m->bind(*this);
    return {};
}

void TComponent::RegisterHandler(const std::string& name, std::any handler) {
    handlers_.emplace_back(name, std::move(handler));
}

// --- collections ---

K_DEFINE_CLASS(TCollectionItem, TPersistent)
K_DEFINE_CLASS(TCollection, TPersistent)

TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {}

TCollectionItem::~TCollectionItem() {
    if (collection_ && !collection_->clearing_) {
        auto& v = collection_->items_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        collection_->changed(nullptr);
    }
}

int TCollectionItem::Index() const {
    if (!collection_) return -1;
    auto& v = collection_->items_;
    return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void TCollectionItem::SetIndex(int index) {
    if (!collection_) return;
    auto& v = collection_->items_;
    int cur = Index();
    index = std::clamp(index, 0, int(v.size()) - 1);
    if (cur == index) return;
    v.erase(v.begin() + cur);
    v.insert(v.begin() + index, this);
    collection_->changed(nullptr);
}

void TCollectionItem::Changed() {
    if (collection_) collection_->changed(this);
}

TCollection::TCollection(const TClassInfo& itemClass, ItemFactory factory)
    : itemClass_(&itemClass), factory_(std::move(factory)) {}

TCollection::~TCollection() {
    OnUpdate = nullptr;
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[size_t(index)];
}

TCollectionItem* TCollection::Add() {
    return Insert(Count());
}

TCollectionItem* TCollection::Insert(int index) {
    TCollectionItem* item = factory_(this);
    item->collection_ = this;
    item->id_ = nextId_++;
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    changed(nullptr);
    return item;
}

void TCollection::Delete(int index) {
    delete Items(index);
}

void TCollection::Clear() {
    if (items_.empty()) return;
    clearing_ = true;
    auto items = std::move(items_);
    items_.clear();
    for (auto* it : items) delete it;
    clearing_ = false;
    changed(nullptr);
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (auto* it : items_)
        if (it->id_ == id) return it;
    return nullptr;
}

void TCollection::BeginUpdate() {
    ++updateCount_;
}

void TCollection::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) changed(nullptr);
}

void TCollection::changed(TCollectionItem* item) {
    if (updateCount_ == 0) Update(item);
}

void TCollection::Update(TCollectionItem* item) {
    if (OnUpdate) OnUpdate(this, item);
}

void TCollection::Assign(const TPersistent* source) {
    if (auto c = dynamic_cast<const TCollection*>(source)) {
        BeginUpdate();
        Clear();
        for (auto* it : c->items_) Add()->Assign(it);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

// --- timer ---

static void defineTimer(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Enabled", &TTimer::Enabled, &TTimer::SetEnabled);
    Prop(ci, "Interval", &TTimer::Interval, &TTimer::SetInterval);
    Event(ci, "OnTimer", &TTimer::OnTimer);
    ci.setFactory([](TObject* owner) { return new TTimer(dynamic_cast<TComponent*>(owner)); });
}

K_DEFINE_CLASS_INIT(TTimer, TComponent, defineTimer)

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { SafeCall([this] { Timer(); }); });
}

TTimer::~TTimer() {
    timer_->stop();
}

void TTimer::Timer() {
    if (OnTimer) OnTimer(this);
}

void TTimer::SetEnabled(bool on) {
    enabled_ = on;
    update();
}

void TTimer::SetInterval(int ms) {
    interval_ = ms;
    update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    OnTimer = std::move(handler);
    update();
}

void TTimer::update() {
    // An event bound directly (not through SetOnTimer) is seen at the next tick;
    // the timer runs whenever it is enabled with a positive interval.
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(interval_);
}
