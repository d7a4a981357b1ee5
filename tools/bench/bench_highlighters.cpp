// The program's highlighters on a generated 10 MB HTML page with embedded CSS,
// JavaScript, PHP and ASP: each walks every token of every line and asks its
// attribute, as the editor's painting does. kate-syntax-highlighter with the
// "PHP (HTML)" definition runs on the same file in the same run for comparison.
//
//   bench_highlighters [--html=FILE] [Google Benchmark options]
//
// The page is written to FILE (default: korvane-bench-hl.html in the temporary
// folder) and kept there.
#include "language/MainHighlighters.h"
#include "language/mwCSSSyn3.h"
#include "language/qvASPSyn.h"
#include "language/qvHighlighterMulti.h"
#include "language/qvHTMLSynt.h"
#include "language/qvHTMLSynt3.h"
#include "language/qvJScriptSyn.h"
#include "tools/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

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

const char* const kWords[] = {"strona",  "tekst",  "Korvane", "edytor",        "znacznik",
                              "akapit",  "tabela", "obrazek", "\xBF\xF3\xB3w", "ja\x9F\xF1",
                              "&nbsp;",  "&amp;",  "lorem",   "ipsum",         "dolor",
                              "(uwaga)", "2024",   "link"};

void words(std::string& out, Random& r, unsigned count) {
    bench::AppendWords(out, r, kWords, count);
}

// Lines joined by CR LF.
std::string generatePage() {
    Random r(0x2545F4914F6CDD1Dull);
    std::string page;
    page.reserve(kTargetSize + 4096);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n"
            "<head>\r\n<title>Test</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n";
    unsigned n = 0;
    while (page.size() < kTargetSize) {
        const std::string id = std::to_string(++n);
        switch (r.next(12)) {
        case 0:
            page += "<style type=\"text/css\">\r\np.c" + id +
                    " { color: #FF0000; font-family: \"Arial\"; }\r\n/* uwaga\r\n   koniec */\r\n"
                    "h1, h2, .k { margin: 0 }\r\n</style>\r\n";
            break;
        case 1:
            page +=
                "<script language=\"JavaScript\">\r\nfunction f" + id +
                "(a, b) {\r\n  if (a < b && b > 0) { document.write(\"<b>\" + Math.max(a, b)); }"
                "\r\n  /* komentarz */ return a;\r\n}\r\n</script>\r\n";
            break;
        case 2:
            page += "<?php\r\n$x" + id +
                    " = array(1, 2, 3); // lista\r\nforeach ($x as $v) { echo \"<td>$v</td>\"; }"
                    "\r\n?>\r\n";
            break;
        case 3:
            page += "<p><?= $tytul ?> i <?php echo $n" + id + "; ?></p>\r\n";
            break;
        case 4:
            page += "<% Dim a" + id + "\r\nResponse.Write \"Ala\" ' komentarz\r\n%>\r\n";
            break;
        case 5:
            page += "<!-- sekcja " + id +
                    ": <b>wy\xB3\xB9"
                    "czona</b> -->\r\n";
            break;
        case 6:
            bench::AppendTable(page, r, "<td align=\"center\" class='c", kWords);
            break;
        case 7:
            page += "<form action=\"szukaj.php\" method=post><input type=text name=q" + id +
                    "></form>\r\n";
            break;
        default:
            page += "<p class=\"c" + std::to_string(r.next(4)) + "\">";
            words(page, r, 8 + r.next(12));
            page += " <a href=\"strona" + id + ".html\" title='Strona'>odno\x9Cnik</a> ";
            words(page, r, 6 + r.next(10));
            page += " <img src=\"a.gif\" width=10> <font size=2>x</font>.</p>\r\n";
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

const std::vector<std::string>& lines() {
    static const std::vector<std::string> l = [] {
        std::vector<std::string> out;
        const std::string& text = page();
        size_t from = 0;
        while (from < text.size()) {
            size_t end = text.find("\r\n", from);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(from, end - from));
            from = end + 2;
        }
        return out;
    }();
    return l;
}

struct Highlighters {
    TComponent owner{nullptr};
    TMainHighlighters h = CreateMainHighlighters(&owner);
};

Highlighters& highlighters() {
    static Highlighters h;
    return h;
}

// One sweep over the page, as the editor colours it from the first line.
size_t sweep(TmwCustomHighLighter& hl) {
    size_t tokens = 0;
    uintptr_t attrs = 0;
    hl.ResetRange();
    const std::vector<std::string>& ls = lines();
    for (size_t i = 0; i < ls.size(); ++i) {
        hl.SetLine(ls[i], int(i));
        while (!hl.GetEol()) {
            attrs += reinterpret_cast<uintptr_t>(hl.GetTokenAttribute()) +
                     uintptr_t(hl.GetTokenPos()) + uintptr_t(hl.GetTokenLen());
            ++tokens;
            hl.Next();
        }
        attrs += hl.GetRange();
    }
    benchmark::DoNotOptimize(attrs);
    return tokens;
}

void run(benchmark::State& state, TmwCustomHighLighter& hl) {
    for (auto _ : state) benchmark::DoNotOptimize(sweep(hl));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
}

void BM_htm(benchmark::State& s) {
    run(s, *highlighters().h.htm);
}
void BM_qvHTMLSynt21(benchmark::State& s) {
    run(s, *highlighters().h.qvHTMLSynt21);
}
void BM_CSSSyn(benchmark::State& s) {
    run(s, *highlighters().h.CSSSyn);
}
void BM_JScriptSyn(benchmark::State& s) {
    run(s, *highlighters().h.JScriptSyn);
}
void BM_qvASPSyn(benchmark::State& s) {
    run(s, *highlighters().h.qvASPSyn);
}
void BM_wmHTM(benchmark::State& s) {
    run(s, *highlighters().h.wmHTM);
}
void BM_wmHTM2(benchmark::State& s) {
    run(s, *highlighters().h.wmHTM2);
}
BENCHMARK(BM_htm)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_qvHTMLSynt21)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CSSSyn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_JScriptSyn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_qvASPSyn)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_wmHTM)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_wmHTM2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// kate-syntax-highlighter -s "PHP (HTML)" -f ansi FILE, its output discarded;
// the wall time, or a negative value when it could not run.
double timeKate(const std::string& file) {
    int rc = 0;
    const double t =
        bench::TimeQuiet({"kate-syntax-highlighter", "-s", "PHP (HTML)", "-f", "ansi", file}, rc);
    return rc == 0 ? t : -1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    const std::string file = bench::HtmlFileOption(argc, argv, "korvane-bench-hl.html", args);
    const std::string& text = page();
    if (!bench::WritePage(file, text)) return 1;
    std::printf("page: %s, %.1f MB, %zu lines, %zu tokens through wmHTM2\n", file.c_str(),
                Megabytes(text.size()), lines().size(), sweep(*highlighters().h.wmHTM2));

    if (!bench::RunBenchmarks(args)) return 1;

    // The same in plain figures, best of five sweeps each.
    const double mb = Megabytes(text.size());
    Highlighters& h = highlighters();
    const std::pair<const char*, TmwCustomHighLighter*> all[] = {
        {"htm (HTML)", h.h.htm},
        {"qvHTMLSynt21 (HTML, version 2)", h.h.qvHTMLSynt21},
        {"CSSSyn (CSS)", h.h.CSSSyn},
        {"JScriptSyn (JavaScript)", h.h.JScriptSyn},
        {"qvASPSyn (ASP)", h.h.qvASPSyn},
        {"wmHTM (multi-language over htm)", h.h.wmHTM},
        {"wmHTM2 (multi-language over qvHTMLSynt21)", h.h.wmHTM2},
    };
    for (const auto& [name, hl] : all) {
        const double best = bench::BestOf(5, [hl = hl] {
            const auto start = std::chrono::steady_clock::now();
            sweep(*hl);
            return Seconds(std::chrono::steady_clock::now() - start);
        });
        std::printf("%-44s %8.1f MB/s\n", name, mb / best);
    }
    const double kate = bench::BestOf(3, [&] { return timeKate(file); });
    if (kate > 0)
        std::printf("%-44s %8.1f MB/s\n", "kate-syntax-highlighter -s \"PHP (HTML)\"", mb / kate);
    else
        std::printf("kate-syntax-highlighter: not run (is libkf5syntaxhighlighting-tools "
                    "installed?)\n");
    return 0;
}
