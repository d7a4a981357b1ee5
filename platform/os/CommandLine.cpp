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

THandOverText HandOverText(const std::vector<std::string>& osParams,
                           const std::string& osWorkingFolder) {
    THandOverText r;
    if (osParams.empty() || osParams[0].empty()) return r;
    std::string programName;
    switch (namedFile(osParams, osWorkingFolder, programName, r.Error)) {
    case Named::Unusable:
        r.Refused = true;
        return r;
    case Named::File:
        r.Command = "/" + programName;
        if (r.Command.size() > sizeof(TCommandMessage::Command)) {
            r.Refused = true;
            r.Error = "The path \"" + toQt(programName).toStdString() +
                      "\" is too long to hand to the running editor";
            r.Command.clear();
        }
        return r;
    case Named::Nothing:
        break;
    }
    r.Command = fromQt(QString::fromUtf8(JoinParameters(osParams).c_str()));
    if (r.Command.size() > sizeof(TCommandMessage::Command))
        r.Command.resize(sizeof(TCommandMessage::Command));
    return r;
}
