#include "shell/HandOver.h"

#include "platform/os/CommandChannel.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <sys/stat.h>

namespace {

class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::mkdir((tmp_ / "run").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (tmp_ / "run").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    // The first instance serves while the second start hands over.
    int handOver(TCommandServer& server, const std::vector<std::string>& params) {
        auto code = std::async(std::launch::async,
                               [&] { return HandOverCommandLine(params, tmp_.path(), 5000); });
        while (code.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            server.ServePending(50);
        return code.get();
    }

    TempFolder tmp_;
};

TEST_F(HandOverTest, SecondStartHandsItsCommandLineOver) {
    TempFolder::write(tmp_ / "Some File.html", "x");
    TCommandServer server(CommandWindowTitle);
    server.Listen();
    std::vector<std::string> received;
    server.OnCommand = [&](const TCommandMessage& m) { received.push_back(CommandText(m)); };

    EXPECT_EQ(handOver(server, {"Some", "File.html"}), 0);
    EXPECT_EQ(handOver(server, {}), 0);
    EXPECT_EQ(handOver(server, {"/hTekst"}), 0);
    EXPECT_EQ(received, (std::vector<std::string>{"/" + (tmp_ / "Some File.html"), "", "/hTekst"}));
}

TEST_F(HandOverTest, RefusedPathIsNotSent) {
    TempFolder::write(tmp_ / "日本.html", "x");
    TCommandServer server(CommandWindowTitle);
    server.Listen();
    int calls = 0;
    server.OnCommand = [&](const TCommandMessage&) { ++calls; };
    EXPECT_EQ(handOver(server, {"日本.html"}), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(HandOverTest, NobodyListening) {
    EXPECT_EQ(HandOverCommandLine({"x"}, tmp_.path(), 1000), 0);
}

} // namespace
