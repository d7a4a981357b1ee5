// The page's way from its file to the text handed to the editor, without the
// window around it: reading the generated 10 MB mixed page (an undeclared
// Windows-1250 .php page, opened by default as ISO-8859-2) and its loading
// conversion, separately and together. Every large block is fresh from the
// system, as in a program that has just started.
//
//   bench_opening [--html=FILE] [benchmark options]
#include "shell/FileReading.h"
#include "shell/LoadConversion.h"

#include "tools/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>
#include <vector>

namespace {

std::string g_file;

void ReadPage(benchmark::State& state) {
    for (auto _ : state) {
        TFileBytes bytes = ReadRegularFileBytes(g_file, DocumentSizeLimit, OpeningRoom);
        benchmark::DoNotOptimize(bytes.Data());
    }
}
BENCHMARK(ReadPage)->Unit(benchmark::kMillisecond);

void ReadAndConvertPage(benchmark::State& state) {
    TPipelineSettings settings;
    size_t size = 0;
    for (auto _ : state) {
        TFileBytes bytes = ReadRegularFileBytes(g_file, DocumentSizeLimit, OpeningRoom);
        OpenedTextInPlace(bytes, "/tmp/korvane-bench-opening.php", settings);
        size = bytes.Size();
        benchmark::DoNotOptimize(bytes.Data());
    }
    state.counters["MB"] = bench::Megabytes(size);
}
BENCHMARK(ReadAndConvertPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A fixed threshold: every large block is mapped afresh, as the first
    // page a new program opens is (the threshold would otherwise grow).
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::vector<char*> args;
    g_file = bench::HtmlFileOption(argc, argv, "korvane-bench-opening.php", args);
    if (!bench::WritePage(g_file, bench::MixedPage(10 * 1024 * 1024))) return 1;
    return bench::RunBenchmarks(args) ? 0 : 1;
}
