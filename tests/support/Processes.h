#pragma once
// Helpers of the tests that start the real programs: whether a tool is
// installed, a shell command's output, and waiting for a condition.
#include <array>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace testproc {

inline bool haveTool(const char* name) {
    const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Output of a command run through the shell (the test's own fixed commands).
inline std::string output(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        ::pclose(p);
    }
    return out;
}

inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

// Ends a program started in a process group of its own: SIGTERM, then
// SIGKILL when it has not ended within five seconds.
inline void stopGroup(pid_t pid) {
    if (pid <= 0) return;
    ::kill(-pid, SIGTERM);
    int status;
    if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) != 0; },
                 std::chrono::seconds(5))) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

} // namespace testproc
