#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Exception.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string dirOf(const std::string& p) {
    size_t k = p.rfind('/');
    if (k == std::string::npos) return ".";
    if (k == 0) return "/";
    return p.substr(0, k);
}

// Follows symbolic links to the file that is really written; a dangling link
// gives its (missing) target, which the save creates.
std::string finalTarget(const std::string& path) {
    std::string p = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[PATH_MAX];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n < 0) return p;
        std::string link(buf, size_t(n));
        p = (!link.empty() && link[0] == '/') ? link : dirOf(p) + "/" + link;
    }
    return p;
}

std::string reason(int err) {
    return std::strerror(err);
}

} // namespace

void AtomicWriteOsFile(const std::string& osName, std::string_view data, unsigned newFileMode) {
    const std::string shown = programPath(osName);
    auto createError = [&](int err) {
        return EFCreateError("Cannot create file \"" + shown + "\". " + reason(err));
    };
    auto writeError = [&](int err) {
        return EInOutError("Cannot write file \"" + shown + "\". " + reason(err));
    };

    const std::string target = finalTarget(osName);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) throw createError(EISDIR);
    // A read-only file is not replaced behind the user's back.
    if (exists && ::access(target.c_str(), W_OK) != 0) throw createError(errno);

    const std::string dir = dirOf(target);
    size_t slash = target.rfind('/');
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary name adds 14 bytes: a long name is cut so the temporary name
    // still fits the file system's limit (at a character boundary of UTF-8).
    long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = 255;
    const size_t room = size_t(nameMax) > 14 ? size_t(nameMax) - 14 : 1;
    if (base.size() > room) {
        size_t cut = room;
        while (cut > 1 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    std::random_device rd;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", unsigned(rd()));
        tmp = dir + "/." + base + "." + suffix + ".tmp";
        // The umask decides a new file's mode, as for an ordinary create.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    exists ? 0600 : mode_t(newFileMode & 0777));
        if (fd < 0 && errno != EEXIST) throw createError(errno);
    }
    if (fd < 0) throw createError(EEXIST);

    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return writeError(err);
    };
    if (exists) {
        if (::fchmod(fd, old.st_mode & 07777) != 0) throw abandon(errno);
        // Keeps the owner when allowed (root saving a user's file); otherwise the
        // file becomes ours, as any editor's save would make it.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            }
        }
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw abandon(errno);
        p += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0) throw abandon(errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw writeError(err);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw writeError(err);
    }
    // The rename itself reaches the disk with the folder.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void AtomicWriteFile(std::string_view programName, std::string_view data, unsigned newFileMode) {
    AtomicWriteOsFile(osPath(programName), data, newFileMode);
}
