#include "platform/os/CommandLine.h"

#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"

#include <QString>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program string of a UTF-8 name; false when Windows-1250 lacks one of its
// characters (or the bytes are no UTF-8), so the name would come back changed.
bool toProgram(const std::string& osName, std::string& programName) {
    const QString q = QString::fromUtf8(osName.data(), qsizetype(osName.size()));
    programName = fromQt(q);
    return toQt(programName).toUtf8() == QByteArray(osName.data(), qsizetype(osName.size()));
}

enum class Named { Nothing, File, Unusable };

Named namedFile(const std::vector<std::string>& osParams, const std::string& osWorkingFolder,
                std::string& programName, std::string& error) {
    if (osParams.empty() || osParams[0].empty()) return Named::Nothing;
    const std::string joined = JoinParameters(osParams);
    const std::string osName = ExpandFileName(joined, osWorkingFolder);
    struct stat st;
    if (::stat(osName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return Named::Nothing;
    if (!toProgram(osName, programName)) {
        error = "The file name \"" + osName + "\" holds characters the editor cannot keep";
        return Named::Unusable;
    }
    return Named::File;
}

} // namespace

std::string JoinParameters(const std::vector<std::string>& params) {
    std::string s;
    for (const auto& p : params) s += p + " ";
    if (!s.empty()) s.pop_back();
    return s;
}

std::string ExpandFileName(std::string_view name, std::string_view baseFolder) {
    std::string full;
    if (name.empty() || (name[0] != '/' && name[0] != '\\')) {
        full.assign(baseFolder);
        full += '/';
    }
    full.append(name);
    std::vector<std::string_view> parts;
    const std::string_view s(full);
    size_t b = 0;
    while (b <= s.size()) {
        size_t e = s.find_first_of("/\\", b);
        if (e == std::string_view::npos) e = s.size();
        const std::string_view part = s.substr(b, e - b);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        b = e + 1;
    }
    std::string result;
    for (const auto& p : parts) {
        result += '/';
        result.append(p);
    }
    return result.empty() ? std::string("/") : result;
}

std::string CurrentFolder() {
    std::string buf(4096, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return programPath(buf);
}

std::string CommandLineFile(const std::vector<std::string>& osParams,
                            const std::string& osWorkingFolder) {
    std::string programName, error;
    return namedFile(osParams, osWorkingFolder, programName, error) == Named::File ? programName
                                                                                   : std::string();
}

namespace {

// True when text names a path: relative, or absolute with a first part ("/tmp",
// "/home") that exists; "/t/tmp/x.html" or "/hText" start with no such part and
// are commands.
bool namesPath(const std::string& text) {
    if (text[0] != '/') return true;
    const size_t slash = text.find('/', 1);
    const std::string first = text.substr(0, slash);
    struct stat st;
    return first.size() == 1 || ::lstat(first.c_str(), &st) == 0;
}

bool isFileCommand(std::string_view prefix) {
    return prefix == "/t" || prefix == "/f" || prefix == "/s";
}

// prefix + the program string of the absolute, normalised osName; refused when
// Windows-1250 lacks a character of it or it does not fit the record.
THandOverText pathCommand(const std::string& prefix, const std::string& osName) {
    THandOverText r;
    std::string programName;
    if (!toProgram(osName, programName)) {
        r.Refused = true;
        r.Error = "The file name \"" + osName + "\" holds characters the editor cannot keep";
        return r;
    }
    r.Command = prefix + programName;
    if (r.Command.size() > sizeof(TCommandMessage::Command)) {
        r.Refused = true;
        r.Error = "The path \"" + osName + "\" is too long to hand to the running editor";
        r.Command.clear();
    }
    return r;
}

} // namespace

THandOverText HandOverText(const std::vector<std::string>& osParams,
                           const std::string& osWorkingFolder) {
    if (osParams.empty() || osParams[0].empty()) return {};
    const std::string joined = JoinParameters(osParams);
    // A path goes as "/" + its absolute path whether the file exists or not, so
    // the receiver never takes a part of it for a command.
    if (namesPath(joined)) return pathCommand("/", ExpandFileName(joined, osWorkingFolder));
    const std::string prefix = joined.substr(0, 2);
    if (isFileCommand(prefix)) {
        // "/s file" as two parameters: the blank between them is no part of the name.
        std::string argument = joined.substr(2);
        if (osParams[0] == prefix && !argument.empty() && argument[0] == ' ') argument.erase(0, 1);
        if (argument.empty()) return pathCommand(prefix, "");
        // A relative name is the sender's, never the receiver's working folder.
        return pathCommand(prefix, ExpandFileName(argument, osWorkingFolder));
    }
    THandOverText r;
    r.Command = fromQt(QString::fromUtf8(joined.c_str()));
    if (r.Command.size() > sizeof(TCommandMessage::Command))
        r.Command.resize(sizeof(TCommandMessage::Command));
    return r;
}
