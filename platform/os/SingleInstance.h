#pragma once
// One running editor per user: a lock file held with flock in the user's runtime
// folder. The kernel drops the lock when the holder dies, however it dies, so a
// crashed instance never blocks the next start.
#include <string>
#include <string_view>

// The user's private runtime folder (a file-system path, no trailing "/"):
// $XDG_RUNTIME_DIR when it is set, else "/tmp/korvane-<uid>", made with mode 0700
// when missing. Raises EOSError when the folder cannot be made, or is not a
// folder of this user that only this user can enter.
std::string RuntimeFolder();

class TSingleInstance {
public:
    // name: the lock's name ("Korvane PRO 4"); the file is <runtime folder>/name.lock.
    explicit TSingleInstance(std::string name);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this process now holds the lock (it is the first instance), false
    // when another process holds it. The lock is kept until the object dies or
    // the process ends. Raises EOSError when the lock file cannot be opened.
    bool Acquire();
    bool Held() const { return fd_ >= 0; }
    const std::string& LockFile() const { return file_; }

private:
    std::string name_;
    std::string file_;
    int fd_ = -1;
};
