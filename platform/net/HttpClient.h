#pragma once
// A blocking HTTP client on libcurl: GET and HEAD of one address (http:// or
// https://), through an optional proxy, with an optional user and password.
// Redirects are followed. The events run on the calling thread while a
// request runs, so a handler may pump the user interface's events and call
// Abort() from there.
//
// A request that got no answer raises EHttpError with its kind; a status of
// 400 and above still answers its body and header, unless FailOnErrorStatus,
// when it fails too (kind Status) with the server's status line. The body is
// kept byte for byte; the password goes only into the request.
#include "platform/net/FtpClient.h"

#include <cstdint>
#include <functional>
#include <string>

namespace net {

enum class THttpFailure { HostNotFound, ConnectFailed, Status, Aborted, Other };

class EHttpError : public ENetError {
public:
    EHttpError(THttpFailure kind, const std::string& message, int status = 0)
        : ENetError(message), Kind(kind), Status(status) {}
    const char* ClassName() const noexcept override { return "EHttpError"; }
    THttpFailure Kind;
    int Status;
};

class THttpClient {
public:
    // Empty: no proxy.
    std::string Proxy;
    int ProxyPort = 0; // 0: libcurl's default
    std::string UserName, Password;
    // The whole request at most (0: no limit), connecting at most.
    long TimeoutMs = 30000;
    int ConnectTimeoutMs = 15000;
    // A transfer that moves nothing for that long fails.
    int StallTimeoutMs = 60000;
    bool FailOnErrorStatus = false;

    void Get(const std::string& url);
    void Head(const std::string& url);
    // Ends the running request (from an event handler); it fails as Aborted.
    void Abort() { aborted_ = true; }

    // Of the last request.
    std::string Body;
    std::string Header;
    long StatusCode = 0;
    const std::string& StatusLine() const { return statusLine_; }

    std::function<void()> OnConnected;
    // Bytes of the body received so far, and the whole size (0 when unknown).
    std::function<void(int64_t received, int64_t total)> OnPacketRecvd;
    // At every progress tick of the transfer, also while nothing arrives.
    std::function<void()> OnWork;

private:
    void request(const std::string& url, bool head);
    std::string statusLine_;
    bool aborted_ = false;
    bool connected_ = false;
    int64_t reported_ = -1;
    friend struct HttpCallbacks;
};

} // namespace net
