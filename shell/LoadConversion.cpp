#include "shell/LoadConversion.h"

#include "platform/rtl/Exception.h"
#include "shell/FileReading.h"
#include "shell/MacroMarkers.h"
#include "shell/PageCharsets.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

using macros::FindNoCase;
using macros::MatchesAt;

std::string TabsToBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 6 * size_t(std::count(text.begin(), text.end(), '\t')));
    // Runs between tabs are copied whole: every opened page passes here.
    size_t from = 0;
    for (size_t tab; (tab = text.find('\t', from)) != std::string_view::npos; from = tab + 1) {
        out.append(text.substr(from, tab - from));
        out.append(7, ' ');
    }
    out.append(text.substr(from));
    return out;
}

namespace {

// True when every line end of text is CR LF: every LF follows a CR and there
// are as many CRs as LFs. Line ends are found with memchr: every opened page
// is looked at here.
bool crlfOnly(std::string_view text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    size_t lf = 0, cr = 0;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))));
         ++p, ++lf)
        if (p == begin || p[-1] != '\r') return false;
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p))));
         ++p)
        ++cr;
    return cr == lf;
}

// The bytes as the editor gives them back once loaded: lines split at CR LF, LF
// and lone CR, each followed by CR LF. Most files need only a final line end,
// if that.
std::string editorText(std::string bytes) {
    if (bytes.empty()) return bytes;
    if (crlfOnly(bytes)) {
        if (bytes.back() != '\n') bytes += "\r\n";
        return bytes;
    }
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        out.append(bytes, start, i - start);
        out += "\r\n";
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) {
        out.append(bytes, start, std::string::npos);
        out += "\r\n";
    }
    return out;
}

// The one text a conversion changes in place: a string of its own, or the
// block a file was read into.
struct StringText {
    std::string& s;
    std::string_view View() const { return s; }
    void DropFront(size_t n) { s.erase(0, n); }
    void Replace(size_t at, size_t length, std::string_view text) { s.replace(at, length, text); }
    void Decode(TPageEncoding encoding) { s = DecodePage(s, encoding); }
    void Set(std::string text) { s = std::move(text); }
};

struct BlockText {
    TFileBytes& b;
    std::string_view View() const { return b.View(); }
    void DropFront(size_t n) { b.DropFront(n); }
    void Replace(size_t at, size_t length, std::string_view text) { b.Replace(at, length, text); }
    void Decode(TPageEncoding encoding) { DecodePageInPlace(b, encoding); }
    void Set(std::string_view text) { b = TFileBytes::Of(text, 0); }
};

template <class Text>
void convert(Text scratch, std::string_view editorHint, const TPipelineSettings& settings,
             TFileEncoding* found) {
    // Every opened page passes here whole: each step changes the one text in
    // place, or copies it only when it has something to change.
    TFileEncoding encoding;
    if (scratch.View().substr(0, Utf8Bom.size()) == Utf8Bom) {
        encoding.Bom = true;
        scratch.DropFront(Utf8Bom.size());
    }
    if constexpr (std::is_same_v<Text, StringText>)
        if (scratch.s.find('\t') != std::string::npos) scratch.s = TabsToBlanks(scratch.s);
    try {
        const TMetaTagEdit edit = MetaTagEdit(scratch.View(), editorHint, settings.GeneratorType);
        if (edit.Any) scratch.Replace(edit.At, edit.Length, edit.Text);
    } catch (const Exception&) {
    }
    // An undeclared page in well-formed UTF-8 (or with the mark) is read, and
    // later written, as UTF-8.
    const TDeclaredCharset declared = DeclaredCharset(scratch.View());
    if (declared == TDeclaredCharset::None && (encoding.Bom || LooksLikeUtf8(scratch.View())))
        encoding.Charset = TSaveCharset::Utf8;
    const TSaveCharset charset = SaveCharset(declared, settings.DefaultConversion, encoding);
    if (charset != TSaveCharset::Utf8 && encoding.Bom) {
        // The mark belongs to the text of a page read in another charset.
        scratch.Replace(0, 0, Utf8Bom);
        encoding.Bom = false;
    }
    if (found) *found = encoding;
    // Plain ASCII reads the same in every charset here.
    if (!HasNonAscii(scratch.View())) return;
    switch (charset) {
    case TSaveCharset::Utf8:
        scratch.Decode(TPageEncoding::Utf8);
        return;
    case TSaveCharset::Iso88592:
        scratch.Decode(TPageEncoding::Iso88592);
        return;
    case TSaveCharset::None:
        break;
    }
    scratch.Set(Utf8ToWin(scratch.View()));
}

// What the bytes hold that decides how they are opened, found in one pass.
struct BytesLook {
    bool tab = false;
    // Every line end is CR LF.
    bool crlfOnly = true;
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// lookAt's block loop 32 bytes at a time where the processor can. Answers
// where it stopped; tabs and bare tell what it saw, crBefore whether the last
// byte looked at was a CR.
__attribute__((target("avx2"))) size_t lookAtAvx2(std::string_view s, bool& tabs, bool& bare,
                                                  bool& crBefore) {
    const char* const p = s.data();
    const __m256i tab = _mm256_set1_epi8('\t'), crByte = _mm256_set1_epi8('\r'),
                  lfByte = _mm256_set1_epi8('\n');
    __m256i tabSeen = _mm256_setzero_si256();
    uint32_t carry = crBefore;
    bool mismatch = false;
    size_t i = 0;
    for (; i + 32 <= s.size(); i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const uint32_t crs = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, crByte)));
        const uint32_t lfs = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lfByte)));
        tabSeen = _mm256_or_si256(tabSeen, _mm256_cmpeq_epi8(v, tab));
        mismatch |= lfs != ((crs << 1) | carry);
        carry = crs >> 31;
    }
    tabs |= _mm256_movemask_epi8(tabSeen) != 0;
    bare |= mismatch;
    crBefore = carry != 0;
    return i;
}
#endif

BytesLook lookAt(std::string_view s) {
    BytesLook look;
    const char* const p = s.data();
    const size_t n = s.size();
    size_t i = 0;
    // A CR just before, which the next byte must answer with an LF.
    bool crBefore = false;
    bool bare = false;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx2")) i = lookAtAvx2(s, look.tab, bare, crBefore);
#endif
#if defined(__SSE2__)
    // Sixteen bytes at a time: a large page is mostly neither tab nor line end.
    const __m128i tab = _mm_set1_epi8('\t'), crByte = _mm_set1_epi8('\r'),
                  lfByte = _mm_set1_epi8('\n');
    bool tabs = look.tab;
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crByte)));
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfByte)));
        tabs |= _mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)) != 0;
        // Each LF right after a CR, each CR right before an LF.
        const unsigned crsBefore = (crs << 1) | unsigned(crBefore);
        bare |= lfs != (crsBefore & 0xFFFF);
        crBefore = (crs >> 15) & 1;
    }
    look.tab = tabs;
#endif
    for (; i < n; ++i) {
        const char c = p[i];
        if (c == '\t') look.tab = true;
        bare |= (c == '\n') != crBefore;
        crBefore = c == '\r';
    }
    look.crlfOnly = !bare && !crBefore;
    return look;
}

} // namespace

std::string KonwersjaWindows(std::string_view text, std::string_view editorHint,
                             const TPipelineSettings& settings, TFileEncoding* found) {
    std::string scratch(text);
    convert(StringText{scratch}, editorHint, settings, found);
    return scratch;
}

namespace {

// Most pages hold no saved macro: then folding would only copy them.
bool holdsMacros(std::string_view text) {
    return FindNoCase(text, macros::MarkerStart) != std::string::npos;
}

// Opening through a string of its own, for the pages the block cannot take.
std::string openedString(std::string bytes, std::string_view editorHint,
                         const TPipelineSettings& settings, TFileEncoding* found) {
    std::string text = editorText(std::move(bytes));
    convert(StringText{text}, editorHint, settings, found);
    if (holdsMacros(text)) text = PrepareMacros(text);
    return text;
}

} // namespace

std::string OpenedText(std::string bytes, std::string_view editorHint,
                       const TPipelineSettings& settings, TFileEncoding* found) {
    TFileBytes block = TFileBytes::Of(bytes, OpeningRoom);
    std::string().swap(bytes);
    OpenedTextInPlace(block, editorHint, settings, found);
    return std::string(block.View());
}

void OpenedTextInPlace(TFileBytes& bytes, std::string_view editorHint,
                       const TPipelineSettings& settings, TFileEncoding* found) {
    const BytesLook look = lookAt(bytes.View());
    // Lines ending otherwise than in CR LF and tabs are rare: such a page goes
    // through a string of its own.
    if (bytes.Size() == 0 || look.tab || !look.crlfOnly) {
        const std::string text = openedString(std::string(bytes.View()), editorHint, settings, found);
        bytes = TFileBytes::Of(text, 0);
        return;
    }
    // What the editor would give back: the same bytes with a final line end.
    if (bytes.View().back() != '\n') bytes.Replace(bytes.Size(), 0, "\r\n");
    convert(BlockText{bytes}, editorHint, settings, found);
    if (holdsMacros(bytes.View())) bytes = TFileBytes::Of(PrepareMacros(bytes.View()), 0);
}

std::string PrepareMacros(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // Text up to the next possible marker is copied whole: every opened
        // page passes here, and most hold no macro at all.
        if (text[i] != '<') {
            size_t lt = text.find('<', i);
            if (lt == std::string_view::npos) lt = text.size();
            out.append(text.substr(i, lt - i));
            i = lt;
            continue;
        }
        if (MatchesAt(text, i, macros::MarkerStart)) {
            const size_t kindAt = i + macros::MarkerStart.size();
            std::string placeholder, end;
            size_t after = kindAt;
            for (const auto& m : macros::Simple) {
                const std::string begin = macros::BeginMarker(m.Kind);
                if (MatchesAt(text, i, begin)) {
                    placeholder = m.Placeholder;
                    end = macros::EndMarker(m.Kind);
                    after = i + begin.size();
                    break;
                }
            }
            const std::string insertOpen = std::string(macros::InsertKind) + "(";
            if (placeholder.empty() && MatchesAt(text, kindAt, insertOpen)) {
                const size_t nameAt = kindAt + insertOpen.size();
                const size_t close = FindNoCase(text, ")-B-->", nameAt);
                if (close != std::string_view::npos) {
                    const std::string_view name = text.substr(nameAt, close - nameAt);
                    placeholder = std::string(macros::IncludeStart) + std::string(name) +
                                  std::string(macros::IncludeEnd);
                    end = macros::EndMarker(macros::InsertKindOf(name));
                    after = close + 6;
                }
            }
            if (!placeholder.empty()) {
                const size_t e = FindNoCase(text, end, after);
                if (e != std::string_view::npos) {
                    out += placeholder;
                    i = e + end.size();
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}
