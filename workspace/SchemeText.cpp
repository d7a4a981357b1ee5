#include "workspace/SchemeText.h"

#include <cstdio>
#include <optional>

namespace {
std::optional<uint32_t> hexValue(std::string_view s) {
    if (s.empty() || s.size() > 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v << 4 | uint32_t(d);
    }
    return v;
}
} // namespace

std::string AttrToText(const TAttrText& a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08X:%08X:%d:%d:%d:%d", a.background, a.foreground, a.bold,
                  a.italic, a.underline, a.strikeOut);
    return buf;
}

void TextToAttr(std::string_view text, TAttrText& a, uint32_t windowColour,
                uint32_t windowTextColour) {
    a.bold = a.italic = a.underline = a.strikeOut = false;
    bool* flags[4] = {&a.bold, &a.italic, &a.underline, &a.strikeOut};
    std::string_view rest = text;
    for (int field = 0; field < 6; ++field) {
        const size_t colon = rest.find(':');
        std::string_view value;
        if (colon != std::string_view::npos) {
            value = rest.substr(0, colon);
            rest.remove_prefix(colon + 1);
        } else if (field == 5 && !rest.empty()) {
            value = rest;
            rest = {};
        } else {
            break; // the field is missing
        }
        const std::optional<uint32_t> v = hexValue(value);
        if (field == 0)
            a.background = v ? *v : windowColour;
        else if (field == 1)
            a.foreground = v ? *v : windowTextColour;
        else
            *flags[field - 2] = v && *v > 0;
    }
}
