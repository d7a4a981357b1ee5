#include "shell/PageCharsets.h"

#include "platform/rtl/Charsets.h"
#include "platform/rtl/CodePage.h"
#include "shell/FileReading.h"
#include "shell/MacroMarkers.h"

#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

// ISO-8859-2 from 0xA0 on; below, the byte is its own code point.
constexpr char32_t kIsoHigh[96] = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

struct Tables {
    char32_t win[256];
    std::unordered_map<char32_t, unsigned char> toWin, toIso;
    Tables() {
        for (int b = 0; b < 256; ++b) {
            const QString q = toQt(std::string(1, char(b)));
            win[b] = q.isEmpty() ? char32_t(b) : char32_t(q.at(0).unicode());
            // The code page's undefined bytes map to themselves.
            if (!toWin.count(win[b])) toWin[win[b]] = static_cast<unsigned char>(b);
        }
        for (int b = 0; b < 0xA0; ++b) toIso[char32_t(b)] = static_cast<unsigned char>(b);
        for (int b = 0xA0; b < 0x100; ++b)
            toIso[kIsoHigh[b - 0xA0]] = static_cast<unsigned char>(b);
        for (char32_t cp = 0; cp < std::size(smallToWin); ++cp) {
            const auto it = toWin.find(cp);
            smallToWin[cp] = it == toWin.end() ? -1 : it->second;
        }
        for (int b = 0x80; b < 0x100; ++b) isoToWin[b - 0x80] = int16_t(toWinOf(isoChar(b)));
    }
    static char32_t isoChar(int b) { return b < 0xA0 ? char32_t(b) : kIsoHigh[b - 0xA0]; }
    // The Windows-1250 byte of each ISO-8859-2 byte above 127, -1 where the
    // code page lacks its character.
    int16_t isoToWin[128];
    // toWin of the code points below U+0800 (the two-byte sequences, where
    // the Polish letters are), -1 where the code page lacks it: every letter of
    // an opened page is looked up.
    int16_t smallToWin[0x800];
    int toWinOf(char32_t cp) const {
        if (cp < std::size(smallToWin)) return smallToWin[cp];
        const auto it = toWin.find(cp);
        return it == toWin.end() ? -1 : it->second;
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

enum class Context { Text, Script, Style };

// The script and style contents of a text whose markup is ASCII (the same in
// every charset here): the byte ranges between the opening tag's ">" and the
// closing tag's "<". They are found as far as the positions asked about (which
// only grow), so a page that needs no escape is never walked for them.
class Ranges {
public:
    explicit Ranges(std::string_view s) : s_(s) {}

    Context at(size_t pos) {
        for (;;) {
            while (next_ < list_.size() && list_[next_].end <= pos) ++next_;
            if (next_ < list_.size()) return list_[next_].begin <= pos ? list_[next_].kind : Context::Text;
            if (!scanNext()) return Context::Text;
        }
    }

private:
    struct Range {
        size_t begin, end;
        Context kind;
    };

    static char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

    // word at i, not followed by a letter or digit.
    bool wordAt(size_t i, std::string_view word) const {
        if (i + word.size() > s_.size()) return false;
        for (size_t k = 0; k < word.size(); ++k)
            if (lower(s_[i + k]) != word[k]) return false;
        const size_t after = i + word.size();
        return after >= s_.size() || !((lower(s_[after]) >= 'a' && lower(s_[after]) <= 'z') ||
                                       (s_[after] >= '0' && s_[after] <= '9'));
    }

    // The first place at or after from where word (the tag's "<" and name, in
    // lower case) stands followed by neither a letter nor a digit; npos when
    // none. A page holds a "<" every few bytes: searching for the whole word
    // passes over most of them at once.
    size_t nextWord(size_t from, std::string_view word) const {
        for (size_t p = macros::FindNoCase(s_, word, from); p != std::string_view::npos;
             p = macros::FindNoCase(s_, word, p + 1))
            if (wordAt(p + 1, word.substr(1))) return p;
        return std::string_view::npos;
    }

    // Where the next script, style or comment opening at or after i_ starts,
    // and which; the earlier search results stand while they lie ahead.
    size_t nextOpening(Context& kind, bool& comment) {
        if (!searched_ || script_ < i_) script_ = nextWord(i_, "<script");
        if (!searched_ || style_ < i_) style_ = nextWord(i_, "<style");
        if (!searched_ || comment_ < i_) comment_ = macros::FindNoCase(s_, "<!--", i_);
        searched_ = true;
        const size_t p = std::min({script_, style_, comment_});
        kind = p == script_ ? Context::Script : p == style_ ? Context::Style : Context::Text;
        comment = p != script_ && p != style_;
        return p;
    }

    // Finds the next range; false when there is none.
    bool scanNext() {
        while (!done_) {
            Context kind = Context::Text;
            bool comment = false;
            i_ = nextOpening(kind, comment);
            if (i_ == std::string_view::npos) break;
            if (comment) {
                const size_t e = macros::FindNoCase(s_, "-->", i_ + 4);
                if (e == std::string_view::npos) break;
                i_ = e + 3;
                continue;
            }
            const size_t gt = s_.find('>', i_);
            if (gt == std::string_view::npos) break;
            size_t end = nextWord(gt + 1, kind == Context::Script ? "</script" : "</style");
            if (end == std::string_view::npos) end = s_.size();
            list_.push_back({gt + 1, end, kind});
            i_ = end;
            return true;
        }
        done_ = true;
        return false;
    }

    std::string_view s_;
    std::vector<Range> list_;
    size_t next_ = 0;
    size_t i_ = 0;
    bool done_ = false;
    // The next openings found so far (npos: none left).
    size_t script_ = 0, style_ = 0, comment_ = 0;
    bool searched_ = false;
};

// Hexadecimal digits in capitals, at least width of them.
void appendHex(std::string& out, unsigned v, int width) {
    char buf[8];
    int n = 0;
    do {
        buf[n++] = "0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v || n < width);
    while (n) out += buf[--n];
}

// Written by hand rather than with a formatted print: a page in a charset it
// was not written in can hold tens of thousands of them.
void appendEscape(std::string& out, char32_t cp, Context context) {
    switch (context) {
    case Context::Script:
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            out += "\\u";
            appendHex(out, unsigned(0xD800 + (v >> 10)), 4);
            out += "\\u";
            appendHex(out, unsigned(0xDC00 + (v & 0x3FF)), 4);
        } else {
            out += "\\u";
            appendHex(out, unsigned(cp), 4);
        }
        break;
    case Context::Style:
        out += '\\';
        appendHex(out, unsigned(cp), 1);
        out += ' ';
        break;
    case Context::Text:
        out += "&#";
        out += std::to_string(unsigned(cp));
        out += ';';
        break;
    }
}

// The code point of the well-formed sequence at i and its length; 0 when none.
size_t utf8At(std::string_view s, size_t i, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b0 = b(0);
    size_t n = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// The end of the run of ASCII bytes from i: eight bytes are looked at at once,
// since most of a page is ASCII.
size_t asciiRunEnd(std::string_view s, size_t i) {
#if defined(__SSE2__)
    // Sixteen at once where it can: the planning pass of an in-place decoding
    // crosses a whole page here.
    while (i + 16 <= s.size()) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        if (const unsigned high = unsigned(_mm_movemask_epi8(v)))
            return i + size_t(__builtin_ctz(high));
        i += 16;
    }
#endif
    while (i + 8 <= s.size()) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) break;
        i += 8;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

} // namespace

bool HasNonAscii(std::string_view bytes) {
    return asciiRunEnd(bytes, 0) < bytes.size();
}

bool LooksLikeUtf8(std::string_view bytes) {
    return HasNonAscii(bytes) && charsets::IsValidUtf8(bytes);
}

namespace {

// Decoded text is written through a pointer into a window that ends kSlack
// bytes before its end, so one step (16 bytes, one letter or one escape) never
// needs a check; a full window is handed on and the pointer set anew.
constexpr size_t kSlack = 64;

// ASCII, most of a page and the same in both charsets and the code page, is
// crossed 16 bytes at a time and copied as it is looked at; the page's
// letters and escapes are written in place, not appended one by one.
template <class Sink, class ContextAt>
void decode(std::string_view bytes, TPageEncoding encoding, Sink& sink, ContextAt&& contextAt) {
    const Tables& t = tables();
    char* o = sink.o;
    std::string escape;
    auto put = [&](char32_t cp, size_t at) {
        if (const int w = t.toWinOf(cp); w >= 0) {
            *o++ = char(w);
            return;
        }
        escape.clear();
        appendEscape(escape, cp, contextAt(at));
        std::memcpy(o, escape.data(), escape.size());
        o += escape.size();
    };
    const char* const in = bytes.data();
    const size_t size = bytes.size();
    size_t i = 0;
    for (;;) {
        if (o >= sink.full) o = sink.Flush(o);
#if defined(__SSE2__)
        if (i + 16 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
            const unsigned high = unsigned(_mm_movemask_epi8(v));
            if (high == 0) {
                i += 16;
                o += 16;
                continue;
            }
            const unsigned ascii = unsigned(__builtin_ctz(high));
            i += ascii;
            o += ascii;
        } else
#endif
        {
            if (i >= size) break;
            if (static_cast<unsigned char>(in[i]) < 0x80) {
                *o++ = in[i++];
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(in[i]);
        if (encoding == TPageEncoding::Iso88592) {
            if (const int w = t.isoToWin[b - 0x80]; w >= 0)
                *o++ = char(w);
            else
                put(Tables::isoChar(b), i);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t n = utf8At(bytes, i, cp);
        if (n == 0) {
            *o++ = char(b); // malformed: the byte as it is
            ++i;
            continue;
        }
        put(cp, i);
        i += n;
    }
    sink.Finish(o);
}

// Into a string, through a small window that stays in the cache.
struct StringSink {
    static constexpr size_t kWindow = 32768;
    std::string& out;
    char window[kWindow + kSlack];
    char* o = window;
    char* full = window + kWindow;
    explicit StringSink(std::string& s) : out(s) {}
    char* Flush(char* at) {
        out.append(window, size_t(at - window));
        return window;
    }
    void Finish(char* at) { Flush(at); }
};

// Straight into a block of its own, grown in the rare case that escapes
// outgrow it.
struct BlockSink {
    TFileBytes out;
    char* o;
    char* full;
    explicit BlockSink(size_t capacity) : out(capacity + kSlack, 0) {
        o = out.Data();
        full = o + capacity;
    }
    char* Flush(char* at) {
        const size_t written = size_t(at - out.Data());
        const size_t capacity = 2 * written + (size_t(1) << 16);
        TFileBytes grown(capacity + kSlack, 0);
        std::memcpy(grown.Data(), out.Data(), written);
        out = std::move(grown);
        full = out.Data() + capacity;
        return out.Data() + written;
    }
    void Finish(char* at) { out.Resize(size_t(at - out.Data())); }
};

} // namespace

std::string DecodePage(std::string_view bytes, TPageEncoding encoding) {
    std::string out;
    // Escapes make the text longer: room for some of them, so a large page
    // is not copied whole to grow at its end (room never used costs no memory).
    out.reserve(bytes.size() + bytes.size() / 8);
    AdviseHugePages(out.data(), out.capacity());
    StringSink sink(out);
    Ranges ranges(bytes);
    decode(bytes, encoding, sink, [&](size_t at) { return ranges.at(at); });
    return out;
}

TFileBytes DecodePageBytes(std::string_view bytes, TPageEncoding encoding) {
    // Escapes make the text longer: room for some of them (room never
    // written costs no memory).
    BlockSink sink(bytes.size() + bytes.size() / 8);
    Ranges ranges(bytes);
    decode(bytes, encoding, sink, [&](size_t at) { return ranges.at(at); });
    return std::move(sink.out);
}

namespace {

// How long the escape of cp is in context.
size_t escapeLength(char32_t cp, Context context) {
    switch (context) {
    case Context::Script:
        return cp > 0xFFFF ? 12 : 6;
    case Context::Style: {
        size_t digits = 1;
        while (cp >> (4 * digits)) ++digits;
        return digits + 2;
    }
    case Context::Text:
        break;
    }
    size_t digits = 1;
    for (char32_t v = cp; v >= 10; v /= 10) ++digits;
    return digits + 3;
}

// Where the page's text is written when decoded in place: right behind what
// is read, never ahead of it; nothing is ever handed on.
struct InPlaceSink {
    char* o;
    char* full;
    char* Flush(char* at) { return at; }
    void Finish(char*) {}
};

} // namespace

void DecodePageInPlace(TFileBytes& block, TPageEncoding encoding) {
    // A first pass, which only reads, works out how much longer the text
    // grows at most on its way (escapes are longer, UTF-8 letters shorter)
    // and the context of each escape. When the room before the bytes can
    // take that growth, the text is decoded into that room and on over the
    // bytes already read: a fresh block as large as the page would cost more
    // to fault in than the whole decoding.
    const Tables& t = tables();
    const std::string_view bytes = block.View();
    const char* const in = bytes.data();
    const size_t size = bytes.size();
    Ranges ranges(bytes);
    std::vector<Context> contexts;
    ptrdiff_t growth = 0, most = 0;
    for (size_t i = 0; i < size;) {
        i = asciiRunEnd(bytes, i);
        if (i >= size) break;
        const auto b = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        size_t n = 1;
        if (encoding == TPageEncoding::Iso88592) {
            if (t.isoToWin[b - 0x80] >= 0) {
                ++i;
                continue;
            }
            cp = Tables::isoChar(b);
        } else {
            n = utf8At(bytes, i, cp);
            if (n == 0) {
                ++i;
                continue;
            }
            if (t.toWinOf(cp) >= 0) {
                growth -= ptrdiff_t(n) - 1;
                i += n;
                continue;
            }
        }
        const Context context = ranges.at(i);
        contexts.push_back(context);
        growth += ptrdiff_t(escapeLength(cp, context)) - ptrdiff_t(n);
        most = std::max(most, growth);
        i += n;
    }
    // The 16 bytes written at once must stay behind what is still to be read.
    const size_t lead = size_t(most) + kSlack;
    if (block.RoomBefore() < lead) {
        block = DecodePageBytes(bytes, encoding);
        return;
    }
    InPlaceSink sink{block.Data() - lead, nullptr};
    sink.full = sink.o + ptrdiff_t(size + lead + kSlack) + growth;
    size_t next = 0;
    decode(bytes, encoding, sink, [&](size_t) { return contexts[next++]; });
    block.Reframe(block.RoomBefore() - lead, size_t(ptrdiff_t(size) + growth));
}

std::string EncodePage(std::string_view text, TPageEncoding encoding) {
    if (encoding == TPageEncoding::Utf8) return charsets::WinToUtf8(text);
    const Tables& t = tables();
    Ranges ranges(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = t.win[static_cast<unsigned char>(text[i])];
        if (auto it = t.toIso.find(cp); it != t.toIso.end())
            out.push_back(char(it->second));
        else
            appendEscape(out, cp, ranges.at(i));
    }
    return out;
}
