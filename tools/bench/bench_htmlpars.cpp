// The HTML tokenizer on a generated 10 MB page (tags with attributes, text,
// comments, script and style blocks), and xmllint's HTML parser on the same
// file in the same run for comparison.
//
//   bench_htmlpars [--html=FILE] [Google Benchmark options]
//
// The page is written to FILE (default: korvane-bench.html in the temporary
// folder) and kept there.
#include "shell/HTMLPars.h"
#include "tools/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Megabytes;
using bench::Random;
using bench::Seconds;

constexpr size_t kTargetSize = 10 * 1024 * 1024;

const char* const kWords[] = {
    "strona", "tekst",   "Korvane",       "edytor",         "znacznik",   "akapit",
    "tabela", "obrazek", "\xBF\xF3\xB3w", "g\xEA\x9Cl\xB9", "ja\x9F\xF1", "za\xBF\xF3\xB3\xE6",
    "link",   "lorem",   "ipsum",         "dolor",          "sit",        "amet",
    "&nbsp;", "&amp;",   "2024",          "(uwaga)",
};

void words(std::string& out, Random& r, unsigned count) {
    bench::AppendWords(out, r, kWords, count);
}

std::string generatePage() {
    Random r(0x9E3779B97F4A7C15ull);
    std::string page;
    page.reserve(kTargetSize + 4096);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
            "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=windows-1250\">\r\n<title>Test</title>\r\n"
            "<style type=\"text/css\">\r\np.note > b { color: #FF0000; }\r\n"
            ".c1 { font-family: Arial; }\r\n</style>\r\n</head>\r\n"
            "<body bgcolor=\"#FFFFFF\" text=black link='#0000FF'>\r\n";
    unsigned n = 0;
    while (page.size() < kTargetSize) {
        ++n;
        const std::string id = std::to_string(n);
        switch (r.next(10)) {
        case 0:
            page += "<!-- sekcja " + id +
                    ": <b>wy\xB3\xB9"
                    "czona</b> -->\r\n";
            break;
        case 1:
            page += "<script type=\"text/javascript\">\r\nfunction f" + id +
                    "(a, b) {\r\n  if (a < b && b > 0) { document.write(\"<b>\" + a + "
                    "\"<\\/b>\"); }\r\n  return a;\r\n}\r\n</script>\r\n";
            break;
        case 2:
            bench::AppendTable(page, r, "<td align=\"center\" valign=top class='c", kWords);
            break;
        case 3:
            page += "<p><img src=\"img/p" + id +
                    ".gif\" width=\"120\" height=80 border=0 "
                    "alt=\"Obrazek " +
                    id + "\"><br>\r\n";
            break;
        default:
            page += "<p class=\"c" + std::to_string(r.next(4)) + "\">";
            words(page, r, 8 + r.next(12));
            page += " <a href=\"strona" + id + ".html\" title='Strona " + id +
                    "' target=_blank>odno\x9Cnik</a>\r\n";
            words(page, r, 6 + r.next(10));
            page += " <b>pogrubiony</b> i <i>kursywa</i>.</p>\r\n";
            break;
        }
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

const std::string& page() {
    static const std::string p = generatePage();
    return p;
}

size_t tokenize(const std::string& text) {
    THTMLParser parser;
    parser.Lines.SetText(text);
    parser.Execute();
    return parser.Parsed.size();
}

// What a caller pays: filling the lines, Execute, and freeing the items.
void BM_LinesExecuteFree(benchmark::State& state) {
    const std::string& text = page();
    for (auto _ : state) benchmark::DoNotOptimize(tokenize(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LinesExecuteFree)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Execute alone, on lines already filled.
void BM_Execute(benchmark::State& state) {
    const std::string& text = page();
    for (auto _ : state) {
        state.PauseTiming();
        auto parser = std::make_unique<THTMLParser>();
        parser->Lines.SetText(text);
        state.ResumeTiming();
        parser->Execute();
        benchmark::DoNotOptimize(parser->Parsed.size());
        state.PauseTiming();
        parser.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Execute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// xmllint --html --noout FILE, its messages discarded; the wall time, or a
// negative value when it could not run.
double timeXmllint(const std::string& file) {
    int rc = 0;
    const double t = bench::TimeQuiet({"xmllint", "--html", "--noout", file}, rc);
    // xmllint reports HTML errors by its exit code; only a failure to run counts.
    return rc < 0 || rc == 127 ? -1 : t;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    const std::string file = bench::HtmlFileOption(argc, argv, "korvane-bench.html", args);
    const std::string& text = page();
    if (!bench::WritePage(file, text)) return 1;
    std::printf("page: %s, %.1f MB, %zu items\n", file.c_str(), Megabytes(text.size()),
                tokenize(text));

    if (!bench::RunBenchmarks(args)) return 1;

    // The same in plain figures, best of ten runs each.
    double bestExecute = 1e9, bestCycle = 1e9;
    for (int i = 0; i < 10; ++i) {
        const auto start = std::chrono::steady_clock::now();
        auto parser = std::make_unique<THTMLParser>();
        parser->Lines.SetText(text);
        const auto filled = std::chrono::steady_clock::now();
        parser->Execute();
        const auto executed = std::chrono::steady_clock::now();
        parser.reset();
        const auto freed = std::chrono::steady_clock::now();
        bestExecute = std::min(bestExecute, Seconds(executed - filled));
        bestCycle = std::min(bestCycle, Seconds(freed - start));
    }
    const double mb = Megabytes(text.size());
    std::printf("THTMLParser Execute:               %8.1f MB/s\n", mb / bestExecute);
    std::printf("THTMLParser lines + Execute + free: %7.1f MB/s\n", mb / bestCycle);
    const double lint = bench::BestOf(5, [&] { return timeXmllint(file); });
    if (lint > 0)
        std::printf("xmllint --html --noout:            %8.1f MB/s\n", mb / lint);
    else
        std::printf("xmllint --html --noout:            not run (is libxml2-utils installed?)\n");

    // Read, fill, Execute and free against xmllint on the same file: medians
    // of seven alternating runs.
    const bench::Pair p = bench::MedianAlternating(
        7,
        [&] {
            // The file read as the program reads a page into a string list.
            const auto start = std::chrono::steady_clock::now();
            {
                THTMLParser parser;
                parser.Lines.LoadFromFile(file);
                parser.Execute();
                benchmark::DoNotOptimize(parser.Parsed.size());
            }
            return Seconds(std::chrono::steady_clock::now() - start);
        },
        [&] { return timeXmllint(file); });
    std::printf("\n");
    bench::PrintPair("THTMLParser read + Execute + free", "xmllint --html --noout", p);
    return 0;
}
