#include "tools/bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

const char* const kMixedWords[] = {"strona",  "tekst",  "Korvane", "edytor",        "znacznik",
                              "akapit",  "tabela", "obrazek", "\xBF\xF3\xB3w", "ja\x9F\xF1",
                              "&nbsp;",  "&amp;",  "lorem",   "ipsum",         "dolor",
                              "(uwaga)", "2024",   "link"};

void mixedWords(std::string& out, Random& r, unsigned count) {
    AppendWords(out, r, kMixedWords, count);
}

} // namespace

std::string MixedPage(size_t size) {
    Random r(0x2545F4914F6CDD1Dull);
    std::string page;
    page.reserve(size + 4096);
    page += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n"
            "<head>\r\n<title>Test</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n";
    unsigned n = 0;
    while (page.size() < size) {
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
            AppendTable(page, r, "<td align=\"center\" class='c", kMixedWords);
            break;
        case 7:
            page += "<form action=\"szukaj.php\" method=post><input type=text name=q" + id +
                    "></form>\r\n";
            break;
        default:
            page += "<p class=\"c" + std::to_string(r.next(4)) + "\">";
            mixedWords(page, r, 8 + r.next(12));
            page += " <a href=\"strona" + id + ".html\" title='Strona'>odno\x9Cnik</a> ";
            mixedWords(page, r, 6 + r.next(10));
            page += " <img src=\"a.gif\" width=10> <font size=2>x</font>.</p>\r\n";
            break;
        }
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

Pair MedianAlternating(int runs, const std::function<double()>& ours,
                       const std::function<double()>& peer) {
    std::vector<double> a, b;
    bool peerRuns = true;
    for (int i = 0; i < runs; ++i) {
        // Half the rounds start with the peer, so neither always runs first.
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == (i % 2 == 0)) {
                const double t = ours();
                if (t < 0) return {};
                a.push_back(t);
            } else if (peerRuns) {
                const double t = peer();
                if (t < 0) peerRuns = false;
                else b.push_back(t);
            }
        }
    }
    return {Median(a), peerRuns ? Median(b) : -1};
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintPair(const char* what, const char* peerName, const Pair& p) {
    if (p.peer < 0) {
        std::printf("%-34s %8.3f s   %s: not run\n", what, p.ours, peerName);
        return;
    }
    std::printf("%-34s %8.3f s   %s %8.3f s   ratio %.3f (%.1f times faster)\n", what, p.ours,
                peerName, p.peer, p.ours / p.peer, p.peer / p.ours);
}


double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Megabytes(size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

double BestOf(int runs, const std::function<double()>& once) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double t = once();
        if (t < 0) return t;
        best = std::min(best, t);
    }
    return best;
}

int RunQuiet(const std::vector<std::string>& argv) {
    // Built before the fork: the child only redirects and executes.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double TimeQuiet(const std::vector<std::string>& argv, int& exitCode) {
    const auto start = std::chrono::steady_clock::now();
    exitCode = RunQuiet(argv);
    return Seconds(std::chrono::steady_clock::now() - start);
}

std::string HtmlFileOption(int argc, char** argv, const char* defaultName,
                           std::vector<char*>& args) {
    std::string file = (std::filesystem::temp_directory_path() / defaultName).string();
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--html=", 7) == 0)
            file = argv[i] + 7;
        else
            args.push_back(argv[i]);
    }
    return file;
}

bool WritePage(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

bool RunBenchmarks(std::vector<char*>& args) {
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

} // namespace bench
