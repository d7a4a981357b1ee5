#include "markup/ColourText.h"

#include "platform/rtl/Files.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

namespace {

std::string header() {
    return "JASC-PAL\r\n0100\r\n216\r\n";
}

std::string paletteOf(int count) {
    std::string s = header();
    for (int i = 0; i < count; ++i) s += std::to_string(i) + " 0 0\r\n";
    return s;
}

} // namespace

TEST(Palette, ReadsLinesFourOnwardsModulo256) {
    const auto e = ParsePalette(header() + "0 0 128\r\n255 0 0\r\n256 0 0\r\n300 513 1\r\n");
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].color, 0x800000);
    EXPECT_EQ(e[0].line, "0 0 128");
    EXPECT_EQ(e[1].color, 0x0000FF);
    EXPECT_EQ(e[2].color, 0); // 256 wraps to black
    EXPECT_EQ(e[3].color, (44) | (1 << 8) | (1 << 16));
}

TEST(Palette, UsesAtMost216ColoursFromLines4To219) {
    EXPECT_EQ(ParsePalette(paletteOf(216)).size(), 216u);
    EXPECT_EQ(ParsePalette(paletteOf(230)).size(), 216u);
    // The header is never read as colours, even when it looks like one.
    EXPECT_EQ(ParsePalette("1 2 3\n4 5 6\n7 8 9\n10 11 12\n").size(), 1u);
}

TEST(Palette, SkipsLinesThatAreNotThreeNumbers) {
    const char* bad[] = {"", "1 2", "1 2 3 4", "1  2 3", " 1 2 3", "1 2 3 ", "a b c", "-1 2 3",
                         "1,2,3", "1 2 x"};
    for (const char* line : bad)
        EXPECT_TRUE(ParsePalette(header() + line + "\r\n").empty()) << '"' << line << '"';
    const auto e = ParsePalette(header() + "x\n0 128 0\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].color, 0x008000);
}

TEST(Palette, AcceptsEachLineEnd) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const std::string text = std::string("a") + eol + "b" + eol + "c" + eol + "1 2 3" + eol +
                                 "4 5 6";
        EXPECT_EQ(ParsePalette(text).size(), 2u) << int(eol[0]);
    }
}

TEST(Palette, Rows) {
    struct {
        int colours, rows;
    } cases[] = {{0, 0}, {1, 1}, {16, 1}, {18, 1}, {19, 2}, {216, 12}, {300, 12}};
    for (auto c : cases) EXPECT_EQ(PaletteRows(c.colours), c.rows) << c.colours;
}

TEST(Palette, CellHintsUseKeywords) {
    const auto e = ParsePalette(header() + "0 0 128\r\n255 0 0\r\n1 2 3\r\n");
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(PaletteCellHint(e[0]), "navy - 0 0 128");
    EXPECT_EQ(PaletteCellHint(e[1]), "red - 255 0 0");
    EXPECT_EQ(PaletteCellHint(e[2]), "#010203 - 1 2 3");
}

TEST(Palette, MissingFileGivesNoColours) {
    TempFolder t;
    EXPECT_TRUE(ReadPaletteFile(programPath(t / "none.pal")).empty());
}

TEST(Palette, ShippedSafePaletteHas216WebColours) {
    const std::string file = std::string(KORVANE_SOURCE_DIR) +
                             "/data/tree/Settings/Palettes/Bezpieczna paleta.pal";
    const auto e = ReadPaletteFile(programPath(file));
    ASSERT_EQ(e.size(), 216u);
    EXPECT_EQ(e.front().color, 0);
    EXPECT_EQ(e.back().color, 0xFFFFFF);
    for (const auto& x : e)
        for (int shift : {0, 8, 16}) EXPECT_EQ(((x.color >> shift) & 0xFF) % 51, 0) << x.line;
}

TEST(PickerText, NamesAndHex) {
    struct {
        int r, g, b;
        const char* text;
    } cases[] = {
        {5, 160, 0, "#05A000"}, {0, 0, 0, "Black"},       {128, 128, 128, "Gray"},
        {255, 255, 255, "White"}, {0, 255, 255, "Aqua"},  {255, 0, 255, "Fuchsia"},
        {192, 192, 192, "Silver"}, {0, 0, 1, "#000001"}, {171, 205, 239, "#ABCDEF"},
        {0, 0, 139, "#00008B"}, // a keyword colour, but not one of the sixteen
    };
    for (auto c : cases) EXPECT_EQ(PickerColorText(c.r, c.g, c.b), c.text);
}

TEST(ColourText, BothWays) {
    struct {
        const char* text;
        TColor color;
        const char* named;
        const char* hex;
    } cases[] = {
        {"navy", 0x800000, "navy", "#000080"},
        {"#FF0000", 0x0000FF, "red", "#FF0000"},
        {"#123456", 0x563412, "#123456", "#123456"},
        {"#abcdef", 0xEFCDAB, "#ABCDEF", "#ABCDEF"},
    };
    for (auto c : cases) {
        EXPECT_EQ(HtmlColorToColor(c.text), c.color) << c.text;
        EXPECT_EQ(ColorToHtmlColor(c.color, true), c.named) << c.text;
        EXPECT_EQ(ColorToHtmlColor(c.color, false), c.hex) << c.text;
        EXPECT_TRUE(IsHtmlColorText(c.text)) << c.text;
    }
    for (const char* bad : {"nocolour", "#GG0000", "#12345z"}) EXPECT_FALSE(IsHtmlColorText(bad)) << bad;
}

TEST(Favorites, ReadNewestFirstAtMostTwenty) {
    TempFolder t;
    std::string ini = "[Favorites]\r\n";
    for (int i = 0; i < 25; ++i) ini += "Item_" + std::to_string(i) + "=#0000" + (i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
    TempFolder::write(t / "Favorites.ini", ini);
    const auto f = ReadFavorites(programPath(t / "Favorites.ini"));
    ASSERT_EQ(f.size(), 20u);
    EXPECT_EQ(f.front(), "#000000");
    EXPECT_EQ(f.back(), "#000019");
    EXPECT_TRUE(ReadFavorites(programPath(t / "none.ini")).empty());
}

TEST(Favorites, WriteReplacesTheSection) {
    TempFolder t;
    const std::string file = t / "Palettes/Favorites.ini";
    TempFolder::write(file, "[Favorites]\r\nItem_0=old\r\nItem_1=old2\r\nItem_2=old3\r\n");
    ASSERT_TRUE(WriteFavorites(programPath(file), {"red", "#123456"}));
    EXPECT_EQ(TempFolder::read(file), "[Favorites]\r\nItem_0=red\r\nItem_1=#123456\r\n");
    EXPECT_EQ(ReadFavorites(programPath(file)), (std::vector<std::string>{"red", "#123456"}));
}
