#pragma once
// Regular expressions over the program's text: the Windows-1250 bytes are read
// as their Unicode characters one for one, so positions on both sides are the
// same and Polish letters fold under the case-insensitive option.
#include "platform/rtl/Exception.h"

#include <optional>
#include <string>
#include <string_view>

KORVANE_EXCEPTION(ERegExpr, Exception)

struct TRegexMatch {
    int start = 0;  // 1-based index of the first character
    int length = 0; // may be 0
};

// The first match starting at 1-based index from or later; an empty match at
// from itself is passed over, so a repeated search moves on. ERegExpr with the
// expression's error when it is not valid.
std::optional<TRegexMatch> RegexFind(std::string_view text, std::string_view expression,
                                     bool caseSensitive, int from);

// Every match replaced. With expand, "$0" stands for the whole match and "$1"
// to "$9" for its groups (one digit; any other "$" stays as written); without
// it the replacement is inserted as typed. count gets the number of matches.
std::string RegexReplaceAll(std::string_view text, std::string_view expression,
                            bool caseSensitive, std::string_view replacement, bool expand,
                            int* count = nullptr);
