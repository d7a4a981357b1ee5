#include "platform/vcl/TypInfo.h"

#include "platform/rtl/SysUtils.h"

namespace {

const TPropInfo& findProp(const TObject& obj, std::string_view name) {
    const TPropInfo* p = obj.classInfo().FindProperty(name);
    if (!p)
        throw EPropertyError("Unknown property " + std::string(name) + " of " + obj.ClassName());
    return *p;
}

} // namespace

Variant GetPropValue(const TObject& obj, std::string_view name) {
    const TPropInfo& p = findProp(obj, name);
    if (!p.get) throw EPropertyError("Property " + p.name + " cannot be read");
    return p.get(obj);
}

void SetPropValue(TObject& obj, std::string_view name, const Variant& value) {
    const TPropInfo& p = findProp(obj, name);
    if (!p.set) throw EPropertyError("Property " + p.name + " is read-only");
    p.set(obj, value);
}

std::string SetToString(const TEnumInfo& e, unsigned value, bool brackets) {
    std::string r;
    for (const auto& [n, v] : e.values)
        if (v >= 0 && v < 32 && (value & (1u << v))) {
            if (!r.empty()) r += ",";
            r += n;
        }
    return brackets ? "[" + r + "]" : r;
}

unsigned StringToSet(const TEnumInfo& e, std::string_view text) {
    std::string s = Trim(text);
    if (!s.empty() && s.front() == '[') s.erase(0, 1);
    if (!s.empty() && s.back() == ']') s.pop_back();
    unsigned r = 0;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string item =
            Trim(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!item.empty()) {
            auto v = e.ValueOf(item);
            if (!v) throw EPropertyError("Invalid property value " + item);
            r |= 1u << *v;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return r;
}

std::string GetEnumProp(const TObject& obj, std::string_view name) {
    const TPropInfo& p = findProp(obj, name);
    int v = p.get(obj).AsInteger();
    if (p.kind == TPropKind::Set && p.enumInfo) return SetToString(*p.enumInfo, unsigned(v));
    if (p.enumInfo) return p.enumInfo->NameOf(v);
    return IntToStr(v);
}

void SetEnumProp(TObject& obj, std::string_view name, std::string_view ident) {
    const TPropInfo& p = findProp(obj, name);
    if (!p.set) throw EPropertyError("Property " + p.name + " is read-only");
    if (p.kind == TPropKind::Set && p.enumInfo) {
        p.set(obj, Variant(int(StringToSet(*p.enumInfo, ident))));
        return;
    }
    if (!p.enumInfo) throw EPropertyError("Property " + p.name + " is no enumeration");
    auto v = p.enumInfo->ValueOf(ident);
    if (!v) throw EPropertyError("Invalid property value " + std::string(ident));
    p.set(obj, Variant(*v));
}

void SetEventHandler(TObject& obj, std::string_view eventName, const std::any& handler) {
    const TEventInfo* e = obj.classInfo().FindEvent(eventName);
    if (!e)
        throw EPropertyError("Unknown event " + std::string(eventName) + " of " + obj.ClassName());
    e->set(obj, handler);
}
