#include "shell/CommandReceiver.h"

#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"

namespace {

// The file's lines, each followed by CR LF; raises EFOpenError.
std::string fileLines(const std::string& fileName) {
    TStringList lines;
    lines.LoadFromFile(fileName);
    return lines.Text();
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
        DeleteFile(argument);
    } else if (prefix == "/f") {
        const std::string text = fileLines(argument);
        host.InsertText(text);
        DeleteFile(argument);
    } else if (prefix == "/s") {
        const std::string script = fileLines(argument);
        try {
            host.SetStatusText(host.RunScript(script));
        } catch (const Exception& e) {
            host.SetStatusText(e.Message());
        }
        DeleteFile(argument);
    } else if (FileExists(s)) {
        host.OpenDocument(s, false);
    }
    host.RestoreAndFront();
}

void ExecuteCommandMessage(TCommandHost& host, const TCommandMessage& message) {
    ExecuteCommand(host, CommandText(message));
}
