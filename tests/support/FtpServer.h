#pragma once
// A loopback FTP server started by a test: pyftpdlib (user "user", password
// "secret") on a fresh root folder, or the hostile server of the fixtures.
// Both run under the system interpreter, where the Debian package installs.
#include "tests/support/Processes.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testftp {

constexpr const char* Python = "/usr/bin/python3";

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

inline bool havePyftpdlib() {
    return std::system("/usr/bin/python3 -c 'import pyftpdlib' >/dev/null 2>&1") == 0;
}

class Server {
public:
    // script: a file of tests/fixtures/ftp; arg: its first argument.
    Server(const std::string& script, const std::string& arg) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            const std::string path = std::string(KORVANE_FIXTURES) + "/ftp/" + script;
            ::execl(Python, Python, path.c_str(), arg.c_str(), (char*)nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string line;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fds[0]);
        port_ = line.empty() ? 0 : std::atoi(line.c_str());
    }
    ~Server() { testproc::stopGroup(pid_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    int Port() const { return port_; }
    bool Running() const { return port_ > 0; }
    // pyftpdlib's server drops every open session.
    void DropSessions() const { ::kill(pid_, SIGUSR1); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace testftp
