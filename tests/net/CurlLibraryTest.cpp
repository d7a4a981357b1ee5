// The transfer library is loaded by the first transfer, not with the program.
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpClient.h"
#include "tests/os/TempFolder.h"
#include "tests/support/HttpServer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

bool curlMapped() {
    void* h = ::dlopen(net::CurlLibraryName, RTLD_LAZY | RTLD_NOLOAD);
    if (h) ::dlclose(h);
    return h != nullptr;
}

// Runs in a process of its own (the death test starts the test binary afresh),
// so no earlier test has loaded the library yet.
int firstTransfer(const std::string& folder) {
    if (curlMapped()) return 1;
    testhttp::Server server(folder);
    net::THttpClient c;
    c.Get(server.Base() + "a.html");
    if (!curlMapped()) return 2;
    if (c.StatusCode != 200 || c.Body != "ok\r\n") return 3;
    if (!net::CurlLibraryAvailable()) return 4;
    return 0;
}

// The server is gone before the process ends, so it holds no pipe of the test's.
[[noreturn]] void firstTransferInFreshProcess(const std::string& folder) {
    std::_Exit(firstTransfer(folder));
}

} // namespace

TEST(CurlLibrary, LoadedByTheFirstTransfer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder tmp;
    TempFolder::write(tmp / "a.html", "ok\r\n");
    EXPECT_EXIT(firstTransferInFreshProcess(tmp.path()), ::testing::ExitedWithCode(0), "")
        << "1: mapped before any transfer, 2: not mapped after one, 3: wrong answer, "
           "4: reported missing";
}
