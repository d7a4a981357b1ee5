#pragma once
// Shared helpers of the script binding tests: Windows-1250 text from UTF-8,
// message boxes answered and written down, script files in a fresh folder.
#include "script/bindings/HalComp.h"
#include "script/engine/Engine.h"

#include "platform/rtl/CodePage.h"
#include "platform/vcl/DialogHook.h"
#include "tests/os/TempFolder.h"
#include "tests/support/GoldenKeys.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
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

// Runs a script on a component owned by owner, so the owner's components are
// known by name: its result described, or the error's message.
inline std::string RunScriptOn(TComponent* owner, const std::string& text) {
    auto* c = new THalComp(owner);
    TStringList lines;
    lines.SetText(text);
    c->SetScript(&lines);
    std::string r;
    std::string e = errorOf([&] { r = describe(c->Execute()); });
    c->Free();
    return e == "(no error)" ? r : e;
}

// Every key of the table is registered as the table says, and the table's
// class prefixes hold no other key.
inline void ExpectKeysAsGolden(const std::vector<GoldenKey>& table) {
    std::set<std::string> prefixes, golden;
    const TFunList& list = ProgramEngine().Routines();
    for (const GoldenKey& g : table) {
        const GoldenKey got = RegisteredKey(list, g.key);
        EXPECT_EQ(got.kind + " " + got.params, g.kind + " " + g.params) << g.key;
        golden.insert(g.key);
        prefixes.insert(g.key.substr(0, g.key.find('.')));
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
        std::string k = list.Item(i)->Key;
        const size_t dot = k.find('.');
        if (dot == std::string::npos || !prefixes.count(k.substr(0, dot))) continue;
        if (k.ends_with("_SET") || k.ends_with("_VET")) k.resize(k.size() - 4);
        EXPECT_TRUE(golden.count(k)) << "not in the table: " << k;
    }
}
