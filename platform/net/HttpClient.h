#pragma once
// A blocking HTTP client: GET and HEAD with optional Basic credentials and a
// proxy. Every request has a time-out, so a server that never answers ends it
// with an error. The password goes only into the request's authorization; no
// message or log carries it.
#include <string>

namespace net {

class THttpClient {
public:
    std::string Proxy;
    int ProxyPort = 0;
    std::string UserName;
    std::string Password;
    long TimeoutMs = 30000;

    // Fill Body (GET) or Header (HEAD) with the answer; an HTTP error status
    // still answers its body and header. Raise net::EHttpError when no answer
    // came (refused, timed out, bad URL).
    void Get(const std::string& url);
    void Head(const std::string& url);

    std::string Body;
    std::string Header;
    long StatusCode = 0;

private:
    void request(const std::string& url, bool headOnly);
};

} // namespace net
