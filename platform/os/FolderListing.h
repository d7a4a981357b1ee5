#pragma once
// A folder's entries by the find-first rule: an entry whose hidden, system,
// volume or folder bit is set is listed only when that bit is requested.
// Linux has no such bits, so they are decided here once for every caller: a
// regular file is an archive, a name beginning with "." is hidden, a folder is
// a directory, a file the user may not write is read-only, and there is no
// system or volume bit.
#include <cstdint>
#include <string>
#include <vector>

constexpr int faReadOnly = 1, faHidden = 2, faSysFile = 4, faVolumeID = 8, faDirectory = 16,
              faArchive = 32, faAnyFile = 63;

struct TFoundEntry {
    std::string name; // file-system name (UTF-8 bytes as stored)
    int attr = 0;
    int64_t size = 0;
    int64_t mtime = 0; // seconds since 1970
};

// The entries of the folder osFolder (a file-system path), "." and ".." among
// them when folders are requested, sorted by name bytes. A symbolic link counts
// as what it points to. An unreadable folder lists nothing.
std::vector<TFoundEntry> ListFolder(const std::string& osFolder, int requested);

// The same for a caller that needs only what kind each entry is: an entry
// whose kind the folder itself records (a regular file or a folder, on most
// file systems) is not looked up further, so it carries no read-only bit, size
// or time; any other entry is listed as ListFolder lists it. Saves a system
// call per entry.
std::vector<TFoundEntry> ListFolderKinds(const std::string& osFolder, int requested);

// The attributes of one file-system entry by the rule above; -1 when it does
// not exist.
int OsFileAttributes(const std::string& osName);
