#pragma once
// Shared helpers of the script binding tests: Windows-1250 text from UTF-8,
// message boxes answered and written down, script files in a fresh folder.
#include "script/bindings/HalComp.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/DialogHook.h"
#include "tests/os/TempFolder.h"

#include <QString>

#include <string>
#include <vector>

inline std::string w(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

// Every message box is answered OK and its text kept.
class MessageLog {
public:
    MessageLog() {
        SetDialogHook([this](TDialogRequest& r) {
            if (r.kind != TDialogKind::Message) return false;
            texts.push_back(r.text);
            r.result = 1;
            return true;
        });
    }
    ~MessageLog() { SetDialogHook({}); }
    std::vector<std::string> texts;
};

// The error's message, or "(no error)".
template <class F> std::string errorOf(F f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

inline std::string describe(const Variant& v) {
    if (v.VType() == varEmpty) return v.IsObject() ? "object" : "empty";
    if (v.IsString()) return "s:" + v.AsString();
    if (v.VType() == varBoolean) return v.AsBoolean() ? "b:True" : "b:False";
    if (v.IsInteger()) return "i:" + std::to_string(v.AsInteger());
    if (v.VType() == varDate) return "date:" + VarToStr(v);
    return "r:" + VarToStr(v);
}

// Runs a script on a fresh component: its result described, or the error's
// message. The shared script result starts empty; result receives it.
inline std::string runScript(const std::string& text, Variant* result = nullptr) {
    THalComp c(nullptr);
    ProgramEngine().ScriptResult() = Variant();
    TStringList lines;
    lines.SetText(text);
    c.SetScript(&lines);
    std::string r;
    std::string e = errorOf([&] {
        Variant v = c.Execute();
        if (result) *result = v;
        r = describe(v);
    });
    return e == "(no error)" ? r : e;
}
