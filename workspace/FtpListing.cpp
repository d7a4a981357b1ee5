#include "workspace/FtpListing.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Uruchamiacz.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

std::vector<std::string_view> fields(std::string_view line, int count) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (int(out.size()) < count) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        const size_t b = i;
        while (i < line.size() && line[i] != ' ') ++i;
        out.push_back(line.substr(b, i - b));
    }
    return out;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The leading digits of s, capped far below overflow.
int64_t number(std::string_view s) {
    int64_t v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || v > (int64_t(1) << 56)) break;
        v = v * 10 + (c - '0');
    }
    return v;
}

int monthOf(std::string_view m) {
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (m.size() != 3) return 0;
    for (int i = 0; i < 12; ++i) {
        bool same = true;
        for (int k = 0; k < 3; ++k)
            same &= std::tolower(static_cast<unsigned char>(m[k])) == names[i][k];
        if (same) return i + 1;
    }
    return 0;
}

// "09:05" -> hours and minutes.
bool clock(std::string_view t, int& h, int& n) {
    const size_t c = t.find(':');
    if (c == std::string_view::npos || !allDigits(t.substr(0, c))) return false;
    std::string_view rest = t.substr(c + 1);
    size_t k = 0;
    while (k < rest.size() && std::isdigit(static_cast<unsigned char>(rest[k]))) ++k;
    if (k == 0) return false;
    if (c > 2 || k > 2) return false;
    h = int(number(t.substr(0, c)));
    n = int(number(rest.substr(0, k)));
    std::string_view ampm = rest.substr(k);
    if (!ampm.empty()) {
        const char a = char(std::toupper(static_cast<unsigned char>(ampm[0])));
        if (a == 'P' && h < 12) h += 12;
        if (a == 'A' && h == 12) h = 0;
    }
    return h < 24 && n < 60;
}

std::string_view nameAfter(std::string_view line, int skip) {
    size_t i = 0;
    for (int f = 0; f < skip; ++f) {
        while (i < line.size() && line[i] == ' ') ++i;
        while (i < line.size() && line[i] != ' ') ++i;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    return line.substr(i);
}

} // namespace

bool ParseFtpListItem(std::string_view line, TDateTime now, TFtpListItem& item) {
    item = TFtpListItem();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto f = fields(line, 9);
    if (f.size() < 4) return false;
    const TFtpListEntry entry = ParseFtpListLine(line);
    // MS-DOS: "03-07-04  09:05AM  <DIR>  name" or a size in the third field.
    const std::string_view d0 = f[0];
    if (d0.size() >= 8 && allDigits(d0.substr(0, 2)) && (d0[2] == '-' || d0[2] == '/') &&
        allDigits(d0.substr(3, 2)) && allDigits(d0.substr(6))) {
        item.Name = std::string(nameAfter(line, 3));
        item.IsDir = f[2] == "<DIR>";
        if (!item.IsDir && allDigits(f[2])) item.Size = number(f[2]);
        const int m = int(number(f[0].substr(0, 2))), d = int(number(f[0].substr(3, 2)));
        int y = int(number(f[0].substr(6)));
        if (y < 100) y += y < 70 ? 2000 : 1900;
        int h = 0, n = 0;
        TDateTime date;
        if (clock(f[1], h, n) && TryEncodeDate(y, m, d, date)) {
            item.Modified = date + EncodeTime(h, n, 0, 0);
            item.HasDate = true;
        }
        return !item.Name.empty();
    }
    // Unix: mode, links, owner, group, size, month, day, time or year, name.
    if (f.size() < 9 || f[0].size() < 10) return false;
    const char kind = f[0][0];
    if (!std::strchr("-dlcbps", kind)) return false;
    item.IsDir = kind == 'd';
    item.IsLink = kind == 'l';
    item.Owner = std::string(f[0].substr(1, 3));
    item.Group = std::string(f[0].substr(4, 3));
    item.Others = std::string(f[0].substr(7, 3));
    if (allDigits(f[4])) item.Size = number(f[4]);
    item.Name = entry.Name;
    if (item.IsLink) {
        const size_t arrow = item.Name.find(" -> ");
        if (arrow != std::string::npos) item.Name.erase(arrow);
    }
    const int month = monthOf(f[5]);
    const int day = allDigits(f[6]) ? int(number(f[6])) : 0;
    int h = 0, n = 0, year = 0;
    bool withYear = false;
    if (allDigits(f[7])) {
        year = int(number(f[7]));
        withYear = true;
    } else if (!clock(f[7], h, n)) {
        return !item.Name.empty();
    }
    if (!withYear) {
        int ny, nm, nd;
        DecodeDate(now, ny, nm, nd);
        year = ny;
        TDateTime guess;
        // Later than today: it was last year.
        if (TryEncodeDate(year, month, day, guess) && guess > std::floor(now) + 0.5) --year;
    }
    TDateTime date;
    if (month && TryEncodeDate(year, month, day, date)) {
        item.Modified = date + EncodeTime(h, n, 0, 0);
        item.HasDate = true;
    }
    return !item.Name.empty();
}

bool FtpNameAcceptable(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0\r\n", 5)) == std::string_view::npos;
}

std::string FtpDateText(TDateTime value) { return FormatDateTime("yyyy-mm-dd hh:nn", value); }

std::string FtpSizeText(int64_t size) { return Trim(FormatFloat("### ### ###", double(size))); }

std::string FtpPermissionText(const TFtpListItem& item) {
    return item.Owner + "-" + item.Group + "-" + item.Others;
}

std::string FtpDisplayPath(std::string_view host, std::string_view folder, std::string_view name) {
    std::string p = "/" + std::string(folder) + "/" + std::string(name);
    size_t i;
    while ((i = p.find("//")) != std::string::npos) p.erase(i, 1);
    return "ftp://" + std::string(host) + p;
}

std::string FtpRemoteName(std::string_view path) {
    const size_t i = path.find_last_of("/\\");
    return std::string(i == std::string_view::npos ? path : path.substr(i + 1));
}

std::vector<std::string> SplitLogText(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const size_t cr = text.find('\r');
        if (cr == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        lines.emplace_back(text.substr(0, cr));
        text.remove_prefix(cr + 1);
        if (!text.empty() && text[0] == '\n') text.remove_prefix(1);
    }
    return lines;
}

std::string LogTimeStamp(TDateTime value) {
    return "[" + FormatDateTime("dd-mm-yy hh:nn:ss", value) + "]";
}

std::string TimeLeftText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%2d:%2d:%2d", int(seconds / 3600), int(seconds / 60 % 60),
                  int(seconds % 60));
    std::string t = buf;
    for (char& c : t)
        if (c == ' ') c = '0';
    return "Pozosta\xb3o " + t;
}

std::string TransferStatusText(double speedKBs, int64_t maximum, int64_t bytes) {
    std::string left;
    if (speedKBs > 0) left = TimeLeftText(int64_t(double(maximum - bytes) / 1024.0 / speedKBs));
    return "Szybko\x9c\xe6: " + FormatFloat("0.00 KB/s", speedKBs) + "; " + left;
}
