#include "workspace/FileListText.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdio>
#include <optional>

std::string FileSizeText(int64_t bytes) {
    // Rounded half away from zero, not to even: 1536 bytes are 2 KB.
    long long kb = std::llround(double(bytes) / 1024.0);
    if (kb < 1) kb = 1;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%8lld KB", kb);
    return buf;
}

std::string NextFreeDocumentName(std::string_view ext,
                                 const std::function<bool(const std::string&)>& exists) {
    std::string name = "NowyDokument." + std::string(ext);
    for (int n = 1; exists(name); ++n) name = "NowyDokument" + std::to_string(n) + "." + std::string(ext);
    return name;
}

TSortKind SortKindOfColumn(std::string_view caption) {
    static const char* const numbers[] = {"Rozmiar", "Wielko\x9C\xE6", "Linia", "Znak"};
    static const char* const dates[] = {"Data modyfikacji", "Data"};
    for (const char* n : numbers)
        if (caption == n) return TSortKind::Number;
    for (const char* d : dates)
        if (caption == d) return TSortKind::Date;
    return TSortKind::Text;
}

namespace {
// Digits with blanks between the groups, optionally followed by " KB".
std::optional<double> numberOf(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.size() > 2 && s.substr(s.size() - 2) == "KB") s.remove_suffix(2);
    double v = 0;
    bool digits = false, negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            digits = true;
        } else if (c != ' ')
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return negative ? -v : v;
}

// The FTP list's "yyyy-mm-dd hh:nn".
std::optional<double> isoDateOf(std::string_view s) {
    int y, mo, d, h, mi;
    char tail;
    const std::string t(s);
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5)
        return std::nullopt;
    return (((y * 13.0 + mo) * 32 + d) * 25 + h) * 60 + mi;
}

int sign(double x) { return x < 0 ? -1 : x > 0 ? 1 : 0; }
} // namespace

int CompareColumnTexts(std::string_view a, std::string_view b, TSortKind kind,
                       const std::function<bool(std::string_view, double&)>& parseDate) {
    if (kind != TSortKind::Text) {
        auto value = [&](std::string_view s) -> std::optional<double> {
            if (kind == TSortKind::Number) return numberOf(s);
            if (auto v = isoDateOf(s)) return v;
            double d;
            if (parseDate && parseDate(s, d)) return d + 1e12; // the two forms never meet in one list
            return std::nullopt;
        };
        const auto va = value(a), vb = value(b);
        if (va && vb) return sign(*va - *vb);
        if (va) return -1;
        if (vb) return 1;
    }
    return CompareText(a, b);
}

int BarPosition(std::string_view text) {
    const size_t p = text.find('|');
    return p == std::string_view::npos ? 0 : int(p) + 1;
}
