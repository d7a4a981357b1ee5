#pragma once
// The kit the class-library binding units share: the current object and
// object arguments from their handles with the class check, ordinals with
// their range, string-list copies, raw references, open arrays, and a
// registrar that makes each unit a table of keys.
#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Component.h"
#include "script/engine/Registry.h"
#include "script/engine/Tokens.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class TStrings;

// Program text from UTF-8 source text (HalComp.h).
std::string halPl(const char* utf8);

namespace hbind {

[[noreturn]] void Fail(const std::string& message);
// "Invalid class typecast": an object of another class than the member needs.
[[noreturn]] void ClassError();
// "Invalid property value": an ordinal outside its enumeration.
[[noreturn]] void ValueError();

// The living object behind a handle (a script error for a dead or unknown one).
TObject* Live(THalObjectRef ref);

// The current object as the class that declares the member, or a descendant.
template <class T> T* Self(THalObjectRef ref) {
    if (auto* t = dynamic_cast<T*>(Live(ref))) return t;
    ClassError();
}

// An object argument that is used: nil gives nullptr; anything else must be a
// living object of class T or a descendant.
template <class T> T* Arg(const Variant& v) {
    const uint32_t h = v.ObjectHandle();
    if (h == 0) return nullptr;
    if (auto* t = dynamic_cast<T*>(Live(h))) return t;
    ClassError();
}
// As Arg, and nil is refused too.
template <class T> T* NonNil(const Variant& v) {
    if (T* t = Arg<T>(v)) return t;
    Fail(halPl("Odwołanie do nieistniejącego obiektu."));
}

// An ordinal in 0..count-1, or one of an enumeration's values.
int Ordinal(const Variant& v, int count);
int Ordinal(const Variant& v, const TEnumInfo& values);

// Objects only stored or compared (list objects, tags) stay raw 32-bit values:
// the script's payload is kept as given and answered back unchanged.
uint32_t Raw(const Variant& v);
TObject* RawToObject(uint32_t raw);
// A value stored by Objects from a script answers its raw value; an object the
// program stored answers its reference.
Variant ObjectToRaw(const TObject* stored);

// "Writing copies the given list": the lines (and objects) of a living
// string list replace dest's.
void CopyStrings(TStrings& dest, const Variant& source);

// The open array of a script's bracketed list.
std::vector<Variant> OpenArray(const Variant& array);

// Enters classes in the class registry and, with their ancestors, in the
// engine's class table.
void EnterClasses(THalClassTable& table, std::initializer_list<const TClassInfo*> classes);

// An object that is part of another (a control's font or lines, a dialog's
// file list): answered as a reference that scripts may not free.
Variant Part(const TObject* part);
bool IsPart(const TObject* obj);

// Result conversions.
inline Variant Out(const TObject* o) {
    return ObjectToVariant(o);
}
inline Variant Out(const std::string& s) {
    return Variant(s);
}
// A literal is text: without this it would take the bool overload.
inline Variant Out(const char* s) {
    return Variant(s);
}
inline Variant Out(bool b) {
    return Variant(b);
}
inline Variant Out(double d) {
    return Variant(d);
}
template <class N>
requires(std::is_integral_v<N> || std::is_enum_v<N>) Variant Out(N n) {
    return Variant(int(n));
}
// Any other pointer would silently become a bool.
template <class P>
requires(!std::is_base_of_v<TObject, std::remove_cv_t<P>>) Variant Out(P*) = delete;

// Argument conversions for a setter's parameter type.
template <class A> auto In(const Variant& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return v.AsBoolean();
    else if constexpr (std::is_same_v<D, std::string>)
        return v.AsString();
    else if constexpr (std::is_pointer_v<D>)
        return Arg<std::remove_cv_t<std::remove_pointer_t<D>>>(v);
    else if constexpr (std::is_integral_v<D>)
        return D(v.AsInteger()); // narrowed to the member's width
    else
        static_assert(sizeof(D) == 0, "ordinals need their range");
}

// Registers the keys of one class prefix ("TFORM") whose members live on T.
template <class T> class Keys {
public:
    Keys(TFunList& list, std::string prefix) : r_(list), p_(std::move(prefix)) {}

    using Fn = std::function<Variant(T&, THalArgs&)>;
    using Proc = std::function<void(T&, THalArgs&)>;

    void Func(const std::string& name, Fn fn, std::vector<uint8_t> kinds = {}) {
        r_.RegisterFunction(
            key(name),
            [fn](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
                res = fn(*Self<T>(self), a);
            },
            kinds);
    }
    void Procedure(const std::string& name, Proc fn, std::vector<uint8_t> kinds = {}) {
        r_.RegisterProcedure(
            key(name),
            [fn](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
                fn(*Self<T>(self), a);
            },
            kinds);
    }
    // A property through lambdas; no setter makes it read-only.
    void Property(const std::string& name, std::function<Variant(T&)> get,
                  std::function<void(T&, const Variant&)> set = {}) {
        THalHandler setter;
        if (set)
            setter = [set](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
                set(*Self<T>(self), a[0]);
            };
        r_.RegisterProperty(
            key(name),
            [get](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
                res = get(*Self<T>(self));
            },
            setter);
    }
    // A property through member functions of T or a base of T.
    template <class C, class R> void Get(const std::string& name, R (C::*get)() const) {
        Property(name, [get](T& o) { return Out((o.*get)()); });
    }
    template <class C, class R, class C2, class A>
    void Prop(const std::string& name, R (C::*get)() const, void (C2::*set)(A)) {
        static_assert(!std::is_enum_v<std::remove_cvref_t<A>>, "use Ord");
        Property(
            name, [get](T& o) { return Out((o.*get)()); },
            [set](T& o, const Variant& v) { (o.*set)(In<A>(v)); });
    }
    // An ordinal property of count values.
    template <class C, class R, class C2, class A>
    void Ord(const std::string& name, R (C::*get)() const, void (C2::*set)(A), int count) {
        Property(
            name, [get](T& o) { return Out((o.*get)()); },
            [set, count](T& o, const Variant& v) {
                (o.*set)(static_cast<std::remove_cvref_t<A>>(Ordinal(v, count)));
            });
    }
    // An ordinal property whose values an enumeration lists.
    template <class C, class R, class C2, class A>
    void Ord(const std::string& name, R (C::*get)() const, void (C2::*set)(A),
             const TEnumInfo& values) {
        Property(
            name, [get](T& o) { return Out((o.*get)()); },
            [set, &values](T& o, const Variant& v) {
                (o.*set)(static_cast<std::remove_cvref_t<A>>(Ordinal(v, values)));
            });
    }
    // A string-list property: reading answers the live list, writing copies.
    template <class C, class R> void List(const std::string& name, R (C::*get)() const) {
        Property(
            name, [get](T& o) { return Part((o.*get)()); },
            [get](T& o, const Variant& v) { CopyStrings(*(o.*get)(), v); });
    }

private:
    std::string key(const std::string& name) const { return p_ + "." + name; }
    TFunList& r_;
    std::string p_;
};

// A "CREATE" key: the owner (a component or nil) in, a new Made out; one made
// without an owner belongs to the script.
template <class Made> void Create(TFunList& list, const std::string& key) {
    list.RegisterFunction(key,
                          [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                              res =
                                  Out(static_cast<const TObject*>(new Made(Arg<TComponent>(a[0]))));
                          },
                          {pkValue});
}

} // namespace hbind
