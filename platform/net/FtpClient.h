#pragma once
// A blocking FTP client on libcurl: one control connection per client, kept
// open between calls. Every call waits for the server's answer; every failure
// raises ENetError with the server's last reply (or libcurl's reason).
//
// Folders: the client keeps the remote current folder itself (absolute, as the
// server reported it by PWD); names without "/" act in that folder. Texts are
// passed to the server byte for byte. CR, LF and NUL are refused in every
// argument, so no argument can add a command of its own.
//
// A control connection the server dropped is never silently replaced: the
// client notices it before a call (or after one that had to open a new
// connection), forgets the session and raises EFtpConnectionLost; Connected()
// is false from then on, and OnDisconnected does not run (only Disconnect()
// runs it).
#include "platform/rtl/Exception.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net {

KORVANE_EXCEPTION(ENetError, Exception)
KORVANE_EXCEPTION(EFtpConnectionLost, ENetError)

enum class TWorkMode { Read, Write };

class TFtpClient {
public:
    TFtpClient();
    ~TFtpClient();
    TFtpClient(const TFtpClient&) = delete;
    TFtpClient& operator=(const TFtpClient&) = delete;

    std::string Host;
    int Port = 21;
    std::string Username, Password;
    bool Passive = true;
    // Limits of one call: connecting, waiting for a reply, and a transfer that
    // moves nothing for that long.
    int ConnectTimeoutMs = 15000;
    int ReplyTimeoutMs = 30000;
    // The most a LIST reply may hold; a longer one fails the call.
    int64_t MaxListingBytes = 16 << 20;

    // Logs in and reads the current folder; then Connected() is true.
    void Connect();
    // Ends the session (a QUIT when the connection still stands); runs
    // OnDisconnected when a session was open.
    void Disconnect();
    // False once the server dropped the control connection.
    bool Connected();

    // Changes to path (absolute with a leading "/", else relative to the
    // current folder) and reads the folder back from the server.
    void ChangeDir(const std::string& path);
    // The current folder as the server reported it.
    const std::string& CurrentDir() const { return currentDir_; }
    // Asks the server again (PWD).
    std::string RetrieveCurrentDir();

    // LIST of the current folder with an optional specifier ("-la"); the reply
    // split into lines without their line ends.
    std::vector<std::string> List(const std::string& specifier = "");
    // Downloads a file of the current folder to a local file-system path. The
    // file appears complete or not at all (written beside it, then renamed).
    void Get(const std::string& remoteName, const std::string& localPath, bool overwrite = true);
    // Uploads a local file-system path under remoteName into the current folder.
    void Put(const std::string& localPath, const std::string& remoteName);
    void Delete(const std::string& remoteName);
    void Rename(const std::string& from, const std::string& to);
    void MakeDir(const std::string& name);
    // Sends one command and accepts any reply; returns the reply.
    std::string SendCmd(const std::string& command);
    // Text (ASCII) or binary (image) transfers; text is the default.
    void SetBinary(bool binary) { binary_ = binary; }
    bool Binary() const { return binary_; }
    // The last reply line the server sent.
    const std::string& LastReply() const { return lastReply_; }

    // Events, on the calling thread while a call runs.
    std::function<void()> OnDisconnected;
    std::function<void(TWorkMode mode, int64_t expected)> OnWorkBegin;
    std::function<void(TWorkMode mode, int64_t bytes)> OnWork;
    std::function<void(TWorkMode mode)> OnWorkEnd;
    // The control connection's raw text, line ends included; a password is
    // shown as "PASS ****".
    std::function<void(const std::string& text)> OnReceived, OnSent;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    std::string currentDir_;
    std::string lastReply_;
    bool binary_ = false;
    bool connected_ = false;
    friend struct Impl;
};

// "/a/b" + "c" -> "/a/b/c"; an absolute second part replaces the first; "."
// and ".." are resolved.
std::string JoinRemotePath(const std::string& folder, const std::string& path);
// CR, LF or NUL: not allowed in a command argument.
bool HasLineBreak(const std::string& text);

} // namespace net
