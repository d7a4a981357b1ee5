// libcurl is loaded on the first transfer, not at every start: linked into the
// program it brought some twenty-five libraries (TLS, Kerberos, LDAP, SSH...)
// whose loading and relocation cost about 8 ms of each start, though only the
// FTP and HTTP clients use it. The clients keep calling the usual curl_*
// functions; these definitions load the library once and forward to it. They
// are hidden so they never stand in for libcurl's own exports.
#include "platform/net/CurlLibrary.h"

#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>

#define KV_CURL_LOCAL __attribute__((visibility("hidden")))

namespace {

struct CurlApi {
    void* handle = nullptr;
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    char* (*easyEscape)(CURL*, const char*, int) = nullptr;
    void (*free)(void*) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;

    CurlApi() {
        handle = ::dlopen(net::CurlLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        const bool all = bind(globalInit, "curl_global_init") &&
                         bind(easyInit, "curl_easy_init") &&
                         bind(easySetopt, "curl_easy_setopt") &&
                         bind(easyPerform, "curl_easy_perform") &&
                         bind(easyGetinfo, "curl_easy_getinfo") &&
                         bind(easyCleanup, "curl_easy_cleanup") &&
                         bind(easyStrerror, "curl_easy_strerror") &&
                         bind(easyEscape, "curl_easy_escape") && bind(free, "curl_free") &&
                         bind(slistAppend, "curl_slist_append") &&
                         bind(slistFreeAll, "curl_slist_free_all");
        // A library missing any of them is not used at all: every call then
        // fails as if no handle could be made.
        if (!all) easyInit = nullptr;
    }

    template <class F>
    bool bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(::dlsym(handle, name));
        return fn != nullptr;
    }
    bool loaded() const { return easyInit != nullptr; }
};

// Loaded once, on first use, by whichever thread comes first.
const CurlApi& api() {
    static const CurlApi a;
    return a;
}

} // namespace

namespace net {

bool CurlLibraryAvailable() {
    return api().loaded();
}

} // namespace net

static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int));

extern "C" {

KV_CURL_LOCAL CURLcode curl_global_init(long flags) {
    return api().loaded() ? api().globalInit(flags) : CURLE_FAILED_INIT;
}

KV_CURL_LOCAL CURL* curl_easy_init(void) {
    return api().loaded() ? api().easyInit() : nullptr;
}

// The option and item are enums of int size: va_start after them is sound,
// as in libcurl itself, though compilers warn about enum parameters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"

// Every option takes one argument whose kind its number tells, as libcurl
// itself reads it.
KV_CURL_LOCAL CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
    if (!api().loaded()) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = api().easySetopt(curl, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_OFF_T)
        rc = api().easySetopt(curl, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_BLOB)
        rc = api().easySetopt(curl, option, va_arg(args, curl_off_t));
    else
        rc = api().easySetopt(curl, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

KV_CURL_LOCAL CURLcode curl_easy_perform(CURL* curl) {
    return api().loaded() ? api().easyPerform(curl) : CURLE_FAILED_INIT;
}

// Every item is read through one pointer.
KV_CURL_LOCAL CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
    if (!api().loaded()) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* out = va_arg(args, void*);
    va_end(args);
    return api().easyGetinfo(curl, info, out);
}

#pragma GCC diagnostic pop

KV_CURL_LOCAL void curl_easy_cleanup(CURL* curl) {
    if (api().loaded()) api().easyCleanup(curl);
}

KV_CURL_LOCAL const char* curl_easy_strerror(CURLcode code) {
    return api().loaded() ? api().easyStrerror(code) : "libcurl could not be loaded";
}

KV_CURL_LOCAL char* curl_easy_escape(CURL* curl, const char* text, int length) {
    return api().loaded() ? api().easyEscape(curl, text, length) : nullptr;
}

KV_CURL_LOCAL void curl_free(void* p) {
    if (api().loaded()) api().free(p);
}

KV_CURL_LOCAL curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return api().loaded() ? api().slistAppend(list, text) : nullptr;
}

KV_CURL_LOCAL void curl_slist_free_all(curl_slist* list) {
    if (api().loaded()) api().slistFreeAll(list);
}

} // extern "C"
