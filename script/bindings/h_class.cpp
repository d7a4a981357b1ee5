// h_class: persistent objects, string lists and components.
#include "platform/rtl/Classes.h"
#include "platform/vcl/Component.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"

using namespace hbind;

namespace {

const uint8_t V = pkValue, R = pkVar;

// A list argument whose lines are read: a living string list.
TStrings& listArg(const Variant& v) {
    return *NonNil<TStrings>(v);
}

void registerStrings(TFunList& r) {
    Keys<TStrings> s(r, "TSTRINGS");
    r.RegisterIndexedProperty(
        "TSTRINGS.STRINGS", 1,
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            res = Variant(Self<TStrings>(self)->Strings(a[0].AsInteger()));
        },
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            Self<TStrings>(self)->SetStrings(a[0].AsInteger(), a[1].AsString());
        });
    r.RegisterIndexedProperty(
        "TSTRINGS.Names", 1, [](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            TStrings* l = Self<TStrings>(self);
            const int i = a[0].AsInteger();
            // The name of a line out of range is an index error.
            (void)l->Strings(i);
            res = Variant(l->Names(i));
        });
    r.RegisterIndexedProperty(
        "TSTRINGS.Objects", 1,
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            res = ObjectToRaw(Self<TStrings>(self)->Objects(a[0].AsInteger()));
        },
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            Self<TStrings>(self)->SetObjects(a[0].AsInteger(), RawToObject(Raw(a[1])));
        });
    r.RegisterIndexedProperty(
        "TSTRINGS.Values", 1,
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            res = Variant(Self<TStrings>(self)->Values(a[0].AsString()));
        },
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
            Self<TStrings>(self)->SetValues(a[0].AsString(), a[1].AsString());
        });
    s.Func("ADD", [](TStrings& l, THalArgs& a) { return Variant(l.Add(a[0].AsString())); }, {V});
    s.Func("ADDOBJECT",
           [](TStrings& l, THalArgs& a) {
               return Variant(l.AddObject(a[0].AsString(), RawToObject(Raw(a[1]))));
           },
           {V, V});
    s.Procedure("APPEND", [](TStrings& l, THalArgs& a) { l.Append(a[0].AsString()); }, {V});
    s.Procedure("ADDSTRINGS",
                [](TStrings& l, THalArgs& a) {
                    TStrings& src = listArg(a[0]);
                    if (&src != &l) {
                        l.AddStrings(src);
                        return;
                    }
                    // A list added to itself doubles once.
                    TStringList copy;
                    copy.Assign(&src);
                    l.AddStrings(copy);
                },
                {V});
    s.Procedure("BEGINUPDATE", [](TStrings& l, THalArgs&) { l.BeginUpdate(); });
    s.Procedure("CLEAR", [](TStrings& l, THalArgs&) { l.Clear(); });
    s.Procedure("DELETE", [](TStrings& l, THalArgs& a) { l.Delete(a[0].AsInteger()); }, {V});
    s.Procedure("ENDUPDATE", [](TStrings& l, THalArgs&) {
        if (l.UpdateCount() > 0) l.EndUpdate();
    });
    s.Func("EQUALS",
           [](TStrings& l, THalArgs& a) {
               TStrings& o = listArg(a[0]);
               if (o.Count() != l.Count()) return Variant(false);
               for (int i = 0; i < l.Count(); ++i)
                   if (o.Strings(i) != l.Strings(i)) return Variant(false);
               return Variant(true);
           },
           {V});
    s.Procedure("EXCHANGE",
                [](TStrings& l, THalArgs& a) { l.Exchange(a[0].AsInteger(), a[1].AsInteger()); },
                {V, V});
    s.Func("INDEXOF", [](TStrings& l, THalArgs& a) { return Variant(l.IndexOf(a[0].AsString())); },
           {V});
    s.Func("INDEXOFNAME",
           [](TStrings& l, THalArgs& a) { return Variant(l.IndexOfName(a[0].AsString())); }, {V});
    s.Func("INDEXOFOBJECT",
           [](TStrings& l, THalArgs& a) {
               const uint32_t raw = Raw(a[0]);
               const TObject* live = VariantToObject(Variant::FromObject(raw));
               for (int i = 0; i < l.Count(); ++i) {
                   const TObject* o = l.Objects(i);
                   if (o == RawToObject(raw) || (live && o == live)) return Variant(i);
               }
               return Variant(-1);
           },
           {V});
    s.Procedure("INSERT",
                [](TStrings& l, THalArgs& a) { l.Insert(a[0].AsInteger(), a[1].AsString()); },
                {V, V});
    s.Procedure("LOADFROMFILE", [](TStrings& l, THalArgs& a) { l.LoadFromFile(a[0].AsString()); },
                {V});
    s.Procedure("MOVE",
                [](TStrings& l, THalArgs& a) { l.Move(a[0].AsInteger(), a[1].AsInteger()); },
                {V, V});
    s.Procedure("SAVETOFILE", [](TStrings& l, THalArgs& a) { l.SaveToFile(a[0].AsString()); }, {V});
    s.Property(
        "COMMATEXT", [](TStrings& l) { return Variant(l.CommaText()); },
        [](TStrings& l, const Variant& v) { l.SetCommaText(v.AsString()); });
    s.Property("COUNT", [](TStrings& l) { return Variant(l.Count()); });
    s.Property(
        "TEXT", [](TStrings& l) { return Variant(l.Text()); },
        [](TStrings& l, const Variant& v) { l.SetText(v.AsString()); });
}

void registerStringList(TFunList& r) {
    r.RegisterFunction("TSTRINGLIST.Create",
                       [](THalObjectRef, const std::string&, THalArgs&, Variant& res) {
                           res = Out(static_cast<const TObject*>(new TStringList));
                       });
    Keys<TStringList> s(r, "TSTRINGLIST");
    s.Func("FIND",
           [](TStringList& l, THalArgs& a) {
               int index = 0;
               const bool found = l.Find(a[0].AsString(), index);
               a[1] = Variant(index);
               return Variant(found);
           },
           {V, R});
    s.Procedure("SORT", [](TStringList& l, THalArgs&) { l.Sort(); });
    s.Ord("DUPLICATES", &TStringList::Duplicates, &TStringList::SetDuplicates, 3);
    s.Prop("SORTED", &TStringList::Sorted, &TStringList::SetSorted);
}

void registerComponent(TFunList& r) {
    Keys<TComponent> c(r, "TCOMPONENT");
    c.Func("FINDCOMPONENT",
           [](TComponent& o, THalArgs& a) {
               o.MakeDeferredComponents();
               return Out(o.FindComponent(a[0].AsString()));
           },
           {V});
    c.Func("GETPARENTCOMPONENT",
           [](TComponent& o, THalArgs&) { return Out(o.GetParentComponent()); });
    c.Func("HASPARENT", [](TComponent& o, THalArgs&) { return Variant(o.HasParent()); });
    c.Procedure(
        "INSERTCOMPONENT",
        [](TComponent& o, THalArgs& a) {
            TComponent* c = NonNil<TComponent>(a[0]);
            // Owning itself or one of its owners would free it twice.
            for (const TComponent* p = &o; p; p = p->Owner())
                if (p == c)
                    Fail(halPl("Komponent nie może należeć do siebie ani do swojego składnika."));
            o.InsertComponent(c);
        },
        {V});
    c.Procedure("REMOVECOMPONENT",
                [](TComponent& o, THalArgs& a) {
                    TComponent* c = NonNil<TComponent>(a[0]);
                    if (c->Owner() == &o) o.RemoveComponent(c);
                },
                {V});
    c.Property("COMPONENTCOUNT", [](TComponent& o) {
        o.MakeDeferredComponents();
        return Out(o.ComponentCount());
    });
    c.Prop("COMPONENTINDEX", &TComponent::ComponentIndex, &TComponent::SetComponentIndex);
    c.Get("OWNER", &TComponent::Owner);
    c.Prop("NAME", &TComponent::Name, &TComponent::SetName);
    c.Property(
        "TAG", [](TComponent& o) { return Variant(o.Tag()); },
        [](TComponent& o, const Variant& v) { o.SetTag(int32_t(Raw(v))); });
    r.RegisterIndexedProperty(
        "TCOMPONENT.COMPONENTS", 1,
        [](THalObjectRef self, const std::string&, THalArgs& a, Variant& res) {
            TComponent* o = Self<TComponent>(self);
            o->MakeDeferredComponents();
            res = Out(o->Components(a[0].AsInteger()));
        });
}

} // namespace

void RegisterHClass(THalEngine& engine) {
    TFunList& r = engine.Routines();
    r.RegisterProcedure("TPERSISTENT.ASSIGN",
                        [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
                            Self<TPersistent>(self)->Assign(Arg<TPersistent>(a[0]));
                        },
                        {V});
    registerStrings(r);
    registerStringList(r);
    registerComponent(r);

    TResConstList& k = engine.Constants();
    k.RegisterConst("dupIgnore", Variant(0));
    k.RegisterConst("dupAccept", Variant(1));
    k.RegisterConst("dupError", Variant(2));

    EnterClasses(engine.Classes(),
                 {&TComponent::StaticClassInfo(), &TStrings::StaticClassInfo(),
                  &TStringList::StaticClassInfo(), &TPersistent::StaticClassInfo()});
}
