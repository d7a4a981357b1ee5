#pragma once
// A loopback HTTP server started by a test (tests/fixtures/http/server.py):
// the files of a folder, slow answers and chosen status codes.
#include "tests/support/Processes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testhttp {

class Server {
public:
    explicit Server(const std::string& root) {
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
            const std::string path = std::string(KORVANE_FIXTURES) + "/http/server.py";
            ::execl("/usr/bin/python3", "/usr/bin/python3", path.c_str(), root.c_str(),
                    (char*)nullptr);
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
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening on it: bound, read and closed again.
inline int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

} // namespace testhttp
