#include "shell/CommandReceiver.h"

#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/os/SingleInstance.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"

#include <filesystem>
#include <vector>

namespace {

// The file's lines, each followed by CR LF; raises EFOpenError.
std::string fileLines(const std::string& fileName) {
    TStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Text();
}

// The folder as the file system resolves it; empty when it does not exist.
std::filesystem::path realFolder(const std::filesystem::path& p) {
    std::error_code ec;
    auto r = std::filesystem::canonical(p, ec);
    return ec ? std::filesystem::path() : r;
}

bool within(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return false;
    return f != file.end();
}

} // namespace

bool IsHandOverFile(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = osPath(fileName);
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) return false;
    const fs::path parent = realFolder(fs::absolute(p, ec).parent_path());
    if (parent.empty()) return false;
    const fs::path file = parent / p.filename();
    std::vector<fs::path> folders{realFolder(osPath(ProgramDir() + "Temp")),
                                  realFolder(fs::temp_directory_path(ec))};
    try {
        folders.push_back(realFolder(RuntimeFolder()));
    } catch (const Exception&) {
        // No private runtime folder: nothing is handed over through it.
    }
    for (const auto& f : folders)
        if (within(file, f)) return true;
    return false;
}

namespace {

// Handed-over files go after use; a user's own file named by a command stays.
void deleteHandedOver(const std::string& fileName) {
    if (IsHandOverFile(fileName)) DeleteFile(fileName);
}

} // namespace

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
