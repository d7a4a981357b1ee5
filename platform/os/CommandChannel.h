#pragma once
// The command window: other processes of this user hand the running editor a
// command through a Unix-domain socket named after the window title, in the
// user's runtime folder. One connection carries one record: the data identifier
// and the record's size as two 32-bit little-endian integers, then the record.
// The receiver answers one byte when it has handled the command, so a send
// returns only after the command ran, as a synchronous window message does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QSocketNotifier;

// The title of the running editor's command window (the socket's name), which
// its second start and the image-map editor send to.
extern const char* const CommandWindowTitle; // "Korvane PRO"

constexpr uint32_t CommandMessageId = 3232;
constexpr uint32_t CommandMessageSize = 260;

// A short string (length byte first, up to 255 Windows-1250 characters), then at
// offset 256 a 32-bit integer that senders set to 32 and nobody reads.
struct TCommandMessage {
    uint8_t Length = 0;
    char Command[255] = {};
    int32_t Tail = 32;
};
static_assert(sizeof(TCommandMessage) == CommandMessageSize);
static_assert(offsetof(TCommandMessage, Tail) == 256);

// The record for a command cut to its first 255 characters; Tail 32.
TCommandMessage MakeCommandMessage(std::string_view command);
// The command's text: the first Length characters.
std::string CommandText(const TCommandMessage& message);
// The record as sent, Tail little-endian; and back.
std::array<unsigned char, CommandMessageSize> EncodeCommandMessage(const TCommandMessage& message);
TCommandMessage DecodeCommandMessage(const unsigned char* bytes);

// The socket of the window titled title: <runtime folder>/<title>.
std::string CommandSocketPath(std::string_view title);

enum class TSendResult {
    Delivered,  // the receiver handled the command
    NoReceiver, // no editor of this user runs
    TimedOut,   // the receiver did not answer in time; the sender gives up
    Failed      // the connection broke, or the receiver refused the record
};
// Sends message (data identifier dataId) to the window titled title and waits up
// to timeoutMs for the receiver's answer.
TSendResult SendCommandMessage(std::string_view title, const TCommandMessage& message,
                               int timeoutMs = 60000, uint32_t dataId = CommandMessageId);
// True when a receiver listens under title (a connection that carries nothing).
bool CommandWindowExists(std::string_view title);

// The receiving side, created once by the running editor.
class TCommandServer {
public:
    explicit TCommandServer(std::string title);
    ~TCommandServer();
    TCommandServer(const TCommandServer&) = delete;
    TCommandServer& operator=(const TCommandServer&) = delete;

    // Makes the socket (mode 0600). The caller holds the single-instance lock, so
    // a socket file left behind by a dead instance is removed first. Ignores
    // SIGPIPE, so a sender that gave up never ends this process. Raises EOSError.
    void Listen();
    bool Listening() const { return fd_ >= 0; }
    int Handle() const { return fd_; }
    const std::string& Path() const { return path_; }

    // Serves the connections waiting now, after waiting up to timeoutMs for the
    // first one; returns how many records were handed to OnCommand. A peer of
    // another user is closed unread; a record with another identifier or a
    // shorter size is answered but not handed on.
    int ServePending(int timeoutMs = 0);
    // Serves connections from the Qt event loop (also inside modal loops).
    void WatchInEventLoop();

    // The command handler; it runs before the sender is answered.
    std::function<void(const TCommandMessage& message)> OnCommand;
    // An exception that OnCommand raised, after the sender has been answered.
    // Unset: the message is written to standard error.
    std::function<void(std::exception_ptr error)> OnError;

private:
    void serveConnection(int client);

    std::string title_;
    std::string path_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
