#include "workspace/WebAddresses.h"

#include "platform/os/Registry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "shell/WindowCommands.h"

#include <QByteArray>
#include <QString>

namespace {

std::string upperAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(cp1250::upper(static_cast<unsigned char>(c)));
    return s;
}

// Upper case, "/" separators, one trailing "/".
std::string key(std::string s) {
    for (char& c : s)
        if (c == '\\') c = '/';
    s = upperAscii(s);
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string encodeBytes(const QByteArray& bytes, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || (keepSlash && c == '/'))
            out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string PercentEncode(const std::string& value) {
    return encodeBytes(toQt(value).toUtf8(), false);
}

std::string MapServerAddress(const std::string& path, const std::vector<TServerMapping>& rows) {
    std::string slashed = path;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    const std::string folder = key(folderOf(slashed));
    for (const TServerMapping& row : rows) {
        if (row.Folder.empty()) continue;
        const std::string k = key(row.Folder);
        for (size_t at = folder.find(k); at != std::string::npos; at = folder.find(k, at + 1)) {
            if (at != 0 && folder[at - 1] != '/' && k[0] != '/') continue;
            std::string address = row.Address;
            if (address.empty() || address.back() != '/') address += '/';
            return address + encodeBytes(toQt(slashed.substr(at + k.size())).toUtf8(), true);
        }
    }
    return {};
}

TPreviewTarget PreviewTarget(const std::string& path, bool untitled, bool modified,
                             const std::vector<TServerMapping>& rows, bool mappingOn,
                             const std::string& programDir) {
    TPreviewTarget t;
    if (untitled) {
        t.Copy = t.Address = PreviewCopyName(path, true, programDir);
        return t;
    }
    if (mappingOn) {
        t.Address = MapServerAddress(path, rows);
        if (!t.Address.empty()) {
            t.Mapped = true;
            return t;
        }
    }
    if (modified)
        t.Copy = t.Address = PreviewCopyName(path, false, programDir);
    else
        t.Address = path;
    return t;
}

bool SameLocation(const std::string& target, const std::string& location) {
    if (location.empty()) return false;
    if (target.find("://") != std::string::npos) return CompareText(target, location) == 0;
    return CompareText(location.substr(0, 7), "file://") == 0 && ReadableAddress(location) == target;
}

std::string SiteBase() {
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    std::string base;
    if (reg.OpenKeyReadOnly(SiteBaseKey) && reg.ValueExists(SiteBaseValue))
        base = reg.ReadString(SiteBaseValue);
    if (base.empty()) base = DefaultSiteBase;
    if (base.back() != '/') base += '/';
    return base;
}

std::string VersionCheckAddress(const std::string& base, const std::string& date,
                                const std::string& time, const std::string& version) {
    return base + "wersja.php?Data=" + PercentEncode(date) + "&Time" + PercentEncode(time) +
           "&Wersja" + PercentEncode(version);
}

std::string NewsAddress(const std::string& base) {
    return base + "info.txt";
}

std::string SubscribeAddress(const std::string& base, const std::string& email) {
    return base + "?id=subscribe&email=" + PercentEncode(email) + "&tryb=zapisz";
}

bool PlausibleEmail(const std::string& email) {
    return email.find('@') != std::string::npos && email.find('.') != std::string::npos;
}

std::vector<TNewsEntry> ParseNews(const std::string& text) {
    std::vector<TNewsEntry> out;
    bool open = false;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find_first_of("\r\n", i);
        if (j == std::string::npos) j = text.size();
        const std::string line = text.substr(i, j - i);
        i = j + (text.compare(j, 2, "\r\n") == 0 ? 2 : 1);
        if (!line.empty() && line[0] == '@') {
            if (open && out.back().Columns.size() < 4) out.back().Columns.push_back(line.substr(1));
            continue;
        }
        open = line.size() >= 2 && line[0] >= '0' && line[0] <= '9' && line[1] == ',';
        if (!open) continue;
        TNewsEntry e;
        e.Icon = line[0] - '0';
        e.Columns.push_back(line.substr(2));
        out.push_back(std::move(e));
    }
    return out;
}
