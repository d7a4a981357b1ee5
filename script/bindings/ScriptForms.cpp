#include "script/bindings/ScriptForms.h"
#include "script/bindings/HalComp.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"

#include <filesystem>

std::vector<TMethodNameHolder>& HandlerNameList() {
    static std::vector<TMethodNameHolder> list;
    return list;
}

std::map<std::string, TEventListItem>& EventList() {
    static std::map<std::string, TEventListItem> list;
    return list;
}

void RegisterEventType(const std::string& typeName, std::function<std::any(THalEvent&)> packer,
                       const TClassInfo& binderClass) {
    EventList()[UpperCase(typeName)] = {std::move(packer), &binderClass};
}

std::string StripNumberSuffix(const std::string& name) {
    const size_t p = name.rfind('_');
    if (p == std::string::npos) return name;
    int n = 0;
    if (!TryStrToInt(name.substr(p + 1), n)) return name;
    return name.substr(0, p);
}

std::string ScriptFileOf(const std::string& formFile) {
    const std::string exact = ChangeFileExt(formFile, ".PAS");
    if (FileExists(exact)) return exact;
    const std::string stem = ExtractFileName(ChangeFileExt(formFile, ""));
    std::string dir = ExtractFilePath(formFile);
    std::error_code ec;
    std::filesystem::directory_iterator it(osPath(dir.empty() ? std::string(".") : dir), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = programPath(it->path().filename().string());
        if (SameText(ExtractFileExt(name), ".pas") && ChangeFileExt(name, "") == stem &&
            FileExists(dir + name))
            return dir + name;
    }
    return {};
}

// --- THalEvent ---

K_DEFINE_CLASS(THalEvent, TComponent)

THalEvent::THalEvent(TComponent* owner) : TComponent(owner) {}

void THalEvent::SetComp(THalComp* comp) {
    comp_ = comp ? comp->Handle() : 0;
    label_ = -1;
}

THalComp* THalEvent::Comp() const {
    return dynamic_cast<THalComp*>(TObjectHandles::Resolve(comp_));
}

const std::string& THalEvent::Key() {
    if (key_.empty()) {
        const std::string form = Owner() ? Owner()->Name() : std::string();
        key_ = AnsiUpperCase("T" + StripNumberSuffix(form) + "." + HandlerName);
    }
    return key_;
}

void THalEvent::Invoke(TObject* sender, bool hasSender, std::vector<Variant>& args) {
    THalComp* comp = Comp();
    THalRuner* runner = comp ? comp->Runner() : nullptr;
    if (!runner || !runner->Compiled()) return;
    const auto& idents = runner->Identifiers();
    std::string key = Key();
    if (label_ < 0) {
        auto it = idents.find(key);
        const std::string form = Owner() ? Owner()->Name() : std::string();
        if ((it == idents.end() || !it->second.IsRoutine) && StripNumberSuffix(form) != form) {
            const std::string full = AnsiUpperCase("T" + form + "." + HandlerName);
            auto f = idents.find(full);
            if (f != idents.end() && f->second.IsRoutine) {
                key_ = full;
                key = full;
                it = f;
            }
        }
        if (it == idents.end() || !it->second.IsRoutine)
            throw Exception(Format(halPl("Procedura %s nie znaleziona"), {Variant(key)}));
        label_ = it->second.Value;
        params_ = it->second.ParamNames;
    }
    TBinProg* machine = runner->Machine();
    auto slotOf = [&](const std::string& paramKey, int32_t& slot) {
        auto p = idents.find(paramKey);
        if (p == idents.end() || p->second.IsRoutine) {
            ShowMessage(Format(halPl("Parametr %S nie znaleziony"), {Variant(paramKey)}));
            return false;
        }
        slot = p->second.Value;
        return true;
    };
    auto paramKey = [&](size_t k) {
        if (k >= params_.size())
            throw EListError("List index out of bounds (" + IntToStr(int64_t(k)) + ")");
        return key + "." + params_[k];
    };
    TScriptRunScope scope(comp, false);
    int32_t slot = 0;
    if (hasSender && slotOf(key + ".SENDER", slot)) machine->SetSlot(slot, ObjectToVariant(sender));
    for (size_t k = 1; k <= args.size(); ++k)
        if (slotOf(paramKey(k), slot)) machine->SetSlot(slot, args[k - 1]);
    machine->RunFrom(runner->LabelPosition(label_));
    for (size_t k = 1; k <= args.size(); ++k)
        args[k - 1] = slotOf(paramKey(k), slot) ? machine->GetSlot(slot) : Variant(0);
}

// --- event types ---

namespace {

// The binder behind a handler, or nullptr once it is gone.
THalEvent* binder(uint32_t h) {
    return dynamic_cast<THalEvent*>(TObjectHandles::Resolve(h));
}

template <class F> void add(F packer) {
    using Event = std::invoke_result_t<F, uint32_t>;
    RegisterEventType(
        EventTypeName<Event>(), [packer](THalEvent& e) { return std::any(packer(e.Handle())); },
        THalEvent::StaticClassInfo());
}

} // namespace

void RegisterScriptFormEvents() {
    add([](uint32_t h) -> TNotifyEvent {
        return [h](TObject* s) {
            std::vector<Variant> a;
            if (auto* e = binder(h)) e->Invoke(s, true, a);
        };
    });
    add([](uint32_t h) -> TCloseEvent {
        return [h](TObject* s, TCloseAction& action) {
            std::vector<Variant> a{Variant(int(action))};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
            action = TCloseAction(a[0].AsInteger());
        };
    });
    add([](uint32_t h) -> TCloseQueryEvent {
        return [h](TObject* s, bool& canClose) {
            std::vector<Variant> a{Variant(canClose)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
            canClose = a[0].AsBoolean();
        };
    });
    add([](uint32_t h) -> TDragDropEvent {
        return [h](TObject* s, TObject* source, int x, int y) {
            std::vector<Variant> a{ObjectToVariant(source), Variant(x), Variant(y)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
        };
    });
    add([](uint32_t h) -> TDragOverEvent {
        return [h](TObject* s, TObject* source, int x, int y, TDragState state, bool& accept) {
            std::vector<Variant> a{ObjectToVariant(source), Variant(x), Variant(y),
                                   Variant(int(state)), Variant(accept)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
            accept = a[4].AsBoolean();
        };
    });
    add([](uint32_t h) -> TEndDragEvent {
        return [h](TObject* s, TObject* target, int x, int y) {
            std::vector<Variant> a{ObjectToVariant(target), Variant(x), Variant(y)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
        };
    });
    add([](uint32_t h) -> TStartDragEvent {
        return [h](TObject* s, TDragObject*& dragObject) {
            std::vector<Variant> a{ObjectToVariant(dragObject)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
            dragObject = dynamic_cast<TDragObject*>(VariantToObject(a[0]));
        };
    });
    add([](uint32_t h) -> TKeyPressEvent {
        return [h](TObject* s, char& key) {
            std::vector<Variant> a{Variant(key)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
            const std::string k = a[0].AsString();
            // An emptied key swallows the keystroke.
            key = k.empty() ? '\0' : k[0];
        };
    });
    add([](uint32_t h) -> TKeyEvent {
        return [h](TObject* s, uint16_t& key, TShiftState shift) {
            std::vector<Variant> a{Variant(int(key)), Variant(int(shift))};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
            key = uint16_t(a[0].AsInteger());
        };
    });
    add([](uint32_t h) -> TMouseEvent {
        return [h](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
            std::vector<Variant> a{Variant(int(button)), Variant(int(shift)), Variant(x),
                                   Variant(y)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
        };
    });
    add([](uint32_t h) -> TMouseMoveEvent {
        return [h](TObject* s, TShiftState shift, int x, int y) {
            std::vector<Variant> a{Variant(int(shift)), Variant(x), Variant(y)};
            if (auto* e = binder(h)) e->Invoke(s, true, a);
        };
    });
    add([](uint32_t h) -> THelpEvent {
        return [h](uint16_t command, int data, bool& callHelp) {
            std::vector<Variant> a{Variant(int(command)), Variant(data), Variant(callHelp)};
            if (auto* e = binder(h)) e->Invoke(nullptr, false, a);
            callHelp = a[2].AsBoolean();
            return true;
        };
    });
}

// --- loading ---

namespace {

THalComp* scriptComponentOf(TCustomForm* form) {
    for (int i = form->ComponentCount() - 1; i >= 0; --i)
        if (auto* c = dynamic_cast<THalComp*>(form->Components(i));
            c && c->Runner() && c->Runner()->KeepIdentifiers)
            return c;
    return nullptr;
}

} // namespace

void BindFormEvents(TComponent* component, TCustomForm* form) {
    THalComp* comp = scriptComponentOf(form);
    if (!component || !comp) return;
    const uint32_t h = component->Handle();
    for (TMethodNameHolder& holder : HandlerNameList()) {
        if (holder.Released || holder.Component != h) continue;
        holder.Released = true;
        const TEventInfo* ev = component->classInfo().FindEvent(holder.EventName);
        if (!ev) continue;
        auto type = EventList().find(UpperCase(ev->typeName));
        if (type == EventList().end()) {
            ev->set(*component, std::any());
            continue;
        }
        auto* binder = new THalEvent(form);
        binder->SetComp(comp);
        binder->HandlerName = holder.Name;
        ev->set(*component, type->second.Packer(*binder));
    }
}

void LoadScriptForm(const std::string& fileName, TCustomForm* form) {
    HandlerNameList().clear();
    TFormReadOptions options;
    options.fileName = fileName;
    // Events stay unset while reading; the names are bound once the script
    // compiled.
    options.findMethod = [](TComponent* c, const TEventInfo& ev, const std::string& name) {
        HandlerNameList().push_back({name, c ? c->Handle() : 0, ev.name, false});
        return std::any();
    };
    ReadComponentFromFile(fileName, form, options);
    form->Hide();
    const std::string script = ScriptFileOf(fileName);
    if (!script.empty()) {
        auto* comp = new THalComp(form);
        TStringList lines;
        lines.LoadFromFile(script);
        comp->SetScript(&lines);
        comp->Prepare();
        comp->Runner()->KeepIdentifiers = true;
        comp->Runner()->CompileOnly = true;
        {
            TScriptRunScope scope(comp, true);
            comp->Run();
        }
        BindFormEvents(form, form);
        for (int i = 0; i < form->ComponentCount(); ++i) BindFormEvents(form->Components(i), form);
    }
    HandlerNameList().clear();
    if (form->OnCreate) form->OnCreate(form);
    if (!form->OnClose) form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
}
