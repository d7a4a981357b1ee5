#include "shell/HTMLPars.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

K_DEFINE_CLASS(THTMLTag, TObject)
K_DEFINE_CLASS(THTMLText, TObject)
K_DEFINE_CLASS(THTMLParser, TObject)

namespace {

bool equalsUpper(std::string_view s, std::string_view upper) {
    if (s.size() != upper.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (UpCase(s[i]) != upper[i]) return false;
    return true;
}

// "</SCRIPT>" or "</STYLE>" at i, letter case ignored.
bool closesBlockAt(const char* s, size_t n, size_t i, std::string_view closing) {
    return i + closing.size() <= n && equalsUpper(std::string_view(s + i, closing.size()), closing);
}

// Tabs and line ends separate names and parameters as blanks do.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A "<" opens a tag only when a letter, "/", "!" or "?" follows it ("%" for
// server code, whose blocks the validator skips by name); any other "<" is text,
// as in "a < b".
bool opensTag(const char* s, size_t n, size_t i) {
    if (i + 1 >= n) return false;
    const char c = s[i + 1];
    return isAsciiLetter(c) || c == '/' || c == '!' || c == '?' || c == '%';
}

// Whether s holds a CR or two blanks in a row. Text runs are most of a page,
// so this reads eight bytes at a time.
bool hasBreakOrDoubleBlank(std::string_view s) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
    // The high bit of every byte of x that equals c, and of no other.
    auto bytesEqual = [](uint64_t x, char c) {
        const uint64_t y = x ^ (kOnes * uint8_t(c));
        return ~(((y & kLows) + kLows) | y | kLows);
    };
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t lastBlank = 0; // bit 7: the byte before the chunk was a blank
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        const uint64_t blanks = bytesEqual(x, ' ');
        // Byte order: byte k of the chunk is bits 8k to 8k+7.
        static_assert(std::endian::native == std::endian::little);
        if (bytesEqual(x, '\r') | (blanks & (blanks >> 8)) | (blanks & lastBlank)) return true;
        lastBlank = (blanks >> 56) & 0x80;
    }
    bool blank = lastBlank != 0;
    for (; i < n; ++i) {
        if (p[i] == '\r' || (p[i] == ' ' && blank)) return true;
        blank = p[i] == ' ';
    }
    return false;
}

// Where s may first hold a control character (a byte below a blank): its
// size when it holds none. Tag texts seldom hold one, so this reads eight
// bytes at a time and leaves the exact test to the caller.
size_t firstControl(std::string_view s) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const char* p = s.data();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t x;
        std::memcpy(&x, p + i, 8);
        // Set for some byte below 0x20 exactly when there is one.
        if ((x - kOnes * 0x20) & ~x & kHighs) return i;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(p[i]) < ' ') return i;
    return s.size();
}

// The parser's copy of the lines ends with this many spare bytes, so a search
// may always read sixteen bytes at a time.
constexpr size_t kSpare = 16;

// The first a or b in s[i, n), else n; s[n, n + kSpare) may be read. The
// pieces between tags are short and many: comparing sixteen bytes at a time
// in place costs less than a call of memchr for each.
size_t findEither(const char* s, size_t i, size_t n, char a, char b) {
#ifdef __SSE2__
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; i < n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        unsigned m = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb))));
        if (n - i < 16) m &= (1u << (n - i)) - 1;
        if (m) return i + size_t(std::countr_zero(m));
    }
    return n;
#else
    while (i < n && s[i] != a && s[i] != b) ++i;
    return i;
#endif
}

size_t findByte(const char* s, size_t i, size_t n, char c) { return findEither(s, i, n, c, c); }

// Copies s[0, n) to out, with kSpare zero bytes after it, and tells whether
// every CR there is followed by a LF and every LF follows a CR. One pass does
// both: the text is larger than the caches.
bool copyOnlyCrLf(char* out, const char* s, size_t n) {
    size_t i = 0;
    bool ok = true;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    unsigned carry = 0; // bit 0: the chunk before ended with a CR
    // Each LF stands one place after a CR: the CRs moved on by one are the LFs.
    const auto check = [&](__m128i x, unsigned valid) {
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, cr))) & valid;
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, lf))) & valid;
        ok &= (((crs << 1) | carry) & 0xFFFF) == lfs;
        carry = crs >> 15;
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
        check(x, 0xFFFF);
    }
#endif
    std::memcpy(out + i, s + i, n - i);
    std::memset(out + n, 0, kSpare);
#ifdef __SSE2__
    // The last piece, read from the copy with its spare bytes; it also fails
    // a CR that ended the last whole chunk.
    check(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i)), (1u << (n - i)) - 1);
    return ok;
#else
    for (size_t k = 0; k < n; ++k) {
        if (out[k] == '\r' && (k + 1 >= n || out[k + 1] != '\n')) return false;
        if (out[k] == '\n' && (k == 0 || out[k - 1] != '\r')) return false;
    }
    return ok;
#endif
}

constexpr size_t kFirstBlock = 16 * 1024;
// Blocks grow to the size of a huge page, which a large page then gets: one
// page fault instead of five hundred.
constexpr size_t kLargestBlock = 2 * 1024 * 1024;

void* allocateBlock(size_t size) {
    void* p = nullptr;
    if (size >= kLargestBlock) {
        size = (size + kLargestBlock - 1) / kLargestBlock * kLargestBlock;
        p = std::aligned_alloc(kLargestBlock, size);
#ifdef MADV_HUGEPAGE
        if (p) madvise(p, size, MADV_HUGEPAGE);
#endif
    } else {
        p = std::malloc(size);
    }
    if (!p) throw std::bad_alloc();
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Memory

// An item owns nothing but the handle a script may have asked of it.
static_assert(sizeof(THTMLTag) <= 64);
static_assert(std::is_trivially_destructible_v<THTMLString> &&
              std::is_trivially_destructible_v<THTMLParams> &&
              std::is_trivially_destructible_v<THTMLParam>);

THTMLParser::~THTMLParser() {
    // The items first: their memory is in the blocks. While no object holds a
    // handle, no item is in the handle table and their destructors would do
    // nothing, so the blocks go without a walk through every item.
    if (TObjectHandles::LiveCount() == 0)
        for (ItemPtr& item : Parsed) (void)item.release();
    Parsed.clear();
    for (void* b : blocks_) std::free(b);
}

void* THTMLParser::allocateSlow(size_t size, size_t align) {
    // A large request gets a block of its own, so the current one goes on.
    if (size > kLargestBlock / 4) {
        blocks_.reserve(blocks_.size() + 1);
        void* p = allocateBlock(size);
        blocks_.push_back(p);
        return p;
    }
    nextBlock_ = nextBlock_ ? std::min(nextBlock_ * 2, kLargestBlock) : kFirstBlock;
    blocks_.reserve(blocks_.size() + 1);
    free_ = static_cast<char*>(allocateBlock(nextBlock_));
    blocks_.push_back(free_);
    left_ = nextBlock_;
    return allocate(size, align);
}

void* THTMLParser::allocateParams(size_t size) {
    using Head = THTMLParams::Head;
    static_assert(alignof(Head) <= alignof(std::max_align_t));
    if (!reuseParams_) return allocate(size, alignof(Head));
    const size_t units = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    if (params_.size() < units) params_.resize(std::max(units, 2 * params_.size()));
    return params_.data();
}

THTMLString THTMLParser::keep(std::string_view s) {
    if (s.empty()) return {};
    // Spare bytes after it, as after the copy of the lines: a tag's text is
    // searched sixteen bytes at a time.
    char* p = static_cast<char*>(allocate(s.size() + kSpare, 1));
    std::memcpy(p, s.data(), s.size());
    std::memset(p + s.size(), 0, kSpare);
    return std::string_view(p, s.size());
}

// Most names are written in lower case; those already in upper case are
// kept as views. Every text a tag views has spare bytes after it, so a short
// name is read, tested and upper-cased sixteen bytes at once.
THTMLString THTMLParser::upper(std::string_view s) {
#ifdef __SSE2__
    if (s.size() <= 16) {
        const size_t n = s.size();
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data()));
        // Signed compares: bytes above 127 are below 'a'.
        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(x, _mm_set1_epi8('z' + 1)));
        if (!(unsigned(_mm_movemask_epi8(lower)) & ((1u << n) - 1))) return s;
        alignas(16) char up[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(up),
                        _mm_sub_epi8(x, _mm_and_si128(lower, _mm_set1_epi8(0x20))));
        char* p = static_cast<char*>(allocate(n, 1));
        // Two overlapping words cover any short name, with no call of memcpy.
        if (n >= 8) {
            std::memcpy(p, up, 8);
            std::memcpy(p + n - 8, up + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(p, up, 4);
            std::memcpy(p + n - 4, up + n - 4, 4);
        } else {
            p[0] = up[0];
            p[n >> 1] = up[n >> 1];
            p[n - 1] = up[n - 1];
        }
        return std::string_view(p, n);
    }
#endif
    size_t i = 0;
    while (i < s.size() && !(s[i] >= 'a' && s[i] <= 'z')) ++i;
    if (i == s.size()) return s;
    char* p = static_cast<char*>(allocate(s.size(), 1));
    for (size_t k = 0; k < s.size(); ++k) p[k] = UpCase(s[k]);
    return std::string_view(p, s.size());
}

template <class T> T* THTMLParser::newItem() {
    T* item = new (allocate(sizeof(T), alignof(T))) T();
    Parsed.emplace_back(item);
    return item;
}

// ---------------------------------------------------------------------------
// Items

void THTMLParser::makeTag(THTMLTag& tag, std::string_view raw) {
    tag.Raw = raw;
    // The name and parameters read line breaks and tabs as blanks. Most tags
    // have none, and are read in place rather than from a blanked copy.
    std::string_view w = raw;
    for (size_t k = firstControl(raw); k < raw.size(); ++k)
        if (static_cast<unsigned char>(raw[k]) < ' ' && isSeparator(raw[k])) {
            char* out = static_cast<char*>(allocate(raw.size() + kSpare, 1));
            size_t n = 0;
            for (size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
                out[n++] = isSeparator(raw[i]) ? ' ' : raw[i];
            }
            std::memset(out + n, 0, kSpare);
            w = std::string_view(out, n);
            break;
        }
    if (w.size() >= 3 && w[0] == '!' && w[1] == '-' && w[2] == '-') {
        tag.Name = "!--";
        return;
    }
    if (!w.empty() && w[0] == '?') {
        tag.Name = "?";
        return;
    }
    // A "/" right before ">" ends an empty element (<br/>, <img src="a.png"/>);
    // it belongs to neither the name nor the last value.
    if (w.size() > 1 && w.back() == '/') {
        tag.EmptyEnd = true;
        w.remove_suffix(1);
    }
    // Every text w views has spare bytes after it, so the short searches
    // here go sixteen bytes at a time, without a call.
    const auto find = [&w](size_t from, size_t to, char c) {
        const size_t at = findByte(w.data(), from, to, c);
        return at == to ? std::string_view::npos : at - from;
    };
    const size_t blank = find(0, w.size(), ' ');
    tag.Name = upper(w.substr(0, blank));
    if (blank == std::string_view::npos) return;
    // Parameters end at a blank outside quotes. A quote closes only a value opened
    // by the same kind, so an apostrophe in "Tom's car" stays in its value.
    auto pieceEnd = [&](size_t i) {
        const char* const c = w.data();
        const size_t n = w.size();
        while (i < n && c[i] != ' ') {
            const char quote = c[i++];
            if (quote == '"' || quote == '\'') {
                // Values are the longest part of a tag: on to the closing quote at once.
                i = findByte(c, i, n, quote);
                if (i < n) ++i;
            }
        }
        return i;
    };
    auto skipBlanks = [&](size_t i) {
        while (i < w.size() && w[i] == ' ') ++i;
        return i;
    };
    // The pieces are found first, so that the parameters take one allocation.
    // Left uninitialised: zeroing it costs more than reading most tags.
    struct Span {
        size_t from, size;
    };
    constexpr size_t kKept = 16;
    Span kept[kKept];
    std::vector<Span> more;
    size_t count = 0;
    size_t i = skipBlanks(blank + 1);
    while (i < w.size()) {
        const size_t b = i;
        i = pieceEnd(i);
        // "name = value": blanks around the first "=" stay inside the parameter.
        const std::string_view piece = w.substr(b, i - b);
        const size_t eq = find(b, i, '=');
        const size_t next = skipBlanks(i);
        if (next < w.size()) {
            if (eq == std::string_view::npos && w[next] == '=') {
                i = pieceEnd(next);
                if (i == next + 1) i = pieceEnd(skipBlanks(i));
            } else if (eq == piece.size() - 1) {
                i = pieceEnd(next);
            }
        }
        if (count < kKept)
            kept[count] = {b, i - b};
        else
            more.push_back({b, i - b});
        ++count;
        i = skipBlanks(i);
    }
    if (count == 0) return;
    using Head = THTMLParams::Head;
    auto* head = new (allocateParams(sizeof(Head) + count * sizeof(THTMLParam))) Head{count};
    auto* const params = reinterpret_cast<THTMLParam*>(head + 1);
    for (size_t k = 0; k < count; ++k) {
        const Span piece = k < kKept ? kept[k] : more[k - kKept];
        const std::string_view raw = w.substr(piece.from, piece.size);
        THTMLParam* p = new (params + k) THTMLParam();
        p->Raw = raw;
        const size_t eq = find(piece.from, piece.from + piece.size, '=');
        // Blanks may stand around "=".
        std::string_view name = raw.substr(0, eq);
        while (!name.empty() && isSeparator(name.back())) name.remove_suffix(1);
        while (!name.empty() && isSeparator(name.front())) name.remove_prefix(1);
        p->Name = upper(name);
        if (eq == std::string_view::npos) continue;
        std::string_view value = raw.substr(eq + 1);
        while (!value.empty() && isSeparator(value.front())) value.remove_prefix(1);
        if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        p->Value = value;
    }
    tag.Params = THTMLParams(head);
}

void THTMLParser::makeText(THTMLText& text, std::string_view raw) {
    text.Raw = raw;
    size_t i = 0;
    while (i + 1 < raw.size() && raw[i] == '\r' && raw[i + 1] == '\n') i += 2;
    const std::string_view rest = raw.substr(i);
    // Most runs hold no line break and no double blank: Text is then Raw's tail.
    if (!hasBreakOrDoubleBlank(rest)) {
        text.Text = rest;
        return;
    }
    char* const out = static_cast<char*>(allocate(rest.size(), 1));
    char* o = out;
    bool blank = false;
    for (size_t k = 0; k < rest.size(); ++k) {
        char c = rest[k];
        if (c == '\r' && k + 1 < rest.size() && rest[k + 1] == '\n') {
            c = ' ';
            ++k;
        }
        if (c == ' ') {
            if (blank) continue;
            blank = true;
        } else {
            blank = false;
        }
        *o++ = c;
    }
    text.Text = std::string_view(out, size_t(o - out));
}

// ---------------------------------------------------------------------------
// Parser

// One run of Execute over the parser's copy of the lines (joined by CR LF, as
// the pending texts collect them). A pending text or tag is a range of that
// copy; only a "<" inside a tag, which drops itself from the tag's text, makes
// a tag whose text must be put together elsewhere.
class THTMLParser::Scan {
public:
    Scan(THTMLParser& parser, const char* text) : p_(parser), text_(text) {}
    // Tags go to sink one by one, made over one another; no text runs are made.
    Scan(THTMLParser& parser, const char* text, void (*sink)(void*, const THTMLTag&),
         void* context)
        : p_(parser), text_(text), sink_(sink), context_(context) {}

    void run(const TStringList& lines) {
        const int count = lines.Count();
        size_t base = 0;
        for (int k = 0; k < count; ++k) {
            if (k > 0) base += 2; // the CR LF before the line
            const size_t n = lines.StringRef(k).size();
            line(base, n, k + 1);
            base += n;
        }
        if (inTag_)
            flushTag(base);
        else
            flushText(base);
    }

    // The same over text of total bytes whose lines are joined by CR LF and hold
    // no CR or LF of their own.
    void run(size_t total) {
        size_t base = 0;
        for (int k = 1;; ++k) {
            const size_t lf = findByte(text_, base, total, '\n');
            const size_t n = lf == total ? total - base : lf - 1 - base;
            line(base, n, k);
            if (lf == total) {
                base = total;
                break;
            }
            base = lf + 1;
        }
        if (inTag_)
            flushTag(base);
        else
            flushText(base);
    }

private:
    // The pending tag's text up to end is longer than one character and ends
    // with suffix.
    bool pendingEndsWith(size_t end, std::string_view suffix) const {
        const std::string_view piece(text_ + tagFrom_, end - tagFrom_);
        if (spliced_.empty()) return piece.size() > 1 && piece.ends_with(suffix);
        std::string t = spliced_;
        t.append(piece);
        return t.size() > 1 && std::string_view(t).ends_with(suffix);
    }

    // The tag text so far decides what follows: a comment, a "<?" block, or the
    // raw content of a script or style element (which a longer name beginning
    // with SCRIPT or STYLE starts as well).
    // Every tag passes here with its first character, so the usual case (no
    // spliced text, a size no test has) stays short.
    void afterTagChar(size_t end) {
        if (!spliced_.empty()) {
            std::string joined = spliced_;
            joined.append(text_ + tagFrom_, end - tagFrom_);
            testName(joined);
            return;
        }
        testName(std::string_view(text_ + tagFrom_, end - tagFrom_));
    }

    void testName(std::string_view t) {
        switch (t.size()) {
        case 1:
            if (t[0] == '?') inProcessing_ = true;
            break;
        case 3:
            if (t == "!--") inComment_ = true;
            break;
        case 5:
            if (equalsUpper(t, "STYLE")) inStyle_ = true;
            break;
        case 6:
            if (equalsUpper(t, "SCRIPT"))
                inScript_ = true;
            else if (equalsUpper(t, "/STYLE"))
                inStyle_ = false;
            break;
        case 7:
            if (equalsUpper(t, "/SCRIPT")) inScript_ = false;
            break;
        default:
            break;
        }
    }

    size_t pendingTagSize(size_t end) const { return spliced_.size() + (end - tagFrom_); }

    // Every name test above starts with one of these: a tag that begins with
    // anything else skips them.
    bool mayNameBlock(size_t end) const {
        if (end == tagFrom_ && spliced_.empty()) return true;
        const char c = spliced_.empty() ? text_[tagFrom_] : spliced_[0];
        return c == '?' || c == '!' || c == '/' || c == 's' || c == 'S';
    }

    void flushText(size_t end) {
        if (inTag_ || end <= textFrom_ || sink_) return;
        p_.makeText(*p_.newItem<THTMLText>(), std::string_view(text_ + textFrom_, end - textFrom_));
    }

    // The tag ends before end; text goes on after the ">" there.
    void flushTag(size_t end) {
        inTag_ = inComment_ = inProcessing_ = false;
        THTMLTag* tag = &reused_;
        if (sink_) {
            // Only these are left as they were by a tag that lacks them.
            reused_.Params = THTMLParams();
            reused_.EmptyEnd = false;
        } else {
            tag = p_.newItem<THTMLTag>();
        }
        std::string_view raw(text_ + tagFrom_, end - tagFrom_);
        if (!spliced_.empty()) {
            spliced_.append(raw);
            raw = p_.keep(spliced_);
            spliced_.clear();
        }
        p_.makeTag(*tag, raw);
        tag->Line = tagLine_;
        tag->Column = tagColumn_;
        textFrom_ = end + 1;
        if (sink_) sink_(context_, *tag);
    }

    // The "<" at absolute position at.
    void startTag(size_t at, int line, int column) {
        if (inTag_) {
            // A "<" inside a tag keeps the text so far; only the position moves.
            spliced_.append(text_ + tagFrom_, at - tagFrom_);
        } else {
            flushText(at);
            inTag_ = true;
        }
        tagFrom_ = at + 1;
        tagLine_ = line;
        tagColumn_ = column;
    }

    void line(size_t base, size_t n, int lineNo) {
        const char* const s = text_ + base;
        size_t i = 0;
        while (i < n) {
            if (inTag_) {
                if (inComment_ || inProcessing_) {
                    // Only a ">" after "--" (or "?") ends these.
                    i = findByte(s, i, n, '>');
                    if (i == n) break;
                    if (pendingEndsWith(base + i, inComment_ ? "--" : "?")) flushTag(base + i);
                    ++i;
                    continue;
                }
                const char c = s[i];
                if (c == '>') {
                    flushTag(base + i);
                    ++i;
                } else if (c == '<' && !inScript_ && !inStyle_ && opensTag(s, n, i)) {
                    startTag(base + i, lineNo, int(i));
                    ++i;
                } else if (pendingTagSize(base + i) < 7 && mayNameBlock(base + i)) {
                    // Short tag texts are looked at character by character.
                    ++i;
                    afterTagChar(base + i);
                } else {
                    // No name test can match any more: on to the next "<" or ">".
                    const bool ltStarts = !inScript_ && !inStyle_;
                    while (true) {
                        i = ltStarts ? findEither(s, i, n, '>', '<') : findByte(s, i, n, '>');
                        if (i == n || s[i] == '>' || opensTag(s, n, i)) break;
                        ++i;
                    }
                }
                continue;
            }
            if (inScript_ || inStyle_) {
                // Raw content: only the element's own closing tag starts a tag.
                const std::string_view closing = inScript_ ? "</SCRIPT>" : "</STYLE>";
                size_t e = i;
                while (true) {
                    e = findByte(s, e, n, '<');
                    if (e == n || closesBlockAt(s, n, e, closing)) break;
                    ++e;
                }
                i = e;
                if (i < n) {
                    startTag(base + i, lineNo, int(i));
                    ++i;
                }
                continue;
            }
            size_t stop = i;
            while (true) {
                stop = findByte(s, stop, n, '<');
                if (stop == n || opensTag(s, n, stop)) break;
                ++stop;
            }
            i = stop;
            if (i < n) {
                startTag(base + i, lineNo, int(i));
                ++i;
            }
        }
    }

    THTMLParser& p_;
    const char* const text_;
    size_t textFrom_ = 0;
    size_t tagFrom_ = 0;
    // The tag's text before a "<" that moved its start.
    std::string spliced_;
    bool inTag_ = false;
    bool inComment_ = false;
    bool inProcessing_ = false;
    bool inScript_ = false;
    bool inStyle_ = false;
    int tagLine_ = 0;
    int tagColumn_ = 0;
    void (*const sink_)(void*, const THTMLTag&) = nullptr;
    void* const context_ = nullptr;
    THTMLTag reused_;
};

void THTMLParser::Execute() {
    // The items view this copy, so they outlive any change of Lines.
    const int count = Lines.Count();
    size_t total = count > 1 ? 2 * size_t(count - 1) : 0;
    for (int k = 0; k < count; ++k) total += Lines.StringRef(k).size();
    char* const text = static_cast<char*>(allocate(total + kSpare, 1));
    char* o = text;
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            *o++ = '\r';
            *o++ = '\n';
        }
        const std::string& line = Lines.StringRef(k);
        std::memcpy(o, line.data(), line.size());
        o += line.size();
    }
    std::memset(o, 0, kSpare);
    // About one item per 16 bytes of a page; the rest is only address space.
    const size_t want = Parsed.size() + total / 16 + 16;
    if (want > Parsed.capacity()) Parsed.reserve(std::max(want, 2 * Parsed.capacity()));
    Scan(*this, text).run(Lines);
}

void THTMLParser::executeTags(std::string_view text, void (*sink)(void*, const THTMLTag&),
                              void* context) {
    // The copy the texts view: the lines as SetText cuts them, joined by CR LF
    // and without the last line's break. A text whose breaks are all CR LF,
    // as an editor's text is, is that already, up to its last break.
    size_t total = text.size();
    char* copy = static_cast<char*>(allocate(total + kSpare, 1));
    if (copyOnlyCrLf(copy, text.data(), total)) {
        if (total >= 2 && copy[total - 2] == '\r' && copy[total - 1] == '\n') total -= 2;
    } else {
        size_t joined = 0;
        int count = 0;
        ForEachLine(text, [&](std::string_view line) {
            joined += line.size() + (count++ ? 2 : 0);
        });
        char* o = copy = static_cast<char*>(allocate(joined + kSpare, 1));
        count = 0;
        ForEachLine(text, [&](std::string_view line) {
            if (count++) {
                *o++ = '\r';
                *o++ = '\n';
            }
            std::memcpy(o, line.data(), line.size());
            o += line.size();
        });
        std::memset(o, 0, kSpare);
        total = joined;
    }
    // The sink is set for the call only: an exception from it leaves the
    // parser as it was for Execute.
    struct Reuse {
        bool& flag;
        explicit Reuse(bool& f) : flag(f) { flag = true; }
        ~Reuse() { flag = false; }
    } reuse(reuseParams_);
    Scan(*this, copy, sink, context).run(total);
}
