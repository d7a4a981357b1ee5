#pragma once
// The script component: holds a script, compiles it on the first run after a
// change and runs it, making the objects of its form known to the script by
// name. THalRuner does the work underneath. The program has one engine
// (ProgramEngine), filled once by RegisterScriptRoutines before the first form.
// Qt's "emit" macro would rewrite the compiler's emit().
#pragma push_macro("emit")
#undef emit
#include "script/engine/Compiler.h"
#pragma pop_macro("emit")
#include "script/engine/Engine.h"
#include "script/engine/Machine.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class THalComp;

// The program's engine; RegisterScriptRoutines fills it (once) with the
// standard library, the event types and THalComp in the class registry, and
// gives it a message hook that dispatches pending interface messages.
THalEngine& ProgramEngine();
void RegisterScriptRoutines();

// Runs nested deeper than this (scripts running scripts and modal forms) raise
// a script error.
inline constexpr int kMaxScriptDepth = 32;

class THalRuner {
public:
    THalRuner(THalEngine& engine, std::string source, THalComp* owner);
    ~THalRuner();

    void AddObject(const std::string& name, TObject* obj);
    void AddObjectWithClass(const std::string& name, const std::string& className, TObject* obj);
    void ClearObjects() { objects_.clear(); }
    const THalObjectTable& Objects() const { return objects_; }

    // Compiles when not compiled yet, then runs from instruction 0 unless
    // compile-only is set. A failed compilation leaves it uncompiled.
    void Run();

    bool KeepIdentifiers = false;
    bool CompileOnly = false;

    bool Compiled() const { return machine_ != nullptr; }
    int Compilations() const { return compilations_; }
    TBinProg* Machine() const { return machine_.get(); }
    // Kept when KeepIdentifiers was set at compilation.
    const std::map<std::string, THalIdentItem>& Identifiers() const { return idents_; }
    // Instruction index of a label.
    int32_t LabelPosition(int32_t label) const;
    const std::string& ParentClassName() const { return parentClass_; }

private:
    THalEngine& engine_;
    std::string source_;
    THalComp* owner_;
    THalObjectTable objects_;
    std::unique_ptr<TBinProg> machine_;
    std::map<std::string, THalIdentItem> idents_;
    std::vector<int32_t> labels_;
    std::string parentClass_;
    int compilations_ = 0;
};

class THalComp : public TComponent {
    K_DECLARE_CLASS(THalComp)
public:
    explicit THalComp(TComponent* owner);
    THalComp(TComponent* owner, THalEngine& engine);
    ~THalComp() override;

    THalEngine& Engine() const { return engine_; }

    TStrings* Script() const { return script_.get(); }
    void SetScript(const TStrings* lines);
    const std::string& Expression() const { return expression_; }
    void SetExpression(const std::string& e);
    TComponent* ControlLink() const { return controlLink_; }
    void SetControlLink(TComponent* c);
    const std::string& EventLink() const { return eventLink_; }
    void SetEventLink(const std::string& name);

    // Host variables of this component's own scripts.
    TDynaVarNameToId VarNameTOID;
    TDynaGetVar GetVar;
    TDynaSetVar SetVar;

    // Prepare, Run, and the shared script result.
    Variant Execute();
    void ExecuteWithSender(TObject* sender);
    void Prepare(const std::string& objectName = "", TObject* obj = nullptr);
    void Run();
    void Loaded() override;

    THalRuner* Runner() const { return runner_.get(); }
    // True while this component compiles or runs its script.
    bool Busy() const { return busy_ > 0; }

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TScriptRunScope;
    void bindEventLink();
    void registerProvider();

    THalEngine& engine_;
    std::unique_ptr<TStringList> script_;
    std::string expression_;
    TComponent* controlLink_ = nullptr;
    std::string eventLink_;
    bool changed_ = true;
    std::unique_ptr<THalRuner> runner_;
    std::string extraName_;
    uint32_t extraObject_ = 0;
    int32_t provider_ = -1;
    std::string parentClass_;
    int busy_ = 0;
};

// While one lives, the component counts as running (freeing it or its form
// waits) and the nesting depth is one deeper. With refuseBusy, a component
// that already runs raises a script error instead; events run regardless,
// since the machine keeps their program counters apart.
class TScriptRunScope {
public:
    TScriptRunScope(THalComp* comp, bool refuseBusy);
    ~TScriptRunScope();
    TScriptRunScope(const TScriptRunScope&) = delete;
    TScriptRunScope& operator=(const TScriptRunScope&) = delete;

    static int Depth();

private:
    uint32_t handle_;
};

// Frees an object for a script: refused for the screen, the application and
// the main form; an object whose script code is running (or a form in its
// modal loop) is freed once that code returns.
void ScriptFreeObject(TObject* obj);
// True when obj is a component whose own or owned script code is running.
bool ScriptCodeRunsIn(const TObject* obj);

// Script files and forms. RunMacroEx leaves result unchanged for a missing
// file, after showing "Plik %S nie znaleziony".
Variant RunMacro(const std::string& fileName);
void RunMacroEx(const std::string& fileName, TComponent* owner, Variant& result);
class TForm;
TForm* RunForm(const std::string& fileName);
int RunFormModal(const std::string& fileName);

// Program text from UTF-8 source text.
std::string halPl(const char* utf8);
