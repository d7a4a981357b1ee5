#include "platform/os/CommandChannel.h"

#include "platform/os/SingleInstance.h"
#include "platform/rtl/Exception.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long the receiver waits for the record of a connection it accepted; the
// sender writes it at once, so only a broken peer makes this wait run out.
constexpr int ReceiveTimeoutMs = 2000;
// A header announcing more than this is no record of ours.
constexpr uint32_t MaxRecordSize = 65536;

void putLe32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t getLe32(const unsigned char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool makeAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return true;
}

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits for fd to become readable (or writable); false on time-out or error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    while (true) {
        pollfd p{fd, events, 0};
        const int rc = ::poll(&p, 1, remainingMs(deadline));
        if (rc > 0) return true;
        if (rc == 0) return false;
        if (errno != EINTR) return false;
    }
}

enum class Io { Done, Eof, TimedOut, Error };

Io readAll(int fd, unsigned char* buf, size_t n, Clock::time_point deadline) {
    size_t got = 0;
    while (got < n) {
        if (!waitFor(fd, POLLIN, deadline)) return remainingMs(deadline) ? Io::Error : Io::TimedOut;
        const ssize_t r = ::recv(fd, buf + got, n - got, MSG_DONTWAIT);
        if (r > 0)
            got += size_t(r);
        else if (r == 0)
            return Io::Eof;
        else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return Io::Error;
    }
    return Io::Done;
}

Io writeAll(int fd, const unsigned char* buf, size_t n, Clock::time_point deadline) {
    size_t sent = 0;
    while (sent < n) {
        if (!waitFor(fd, POLLOUT, deadline))
            return remainingMs(deadline) ? Io::Error : Io::TimedOut;
        const ssize_t r = ::send(fd, buf + sent, n - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0)
            sent += size_t(r);
        else if (r < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return Io::Error;
    }
    return Io::Done;
}

bool peerIsThisUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
           cred.uid == ::geteuid();
}

// Connects to the receiver's socket; -1 when no receiver is there.
int connectTo(std::string_view title, bool& failed) {
    failed = false;
    std::string path;
    try {
        path = CommandSocketPath(title);
    } catch (const Exception&) {
        failed = true;
        return -1;
    }
    sockaddr_un addr;
    if (!makeAddress(path, addr)) {
        failed = true;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failed = true;
        return -1;
    }
    int rc;
    do rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        failed = !(err == ENOENT || err == ECONNREFUSED);
        return -1;
    }
    if (!peerIsThisUser(fd)) {
        ::close(fd);
        failed = true;
        return -1;
    }
    return fd;
}

} // namespace

TCommandMessage MakeCommandMessage(std::string_view command) {
    TCommandMessage m;
    const size_t n = std::min<size_t>(command.size(), sizeof m.Command);
    m.Length = static_cast<uint8_t>(n);
    std::memcpy(m.Command, command.data(), n);
    m.Tail = 32;
    return m;
}

std::string CommandText(const TCommandMessage& message) {
    return std::string(message.Command, message.Length);
}

std::array<unsigned char, CommandMessageSize> EncodeCommandMessage(const TCommandMessage& message) {
    std::array<unsigned char, CommandMessageSize> bytes{};
    bytes[0] = message.Length;
    std::memcpy(bytes.data() + 1, message.Command, sizeof message.Command);
    putLe32(bytes.data() + 256, static_cast<uint32_t>(message.Tail));
    return bytes;
}

TCommandMessage DecodeCommandMessage(const unsigned char* bytes) {
    TCommandMessage m;
    m.Length = bytes[0];
    std::memcpy(m.Command, bytes + 1, sizeof m.Command);
    m.Tail = static_cast<int32_t>(getLe32(bytes + 256));
    return m;
}

const char* const CommandWindowTitle = "Korvane PRO";

std::string CommandSocketPath(std::string_view title) {
    return RuntimeFolder() + "/" + std::string(title);
}

TSendResult SendCommandMessage(std::string_view title, const TCommandMessage& message,
                               int timeoutMs, uint32_t dataId) {
    bool failed = false;
    Fd fd(connectTo(title, failed));
    if (fd.get() < 0) return failed ? TSendResult::Failed : TSendResult::NoReceiver;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));

    unsigned char packet[8 + CommandMessageSize];
    putLe32(packet, dataId);
    putLe32(packet + 4, CommandMessageSize);
    const auto record = EncodeCommandMessage(message);
    std::memcpy(packet + 8, record.data(), record.size());
    switch (writeAll(fd.get(), packet, sizeof packet, deadline)) {
    case Io::Done:
        break;
    case Io::TimedOut:
        return TSendResult::TimedOut;
    default:
        return TSendResult::Failed;
    }
    unsigned char answer = 0;
    switch (readAll(fd.get(), &answer, 1, deadline)) {
    case Io::Done:
        return TSendResult::Delivered;
    case Io::TimedOut:
        return TSendResult::TimedOut;
    default:
        return TSendResult::Failed;
    }
}

bool CommandWindowExists(std::string_view title) {
    bool failed = false;
    Fd fd(connectTo(title, failed));
    return fd.get() >= 0;
}

TCommandServer::TCommandServer(std::string title) : title_(std::move(title)) {}

TCommandServer::~TCommandServer() {
    notifier_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
}

void TCommandServer::Listen() {
    if (fd_ >= 0) return;
    std::signal(SIGPIPE, SIG_IGN);
    path_ = CommandSocketPath(title_);
    sockaddr_un addr;
    if (!makeAddress(path_, addr))
        throw EOSError("The command socket's path is too long: \"" + path_ + "\"");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throw EOSError(std::string("Cannot make the command socket: ") + std::strerror(errno));
    // Only the lock holder gets here, so whatever is there was left by a dead
    // instance.
    ::unlink(path_.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path_.c_str(), 0600) != 0 || ::listen(fd, 16) != 0) {
        const int err = errno;
        ::close(fd);
        throw EOSError("Cannot listen on \"" + path_ + "\": " + std::strerror(err));
    }
    fd_ = fd;
}

int TCommandServer::ServePending(int timeoutMs) {
    if (fd_ < 0) return 0;
    int served = 0;
    bool waited = false;
    while (true) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && !waited && timeoutMs > 0) {
                waited = true;
                if (waitFor(fd_, POLLIN, Clock::now() + std::chrono::milliseconds(timeoutMs)))
                    continue;
            }
            return served;
        }
        waited = true;
        Fd guard(client);
        const bool handed = [&] {
            if (!peerIsThisUser(client)) return false;
            unsigned char header[8];
            const auto deadline = Clock::now() + std::chrono::milliseconds(ReceiveTimeoutMs);
            if (readAll(client, header, sizeof header, deadline) != Io::Done) return false;
            const uint32_t id = getLe32(header), size = getLe32(header + 4);
            if (size > MaxRecordSize) return false;
            std::string data(size, '\0');
            if (size && readAll(client, reinterpret_cast<unsigned char*>(data.data()), size,
                                deadline) != Io::Done)
                return false;
            std::exception_ptr error;
            bool handled = false;
            if (id == CommandMessageId && size >= CommandMessageSize && OnCommand) {
                handled = true;
                try {
                    OnCommand(
                        DecodeCommandMessage(reinterpret_cast<const unsigned char*>(data.data())));
                } catch (...) {
                    error = std::current_exception();
                }
            }
            // The sender may have given up; a failed answer is of no concern.
            const unsigned char answer = 1;
            writeAll(client, &answer, 1,
                     Clock::now() + std::chrono::milliseconds(ReceiveTimeoutMs));
            if (error) {
                if (OnError)
                    OnError(error);
                else {
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "korvane: %s\n", e.what());
                    } catch (...) {
                        std::fprintf(stderr, "korvane: unknown error in a command\n");
                    }
                }
            }
            return handled;
        }();
        if (handed) ++served;
    }
}

void TCommandServer::WatchInEventLoop() {
    if (fd_ < 0 || notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(qintptr(fd_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ServePending(0); });
}
