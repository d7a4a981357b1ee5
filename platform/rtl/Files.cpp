#include "platform/rtl/Files.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string stripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string homeFolder() {
    const char* h = std::getenv("HOME");
    if (h && *h) return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string utf8(std::string_view programText) {
    QByteArray b = toQt(programText).toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

bool lexists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` ignoring case, or "".
std::string findIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return {};
    QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    std::set<std::string> matches; // sorted, so the choice is stable
    while (dirent* e = ::readdir(d)) {
        if (QString::compare(QString::fromUtf8(e->d_name), wanted, Qt::CaseInsensitive) == 0)
            matches.insert(e->d_name);
    }
    ::closedir(d);
    return matches.empty() ? std::string() : *matches.begin();
}

// Resolves `rest` (components separated by "/") below `base` folder by folder,
// case-insensitively where the exact name is missing.
std::string resolveBelow(const std::string& base, const std::string& rest) {
    std::string path = base;
    bool matching = true;
    size_t i = 0;
    while (i < rest.size()) {
        size_t j = rest.find('/', i);
        if (j == std::string::npos) j = rest.size();
        std::string part = rest.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        if (matching && part != "." && part != ".." && !lexists(path + "/" + part)) {
            std::string found = findIgnoringCase(path, part);
            if (found.empty())
                matching = false; // the rest does not exist yet
            else
                part = found;
        }
        path += "/" + part;
    }
    if (!rest.empty() && rest.back() == '/') path += "/";
    return path;
}

} // namespace

namespace {

std::string& programNameSlot() {
    static std::string name = "korvane";
    return name;
}

} // namespace

void SetProgramName(std::string_view name) {
    programNameSlot() = std::string(name);
}

const std::string& ProgramName() {
    return programNameSlot();
}

std::string ProgramDirOsPath() {
    std::string var = ProgramName() + "_HOME";
    for (char& c : var) c = char(std::toupper(static_cast<unsigned char>(c)));
    const char* env = std::getenv(var.c_str());
    if (env && *env) return stripTrailingSlashes(env);
    return homeFolder() + "/.local/share/" + ProgramName();
}

std::string osPath(std::string_view programName) {
    std::string name(programName);
    for (char& c : name)
        if (c == '\\') c = '/';
    // The program folder's own prefix maps back to its exact bytes, so a folder
    // name outside the code page still works.
    std::string homeOs = ProgramDirOsPath();
    std::string homeProgram = programPath(homeOs);
    std::string rest;
    bool underHome = false;
    if (name.size() > homeProgram.size() && name.compare(0, homeProgram.size(), homeProgram) == 0 &&
        name[homeProgram.size()] == '/') {
        underHome = true;
        rest = name.substr(homeProgram.size() + 1);
    } else if (name == homeProgram) {
        return homeOs;
    }
    if (!underHome) return utf8(name);
    std::string restOs = utf8(rest);
    std::string exact = homeOs + "/" + restOs;
    if (lexists(exact)) return exact;
    return resolveBelow(homeOs, restOs);
}

std::string programPath(std::string_view osName) {
    return fromQt(QString::fromUtf8(osName.data(), qsizetype(osName.size())));
}

bool FileExists(std::string_view programName) {
    struct stat st;
    return ::stat(osPath(programName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view programName) {
    struct stat st;
    return ::stat(osPath(programName).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view programName) {
    std::error_code ec;
    std::string p = osPath(programName);
    fs::create_directories(p, ec);
    return fs::is_directory(p, ec);
}

bool DeleteFile(std::string_view programName) {
    return ::unlink(osPath(programName).c_str()) == 0;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
    std::string from = osPath(oldName), to = osPath(newName);
    // As the original: renaming never replaces an existing file.
    if (lexists(to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string ReadFileBytes(std::string_view programName) {
    std::string p = osPath(programName);
    auto fail = [&](int err) {
        return EFOpenError("Cannot open file \"" + std::string(programName) + "\". " +
                           std::strerror(err));
    };
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw fail(errno);
    std::string data;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) data.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            throw fail(err);
        }
        if (n == 0) break;
        data.append(buf, size_t(n));
    }
    ::close(fd);
    return data;
}
