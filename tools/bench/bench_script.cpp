// The script machine against Lua 5.4 on four programs: a bare integer loop, a
// loop calling a script procedure with a var parameter, a loop calling a
// registered routine (Length of a string), and a string built by appending one
// character at a time. Only the run inside each engine is timed: compiling the
// script and loading the Lua chunk happen before the clock starts.
//
//   bench_script [--lua-suite=FILE] [Google Benchmark options]
//
// The Lua side runs the programs of lua/suite.lua as they stand (the file
// picks its program from arg[1] and prints its own os.clock time, which is
// shown beside ours). After the benchmarks a table gives the best time of each
// side and the ratio.
#include "platform/rtl/Variant.h"
#include "script/engine/Compiler.h"
#include "script/engine/Engine.h"
#include "script/engine/Machine.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Program {
    const char* name;
    const char* script;
    const char* check; // the script variable to check afterwards
    int32_t expected;  // its value (or its length for a string)
};

const Program kPrograms[] = {
    {"loop", "var a, i: integer; begin a := 0; for i := 1 to 3000000 do a := a + i; end.", "A",
     int32_t(uint32_t(3000000ull * 3000001ull / 2))},
    {"call",
     "var a, i: integer; procedure AddTo(var t: integer; d: integer); begin t := t + d end; "
     "begin a := 0; for i := 1 to 1000000 do AddTo(a, i); end.",
     "A", int32_t(uint32_t(1000000ull * 1000001ull / 2))},
    {"routine",
     "var s: string; a, i: integer; begin s := 'abcdef'; a := 0; "
     "for i := 1 to 3000000 do a := a + Length(s); end.",
     "A", 18000000},
    {"string",
     "var s: string; i: integer; begin s := ''; for i := 1 to 100000 do s := s + 'x'; end.", "S",
     100000},
};

std::string gLuaSuitePath = KORVANE_LUA_SUITE;
std::string gLuaSuite;
std::map<std::string, double> gBestScript, gBestLua;
std::map<std::string, std::string> gLuaSays;

void registerRoutines(THalEngine& engine) {
    // Length as a binding writes it: the argument converted to a string.
    engine.Routines().RegisterFunction(
        "LENGTH",
        [](THalObjectRef, const std::string&, THalArgs& args, Variant& result) {
            result = Variant(int(args[0].AsString().size()));
        },
        {pkValue});
}

void record(std::map<std::string, double>& best, const std::string& name, double seconds) {
    auto it = best.find(name);
    if (it == best.end() || seconds < it->second) best[name] = seconds;
}

void BM_Script(benchmark::State& state, const Program* p) {
    THalEngine engine;
    registerRoutines(engine);
    THalCompiler compiler(engine, p->script);
    std::string bytes;
    compiler.Compile(bytes);
    int32_t checkSlot = compiler.Identifiers().at(p->check).Value;
    for (auto _ : state) {
        TBinProg machine(engine, bytes, compiler.SlotCount());
        auto t0 = std::chrono::steady_clock::now();
        machine.Run();
        auto t1 = std::chrono::steady_clock::now();
        double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        record(gBestScript, p->name, seconds);
        Variant v = machine.GetSlot(checkSlot);
        int32_t got = v.IsString() ? int32_t(v.AsString().size()) : v.AsInteger();
        if (got != p->expected) {
            state.SkipWithError("wrong result");
            return;
        }
    }
}

int luaPrint(lua_State* L) {
    std::string line;
    for (int i = 1, n = lua_gettop(L); i <= n; ++i) {
        if (i > 1) line += "\t";
        line += luaL_tolstring(L, i, nullptr);
        lua_pop(L, 1);
    }
    lua_pushstring(L, line.c_str());
    lua_setfield(L, LUA_REGISTRYINDEX, "korvane_printed");
    return 0;
}

void BM_Lua(benchmark::State& state, const Program* p) {
    for (auto _ : state) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        // The suite prints its own time; keep it for the table instead.
        lua_pushcfunction(L, luaPrint);
        lua_setglobal(L, "print");
        lua_createtable(L, 1, 0);
        lua_pushstring(L, p->name);
        lua_rawseti(L, -2, 1);
        lua_setglobal(L, "arg");
        if (luaL_loadbuffer(L, gLuaSuite.data(), gLuaSuite.size(), "=suite.lua") != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            lua_close(L);
            return;
        }
        auto t0 = std::chrono::steady_clock::now();
        int rc = lua_pcall(L, 0, 0, 0);
        auto t1 = std::chrono::steady_clock::now();
        if (rc != LUA_OK) {
            state.SkipWithError(lua_tostring(L, -1));
            lua_close(L);
            return;
        }
        double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        record(gBestLua, p->name, seconds);
        lua_getfield(L, LUA_REGISTRYINDEX, "korvane_printed");
        if (const char* said = lua_tostring(L, -1)) gLuaSays[p->name] = said;
        lua_close(L);
    }
}

bool readSuite() {
    std::ifstream in(gLuaSuitePath, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    gLuaSuite = s.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lua-suite=", 12) == 0) {
            gLuaSuitePath = argv[i] + 12;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    if (!readSuite()) {
        std::fprintf(stderr, "bench_script: cannot read %s\n", gLuaSuitePath.c_str());
        return 1;
    }
    for (const Program& p : kPrograms) {
        benchmark::RegisterBenchmark((std::string("script/") + p.name).c_str(), BM_Script, &p)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("lua/") + p.name).c_str(), BM_Lua, &p)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-8s %12s %12s %8s   %s\n", "program", "script (ms)", "Lua (ms)", "ratio",
                "Lua's own report");
    for (const Program& p : kPrograms) {
        auto s = gBestScript.find(p.name);
        auto l = gBestLua.find(p.name);
        if (s == gBestScript.end() || l == gBestLua.end()) continue;
        std::printf("%-8s %12.2f %12.2f %8.2f   %s\n", p.name, s->second * 1000, l->second * 1000,
                    s->second / l->second, gLuaSays[p.name].c_str());
    }
    return 0;
}
