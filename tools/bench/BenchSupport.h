#pragma once
// What the benchmark programs share: the generator behind their pages, the
// timing of an external program run beside ours, and the command line.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// A fixed pseudo-random sequence, so every run builds the same page.
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed) {}
    unsigned next(unsigned bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((state >> 33) % bound);
    }
};

// count words picked from the list, separated by blanks.
template <size_t N>
void AppendWords(std::string& out, Random& r, const char* const (&list)[N], unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += list[r.next(unsigned(N))];
    }
}

// A table of 3 rows by 4 cells of two words each, lines joined by CR LF; a
// cell opens with cellOpen, then the column number and "'>".
template <size_t N>
void AppendTable(std::string& out, Random& r, const char* cellOpen, const char* const (&list)[N]) {
    out += "<table border=\"0\" cellpadding=2 width=\"100%\">\r\n";
    for (int row = 0; row < 3; ++row) {
        out += "<tr>";
        for (int col = 0; col < 4; ++col) {
            out += cellOpen + std::to_string(col) + "'>";
            AppendWords(out, r, list, 2);
            out += "</td>";
        }
        out += "</tr>\r\n";
    }
    out += "</table>\r\n";
}

// A mixed Windows-1250 page of about size bytes, lines joined by CR LF: HTML
// with embedded CSS, JavaScript, PHP and ASP blocks, the same for every run.
std::string MixedPage(size_t size);

// Ours against a peer on the same input: runs times each, alternating so a
// change of the machine's load falls on both; the medians. A negative
// result of the peer (could not run) ends its series, and peer is negative.
struct Pair {
    double ours = -1;
    double peer = -1;
};
Pair MedianAlternating(int runs, const std::function<double()>& ours,
                       const std::function<double()>& peer);
double Median(std::vector<double> values);
// "ours  peer  ratio" in one line; the peer as not run when it is negative.
void PrintPair(const char* what, const char* peerName, const Pair& p);

double Seconds(std::chrono::steady_clock::duration d);
double Megabytes(size_t bytes);

// The best (lowest) of runs calls of once; a negative result (could not
// run) ends the series and is the answer.
double BestOf(int runs, const std::function<double()>& once);

// Runs argv[0], found in PATH, with the arguments (no shell), its output and
// messages discarded. Answers its exit code: 127 when it could not be
// started, -1 when it could not be forked or did not exit normally.
int RunQuiet(const std::vector<std::string>& argv);
// The same, timed: the wall time in seconds; exitCode gets what RunQuiet answers.
double TimeQuiet(const std::vector<std::string>& argv, int& exitCode);

// Takes "--html=FILE" out of the command line: the file, defaultName in the
// temporary folder when none is given. The other arguments go to args.
std::string HtmlFileOption(int argc, char** argv, const char* defaultName,
                           std::vector<char*>& args);
// Writes the page to file byte for byte; false, with a message, when it cannot.
bool WritePage(const std::string& file, const std::string& text);
// Google Benchmark on args: false when it did not understand an argument.
bool RunBenchmarks(std::vector<char*>& args);

} // namespace bench
