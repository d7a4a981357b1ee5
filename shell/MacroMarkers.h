#pragma once
// The document macros as the save pipeline writes them and the loading conversion
// folds them back, and the case-insensitive search both use (markers are ASCII).
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KORVANE_FIND_AVX2 1
#endif
#include <iterator>
#include <string>
#include <string_view>

namespace macros {

struct TSimpleMacro {
    const char* Placeholder; // "<%%DATA%%>"
    const char* Kind;        // "Date"
};
// In the order they are expanded and folded.
inline constexpr TSimpleMacro Simple[] = {
    {"<%%DATA%%>", "Date"},    {"<%%CZAS%%>", "Time"},     {"<%%PLIK%%>", "File"},
    {"<%%SCIEZKA%%>", "Path"}, {"<%%FOLDER%%>", "Folder"},
};
inline constexpr std::string_view MarkerStart = "<!--KVMACRO:";
inline constexpr std::string_view IncludeStart = "<%%WSTAW(";
inline constexpr std::string_view IncludeEnd = ")%%>";
inline constexpr std::string_view InsertKind = "Insert";

inline std::string BeginMarker(std::string_view kind) {
    return std::string(MarkerStart) + std::string(kind) + "-B-->";
}
inline std::string EndMarker(std::string_view kind) {
    return std::string(MarkerStart) + std::string(kind) + "-E-->";
}
inline std::string InsertKindOf(std::string_view name) {
    return std::string(InsertKind) + "(" + std::string(name) + ")";
}

// True when text holds word at pos, ASCII letter case ignored.
inline bool MatchesAt(std::string_view text, size_t pos, std::string_view word) {
    if (pos > text.size() || text.size() - pos < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (UpCase(text[pos + i]) != UpCase(word[i])) return false;
    return true;
}

#if defined(KORVANE_FIND_AVX2)
namespace detail {

inline bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// FindNoCase's block loop 32 places at a time, where the processor can: a
// page is searched several times on its way into the editor. Answers the
// place found, or npos with i left where the blocks ended.
__attribute__((target("avx2"))) inline size_t findNoCaseAvx2(std::string_view text,
                                                             std::string_view word, size_t& i,
                                                             size_t last, char first, char end,
                                                             char firstFold, char endFold) {
    const size_t m = word.size();
    const __m256i firstWant = _mm256_set1_epi8(first), lastWant = _mm256_set1_epi8(end);
    const __m256i firstOr = _mm256_set1_epi8(firstFold), lastOr = _mm256_set1_epi8(endFold);
    for (; i + 32 <= last + 1; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i));
        const __m256i b =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + i + m - 1));
        const __m256i hit = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_or_si256(a, firstOr), firstWant),
            _mm256_cmpeq_epi8(_mm256_or_si256(b, lastOr), lastWant));
        for (unsigned mask = unsigned(_mm256_movemask_epi8(hit)); mask; mask &= mask - 1) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (MatchesAt(text, at, word)) return at;
        }
    }
    return std::string_view::npos;
}

} // namespace detail
#endif

// The first index at or after from where text holds word, ignoring ASCII case;
// npos when there is none.
inline size_t FindNoCase(std::string_view text, std::string_view word, size_t from = 0) {
    constexpr size_t npos = std::string_view::npos;
    const size_t m = word.size();
    if (m == 0) return from <= text.size() ? from : npos;
    if (text.size() < m || from > text.size() - m) return npos;
    const size_t last = text.size() - m;
    const char end = UpCase(word[m - 1]);
    size_t i = from;
#if defined(__SSE2__)
    // Sixteen places at a time: those whose first and last letters match
    // (either case) are the only ones compared in full. Most of a page is
    // passed over at several bytes a cycle, where the skipping search below
    // stops at every letter the word holds.
    if (m >= 2) {
        const auto folded = [](char c) {
            const char up = UpCase(c);
            return (up >= 'A' && up <= 'Z') ? char(up | 0x20) : c;
        };
        const auto isLetter = [](char c) { return UpCase(c) >= 'A' && UpCase(c) <= 'Z'; };
#if defined(KORVANE_FIND_AVX2)
        if (detail::hasAvx2()) {
            const size_t at = detail::findNoCaseAvx2(
                text, word, i, last, folded(word[0]), folded(word[m - 1]),
                isLetter(word[0]) ? 0x20 : 0, isLetter(word[m - 1]) ? 0x20 : 0);
            if (at != npos) return at;
        }
#endif
        const __m128i firstWant = _mm_set1_epi8(folded(word[0]));
        const __m128i lastWant = _mm_set1_epi8(folded(word[m - 1]));
        const __m128i firstFold = _mm_set1_epi8(isLetter(word[0]) ? 0x20 : 0);
        const __m128i lastFold = _mm_set1_epi8(isLetter(word[m - 1]) ? 0x20 : 0);
        for (; i + 16 <= last + 1; i += 16) {
            const __m128i a =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i b =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + m - 1));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstFold), firstWant),
                                              _mm_cmpeq_epi8(_mm_or_si128(b, lastFold), lastWant));
            for (unsigned mask = unsigned(_mm_movemask_epi8(hit)); mask; mask &= mask - 1) {
                const size_t at = i + size_t(__builtin_ctz(mask));
                if (MatchesAt(text, at, word)) return at;
            }
        }
    }
#endif
    if (i > last) return npos;
    // The rest (all of it without SSE2): a Horspool search over letters folded
    // to upper case skips most of the text instead of looking at every byte.
    size_t skip[256];
    std::fill(std::begin(skip), std::end(skip), m);
    for (size_t k = 0; k + 1 < m; ++k) {
        const char up = UpCase(word[k]);
        skip[static_cast<unsigned char>(up)] = m - 1 - k;
        if (up >= 'A' && up <= 'Z') skip[static_cast<unsigned char>(up + 32)] = m - 1 - k;
    }
    while (i <= last) {
        const char c = text[i + m - 1];
        if (UpCase(c) == end && MatchesAt(text, i, word)) return i;
        i += skip[static_cast<unsigned char>(c)];
    }
    return npos;
}

} // namespace macros
