#include "platform/os/Registry.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

const char* const kHex = "0123456789abcdef";

std::string foldName(std::string_view s) {
    return AnsiUpperCase(s);
}

std::string foldPath(const std::vector<std::string>& path) {
    std::string r;
    for (const std::string& c : path) {
        r += foldName(c);
        r += '\\';
    }
    return r;
}

std::string joinPath(const std::vector<std::string>& path) {
    std::string r;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i) r += '\\';
        r += path[i];
    }
    return r;
}

// Splits at "\" and drops empty parts; false for a name the file cannot hold.
bool splitKey(std::string_view key, std::vector<std::string>& out) {
    size_t i = 0;
    while (i <= key.size()) {
        size_t j = key.find('\\', i);
        if (j == std::string_view::npos) j = key.size();
        std::string_view part = key.substr(i, j - i);
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        if (!part.empty()) out.emplace_back(part);
        i = j + 1;
    }
    return true;
}

std::string quote(std::string_view s) {
    std::string r = "\"";
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            r += '\\';
            r += c;
        } else if (u < 0x20) {
            r += "\\x";
            r += kHex[u >> 4];
            r += kHex[u & 15];
        } else {
            r += c;
        }
    }
    return r + "\"";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at s[p] (p at the opening quote); p ends after the closing one.
bool unquote(std::string_view s, size_t& p, std::string& out) {
    if (p >= s.size() || s[p] != '"') return false;
    ++p;
    out.clear();
    while (p < s.size()) {
        char c = s[p++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (p >= s.size()) return false;
        char e = s[p++];
        if (e == 'x' && p + 1 < s.size() && hexDigit(s[p]) >= 0 && hexDigit(s[p + 1]) >= 0) {
            out += char(hexDigit(s[p]) * 16 + hexDigit(s[p + 1]));
            p += 2;
        } else {
            out += e;
        }
    }
    return false;
}

struct RegValue {
    std::string name;
    TRegDataType type = rdUnknown;
    std::string data;
    std::string raw; // the stored text of a type this version does not know
};

struct RegKey {
    std::vector<std::string> path;
    std::vector<RegValue> values;

    RegValue* value(std::string_view name) {
        std::string f = foldName(name);
        for (RegValue& v : values)
            if (foldName(v.name) == f) return &v;
        return nullptr;
    }
};

struct RegData {
    std::vector<RegKey> keys;
    std::unordered_map<std::string, size_t> index;

    RegKey* find(const std::vector<std::string>& path) {
        auto it = index.find(foldPath(path));
        return it == index.end() ? nullptr : &keys[it->second];
    }
    // Makes the key and its missing parents.
    RegKey& ensure(const std::vector<std::string>& path) {
        for (size_t n = 0; n <= path.size(); ++n) {
            std::vector<std::string> part(path.begin(), path.begin() + long(n));
            std::string f = foldPath(part);
            if (!index.count(f)) {
                keys.push_back(RegKey{part, {}});
                index.emplace(f, keys.size() - 1);
            }
        }
        return *find(path);
    }
    // Makes the key; false when it was there.
    bool create(const std::vector<std::string>& path) {
        bool had = find(path) != nullptr;
        ensure(path);
        return !had;
    }
    // The names of the key's subkeys, in file order.
    std::vector<std::string> children(const std::vector<std::string>& parent) const {
        std::vector<std::string> names;
        std::string folded = foldPath(parent);
        for (const RegKey& k : keys)
            if (k.path.size() == parent.size() + 1 &&
                foldPath(std::vector<std::string>(k.path.begin(), k.path.end() - 1)) == folded)
                names.push_back(k.path.back());
        return names;
    }
    // The key and everything below it.
    bool erase(const std::vector<std::string>& path) {
        std::string prefix = foldPath(path);
        size_t before = keys.size();
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [&](const RegKey& k) {
                                      return foldPath(k.path).compare(0, prefix.size(), prefix) ==
                                             0;
                                  }),
                   keys.end());
        if (keys.size() == before) return false;
        reindex();
        return true;
    }
    void reindex() {
        index.clear();
        for (size_t i = 0; i < keys.size(); ++i) index.emplace(foldPath(keys[i].path), i);
    }

    void parse(std::string_view text) {
        keys.clear();
        index.clear();
        ensure({});
        size_t cur = index.at(foldPath({}));
        ForEachLine(text, [&](std::string_view line) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
            if (line.empty() || line[0] == ';') return;
            if (line[0] == '[' && line.back() == ']') {
                std::vector<std::string> path;
                if (!splitKey(line.substr(1, line.size() - 2), path)) return;
                ensure(path);
                cur = index.at(foldPath(path));
                return;
            }
            parseValue(line, keys[cur]);
        });
    }

    static void parseValue(std::string_view line, RegKey& key) {
        RegValue v;
        size_t p = 0;
        if (line[0] == '@') {
            p = 1;
        } else if (!unquote(line, p, v.name)) {
            return;
        }
        if (p >= line.size() || line[p] != '=') return;
        std::string_view data = line.substr(p + 1);
        if (!data.empty() && data[0] == '"') {
            size_t q = 0;
            if (!unquote(data, q, v.data)) return;
            v.type = rdString;
        } else if (data.substr(0, 7) == "expand:") {
            size_t q = 7;
            if (!unquote(data, q, v.data)) return;
            v.type = rdExpandString;
        } else if (data.substr(0, 6) == "dword:") {
            uint32_t n = 0;
            std::string_view digits = data.substr(6);
            if (digits.empty() || digits.size() > 8) return;
            for (char c : digits) {
                if (hexDigit(c) < 0) return;
                n = n * 16 + uint32_t(hexDigit(c));
            }
            v.data.assign(reinterpret_cast<const char*>(&n), 4);
            v.type = rdInteger;
        } else if (data.substr(0, 4) == "hex:") {
            std::string_view bytes = data.substr(4);
            for (size_t i = 0; i < bytes.size();) {
                if (i + 1 >= bytes.size() || hexDigit(bytes[i]) < 0 || hexDigit(bytes[i + 1]) < 0)
                    return;
                v.data += char(hexDigit(bytes[i]) * 16 + hexDigit(bytes[i + 1]));
                i += 2;
                if (i < bytes.size() && bytes[i] != ',') return;
                ++i;
            }
            v.type = rdBinary;
        } else {
            v.type = rdUnknown;
            v.raw = std::string(data);
        }
        if (RegValue* old = key.value(v.name))
            *old = std::move(v);
        else
            key.values.push_back(std::move(v));
    }

    std::string serialize() const {
        std::string out;
        for (const RegKey& k : keys) {
            if (k.path.empty() && k.values.empty()) continue;
            out += "[" + joinPath(k.path) + "]\n";
            for (const RegValue& v : k.values) {
                out += v.name.empty() ? std::string("@") : quote(v.name);
                out += '=';
                switch (v.type) {
                case rdString:
                    out += quote(v.data);
                    break;
                case rdExpandString:
                    out += "expand:" + quote(v.data);
                    break;
                case rdInteger: {
                    uint32_t n = 0;
                    std::memcpy(&n, v.data.data(), 4);
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "dword:%08x", n);
                    out += buf;
                    break;
                }
                case rdBinary:
                    out += "hex:";
                    for (size_t i = 0; i < v.data.size(); ++i) {
                        unsigned char u = static_cast<unsigned char>(v.data[i]);
                        if (i) out += ',';
                        out += kHex[u >> 4];
                        out += kHex[u & 15];
                    }
                    break;
                case rdUnknown:
                    out += v.raw;
                    break;
                }
                out += '\n';
            }
            out += '\n';
        }
        return out;
    }
};

bool readWhole(const std::string& path, std::string& out, bool& exists) {
    exists = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    exists = true;
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return true;
}

} // namespace

// One root's file: the last snapshot read, and the locked change.
class TRegistry::Store {
public:
    explicit Store(std::string file) : file_(std::move(file)) { data_.ensure({}); }

    const std::string& file() const { return file_; }

    // The snapshot, read again when the file changed.
    RegData& data() {
        struct stat st;
        bool exists = ::stat(file_.c_str(), &st) == 0;
        bool same = known_ && exists == exists_ &&
                    (!exists ||
                     (st.st_ino == ino_ && st.st_size == size_ &&
                      st.st_mtim.tv_sec == mtime_.tv_sec && st.st_mtim.tv_nsec == mtime_.tv_nsec));
        if (!same) {
            std::string text;
            bool fileExists;
            if (readWhole(file_, text, fileExists))
                data_.parse(text);
            else
                data_.parse("");
            remember();
            // Changes of an open batch stay visible over the file's new state.
            for (const Change& c : pending_) c(data_);
        }
        return data_;
    }

    using Change = std::function<bool(RegData&)>;

    // A change returns false when it changed nothing; it holds copies of what it
    // needs, as a batch runs it again under the lock. Outside a batch it is
    // written at once; inside one it is applied to the snapshot and kept.
    // Returns the change's result. Raises on failure.
    bool change(Change fn) {
        if (batch_ > 0) {
            bool changed = fn(data());
            pending_.push_back(std::move(fn));
            return changed;
        }
        bool changed = false;
        commit([&](RegData& d) { return changed = fn(d); });
        return changed;
    }

    void beginBatch() { ++batch_; }
    // The batch's changes under one lock and one atomic write.
    void endBatch() {
        if (batch_ == 0 || --batch_ > 0) return;
        std::vector<Change> changes = std::move(pending_);
        pending_.clear();
        if (changes.empty()) return;
        commit([&](RegData& d) {
            bool any = false;
            for (const Change& c : changes) any = c(d) || any;
            return any;
        });
    }

private:
    // Under the exclusive lock: the file is read again, fn changes it (returning
    // false when nothing changed) and the result is written. Raises on failure.
    void commit(const std::function<bool(RegData&)>& fn) {
        std::error_code ec;
        fs::path dir = fs::path(file_).parent_path();
        if (!dir.empty() && !fs::exists(dir, ec)) {
            fs::create_directories(dir, ec);
            fs::permissions(dir, fs::perms::owner_all, ec);
        }
        std::string lockName = file_ + ".lock";
        int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock < 0)
            throw EInOutError(std::string("Cannot lock the registry: ") + std::strerror(errno));
        while (::flock(lock, LOCK_EX) != 0) {
            if (errno != EINTR) {
                int err = errno;
                ::close(lock);
                throw EInOutError(std::string("Cannot lock the registry: ") + std::strerror(err));
            }
        }
        try {
            std::string text;
            bool exists;
            // An existing file that cannot be read is never replaced.
            if (!readWhole(file_, text, exists))
                throw EInOutError("Cannot read the registry: " + std::string(std::strerror(errno)));
            RegData fresh;
            fresh.parse(text);
            if (fn(fresh)) AtomicWriteOsFile(file_, fresh.serialize(), 0600);
            data_ = std::move(fresh);
            remember();
        } catch (...) {
            ::close(lock);
            known_ = false;
            throw;
        }
        ::close(lock);
    }

    void remember() {
        struct stat st;
        exists_ = ::stat(file_.c_str(), &st) == 0;
        if (exists_) {
            ino_ = st.st_ino;
            size_ = st.st_size;
            mtime_ = st.st_mtim;
        }
        known_ = true;
    }

    std::string file_;
    RegData data_;
    int batch_ = 0;
    std::vector<Change> pending_;
    bool known_ = false, exists_ = false;
    ino_t ino_ = 0;
    off_t size_ = 0;
    struct timespec mtime_ = {};
};

std::string RegistryFile(HKEY root) {
    std::string user;
    if (const char* env = std::getenv("KORVANE_REGISTRY"); env && *env) {
        user = env;
    } else {
        std::string config;
        if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
            config = x;
        else if (const char* h = std::getenv("HOME"); h && *h)
            config = std::string(h) + "/.config";
        else
            config = "/tmp";
        user = config + "/korvane/registry.ini";
    }
    if (root == HKEY_CURRENT_USER) return user;
    std::string dir = fs::path(user).parent_path().string();
    if (!dir.empty()) dir += '/';
    if (root == HKEY_LOCAL_MACHINE) return dir + "registry-machine.ini";
    if (root == HKEY_CLASSES_ROOT) return dir + "registry-classes.ini";
    char buf[32];
    std::snprintf(buf, sizeof buf, "registry-%08x.ini", root);
    return dir + buf;
}

K_DEFINE_CLASS(TRegistry, TObject)

TRegistry::TRegistry() : store_(std::make_unique<Store>(RegistryFile(root_))) {}

TRegistry::~TRegistry() {
    try {
        flushBatch();
    } catch (const Exception&) {
        // A destructor cannot report it; EndUpdate does.
    }
}

void TRegistry::BeginUpdate() {
    ++batch_;
    store_->beginBatch();
}

void TRegistry::EndUpdate() {
    if (batch_ == 0) return;
    --batch_;
    try {
        store_->endBatch();
    } catch (const Exception&) {
        throw ERegistryException("Failed to save the registry");
    }
}

void TRegistry::flushBatch() {
    while (batch_ > 0) EndUpdate();
}

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    if (root == root_) return;
    flushBatch();
    root_ = root;
    store_ = std::make_unique<Store>(RegistryFile(root));
}

std::string TRegistry::CurrentPath() const {
    return open_ ? joinPath(current_) : std::string();
}

bool TRegistry::resolve(std::string_view key, std::vector<std::string>& path) const {
    path.clear();
    bool relative = key.empty() || key[0] != '\\';
    if (relative && open_) path = current_;
    return splitKey(key, path);
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::vector<std::string> path;
    if (!resolve(key, path)) return false;
    RegKey* found = store_->data().find(path);
    if (!found) {
        if (!canCreate) return false;
        try {
            store_->change([path](RegData& d) { return d.create(path); });
        } catch (const Exception&) {
            return false;
        }
        found = store_->data().find(path);
        if (!found) return false;
    }
    current_ = found->path; // the stored spelling
    open_ = true;
    return true;
}

void TRegistry::CloseKey() {
    open_ = false;
    current_.clear();
}

bool TRegistry::CreateKey(std::string_view key) {
    std::vector<std::string> path;
    if (!resolve(key, path)) throw ERegistryException("Failed to create key " + std::string(key));
    try {
        store_->change([path](RegData& d) { return d.create(path); });
    } catch (const Exception&) {
        throw ERegistryException("Failed to create key " + std::string(key));
    }
    return true;
}

bool TRegistry::DeleteKey(std::string_view key) {
    std::vector<std::string> path;
    if (!resolve(key, path) || path.empty()) return false;
    if (!store_->data().find(path)) return false;
    bool deleted = false;
    try {
        deleted = store_->change([path](RegData& d) { return d.erase(path); });
    } catch (const Exception&) {
        return false;
    }
    return deleted;
}

TRegKeyImage::Key& TRegKeyImage::key(std::string_view subKey) {
    for (Key& k : keys_)
        if (SameText(k.path, subKey)) return k;
    keys_.push_back(Key{std::string(subKey), {}});
    return keys_.back();
}

void TRegKeyImage::AddKey(std::string_view subKey) {
    key(subKey);
}

void TRegKeyImage::WriteString(std::string_view subKey, std::string_view name,
                               std::string_view value) {
    key(subKey).values.push_back(Value{std::string(name), rdString, std::string(value)});
}

void TRegKeyImage::WriteInteger(std::string_view subKey, std::string_view name, int value) {
    int32_t n = value;
    key(subKey).values.push_back(
        Value{std::string(name), rdInteger, std::string(reinterpret_cast<const char*>(&n), 4)});
}

void TRegistry::ReplaceKey(std::string_view key, const TRegKeyImage& image) {
    auto fail = [&] { return ERegistryException("Failed to replace key " + std::string(key)); };
    std::vector<std::string> path;
    if (!resolve(key, path) || path.empty()) throw fail();
    // Every name is checked before the file is touched.
    std::vector<std::vector<std::string>> paths;
    for (const TRegKeyImage::Key& k : image.Keys()) {
        std::vector<std::string> full = path;
        if (!splitKey(k.path, full)) throw fail();
        paths.push_back(std::move(full));
    }
    try {
        // Copies: a batch runs the change again when it ends.
        store_->change([path, paths, keys = image.Keys()](RegData& d) {
            d.erase(path);
            d.ensure(path);
            for (size_t i = 0; i < paths.size(); ++i) {
                RegKey& target = d.ensure(paths[i]);
                for (const TRegKeyImage::Value& v : keys[i].values) {
                    RegValue nv{v.name, v.type, v.data, {}};
                    if (RegValue* old = target.value(v.name))
                        *old = std::move(nv);
                    else
                        target.values.push_back(std::move(nv));
                }
            }
            return true;
        });
    } catch (const Exception&) {
        throw fail();
    }
}

bool TRegistry::KeyExists(std::string_view key) const {
    std::vector<std::string> path;
    return resolve(key, path) && store_->data().find(path) != nullptr;
}

bool TRegistry::HasSubKeys() const {
    return open_ && !store_->data().children(current_).empty();
}

void TRegistry::GetKeyNames(TStrings& strings) const {
    std::vector<std::string> names;
    if (open_) names = store_->data().children(current_);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return foldName(a) < foldName(b); });
    strings.BeginUpdate();
    strings.Clear();
    for (const std::string& n : names) strings.Add(n);
    strings.EndUpdate();
}

void TRegistry::GetValueNames(TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    if (open_) {
        if (RegKey* k = store_->data().find(current_))
            for (const RegValue& v : k->values) strings.Add(v.name);
    }
    strings.EndUpdate();
}

namespace {

const RegValue* lookup(RegData& d, bool open, const std::vector<std::string>& path,
                       std::string_view name) {
    if (!open) return nullptr;
    RegKey* k = d.find(path);
    return k ? k->value(name) : nullptr;
}

[[noreturn]] void readError(std::string_view name) {
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
}

} // namespace

bool TRegistry::ValueExists(std::string_view name) const {
    return lookup(store_->data(), open_, current_, name) != nullptr;
}

TRegDataType TRegistry::GetDataType(std::string_view name) const {
    const RegValue* v = lookup(store_->data(), open_, current_, name);
    return v ? v->type : rdUnknown;
}

int TRegistry::GetDataSize(std::string_view name) const {
    const RegValue* v = lookup(store_->data(), open_, current_, name);
    if (!v) return -1;
    if (v->type == rdString || v->type == rdExpandString) return int(v->data.size()) + 1;
    if (v->type == rdUnknown) return int(v->raw.size());
    return int(v->data.size());
}

std::string TRegistry::ReadString(std::string_view name) const {
    const RegValue* v = lookup(store_->data(), open_, current_, name);
    if (!v || GetDataSize(name) <= 0) return std::string();
    if (v->type != rdString && v->type != rdExpandString) readError(name);
    // A stored zero ends the text, as it does for the original's strings.
    return v->data.substr(0, v->data.find('\0'));
}

int TRegistry::ReadInteger(std::string_view name) const {
    const RegValue* v = lookup(store_->data(), open_, current_, name);
    if (!v) throw ERegistryException("Failed to get data for '" + std::string(name) + "'");
    if (v->type != rdInteger || v->data.size() != 4) readError(name);
    int32_t n;
    std::memcpy(&n, v->data.data(), 4);
    return n;
}

bool TRegistry::ReadBool(std::string_view name) const {
    return ReadInteger(name) != 0;
}

int TRegistry::ReadBinaryData(std::string_view name, void* buffer, int bufSize) const {
    const RegValue* v = lookup(store_->data(), open_, current_, name);
    if (!v) return 0;
    if (v->type != rdBinary || int(v->data.size()) > bufSize) readError(name);
    if (!v->data.empty()) std::memcpy(buffer, v->data.data(), v->data.size());
    return int(v->data.size());
}

std::string TRegistry::ReadBinary(std::string_view name) const {
    const RegValue* v = lookup(store_->data(), open_, current_, name);
    if (!v) return std::string();
    if (v->type != rdBinary) readError(name);
    return v->data;
}

void TRegistry::putValue(std::string_view name, TRegDataType type, std::string data) {
    auto fail = [&] {
        return ERegistryException("Failed to set data for '" + std::string(name) + "'");
    };
    if (!open_) throw fail();
    try {
        store_->change([path = current_, name = std::string(name), type, data](RegData& d) {
            // The key may have been deleted by the other program meanwhile: it
            // comes back, as the open key still stands for it.
            RegKey& k = d.ensure(path);
            RegValue* v = k.value(name);
            if (v && v->type == type && v->data == data) return false;
            if (!v) {
                k.values.push_back(RegValue{name, type, {}, {}});
                v = &k.values.back();
            }
            v->type = type;
            v->data = data;
            v->raw.clear();
            return true;
        });
    } catch (const Exception&) {
        throw fail();
    }
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    putValue(name, rdString, std::string(value));
}

void TRegistry::WriteExpandString(std::string_view name, std::string_view value) {
    putValue(name, rdExpandString, std::string(value));
}

void TRegistry::WriteInteger(std::string_view name, int value) {
    int32_t n = value;
    putValue(name, rdInteger, std::string(reinterpret_cast<const char*>(&n), 4));
}

void TRegistry::WriteBool(std::string_view name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

void TRegistry::WriteBinaryData(std::string_view name, const void* buffer, int bufSize) {
    putValue(name, rdBinary,
             bufSize > 0 ? std::string(static_cast<const char*>(buffer), size_t(bufSize))
                         : std::string());
}

bool TRegistry::DeleteValue(std::string_view name) {
    if (!open_ || !ValueExists(name)) return false;
    bool deleted = false;
    try {
        deleted = store_->change([path = current_, f = foldName(name)](RegData& d) {
            RegKey* k = d.find(path);
            if (!k) return false;
            auto it = std::find_if(k->values.begin(), k->values.end(),
                                   [&](const RegValue& v) { return foldName(v.name) == f; });
            if (it == k->values.end()) return false;
            k->values.erase(it);
            return true;
        });
    } catch (const Exception&) {
        return false;
    }
    return deleted;
}
