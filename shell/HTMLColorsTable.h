#pragma once
// The colour keywords of HTML and CSS with their values, and the translation
// between a keyword and its "#RRGGBB" form.
#include <string>
#include <string_view>

constexpr int HTMLColorCount = 140;

// Lower-case keywords in alphabetical order; only the "gray" spellings of the grey
// shades, except "lightgrey".
extern const char* const HTMLColorNames[HTMLColorCount];
// The value of each keyword as six upper-case hexadecimal digits RRGGBB.
extern const char* const HTMLColorValues[HTMLColorCount];

// "#" + the value of the first keyword equal to the lower-cased text; the text
// unchanged when it is no keyword.
std::string ColorNameToHex(std::string_view text);
// The first keyword whose "#" + value equals the lower-cased text; the text
// unchanged when no keyword has that value.
std::string HexToColorName(std::string_view text);
