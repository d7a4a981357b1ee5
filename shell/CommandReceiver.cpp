#include "shell/CommandReceiver.h"

#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/os/SingleInstance.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// The file's lines, each followed by CR LF; raises EFOpenError.
std::string fileLines(const std::string& fileName) {
    TStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Text();
}

// The canonical form of an existing folder; "" when it cannot be had.
std::string canonical(const std::string& osFolder) {
    if (osFolder.empty()) return {};
    char buf[PATH_MAX];
    return ::realpath(osFolder.c_str(), buf) ? std::string(buf) : std::string();
}

void deleteHandedOver(const std::string& fileName) {
    if (IsHandOverFile(fileName)) DeleteFile(fileName);
}

} // namespace

bool IsHandOverFile(const std::string& fileName) {
    const std::string os = osPath(fileName);
    struct stat st;
    if (os.empty() || ::lstat(os.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const size_t slash = os.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string folder = canonical(slash == 0 ? "/" : os.substr(0, slash));
    if (folder.empty()) return false;
    std::string runtime;
    try {
        runtime = RuntimeFolder();
    } catch (const Exception&) {
    }
    const char* tmpdir = std::getenv("TMPDIR");
    for (const std::string& place : {osPath(ProgramDir() + "Temp"), runtime,
                                     std::string(tmpdir && *tmpdir ? tmpdir : "/tmp")}) {
        const std::string c = canonical(place);
        if (c.empty()) continue;
        if (folder == c || (folder.size() > c.size() && folder.compare(0, c.size(), c) == 0 &&
                            (c == "/" || folder[c.size()] == '/')))
            return true;
    }
    return false;
}

void ExecuteCommand(TCommandHost& host, std::string_view command) {
    host.RestoreAndFront();
    const std::string s(command);
    if (s.empty()) return;
    const std::string prefix = s.substr(0, 2), argument = s.size() > 2 ? s.substr(2) : "";
    if (prefix == "/h") {
        host.InsertText(argument);
    } else if (prefix == "/t") {
        host.OpenDocument(argument, true);
        deleteHandedOver(argument);
    } else if (prefix == "/f") {
        const std::string text = fileLines(argument);
        host.InsertText(text);
        deleteHandedOver(argument);
    } else if (prefix == "/s") {
        const std::string script = fileLines(argument);
        try {
            host.SetStatusText(host.RunScript(script));
        } catch (const Exception& e) {
            host.SetStatusText(e.Message());
        }
        deleteHandedOver(argument);
    } else if (FileExists(s)) {
        host.OpenDocument(s, false);
    }
    host.RestoreAndFront();
}

void ExecuteCommandMessage(TCommandHost& host, const TCommandMessage& message) {
    ExecuteCommand(host, CommandText(message));
}

void TCommandQueue::run(const std::string& command) {
    running_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running_};
    ExecuteCommand(host_, command);
}

bool TCommandQueue::Receive(std::string command,
                            const std::function<void(std::exception_ptr)>& onError) {
    queue_.push_back(std::move(command));
    return RunQueued(onError);
}

bool TCommandQueue::RunQueued(const std::function<void(std::exception_ptr)>& onError) {
    while (!queue_.empty() && !Blocked()) {
        const std::string command = std::move(queue_.front());
        queue_.pop_front();
        try {
            run(command);
        } catch (...) {
            if (onError) onError(std::current_exception());
        }
    }
    return queue_.empty();
}
