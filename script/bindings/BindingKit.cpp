#include "script/bindings/BindingKit.h"

#include "platform/rtl/Classes.h"
#include "script/bindings/StdLib.h"

#include <cstdint>
#include <unordered_set>

namespace hbind {

void Fail(const std::string& message) {
    throw ECompilerError(message);
}

void ClassError() {
    Fail("Invalid class typecast");
}

void ValueError() {
    Fail("Invalid property value");
}

TObject* Live(THalObjectRef ref) {
    return HalObject(ref);
}

int Ordinal(const Variant& v, int count) {
    const int n = v.AsInteger();
    if (n < 0 || n >= count) ValueError();
    return n;
}

int Ordinal(const Variant& v, const TEnumInfo& values) {
    const int n = v.AsInteger();
    for (const auto& [name, value] : values.values)
        if (value == n) return n;
    ValueError();
}

uint32_t Raw(const Variant& v) {
    return v.IsObject() || v.IsInteger() ? v.ObjectHandle() : uint32_t(v.AsInteger());
}

TObject* RawToObject(uint32_t raw) {
    return reinterpret_cast<TObject*>(uintptr_t(raw));
}

Variant ObjectToRaw(const TObject* stored) {
    const auto bits = reinterpret_cast<uintptr_t>(stored);
    // Heap objects live far above 4 GiB; what fits in 32 bits came from a script.
    if (bits <= UINT32_MAX) return Variant::FromObject(uint32_t(bits));
    return ObjectToVariant(stored);
}

void CopyStrings(TStrings& dest, const Variant& source) {
    TStrings* src = NonNil<TStrings>(source);
    if (src == &dest) return;
    dest.Assign(src);
}

void EnterClasses(THalClassTable& table, std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes) {
        TClassRegistry::RegisterClass(*c);
        table.RegisterClassChain(*c);
    }
}

namespace {
std::unordered_set<uint32_t>& parts() {
    static std::unordered_set<uint32_t> handles; // handles are never reused
    return handles;
}
} // namespace

Variant Part(const TObject* part) {
    if (part) parts().insert(part->Handle());
    return ObjectToVariant(part);
}

bool IsPart(const TObject* obj) {
    return obj && parts().count(obj->Handle()) > 0;
}

std::vector<Variant> OpenArray(const Variant& array) {
    std::vector<Variant> items;
    VariantArrayToOpenArray(array, items);
    return items;
}

} // namespace hbind
