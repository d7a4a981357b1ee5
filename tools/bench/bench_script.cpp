// The script machine against Lua 5.4 on four programs: a bare integer loop, a
// loop calling a script procedure with a var parameter, a loop calling a
// registered routine (Length of a string), and a string built by appending one
// character at a time. Only the run inside each engine is timed: compiling the
// script and loading the Lua chunk happen before the clock starts.
//
//   bench_script [--lua-suite=FILE] [--rounds=N] [--only=NAME]
//
// The Lua side runs the programs of lua/suite.lua as they stand (the file
// picks its program from arg[1] and prints its own os.clock time). Each
// program runs N times on each side (7 unless told), the two sides taking
// turns, so a slow moment of the machine falls on both; the table gives each
// side's median, the ratio of the medians and Lua's own report.
#include "platform/rtl/Variant.h"
#include "script/bindings/StdLib.h"
#include "script/engine/Compiler.h"
#include "script/engine/Engine.h"
#include "script/engine/Machine.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>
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

// Length as scripts in the editor reach it: the standard library's own.
void registerRoutines(THalEngine& engine) {
    RegisterHSys(engine);
}

// One run of the script machine; negative when the result is wrong.
double runScript(const Program& p) {
    THalEngine engine;
    registerRoutines(engine);
    THalCompiler compiler(engine, p.script);
    std::string bytes;
    compiler.Compile(bytes);
    const int32_t checkSlot = compiler.Identifiers().at(p.check).Value;
    TBinProg machine(engine, bytes, compiler.SlotCount());
    auto t0 = std::chrono::steady_clock::now();
    machine.Run();
    auto t1 = std::chrono::steady_clock::now();
    Variant v = machine.GetSlot(checkSlot);
    int32_t got = v.IsString() ? int32_t(v.AsString().size()) : v.AsInteger();
    if (got != p.expected) return -1;
    return std::chrono::duration<double>(t1 - t0).count();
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

// One run of the Lua program; negative, with a message, when it fails.
double runLua(const Program& p, std::string& says) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // The suite prints its own time; keep it for the table instead.
    lua_pushcfunction(L, luaPrint);
    lua_setglobal(L, "print");
    lua_createtable(L, 1, 0);
    lua_pushstring(L, p.name);
    lua_rawseti(L, -2, 1);
    lua_setglobal(L, "arg");
    if (luaL_loadbuffer(L, gLuaSuite.data(), gLuaSuite.size(), "=suite.lua") != LUA_OK) {
        std::fprintf(stderr, "bench_script: %s\n", lua_tostring(L, -1));
        lua_close(L);
        return -1;
    }
    auto t0 = std::chrono::steady_clock::now();
    int rc = lua_pcall(L, 0, 0, 0);
    auto t1 = std::chrono::steady_clock::now();
    if (rc != LUA_OK) {
        std::fprintf(stderr, "bench_script: %s\n", lua_tostring(L, -1));
        lua_close(L);
        return -1;
    }
    lua_getfield(L, LUA_REGISTRYINDEX, "korvane_printed");
    if (const char* said = lua_tostring(L, -1)) says = said;
    lua_close(L);
    return std::chrono::duration<double>(t1 - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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
    int rounds = 7;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lua-suite=", 12) == 0) {
            gLuaSuitePath = argv[i] + 12;
        } else if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--only=", 7) == 0) {
            only = argv[i] + 7;
        } else {
            std::fprintf(stderr, "usage: bench_script [--lua-suite=FILE] [--rounds=N] "
                                 "[--only=NAME]\n");
            return 1;
        }
    }
    if (!readSuite()) {
        std::fprintf(stderr, "bench_script: cannot read %s\n", gLuaSuitePath.c_str());
        return 1;
    }
    std::printf("%-8s %12s %12s %8s   %s\n", "program", "script (ms)", "Lua (ms)", "ratio",
                "Lua's own report (last run)");
    for (const Program& p : kPrograms) {
        if (!only.empty() && only != p.name) continue;
        std::vector<double> script, lua;
        std::string says;
        for (int r = 0; r < rounds; ++r) {
            double s = runScript(p);
            double l = runLua(p, says);
            if (s < 0 || l < 0) {
                std::fprintf(stderr, "bench_script: %s: %s\n", p.name,
                             s < 0 ? "wrong result" : "Lua failed");
                return 1;
            }
            script.push_back(s);
            lua.push_back(l);
        }
        const double ms = median(script) * 1000, ml = median(lua) * 1000;
        std::printf("%-8s %12.2f %12.2f %8.2f   %s\n", p.name, ms, ml, ms / ml, says.c_str());
    }
    std::printf("(median of %d runs each, the two sides alternating)\n", rounds);
    return 0;
}
