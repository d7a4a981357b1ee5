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
