#pragma once
// A loopback HTTP server started by a test (tests/fixtures/http/files.py):
// the files of a folder, slow answers and chosen status codes. It starts as
// the FTP fixtures do.
#include "tests/support/FtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace testhttp {

class Server {
public:
    explicit Server(const std::string& root) : server_("../http/files.py", root) {}
    int Port() const { return server_.Port(); }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

private:
    testftp::Server server_;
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
