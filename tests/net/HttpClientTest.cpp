// The HTTP client against a loopback server started by the test.
#include "platform/net/HttpClient.h"
#include "tests/os/TempFolder.h"
#include "tests/support/HttpServer.h"

#include <gtest/gtest.h>

using net::EHttpError;
using net::THttpClient;
using net::THttpFailure;

namespace {

THttpFailure failureOf(THttpClient& c, const std::string& url) {
    try {
        c.Get(url);
    } catch (const EHttpError& e) {
        return e.Kind;
    }
    ADD_FAILURE() << "no failure for " << url;
    return THttpFailure::Other;
}

} // namespace

TEST(HttpClient, GetKeepsTheBodyByteForByteAndReportsProgress) {
    TempFolder tmp;
    std::string page = "<html>\r\n\xb1\xea\n\0x\r";
    page.push_back('\0');
    page += std::string(5000, 'z');
    TempFolder::write(tmp / "a.html", page);
    testhttp::Server server(tmp.path());
    ASSERT_GT(server.Port(), 0);
    THttpClient c;
    int connected = 0;
    int64_t last = 0;
    c.OnConnected = [&] { ++connected; };
    c.OnPacketRecvd = [&](int64_t n, int64_t) { last = n; };
    c.Get(server.Base() + "a.html");
    EXPECT_EQ(c.Body, page);
    EXPECT_EQ(c.StatusCode, 200);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(last, static_cast<int64_t>(page.size()));

    // A redirect is followed; HEAD gives the headers without a body.
    c.Get(server.Base() + "redirect/a.html");
    EXPECT_EQ(c.Body, page);
    c.Head(server.Base() + "a.html");
    EXPECT_TRUE(c.Body.empty());
    EXPECT_NE(c.Header.find("Content-Length: " + std::to_string(page.size())), std::string::npos);
}

TEST(HttpClient, FailuresHaveTheirKinds) {
    TempFolder tmp;
    testhttp::Server server(tmp.path());
    ASSERT_GT(server.Port(), 0);
    THttpClient c;
    c.Get(server.Base() + "missing.html");
    EXPECT_EQ(c.StatusCode, 404) << "an error status answers by default";
    EXPECT_EQ(c.Body, "not found");
    c.FailOnErrorStatus = true;
    try {
        c.Get(server.Base() + "missing.html");
        FAIL() << "404 taken as success";
    } catch (const EHttpError& e) {
        EXPECT_EQ(e.Kind, THttpFailure::Status);
        EXPECT_EQ(e.Status, 404);
        EXPECT_EQ(e.Message().rfind("HTTP/1.", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("404"), std::string::npos);
    }
    EXPECT_EQ(failureOf(c, "http://127.0.0.1:" + std::to_string(testhttp::closedPort()) + "/"),
              THttpFailure::ConnectFailed);
    EXPECT_EQ(failureOf(c, "http://no-such-host.invalid/"), THttpFailure::HostNotFound);
    // Through a proxy host that does not exist.
    c.Proxy = "no-such-proxy.invalid";
    c.ProxyPort = 8080;
    EXPECT_EQ(failureOf(c, server.Base()), THttpFailure::HostNotFound);
    // Other schemes are not fetched.
    c.Proxy.clear();
    EXPECT_EQ(failureOf(c, "file:///etc/passwd"), THttpFailure::Other);
}

TEST(HttpClient, AbortFromTheProgressEventEndsASlowTransfer) {
    TempFolder tmp;
    TempFolder::write(tmp / "big.html", std::string(2000, 'a'));
    testhttp::Server server(tmp.path());
    ASSERT_GT(server.Port(), 0);
    THttpClient c;
    c.OnPacketRecvd = [&](int64_t n, int64_t) {
        if (n >= 16) c.Abort();
    };
    EXPECT_EQ(failureOf(c, server.Base() + "slow/big.html"), THttpFailure::Aborted);
    EXPECT_LT(c.Body.size(), 2000u);
}

TEST(HttpClient, SendsTheQueryAsGivenWithCredentials) {
    TempFolder tmp;
    TempFolder::write(tmp / "v.txt", "4.3");
    testhttp::Server server(tmp.path());
    THttpClient c;
    c.UserName = "jan";
    c.Password = "tajne";
    c.Get(server.Base() + "v.txt?a=%20b&c");
    EXPECT_EQ(c.Body, "4.3");
    EXPECT_EQ(TempFolder::read(tmp / "requests.log"), "/v.txt?a=%20b&c\n");
}
