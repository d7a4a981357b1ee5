#pragma once
// The text a colour scheme stores for one highlighter attribute: background
// and foreground as eight upper-case hexadecimal digits, then the bold,
// italic, underline and strike-out flags, all separated by ":".
#include <cstdint>
#include <string>
#include <string_view>

struct TAttrText {
    uint32_t background = 0x1FFFFFFF;
    uint32_t foreground = 0x1FFFFFFF;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool operator==(const TAttrText&) const = default;
};

std::string AttrToText(const TAttrText& attr);

// Reads text over attr. A colour field that is not a hexadecimal number takes
// windowColour or windowTextColour; a missing colour field leaves the colour;
// the flags start off and each field above 0 sets its flag.
void TextToAttr(std::string_view text, TAttrText& attr, uint32_t windowColour,
                uint32_t windowTextColour);
