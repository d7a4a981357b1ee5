// Registry values written per second at exit: a settings save of 500 values,
// each written on its own (a lock, a read and an atomic write per value) and as
// one batch (one of each for the whole save), into a file of realistic size.
#include "platform/os/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string tempRegistry() {
    static const std::string file = [] {
        char dir[] = "/tmp/korvane-bench-registry-XXXXXX";
        std::string d = ::mkdtemp(dir) ? dir : "/tmp";
        std::string f = d + "/registry.ini";
        ::setenv("KORVANE_REGISTRY", f.c_str(), 1);
        return f;
    }();
    return file;
}

void save(TRegistry& reg, int round) {
    for (int k = 0; k < 10; ++k) {
        reg.OpenKey("\\Software\\Korvane\\Settings\\Group" + std::to_string(k), true);
        for (int v = 0; v < 50; ++v) {
            std::string name = "Value" + std::to_string(v);
            if (v % 2)
                reg.WriteInteger(name, round * 1000 + v);
            else
                reg.WriteString(name, "C:\\Strony\\projekt" + std::to_string(round + v) + ".html");
        }
    }
}

void settingsSave(benchmark::State& state) {
    std::filesystem::remove(tempRegistry());
    const bool batch = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        TRegistry reg;
        if (batch) reg.BeginUpdate();
        save(reg, ++round); // every value changes, so every one is written
        if (batch) reg.EndUpdate();
    }
    state.counters["values/s"] =
        benchmark::Counter(500.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(settingsSave)
    ->ArgName("batch")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
