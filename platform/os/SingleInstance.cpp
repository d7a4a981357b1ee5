#include "platform/os/SingleInstance.h"

#include "platform/rtl/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw EOSError(what + " \"" + path + "\": " + std::strerror(err));
}

// A folder the runtime files may live in: this user's, not a symbolic link when
// we made the name up ourselves, and closed to everyone else.
void checkPrivateFolder(const std::string& path, bool followLinks, bool mayFixMode) {
    struct stat st;
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        fail("Cannot use the runtime folder", path, errno);
    if (!S_ISDIR(st.st_mode)) fail("Cannot use the runtime folder", path, ENOTDIR);
    if (st.st_uid != ::geteuid()) fail("The runtime folder belongs to another user", path, EPERM);
    if ((st.st_mode & 077) != 0) {
        if (!mayFixMode || ::chmod(path.c_str(), 0700) != 0)
            fail("The runtime folder is open to other users", path, EPERM);
    }
}

} // namespace

std::string RuntimeFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && *xdg) {
        std::string path(xdg);
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            fail("Cannot make the runtime folder", path, errno);
        checkPrivateFolder(path, true, false);
        return path;
    }
    std::string path = "/tmp/korvane-" + std::to_string(::geteuid());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        fail("Cannot make the runtime folder", path, errno);
    checkPrivateFolder(path, false, true);
    return path;
}

TSingleInstance::TSingleInstance(std::string name) : name_(std::move(name)) {}

TSingleInstance::~TSingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

bool TSingleInstance::Acquire() {
    if (fd_ >= 0) return true;
    file_ = RuntimeFolder() + "/" + name_ + ".lock";
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) fail("Cannot open the lock file", file_, errno);
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return false;
        fail("Cannot lock", file_, err);
    }
    fd_ = fd;
    return true;
}
