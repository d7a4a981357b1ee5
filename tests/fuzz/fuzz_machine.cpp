// Runs compiled programs on the register machine under step and memory
// budgets. The first byte chooses how the rest becomes a program:
//   0: a script generated from the bytes (valid by construction, mostly);
//   1: the bytes as script text;
//   2: a generated script whose compiled instructions the bytes then change;
//   3: the bytes as a compiled program form.
// Every run must end normally or with an exception; sanitizers catch the rest.
// A program that finished within its budgets runs again without them (the
// machine's other dispatch loop) and must leave the same slots and host state.
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "script/engine/Compiler.h"
#include "script/engine/Engine.h"
#include "script/engine/Machine.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr uint64_t kMaxSteps = 20000;
constexpr uint64_t kMaxBytes = 4u << 20;

TBinProg* gMachine = nullptr;
std::vector<int32_t> gEventPositions;
int gNesting = 0;
std::map<THalObjectRef, std::string> gCaptions;
std::map<int, Variant> gItems;
Variant gHost[3];

size_t boundedSize(const Variant& v) {
    return v.IsString() ? v.AsString().size() : 0;
}

THalEngine& engine() {
    static THalEngine* e = [] {
        auto* en = new THalEngine;
        TFunList& r = en->Routines();
        r.RegisterFunction(
            "LENGTH",
            [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                res = Variant(int(a[0].AsString().size()));
            },
            {pkValue}, [](const std::string_view* a) { return int32_t(a[0].size()); });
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
        r.RegisterFunction("SUM",
                           [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                               std::vector<Variant> items;
                               VariantArrayToOpenArray(a[0], items);
                               Variant total(0);
                               for (const Variant& v : items) total = VarAdd(total, v);
                               res = total;
                           },
                           {pkOpenArray});
        r.RegisterFunction("GETOBJ", [](THalObjectRef self, const std::string&, THalArgs&,
                                        Variant& res) { res = Variant::FromObject(self | 8); });
        r.RegisterProcedure(
            "FIRE",
            [](THalObjectRef, const std::string&, THalArgs& a, Variant&) {
                // An event raised inside a call: runs a routine of the same program.
                if (!gMachine || gEventPositions.empty() || gNesting >= 3) return;
                ++gNesting;
                try {
                    gMachine->RunFrom(
                        gEventPositions[uint32_t(a[0].AsInteger()) % gEventPositions.size()]);
                } catch (...) {
                    --gNesting;
                    throw;
                }
                --gNesting;
            },
            {pkValue});
        r.RegisterProperty(
            "TFOO.CAPTION",
            [](THalObjectRef self, const std::string&, THalArgs&, Variant& res) {
                res = Variant(gCaptions[self % 16]);
            },
            [](THalObjectRef self, const std::string&, THalArgs& a, Variant&) {
                if (boundedSize(a[0]) < 4096) gCaptions[self % 16] = a[0].AsString();
            });
        r.RegisterIndexedProperty(
            "TFOO.ITEMS", 1,
            [](THalObjectRef, const std::string&, THalArgs& a, Variant& res) {
                res = gItems[a[0].AsInteger() & 15];
            },
            [](THalObjectRef, const std::string&, THalArgs& a, Variant&) {
                if (boundedSize(a[1]) < 4096) gItems[a[0].AsInteger() & 15] = a[1];
            });
        en->Classes().RegisterClass("TFOO", "TPersistent");
        en->Classes().RegisterClass("TPERSISTENT", "TObject");
        en->Constants().RegisterConst("MROK", Variant(1));
        en->Constants().RegisterConst("PI", Variant(3.141592653589793));
        en->Providers().RegisterGlobalVarProvider(
            "Host",
            [](const std::string& name) {
                return name == "H0" ? 0 : name == "H1" ? 1 : name == "H2" ? 2 : -1;
            },
            [](int32_t id, Variant& v) { v = gHost[uint32_t(id) % 3]; },
            [](int32_t id, const Variant& v) {
                if (boundedSize(v) < 4096) gHost[uint32_t(id) % 3] = v;
            });
        return en;
    }();
    return *e;
}

const THalObjectTable& objects() {
    static const THalObjectTable table = {{"FOO1", {"TFOO", 101}}};
    return table;
}

// Reads the fuzz bytes as a stream of choices.
class Choices {
public:
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned pick(unsigned n) {
        if (n <= 1) return 0;
        unsigned v = pos_ < size_ ? data_[pos_++] : 0;
        return v % n;
    }
    int32_t int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | pick(256);
        return int32_t(v);
    }
    bool done() const { return pos_ >= size_; }
    size_t pos() const { return pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A script generated from choices, over a fixed set of declarations.
class Generator {
public:
    explicit Generator(Choices& c) : c_(c) {}

    std::string program() {
        std::string s = "label L1; var i0, i1, i2: integer; s0, s1: string; x: variant; "
                        "f: TFoo; ";
        s += "function F0(a: integer): integer; forward; "
             "procedure P0(var r: integer; b: integer); forward; ";
        s += "function F0(a: integer): integer; begin " + statements(2) + "; Result := " + expr(2) +
             " end; ";
        s += "procedure P0(var r: integer; b: integer); begin " + statements(2) + " end; ";
        s += "procedure E0(z: integer); begin " + statements(2) + " end; ";
        s += "begin " + statements(4) + "; goto L1; L1: " + statements(2) + " end.";
        return s;
    }

private:
    std::string var() {
        static const char* names[] = {"i0", "i1", "i2", "s0", "s1", "x"};
        return names[c_.pick(6)];
    }
    std::string literal() {
        switch (c_.pick(12)) {
        case 0:
            return "0";
        case 1:
            return "1";
        case 2:
            return "2147483647";
        case 3:
            return "-2147483647";
        case 4:
            return std::to_string(c_.pick(256));
        case 5:
            return "2.5";
        case 6:
            return "'ab'";
        case 7:
            return "''";
        case 8:
            return "'12'";
        case 9:
            return c_.pick(2) ? "True" : "False";
        case 10:
            return "Nil";
        default:
            return c_.pick(2) ? "mrOk" : "$1F";
        }
    }
    std::string expr(int depth) {
        if (depth <= 0) return c_.pick(2) ? literal() : var();
        static const char* ops[] = {"+",  "-",   "*", "/",  "div", "mod", "shl", "shr", "and",
                                    "or", "xor", "=", "<>", "<",   "<=",  ">",   ">="};
        switch (c_.pick(14)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return "(" + expr(depth - 1) + " " + ops[c_.pick(17)] + " " + expr(depth - 1) + ")";
        case 4:
            return "not " + expr(depth - 1);
        case 5:
            return "-(" + expr(depth - 1) + ")"; // "--" would open a comment
        case 6:
            return "[" + expr(depth - 1) + ", " + expr(depth - 1) + "]";
        case 7:
            return "F0(" + expr(depth - 1) + ")";
        case 8:
            return "Length(" + expr(depth - 1) + ")";
        case 9:
            return "Copy(" + expr(depth - 1) + ", " + expr(depth - 1) + ", 3)";
        case 10:
            return "Sum((" + expr(depth - 1) + "), " + expr(depth - 1) + ")";
        case 11:
            return c_.pick(2) ? "Foo1.Caption" : "Foo1.Items[" + expr(depth - 1) + "]";
        case 12:
            return c_.pick(2) ? "GetObj" : "H" + std::to_string(c_.pick(3));
        default:
            return c_.pick(2) ? literal() : var();
        }
    }
    std::string statement(int depth) {
        std::string v = var();
        if (depth <= 0) return v + " := " + expr(1);
        switch (c_.pick(14)) {
        case 0:
        case 1:
        case 2:
            return v + " := " + expr(3);
        case 3:
            return "if " + expr(2) + " then " + statement(depth - 1) + " else " +
                   statement(depth - 1);
        case 4:
            return "while " + expr(2) + " do " + statement(depth - 1);
        case 5:
            return "repeat " + statements(depth - 1) + " until " + expr(2);
        case 6:
            return "for i" + std::to_string(c_.pick(3)) + " := " + expr(1) +
                   (c_.pick(2) ? " to " : " DownTo ") + expr(1) + " do " + statement(depth - 1);
        case 7:
            return "P0(i" + std::to_string(c_.pick(3)) + ", " + expr(2) + ")";
        case 8:
            return "Delete(s" + std::to_string(c_.pick(2)) + ", " + expr(1) + ", 2)";
        case 9:
            return "Foo1.Caption := " + expr(2);
        case 10:
            return "Foo1.Items[" + expr(1) + "] := " + expr(2);
        case 11:
            return "Fire(" + expr(1) + ")";
        case 12:
            return "begin f := GetObj; f.Caption := " + expr(1) + " end";
        default:
            return "H" + std::to_string(c_.pick(3)) + " := " + expr(2);
        }
    }
    std::string statements(int depth) {
        std::string s = "begin ";
        for (unsigned n = 1 + c_.pick(4); n > 0; --n) s += statement(depth) + "; ";
        return s + "end";
    }

    Choices& c_;
};

// What the host routines keep between calls; a replay starts from the same.
struct HostState {
    std::map<THalObjectRef, std::string> captions;
    std::map<int, Variant> items;
    Variant host[3];
    Variant result;
};

HostState saveHost() {
    HostState h{gCaptions, gItems, {gHost[0], gHost[1], gHost[2]}, engine().ScriptResult()};
    return h;
}

void restoreHost(const HostState& h) {
    gCaptions = h.captions;
    gItems = h.items;
    for (int i = 0; i < 3; ++i) gHost[i] = h.host[i];
    engine().ScriptResult() = h.result;
}

// A value as text, kind included; bounded, since shared arrays can stand for
// trees far larger than memory (both sides stop at the same place).
void fingerprint(const Variant& v, std::string& out, size_t& budget) {
    if (budget == 0) {
        out += "...";
        return;
    }
    --budget;
    out += std::to_string(v.VType()) + ":";
    if (v.IsArray()) {
        if (v.DimCount() != 1) {
            out += "dims" + std::to_string(v.DimCount());
            return;
        }
        out += "[";
        for (int i = v.LowBound(1), hi = v.HighBound(1); i <= hi && budget > 0; ++i) {
            fingerprint(v.GetElement(i), out, budget);
            out += ",";
        }
        out += "]";
        return;
    }
    if (v.IsObject()) {
        out += "o" + std::to_string(v.ObjectHandle());
    } else if (v.VType() == varDouble || v.VType() == varDate || v.VType() == varSingle) {
        double d = v.AsDouble();
        char b[40];
        std::snprintf(b, sizeof b, "%a", d);
        out += d != d ? "nan" : b;
    } else if (!v.IsEmpty() && !v.IsNull()) {
        try {
            out += v.AsString();
        } catch (const Exception&) {
            out += "?";
        }
    }
    out += ";";
}

// Runs the program twice (the second run starts with the slots the first
// left) and describes what came of it: errors, every slot and the host state.
std::string runTwice(TBinProg& machine, const std::vector<int32_t>& events, bool budgeted,
                     bool& withinBudget) {
    gMachine = &machine;
    gEventPositions = events;
    std::string out;
    withinBudget = true;
    for (int round = 0; round < 2; ++round) {
        gNesting = 0;
        machine.SetBudget(budgeted ? TBinProg::Budget{kMaxSteps, kMaxBytes} : TBinProg::Budget{});
        try {
            machine.Run();
            out += "ok|";
        } catch (const Exception& e) {
            std::string what = e.Message();
            if (what == "Step budget exceeded" || what == "Memory budget exceeded")
                withinBudget = false;
            out += std::string(e.ClassName()) + ": " + what + "|";
        }
    }
    gMachine = nullptr;
    size_t budget = 20000;
    for (int32_t s = 0; s < machine.SlotCount(); ++s) {
        Variant v = machine.GetSlot(s);
        if (v.VType() == varInteger && v.AsInteger() == 0) continue;
        out += std::to_string(s) + "=";
        fingerprint(v, out, budget);
    }
    out += "|";
    for (const auto& [k, v] : gCaptions) out += std::to_string(k) + "=" + v + ";";
    for (const auto& [k, v] : gItems) {
        out += std::to_string(k) + "=";
        fingerprint(v, out, budget);
    }
    for (const Variant& v : gHost) fingerprint(v, out, budget);
    fingerprint(engine().ScriptResult(), out, budget);
    return out;
}

// Runs under the budgets; a program that finished within them runs again on a
// fresh machine without any (the other dispatch loop) and must give the same.
void run(const THalProgram& program, int32_t minSlots, const std::vector<int32_t>& events) {
    const HostState before = saveHost();
    bool within = false;
    std::string budgeted;
    {
        TBinProg machine(engine(), program, minSlots);
        budgeted = runTwice(machine, events, true, within);
    }
    if (!within) return;
    const HostState after = saveHost();
    restoreHost(before);
    TBinProg machine(engine(), program, minSlots);
    bool ignored = false;
    const std::string free = runTwice(machine, events, false, ignored);
    if (free != budgeted) {
        std::fprintf(stderr, "budgeted: %s\nunbudgeted: %s\n", budgeted.c_str(), free.c_str());
        __builtin_trap();
    }
    restoreHost(after);
}

std::vector<int32_t> eventPositions(const THalCompiler& c) {
    std::vector<int32_t> out;
    for (const char* name : {"E0", "F0", "P0"}) {
        auto it = c.Identifiers().find(name);
        if (it == c.Identifiers().end()) continue;
        int32_t label = it->second.Value;
        if (label >= 0 && size_t(label) < c.Program().Labels.size())
            out.push_back(c.Program().Labels[size_t(label)]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    THalEngine& e = engine();
    const unsigned mode = data[0] % 4;
    Choices choices(data + 1, size - 1);
    try {
        if (mode == 3) {
            THalProgram p = THalProgram::Read(
                std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
            run(p, TBinProg::kMinSlots, {0});
            return 0;
        }
        std::string source = mode == 1
                                 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                 : Generator(choices).program();
        THalCompiler c(e, source);
        c.SetObjectTable(&objects());
        c.Compile();
        THalProgram p = c.Program();
        if (mode == 2) {
            // Change a few fields of the compiled instructions.
            while (!choices.done() && !p.Instructions.empty()) {
                THalInstruction& i = p.Instructions[choices.pick(256) % p.Instructions.size()];
                int32_t value = choices.pick(2) ? choices.int32() : int32_t(choices.pick(64)) - 8;
                switch (choices.pick(3)) {
                case 0:
                    i.A = value;
                    break;
                case 1:
                    i.B = value;
                    break;
                default:
                    i.Opcode = value % 64;
                    break;
                }
            }
        }
        run(p, c.SlotCount(), eventPositions(c));
    } catch (const Exception&) {
    }
    return 0;
}
