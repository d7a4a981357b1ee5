#include "platform/os/FolderListing.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int attributesOf(const std::string& name, const std::string& full, struct stat* st) {
    if (::stat(full.c_str(), st) != 0 && ::lstat(full.c_str(), st) != 0) return -1;
    int attr = 0;
    if (S_ISDIR(st->st_mode)) attr |= faDirectory;
    else if (S_ISREG(st->st_mode)) attr |= faArchive;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") attr |= faHidden;
    if (::access(full.c_str(), W_OK) != 0) attr |= faReadOnly;
    return attr;
}

std::string baseName(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

} // namespace

std::vector<TFoundEntry> ListFolder(const std::string& osFolder, int requested) {
    std::vector<TFoundEntry> out;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(osFolder.empty() ? "." : osFolder.c_str()),
                                            ::closedir);
    if (!dir) return out;
    std::string prefix = osFolder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // Bits an entry may carry only when they are asked for.
    const int exclusive = faHidden | faSysFile | faVolumeID | faDirectory;
    while (dirent* d = ::readdir(dir.get())) {
        std::string name = d->d_name;
        struct stat st {};
        int attr = attributesOf(name, prefix + name, &st);
        if (attr < 0) continue;
        if ((attr & exclusive & ~requested) != 0) continue;
        out.push_back({std::move(name), attr, int64_t(st.st_size), int64_t(st.st_mtime)});
    }
    std::sort(out.begin(), out.end(),
              [](const TFoundEntry& a, const TFoundEntry& b) { return a.name < b.name; });
    return out;
}

int OsFileAttributes(const std::string& osName) {
    struct stat st {};
    return attributesOf(baseName(osName), osName, &st);
}
