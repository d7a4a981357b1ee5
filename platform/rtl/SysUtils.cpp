#include "platform/rtl/SysUtils.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <climits>

int Pos(std::string_view sub, std::string_view s) { return PosEx(sub, s, 1); }

int PosEx(std::string_view sub, std::string_view s, int offset) {
    if (sub.empty() || offset < 1 || size_t(offset) > s.size()) return 0;
    auto p = s.find(sub, size_t(offset - 1));
    return p == std::string_view::npos ? 0 : int(p) + 1;
}

std::string Copy(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0 || size_t(index) > s.size()) return {};
    size_t start = size_t(index - 1);
    size_t n = std::min(size_t(count), s.size() - start);
    return std::string(s.substr(start, n));
}

void Delete(std::string& s, int index, int count) {
    if (index < 1 || size_t(index) > s.size() || count <= 0) return;
    size_t start = size_t(index - 1);
    s.erase(start, std::min(size_t(count), s.size() - start));
}

void Insert(std::string_view sub, std::string& s, int index) {
    if (sub.empty()) return;
    if (index < 1) index = 1;
    size_t at = std::min(size_t(index - 1), s.size());
    s.insert(at, sub);
}

static bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b])) ++b;
    while (e > b && isTrimmed(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && isTrimmed(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && isTrimmed(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = UpCase(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = LoCase(c);
    return r;
}

std::string AnsiUpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = char(cp1250::upper(static_cast<unsigned char>(c)));
    return r;
}

std::string AnsiLowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = char(cp1250::lower(static_cast<unsigned char>(c)));
    return r;
}

int CompareStr(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = int(static_cast<unsigned char>(a[i])) - int(static_cast<unsigned char>(b[i]));
        if (d) return d;
    }
    return int(a.size()) - int(b.size());
}

int CompareText(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = int(static_cast<unsigned char>(UpCase(a[i]))) -
                int(static_cast<unsigned char>(UpCase(b[i])));
        if (d) return d;
    }
    return int(a.size()) - int(b.size());
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    return QString::compare(toQt(a), toQt(b), Qt::CaseInsensitive);
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && AnsiUpperCase(a) == AnsiUpperCase(b);
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(int64_t value, int digits) {
    static const char* hex = "0123456789ABCDEF";
    uint64_t v = static_cast<uint64_t>(value);
    std::string r;
    do {
        r.insert(r.begin(), hex[v & 15]);
        v >>= 4;
    } while (v);
    while (int(r.size()) < digits) r.insert(r.begin(), '0');
    return r;
}

static bool parseInt64(std::string_view s, int64_t& out) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        if (v > (UINT64_MAX - uint64_t(d)) / uint64_t(base)) return false;
        v = v * uint64_t(base) + uint64_t(d);
    }
    if (base == 16) {
        // Hexadecimal literals may spell the two's complement of a negative value.
        out = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
        return true;
    }
    if (neg) {
        if (v > uint64_t(INT64_MAX) + 1) return false;
        out = v == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(v);
    } else {
        if (v > uint64_t(INT64_MAX)) return false;
        out = static_cast<int64_t>(v);
    }
    return true;
}

static bool parseInt32(std::string_view s, int& out) {
    int64_t v;
    if (!parseInt64(s, v)) return false;
    // "$FFFFFFFF" reads as -1, as 32-bit hexadecimal constants do.
    bool hex = s.find('$') != std::string_view::npos || s.find("0x") != std::string_view::npos ||
               s.find("0X") != std::string_view::npos;
    if (hex && v >= 0 && v <= int64_t(UINT32_MAX)) v = int64_t(int32_t(uint32_t(v)));
    if (v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

int StrToInt(std::string_view s) {
    int v;
    if (!parseInt32(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!parseInt64(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    return parseInt32(s, v) ? v : def;
}

bool TryStrToInt(std::string_view s, int& value) { return parseInt32(s, value); }

std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, unsigned flags) {
    if (oldPattern.empty()) return std::string(s);
    const bool ignoreCase = flags & rfIgnoreCase;
    std::string hay = ignoreCase ? AnsiUpperCase(s) : std::string(s);
    std::string pat = ignoreCase ? AnsiUpperCase(oldPattern) : std::string(oldPattern);
    std::string out;
    size_t from = 0;
    while (true) {
        size_t p = hay.find(pat, from);
        if (p == std::string::npos) break;
        out.append(s.substr(from, p - from));
        out.append(newPattern);
        from = p + pat.size();
        if (!(flags & rfReplaceAll)) break;
    }
    out.append(s.substr(from));
    return out;
}

std::string AnsiQuotedStr(std::string_view s, char quote) {
    std::string r(1, quote);
    for (char c : s) {
        r.push_back(c);
        if (c == quote) r.push_back(quote);
    }
    r.push_back(quote);
    return r;
}

std::string QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

static size_t lastDelimiter(std::string_view s, std::string_view delims) {
    for (size_t i = s.size(); i > 0; --i)
        if (delims.find(s[i - 1]) != std::string_view::npos) return i; // 1-based
    return 0;
}

std::string ExtractFilePath(std::string_view f) {
    return std::string(f.substr(0, lastDelimiter(f, "\\/:")));
}

std::string ExtractFileDir(std::string_view f) {
    size_t i = lastDelimiter(f, "\\/:");
    // A root ("/" or "C:\") keeps its separator.
    if (i > 1 && (f[i - 1] == '\\' || f[i - 1] == '/') &&
        !(f[i - 2] == '\\' || f[i - 2] == '/' || f[i - 2] == ':'))
        --i;
    return std::string(f.substr(0, i));
}

std::string ExtractFileName(std::string_view f) {
    return std::string(f.substr(lastDelimiter(f, "\\/:")));
}

std::string ExtractFileExt(std::string_view f) {
    size_t i = lastDelimiter(f, ".\\/:");
    if (i > 0 && f[i - 1] == '.') return std::string(f.substr(i - 1));
    return {};
}

std::string ChangeFileExt(std::string_view f, std::string_view ext) {
    size_t i = lastDelimiter(f, ".\\/:");
    if (i == 0 || f[i - 1] != '.') i = f.size() + 1;
    return std::string(f.substr(0, i - 1)) + std::string(ext);
}

std::string IncludeTrailingBackslash(std::string_view s) {
    std::string r(s);
    if (r.empty() || (r.back() != '\\' && r.back() != '/')) r.push_back('/');
    return r;
}

std::string ExcludeTrailingBackslash(std::string_view s) {
    std::string r(s);
    if (!r.empty() && (r.back() == '\\' || r.back() == '/')) r.pop_back();
    return r;
}
