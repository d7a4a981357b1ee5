#pragma once
// The document macros as the save pipeline writes them and the loading conversion
// folds them back, and the case-insensitive search both use (markers are ASCII).
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cstring>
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

// The first index at or after from where text holds word, ignoring ASCII case;
// npos when there is none.
inline size_t FindNoCase(std::string_view text, std::string_view word, size_t from = 0) {
    constexpr size_t npos = std::string_view::npos;
    if (word.empty()) return from <= text.size() ? from : npos;
    if (text.size() < word.size()) return npos;
    const size_t last = text.size() - word.size();
    // Whole pages are searched on every load and save: the first letter, in
    // either case, is found with memchr rather than byte by byte.
    const char up = UpCase(word[0]);
    const char low = (up >= 'A' && up <= 'Z') ? char(up + 32) : up;
    const auto next = [&](char c, size_t at) -> size_t {
        if (at > last) return npos;
        const void* hit = std::memchr(text.data() + at, c, last + 1 - at);
        return hit ? size_t(static_cast<const char*>(hit) - text.data()) : npos;
    };
    size_t atUp = next(up, from), atLow = low == up ? npos : next(low, from);
    for (;;) {
        const size_t i = std::min(atUp, atLow);
        if (i == npos) return npos;
        if (MatchesAt(text, i, word)) return i;
        if (i == atUp) atUp = next(up, i + 1);
        if (i == atLow) atLow = next(low, i + 1);
    }
}

} // namespace macros
