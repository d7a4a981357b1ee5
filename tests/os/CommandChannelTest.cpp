#include "platform/os/CommandChannel.h"

#include "platform/rtl/Exception.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const Title = "Korvane PRO";

class CommandChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = tmp_ / "run";
        ::mkdir(runtime_.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    // Sends from another thread while this one serves, as two processes would.
    TSendResult sendServing(TCommandServer& server, const std::string& command,
                            int timeoutMs = 5000, uint32_t id = CommandMessageId) {
        auto sent = std::async(std::launch::async, [&] {
            return SendCommandMessage(Title, MakeCommandMessage(command), timeoutMs, id);
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            server.ServePending(50);
        return sent.get();
    }

    TempFolder tmp_;
    std::string runtime_;
};

TEST(CommandMessage, RecordLayout) {
    const auto bytes = EncodeCommandMessage(MakeCommandMessage("/hABC"));
    ASSERT_EQ(bytes.size(), 260u);
    EXPECT_EQ(bytes[0], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 1, 5), "/hABC");
    EXPECT_EQ(bytes[6], 0);
    EXPECT_EQ(bytes[256], 32);
    EXPECT_EQ(bytes[257], 0);
    EXPECT_EQ(bytes[258], 0);
    EXPECT_EQ(bytes[259], 0);
    EXPECT_EQ(CommandMessageId, 3232u);

    const TCommandMessage back = DecodeCommandMessage(bytes.data());
    EXPECT_EQ(CommandText(back), "/hABC");
    EXPECT_EQ(back.Tail, 32);
}

TEST(CommandMessage, CommandIsCutTo255Characters) {
    const std::string longText(300, 'x');
    const TCommandMessage m = MakeCommandMessage(longText);
    EXPECT_EQ(m.Length, 255);
    EXPECT_EQ(CommandText(m), std::string(255, 'x'));
    EXPECT_EQ(MakeCommandMessage("").Length, 0);
    EXPECT_EQ(CommandText(MakeCommandMessage(std::string(255, 'y'))), std::string(255, 'y'));
}

TEST(CommandMessage, OnlyLengthCharactersCount) {
    auto bytes = EncodeCommandMessage(MakeCommandMessage("ab"));
    bytes[3] = 'Z'; // garbage after the text is never read
    EXPECT_EQ(CommandText(DecodeCommandMessage(bytes.data())), "ab");
}

TEST_F(CommandChannelTest, CommandArrivesAndTheSenderWaitsForItsHandling) {
    TCommandServer server(Title);
    server.Listen();
    EXPECT_EQ(server.Path(), runtime_ + "/Korvane PRO");
    struct stat st;
    ASSERT_EQ(::stat(server.Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::string received;
    std::atomic<bool> handled{false};
    server.OnCommand = [&](const TCommandMessage& m) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        received = CommandText(m);
        handled = true;
    };
    auto sent = std::async(std::launch::async, [&] {
        const TSendResult r = SendCommandMessage(Title, MakeCommandMessage("/hZażółć"));
        // The send returns only after the handler finished.
        EXPECT_TRUE(handled.load());
        return r;
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        server.ServePending(50);
    EXPECT_EQ(sent.get(), TSendResult::Delivered);
    EXPECT_EQ(received, "/hZażółć");
}

TEST_F(CommandChannelTest, EmptyCommandIsDelivered) {
    TCommandServer server(Title);
    server.Listen();
    int calls = 0;
    std::string received = "x";
    server.OnCommand = [&](const TCommandMessage& m) {
        ++calls;
        received = CommandText(m);
    };
    EXPECT_EQ(sendServing(server, ""), TSendResult::Delivered);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, "");
}

TEST_F(CommandChannelTest, NoReceiver) {
    EXPECT_EQ(SendCommandMessage(Title, MakeCommandMessage("x"), 1000), TSendResult::NoReceiver);
    EXPECT_FALSE(CommandWindowExists(Title));
}

TEST_F(CommandChannelTest, StaleSocketOfADeadInstanceIsReplaced) {
    {
        // A socket file nobody listens on any more.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string path = runtime_ + "/Korvane PRO";
        std::strcpy(addr.sun_path, path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    EXPECT_EQ(SendCommandMessage(Title, MakeCommandMessage("x"), 1000), TSendResult::NoReceiver);
    TCommandServer server(Title);
    server.Listen();
    int calls = 0;
    server.OnCommand = [&](const TCommandMessage&) { ++calls; };
    EXPECT_EQ(sendServing(server, "x"), TSendResult::Delivered);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommandChannelTest, SocketIsRemovedWhenTheServerEnds) {
    std::string path;
    {
        TCommandServer server(Title);
        server.Listen();
        path = server.Path();
        EXPECT_TRUE(CommandWindowExists(Title));
    }
    struct stat st;
    EXPECT_NE(::stat(path.c_str(), &st), 0);
}

TEST_F(CommandChannelTest, SenderGivesUpAndTheReceiverLivesOn) {
    TCommandServer server(Title);
    server.Listen();
    std::vector<std::string> received;
    server.OnCommand = [&](const TCommandMessage& m) {
        if (CommandText(m) == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(700));
        received.push_back(CommandText(m));
    };
    EXPECT_EQ(sendServing(server, "slow", 200), TSendResult::TimedOut);
    // The answer went to a closed connection; this process is still here.
    EXPECT_EQ(sendServing(server, "next"), TSendResult::Delivered);
    EXPECT_EQ(received, (std::vector<std::string>{"slow", "next"}));
}

TEST_F(CommandChannelTest, RecordWithAnotherIdentifierIsAnsweredButNotHandled) {
    TCommandServer server(Title);
    server.Listen();
    int calls = 0;
    server.OnCommand = [&](const TCommandMessage&) { ++calls; };
    EXPECT_EQ(sendServing(server, "/hx", 5000, 1234), TSendResult::Delivered);
    EXPECT_EQ(calls, 0);
}

TEST_F(CommandChannelTest, HandlerErrorReachesOnErrorAfterTheAnswer) {
    TCommandServer server(Title);
    server.Listen();
    server.OnCommand = [](const TCommandMessage&) { throw EFOpenError("Cannot open file"); };
    std::string message;
    server.OnError = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception& ex) {
            message = ex.Message();
        }
    };
    EXPECT_EQ(sendServing(server, "/fmissing"), TSendResult::Delivered);
    EXPECT_EQ(message, "Cannot open file");
}

TEST_F(CommandChannelTest, ProbeDoesNotHoldTheReceiver) {
    TCommandServer server(Title);
    server.Listen();
    EXPECT_TRUE(CommandWindowExists(Title));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(server.ServePending(0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(CommandChannelTest, PeerOfAnotherUserIsNotHeard) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    TCommandServer server(Title);
    server.Listen();
    // Open the way to the socket so that only the peer check stands between.
    ::chmod(tmp_.path().c_str(), 0711);
    ::chmod(runtime_.c_str(), 0711);
    ::chmod(server.Path().c_str(), 0666);
    int calls = 0;
    server.OnCommand = [&](const TCommandMessage&) { ++calls; };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strcpy(addr.sun_path, server.Path().c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(4);
        unsigned char packet[268] = {};
        packet[0] = 0xA0;
        packet[1] = 0x0C;
        packet[4] = 4;
        packet[5] = 1;
        packet[8] = 2;
        packet[9] = '/';
        packet[10] = 'h';
        // The receiver may close before the record is even written.
        (void)::send(fd, packet, sizeof packet, MSG_NOSIGNAL);
        unsigned char answer;
        ::_exit(::recv(fd, &answer, 1, 0) == 1 ? 6 : 0); // closed unanswered
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) server.ServePending(50);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(calls, 0);
}

} // namespace
