// The command channel and the receiver on arbitrary connections: the bytes are
// sent to a listening command server as one connection. A record is handed on
// exactly when its header names a command record of full size that arrived
// whole, it encodes back to the bytes it came from, and the receiver then does
// what its command says to a recording host. File commands are pointed at a
// scratch file holding the argument, so nothing outside the scratch folder is
// read or deleted.
#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"
#include "shell/CommandReceiver.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string scratch;

struct Host : TCommandHost {
    std::vector<std::string> calls;
    bool noDocument = false;
    bool scriptFails = false;
    void RestoreAndFront() override { calls.push_back("front"); }
    void InsertText(const std::string& text) override {
        calls.push_back("insert " + text);
        if (noDocument) throw EAbort();
    }
    void OpenDocument(const std::string& fileName, bool asNew) override {
        calls.push_back(std::string(asNew ? "new " : "open ") + fileName);
    }
    std::string RunScript(const std::string& script) override {
        calls.push_back("run " + script);
        if (scriptFails) throw Exception("script failed");
        return "result";
    }
    void SetStatusText(const std::string& text) override { calls.push_back("status " + text); }
};

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string withoutLineEnds(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

bool exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// The receiver's dispatch of one decoded record.
void dispatch(const TCommandMessage& received) {
    const std::string command = CommandText(received);
    if (command.size() > 255) std::abort();
    Host host;
    host.noDocument = received.Tail & 1;
    host.scriptFails = received.Tail & 2;
    const std::string prefix = command.substr(0, 2);
    const std::string argument = command.size() > 2 ? command.substr(2) : "";
    const bool fileCommand = prefix == "/t" || prefix == "/f" || prefix == "/s";
    const std::string file = scratch + "/command.txt";
    std::string sent = command;
    if (fileCommand) {
        std::ofstream(file, std::ios::binary) << argument;
        sent = prefix + file;
    }
    bool aborted = false;
    try {
        ExecuteCommandMessage(host, MakeCommandMessage(sent));
    } catch (const EAbort&) {
        aborted = true;
    }
    std::vector<std::string>& c = host.calls;
    if (c.empty() || c.front() != "front") std::abort();
    // Inserted or run text: the file's lines, each with a line end.
    auto fileText = [&](const std::string& call, std::string_view kind) {
        if (call.rfind(kind, 0) != 0) std::abort();
        const std::string text = call.substr(kind.size());
        if (withoutLineEnds(text) != withoutLineEnds(argument)) std::abort();
        if (!argument.empty() && (text.size() < 2 || text.substr(text.size() - 2) != "\r\n"))
            std::abort();
    };
    const bool abortExpected = host.noDocument && (prefix == "/h" || prefix == "/f");
    if (aborted != abortExpected) std::abort();
    const size_t calls = c.size();
    if (command.empty()) {
        if (calls != 1) std::abort();
    } else if (prefix == "/h") {
        if (calls != (aborted ? 2u : 3u) || c[1] != "insert " + argument) std::abort();
    } else if (prefix == "/t") {
        if (calls != 3 || c[1] != "new " + file || exists(file)) std::abort();
    } else if (prefix == "/f") {
        if (calls != (aborted ? 2u : 3u)) std::abort();
        fileText(c[1], "insert ");
        // An aborted insertion leaves the file for another try.
        if (exists(file) != aborted) std::abort();
    } else if (prefix == "/s") {
        if (calls != 4) std::abort();
        fileText(c[1], "run ");
        if (c[2] != (host.scriptFails ? "status script failed" : "status result")) std::abort();
        if (exists(file)) std::abort();
    } else {
        const bool opens = FileExists(command);
        if (calls != (opens ? 3u : 2u) || (opens && c[1] != "open " + command)) std::abort();
    }
    if (!aborted && c.back() != "front") std::abort();
    ::unlink(file.c_str());
}

TCommandServer& server() {
    static TCommandServer* s = [] {
        char pattern[] = "/tmp/fuzz-receiver-XXXXXX";
        scratch = ::mkdtemp(pattern);
        ::setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
        static TCommandServer made("fuzz");
        made.Listen();
        std::atexit([] { std::filesystem::remove_all(scratch); });
        return &made;
    }();
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TCommandServer& s = server();
    std::optional<TCommandMessage> handed;
    s.OnCommand = [&](const TCommandMessage& m) { handed = m; };

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, s.Path().c_str(), sizeof addr.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
    for (size_t sent = 0; sent < size;) {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    const int served = s.ServePending(1000);
    unsigned char answer = 0;
    const bool answered = ::recv(fd, &answer, 1, 0) == 1 && answer == 1;
    ::close(fd);
    if (served != (handed ? 1 : 0)) std::abort();

    const bool whole = size >= 8 && le32(data + 4) <= 65536 && size >= 8 + size_t(le32(data + 4));
    const bool record = whole && le32(data) == CommandMessageId && le32(data + 4) >= 260;
    if (answered != whole || handed.has_value() != record) std::abort();
    if (!record) return 0;
    // The record reads as it was sent, and encodes back to the same bytes.
    const TCommandMessage direct = DecodeCommandMessage(data + 8);
    const auto encoded = EncodeCommandMessage(*handed);
    if (std::memcmp(encoded.data(), data + 8, CommandMessageSize) != 0 ||
        std::memcmp(&direct, &*handed, sizeof direct) != 0)
        std::abort();
    dispatch(*handed);
    return 0;
}
