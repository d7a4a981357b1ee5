#include "script/engine/Machine.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "script/engine/Compiler.h"
#include "script/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <new>

namespace {

// A value as text with its kind, so a table states both: "i:3", "d:3.5",
// "b:True", "s:ab", "t:1.5" (date), "o:77" (object reference), "e" (empty),
// "null", and arrays as "a[...]".
std::string describe(const Variant& v) {
    char b[64];
    if (v.IsArray()) {
        std::string out = "a[";
        for (int i = v.LowBound(1); i <= v.HighBound(1); ++i) {
            if (i > v.LowBound(1)) out += ",";
            out += describe(v.GetElement(i));
        }
        return out + "]";
    }
    switch (v.VType()) {
    case varInteger:
        return "i:" + v.AsString();
    case varDouble:
        std::snprintf(b, sizeof b, "d:%.17g", v.AsDouble());
        return b;
    case varDate:
        std::snprintf(b, sizeof b, "t:%.17g", v.AsDouble());
        return b;
    case varBoolean:
        return v.AsBoolean() ? "b:True" : "b:False";
    case varString:
        return "s:" + v.AsString();
    case varNull:
        return "null";
    case varEmpty:
        return v.IsObject() ? "o:" + std::to_string(v.ObjectHandle()) : "e";
    default:
        return "type " + std::to_string(v.VType());
    }
}

std::string errorText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return std::string(e.ClassName()) + ": " + e.Message();
    }
    return "(no error)";
}

// Calls of the string forms below and of their handlers.
int gFormCalls = 0;
int gHandlerCalls = 0;

int32_t slenForm(const std::string_view* a) {
    ++gFormCalls;
    return int32_t(a[0].size());
}
int32_t sposForm(const std::string_view* a) {
    ++gFormCalls;
    return Pos(a[0], a[1]);
}
int32_t snumForm(const std::string_view* a) {
    ++gFormCalls;
    return StrToInt(a[0]);
}

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFunList& r = engine.Routines();
        gFormCalls = gHandlerCalls = 0;
        // Routines with a string form; their handlers answer the same.
        r.RegisterFunction(
            "SLEN",
            [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                ++gHandlerCalls;
                res = Variant(int(a[0].AsString().size()));
            },
            {pkValue}, slenForm);
        r.RegisterFunction(
            "SPOS",
            [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                ++gHandlerCalls;
                res = Variant(Pos(a[0].AsString(), a[1].AsString()));
            },
            {pkValue, pkValue}, sposForm);
        r.RegisterFunction(
            "SNUM",
            [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                ++gHandlerCalls;
                res = Variant(StrToInt(a[0].AsString()));
            },
            {pkValue}, snumForm);
        r.RegisterFunction("LENGTH",
                           [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                               res = Variant(int(a[0].AsString().size()));
                           },
                           {pkValue});
        r.RegisterFunction("COPY",
                           [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                               res = Variant(
                                   Copy(a[0].AsString(), a[1].AsInteger(), a[2].AsInteger()));
                           },
                           {pkValue, pkValue, pkValue});
        r.RegisterProcedure("DELETE",
                            [](THalObjectRef, const std::string&, THalArgs& a, Variant&) {
                                std::string s = a[0].AsString();
                                Delete(s, a[1].AsInteger(), a[2].AsInteger());
                                a[0] = Variant(s);
                            },
                            {pkVar, pkValue, pkValue});
        r.RegisterProcedure(
            "SWAP",
            [](THalObjectRef, const std::string&, THalArgs& a, Variant&) { std::swap(a[0], a[1]); },
            {pkVar, pkVar});
        r.RegisterFunction("INC4",
                           [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                               res = Variant(a[0].AsInteger() * 1000 + a[1].AsInteger() * 100 +
                                             a[2].AsInteger() * 10 + a[3].AsInteger());
                           },
                           {pkValue, pkValue, pkValue, pkValue});
        r.RegisterFunction("SUM",
                           [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                               std::vector<Variant> items;
                               int32_t total = 0;
                               for (int32_t i = 0, n = VariantArrayToOpenArray(a[0], items); i < n;
                                    ++i)
                                   total += items[size_t(i)].AsInteger();
                               res = Variant(total);
                           },
                           {pkOpenArray});
        r.RegisterFunction("JOIN",
                           [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                               std::vector<Variant> items;
                               std::string out;
                               VariantArrayToOpenArray(a[1], items);
                               for (size_t i = 0; i < items.size(); ++i)
                                   out += (i ? a[0].AsString() : "") + items[i].AsString();
                               res = Variant(out);
                           },
                           {pkValue, pkOpenArray});
        r.RegisterFunction("GETOBJ", [](THalObjectRef, const std::string&, THalArgs&,
                                        Variant& res) { res = Variant::FromObject(77); });
        r.RegisterFunction("DAY1", [](THalObjectRef, const std::string&, THalArgs&, Variant& res) {
            res = Variant::Date(1.5);
        });
        r.RegisterFunction("NULLV", [](THalObjectRef, const std::string&, THalArgs&, Variant& res) {
            res = Variant::Null();
        });
        r.RegisterProcedure("BOOM", [](THalObjectRef, const std::string&, THalArgs&, Variant&) {
            throw Exception("boom");
        });
        r.RegisterProcedure("FIRE", [this](THalObjectRef, const std::string&, THalArgs&, Variant&) {
            if (onFire) onFire();
        });
        r.RegisterProperty(
            "TFOO.CAPTION",
            [this](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
                res = Variant(captions[self]);
            },
            [this](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
                captions[self] = a[0].AsString();
            });
        r.RegisterIndexedProperty(
            "TFOO.ITEMS", 1,
            [this](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                res = items[a[0].AsInteger()];
            },
            [this](THalObjectRef, const std::string&, THalArgs& a, Variant&) {
                items[a[0].AsInteger()] = a[1];
            });
        r.RegisterFunction("TFOO.SELFREF", [](THalObjectRef self, const std::string& name,
                                              THalArgs&, Variant& res) {
            res = Variant(int(self) * 10 + (name == "SelfRef" ? 1 : 0));
        });
        r.RegisterFunction("tfoo.SelfRef", r.FindRoutine("TFOO.SELFREF")->Handler);
        engine.Classes().RegisterClass("TFOO", "TPersistent");
        engine.Classes().RegisterClass("TBAR", "TFoo");
        engine.Classes().RegisterClass("TPERSISTENT", "TObject");
        engine.Constants().RegisterConst("MROK", Variant(1));
        engine.Providers().RegisterGlobalVarProvider(
            "Test", [](const std::string& name) { return name == "COUNTER" ? 5 : -1; },
            [this](int32_t id, Variant& v) { v = Variant(counter * 100 + id); },
            [this](int32_t id, const Variant& v) { counter = v.AsInteger() + id; });
        objects["FOO1"] = {"TFOO", 77};
        objects["BAR1"] = {"TBAR", 88};
    }

    void compile(const std::string& source) {
        compiler = std::make_unique<THalCompiler>(engine, halText(source.c_str()));
        compiler->SetObjectTable(&objects);
        std::string bytes;
        compiler->Compile(bytes);
        machine = std::make_unique<TBinProg>(engine, bytes, compiler->SlotCount());
    }

    // Compiles and runs; the script's result, described.
    std::string run(const std::string& source) {
        engine.ScriptResult() = Variant();
        compile(source);
        machine->Run();
        return describe(engine.ScriptResult());
    }

    std::string runError(const std::string& source) {
        return errorText([&] { run(source); });
    }

    // The result, or the error's class and message.
    std::string outcome(const std::string& source) {
        std::string result;
        std::string error = errorText([&] { result = run(source); });
        return error == "(no error)" ? result : error;
    }

    int32_t routineLabelPosition(const std::string& key) {
        const THalIdentItem& item = compiler->Identifiers().at(key);
        return compiler->Program().Labels[size_t(item.Value)];
    }

    THalEngine engine;
    THalObjectTable objects;
    std::unique_ptr<THalCompiler> compiler;
    std::unique_ptr<TBinProg> machine;
    std::map<THalObjectRef, std::string> captions;
    std::map<int, Variant> items;
    int counter = 0;
    std::function<void()> onFire;
};

struct Case {
    const char* source;
    const char* expected;
};

} // namespace

TEST_F(MachineTest, Expressions) {
    const Case cases[] = {
        // integers: 32-bit wrap, shifts modulo 32, truncating div and mod
        {"2 + 3 * 4", "i:14"},
        {"(2 + 3) * 4", "i:20"},
        {"2147483647 + 1", "i:-2147483648"},
        {"-2147483647 - 2", "i:2147483647"},
        {"65536 * 65536", "i:0"},
        {"7 div 2", "i:3"},
        {"-7 div 2", "i:-3"},
        {"7 mod 3", "i:1"},
        {"-7 mod 2", "i:-1"},
        {"1 shl 33", "i:2"},
        {"-1 shr 28", "i:15"},
        {"5 and 3", "i:1"},
        {"5 or 3", "i:7"},
        {"5 xor 3", "i:6"},
        {"not 0", "i:-1"},
        {"-(3)", "i:-3"},
        // reals
        {"7 / 2", "d:3.5"},
        {"6 / 2", "d:3"},
        {"1.5 + 1", "d:2.5"},
        {"2 * 0.25", "d:0.5"},
        {"-2.5", "d:-2.5"},
        // booleans
        {"True and False", "b:False"},
        {"True or False", "b:True"},
        {"True xor True", "b:False"},
        {"not True", "b:False"},
        // strings
        {"'a' + 'b'", "s:ab"},
        {"'a'#66'c'", "s:aBc"},
        {"'1' + 2", "d:3"},
        {"Length('abc')", "i:3"},
        {"Copy('abcdef', 2, 3)", "s:bcd"},
        // comparisons: equality needs equal variant types
        {"1 = 1", "b:True"},
        {"1 = 1.0", "b:False"},
        {"1 <> 1.0", "b:True"},
        {"'1' = 1", "b:False"},
        {"'a' = 'a'", "b:True"},
        {"'a' = 'A'", "b:False"},
        {"True = True", "b:True"},
        {"1 < 2", "b:True"},
        {"2 <= 1", "b:False"},
        {"2.5 >= 2", "b:True"},
        {"'a' < 'b'", "b:True"},
        {"'10' > 9", "b:True"},
        {"1 < = 2", "b:True"},
        // other kinds made by routines
        {"Day1 + 1", "t:2.5"},
        {"Day1 > 1", "b:True"},
        {"NullV + 1", "null"},
        {"NullV = NullV", "b:True"},
        {"GetObj", "o:77"},
        {"GetObj = Nil", "b:False"},
        {"GetObj <> Nil", "b:True"},
        {"GetObj = GetObj", "b:True"},
        {"Nil", "i:0"},
        {"mrOk", "i:1"},
        // arrays: element 0 holds the count
        {"[1, 'x', 2.5]", "a[i:3,i:1,s:x,d:2.5]"},
        {"[]", "a[i:0]"},
        {"[[1], 2]", "a[i:2,a[i:1,i:1],i:2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(outcome(std::string("begin Result := ") + c.source + " end."), c.expected);
    }
}

TEST_F(MachineTest, Programs) {
    const Case cases[] = {
        // an unassigned variable reads as the integer 0
        {"var x: integer; begin Result := x end.", "i:0"},
        {"var s: string; begin s := 'abcd'; Delete(s, 1, 2); Result := s end.", "s:cd"},
        {"var a, b: integer; begin a := 1; b := 2; Swap(a, b); Result := a * 10 + b end.", "i:21"},
        {"var s: string; i: integer; begin s := ''; for i := 1 to 5 do s := s + 'x'; "
         "Result := s end.",
         "s:xxxxx"},
        {"var s: string; begin s := 'ab'; s := s + s; s := s + s; Result := s end.", "s:abababab"},
        {"var a, b: string; begin a := 'x'; b := a; a := a + 'y'; Result := b + a end.", "s:xxy"},
        // if, while, repeat
        {"var a: integer; begin a := 5; if a > 3 then Result := 1 else Result := 2 end.", "i:1"},
        {"var a: integer; begin a := 2; if a > 3 then Result := 1 else Result := 2 end.", "i:2"},
        {"var i, s: integer; begin i := 0; s := 0; while i < 10 do begin i := i + 1; "
         "s := s + i end; Result := s end.",
         "i:55"},
        {"var i: integer; begin i := 10; repeat i := i - 3 until i < 0; Result := i end.", "i:-2"},
        {"var c: string; begin c := ''; while Length(c) < 3 do c := c + 'z'; Result := c end.",
         "s:zzz"},
        // for: the end bound is read again every round; the variable ends one past it
        {"var i, c: integer; begin c := 0; for i := 1 to 3 do c := c + 1; "
         "Result := c * 10 + i end.",
         "i:34"},
        {"var i, n, c: integer; begin n := 3; c := 0; for i := 1 to n do begin "
         "if i = 2 then n := 5; c := c + 1 end; Result := c * 10 + i end.",
         "i:56"},
        {"var i, c: integer; begin c := 0; for i := 3 DownTo 1 do c := c * 10 + i; "
         "Result := c * 10 + i end.",
         "i:3210"},
        {"var i, c: integer; begin c := 7; for i := 5 to 3 do c := 1; Result := c * 10 + i end.",
         "i:75"},
        // goto and labels
        {"label L; var i: integer; begin i := 0; L: i := i + 1; if i < 5 then goto L; "
         "Result := i end.",
         "i:5"},
        {"label Done; begin Result := 1; goto Done; Result := 2; Done: end.", "i:1"},
        // script procedures and functions
        {"var g: integer; procedure AddTo(var t: integer; d: integer); begin t := t + d end; "
         "begin g := 1; AddTo(g, 41); Result := g end.",
         "i:42"},
        {"function Sq(x: integer): integer; begin Result := x * x end; "
         "begin Result := Sq(5) + Sq(2) end.",
         "i:29"},
        {"function Max(a, b: integer): integer; begin if a > b then Result := a else "
         "Result := b end; begin Result := Max(3, 9) * 100 + Max(8, 2) end.",
         "i:908"},
        // reading Result inside a function reads the script's result
        {"function F(x: integer): integer; begin Result := Result + x end; "
         "begin Result := 10; Result := F(1) end.",
         "i:11"},
        // parameters are static: recursion overwrites them
        {"var last: integer; procedure P(n: integer); begin if n > 0 then P(n - 1); "
         "last := n end; begin P(3); Result := last end.",
         "i:0"},
        {"procedure Outer(x: integer); procedure Inner(y: integer); begin Result := y * 2 end; "
         "begin Inner(x + 1) end; begin Outer(4); Result := 1 end.",
         "i:1"},
        // class methods and fields
        {"type TMy = class count: integer; procedure Bump(by: integer); end; "
         "procedure TMy.Bump(by: integer); begin count := count + by end; "
         "begin TMy.Bump(2); TMy.Bump(3); Result := TMy.Count end.",
         "i:5"},
        // registered routines: value, var and open-array arguments
        {"begin Result := Inc4(1, 2, 3, 4) end.", "i:1234"},
        {"var a, b, c, d: integer; begin a := 4; b := 3; c := 2; d := 1; "
         "Result := Inc4(a, b, c, d) end.",
         "i:4321"},
        {"begin Result := Sum(1, 2, 3) end.", "i:6"},
        {"begin Result := Sum([1, 2, 3]) end.", "i:6"},
        {"begin Result := Sum([]) end.", "i:0"},
        {"begin Result := Join('-', ['a', 'b', 'c']) end.", "s:a-b-c"},
        // objects: named, through typed variables, and through ancestors
        {"begin Foo1.Caption := 'hello'; Result := Foo1.Caption end.", "s:hello"},
        {"begin Result := Foo1.SelfRef end.", "i:771"},
        {"begin Result := Bar1.SelfRef end.", "i:881"},
        {"var f: TFoo; begin f := GetObj; Result := f.SelfRef end.", "i:771"},
        {"var f: TBar; begin f := GetObj; f.Caption := 'via slot'; Result := Foo1.Caption end.",
         "s:via slot"},
        {"begin Foo1.Items[3] := 'three'; Foo1.Items[4] := 'four'; "
         "Result := Foo1.Items[3] + Foo1.Items[4] end.",
         "s:threefour"},
        {"begin Result := Foo1 end.", "i:77"},
        // host variables of a provider
        {"begin Counter := 7; Result := Counter end.", "i:1205"},
        // text after the program's last token is never read
        {"begin Result := 1 end. this is ignored", "i:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(outcome(c.source), c.expected);
    }
}

TEST_F(MachineTest, RunTimeErrors) {
    const Case cases[] = {
        {"begin Result := 1 div 0 end.", "EDivByZero: Division by zero"},
        {"begin Result := 1 mod 0 end.", "EDivByZero: Division by zero"},
        {"var x: integer; begin x := -2147483647 - 1; Result := x div -1 end.",
         "EIntOverflow: Integer overflow"},
        {"begin Result := 1 / 0 end.", "EZeroDivide: Floating point division by zero"},
        {"begin Result := 'a' + 1 end.", "EVariantTypeCastError: Invalid variant type conversion"},
        {"begin Result := GetObj + 1 end.", "EVariantInvalidOpError: Invalid variant operation"},
        {"begin Boom end.", "Exception: boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(runError(c.source), c.expected);
    }
    // A handler's exception stops the run at once.
    EXPECT_EQ(runError("begin Result := 1; Boom; Result := 2 end."), "Exception: boom");
    EXPECT_EQ(describe(engine.ScriptResult()), "i:1");
    // The machine stays usable, and its return stack is empty again.
    EXPECT_EQ(runError("procedure P(x: integer); begin Boom end; begin P(1) end."),
              "Exception: boom");
    EXPECT_EQ(machine->ReturnDepth(), 0);
}

TEST_F(MachineTest, SlotsKeepTheirValuesBetweenRuns) {
    compile("var n: integer; begin n := n + 1; Result := n end.");
    machine->Run();
    machine->Run();
    machine->Run();
    EXPECT_EQ(describe(engine.ScriptResult()), "i:3");
    // A script that does not set Result answers the previous result.
    EXPECT_EQ(run("var x: integer; begin x := 5 end."), "e");
    engine.ScriptResult() = Variant("before");
    compile("var x: integer; begin x := 5 end.");
    machine->Run();
    EXPECT_EQ(describe(engine.ScriptResult()), "s:before");
}

TEST_F(MachineTest, LongScriptsGetEnoughSlots) {
    std::string source = "var a: integer; begin ";
    for (int i = 0; i < 1000; ++i) source += "Inc4(1, 2, 3, 4); a := Sum(a, 1); ";
    source += "Result := a end.";
    EXPECT_EQ(run(source), "i:1000");
    EXPECT_GE(machine->SlotCount(), TBinProg::kMinSlots);

    // A script with more variables than the minimum file holds.
    source = "var ";
    for (int i = 0; i < 1500; ++i) source += "v" + std::to_string(i) + ", ";
    source += "last: integer; begin last := 3; v1499 := last + 1; Result := v1499 end.";
    EXPECT_EQ(run(source), "i:4");
    EXPECT_GT(machine->SlotCount(), 1500);
}

TEST_F(MachineTest, EventRoutinesRunFromTheirLabel) {
    compile("var log: integer; "
            "procedure Ev(x: integer); begin log := log * 10 + 7 end; "
            "procedure Outer(y: integer); begin log := log * 10 + 1; Fire; "
            "log := log * 10 + 2 end; "
            "begin Outer(0); log := log * 10 + 3; Result := log end.");
    const int32_t ev = routineLabelPosition("EV");
    // Run from a routine's label: its final return ends the run.
    machine->RunFrom(ev);
    EXPECT_EQ(machine->ReturnDepth(), 0);
    machine->SetSlot(0, Variant(0));
    // An event raised while a script routine is inside a call runs in between
    // and gives the outer run back its place.
    onFire = [&] { machine->RunFrom(ev); };
    machine->Run();
    EXPECT_EQ(describe(engine.ScriptResult()), "i:1723");
    // The event's error reaches the handler that raised it; the outer run is intact.
    onFire = [&] {
        EXPECT_EQ(errorText([&] { machine->RunFrom(-5); }),
                  "ECompilerError: Program counter out of range");
    };
    machine->SetSlot(0, Variant(0));
    machine->Run();
    EXPECT_EQ(describe(engine.ScriptResult()), "i:123");
}

TEST_F(MachineTest, CurrentObjectIsSet) {
    compile("begin Result := Foo1.SelfRef end.");
    machine->Run();
    EXPECT_EQ(machine->CurrentObject(), 77u);
    machine->SetCurrentObject(5);
    EXPECT_EQ(machine->CurrentObject(), 5u);
    machine->SetSlot(3, Variant::FromObject(99));
    machine->SetCurrentObjectFromSlot(3);
    EXPECT_EQ(machine->CurrentObject(), 99u);
    machine->SetSlot(3, Variant(12)); // an integer payload is read as a reference too
    machine->SetCurrentObjectFromSlot(3);
    EXPECT_EQ(machine->CurrentObject(), 12u);
}

// ---------------------------------------------------------------------------
// Hand-made programs: what the compiler never emits.

namespace {

THalProgram assemble(std::initializer_list<THalInstruction> code,
                     std::initializer_list<int32_t> labels = {},
                     std::initializer_list<THalConst> constants = {}) {
    THalProgram p;
    p.Instructions = code;
    p.Labels = labels;
    p.Constants = constants;
    return p;
}

THalInstruction I(int32_t op, int32_t a = 0, int32_t b = 0) {
    return THalInstruction::Data(op, a, b);
}

} // namespace

TEST_F(MachineTest, InvalidOpcodes) {
    for (int op : {21, 22, 24, 25, 27, 28, 31, 34, 40, 41, 43, 53, 99, -1, 1 << 30}) {
        SCOPED_TRACE(op);
        TBinProg m(engine, assemble({I(op), I(26)}));
        EXPECT_EQ(errorText([&] { m.Run(); }), "ECompilerError: Invalid opcode");
        EXPECT_EQ(errorText([&] { m.Step(op, 0, 0); }), "ECompilerError: Invalid opcode");
    }
}

TEST_F(MachineTest, DataInstructionsAreNeverExecuted) {
    // INC4 with the argument slots 21, 22, 24 and 25 in the two data
    // instructions: their fields read as invalid opcodes but are only operands.
    const int32_t inc4 = engine.Routines().IndexOf("INC4");
    TBinProg m(engine, assemble({I(23, 21, 0), I(23, 22, 1), I(23, 24, 2), I(23, 25, 3),
                                 I(42, 5, inc4), I(21, 22, 24), I(25, 0, 0),
                                 I(45, 5, engine.InternalVarProvider()), I(34, 7), I(26)},
                                {},
                                {THalConst::Integer(1), THalConst::Integer(2),
                                 THalConst::Integer(3), THalConst::Integer(4)}));
    m.Run();
    EXPECT_EQ(describe(m.GetSlot(5)), "i:1234");
    EXPECT_EQ(m.Arguments()[3].AsInteger(), 4);
}

TEST_F(MachineTest, ReturnWithoutCallStops) {
    TBinProg m(engine, assemble({I(23, 0, 0), I(50), I(23, 0, 1), I(26)}, {},
                                {THalConst::Integer(1), THalConst::Integer(2)}));
    m.Run();
    EXPECT_EQ(describe(m.GetSlot(0)), "i:1");
    EXPECT_EQ(m.ProgramCounter(), 2);
    // Running off the end stops as well.
    TBinProg end(engine, assemble({I(29, 4)}));
    end.Run();
    EXPECT_EQ(describe(end.GetSlot(4)), "i:1");
}

TEST_F(MachineTest, EveryIndexIsChecked) {
    const std::string slot = "ECompilerError: Slot index out of range";
    const std::string label = "ECompilerError: Label index out of range";
    const std::string pc = "ECompilerError: Program counter out of range";
    const int32_t inc4 = engine.Routines().IndexOf("INC4");
    const int32_t del = engine.Routines().IndexOf("DELETE");
    struct {
        THalProgram program;
        std::string error;
    } cases[] = {
        {assemble({I(48, TBinProg::kMaxSlots, 0)}), slot},
        {assemble({I(48, 0, -1)}), slot},
        {assemble({I(0, 0, TBinProg::kMaxSlots + 5)}), slot},
        {assemble({I(29, -3)}), slot},
        {assemble({I(20, 1 << 24, 0)}), slot},
        {assemble({I(23, 0, 0)}), "ECompilerError: Constant index out of range"},
        {assemble({I(23, 0, -1)}, {}, {THalConst::Integer(1)}),
         "ECompilerError: Constant index out of range"},
        {assemble({I(19, 0)}), label},
        {assemble({I(19, -1)}, {0}), label},
        {assemble({I(49, 3)}, {0}), label},
        {assemble({I(19, 0)}, {-4}), pc},
        {assemble({I(19, 0)}, {2}), pc},
        {assemble({I(42, 0, 5000)}), "ECompilerError: Routine index out of range"},
        {assemble({I(42, 0, -1)}), "ECompilerError: Routine index out of range"},
        {assemble({I(42, 0, inc4), I(0, 0, 0)}), pc}, // one data instruction short
        {assemble({I(42, 0, del), I(TBinProg::kMaxSlots, 0, 0)}), slot}, // argument slot
        {assemble({I(45, 0, 0)}), pc},
        {assemble({I(46, 0, 0), I(34, -2)}), slot},
        {assemble({I(45, 0, 77), I(34, 0)}),
         "ECompilerError: Host variable provider not available"},
        {assemble({I(52, 0, 0)}), pc},
        {assemble({I(49, 0)}, {0}), "ECompilerError: Call stack overflow"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.error);
        TBinProg m(engine, c.program);
        EXPECT_EQ(errorText([&] { m.Run(); }), c.error);
        EXPECT_EQ(m.ReturnDepth(), 0);
    }
    TBinProg m(engine, assemble({I(26)}));
    EXPECT_EQ(m.SlotCount(), TBinProg::kMinSlots);
    EXPECT_EQ(errorText([&] { m.GetSlot(1001); }), slot);
    EXPECT_EQ(errorText([&] { m.SetSlot(-1, Variant(1)); }), slot);
    TBinProg wide(engine, assemble({I(48, 5000, 0), I(26)}));
    EXPECT_EQ(wide.SlotCount(), 5001);
    // A removed provider fails the programs compiled against it.
    int32_t p = engine.Providers().RegisterGlobalVarProvider(
        "Gone", [](const std::string&) { return 0; }, {}, {});
    TBinProg reader(engine, assemble({I(45, 0, p), I(34, 1), I(26)}));
    reader.Run();
    engine.Providers().UnregisterVarProvider(p);
    EXPECT_EQ(errorText([&] { reader.Run(); }),
              "ECompilerError: Host variable provider not available");
}

TEST_F(MachineTest, ArrayElements) {
    TBinProg m(engine, assemble({I(51, 0, 2), I(23, 1, 0), I(52, 2, 1), I(0, 0), I(26)}, {},
                                {THalConst::String("z")}));
    m.Run();
    EXPECT_EQ(describe(m.GetSlot(0)), "a[e,e,s:z]");
    // Out of the bounds, or not an array: the variant's own errors.
    TBinProg outside(engine, assemble({I(51, 0, 2), I(52, 3, 1), I(0, 0), I(26)}));
    EXPECT_EQ(errorText([&] { outside.Run(); }),
              "EVariantBadIndexError: Variant array index out of bounds");
    TBinProg scalar(engine, assemble({I(52, 0, 1), I(0, 0), I(26)}));
    EXPECT_EQ(errorText([&] { scalar.Run(); }), "EVariantNotArrayError: Variant is not an array");
    // Arrays are values: a copy does not change with the original.
    TBinProg copy(engine,
                  assemble({I(51, 0, 1), I(48, 1, 0), I(23, 2, 0), I(52, 1, 2), I(0, 0), I(26)}, {},
                           {THalConst::Integer(9)}));
    copy.Run();
    EXPECT_EQ(describe(copy.GetSlot(0)), "a[e,i:9]");
    EXPECT_EQ(describe(copy.GetSlot(1)), "a[e,e]");
}

// The machine's own handling of the common kinds gives what the platform's
// variant operations give, for every binary opcode and every kind of operand.
TEST_F(MachineTest, OperationsAgreeWithVariants) {
    const std::vector<Variant> values = {
        Variant(0),
        Variant(7),
        Variant(-3),
        Variant(2147483647),
        Variant(-2147483647 - 1),
        Variant(2.5),
        Variant(-0.0),
        Variant(1.0),
        Variant(true),
        Variant(false),
        Variant("12"),
        Variant("ab"),
        Variant(""),
        Variant("True"),
        Variant(),
        Variant::FromObject(77),
        Variant::Null(),
        Variant::Date(2.0),
        Variant::Currency(1.5),
        Variant::Smallint(7),
        VarArrayOf({Variant(1)}),
    };
    using Fn = std::function<Variant(const Variant&, const Variant&)>;
    auto boolOf = [](bool (*f)(const Variant&, const Variant&)) {
        return Fn([f](const Variant& a, const Variant& b) { return Variant(f(a, b)); });
    };
    const std::map<int, Fn> ops = {
        {0, VarAdd},
        {1, VarSub},
        {2, VarMul},
        {3, VarIntDiv},
        {4, VarMod},
        {5, VarDivide},
        {6, VarShl},
        {7, VarShr},
        {9, VarOr},
        {10, VarXor},
        {11, VarAnd},
        {12, boolOf(VarGreaterEqual)},
        {13, [](const Variant& a, const Variant& b) { return Variant(a == b); }},
        {14, boolOf(VarLessEqual)},
        {15, [](const Variant& a, const Variant& b) { return Variant(!(a == b)); }},
        {16, boolOf(VarGreater)},
        {17, boolOf(VarLess)},
    };
    auto outcome = [](const std::function<Variant()>& f) {
        try {
            return describe(f());
        } catch (const Exception& e) {
            return std::string("error ") + e.ClassName();
        }
    };
    TBinProg m(engine, assemble({I(26)}));
    for (const auto& entry : ops) {
        const int opcode = entry.first;
        const Fn& fn = entry.second;
        for (const Variant& a : values) {
            for (const Variant& b : values) {
                SCOPED_TRACE(std::to_string(opcode) + " " + describe(a) + " " + describe(b));
                std::string expected = outcome([&] { return fn(a, b); });
                std::string got = outcome([&] {
                    m.SetSlot(0, a);
                    m.SetSlot(1, b);
                    m.Step(opcode, 0, 1);
                    return m.GetSlot(0);
                });
                EXPECT_EQ(got, expected);
                // The same with both operands in one slot.
                expected = outcome([&] { return fn(a, a); });
                got = outcome([&] {
                    m.SetSlot(0, a);
                    m.Step(opcode, 0, 0);
                    return m.GetSlot(0);
                });
                EXPECT_EQ(got, expected);
            }
        }
    }
    const std::map<int, std::function<Variant(const Variant&)>> unary = {
        {8, VarNot},
        {18, VarNeg},
        {29, [](const Variant& a) { return VarAdd(a, Variant(1)); }},
        {30, [](const Variant& a) { return VarSub(a, Variant(1)); }},
    };
    for (const auto& entry : unary) {
        const int opcode = entry.first;
        const auto& fn = entry.second;
        for (const Variant& a : values) {
            SCOPED_TRACE(std::to_string(opcode) + " " + describe(a));
            EXPECT_EQ(outcome([&] {
                          m.SetSlot(0, a);
                          m.Step(opcode, 0, 0);
                          return m.GetSlot(0);
                      }),
                      outcome([&] { return fn(a); }));
        }
    }
    // Jump if false takes the variant comparison with False.
    TBinProg j(engine,
               assemble({I(20, 0, 0), I(26), I(23, 1, 0), I(26)}, {2}, {THalConst::Integer(1)}));
    for (const Variant& a : values) {
        SCOPED_TRACE(describe(a));
        std::string expected = outcome([&] { return Variant(VarIsFalse(a)); });
        std::string got = outcome([&] {
            j.SetSlot(0, a);
            j.SetSlot(1, Variant(0));
            j.Run();
            return Variant(j.GetSlot(1).AsInteger() == 1);
        });
        EXPECT_EQ(got, expected);
    }
}

// Sequences the machine runs as one step give the same slots as running
// their instructions one at a time.
TEST_F(MachineTest, FusedSequencesMatchSingleSteps) {
    const char* sources[] = {
        "var a, i: integer; begin a := 0; for i := 1 to 50 do a := a + i * 3 - 1; "
        "Result := a end.",
        "var a, i: integer; begin a := 1; for i := 20 DownTo 1 do a := a * 3; Result := a end.",
        "var s, t: string; i: integer; begin s := ''; for i := 1 to 20 do begin t := s; "
        "s := s + 'x'; s := s + t end; Result := Length(s) end.",
        "var a: integer; s: string; begin a := 0; s := 'q'; while a < 10 do begin "
        "a := a + 1; s := s + s end; Result := s end.",
        "var a, b: integer; begin a := 3; b := 0; while b <= a do b := b + 1; "
        "if a < b then a := a - b; Result := a end.",
        "var x: integer; y: string; begin x := 1; y := 'a'; x := x + 2.5; y := y + 1; "
        "Result := x end.",
        // for loops of one assignment, in every shape the loop fast path meets
        "var a, i: integer; begin a := 10; for i := 1 to a do a := a - 1; "
        "Result := a * 100 + i end.",
        "var a, i: integer; begin a := 0; for i := 1 to 10 do i := i + 2; Result := i end.",
        "var a, i: integer; begin a := 0; for i := 2147483640 to 2147483647 do a := a + i; "
        "Result := a end.",
        "var a, i: integer; begin a := 0; for i := -2147483640 DownTo -2147483647 - 1 do "
        "a := a - 1; Result := a end.",
        "var a, i: integer; begin a := 1; for i := 10 DownTo 1 do a := a * i; Result := a end.",
        "var a, i, n: integer; begin n := 5; a := 0; for i := 1 to n do a := a + i; "
        "Result := a end.",
        "var a, i, n: integer; begin n := 5; a := 0; for i := 1 to n do n := n + 0; "
        "Result := n end.",
        "var a, i: integer; begin a := 0; for i := 1 to 10 do a := a + 2.5; Result := a end.",
        "var s: string; i: integer; begin s := ''; for i := 1 to 5 do s := s + 'ab'; "
        "Result := s end.",
        "var a, i: integer; begin a := 0; for i := 1 to 3 do a := a + 1; "
        "for i := 3 to 1 do a := a + 1; Result := a end.",
        // calls: moves into parameters with the call, a last assignment with the return
        "var a, i: integer; procedure AddTo(var t: integer; d: integer); begin t := t + d end; "
        "begin a := 0; for i := 1 to 20 do AddTo(a, i); Result := a end.",
        "var a, i: integer; s: string; function L(x: string): integer; var n: integer; "
        "begin n := Length(x); n := n + 1; Result := n end; "
        "begin s := 'abc'; a := 0; for i := 1 to 4 do a := a + L(s) + Length(s); Result := a end.",
        // routines with a string form: strings, other kinds, an error raised by the form
        "var s: string; a, i: integer; begin s := 'abcdef'; a := 0; for i := 1 to 10 do "
        "a := a + SLen(s); Result := a end.",
        "var s: string; a, i: integer; begin s := 'abcdef'; a := 0; for i := 1 to 5 do "
        "a := a + SPos('d', s) + SLen(i * 100) + SPos(s, s); Result := a end.",
        "var s, t: string; begin s := 'ab'; t := s; Result := SLen(t) * 10 + SLen(s + t) end.",
        "var s: string; a: integer; begin s := '12'; a := SNum(s); s := 'x' + s; "
        "a := a + SNum(s); Result := a end.",
    };
    for (const char* source : sources) {
        SCOPED_TRACE(source);
        compile(source);
        engine.ScriptResult() = Variant();
        std::string runError = errorText([&] { machine->Run(); });
        std::string fused = describe(engine.ScriptResult());
        std::vector<std::string> fusedSlots;
        for (int32_t s = 0; s < 20; ++s) fusedSlots.push_back(describe(machine->GetSlot(s)));

        compile(source);
        engine.ScriptResult() = Variant();
        const THalProgram& p = machine->Program();
        std::string stepError = errorText([&] {
            while (machine->ProgramCounter() < int32_t(p.Instructions.size())) {
                const THalInstruction& i = p.Instructions[size_t(machine->ProgramCounter())];
                if (!machine->Step(i.Opcode, i.A, i.B)) break;
            }
        });
        EXPECT_EQ(stepError, runError);
        EXPECT_EQ(describe(engine.ScriptResult()), fused);
        for (int32_t s = 0; s < 20; ++s)
            EXPECT_EQ(describe(machine->GetSlot(s)), fusedSlots[size_t(s)]) << s;
    }
}

TEST_F(MachineTest, StringFormsServeStringArguments) {
    const struct {
        const char* source;
        const char* expected;
        int forms, handlers;
    } cases[] = {
        {"var s: string; a, i: integer; begin s := 'abcdef'; a := 0; for i := 1 to 7 do "
         "a := a + SLen(s); Result := a end.",
         "i:42", 7, 0},
        {"Result := SPos('c', 'abcd') * 10 + SLen('')", "i:30", 2, 0},
        {"Result := SLen(12345) + SLen(1.5) + SLen(True)", "i:12", 0, 3},
        {"Result := SPos('3', 123)", "i:3", 0, 1},
        {"var s: string; begin s := '41'; Result := SNum(s) + 1 end.", "i:42", 1, 0},
        {"Result := SNum('4x')", "EConvertError: '4x' is not a valid integer value", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        gFormCalls = gHandlerCalls = 0;
        std::string source = c.source;
        if (source.find("begin") == std::string::npos) source = "begin " + source + " end.";
        EXPECT_EQ(outcome(source), c.expected);
        EXPECT_EQ(gFormCalls, c.forms);
        EXPECT_EQ(gHandlerCalls, c.handlers);
    }
    // A budgeted run takes the form too and counts the same steps as one step at a time.
    const char* loop = "var s: string; a, i: integer; begin s := 'abc'; a := 0; "
                       "for i := 1 to 9 do a := a + SLen(s) + SPos('b', s); Result := a end.";
    compile(loop);
    machine->SetBudget({1000000, 0});
    gFormCalls = 0;
    machine->Run();
    EXPECT_EQ(describe(engine.ScriptResult()), "i:45");
    EXPECT_EQ(gFormCalls, 18);
    const uint64_t budgeted = machine->StepsTaken();
    compile(loop);
    machine->SetBudget({1000000, 0});
    const THalProgram& p = machine->Program();
    uint64_t single = 0;
    while (machine->ProgramCounter() < int32_t(p.Instructions.size())) {
        const THalInstruction& i = p.Instructions[size_t(machine->ProgramCounter())];
        ++single;
        if (!machine->Step(i.Opcode, i.A, i.B)) break;
    }
    EXPECT_EQ(budgeted, single);
}

TEST_F(MachineTest, BudgetsOnlyWhenSet) {
    compile("var i: integer; begin i := 0; repeat i := i + 1 until i < 0 end.");
    machine->SetBudget({10000, 0});
    EXPECT_EQ(errorText([&] { machine->Run(); }), "ECompilerError: Step budget exceeded");
    EXPECT_GE(machine->StepsTaken(), 10000u);
    EXPECT_LE(machine->StepsTaken(), 10004u);

    compile("var s: string; begin s := 'x'; repeat s := s + s until False end.");
    machine->SetBudget({0, 1 << 20});
    EXPECT_EQ(errorText([&] { machine->Run(); }), "ECompilerError: Memory budget exceeded");
    EXPECT_LE(machine->GetSlot(0).AsString().size(), size_t(1) << 20);

    TBinProg arrays(engine, assemble({I(51, 0, 1 << 24), I(26)}));
    arrays.SetBudget({0, 1 << 20});
    EXPECT_EQ(errorText([&] { arrays.Run(); }), "ECompilerError: Memory budget exceeded");

    // Without a budget the same loop runs on (here until the variable wraps).
    compile("var i: integer; begin i := 2147483000; repeat i := i + 1 until i < 0; "
            "Result := i end.");
    machine->Run();
    EXPECT_EQ(describe(engine.ScriptResult()), "i:-2147483648");
}

TEST_F(MachineTest, FourArgumentsTakeTwoDataInstructions) {
    compile("var a, b, c, d: integer; begin a := 1; b := 2; c := 3; d := 4; "
            "Result := Inc4(a, b, c, d) end.");
    const auto& code = machine->Program().Instructions;
    auto call = std::find_if(code.begin(), code.end(),
                             [](const THalInstruction& i) { return i.Opcode == 42; });
    ASSERT_LE(call + 3, code.end());
    // The argument slots: opcode field, A, B of the first, then the fourth and two zeros.
    std::vector<int32_t> slots = {call[1].Opcode, call[1].A, call[1].B, call[2].Opcode};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(machine->GetSlot(slots[size_t(k)]).AsInteger(), 0);
    EXPECT_EQ(call[2].A, 0);
    EXPECT_EQ(call[2].B, 0);
    machine->Run();
    // Each slot reached its argument position; the first temporary then took the result.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(machine->Arguments()[size_t(k)].AsInteger(), k + 1);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(machine->GetSlot(slots[size_t(k)]).AsInteger(), k + 1);
    EXPECT_EQ(describe(engine.ScriptResult()), "i:1234");
}

TEST_F(MachineTest, BuiltFromTheProgramBytes) {
    THalProgram p = assemble({I(23, 0, 0), I(46, 0, engine.InternalVarProvider()), I(34, 0), I(26)},
                             {}, {THalConst::String(std::string(300, 'w'))});
    TBinProg m(engine, p.Write());
    m.Run();
    EXPECT_EQ(engine.ScriptResult().AsString(), std::string(300, 'w'));
    std::string bad = p.Write();
    bad[4] = 7; // the first constant's tag
    EXPECT_EQ(errorText([&] { TBinProg(engine, bad); }), "ECompilerError: Unknown reader type");
}

TEST_F(MachineTest, OutOfMemoryIsAScriptError) {
    engine.Routines().RegisterProcedure("NOMEM", [](THalObjectRef, const std::string&, THalArgs&,
                                                    Variant&) { throw std::bad_alloc(); });
    compile("procedure P(x: integer); begin NoMem end; begin P(1) end.");
    EXPECT_EQ(errorText([&] { machine->Run(); }), "EOutOfMemory: Out of memory");
    EXPECT_EQ(machine->ReturnDepth(), 0);
}

// Arrays nested inside arrays without end must not exhaust the native stack when
// they are compared or freed: nesting stops with an error at a fixed depth.
TEST_F(MachineTest, DeeplyNestedArraysStopWithAnError) {
    EXPECT_EQ(outcome("var x, y, i: integer; begin x := [1]; for i := 1 to 1000000 do "
                      "x := [x]; Result := 1 end."),
              "EVariantArrayCreateError: Error creating variant array");
    EXPECT_EQ(outcome("var x, y, i: integer; begin x := [1]; for i := 1 to 500 do x := [x]; "
                      "y := x; Result := x = y end."),
              "b:True");
}

// A script routine called again inside a later argument writes the same static
// parameter slots: every argument must be evaluated before any is passed.
TEST_F(MachineTest, NestedCallsInLaterArguments) {
    const std::string routines =
        "function Max(a, b: integer): integer; begin if a > b then Result := a "
        "else Result := b end; "
        "function Add(a, b: integer): integer; begin Result := a + b end; "
        "function Twice(x: integer): integer; begin Result := Add(x, x) end; "
        "procedure AddTo(var t: integer; d: integer); begin t := t + d end; ";
    const Case cases[] = {
        {"Result := Max(9, Max(1, 2))", "i:9"},
        {"Result := Max(Max(1, 2), 0)", "i:2"},
        {"Result := Add(1, Add(2, 3))", "i:6"},
        {"Result := Add(Add(1, 2), Add(3, 4))", "i:10"},
        {"Result := Add(1, Twice(5))", "i:11"},
        {"Result := Max(Add(1, 1), Max(Add(2, 2), 3))", "i:4"},
        {"g := 1; AddTo(g, Twice(3)); Result := g", "i:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(outcome("var g: integer; " + routines + "begin " + c.source + " end."),
                  c.expected);
    }
}

// A for loop whose bound is the last integer ends after it; one more step
// would wrap round and pass the test at the top again.
TEST_F(MachineTest, ForLoopsAtTheIntegerEdges) {
    const Case cases[] = {
        {"for i := 2147483646 to 2147483647 do n := n + 1", "2 2147483647"},
        {"for i := 2147483647 to 2147483647 do n := n + 1", "1 2147483647"},
        {"for i := -2147483647 DownTo -2147483647 - 1 do n := n + 1", "2 -2147483648"},
        {"for i := -2147483647 - 1 DownTo -2147483647 - 1 do n := n + 1", "1 -2147483648"},
        // away from the edges the variable ends one past the bound
        {"for i := 1 to 3 do n := n + 1", "3 4"},
        {"for i := 3 DownTo 1 do n := n + 1", "3 0"},
        {"for i := 5 to 3 do n := n + 1", "0 5"},
        // the body may move the variable onto the edge itself
        {"for i := 1 to 2147483647 do begin n := n + 1; i := 2147483647 end", "1 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        compile(std::string("var i, n: integer; begin n := 0; ") + c.source + " end.");
        machine->SetBudget({100000, 0});
        std::string error = errorText([&] { machine->Run(); });
        EXPECT_EQ(error, "(no error)");
        int32_t n = compiler->Identifiers().at("N").Value;
        int32_t i = compiler->Identifiers().at("I").Value;
        EXPECT_EQ(machine->GetSlot(n).AsString() + " " + machine->GetSlot(i).AsString(),
                  c.expected);
    }
}

// x := [x, x] thirty times shares one array per level; the tree it stands for
// has 2^30 leaves. One array is equal to itself at once, and comparing two
// trees built apart counts every element pair against the step budget.
TEST_F(MachineTest, ComparingNestedArraysIsBounded) {
    const std::string build = "var x, y, i: integer; begin x := [1]; y := [1]; "
                              "for i := 1 to 60 do x := [x, x]; ";
    const Case shared[] = {
        {"y := x; Result := x = y", "b:True"},
        {"Result := x = x", "b:True"},
        {"Result := x <> x", "b:False"},
        {"Result := [x, 1] = [x, 1]", "b:True"},
        {"Result := [x, 1] = [x, 2]", "b:False"},
    };
    for (const Case& c : shared) {
        SCOPED_TRACE(c.source);
        compile(build + c.source + " end.");
        machine->SetBudget({100000, 0});
        engine.ScriptResult() = Variant();
        EXPECT_EQ(errorText([&] { machine->Run(); }), "(no error)");
        EXPECT_EQ(describe(engine.ScriptResult()), c.expected);
    }

    // Equal trees built apart (2^23 leaves each) are compared element by element.
    const std::string apart = "var x, y, i: integer; begin x := [1]; y := [1]; "
                              "for i := 1 to 22 do begin x := [x, x]; y := [y, y] end; "
                              "Result := x = y end.";
    compile(apart);
    machine->SetBudget({100000, 0});
    EXPECT_EQ(errorText([&] { machine->Run(); }), "ECompilerError: Step budget exceeded");
    EXPECT_LE(machine->StepsTaken(), 100001u);
    compile(apart);
    machine->SetBudget({100000000, 0});
    engine.ScriptResult() = Variant();
    EXPECT_EQ(errorText([&] { machine->Run(); }), "(no error)");
    EXPECT_EQ(describe(engine.ScriptResult()), "b:True");
    EXPECT_GT(machine->StepsTaken(), 1u << 23);
}
