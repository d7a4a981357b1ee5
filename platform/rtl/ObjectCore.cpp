#include "platform/rtl/ObjectCore.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <unordered_map>


TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, size_t instanceSize)
    : name_(std::move(name)), parent_(parent), instanceSize_(instanceSize) {}

bool TClassInfo::ClassNameIs(std::string_view name) const { return SameText(name_, name); }

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (c == &ancestor) return true;
    return false;
}

std::vector<const TClassInfo*> TClassInfo::Chain() const {
    std::vector<const TClassInfo*> r;
    for (const TClassInfo* c = this; c; c = c->parent_) r.push_back(c);
    return r;
}

std::optional<int> TEnumInfo::ValueOf(std::string_view ident) const {
    for (const auto& [n, v] : values)
        if (SameText(n, ident)) return v;
    return std::nullopt;
}

std::string TEnumInfo::NameOf(int value) const {
    for (const auto& [n, v] : values)
        if (v == value) return n;
    return {};
}

void TClassInfo::AddProperty(TPropInfo p) { props_.push_back(std::move(p)); }
void TClassInfo::AddEvent(TEventInfo e) { events_.push_back(std::move(e)); }
void TClassInfo::AddMethod(TMethodInfo m) { methods_.push_back(std::move(m)); }

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        for (const auto& p : c->props_)
            if (SameText(p.name, name)) return &p;
    return nullptr;
}

const TEventInfo* TClassInfo::FindEvent(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        for (const auto& e : c->events_)
            if (SameText(e.name, name)) return &e;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
        for (const auto& m : c->methods_)
            if (SameText(m.name, name)) return &m;
    return nullptr;
}

namespace {

template <class T, class Member>
std::vector<const T*> mergedTable(const TClassInfo* info, Member member) {
    std::vector<const T*> r;
    auto chain = info->Chain();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const T& entry : ((*it)->*member)()) {
            bool replaced = false;
            for (auto& have : r)
                if (SameText(have->name, entry.name)) {
                    have = &entry;
                    replaced = true;
                    break;
                }
            if (!replaced) r.push_back(&entry);
        }
    return r;
}

} // namespace

std::vector<const TPropInfo*> TClassInfo::Properties() const {
    return mergedTable<TPropInfo>(this, &TClassInfo::OwnProperties);
}

std::vector<const TEventInfo*> TClassInfo::Events() const {
    return mergedTable<TEventInfo>(this, &TClassInfo::OwnEvents);
}

const TClassInfo& TObject::StaticClassInfo() {
    static const TClassInfo info("TObject", nullptr, sizeof(TObject));
    return info;
}

TObject::~TObject() {
    if (handle_) TObjectHandles::released(this);
}

uint32_t TObject::Handle() const { return TObjectHandles::HandleOf(this); }

K_DEFINE_CLASS(TPersistent, TObject)

void TPersistent::Assign(const TPersistent* source) {
    if (source) source->AssignTo(this);
    else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    std::string sourceName = source ? source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

namespace {

struct Registry {
    std::map<std::string, const TClassInfo*> byName; // upper-case keys
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

namespace TClassRegistry {

void RegisterClass(const TClassInfo& info) {
    for (const TClassInfo* c = &info; c; c = c->ClassParent()) {
        registry().byName[UpperCase(c->ClassName())] = c;
        if (c == &TPersistent::StaticClassInfo()) break;
    }
}

void UnRegisterClass(const TClassInfo& info) {
    auto it = registry().byName.find(UpperCase(info.ClassName()));
    if (it != registry().byName.end() && it->second == &info) registry().byName.erase(it);
}

const TClassInfo* GetClass(std::string_view name) {
    auto it = registry().byName.find(UpperCase(name));
    return it == registry().byName.end() ? nullptr : it->second;
}

const TClassInfo& FindClass(std::string_view name) {
    if (const TClassInfo* c = GetClass(name)) return *c;
    throw EClassNotFound("Class " + std::string(name) + " not found");
}

} // namespace TClassRegistry

namespace {

struct HandleTable {
    uint32_t next = TObjectHandles::kFirst;
    // Live objects only: a handle below next that is missing here is dead.
    std::unordered_map<uint32_t, TObject*> objects;
};

HandleTable& handles() {
    static HandleTable t;
    return t;
}

} // namespace

uint32_t TObjectHandles::HandleOf(const TObject* obj) {
    if (!obj) return 0;
    if (!obj->handle_) {
        auto& t = handles();
        if (t.next == 0) throw Exception("Object handles exhausted");
        obj->handle_ = t.next++;
        t.objects[obj->handle_] = const_cast<TObject*>(obj);
    }
    return obj->handle_;
}

TObject* TObjectHandles::Resolve(uint32_t handle) {
    auto& t = handles();
    auto it = t.objects.find(handle);
    return it == t.objects.end() ? nullptr : it->second;
}

TObjectHandles::State TObjectHandles::StateOf(uint32_t handle) {
    auto& t = handles();
    if (t.objects.count(handle)) return State::Alive;
    // Once next wraps to 0 every handle from kFirst up has been issued.
    bool issued = handle >= kFirst && (t.next == 0 || handle < t.next);
    return issued ? State::Dead : State::Unknown;
}

size_t TObjectHandles::LiveCount() {
    return handles().objects.size();
}

void TObjectHandles::released(const TObject* obj) {
    handles().objects.erase(obj->handle_);
}
