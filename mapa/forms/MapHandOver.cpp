#include "mapa/forms/MapHandOver.h"

#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/os/SingleInstance.h"
#include "platform/rtl/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mapa {

THandOverResult HandOverMap(const std::string& mapText, int timeoutMs, const std::string& folder) {
    THandOverResult r;
    std::string osFolder;
    try {
        osFolder = folder.empty() ? RuntimeFolder() : osPath(folder);
    } catch (const Exception& e) {
        r.Status = THandOverStatus::WriteFailed;
        r.Reason = e.Message();
        return r;
    }
    while (osFolder.size() > 1 && osFolder.back() == '/') osFolder.pop_back();
    // mkstemps makes the file exclusively, readable by this user only.
    std::string name = osFolder + "/zuva-map-XXXXXX.html";
    const int fd = ::mkstemps(name.data(), 5);
    if (fd < 0) {
        r.Status = THandOverStatus::WriteFailed;
        r.Reason = std::strerror(errno);
        return r;
    }
    r.Path = programPath(name);
    if (r.Path.size() > kMaxHandOverPath) {
        ::close(fd);
        ::unlink(name.c_str());
        r.Status = THandOverStatus::PathTooLong;
        return r;
    }
    size_t done = 0;
    while (done < mapText.size()) {
        const ssize_t n = ::write(fd, mapText.data() + done, mapText.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            r.Reason = std::strerror(errno);
            ::close(fd);
            ::unlink(name.c_str());
            r.Status = THandOverStatus::WriteFailed;
            return r;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0) {
        r.Reason = std::strerror(errno);
        ::unlink(name.c_str());
        r.Status = THandOverStatus::WriteFailed;
        return r;
    }
    const TSendResult sent =
        SendCommandMessage(CommandWindowTitle, MakeCommandMessage("/f" + r.Path), timeoutMs);
    switch (sent) {
    case TSendResult::Delivered:
        if (FileExists(r.Path)) {
            ::unlink(name.c_str());
            r.Status = THandOverStatus::NotTaken;
        } else {
            r.Status = THandOverStatus::Taken;
        }
        break;
    case TSendResult::NoReceiver:
        ::unlink(name.c_str());
        r.Status = THandOverStatus::NoReceiver;
        break;
    case TSendResult::TimedOut:
    case TSendResult::Failed:
        // The editor may still read it.
        r.Status = THandOverStatus::TimedOut;
        break;
    }
    return r;
}

} // namespace mapa
