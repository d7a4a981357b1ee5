#include "platform/vcl/FormReader.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <QString>

namespace {

// --- applying a parsed file to components ---

class Loader {
public:
    Loader(TComponent* root, const TFormReadOptions& opt) : root_(root), opt_(opt) {}

    void run(const TDfmObject& dfm) {
        binary_ = dfm.binary;
        auto* rootForm = dynamic_cast<TCustomForm*>(root_);
        if (!dfm.name.empty() && dfm.name != root_->Name()) {
            try {
                root_->SetName(uniqueRootName(dfm.name));
            } catch (const Exception& e) {
                throw EFormReadError(where(dfm.line) + ": " + e.Message());
            }
        }
        root_->BeginLoading();
        loaded_.push_back(root_);
        props(root_, dfm.props, true);
        for (const auto& c : dfm.children) child(c, root_);
        fixups();
        try {
            for (TComponent* c : loaded_)
                if (TObjectHandles::StateOf(c->Handle()) == TObjectHandles::State::Alive)
                    c->Loaded();
            applyTabOrders();
        } catch (const EFormReadError&) {
            throw;
        } catch (const Exception& e) {
            throw EFormReadError(where(dfm.line) + ": " + e.Message());
        }
        if (rootForm && showRoot_) rootForm->Show();
    }

private:
    std::string where(int line) const {
        return (opt_.fileName.empty() ? std::string("form file") : opt_.fileName) +
               (binary_ ? ": byte offset " : ": line ") + IntToStr(line);
    }

    // A second copy of a form is named Form1_1, Form1_2 ...
    std::string uniqueRootName(const std::string& name) const {
        TComponent* owner = root_->Owner();
        if (!owner) return name;
        TComponent* other = owner->FindComponent(name);
        if (!other || other == root_) return name;
        for (int k = 1;; ++k) {
            std::string n = name + "_" + IntToStr(k);
            TComponent* o = owner->FindComponent(n);
            if (!o || o == root_) return n;
        }
    }

    void child(const TDfmObject& o, TComponent* parent) {
        TComponent* c = o.name.empty() ? nullptr : root_->FindComponent(o.name);
        if (!c) {
            const TClassInfo* ci = TClassRegistry::GetClass(o.className);
            if (!ci || !ci->factory())
                throw EFormReadError(where(o.line) + ": Class " + o.className + " not found");
            TObject* made = nullptr;
            try {
                made = ci->factory()(root_);
            } catch (const EFormReadError&) {
                throw;
            } catch (const Exception& e) {
                throw EFormReadError(where(o.line) + ": " + o.className + ": " + e.Message());
            }
            c = dynamic_cast<TComponent*>(made);
            if (!c) {
                delete made;
                throw EFormReadError(where(o.line) + ": " + o.className + " is not a component");
            }
            try {
                if (!o.name.empty()) c->SetName(o.name);
            } catch (const Exception& e) {
                c->Free();
                throw EFormReadError(where(o.line) + ": " + e.Message());
            }
        }
        try {
            c->SetParentComponent(parent);
        } catch (const Exception& e) {
            throw EFormReadError(where(o.line) + ": " + o.name + ": " + e.Message());
        }
        c->BeginLoading();
        loaded_.push_back(c);
        props(c, o.props, false);
        for (const auto& k : o.children) child(k, c);
    }

    void props(TObject* obj, const std::vector<TDfmProp>& ps, bool isRoot) {
        for (const auto& p : ps) {
            try {
                prop(obj, p, isRoot);
            } catch (const EFormReadError&) {
                throw;
            } catch (const Exception& e) {
                throw EFormReadError(where(p.line) + ": " + p.name + ": " + e.Message());
            }
        }
    }

    void skipped(const TObject* obj, const TDfmProp& p) {
        if (opt_.reportSkipped)
            std::cerr << toQt(where(p.line) + ": property " + obj->ClassName() + "." + p.name +
                              " skipped")
                             .toUtf8()
                             .constData()
                      << std::endl;
    }

    void prop(TObject* obj, const TDfmProp& p, bool isRoot) {
        // Walk "Font.Style", "Lines.Strings", "Picture.Data" to the last part.
        std::string path = p.name;
        TObject* target = obj;
        size_t dot;
        while ((dot = path.find('.')) != std::string::npos) {
            std::string head = path.substr(0, dot);
            const TPropInfo* pi = target->classInfo().FindProperty(head);
            TObject* sub = pi && pi->object ? pi->object(*target) : nullptr;
            if (!sub) {
                skipped(obj, p);
                return;
            }
            target = sub;
            path = path.substr(dot + 1);
        }
        if (auto* strings = dynamic_cast<TStrings*>(target); strings && SameText(path, "Strings")) {
            if (p.value.kind != TDfmValue::List)
                throw EFormReadError(where(p.line) + ": list expected");
            strings->BeginUpdate();
            strings->Clear();
            for (const auto& e : p.value.list) strings->Add(scalarText(e));
            strings->EndUpdate();
            return;
        }
        if (const TEventInfo* ev = target->classInfo().FindEvent(path)) {
            event(target, *ev, p);
            return;
        }
        const TPropInfo* pi = target->classInfo().FindProperty(path);
        if (!pi) {
            skipped(obj, p);
            return;
        }
        if (isRoot && target == obj && SameText(path, "Visible") &&
            dynamic_cast<TCustomForm*>(obj)) {
            showRoot_ = p.value.kind == TDfmValue::True;
            return;
        }
        if (SameText(path, "TabOrder") && dynamic_cast<TWinControl*>(target) &&
            p.value.kind == TDfmValue::Int) {
            tabOrders_.emplace_back(static_cast<TWinControl*>(target), int(p.value.i));
            return;
        }
        assign(target, *pi, p);
    }

    static std::string scalarText(const TDfmValue& v) {
        switch (v.kind) {
        case TDfmValue::String:
        case TDfmValue::Ident:
            return v.s;
        case TDfmValue::Int:
            return IntToStr(v.i);
        case TDfmValue::True:
            return "True";
        case TDfmValue::False:
            return "False";
        default:
            return {};
        }
    }

    void event(TObject* target, const TEventInfo& ev, const TDfmProp& p) {
        if (p.value.kind == TDfmValue::Nil) return;
        if (p.value.kind != TDfmValue::Ident)
            throw EFormReadError(where(p.line) + ": handler name expected");
        auto* comp = dynamic_cast<TComponent*>(target);
        std::any h;
        if (opt_.findMethod) {
            h = opt_.findMethod(comp, ev, p.value.s);
            if (!h.has_value()) return;
        } else {
            h = root_->MethodAddress(p.value.s);
            if (!h.has_value())
                throw EFormReadError(where(p.line) + ": Method " + p.value.s + " not found");
        }
        try {
            ev.set(*target, h);
        } catch (const Exception& e) {
            throw EFormReadError(where(p.line) + ": " + p.value.s + ": " + e.Message());
        }
    }

    void assign(TObject* target, const TPropInfo& pi, const TDfmProp& p) {
        const TDfmValue& v = p.value;
        auto bad = [&] {
            throw EFormReadError(where(p.line) + ": Invalid property value for " + pi.name);
        };
        switch (pi.kind) {
        case TPropKind::Object: {
            TObject* sub = pi.object ? pi.object(*target) : nullptr;
            if (v.kind == TDfmValue::Collection) {
                auto* coll = dynamic_cast<TCollection*>(sub);
                if (!coll) bad();
                coll->BeginUpdate();
                coll->Clear();
                for (const auto& item : v.items) {
                    TCollectionItem* it = coll->Add();
                    props(it, item.props, false);
                }
                coll->EndUpdate();
                return;
            }
            if (v.kind == TDfmValue::Nil) return;
            bad();
            return;
        }
        case TPropKind::Reference:
            if (v.kind == TDfmValue::Nil) {
                if (pi.setObject) pi.setObject(*target, nullptr);
                return;
            }
            if (v.kind != TDfmValue::Ident) bad();
            fixups_.push_back({target, &pi, v.s, p.line});
            return;
        case TPropKind::Binary:
            if (v.kind != TDfmValue::Binary) bad();
            pi.set(*target, Variant(v.s));
            return;
        default:
            break;
        }
        if (!pi.set) {
            skipped(target, p);
            return;
        }
        Variant value;
        switch (v.kind) {
        case TDfmValue::Int:
            // 32 bits, signed or as unsigned bits (colours such as $80000005).
            if (v.i < INT32_MIN || v.i > int64_t(UINT32_MAX)) bad();
            if (pi.kind == TPropKind::Float) {
                value = Variant(double(v.i));
                break;
            }
            value = Variant(int(int32_t(uint32_t(v.i))));
            break;
        case TDfmValue::Float:
            if (pi.kind == TPropKind::Float) {
                value = Variant(v.d);
                break;
            }
            // Infinite, not a number, or beyond an integer: no integer property holds it.
            {
                const double rounded = std::round(v.d);
                if (!(rounded >= double(INT32_MIN) && rounded <= double(INT32_MAX))) bad();
                value = Variant(int(rounded));
            }
            break;
        case TDfmValue::String:
            value = Variant(v.s);
            break;
        case TDfmValue::True:
            value = Variant(true);
            break;
        case TDfmValue::False:
            value = Variant(false);
            break;
        case TDfmValue::Ident: {
            int n = 0;
            if (pi.kind == TPropKind::Color) {
                TColor c;
                if (!IdentToColor(v.s, c)) bad();
                n = c;
            } else if (pi.kind == TPropKind::Cursor) {
                auto c = CursorIdents().ValueOf(v.s);
                if (!c) bad();
                n = *c;
            } else if (pi.enumInfo) {
                auto e = pi.enumInfo->ValueOf(v.s);
                if (!e) bad();
                n = *e;
            } else if (pi.kind == TPropKind::ShortCut) {
                n = TextToShortCut(v.s);
            } else if (pi.kind == TPropKind::String) {
                value = Variant(v.s);
                break;
            } else
                bad();
            value = Variant(n);
            break;
        }
        case TDfmValue::Set: {
            if (!pi.enumInfo) bad();
            unsigned bits = 0;
            for (const auto& s : v.set) {
                auto e = pi.enumInfo->ValueOf(s);
                if (!e || *e < 0 || *e > 31) bad();
                bits |= 1u << *e;
            }
            value = Variant(int(bits));
            break;
        }
        default:
            bad();
        }
        if (pi.kind == TPropKind::Boolean &&
            !(v.kind == TDfmValue::True || v.kind == TDfmValue::False))
            bad();
        // A number for an enumeration must be one of its values, and for a set
        // hold only its elements.
        if (pi.enumInfo && (v.kind == TDfmValue::Int || v.kind == TDfmValue::Float)) {
            int n = value.AsInteger();
            if (pi.kind == TPropKind::Set) {
                unsigned allowed = 0;
                for (const auto& [ident, ord] : pi.enumInfo->values)
                    if (ord >= 0 && ord < 32) allowed |= 1u << ord;
                if (unsigned(n) & ~allowed) bad();
            } else if (pi.enumInfo->NameOf(n).empty()) {
                bad();
            }
        }
        pi.set(*target, value);
    }

    struct Fixup {
        TObject* target;
        const TPropInfo* prop;
        std::string name;
        int line;
    };

    void fixups() {
        for (const auto& f : fixups_) {
            TComponent* ref =
                SameText(f.name, root_->Name()) ? root_ : root_->FindComponent(f.name);
            if (!ref) {
                // "Form2.Button1": a component of another form on the screen.
                size_t dot = f.name.find('.');
                if (dot != std::string::npos && Screen)
                    for (int i = 0; i < Screen->FormCount() && !ref; ++i)
                        if (SameText(Screen->Forms(i)->Name(), f.name.substr(0, dot)))
                            ref = Screen->Forms(i)->FindComponent(f.name.substr(dot + 1));
            }
            if (!ref) throw EFormReadError(where(f.line) + ": Component " + f.name + " not found");
            try {
                if (f.prop->setObject) f.prop->setObject(*f.target, ref);
            } catch (const Exception& e) {
                throw EFormReadError(where(f.line) + ": " + f.prop->name + ": " + e.Message());
            }
        }
    }

    void applyTabOrders() {
        std::stable_sort(tabOrders_.begin(), tabOrders_.end(),
                         [](auto& a, auto& b) { return a.second < b.second; });
        for (auto& [c, order] : tabOrders_)
            if (TObjectHandles::StateOf(c->Handle()) == TObjectHandles::State::Alive)
                c->SetTabOrder(order);
    }

    TComponent* root_;
    const TFormReadOptions& opt_;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
    std::vector<std::pair<TWinControl*, int>> tabOrders_;
    bool showRoot_ = false;
    bool binary_ = false;
};

} // namespace

void ReadComponentFromDfm(const TDfmObject& dfm, TComponent* root,
                          const TFormReadOptions& options) {
    Loader(root, options).run(dfm);
}

void ReadComponentFromString(const std::string& data, TComponent* root,
                             const TFormReadOptions& options) {
    ReadComponentFromDfm(ParseDfm(data, options.fileName), root, options);
}

void ReadComponentFromFile(const std::string& fileName, TComponent* root,
                           TFormReadOptions options) {
    if (options.fileName.empty()) options.fileName = fileName;
    ReadComponentFromString(ReadFileBytes(fileName), root, options);
}

TComponent* CreateComponentFromFile(const std::string& fileName, TComponent* owner,
                                    TFormReadOptions options) {
    if (options.fileName.empty()) options.fileName = fileName;
    TDfmObject dfm = ParseDfm(ReadFileBytes(fileName), options.fileName);
    const TClassInfo* ci = TClassRegistry::GetClass(dfm.className);
    if (!ci || !ci->factory())
        throw EFormReadError(options.fileName + (dfm.binary ? ": byte offset " : ": line ") +
                             IntToStr(dfm.line) + ": Class " + dfm.className + " not found");
    auto* root = dynamic_cast<TComponent*>(ci->factory()(owner));
    if (!root)
        throw EFormReadError(options.fileName + (dfm.binary ? ": byte offset " : ": line ") +
                             IntToStr(dfm.line) + ": " + dfm.className + " is not a component");
    try {
        ReadComponentFromDfm(dfm, root, options);
    } catch (...) {
        root->Free();
        throw;
    }
    return root;
}
