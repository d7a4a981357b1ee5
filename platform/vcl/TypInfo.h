#pragma once
// Helpers that fill a class's property, event and method tables from its
// getters, setters and event members.
#include "platform/rtl/Exception.h"
#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Events.h"

#include <any>
#include <string>
#include <type_traits>

KORVANE_EXCEPTION(EPropertyError, Exception)

namespace vclprop {

template <class C> C& as(TObject& o) {
    if (auto c = dynamic_cast<C*>(&o)) return *c;
    throw EConvertError("Invalid class typecast: " + o.ClassName() + " is not a " +
                        C::StaticClassInfo().ClassName());
}
template <class C> const C& as(const TObject& o) {
    return as<C>(const_cast<TObject&>(o));
}

template <class T> Variant toVariant(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return Variant(v);
    else if constexpr (std::is_same_v<D, std::string>)
        return Variant(v);
    else if constexpr (std::is_floating_point_v<D>)
        return Variant(double(v));
    else if constexpr (std::is_enum_v<D>)
        return Variant(int(v));
    else if constexpr (std::is_same_v<D, char>)
        return Variant(std::string(1, v));
    else
        return Variant(int(int32_t(v)));
}

template <class T> T fromVariant(const Variant& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return v.AsBoolean();
    else if constexpr (std::is_same_v<D, std::string>)
        return v.AsString();
    else if constexpr (std::is_floating_point_v<D>)
        return D(v.AsDouble());
    else if constexpr (std::is_enum_v<D>)
        return D(v.AsInteger());
    else if constexpr (std::is_same_v<D, char>) {
        std::string s = v.AsString();
        return s.empty() ? '\0' : s[0];
    } else
        return D(v.AsInteger());
}

template <class R> constexpr TPropKind kindOf() {
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, bool>)
        return TPropKind::Boolean;
    else if constexpr (std::is_same_v<D, std::string>)
        return TPropKind::String;
    else if constexpr (std::is_floating_point_v<D>)
        return TPropKind::Float;
    else if constexpr (std::is_same_v<D, char>)
        return TPropKind::Char;
    else if constexpr (std::is_enum_v<D>)
        return TPropKind::Enum;
    else
        return TPropKind::Integer;
}

// A property from a getter and a setter (nullptr for a read-only property).
template <class C, class R, class A>
void Prop(TClassInfo& ci, std::string name, R (C::*get)() const, void (C::*set)(A),
          TPropKind kind = kindOf<R>(), const TEnumInfo* enumInfo = nullptr) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = kind;
    p.enumInfo = enumInfo;
    p.get = [get](const TObject& o) { return toVariant((as<C>(o).*get)()); };
    if (set)
        p.set = [set](TObject& o, const Variant& v) {
            (as<C>(o).*set)(fromVariant<std::decay_t<A>>(v));
        };
    ci.AddProperty(std::move(p));
}

template <class C, class R>
void Prop(TClassInfo& ci, std::string name, R (C::*get)() const, std::nullptr_t,
          TPropKind kind = kindOf<R>(), const TEnumInfo* enumInfo = nullptr) {
    Prop<C, R, R>(ci, std::move(name), get, static_cast<void (C::*)(R)>(nullptr), kind, enumInfo);
}

template <class C, class R, class S>
void EnumProp(TClassInfo& ci, std::string name, const TEnumInfo& e, R (C::*get)() const, S set) {
    Prop(ci, std::move(name), get, set, TPropKind::Enum, &e);
}
template <class C, class R, class S>
void SetProp(TClassInfo& ci, std::string name, const TEnumInfo& e, R (C::*get)() const, S set) {
    Prop(ci, std::move(name), get, set, TPropKind::Set, &e);
}
template <class C, class R, class S>
void ColorProp(TClassInfo& ci, std::string name, R (C::*get)() const, S set);
template <class C, class R, class S>
void CursorProp(TClassInfo& ci, std::string name, R (C::*get)() const, S set);

// A persistent sub-object (Font, Lines, Items, Picture); setting one assigns
// the given object's contents to it.
template <class C, class T>
void ObjProp(TClassInfo& ci, std::string name, T* (C::*get)() const, bool assignable = true) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = TPropKind::Object;
    p.object = [get](const TObject& o) -> TObject* { return (as<C>(o).*get)(); };
    p.get = [get](const TObject& o) { return ObjectToVariant((as<C>(o).*get)()); };
    if (assignable)
        p.set = [get](TObject& o, const Variant& v) {
            auto* src = dynamic_cast<TPersistent*>(VariantToObject(v));
            T* dst = (as<C>(o).*get)();
            if (dst) dst->Assign(src);
        };
    ci.AddProperty(std::move(p));
}

// A reference to another component, written in form files by its name.
template <class C, class T, class A>
void RefProp(TClassInfo& ci, std::string name, T* (C::*get)() const, void (C::*set)(A*)) {
    TPropInfo p;
    p.name = std::move(name);
    p.kind = TPropKind::Reference;
    p.object = [get](const TObject& o) -> TObject* { return (as<C>(o).*get)(); };
    p.get = [get](const TObject& o) { return ObjectToVariant((as<C>(o).*get)()); };
    if (set) {
        p.setObject = [set](TObject& o, TObject* target) {
            A* t = nullptr;
            if (target) {
                t = dynamic_cast<A*>(target);
                if (!t) throw EConvertError("Invalid property value: " + target->ClassName());
            }
            (as<C>(o).*set)(t);
        };
        p.set = [set](TObject& o, const Variant& v) {
            TObject* target = VariantToObject(v);
            A* t = target ? dynamic_cast<A*>(target) : nullptr;
            if (target && !t) throw EConvertError("Invalid property value: " + target->ClassName());
            (as<C>(o).*set)(t);
        };
    }
    ci.AddProperty(std::move(p));
}

template <class C, class R, class S>
void ColorProp(TClassInfo& ci, std::string name, R (C::*get)() const, S set) {
    Prop(ci, std::move(name), get, set, TPropKind::Color);
}
template <class C, class R, class S>
void CursorProp(TClassInfo& ci, std::string name, R (C::*get)() const, S set) {
    Prop(ci, std::move(name), get, set, TPropKind::Cursor);
}

// An event member; its type name comes from the std::function type unless
// given (two event types of one shape, such as TTabChangingEvent).
template <class C, class F>
void Event(TClassInfo& ci, std::string name, F C::*member, const char* typeName = nullptr) {
    static_assert(EventTypeName<F>()[0] != '\0', "unknown event type");
    TEventInfo e;
    e.name = std::move(name);
    e.typeName = typeName ? typeName : EventTypeName<F>();
    e.set = [member, n = e.name](TObject& o, const std::any& h) {
        if (!h.has_value()) {
            as<C>(o).*member = nullptr;
            return;
        }
        if (auto f = std::any_cast<F>(&h)) {
            as<C>(o).*member = *f;
            return;
        }
        throw EPropertyError("Handler of the wrong type for " + n);
    };
    e.assigned = [member](const TObject& o) { return bool(as<C>(o).*member); };
    e.get = [member](const TObject& o) -> std::any {
        const F& f = as<C>(o).*member;
        return f ? std::any(f) : std::any();
    };
    ci.AddEvent(std::move(e));
}

// A handler method of a form class, bindable by name from form files.
template <class C, class Ret, class... Args>
void Method(TClassInfo& ci, std::string name, Ret (C::*m)(Args...)) {
    using F = std::function<Ret(Args...)>;
    static_assert(EventTypeName<F>()[0] != '\0', "unknown event type");
    TMethodInfo mi;
    mi.name = std::move(name);
    mi.typeName = EventTypeName<F>();
    mi.bind = [m](TObject& self) -> std::any {
        C* c = &as<C>(self);
        return F([c, m](Args... a) { return (c->*m)(std::forward<Args>(a)...); });
    };
    ci.AddMethod(std::move(mi));
}

} // namespace vclprop

// Property access by name through the class tables; EPropertyError for an
// unknown or read-only property.
Variant GetPropValue(const TObject& obj, std::string_view name);
void SetPropValue(TObject& obj, std::string_view name, const Variant& value);
// Enumeration and set values by identifier: "alClient", "[fsBold,fsItalic]".
std::string GetEnumProp(const TObject& obj, std::string_view name);
void SetEnumProp(TObject& obj, std::string_view name, std::string_view ident);
std::string SetToString(const TEnumInfo& e, unsigned value, bool brackets = true);
unsigned StringToSet(const TEnumInfo& e, std::string_view text);
// Binds an event by its property name to a handler held in a std::any.
void SetEventHandler(TObject& obj, std::string_view eventName, const std::any& handler);
