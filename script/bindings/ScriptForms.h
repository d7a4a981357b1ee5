#pragma once
// Script forms: a form file with a script beside it (same name, extension
// ".pas" in any letter case). The reader records each handler name with its
// component and event; once the script compiled, each recorded event of a
// known type is bound to a THalEvent that runs the script method.
#include "platform/vcl/Component.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

class THalComp;
class THalEvent;
class TCustomForm;

// One handler name met while reading a form file.
struct TMethodNameHolder {
    std::string Name;       // the handler name as written
    uint32_t Component = 0; // handle of the component whose event names it
    std::string EventName;  // "OnClick"
    bool Released = false;
};
std::vector<TMethodNameHolder>& HandlerNameList();

// An event type scripts can handle: the routine that makes the event's
// handler for a binder.
struct TEventListItem {
    std::function<std::any(THalEvent& binder)> Packer;
    const TClassInfo* BinderClass = nullptr;
};
// Upper-case type name to item.
std::map<std::string, TEventListItem>& EventList();
void RegisterEventType(const std::string& typeName, std::function<std::any(THalEvent&)> packer,
                       const TClassInfo& binderClass);
// Enters the twelve event types of script forms.
void RegisterScriptFormEvents();

// Runs one script method for one event property.
class THalEvent : public TComponent {
    K_DECLARE_CLASS(THalEvent)
public:
    explicit THalEvent(TComponent* owner);

    void SetComp(THalComp* comp);
    THalComp* Comp() const;
    std::string HandlerName;

    // Stores sender into the parameter "Sender" (when hasSender) and args[k-1]
    // into the parameter at position k, runs the method, and reads the
    // parameters back into args.
    void Invoke(TObject* sender, bool hasSender, std::vector<Variant>& args);
    // "T" + form name without number suffix + "." + handler, upper case.
    const std::string& Key();

private:
    uint32_t comp_ = 0;
    std::string key_;
    int32_t label_ = -1;
    std::vector<std::string> params_;
};

// Loads the form file into form, compiles the script beside it and binds the
// events; then runs OnCreate when bound and makes an unhandled close free the
// form. Compile errors propagate after the form was read.
void LoadScriptForm(const std::string& fileName, TCustomForm* form);
// Binds the recorded events of one component to the form's script.
void BindFormEvents(TComponent* component, TCustomForm* form);
// "Form1_1" -> "Form1"; a name without "_" and a number stays.
std::string StripNumberSuffix(const std::string& name);
// The script beside a form file, whatever the letter case of ".pas"; empty
// when there is none.
std::string ScriptFileOf(const std::string& formFile);
