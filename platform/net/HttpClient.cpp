#include "platform/net/HttpClient.h"

#include "platform/rtl/Exception.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace net {

namespace {

size_t append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

void THttpClient::Get(const std::string& url) {
    request(url, false);
}

void THttpClient::Head(const std::string& url) {
    request(url, true);
}

void THttpClient::request(const std::string& url, bool headOnly) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw Exception("HTTP: libcurl");
    Body.clear();
    Header.clear();
    StatusCode = 0;
    CURL* c = curl.get();
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, TimeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &Body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, append);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &Header);
    if (headOnly) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    if (!UserName.empty() || !Password.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, UserName.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, Password.c_str());
    }
    if (!Proxy.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, Proxy.c_str());
        if (ProxyPort > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, long(ProxyPort));
    } else {
        // No proxy from the environment either: only the one the script sets.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &StatusCode);
    if (rc != CURLE_OK)
        throw Exception(std::string("HTTP: ") + (error[0] ? error : curl_easy_strerror(rc)));
}

} // namespace net
