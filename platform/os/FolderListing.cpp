#include "platform/os/FolderListing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int attributesFrom(const std::string& name, const struct stat* st, int writable) {
    int attr = 0;
    if (S_ISDIR(st->st_mode)) attr |= faDirectory;
    else if (S_ISREG(st->st_mode)) attr |= faArchive;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
    if (!writable) attr |= faReadOnly;
    return attr;
}

// Whether the user may write the entry, by its mode bits (what access(2)
// answers for entries without access lists), without another system call.
int writableByMode(const struct stat* st) {
    static const uid_t uid = ::geteuid();
    static const gid_t gid = ::getegid();
    if (uid == 0) return 1;
    if (st->st_uid == uid) return (st->st_mode & S_IWUSR) != 0;
    if (st->st_gid == gid) return (st->st_mode & S_IWGRP) != 0;
    return (st->st_mode & S_IWOTH) != 0;
}

int attributesOf(const std::string& name, const std::string& full, struct stat* st) {
    if (::stat(full.c_str(), st) != 0 && ::lstat(full.c_str(), st) != 0) return -1;
    return attributesFrom(name, st, ::access(full.c_str(), W_OK) == 0);
}

std::string baseName(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::vector<TFoundEntry> listFolder(const std::string& osFolder, int requested, bool kindsOnly) {
    std::vector<TFoundEntry> out;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(osFolder.empty() ? "." : osFolder.c_str()),
                                            ::closedir);
    if (!dir) return out;
    // Bits an entry may carry only when they are asked for.
    const int exclusive = faHidden | faSysFile | faVolumeID | faDirectory;
    const int fd = ::dirfd(dir.get());
    while (dirent* d = ::readdir(dir.get())) {
        std::string name = d->d_name;
        int attr;
        int64_t size = 0, mtime = 0;
        if (kindsOnly && (d->d_type == DT_REG || d->d_type == DT_DIR)) {
            attr = d->d_type == DT_DIR ? faDirectory : faArchive;
            if (name[0] == '.' && name != "." && name != "..") attr |= faHidden;
        } else {
            struct stat st {};
            if (::fstatat(fd, d->d_name, &st, 0) != 0 &&
                ::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            attr = attributesFrom(name, &st, writableByMode(&st));
            size = int64_t(st.st_size);
            mtime = int64_t(st.st_mtime);
        }
        if ((attr & exclusive & ~requested) != 0) continue;
        out.push_back({std::move(name), attr, size, mtime});
    }
    std::sort(out.begin(), out.end(),
              [](const TFoundEntry& a, const TFoundEntry& b) { return a.name < b.name; });
    return out;
}

} // namespace

std::vector<TFoundEntry> ListFolder(const std::string& osFolder, int requested) {
    return listFolder(osFolder, requested, false);
}

std::vector<TFoundEntry> ListFolderKinds(const std::string& osFolder, int requested) {
    return listFolder(osFolder, requested, true);
}

int OsFileAttributes(const std::string& osName) {
    struct stat st {};
    return attributesOf(baseName(osName), osName, &st);
}
