#include "script/bindings/HalComp.h"
#include "script/bindings/BindingKit.h"
#include "script/bindings/ClassBindings.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "script/bindings/ScriptForms.h"
#include "script/bindings/StdLib.h"

#include <QString>

#include <algorithm>
#include <iostream>

std::string halPl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

namespace {

// Components whose script code runs now, innermost last (nullptr for a modal
// loop of a script form).
std::vector<uint32_t>& running() {
    static std::vector<uint32_t> r;
    return r;
}

// Objects a script freed while their code was running.
std::vector<uint32_t>& pendingFrees() {
    static std::vector<uint32_t> p;
    return p;
}

bool modalForm(const TObject* obj) {
    auto* f = dynamic_cast<const TCustomForm*>(obj);
    return f && f->Modal();
}

void freeNow(TObject* obj) {
    if (auto* f = dynamic_cast<TCustomForm*>(obj)) {
        // Its widget may be inside its own event still: delete it afterwards.
        f->Release();
    } else if (auto* c = dynamic_cast<TComponent*>(obj)) {
        // A button whose click runs this script goes once the click is over.
        FreeAfterEvents(c);
    } else {
        delete obj;
    }
}

void freePending() {
    auto& p = pendingFrees();
    for (size_t i = 0; i < p.size();) {
        TObject* obj = TObjectHandles::Resolve(p[i]);
        if (!obj) {
            p.erase(p.begin() + long(i));
        } else if (!ScriptCodeRunsIn(obj) && !modalForm(obj)) {
            p.erase(p.begin() + long(i));
            freeNow(obj);
            i = 0;
        } else {
            ++i;
        }
    }
}

void enterClass(THalEngine& engine, const TObject* obj) {
    // Only classes the class registry knows get members by ancestor; a form's
    // own class stays unknown.
    for (const TClassInfo* c = &obj->classInfo(); c; c = c->ClassParent())
        if (TClassRegistry::GetClass(c->ClassName()) == c) {
            engine.Classes().RegisterClassChain(*c);
            return;
        }
}

} // namespace

// --- the program's engine ---

THalEngine& ProgramEngine() {
    static THalEngine engine;
    return engine;
}

void RegisterScriptRoutines() {
    static bool done = false;
    if (done) return;
    done = true;
    THalEngine& e = ProgramEngine();
    TClassRegistry::RegisterClass(THalComp::StaticClassInfo());
    RegisterScriptFormEvents();
    RegisterHSys(e);
    RegisterHSysUt(e);
    RegisterHInFil(e);
    RegisterHClass(e);
    RegisterHContr(e);
    RegisterHForms(e);
    RegisterHStdCt(e);
    RegisterHDlg(e);
    RegisterHExCt(e);
    RegisterHDb(e);
    RegisterHDbCt(e);
    RegisterHDbTab(e);
    e.SetMessageHook([] {
        if (Application) Application->ProcessMessages();
    });
}

// --- THalRuner ---

THalRuner::THalRuner(THalEngine& engine, std::string source, THalComp* owner)
    : engine_(engine), source_(std::move(source)), owner_(owner) {}

THalRuner::~THalRuner() = default;

void THalRuner::AddObject(const std::string& name, TObject* obj) {
    if (!obj) return;
    enterClass(engine_, obj);
    AddObjectWithClass(name, obj->ClassName(), obj);
}

void THalRuner::AddObjectWithClass(const std::string& name, const std::string& className,
                                   TObject* obj) {
    objects_[AnsiUpperCase(name)] = {AnsiUpperCase(className), obj ? obj->Handle() : 0};
}

void THalRuner::Run() {
    if (!machine_) {
        THalCompiler compiler(engine_, source_);
        compiler.SetOwner(owner_);
        compiler.SetObjectTable(&objects_);
        std::string bytes;
        compiler.Compile(bytes);
        ++compilations_;
        parentClass_ = compiler.ParentClassName();
        if (KeepIdentifiers) {
            idents_ = compiler.Identifiers();
            labels_ = compiler.Program().Labels;
        }
        machine_ = std::make_unique<TBinProg>(engine_, bytes, compiler.SlotCount());
    }
    if (!CompileOnly) machine_->Run();
}

int32_t THalRuner::LabelPosition(int32_t label) const {
    if (label < 0 || size_t(label) >= labels_.size())
        throw ECompilerError("Label index out of range");
    return labels_[size_t(label)];
}

// --- run scopes and freeing ---

TScriptRunScope::TScriptRunScope(THalComp* comp, bool refuseBusy) : handle_(0) {
    if (comp && refuseBusy && comp->Busy())
        throw ECompilerError(halPl("Skrypt tego komponentu właśnie działa."));
    if (Depth() >= kMaxScriptDepth)
        throw ECompilerError(halPl("Za głęboko zagnieżdżone wywołania skryptów."));
    handle_ = comp ? comp->Handle() : 0;
    running().push_back(handle_);
    if (comp) ++comp->busy_;
}

TScriptRunScope::~TScriptRunScope() {
    auto& r = running();
    auto it = std::find(r.rbegin(), r.rend(), handle_);
    if (it != r.rend()) r.erase(std::next(it).base());
    if (auto* comp = dynamic_cast<THalComp*>(TObjectHandles::Resolve(handle_))) --comp->busy_;
    freePending();
}

int TScriptRunScope::Depth() {
    return int(running().size());
}

bool ScriptCodeRunsIn(const TObject* obj) {
    if (!obj) return false;
    for (uint32_t h : running()) {
        auto* c = dynamic_cast<TComponent*>(TObjectHandles::Resolve(h));
        for (; c; c = c->Owner())
            if (c == obj) return true;
    }
    return false;
}

void ScriptFreeObject(TObject* obj) {
    if (!obj) return;
    // Parts of other objects (a memo's lines, a control's font) go with them.
    if (obj == Screen || obj == Application || (Application && obj == Application->MainForm()) ||
        hbind::IsPart(obj))
        throw ECompilerError(
            Format(halPl("Obiektu %s nie można zwolnić."), {Variant(obj->ClassName())}));
    if (ScriptCodeRunsIn(obj) || modalForm(obj)) {
        uint32_t h = obj->Handle();
        auto& p = pendingFrees();
        if (std::find(p.begin(), p.end(), h) == p.end()) p.push_back(h);
        // A modal form leaves its loop; whoever showed it frees it.
        if (auto* f = dynamic_cast<TCustomForm*>(obj); f && f->Modal()) f->SetModalResult(mrCancel);
        return;
    }
    if (auto* c = dynamic_cast<TComponent*>(obj))
        FreeAfterEvents(c);
    else
        delete obj;
}

// --- THalComp ---

namespace {

void initHalComp(TClassInfo& info) {
    info.setFactory(
        [](TObject* owner) -> TObject* { return new THalComp(dynamic_cast<TComponent*>(owner)); });
    TPropInfo script;
    script.name = "Script";
    script.kind = TPropKind::Object;
    script.object = [](const TObject& o) -> TObject* {
        return static_cast<const THalComp&>(o).Script();
    };
    info.AddProperty(script);
    TPropInfo expr;
    expr.name = "Expression";
    expr.kind = TPropKind::String;
    expr.get = [](const TObject& o) {
        return Variant(static_cast<const THalComp&>(o).Expression());
    };
    expr.set = [](TObject& o, const Variant& v) {
        static_cast<THalComp&>(o).SetExpression(v.AsString());
    };
    info.AddProperty(expr);
    TPropInfo link;
    link.name = "ControlLink";
    link.kind = TPropKind::Reference;
    link.get = [](const TObject& o) {
        return ObjectToVariant(static_cast<const THalComp&>(o).ControlLink());
    };
    link.setObject = [](TObject& o, TObject* c) {
        static_cast<THalComp&>(o).SetControlLink(dynamic_cast<TComponent*>(c));
    };
    info.AddProperty(link);
    TPropInfo ev;
    ev.name = "EventLink";
    ev.kind = TPropKind::String;
    ev.get = [](const TObject& o) { return Variant(static_cast<const THalComp&>(o).EventLink()); };
    ev.set = [](TObject& o, const Variant& v) {
        static_cast<THalComp&>(o).SetEventLink(v.AsString());
    };
    info.AddProperty(ev);
}

} // namespace

K_DEFINE_CLASS_INIT(THalComp, TComponent, initHalComp)

THalComp::THalComp(TComponent* owner) : THalComp(owner, ProgramEngine()) {}

THalComp::THalComp(TComponent* owner, THalEngine& engine)
    : TComponent(owner), engine_(engine), script_(std::make_unique<TStringList>()) {
    script_->Add("begin");
    script_->Add("end.");
    script_->OnChange = [this](TObject*) { changed_ = true; };
    TrackRef(controlLink_);
}

THalComp::~THalComp() {
    runner_.reset();
    if (provider_ >= 0) engine_.Providers().UnregisterVarProvider(provider_);
}

void THalComp::SetScript(const TStrings* lines) {
    if (lines)
        script_->Assign(lines);
    else
        script_->Clear();
    changed_ = true;
}

void THalComp::SetExpression(const std::string& e) {
    expression_ = e;
    if (e.empty()) return;
    changed_ = true;
    script_->BeginUpdate();
    script_->Clear();
    script_->Add("begin");
    script_->Add("Result:=" + e + (e.back() == ';' ? "" : ";"));
    script_->Add("end.");
    script_->EndUpdate();
}

void THalComp::SetControlLink(TComponent* c) {
    SetRef(controlLink_, c);
}

void THalComp::SetEventLink(const std::string& name) {
    eventLink_ = name;
}

void THalComp::Notification(TComponent* c, TOperation op) {
    const bool linked = op == opRemove && c && c == controlLink_;
    TComponent::Notification(c, op);
    if (linked) {
        controlLink_ = nullptr;
        eventLink_.clear();
    }
}

void THalComp::registerProvider() {
    if (provider_ >= 0 || !VarNameTOID || !GetVar || !SetVar) return;
    provider_ =
        engine_.Providers().RegisterHostVarProvider(Name(), this, VarNameTOID, GetVar, SetVar);
}

void THalComp::Loaded() {
    TComponent::Loaded();
    registerProvider();
    if (!(ComponentState() & csDesigning)) bindEventLink();
}

void THalComp::bindEventLink() {
    if (!controlLink_ || eventLink_.empty()) return;
    const TEventInfo* ev = controlLink_->classInfo().FindEvent(eventLink_);
    if (!ev || !SameText(ev->typeName, "TNotifyEvent")) {
        std::cerr << "THalComp " << Name() << ": " << controlLink_->Name() << " has no event "
                  << eventLink_ << " of type TNotifyEvent" << std::endl;
        return;
    }
    const uint32_t self = Handle();
    ev->set(*controlLink_, std::any(TNotifyEvent([self](TObject* sender) {
        if (auto* c = dynamic_cast<THalComp*>(TObjectHandles::Resolve(self)))
            c->ExecuteWithSender(sender);
    })));
}

void THalComp::Prepare(const std::string& objectName, TObject* obj) {
    if (changed_) {
        changed_ = false;
        runner_.reset();
    }
    registerProvider();
    if (!runner_) {
        std::string source;
        for (int i = 0; i < script_->Count(); ++i) {
            if (i) source += "\r\n";
            source += (*script_)[i];
        }
        runner_ = std::make_unique<THalRuner>(engine_, std::move(source), this);
    }
    extraName_ = objectName;
    extraObject_ = obj ? obj->Handle() : 0;
}

void THalComp::Run() {
    if (!runner_) throw Exception("Compile before run");
    runner_->ClearObjects();
    if (TComponent* owner = Owner()) {
        auto* form = dynamic_cast<TCustomForm*>(owner);
        if (!form) throw EConvertError("Invalid class typecast");
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* c = form->Components(i);
            if (!c->Name().empty()) runner_->AddObject(c->Name(), c);
        }
        runner_->AddObject("Self", form);
    }
    if (Screen) runner_->AddObject("Screen", Screen);
    if (Application) runner_->AddObject("Application", Application);
    if (!extraName_.empty()) {
        if (TObject* extra = TObjectHandles::Resolve(extraObject_))
            runner_->AddObject(extraName_, extra);
        else
            runner_->AddObjectWithClass(extraName_, "TObject", nullptr);
    }
    runner_->Run();
    parentClass_ = runner_->ParentClassName();
}

Variant THalComp::Execute() {
    TScriptRunScope scope(this, true);
    Prepare();
    Run();
    return engine_.ScriptResult();
}

void THalComp::ExecuteWithSender(TObject* sender) {
    TScriptRunScope scope(this, true);
    Prepare("Sender", sender);
    Run();
}

// --- script files and forms ---

void RunMacroEx(const std::string& fileName, TComponent* owner, Variant& result) {
    if (!FileExists(fileName)) {
        ShowMessage(Format(halPl("Plik %S nie znaleziony"), {Variant(fileName)}));
        return;
    }
    auto* comp = new THalComp(owner);
    const uint32_t h = comp->Handle();
    try {
        TStringList lines;
        lines.LoadFromFile(fileName);
        comp->SetScript(&lines);
        result = comp->Execute();
    } catch (...) {
        ScriptFreeObject(TObjectHandles::Resolve(h));
        throw;
    }
    ScriptFreeObject(TObjectHandles::Resolve(h));
}

Variant RunMacro(const std::string& fileName) {
    Variant result;
    RunMacroEx(fileName, nullptr, result);
    return result;
}

namespace {

TForm* loadForm(const std::string& fileName) {
    auto* form = new TForm(Application);
    const uint32_t h = form->Handle();
    try {
        LoadScriptForm(fileName, form);
    } catch (...) {
        if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(h))) f->Free();
        throw;
    }
    return form;
}

} // namespace

TForm* RunForm(const std::string& fileName) {
    TForm* form = loadForm(fileName);
    form->Show();
    form->BringToFront();
    return form;
}

int RunFormModal(const std::string& fileName) {
    TScriptRunScope depth(nullptr, false);
    TForm* form = loadForm(fileName);
    const uint32_t h = form->Handle();
    form->Hide();
    int result = mrCancel;
    try {
        result = form->ShowModal();
    } catch (...) {
        if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(h))) {
            auto& p = pendingFrees();
            p.erase(std::remove(p.begin(), p.end(), h), p.end());
            f->Free();
        }
        throw;
    }
    if (auto* f = dynamic_cast<TForm*>(TObjectHandles::Resolve(h))) {
        auto& p = pendingFrees();
        p.erase(std::remove(p.begin(), p.end(), h), p.end());
        if (ScriptCodeRunsIn(f))
            p.push_back(h); // its code still runs below us: freed when it returns
        else
            f->Free();
    }
    return result;
}
