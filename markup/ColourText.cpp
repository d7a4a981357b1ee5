#include "markup/ColourText.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "shell/HTMLColorsTable.h"

#include <cstdio>

namespace {

// One decimal number of the palette line, modulo 256; false for no digits.
bool readValue(std::string_view s, size_t& pos, int& value) {
    const size_t start = pos;
    value = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        value = (value * 10 + (s[pos] - '0')) % 256;
        ++pos;
    }
    return pos > start;
}

bool parseLine(std::string_view line, TColor& color) {
    size_t pos = 0;
    int v[3];
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= line.size() || line[pos] != ' ') return false;
            ++pos;
        }
        if (!readValue(line, pos, v[i])) return false;
    }
    if (pos != line.size()) return false;
    color = TColor(v[0] | (v[1] << 8) | (v[2] << 16));
    return true;
}

} // namespace

std::vector<PaletteEntry> ParsePalette(std::string_view text) {
    std::vector<PaletteEntry> entries;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size() && lineNo < PaletteCells + 3) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
        ++lineNo;
        if (lineNo <= 3) continue;
        TColor color;
        if (parseLine(line, color)) entries.push_back({color, std::string(line)});
    }
    return entries;
}

std::vector<PaletteEntry> ReadPaletteFile(std::string_view fileName) {
    if (!FileExists(fileName)) return {};
    try {
        return ParsePalette(ReadFileBytes(fileName));
    } catch (const std::exception&) {
        return {};
    }
}

std::string PaletteCellHint(const PaletteEntry& entry) {
    return ColorToHtmlColor(entry.color, true) + " - " + entry.line;
}

int PaletteRows(int colorCount) {
    if (colorCount <= 0) return 0;
    if (colorCount > PaletteCells) colorCount = PaletteCells;
    return (colorCount + PaletteColumns - 1) / PaletteColumns;
}

std::string PickerColorText(int red, int green, int blue) {
    struct Basic {
        int r, g, b;
        const char* name;
    };
    static const Basic kBasic[16] = {
        {0, 0, 0, "Black"},        {128, 0, 0, "Maroon"},     {0, 128, 0, "Green"},
        {128, 128, 0, "Olive"},    {0, 0, 128, "Navy"},       {128, 0, 128, "Purple"},
        {0, 128, 128, "Teal"},     {128, 128, 128, "Gray"},   {192, 192, 192, "Silver"},
        {255, 0, 0, "Red"},        {0, 255, 0, "Lime"},       {255, 255, 0, "Yellow"},
        {0, 0, 255, "Blue"},       {255, 0, 255, "Fuchsia"},  {0, 255, 255, "Aqua"},
        {255, 255, 255, "White"},
    };
    for (const auto& c : kBasic)
        if (c.r == red && c.g == green && c.b == blue) return c.name;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(red & 0xFF), unsigned(green & 0xFF),
                  unsigned(blue & 0xFF));
    return buf;
}

bool IsHtmlColorText(std::string_view text) {
    std::string s(text);
    if (s.empty() || s[0] != '#') {
        s = ColorNameToHex(s);
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    // The digits HtmlColorToColor reads: characters 2 to 7.
    const std::string digits = s.size() > 1 ? s.substr(1, 6) : std::string();
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::vector<std::string> ReadFavorites(std::string_view fileName) {
    std::vector<std::string> texts;
    if (!FileExists(fileName)) return texts;
    TMemIniFile ini{std::string(fileName)};
    for (int i = 0; i < FavoriteCapacity; ++i) {
        const std::string key = "Item_" + std::to_string(i);
        if (!ini.ValueExists("Favorites", key)) break;
        const std::string value = ini.ReadString("Favorites", key, "");
        if (!value.empty()) texts.push_back(value);
    }
    return texts;
}

bool WriteFavorites(std::string_view fileName, const std::vector<std::string>& texts) {
    try {
        TMemIniFile ini{std::string(fileName)};
        ini.EraseSection("Favorites");
        for (size_t i = 0; i < texts.size() && int(i) < FavoriteCapacity; ++i)
            ini.WriteString("Favorites", "Item_" + std::to_string(i), texts[i]);
        ini.UpdateFile();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
