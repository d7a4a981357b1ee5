// Feeds arbitrary text to the script compiler. Every input must either compile
// or raise ECompilerError; a compiled program must read back from its bytes.
#include "platform/rtl/Variant.h"
#include "script/engine/Compiler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void noop(THalObjectRef, const std::string&, THalArgs&, Variant&) {}

// One engine for every input, with a registration of each kind the compiler
// resolves differently.
THalEngine& engine() {
    static THalEngine* e = [] {
        auto* en = new THalEngine;
        auto& r = en->Routines();
        r.RegisterFunction("LENGTH", noop, {pkValue});
        r.RegisterProcedure("PRINT", noop, {pkOpenArray});
        r.RegisterFunction("FORMAT", noop, {pkValue, pkOpenArray});
        r.RegisterProcedure("DELETE", noop, {pkVar, pkValue, pkValue});
        r.RegisterFunction("NOW", noop, {pkNone});
        r.RegisterFunction("BAD", noop, std::vector<uint8_t>{pkValue, 7});
        r.RegisterProperty("TFOO.CAPTION", noop, noop);
        r.RegisterIndexedProperty("TFOO.ITEMS", 1, noop, noop);
        r.RegisterProcedure("TPERSISTENT.FREE", noop);
        en->Classes().RegisterClass("TFOO", "TPERSISTENT");
        en->Classes().RegisterClass("TPERSISTENT", "TOBJECT");
        en->Constants().RegisterConst("PI", Variant(3.14));
        en->Constants().RegisterConst("MROK", Variant(1));
        en->Constants().RegisterConst("CRLF", Variant("\r\n"));
        return en;
    }();
    return *e;
}

const THalObjectTable& objects() {
    static const THalObjectTable table = {
        {"SELF", {"TFORM1", 100}},
        {"FOO1", {"TFOO", 101}},
        {"SENDER", {"TFOO", 102}},
    };
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    THalCompiler c(engine(), std::string(reinterpret_cast<const char*>(data), size));
    c.SetObjectTable(&objects());
    std::string bytes;
    try {
        c.Compile(bytes);
    } catch (const ECompilerError&) {
        return 0;
    }
    if (!(THalProgram::Read(bytes) == c.Program())) std::abort();
    if (c.SlotCount() < THalCompiler::kMinSlots) std::abort();
    return 0;
}
