#include "platform/rtl/Charsets.h"

#include "platform/rtl/CodePage.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace charsets {
namespace {

// ISO-8859-2 bytes $A0-$FF; below $A0 the code is the code point.
constexpr std::array<char16_t, 96> kIsoHigh = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, // A0
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, // A8
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7, // B0
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

char32_t isoToUnicode(unsigned char b) {
    return b < 0xA0 ? char32_t(b) : kIsoHigh[b - 0xA0];
}

const std::unordered_map<char32_t, unsigned char>& isoReverse() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (int b = 0; b < 256; ++b) t[isoToUnicode(static_cast<unsigned char>(b))] = b;
        return t;
    }();
    return table;
}

void appendReference(std::string& out, char32_t cp) {
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(cp));
    out += ';';
}

// A code point as Windows-1250, or its numeric reference.
void appendWin(std::string& out, char32_t cp) {
    if (auto b = cp1250::fromUnicode(cp))
        out.push_back(static_cast<char>(*b));
    else
        appendReference(out, cp);
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Length of the well-formed UTF-8 sequence at i (its code point in cp), or 0.
size_t utf8Sequence(std::string_view s, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        len = 2, cp = b0 & 0x1F, min = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        len = 3, cp = b0 & 0x0F, min = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        len = 4, cp = b0 & 0x07, min = 0x10000;
    else
        return 0;
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

enum class Kind { Win, Utf8, Iso, Qt, Unknown };

std::string canonicalName(std::string_view name) {
    std::string n;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        n.push_back((c >= 'A' && c <= 'Z') ? char(c + 32) : c);
    }
    return n;
}

Kind kindOf(std::string_view name, std::string& canonical) {
    canonical = canonicalName(name);
    const std::string& n = canonical;
    if (n == "utf-8" || n == "utf8" || n == "unicode-1-1-utf-8") return Kind::Utf8;
    if (n == "windows-1250" || n == "cp1250" || n == "x-cp1250" || n == "win-1250" ||
        n == "windows1250")
        return Kind::Win;
    if (n == "iso-8859-2" || n == "iso8859-2" || n == "iso_8859-2" || n == "iso88592" ||
        n == "latin2" || n == "l2" || n == "csisolatin2" || n == "iso-ir-101" ||
        n == "iso_8859-2:1987")
        return Kind::Iso;
    if (n.empty()) return Kind::Unknown;
    QStringDecoder probe(n.c_str());
    return probe.isValid() ? Kind::Qt : Kind::Unknown;
}

// What a charset reached through Qt's codecs can hold, worked out once per
// name: a single-byte charset gets a byte table both ways; any other knows
// which Windows-1250 characters survive encoding.
struct QtCharset {
    bool singleByte = false;
    std::array<char16_t, 256> decode{};                 // single-byte: byte -> UTF-16 unit
    std::unordered_map<char16_t, unsigned char> encode; // single-byte: the reverse
    std::array<bool, 256> encodable{};                  // by Windows-1250 byte
};

QtCharset buildQtCharset(const std::string& name) {
    QtCharset c;
    c.singleByte = true;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        all.push_back(byte);
        QStringDecoder decoder(name.c_str());
        const QString one = decoder.decode(QByteArrayView(&byte, 1));
        if (one.size() != 1 || one[0].isSurrogate()) {
            c.singleByte = false;
            break;
        }
        c.decode[size_t(b)] = one[0].unicode();
    }
    if (c.singleByte) {
        // Shift states would make the bytes read differently together.
        QStringDecoder decoder(name.c_str());
        const QString together = decoder.decode(QByteArrayView(all.data(), qsizetype(all.size())));
        for (qsizetype i = 0; c.singleByte && i < 256; ++i)
            if (together.size() != 256 || together[i].unicode() != c.decode[size_t(i)])
                c.singleByte = false;
    }
    if (c.singleByte) {
        for (int b = 0; b < 256; ++b)
            if (c.decode[size_t(b)] != 0xFFFD) c.encode.emplace(c.decode[size_t(b)], b);
        for (int b = 0; b < 256; ++b)
            c.encodable[size_t(b)] =
                c.encode.count(cp1250::toUnicode(static_cast<unsigned char>(b)));
        return c;
    }
    for (int b = 0; b < 256; ++b) {
        const QString one(QChar(cp1250::toUnicode(static_cast<unsigned char>(b))));
        QStringEncoder encoder(name.c_str());
        const QByteArray encoded = encoder.encode(one);
        QStringDecoder decoder(name.c_str());
        const QString back = decoder.decode(encoded);
        c.encodable[size_t(b)] =
            !encoder.hasError() && !decoder.hasError() && back == one && !encoded.isEmpty();
    }
    return c;
}

const QtCharset& qtCharset(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<QtCharset>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = cache[name];
    if (!slot) slot = std::make_unique<QtCharset>(buildQtCharset(name));
    return *slot;
}

std::string qtToWin(std::string_view bytes, const std::string& name) {
    const QtCharset& c = qtCharset(name);
    std::string out;
    out.reserve(bytes.size());
    if (c.singleByte) {
        for (unsigned char b : bytes) appendWin(out, c.decode[b]);
        return out;
    }
    QStringDecoder decoder(name.c_str());
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        appendWin(out, cp);
    }
    return out;
}

// A character the charset lacks becomes a reference; the whole text goes
// through one encoder, so a charset of two-byte units (UTF-16) encodes the
// references and ASCII in its own units too.
std::string winToQt(std::string_view text, const std::string& name) {
    const QtCharset& c = qtCharset(name);
    if (c.singleByte) {
        std::string out;
        out.reserve(text.size());
        for (unsigned char b : text) {
            const char16_t u = cp1250::toUnicode(b);
            if (auto it = c.encode.find(u); it != c.encode.end())
                out.push_back(static_cast<char>(it->second));
            else
                appendReference(out, u);
        }
        return out;
    }
    QString unicode;
    unicode.reserve(qsizetype(text.size()));
    for (unsigned char b : text) {
        if (c.encodable[b]) {
            unicode += QChar(cp1250::toUnicode(b));
        } else {
            std::string ref;
            appendReference(ref, cp1250::toUnicode(b));
            unicode += QLatin1StringView(ref.data(), qsizetype(ref.size()));
        }
    }
    QStringEncoder encoder(name.c_str());
    const QByteArray encoded = encoder.encode(unicode);
    return std::string(encoded.constData(), size_t(encoded.size()));
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    char32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8Sequence(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string WinToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char b : text) appendUtf8(out, cp1250::toUnicode(b));
    return out;
}

std::string Utf8ToWin(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    char32_t cp;
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = utf8Sequence(bytes, i, cp);
        if (n == 0) {
            out.push_back(bytes[i]);
            ++i;
            continue;
        }
        appendWin(out, cp);
        i += n;
    }
    return out;
}

std::string IsoToWin(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) appendWin(out, isoToUnicode(b));
    return out;
}

std::string WinToIso(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto& reverse = isoReverse();
    for (unsigned char b : text) {
        const char32_t cp = cp1250::toUnicode(b);
        if (auto it = reverse.find(cp); it != reverse.end())
            out.push_back(char(it->second));
        else
            appendReference(out, cp);
    }
    return out;
}

bool IsKnownCharset(std::string_view name) {
    std::string canonical;
    return kindOf(name, canonical) != Kind::Unknown;
}

std::string ToWin(std::string_view bytes, std::string_view charset) {
    std::string canonical;
    switch (kindOf(charset, canonical)) {
    case Kind::Utf8:
        return Utf8ToWin(bytes);
    case Kind::Iso:
        return IsoToWin(bytes);
    case Kind::Qt:
        return qtToWin(bytes, canonical);
    case Kind::Win:
    case Kind::Unknown:
        break;
    }
    return std::string(bytes);
}

std::string FromWin(std::string_view text, std::string_view charset) {
    std::string canonical;
    switch (kindOf(charset, canonical)) {
    case Kind::Utf8:
        return WinToUtf8(text);
    case Kind::Iso:
        return WinToIso(text);
    case Kind::Qt:
        return winToQt(text, canonical);
    case Kind::Win:
    case Kind::Unknown:
        break;
    }
    return std::string(text);
}

} // namespace charsets
