#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <exception>
#include <mutex>

namespace net {

struct HttpCallbacks {
    THttpClient* client;
    CURL* curl;
    std::exception_ptr failure; // thrown by an event handler

    void connectedOnce() {
        if (client->connected_) return;
        client->connected_ = true;
        if (client->OnConnected) client->OnConnected();
    }

    static size_t onBody(char* data, size_t size, size_t n, void* self) {
        auto* c = static_cast<HttpCallbacks*>(self);
        c->client->Body.append(data, size * n);
        return size * n;
    }

    static size_t onHeader(char* data, size_t size, size_t n, void* self) {
        auto* c = static_cast<HttpCallbacks*>(self);
        std::string line(data, size * n);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after a redirect or "100 Continue"): its own headers.
            c->client->Header.clear();
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            c->client->statusLine_ = line;
        }
        c->client->Header.append(data, size * n);
        return size * n;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* c = static_cast<HttpCallbacks*>(self);
        try {
            curl_off_t connectTime = 0;
            if (!c->client->connected_ &&
                curl_easy_getinfo(c->curl, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK &&
                connectTime > 0)
                c->connectedOnce();
            if (now != c->client->reported_ && now > 0) {
                c->client->reported_ = now;
                if (c->client->OnPacketRecvd) c->client->OnPacketRecvd(now, total);
            }
            if (c->client->OnWork) c->client->OnWork();
        } catch (...) {
            c->failure = std::current_exception();
            return 1;
        }
        return c->client->aborted_ ? 1 : 0;
    }
};

void THttpClient::Get(const std::string& url) {
    request(url, false);
}

void THttpClient::Head(const std::string& url) {
    request(url, true);
}

void THttpClient::request(const std::string& url, bool head) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Body.clear();
    Header.clear();
    statusLine_.clear();
    StatusCode = 0;
    aborted_ = false;
    connected_ = false;
    reported_ = -1;
    if (HasLineBreak(url)) throw EHttpError(THttpFailure::Other, "HTTP: line break in the address");

    CURL* curl = curl_easy_init();
    if (!curl) throw EHttpError(THttpFailure::Other, "HTTP: no libcurl handle");
    struct Cleanup {
        CURL* c;
        ~Cleanup() { curl_easy_cleanup(c); }
    } cleanup{curl};
    HttpCallbacks cb{this, curl, nullptr};
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ConnectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, TimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(StallTimeoutMs / 1000 + 1));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpCallbacks::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &cb);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpCallbacks::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &cb);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpCallbacks::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cb);
    if (head) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    // No proxy from the environment either: the dialog's setting is the one that counts.
    curl_easy_setopt(curl, CURLOPT_PROXY, Proxy.empty() ? "" : Proxy.c_str());
    if (!Proxy.empty() && ProxyPort > 0)
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(ProxyPort));
    if (!UserName.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, UserName.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, Password.c_str());
    }

    const CURLcode rc = curl_easy_perform(curl);
    if (cb.failure) std::rethrow_exception(cb.failure);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &StatusCode);
    if (rc == CURLE_OK) {
        cb.connectedOnce();
        if (FailOnErrorStatus && StatusCode >= 400)
            throw EHttpError(THttpFailure::Status, statusLine_, static_cast<int>(StatusCode));
        return;
    }
    const std::string reason = error[0] ? error : curl_easy_strerror(rc);
    switch (rc) {
    case CURLE_ABORTED_BY_CALLBACK:
        throw EHttpError(THttpFailure::Aborted, "HTTP: aborted");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        throw EHttpError(THttpFailure::HostNotFound, reason);
    case CURLE_COULDNT_CONNECT:
        throw EHttpError(THttpFailure::ConnectFailed, reason);
    default:
        throw EHttpError(THttpFailure::Other, reason);
    }
}

} // namespace net
