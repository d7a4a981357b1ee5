// Find in files over a generated tree of 10,000 pages (200 MB): TFindReplaceInFiles
// in find-only mode with a handler that only counts, case-sensitive and not,
// beside LC_ALL=C grep -rFc and grep -rFic on the same tree in the same run
// (warm cache, output discarded; medians of seven alternating runs). The word
// stands at most once on a line, so grep's matching lines and our hits count
// the same.
//
//   bench_findfiles [--tree=FOLDER]
//
// The tree is made in FOLDER (default: korvane-bench-find in the temporary
// folder) when it is not there yet, and kept.
#include "platform/rtl/Files.h"
#include "tools/bench/BenchSupport.h"
#include "workspace/FindReplaceInFiles.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kFolders = 100, kFilesPerFolder = 100;
constexpr size_t kFileSize = 20 * 1024;
const char* const kWords[] = {"strona", "tekst",  "edytor", "znacznik", "akapit",   "tabela",
                              "obrazek", "\xBF\xF3\xB3w", "ja\x9F\xF1", "&nbsp;", "lorem",
                              "ipsum",  "dolor",  "<p>",    "</td>",    "href=\"x\""};
const char* const kNeedles[] = {"Korvane", "KORVANE", "korvane"};

void makeTree(const std::string& root) {
    bench::Random r(0x9E3779B97F4A7C15ull);
    for (int d = 0; d < kFolders; ++d) {
        std::string dir = root + "/d" + std::to_string(d);
        std::filesystem::create_directories(dir);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            std::string page;
            page.reserve(kFileSize + 256);
            while (page.size() < kFileSize) {
                bench::AppendWords(page, r, kWords, 12);
                if (r.next(8) == 0) {
                    page += ' ';
                    page += kNeedles[r.next(3)];
                }
                page += "\r\n";
            }
            std::ofstream(dir + "/p" + std::to_string(f) + ".html", std::ios::binary) << page;
        }
    }
    // Hidden, so the search passes it over.
    std::ofstream(root + "/.complete") << "1";
}

long grepCount(const std::string& root, bool ignoreCase) {
    std::string cmd = std::string("LC_ALL=C grep -rF") + (ignoreCase ? "i" : "") + "c Korvane '" +
                      root + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return -1;
    long total = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, p))
        if (const char* colon = std::strrchr(line, ':')) total += std::atol(colon + 1);
    ::pclose(p);
    return total;
}

} // namespace

int main(int argc, char** argv) {
    std::string root = (std::filesystem::temp_directory_path() / "korvane-bench-find").string();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--tree=", 7) == 0) root = argv[i] + 7;
    if (!std::filesystem::exists(root + "/.complete")) {
        std::printf("making %d files of %zu KB in %s\n", kFolders * kFilesPerFolder,
                    kFileSize / 1024, root.c_str());
        makeTree(root);
    }
    for (bool ignoreCase : {false, true}) {
        long hits = 0;
        TFindReplaceInFiles fr(nullptr);
        fr.SetFindText("Korvane");
        fr.SetOnlyFindText(true);
        fr.SetIncludeSubdirectories(true);
        fr.SetSearchOptions(ignoreCase ? 0 : soCaseSensitive);
        fr.AfterFind = [&](const std::string&, int, int) { ++hits; };
        auto once = [&] {
            hits = 0;
            auto t0 = std::chrono::steady_clock::now();
            fr.SearchDirectory(programPath(root) + "/", "*.*");
            return bench::Seconds(std::chrono::steady_clock::now() - t0);
        };
        once(); // warm the cache
        int code = 0;
        std::vector<std::string> grep = {"env", "LC_ALL=C", "grep", "-rFc", "Korvane", root};
        if (ignoreCase) grep[3] = "-rFic";
        // Alternating, so that a change of the machine's load falls on both.
        const bench::Pair p =
            bench::MedianAlternating(7, once, [&] { return bench::TimeQuiet(grep, code); });
        const double ours = p.ours, theirs = p.peer;
        long expected = grepCount(root, ignoreCase);
        std::printf("%-16s FR %.3f s, %ld hits; grep %.3f s, %ld lines; ratio %.2f; counts %s\n",
                    ignoreCase ? "case-insensitive" : "case-sensitive", ours, hits, theirs,
                    expected, ours / theirs, hits == expected ? "equal" : "DIFFER");
    }
    return 0;
}
