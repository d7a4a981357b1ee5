#include "platform/rtl/CodePage.h"

#include <array>
#include <unordered_map>

namespace cp1250 {
namespace {

constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

struct Tables {
    std::unordered_map<char32_t, unsigned char> reverse;
    std::array<unsigned char, 256> up{};
    std::array<unsigned char, 256> low{};
    std::array<bool, 256> letter{};
    Tables() {
        for (int b = 0; b < 256; ++b) reverse[toUnicode(static_cast<unsigned char>(b))] = b;
        for (int b = 0; b < 256; ++b) {
            const QChar c(toUnicode(static_cast<unsigned char>(b)));
            letter[b] = c.isLetter();
            up[b] = static_cast<unsigned char>(b);
            low[b] = static_cast<unsigned char>(b);
            // Only letters whose other case exists in the code page change.
            if (auto u = reverse.find(c.toUpper().unicode()); u != reverse.end()) up[b] = u->second;
            if (auto l = reverse.find(c.toLower().unicode()); l != reverse.end()) low[b] = l->second;
        }
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

} // namespace

char16_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80];
}

std::optional<unsigned char> fromUnicode(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
    const auto& r = tables().reverse;
    if (auto it = r.find(codePoint); it != r.end()) return it->second;
    return std::nullopt;
}

unsigned char upper(unsigned char byte) { return tables().up[byte]; }
unsigned char lower(unsigned char byte) { return tables().low[byte]; }
bool isLetter(unsigned char byte) { return tables().letter[byte]; }

} // namespace cp1250

QString toQt(std::string_view text) {
    QString out;
    out.resize(static_cast<qsizetype>(text.size()));
    QChar* d = out.data();
    for (size_t i = 0; i < text.size(); ++i)
        d[i] = QChar(cp1250::toUnicode(static_cast<unsigned char>(text[i])));
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        auto b = cp1250::fromUnicode(cp);
        out.push_back(b ? static_cast<char>(*b) : '?');
    }
    return out;
}
