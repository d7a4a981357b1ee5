#include "script/engine/Registry.h"

#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "script/engine/Tokens.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Open arrays

int32_t VariantArrayToOpenArray(const Variant& array, std::vector<Variant>& args) {
    args.clear();
    int32_t count = array.GetElement(0).AsInteger();
    const int32_t low = array.LowBound(1), high = array.HighBound(1);
    int32_t n = std::clamp(count, 0, std::max(0, high));
    args.reserve(size_t(n));
    for (int32_t i = 1; i <= n; ++i) {
        if (i >= low) args.push_back(array.GetElement(i));
    }
    return int32_t(args.size());
}

// ---------------------------------------------------------------------------
// Routines

int32_t TFunList::add(std::string_view key, THalHandler handler, const uint8_t* kinds,
                      size_t nkinds, bool isProcedure, bool isProperty, bool isSetter,
                      std::string_view suffix) {
    TFunListItem item;
    std::string full(key);
    full += suffix;
    item.Key = AnsiUpperCase(full);
    size_t dot = key.find('.');
    item.Name = std::string(dot == std::string_view::npos ? key : key.substr(dot + 1));
    item.Handler = std::move(handler);
    item.IsProcedure = isProcedure;
    item.IsProperty = isProperty;
    item.IsSetter = isSetter;
    if (nkinds > 0 && kinds[0] == pkNone) {
        item.ParamCount = 0;
    } else {
        item.ParamCount = static_cast<int32_t>(std::min<size_t>(nkinds, kHalMaxParams));
    }
    for (size_t i = 0; i < nkinds && i < size_t(kHalArgCount); ++i) item.ParamKinds[i] = kinds[i];

    auto it = index_.find(item.Key);
    if (it != index_.end()) {
        items_[size_t(it->second)] = std::move(item);
        return it->second;
    }
    const int32_t index = static_cast<int32_t>(items_.size());
    index_.emplace(item.Key, index);
    items_.push_back(std::move(item));
    return index;
}

void TFunList::RegisterProcedure(std::string_view key, THalHandler handler,
                                 std::initializer_list<uint8_t> kinds) {
    add(key, std::move(handler), kinds.begin(), kinds.size(), true, false, false);
}

void TFunList::RegisterFunction(std::string_view key, THalHandler handler,
                                std::initializer_list<uint8_t> kinds) {
    add(key, std::move(handler), kinds.begin(), kinds.size(), false, false, false);
}

void TFunList::RegisterProcedure(std::string_view key, THalHandler handler,
                                 const std::vector<uint8_t>& kinds) {
    add(key, std::move(handler), kinds.data(), kinds.size(), true, false, false);
}

void TFunList::RegisterFunction(std::string_view key, THalHandler handler,
                                const std::vector<uint8_t>& kinds) {
    add(key, std::move(handler), kinds.data(), kinds.size(), false, false, false);
}

void TFunList::RegisterFunction(std::string_view key, THalHandler handler,
                                std::initializer_list<uint8_t> kinds, THalStringToInt stringToInt) {
    const int32_t index =
        add(key, std::move(handler), kinds.begin(), kinds.size(), false, false, false);
    TFunListItem& item = items_[size_t(index)];
    const auto* first = item.ParamKinds.begin();
    const bool values =
        item.ParamCount >= 1 && item.ParamCount <= kHalStringToIntMaxParams &&
        std::all_of(first, first + item.ParamCount, [](uint8_t k) { return k == pkValue; });
    item.StringToInt = values ? stringToInt : nullptr;
}

void TFunList::RegisterProperty(std::string_view key, THalHandler getter, THalHandler setter) {
    const uint8_t none = pkNone;
    add(key, std::move(getter), &none, 1, false, true, false);
    if (setter) {
        const uint8_t value = pkValue;
        add(key, std::move(setter), &value, 1, false, true, true, "_SET");
    }
}

void TFunList::RegisterIndexedProperty(std::string_view key, int indexCount, THalHandler getter,
                                       THalHandler setter) {
    indexCount = std::clamp(indexCount, 0, kHalMaxParams - 1);
    std::vector<uint8_t> kinds(size_t(indexCount), pkValue);
    add(key, std::move(getter), kinds.data(), kinds.size(), false, true, false);
    if (setter) {
        kinds.push_back(pkIndexEnd);
        add(key, std::move(setter), kinds.data(), kinds.size(), false, true, true, "_VET");
    }
}

int32_t TFunList::IndexOf(std::string_view key) const {
    auto it = index_.find(AnsiUpperCase(key));
    return it == index_.end() ? -1 : it->second;
}

const TFunListItem* TFunList::FindRoutine(std::string_view key) const {
    return Item(IndexOf(key));
}

int32_t TFunList::Resolve(std::string_view key, const THalClassTable& classes) const {
    std::string k = AnsiUpperCase(key);
    // A chain of classes cannot be longer than the table; the bound also stops
    // a cycle that two entries could form.
    for (int guard = 0; guard < 1000; ++guard) {
        auto it = index_.find(k);
        if (it != index_.end()) return it->second;
        size_t dot = k.find('.');
        if (dot == std::string::npos) return -1;
        const std::string* parent = classes.ParentOf(std::string_view(k).substr(0, dot));
        if (!parent || parent->empty()) return -1;
        k = AnsiUpperCase(*parent) + k.substr(dot);
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Resident constants

TResConstList::TResConstList() = default;
TResConstList::~TResConstList() = default;

int32_t TResConstList::RegisterConst(std::string_view name, const Variant& value) {
    std::string key = AnsiUpperCase(name);
    auto it = index_.find(key);
    if (it != index_.end()) {
        *values_[size_t(it->second)] = value;
        return it->second;
    }
    int32_t index = static_cast<int32_t>(names_.size());
    index_.emplace(key, index);
    names_.push_back(std::move(key));
    values_.push_back(std::make_unique<Variant>(value));
    return index;
}

int32_t TResConstList::IndexOf(std::string_view name) const {
    auto it = index_.find(AnsiUpperCase(name));
    return it == index_.end() ? -1 : it->second;
}

const Variant* TResConstList::Value(int32_t index) const {
    return index >= 0 && size_t(index) < values_.size() ? values_[size_t(index)].get() : nullptr;
}

const std::string* TResConstList::Name(int32_t index) const {
    return index >= 0 && size_t(index) < names_.size() ? &names_[size_t(index)] : nullptr;
}

// ---------------------------------------------------------------------------
// Host-variable providers

int32_t TDynaVars::RegisterGlobalVarProvider(std::string_view name, TDynaVarNameToId nameToId,
                                             TDynaGetVar get, TDynaSetVar set) {
    TDynaVarItem item;
    item.Name = AnsiUpperCase(name);
    item.NameToId = std::move(nameToId);
    item.Get = std::move(get);
    item.Set = std::move(set);
    items_.push_back(std::move(item));
    return static_cast<int32_t>(items_.size() - 1);
}

int32_t TDynaVars::RegisterHostVarProvider(std::string_view name, const void* owner,
                                           TDynaVarNameToId nameToId, TDynaGetVar get,
                                           TDynaSetVar set) {
    int32_t n =
        RegisterGlobalVarProvider(name, std::move(nameToId), std::move(get), std::move(set));
    items_[size_t(n)].Local = true;
    items_[size_t(n)].Owner = owner;
    return n;
}

void TDynaVars::UnregisterVarProvider(int32_t provider) {
    if (provider < 0 || size_t(provider) >= items_.size()) return;
    TDynaVarItem& item = items_[size_t(provider)];
    item.Removed = true;
    item.NameToId = nullptr;
    item.Get = nullptr;
    item.Set = nullptr;
    item.Owner = nullptr;
}

bool TDynaVars::FindVar(const std::string& name, const void* owner, int32_t& provider,
                        int32_t& id) const {
    for (size_t k = items_.size(); k-- > 0;) {
        const TDynaVarItem& item = items_[k];
        if (item.Removed || !item.NameToId) continue;
        if (item.Local && item.Owner != owner) continue;
        int32_t found = item.NameToId(name);
        if (found != -1) {
            provider = static_cast<int32_t>(k);
            id = found;
            return true;
        }
    }
    return false;
}

const TDynaVarItem& TDynaVars::live(int32_t provider) const {
    const TDynaVarItem* item = Item(provider);
    if (!item || item->Removed) throw ECompilerError("Host variable provider not available");
    return *item;
}

void TDynaVars::GetVar(int32_t provider, int32_t id, Variant& value) const {
    const TDynaVarItem& item = live(provider);
    if (item.Get) {
        item.Get(id, value);
    } else {
        value = Variant();
    }
}

void TDynaVars::SetVar(int32_t provider, int32_t id, const Variant& value) const {
    const TDynaVarItem& item = live(provider);
    if (item.Set) item.Set(id, value);
}

// ---------------------------------------------------------------------------
// Class table

void THalClassTable::RegisterClass(std::string_view name, std::string_view parent) {
    const std::string upper = AnsiUpperCase(name);
    parent_[upper] = std::string(parent);
    name_.emplace(upper, std::string(name));
}

void THalClassTable::RegisterClassChain(const TClassInfo& info) {
    for (const TClassInfo* c = &info; c; c = c->ClassParent()) {
        const TClassInfo* p = c->ClassParent();
        if (!p) break; // TObject itself
        RegisterClass(c->ClassName(), p->ClassName());
        if (c->ClassNameIs("TPersistent")) break;
    }
}

bool THalClassTable::Known(std::string_view name) const {
    return parent_.find(AnsiUpperCase(name)) != parent_.end();
}

std::vector<std::string> THalClassTable::Names() const {
    std::vector<std::string> out;
    for (const auto& [upper, name] : name_) out.push_back(name);
    return out;
}

const std::string* THalClassTable::ParentOf(std::string_view name) const {
    auto it = parent_.find(AnsiUpperCase(name));
    return it == parent_.end() ? nullptr : &it->second;
}
