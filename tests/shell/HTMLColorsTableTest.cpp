#include "shell/HTMLColorsTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(HTMLColorsTable, HoldsTheKeywordsInOrderWithOneSpellingOfEachGrey) {
    std::set<std::string> names, values;
    for (int i = 0; i < HTMLColorCount; ++i) {
        if (i > 0) {
            EXPECT_LT(std::string(HTMLColorNames[i - 1]), HTMLColorNames[i]);
        }
        names.insert(HTMLColorNames[i]);
        values.insert(HTMLColorValues[i]);
        EXPECT_EQ(std::string(HTMLColorValues[i]).size(), 6u) << HTMLColorNames[i];
    }
    EXPECT_EQ(HTMLColorCount, 140);
    EXPECT_EQ(std::string(HTMLColorNames[0]), "aliceblue");
    EXPECT_EQ(std::string(HTMLColorNames[HTMLColorCount - 1]), "yellowgreen");
    // cyan shares aqua's value, magenta fuchsia's.
    EXPECT_EQ(values.size(), 138u);
    for (const char* alternate : {"darkgrey", "darkslategrey", "dimgrey", "grey", "lightgray",
                                  "lightslategrey", "slategrey"})
        EXPECT_EQ(names.count(alternate), 0u) << alternate;
    EXPECT_EQ(names.count("lightgrey"), 1u);
}

TEST(HTMLColorsTable, ColorNameToHex) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Navy", "#000080"},      {"NAVY", "#000080"},        {"navy", "#000080"},
        {"lightgrey", "#D3D3D3"}, {"aliceblue", "#F0F8FF"},   {"YellowGreen", "#9ACD32"},
        {"cyan", "#00FFFF"},      {"#12345", "#12345"},       {"reddish", "reddish"},
        {"grey", "grey"},         {"lightgray", "lightgray"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorNameToHex(c.in), c.out) << c.in;
}

TEST(HTMLColorsTable, HexToColorNameTakesTheFirstKeywordOfAValue) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"#000080", "navy"},      {"#00BFFF", "deepskyblue"}, {"#00ffff", "aqua"},
        {"#FF00FF", "fuchsia"},   {"#d3d3d3", "lightgrey"},   {"#12345", "#12345"},
        {"reddish", "reddish"},   {"#ABCDEF", "#ABCDEF"},     {"000080", "000080"},
        {"#0000801", "#0000801"},
    };
    for (const auto& c : cases) EXPECT_EQ(HexToColorName(c.in), c.out) << c.in;
}

TEST(HTMLColorsTable, EveryKeywordGoesThereAndBack) {
    for (int i = 0; i < HTMLColorCount; ++i) {
        const std::string hex = ColorNameToHex(HTMLColorNames[i]);
        const std::string back = HexToColorName(hex);
        EXPECT_EQ(ColorNameToHex(back), hex) << HTMLColorNames[i];
    }
}
