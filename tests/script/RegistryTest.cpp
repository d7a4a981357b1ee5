#include "script/engine/Registry.h"
#include "platform/rtl/ObjectCore.h"
#include "platform/rtl/Variant.h"
#include "script/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <thread>

namespace {

class TRegTestControl : public TPersistent {
    K_DECLARE_CLASS(TRegTestControl)
};
class TRegTestButton : public TRegTestControl {
    K_DECLARE_CLASS(TRegTestButton)
};
K_DEFINE_CLASS(TRegTestControl, TPersistent)
K_DEFINE_CLASS(TRegTestButton, TRegTestControl)

THalHandler returning(int value) {
    return [value](THalObjectRef, const std::string&, THalArgs&, Variant& result) {
        result = Variant(value);
    };
}

int call(const TFunList& list, int32_t index) {
    THalArgs args;
    Variant result;
    const TFunListItem* item = list.Item(index);
    EXPECT_NE(item, nullptr);
    if (!item) return -1;
    item->Handler(0, item->Name, args, result);
    return result.AsInteger();
}

} // namespace

TEST(Registry, LaterRegistrationReplacesAndKeepsTheIndex) {
    TFunList list;
    list.RegisterFunction("TFOO.BAR", returning(1), {pkValue});
    list.RegisterFunction("OTHER", returning(9));
    list.RegisterProcedure("tFoo.Bar", returning(2), {pkValue, pkVar});
    EXPECT_EQ(list.Count(), 2);
    int32_t index = list.IndexOf("TFOO.BAR");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(call(list, index), 2);
    const TFunListItem* item = list.FindRoutine("tfoo.bar");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Key, "TFOO.BAR");
    EXPECT_EQ(item->Name, "Bar"); // as registered, after the first dot
    EXPECT_TRUE(item->IsProcedure);
    EXPECT_EQ(item->ParamCount, 2);
    EXPECT_EQ(item->ParamKinds[1], pkVar);
    EXPECT_EQ(list.IndexOf("TFOO"), -1);
    EXPECT_EQ(list.Item(2), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);
}

TEST(Registry, ParameterCounts) {
    TFunList list;
    list.RegisterFunction("A", returning(0), {pkNone});
    list.RegisterFunction("B", returning(0), {});
    list.RegisterFunction("C", returning(0), {pkOpenArray});
    std::vector<uint8_t> many(130, pkValue);
    list.RegisterFunction("D", returning(0), many);
    EXPECT_EQ(list.FindRoutine("A")->ParamCount, 0);
    EXPECT_EQ(list.FindRoutine("B")->ParamCount, 0);
    EXPECT_EQ(list.FindRoutine("C")->ParamCount, 1);
    EXPECT_EQ(list.FindRoutine("C")->ParamKinds[0], pkOpenArray);
    EXPECT_EQ(list.FindRoutine("D")->ParamCount, 100);
    EXPECT_FALSE(list.FindRoutine("C")->IsProcedure);
    // A global routine's Name is the whole key as registered.
    list.RegisterFunction("IniFile.READSTRING", returning(0), {pkValue, pkValue, pkValue});
    EXPECT_EQ(list.FindRoutine("INIFILE.READSTRING")->Name, "READSTRING");
    list.RegisterProcedure("ShowMessage", returning(0), {pkValue});
    EXPECT_EQ(list.FindRoutine("SHOWMESSAGE")->Name, "ShowMessage");
}

static int32_t sizeForm(const std::string_view* a) {
    return int32_t(a[0].size());
}

TEST(Registry, StringFormOnlyForValueParameters) {
    TFunList list;
    list.RegisterFunction("ONE", returning(1), {pkValue}, sizeForm);
    list.RegisterFunction("FOUR", returning(1), {pkValue, pkValue, pkValue, pkValue}, sizeForm);
    list.RegisterFunction("FIVE", returning(1), {pkValue, pkValue, pkValue, pkValue, pkValue},
                          sizeForm);
    list.RegisterFunction("NONE", returning(1), {pkNone}, sizeForm);
    list.RegisterFunction("EMPTY", returning(1), {}, sizeForm);
    list.RegisterFunction("VAR", returning(1), {pkValue, pkVar}, sizeForm);
    list.RegisterFunction("OPEN", returning(1), {pkOpenArray}, sizeForm);
    EXPECT_EQ(list.FindRoutine("ONE")->StringToInt, &sizeForm);
    EXPECT_EQ(list.FindRoutine("FOUR")->StringToInt, &sizeForm);
    for (const char* key : {"FIVE", "NONE", "EMPTY", "VAR", "OPEN"})
        EXPECT_EQ(list.FindRoutine(key)->StringToInt, nullptr) << key;
    EXPECT_EQ(list.FindRoutine("FIVE")->ParamCount, 5);
    EXPECT_EQ(call(list, list.IndexOf("FIVE")), 1);
    // A later registration without the form takes it away, keeping the index.
    list.RegisterFunction("one", returning(2), {pkValue});
    EXPECT_EQ(list.IndexOf("ONE"), 0);
    EXPECT_EQ(list.FindRoutine("ONE")->StringToInt, nullptr);
    EXPECT_EQ(call(list, 0), 2);
}

TEST(Registry, Properties) {
    TFunList list;
    list.RegisterProperty("TX.Caption", returning(1), returning(2));
    list.RegisterProperty("TX.HANDLE", returning(3));
    list.RegisterIndexedProperty("TX.ITEMS", 1, returning(4), returning(5));

    const TFunListItem* get = list.FindRoutine("TX.CAPTION");
    const TFunListItem* set = list.FindRoutine("TX.CAPTION_SET");
    ASSERT_TRUE(get && set);
    EXPECT_TRUE(get->IsProperty);
    EXPECT_FALSE(get->IsSetter);
    EXPECT_EQ(get->ParamCount, 0);
    EXPECT_TRUE(set->IsProperty && set->IsSetter);
    EXPECT_EQ(set->ParamCount, 1);
    EXPECT_EQ(set->ParamKinds[0], pkValue);
    EXPECT_EQ(set->Name, "Caption"); // without "_SET"
    EXPECT_EQ(list.FindRoutine("TX.HANDLE_SET"), nullptr);

    const TFunListItem* items = list.FindRoutine("TX.ITEMS");
    const TFunListItem* vet = list.FindRoutine("TX.ITEMS_VET");
    ASSERT_TRUE(items && vet);
    EXPECT_EQ(items->ParamCount, 1);
    EXPECT_EQ(vet->ParamCount, 2);
    EXPECT_EQ(vet->ParamKinds[0], pkValue);
    EXPECT_EQ(vet->ParamKinds[1], pkIndexEnd);
    EXPECT_TRUE(vet->IsSetter);
    EXPECT_EQ(vet->Name, "ITEMS");
    EXPECT_EQ(call(list, list.IndexOf("TX.ITEMS_VET")), 5);
}

TEST(Registry, AncestorLookUp) {
    THalClassTable classes;
    classes.RegisterClassChain(TRegTestButton::StaticClassInfo());
    EXPECT_TRUE(classes.Known("TRegTestButton"));
    EXPECT_TRUE(classes.Known("TREGTESTCONTROL"));
    EXPECT_TRUE(classes.Known("tpersistent"));
    EXPECT_FALSE(classes.Known("TObject")); // never entered
    ASSERT_NE(classes.ParentOf("TREGTESTBUTTON"), nullptr);
    EXPECT_EQ(*classes.ParentOf("TREGTESTBUTTON"), "TRegTestControl");
    EXPECT_EQ(*classes.ParentOf("TPersistent"), "TObject");
    classes.RegisterClass("TREGTESTBUTTON", "TRegTestControl");
    auto names = classes.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"TPersistent", "TRegTestButton", "TRegTestControl"}))
        << "as first entered";

    TFunList list;
    list.RegisterProperty("TREGTESTCONTROL.CAPTION", returning(1));
    list.RegisterProperty("TREGTESTBUTTON.CAPTION", returning(2));
    list.RegisterProperty("TREGTESTCONTROL.LEFT", returning(3));
    list.RegisterProcedure("TOBJECT.FREE", returning(4));
    EXPECT_EQ(call(list, list.Resolve("TRegTestButton.Caption", classes)), 2);
    EXPECT_EQ(call(list, list.Resolve("TREGTESTBUTTON.LEFT", classes)), 3);
    EXPECT_EQ(call(list, list.Resolve("TREGTESTBUTTON.FREE", classes)), 4);
    EXPECT_EQ(list.Resolve("TREGTESTBUTTON.NOTHING", classes), -1);
    // An unknown class (a form's own) gets nothing from its ancestors.
    EXPECT_EQ(list.Resolve("TFORM1.FREE", classes), -1);
    EXPECT_EQ(list.Resolve("TOBJECT.FREE", classes), list.IndexOf("TOBJECT.FREE"));
    // Exact look-up does not climb.
    EXPECT_EQ(list.IndexOf("TREGTESTBUTTON.LEFT"), -1);

    // Entries made by hand; a cycle ends the climb instead of looping.
    classes.RegisterClass("TA", "TB");
    classes.RegisterClass("TB", "TA");
    EXPECT_EQ(list.Resolve("TA.X", classes), -1);
}

TEST(Registry, ResidentConstants) {
    TResConstList constants;
    EXPECT_EQ(constants.RegisterConst("mrOk", Variant(1)), 0);
    EXPECT_EQ(constants.RegisterConst("pi", Variant(3.14)), 1);
    EXPECT_EQ(constants.RegisterConst("MROK", Variant(1)), 0);
    EXPECT_EQ(constants.Count(), 2);
    EXPECT_EQ(constants.IndexOf("MrOk"), 0);
    EXPECT_EQ(constants.IndexOf("PI"), 1);
    EXPECT_EQ(constants.IndexOf("e"), -1);
    EXPECT_EQ(*constants.Name(1), "PI");
    constants.RegisterConst("Pi", Variant(3.141592653589793));
    EXPECT_DOUBLE_EQ(constants.Value(1)->AsDouble(), 3.141592653589793);
    EXPECT_EQ(constants.Value(2), nullptr);
}

TEST(Registry, HostVariableProviders) {
    TDynaVars vars;
    int owner1 = 0, owner2 = 0;
    Variant x(10), y(20);
    auto known = [](const char* n, int32_t id) {
        return [n, id](const std::string& name) { return name == n ? id : -1; };
    };
    int32_t global = vars.RegisterGlobalVarProvider(
        "G", known("X", 1), [&](int32_t, Variant& v) { v = x; },
        [&](int32_t, const Variant& v) { x = v; });
    int32_t local = vars.RegisterHostVarProvider(
        "L", &owner1, known("X", 2), [&](int32_t, Variant& v) { v = y; },
        [&](int32_t, const Variant& v) { y = v; });
    EXPECT_EQ(global, 0);
    EXPECT_EQ(local, 1);

    int32_t provider = -1, id = -1;
    // The newest provider answers first, for its owner only.
    ASSERT_TRUE(vars.FindVar("X", &owner1, provider, id));
    EXPECT_EQ(provider, local);
    EXPECT_EQ(id, 2);
    ASSERT_TRUE(vars.FindVar("X", &owner2, provider, id));
    EXPECT_EQ(provider, global);
    EXPECT_FALSE(vars.FindVar("Y", &owner1, provider, id));

    Variant v;
    vars.GetVar(local, 2, v);
    EXPECT_EQ(v.AsInteger(), 20);
    vars.SetVar(global, 1, Variant(11));
    EXPECT_EQ(x.AsInteger(), 11);

    // A removed provider keeps its number, which is never reused, and fails.
    vars.UnregisterVarProvider(local);
    int32_t again = vars.RegisterGlobalVarProvider("L", known("Z", 0), {}, {});
    EXPECT_EQ(again, 2);
    ASSERT_TRUE(vars.FindVar("X", &owner1, provider, id));
    EXPECT_EQ(provider, global);
    try {
        vars.GetVar(local, 2, v);
        FAIL() << "no error";
    } catch (const ECompilerError& e) {
        EXPECT_EQ(e.Message(), "Host variable provider not available");
    }
    EXPECT_THROW(vars.SetVar(99, 0, v), ECompilerError);
    EXPECT_THROW(vars.GetVar(-1, 0, v), ECompilerError);
}

TEST(Engine, BuiltInResultProvider) {
    THalEngine engine;
    int32_t provider = -1, id = -1;
    ASSERT_TRUE(engine.Providers().FindVar("rESULT", nullptr, provider, id));
    EXPECT_EQ(provider, engine.InternalVarProvider());
    EXPECT_EQ(id, 0);
    EXPECT_EQ(engine.Providers().Item(provider)->Name, "__INTERNALVAR");
    engine.Providers().SetVar(provider, 0, Variant("done"));
    EXPECT_EQ(engine.ScriptResult().AsString(), "done");
    Variant v;
    engine.Providers().GetVar(provider, 0, v);
    EXPECT_EQ(v.AsString(), "done");
    // Engines are independent.
    THalEngine other;
    EXPECT_TRUE(other.ScriptResult().IsEmpty());
}

TEST(Engine, MessageHookIsRateLimited) {
    THalEngine engine;
    engine.DispatchMessages(); // no hook: nothing happens
    int calls = 0;
    engine.SetMessageHook([&] { ++calls; });
    engine.SetMessageInterval(std::chrono::milliseconds(200));
    for (int i = 0; i < 100000; ++i) engine.DispatchMessages();
    EXPECT_EQ(calls, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    for (int i = 0; i < 32; ++i) engine.DispatchMessages();
    EXPECT_EQ(calls, 2);
}
