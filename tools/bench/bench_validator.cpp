// Validates a generated 5 MB HTML 4 page against the shipped rule files, and runs
// `tidy -e -q` on the same file for comparison (wall-clock time of both).
#include "language/Validator.h"
#include "platform/os/Paths.h"
#include "tools/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

fs::path gFolder;
std::string gPagePath;
std::string gPage;

// One block of ordinary markup; ids are numbered so the page stays valid.
std::string block(int n) {
    std::string id = std::to_string(n);
    return "<div id=\"d" + id +
           "\" class=\"box\">\r\n"
           "<h2>Rozdział " +
           id +
           "</h2>\r\n"
           "<p>Akapit z <b>pogrubieniem</b>, <i>kursywą</i> i <a href=\"strona" +
           id +
           ".html#s\" title=\"Odnośnik\">odnośnikiem</a>.<br>\r\nDrugi wiersz.</p>\r\n"
           "<table summary=\"Dane\" border=\"1\" cellpadding=\"2\">\r\n"
           "<tr><th scope=\"col\">A</th><th scope=\"col\">B</th></tr>\r\n"
           "<tr><td>1</td><td><img src=\"obrazek.gif\" alt=\"\" width=\"10\" "
           "height=\"10\"></td></tr>\r\n"
           "</table>\r\n"
           "<ul>\r\n<li>pierwszy</li>\r\n<li>drugi <code>kod</code></li>\r\n</ul>\r\n"
           "<form action=\"wyslij.php\" method=\"post\"><p><label for=\"f" +
           id + "\">Pole</label> <input type=\"text\" id=\"f" + id +
           "\" name=\"pole\" value=\"\" size=\"20\"></p></form>\r\n"
           "</div>\r\n";
}

void generate() {
    gPage = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
            "\"http://www.w3.org/TR/html4/strict.dtd\">\r\n<html>\r\n<head>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
            "<title>Strona</title>\r\n</head>\r\n<body>\r\n";
    for (int n = 1; gPage.size() < 5u * 1024 * 1024; ++n) gPage += block(n);
    gPage += "</body>\r\n</html>\r\n";
    gPagePath = (gFolder / "page.html").string();
    std::ofstream(gPagePath, std::ios::binary) << gPage;
}

struct Silent : TValidatorSource, TValidatorHook {
    std::string ActiveDocumentText() override { return gPage; }
    void ShowStatus(const std::string&) override {}
    // As the main window's hook: a turn of the event loop every 10 ms, told
    // by the clock (there is no loop to turn here).
    void ProcessMessages() override {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurn >= std::chrono::milliseconds(10)) lastTurn = now;
    }
    std::chrono::steady_clock::time_point lastTurn{};
    void RowAdded(const TValidatorRow&) override {}
    bool ActivateDocument(const std::string&) override { return true; }
    void OpenDocument(const std::string&) override {}
    void PlaceCaret(int, int) override {}
};

void BM_Validator(benchmark::State& state) {
    Silent s;
    TValidator v(s, s);
    for (auto _ : state) {
        v.ClearRows();
        v.TagValidate(kValidateTags, programPath(gPagePath));
    }
    state.counters["errors"] = v.Errors();
    state.counters["warnings"] = v.Warnings();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(gPage.size()));
}

// `tidy -e -q page.html`, started with an argument vector (no shell).
int runTidy() {
    return bench::RunQuiet({"tidy", "-e", "-q", gPagePath});
}

void BM_Tidy(benchmark::State& state) {
    int rc = 0;
    for (auto _ : state) rc = runTidy();
    if (rc == 127) state.SkipWithError("tidy is not installed");
    state.counters["exit_code"] = rc;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(gPage.size()));
}

BENCHMARK(BM_Validator)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Tidy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // A program folder of its own, seeded from the shipped tree.
    char pattern[] = "/tmp/korvane-bench-XXXXXX";
    gFolder = mkdtemp(pattern);
    setenv("KORVANE_HOME", (gFolder / "home").c_str(), 1);
    // The rule files are seeded now, and files written within the last moments
    // are read afresh by every run (a change in the same clock tick would go
    // unseen). A program's rule files are older: wait until these are too.
    ProgramDir();
    const auto seeded = std::chrono::steady_clock::now();
    generate();
    std::this_thread::sleep_until(seeded + std::chrono::milliseconds(2100));
    std::printf("page: %s, %zu bytes\n", gPagePath.c_str(), gPage.size());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The validator against `tidy -e -q -raw` on the same file: medians of
    // seven alternating runs.
    Silent s;
    TValidator v(s, s);
    const bench::Pair p = bench::MedianAlternating(
        7,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            v.ClearRows();
            v.TagValidate(kValidateTags, programPath(gPagePath));
            return bench::Seconds(std::chrono::steady_clock::now() - start);
        },
        [] {
            int rc = 0;
            const double t = bench::TimeQuiet({"tidy", "-e", "-q", "-raw", gPagePath}, rc);
            return rc < 0 || rc == 127 ? -1 : t;
        });
    std::printf("\n");
    bench::PrintPair("TValidator on the page", "tidy -e -q -raw", p);
    std::error_code ec;
    fs::remove_all(gFolder, ec);
    return 0;
}
