// The FTP client against a real server on loopback (pyftpdlib) and against a
// hostile one.
#include "platform/net/FtpClient.h"
#include "tests/support/FtpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using net::TFtpClient;

namespace {

using testftp::readFile;
using testftp::writeFile;

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testftp::havePyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
        root = fs::temp_directory_path() / ("korvane-ftp-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "root" / "www" / "sub");
        fs::create_directories(root / "local");
        writeFile(root / "root" / "www" / "a.html", "<p>a</p>\r\n");
        writeFile(root / "root" / "top.txt", "top");
        server = std::make_unique<testftp::Server>("ftpd.py", (root / "root").string());
        ASSERT_TRUE(server->Running());
        client.Host = "127.0.0.1";
        client.Port = server->Port();
        client.Username = "user";
        client.Password = "secret";
        client.OnReceived = [this](const std::string& t) { received += t; };
        client.OnSent = [this](const std::string& t) { sent += t; };
    }
    void TearDown() override {
        server.reset();
        fs::remove_all(root);
    }
    fs::path root;
    std::unique_ptr<testftp::Server> server;
    TFtpClient client;
    std::string received, sent;
};

TEST_F(FtpClientTest, WrongPasswordFailsWithTheServersReply) {
    client.Password = "wrong";
    try {
        client.Connect();
        FAIL() << "logged in with a wrong password";
    } catch (const net::ENetError& e) {
        EXPECT_NE(std::string(e.what()).find("530"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(client.Connected());
    EXPECT_NE(sent.find("PASS ****"), std::string::npos);
    EXPECT_EQ(sent.find("wrong"), std::string::npos);
}

TEST_F(FtpClientTest, LogsInListsAndChangesFolders) {
    client.Connect();
    EXPECT_TRUE(client.Connected());
    EXPECT_EQ(client.CurrentDir(), "/");
    EXPECT_NE(sent.find("USER user"), std::string::npos);
    EXPECT_NE(sent.find("PASS ****"), std::string::npos);
    EXPECT_EQ(sent.find("secret"), std::string::npos);
    EXPECT_NE(received.find("230"), std::string::npos);
    client.ChangeDir("www");
    EXPECT_EQ(client.CurrentDir(), "/www");
    EXPECT_EQ(client.RetrieveCurrentDir(), "/www");
    const auto lines = client.List();
    ASSERT_EQ(lines.size(), 2u);
    bool sawFile = false, sawDir = false;
    for (const auto& l : lines) {
        sawFile |= l[0] == '-' && l.find("a.html") != std::string::npos;
        sawDir |= l[0] == 'd' && l.find("sub") != std::string::npos;
    }
    EXPECT_TRUE(sawFile && sawDir);
    EXPECT_THROW(client.ChangeDir("/missing"), net::ENetError);
    EXPECT_EQ(client.CurrentDir(), "/www");
    client.ChangeDir("/");
    EXPECT_EQ(client.List("-la").size(), 2u);
}

TEST_F(FtpClientTest, TransfersRenamesDeletesAndMakesFolders) {
    client.Connect();
    client.ChangeDir("/www");
    client.SetBinary(true);
    std::vector<std::string> events;
    client.OnWorkBegin = [&](net::TWorkMode m, int64_t size) {
        events.push_back(std::string(m == net::TWorkMode::Read ? "rb" : "wb") + std::to_string(size));
    };
    client.OnWorkEnd = [&](net::TWorkMode m) { events.push_back(m == net::TWorkMode::Read ? "re" : "we"); };
    client.Get("a.html", (root / "local" / "a.html").string());
    EXPECT_EQ(readFile(root / "local" / "a.html"), "<p>a</p>\r\n");
    writeFile(root / "local" / "b.html", std::string(100000, 'b'));
    client.Put((root / "local" / "b.html").string(), "b.html");
    EXPECT_EQ(readFile(root / "root" / "www" / "b.html"), std::string(100000, 'b'));
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "rb10");
    EXPECT_EQ(events[1], "re");
    EXPECT_EQ(events[2], "wb100000");
    EXPECT_EQ(events[3], "we");

    client.Rename("b.html", "c.html");
    EXPECT_FALSE(fs::exists(root / "root" / "www" / "b.html"));
    EXPECT_TRUE(fs::exists(root / "root" / "www" / "c.html"));
    client.MakeDir("nowy");
    EXPECT_TRUE(fs::is_directory(root / "root" / "www" / "nowy"));
    client.Delete("c.html");
    EXPECT_FALSE(fs::exists(root / "root" / "www" / "c.html"));
    EXPECT_THROW(client.Delete("c.html"), net::ENetError);
    // A missing file fails and leaves no partial file behind.
    EXPECT_THROW(client.Get("missing.html", (root / "local" / "m.html").string()), net::ENetError);
    EXPECT_FALSE(fs::exists(root / "local" / "m.html"));
    EXPECT_FALSE(fs::exists(root / "local" / "m.html.part~"));
}

TEST_F(FtpClientTest, CommandsAcceptAnyReplyAndKeepTheFolder) {
    client.Connect();
    client.ChangeDir("/www");
    EXPECT_EQ(client.SendCmd("NOOP").substr(0, 3), "200");
    EXPECT_EQ(client.SendCmd("BOGUS").substr(0, 3), "500");
    EXPECT_EQ(client.SendCmd("SITE CHMOD 600 a.html").substr(0, 3), "200");
    EXPECT_EQ(fs::status(root / "root" / "www" / "a.html").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A CWD sent by hand does not move where the next command acts.
    client.SendCmd("CWD /");
    client.Delete("a.html");
    EXPECT_FALSE(fs::exists(root / "root" / "www" / "a.html"));
    EXPECT_TRUE(fs::exists(root / "root" / "top.txt"));
}

TEST_F(FtpClientTest, LineBreaksInArgumentsAreRefused) {
    client.Connect();
    client.ChangeDir("/www");
    for (const std::string& bad : {std::string("a.html\r\nDELE top.txt"), std::string("x\ny"),
                                  std::string("x\0y", 3)}) {
        EXPECT_THROW(client.Delete(bad), net::ENetError);
        EXPECT_THROW(client.Rename("a.html", bad), net::ENetError);
        EXPECT_THROW(client.SendCmd("SITE CHMOD 777 " + bad), net::ENetError);
        EXPECT_THROW(client.MakeDir(bad), net::ENetError);
        EXPECT_THROW(client.ChangeDir(bad), net::ENetError);
    }
    EXPECT_TRUE(fs::exists(root / "root" / "top.txt"));
    EXPECT_TRUE(fs::exists(root / "root" / "www" / "a.html"));
}

TEST_F(FtpClientTest, ADroppedConnectionIsReportedNotReplaced) {
    client.Connect();
    client.ChangeDir("/www");
    bool disconnectedEvent = false;
    client.OnDisconnected = [&] { disconnectedEvent = true; };
    server->DropSessions();
    EXPECT_TRUE(testproc::waitFor([&] { return !client.Connected(); }, std::chrono::seconds(5)));
    EXPECT_THROW(client.Delete("a.html"), net::EFtpConnectionLost);
    EXPECT_TRUE(fs::exists(root / "root" / "www" / "a.html"));
    EXPECT_FALSE(disconnectedEvent);
    // A new session works.
    client.Connect();
    EXPECT_TRUE(client.Connected());
    client.Disconnect();
    EXPECT_TRUE(disconnectedEvent);
    EXPECT_FALSE(client.Connected());
}

TEST(FtpPaths, JoinRemotePath) {
    struct Case {
        const char *folder, *path, *joined;
    } cases[] = {{"/", "www", "/www"},       {"/www", "sub", "/www/sub"}, {"/www", "/x", "/x"},
                 {"/www/sub", "..", "/www"}, {"/", "..", "/"},           {"/www", "./a//b/", "/www/a/b"}};
    for (const auto& c : cases) EXPECT_EQ(net::JoinRemotePath(c.folder, c.path), c.joined) << c.path;
}

class HostileServer : public ::testing::Test {
protected:
    void start(const char* mode, bool connect = true) {
        server = std::make_unique<testftp::Server>("hostile_ftpd.py", mode);
        ASSERT_TRUE(server->Running());
        client.Host = "127.0.0.1";
        client.Port = server->Port();
        client.Username = "u";
        client.Password = "p";
        client.ReplyTimeoutMs = 2000;
        client.MaxListingBytes = 1 << 20;
        if (connect) client.Connect();
    }
    std::unique_ptr<testftp::Server> server;
    TFtpClient client;
};

TEST_F(HostileServer, AnEndlessListingFails) {
    start("endless");
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_THROW(client.List(), net::ENetError);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
}

TEST_F(HostileServer, AMegabyteReplyLineFailsOrIsCut) {
    start("longline", false);
    std::string log;
    client.OnReceived = [&](const std::string& t) { log += t; };
    // The line fails the login's folder read, or is passed on whole.
    try {
        client.Connect();
        client.RetrieveCurrentDir();
    } catch (const net::ENetError&) {
        EXPECT_FALSE(client.Connected());
    }
}

TEST_F(HostileServer, AFolderWithALineBreakNeverReachesACommand) {
    start("crpwd", false);
    std::string sent;
    client.OnSent = [&](const std::string& t) { sent += t; };
    try {
        client.Connect();
        EXPECT_EQ(client.CurrentDir(), "/");
        client.SendCmd("NOOP");
        client.ChangeDir("/");
    } catch (const net::ENetError&) {
    }
    EXPECT_EQ(sent.find("DELE"), std::string::npos) << sent;
}

TEST_F(HostileServer, ASilentServerTimesOut) {
    start("silent");
    const fs::path f = fs::temp_directory_path() / ("korvane-silent-" + std::to_string(::getpid()));
    writeFile(f, "x");
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_THROW(client.Put(f.string(), "x.html"), net::ENetError);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
    fs::remove(f);
}

} // namespace
