#include "platform/net/FtpClient.h"

#include <curl/curl.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <mutex>

namespace net {

namespace {

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SList {
    curl_slist* list = nullptr;
    SList() = default;
    SList(const SList&) = delete;
    ~SList() {
        if (list) curl_slist_free_all(list);
    }
    void add(const std::string& s) { list = curl_slist_append(list, s.c_str()); }
};

// Marks a command the client sent among the reply lines of a call.
const std::string SentMark = "\x01";

bool finalReply(const std::string& r) {
    return r.size() >= 3 && std::isdigit(static_cast<unsigned char>(r[0])) &&
           (r.size() == 3 || r[3] == ' ');
}

void refuseBreaks(const std::string& text) {
    if (HasLineBreak(text)) throw ENetError("FTP: line break in a command argument refused");
}

} // namespace

bool HasLineBreak(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string JoinRemotePath(const std::string& folder, const std::string& path) {
    const std::string whole = !path.empty() && path[0] == '/' ? path : folder + "/" + path;
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= whole.size()) {
        size_t j = whole.find('/', i);
        if (j == std::string::npos) j = whole.size();
        const std::string part = whole.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

struct TFtpClient::Impl {
    TFtpClient* owner;
    CURL* curl = nullptr;
    // Reply lines of the running call (the header callback's).
    std::vector<std::string> replies;
    std::string partial;
    // The running call's body sink and progress.
    std::string* listing = nullptr;
    FILE* file = nullptr;
    bool overLimit = false;
    TWorkMode mode = TWorkMode::Read;
    bool transfer = false, begun = false;
    int64_t expected = 0;
    std::string error;
    // The control connection's socket: the first one opened by Connect; -1
    // once libcurl closed it.
    curl_socket_t control = CURL_SOCKET_BAD;
    bool takeControl = false;
    // The server dropped the session (cleared by the next Connect or Disconnect).
    bool dropped = false;

    static curl_socket_t onOpen(void* user, curlsocktype purpose, curl_sockaddr* a) {
        auto* self = static_cast<Impl*>(user);
        const curl_socket_t s = ::socket(a->family, a->socktype, a->protocol);
        if (s != CURL_SOCKET_BAD && purpose == CURLSOCKTYPE_IPCXN && self->takeControl) {
            self->control = s;
            self->takeControl = false;
        }
        return s;
    }

    static int onClose(void* user, curl_socket_t s) {
        auto* self = static_cast<Impl*>(user);
        if (s == self->control) self->control = CURL_SOCKET_BAD;
        return ::close(s);
    }

    explicit Impl(TFtpClient* o) : owner(o) {}
    ~Impl() { close(); }

    void close() {
        if (curl) curl_easy_cleanup(curl);
        curl = nullptr;
        control = CURL_SOCKET_BAD;
    }

    static size_t onHeader(char* data, size_t size, size_t n, void* user) {
        auto* self = static_cast<Impl*>(user);
        std::string line(data, size * n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        self->replies.push_back(line);
        return size * n;
    }

    static size_t onWrite(char* data, size_t size, size_t n, void* user) {
        auto* self = static_cast<Impl*>(user);
        const size_t len = size * n;
        if (self->listing) {
            if (int64_t(self->listing->size() + len) > self->owner->MaxListingBytes) {
                self->overLimit = true;
                return 0;
            }
            self->listing->append(data, len);
            return len;
        }
        if (self->file) return std::fwrite(data, 1, len, self->file);
        return len;
    }

    static size_t onRead(char* buffer, size_t size, size_t n, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (!self->file) return 0;
        return std::fread(buffer, 1, size * n, self->file);
    }

    static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal,
                          curl_off_t ulnow) {
        auto* self = static_cast<Impl*>(user);
        if (!self->transfer) return 0;
        const bool reading = self->mode == TWorkMode::Read;
        const int64_t total = reading ? dltotal : ultotal;
        const int64_t now = reading ? dlnow : ulnow;
        if (!self->begun && (total > 0 || now > 0)) self->begin(reading ? total : self->expected);
        if (self->begun && self->owner->OnWork && now > 0) self->owner->OnWork(self->mode, now);
        return 0;
    }

    void begin(int64_t size) {
        begun = true;
        if (owner->OnWorkBegin) owner->OnWorkBegin(mode, size);
    }

    static int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
        auto* self = static_cast<Impl*>(user);
        if (type == CURLINFO_HEADER_IN) {
            if (self->owner->OnReceived) self->owner->OnReceived(std::string(data, size));
        } else if (type == CURLINFO_HEADER_OUT) {
            std::string text(data, size);
            if (text.compare(0, 5, "PASS ") == 0) text = "PASS ****\r\n";
            std::string sent = text;
            while (!sent.empty() && (sent.back() == '\n' || sent.back() == '\r')) sent.pop_back();
            self->replies.push_back(SentMark + sent);
            if (self->owner->OnSent) self->owner->OnSent(text);
        }
        return 0;
    }

    std::string hostUrl() const {
        return "ftp://" + owner->Host + ":" + std::to_string(owner->Port) + "/";
    }

    // The URL of an absolute remote folder (with a trailing "/") or file.
    std::string url(const std::string& absolute, bool folder) const {
        std::string u = hostUrl() + "%2F";
        size_t i = 1;
        std::string sep;
        while (i < absolute.size()) {
            size_t j = absolute.find('/', i);
            if (j == std::string::npos) j = absolute.size();
            const std::string part = absolute.substr(i, j - i);
            char* esc = curl_easy_escape(curl, part.data(), int(part.size()));
            u += sep + esc;
            curl_free(esc);
            sep = "/";
            i = j + 1;
        }
        if (folder && sep == "/") u += "/";
        return u;
    }

    void setup() {
        globalInit();
        curl = curl_easy_init();
        if (!curl) throw ENetError("FTP: libcurl could not start");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_USERNAME, owner->Username.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, owner->Password.c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(owner->ConnectTimeoutMs));
        const long replySeconds = std::max(1L, long(owner->ReplyTimeoutMs / 1000));
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, replySeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, replySeconds);
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(curl, CURLOPT_FTPPORT, owner->Passive ? nullptr : "-");
        curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Impl::onRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Impl::onOpen);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Impl::onClose);
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::onDebug);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    }

    // Clears the per-call options so one call's settings never leak into the next.
    void reset() {
        replies.clear();
        listing = nullptr;
        file = nullptr;
        overLimit = false;
        transfer = false;
        begun = false;
        expected = 0;
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, owner->binary_ ? 0L : 1L);
    }

    // True when the kept control connection was closed by the server (or it
    // sent something nobody asked for, such as a 421 before closing).
    bool connectionDropped() {
        if (control == CURL_SOCKET_BAD) return true;
        pollfd p{int(control), POLLIN | POLLRDHUP, 0};
        const int r = ::poll(&p, 1, 0);
        if (r < 0) return errno != EINTR;
        if (r == 0) return false;
        return (p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }

    [[noreturn]] void lost(const std::string& why = std::string()) {
        owner->connected_ = false;
        dropped = true;
        close();
        throw EFtpConnectionLost("FTP: the server closed the connection" +
                                 (why.empty() ? std::string() : " (" + why + ")"));
    }

    // Runs the prepared call on the kept connection.
    void perform(bool mayConnect = false) {
        if (!mayConnect) {
            if (!owner->connected_ || !curl) {
                if (dropped) throw EFtpConnectionLost("FTP: the server closed the connection");
                throw ENetError("FTP: not connected");
            }
            if (connectionDropped()) lost();
        }
        const CURLcode rc = curl_easy_perform(curl);
        for (auto it = replies.rbegin(); it != replies.rend(); ++it)
            if (!it->empty() && (*it)[0] != SentMark[0]) {
                owner->lastReply_ = *it;
                break;
            }
        // libcurl closes a control connection it found dead (and would quietly
        // log in again on a new one): the session is gone either way.
        if (!mayConnect && control == CURL_SOCKET_BAD) {
            std::string why = rc == CURLE_OK ? std::string() : curl_easy_strerror(rc);
            lost(why);
        }
        if (rc != CURLE_OK) {
            if (rc == CURLE_WRITE_ERROR && overLimit)
                throw ENetError("FTP: the listing is too long");
            std::string why = curl_easy_strerror(rc);
            if (!owner->lastReply_.empty()) why = owner->lastReply_ + " (" + why + ")";
            throw ENetError("FTP: " + why);
        }
    }

    // Commands after changing to the current folder, with no transfer.
    void commands(const std::vector<std::string>& cmds) {
        reset();
        SList list;
        for (const auto& c : cmds) list.add(c);
        curl_easy_setopt(curl, CURLOPT_URL, url(owner->currentDir_, true).c_str());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, list.list);
        try {
            perform();
        } catch (...) {
            curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
            throw;
        }
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    }

    // The folder of a 257 reply: the text between the first pair of double
    // quotes, a doubled quote standing for one.
    static bool folderOf(const std::string& reply, std::string& folder) {
        if (reply.compare(0, 3, "257") != 0) return false;
        const size_t q = reply.find('"');
        if (q == std::string::npos) return false;
        folder.clear();
        for (size_t i = q + 1; i < reply.size(); ++i) {
            if (reply[i] == '"') {
                if (i + 1 < reply.size() && reply[i + 1] == '"') {
                    folder += '"';
                    ++i;
                    continue;
                }
                // The folder goes back into commands: no line break may ride along.
                return !HasLineBreak(folder);
            }
            folder += reply[i];
        }
        return false;
    }

    std::string pwd() {
        commands({"PWD"});
        std::string folder;
        for (auto it = replies.rbegin(); it != replies.rend(); ++it)
            if (folderOf(*it, folder)) return folder.empty() ? "/" : folder;
        throw ENetError("FTP: no folder in the reply to PWD: " + owner->lastReply_);
    }
};

TFtpClient::TFtpClient() : d_(std::make_unique<Impl>(this)) {}

TFtpClient::~TFtpClient() = default;

void TFtpClient::Connect() {
    refuseBreaks(Username);
    refuseBreaks(Password);
    if (Host.empty() || HasLineBreak(Host) || Host.find_first_of("/@?#") != std::string::npos)
        throw ENetError("FTP: no valid host name");
    if (Port < 1 || Port > 65535) throw ENetError("FTP: no valid port");
    d_->close();
    d_->dropped = false;
    connected_ = false;
    currentDir_ = "/";
    d_->setup();
    d_->reset();
    curl_easy_setopt(d_->curl, CURLOPT_URL, d_->hostUrl().c_str());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    d_->takeControl = true;
    try {
        d_->perform(true);
    } catch (...) {
        d_->close();
        throw;
    }
    connected_ = true;
    // The folder the login ended in, as the server says it.
    SList list;
    list.add("PWD");
    d_->reset();
    curl_easy_setopt(d_->curl, CURLOPT_URL, d_->hostUrl().c_str());
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_QUOTE, list.list);
    try {
        d_->perform();
    } catch (...) {
        curl_easy_setopt(d_->curl, CURLOPT_QUOTE, nullptr);
        connected_ = false;
        d_->close();
        throw;
    }
    curl_easy_setopt(d_->curl, CURLOPT_QUOTE, nullptr);
    std::string folder;
    for (auto it = d_->replies.rbegin(); it != d_->replies.rend(); ++it)
        if (Impl::folderOf(*it, folder)) {
            currentDir_ = folder.empty() || folder[0] != '/' ? "/" : folder;
            break;
        }
}

void TFtpClient::Disconnect() {
    const bool was = d_->curl != nullptr;
    // curl_easy_cleanup sends QUIT on a connection that still stands.
    d_->close();
    d_->dropped = false;
    connected_ = false;
    if (was && OnDisconnected) OnDisconnected();
}

bool TFtpClient::Connected() {
    if (!connected_ || !d_->curl) return false;
    if (d_->connectionDropped()) {
        connected_ = false;
        d_->close();
        d_->dropped = true;
    }
    return connected_;
}

void TFtpClient::ChangeDir(const std::string& path) {
    refuseBreaks(path);
    const std::string target = JoinRemotePath(currentDir_, path);
    const std::string before = currentDir_;
    currentDir_ = target;
    try {
        currentDir_ = d_->pwd();
    } catch (...) {
        currentDir_ = before;
        throw;
    }
}

std::string TFtpClient::RetrieveCurrentDir() {
    currentDir_ = d_->pwd();
    return currentDir_;
}

std::vector<std::string> TFtpClient::List(const std::string& specifier) {
    refuseBreaks(specifier);
    d_->reset();
    std::string body;
    d_->listing = &body;
    d_->mode = TWorkMode::Read;
    d_->transfer = true;
    const std::string request = specifier.empty() ? "LIST" : "LIST " + specifier;
    curl_easy_setopt(d_->curl, CURLOPT_URL, d_->url(currentDir_, true).c_str());
    curl_easy_setopt(d_->curl, CURLOPT_CUSTOMREQUEST, request.c_str());
    // libcurl lists in text mode whatever is set (TYPE A), turning a lone CR
    // inside a name into a line end; the lines below never hold a CR.
    try {
        d_->perform();
    } catch (...) {
        d_->listing = nullptr;
        if (d_->begun && OnWorkEnd) OnWorkEnd(TWorkMode::Read);
        throw;
    }
    d_->listing = nullptr;
    if (!d_->begun) d_->begin(int64_t(body.size()));
    if (OnWorkEnd) OnWorkEnd(TWorkMode::Read);
    std::vector<std::string> lines;
    size_t i = 0;
    // Lines end at LF (with a CR before it dropped); a lone CR belongs to the line.
    while (i < body.size()) {
        size_t j = body.find('\n', i);
        if (j == std::string::npos) j = body.size();
        size_t end = j;
        if (end > i && body[end - 1] == '\r') --end;
        if (end > i) lines.push_back(body.substr(i, end - i));
        i = j + 1;
    }
    return lines;
}

void TFtpClient::Get(const std::string& remoteName, const std::string& localPath, bool overwrite) {
    refuseBreaks(remoteName);
    if (!overwrite && ::access(localPath.c_str(), F_OK) == 0)
        throw ENetError("FTP: the local file exists: " + localPath);
    const std::string part = localPath + ".part~";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) throw ENetError("FTP: cannot write " + localPath + ": " + std::strerror(errno));
    d_->reset();
    d_->file = f;
    d_->mode = TWorkMode::Read;
    d_->transfer = true;
    curl_easy_setopt(d_->curl, CURLOPT_URL,
                     d_->url(JoinRemotePath(currentDir_, remoteName), false).c_str());
    bool ok = false;
    std::exception_ptr failure;
    try {
        d_->perform();
        ok = true;
    } catch (...) {
        failure = std::current_exception();
    }
    d_->file = nullptr;
    const bool written = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    std::fclose(f);
    if (d_->begun && OnWorkEnd) OnWorkEnd(TWorkMode::Read);
    if (!ok || !written || std::rename(part.c_str(), localPath.c_str()) != 0) {
        ::unlink(part.c_str());
        if (failure) std::rethrow_exception(failure);
        throw ENetError("FTP: cannot write " + localPath);
    }
    if (!d_->begun && OnWorkBegin) OnWorkBegin(TWorkMode::Read, 0);
    if (!d_->begun && OnWorkEnd) OnWorkEnd(TWorkMode::Read);
}

void TFtpClient::Put(const std::string& localPath, const std::string& remoteName) {
    refuseBreaks(remoteName);
    if (remoteName.empty()) throw ENetError("FTP: no remote file name");
    struct stat st;
    FILE* f = std::fopen(localPath.c_str(), "rb");
    if (!f || ::fstat(fileno(f), &st) != 0) {
        if (f) std::fclose(f);
        throw ENetError("FTP: cannot read " + localPath);
    }
    d_->reset();
    d_->file = f;
    d_->mode = TWorkMode::Write;
    d_->transfer = true;
    d_->expected = st.st_size;
    curl_easy_setopt(d_->curl, CURLOPT_URL,
                     d_->url(JoinRemotePath(currentDir_, remoteName), false).c_str());
    curl_easy_setopt(d_->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(st.st_size));
    d_->begin(st.st_size);
    try {
        d_->perform();
    } catch (...) {
        d_->file = nullptr;
        std::fclose(f);
        if (OnWorkEnd) OnWorkEnd(TWorkMode::Write);
        throw;
    }
    d_->file = nullptr;
    std::fclose(f);
    if (OnWorkEnd) OnWorkEnd(TWorkMode::Write);
}

void TFtpClient::Delete(const std::string& remoteName) {
    refuseBreaks(remoteName);
    d_->commands({"DELE " + remoteName});
}

void TFtpClient::Rename(const std::string& from, const std::string& to) {
    refuseBreaks(from);
    refuseBreaks(to);
    d_->commands({"RNFR " + from, "RNTO " + to});
}

void TFtpClient::MakeDir(const std::string& name) {
    refuseBreaks(name);
    d_->commands({"MKD " + name});
}

std::string TFtpClient::SendCmd(const std::string& command) {
    refuseBreaks(command);
    if (command.empty()) throw ENetError("FTP: empty command");
    // "*": libcurl goes on whatever the reply; the folder is set back after it
    // so a CWD of the user's never moves the client's idea of where it is.
    d_->commands({"*" + command, "*CWD " + currentDir_});
    // The reply to the command itself, not to the CWD after it.
    const auto& rs = d_->replies;
    for (size_t i = 0; i < rs.size(); ++i)
        if (rs[i] == SentMark + command)
            for (size_t j = i + 1; j < rs.size(); ++j)
                if (finalReply(rs[j])) return rs[j];
    return std::string();
}

} // namespace net
