#include "markup/StyleText.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

namespace {

StyleFields with(std::initializer_list<std::pair<const char*, const char*>> values) {
    StyleFields f;
    for (auto [k, v] : values) f[k] = v;
    return f;
}

class StyleText : public ::testing::Test {
protected:
    void SetUp() override { TextSettings() = TTextSettings{}; }
    void TearDown() override { TextSettings() = TTextSettings{}; }
};

} // namespace

TEST_F(StyleText, CodeOfEachMode) {
    struct {
        StyleMode mode;
        StyleFields fields;
        const char *element, *tagname;
        int tab;
        const char *kod, *preview;
    } cases[] = {
        {StyleMode::Inline, with({{"kolor", "red"}}), "BODY", "P", 8, "color: red;",
         "<p style=\"color: red;\">Tekst</p>"},
        {StyleMode::Rule, with({{"styl", "italic"}}), "BODY", "P", 8,
         "BODY {\r\n        font-style: italic;\r\n}",
         "<html>\r<head>\r<style type=\"text/css\">\r<!--\rBODY {\r\n        font-style: italic;"
         "\r\n}//-->\r</style>\r</head>\r<body>\r<BODY>BODY\r</BODY></body>\r</html>\r"},
        {StyleMode::Rule, with({{"styl", "italic"}, {"waga", "bold"}}), "A:hover", "P", 2,
         "A:hover {\r\n  font-style: italic;\r\n  font-weight: bold;\r\n}", nullptr},
        {StyleMode::Rule, StyleFields{}, "BODY", "P", 8, "BODY {\r\n}", nullptr},
        {StyleMode::Tag, with({{"kolor", "red"}}), "BODY", "P", 8, "<p style=\"color: red;\"></p>",
         "<p style=\"color: red;\">Tekst</p>"},
        // Declarations follow the table's order, not the order they were set in.
        {StyleMode::Inline, with({{"obr_pra", "solid"}, {"nazwa", "Arial"}, {"marg_wewn", "2px"}}),
         "", "SPAN", 8, "font-family: Arial;padding: 2px;border-right: solid;", nullptr},
    };
    for (const auto& c : cases) {
        const auto code = BuildStyleCode(c.mode, c.fields, c.element, c.tagname, c.tab);
        EXPECT_EQ(code.kod, c.kod);
        if (c.preview) {
            EXPECT_EQ(code.preview, c.preview);
        }
    }
    TextSettings().TagsUpperCaseOn = true;
    EXPECT_EQ(BuildStyleCode(StyleMode::Tag, with({{"kolor", "red"}}), "", "p", 8).kod,
              "<P style=\"color: red;\"></P>");
}

TEST_F(StyleText, FilterNeedsAWidthAndTakesItsParameters) {
    StyleFields f = with({{"filter", "blur"}});
    // No width yet: no filter in this pass.
    EXPECT_EQ(StyleDeclarations(f, "", ""), "");
    EXPECT_TRUE(ApplyFilterWidth(f));
    EXPECT_EQ(f["szer"], "100%");
    EXPECT_FALSE(ApplyFilterWidth(f));
    EXPECT_EQ(StyleDeclarations(f, "", ""), "width: 100%;filter: blur();");

    f["filter_color"] = "#FF0000";
    f["strenght"] = "5";
    f["direction"] = "90";
    EXPECT_EQ(StyleDeclarations(f, "", ""),
              "width: 100%;filter: blur(color=#FF0000;strength=5;direction=90;);");
    f["strenght"] = "";
    EXPECT_EQ(StyleDeclarations(f, "\t", "|"),
              "\twidth: 100%;|\tfilter: blur(color=#FF0000;direction=90;);|");
    // A width of the user's own stays.
    StyleFields g = with({{"filter", "glow"}, {"szer", "50px"}});
    EXPECT_FALSE(ApplyFilterWidth(g));
    EXPECT_EQ(StyleDeclarations(g, "", ""), "width: 50px;filter: glow();");
}

TEST_F(StyleText, UnitKeepsTheNumber) {
    struct {
        const char *value, *unit, *result;
    } cases[] = {
        {"1.5em", "em", "1.5em"}, {"-2px", "em", "-2em"}, {"12pt", "px", "12px"},
        {"", "px", "px"},         {"", "&%", "%"},        {"10", "&mm", "10mm"},
        {"a-3", "pt", "3pt"},     {"12 pt", "cm", "12cm"},
    };
    for (auto c : cases) EXPECT_EQ(ApplyUnit(c.value, c.unit), c.result) << c.value;
}

TEST_F(StyleText, TemplateColours) {
    struct {
        const char *text, *value, *back;
    } cases[] = {
        {"", "clMenu", ""},
        {"red", "clRed", "red"},
        {"#123456", "$00563412", "#123456"},
        {"navy", "clNavy", "navy"},
        {"#FFFFFF", "clWhite", "white"},
        {"deepskyblue", "$00FFBF00", "deepskyblue"},
    };
    for (auto c : cases) {
        EXPECT_EQ(TemplateColorValue(c.text), c.value) << c.text;
        EXPECT_EQ(TemplateColorText(c.value), c.back) << c.value;
    }
    EXPECT_EQ(TemplateColorText("clMenu"), "");
    EXPECT_EQ(TemplateColorText("clBtnFace"), "");
    EXPECT_EQ(TemplateColorText("$zz"), "");
}

TEST_F(StyleText, FieldsKeepTheirTemplateKeys) {
    const std::pair<const char*, int> keys[] = {
        {"kolor", 22},          {"tlo", 23},           {"styl", 33},         {"nazwa", 37},
        {"wciecie", 48},        {"szer", 64},          {"marg_wewn", 80},    {"marg_dol", 83},
        {"obr_pra", 94},        {"sc_light_color", 96}, {"sc_shadow_color", 107},
        {"sc_highlight_color", 108}, {"sc_track_color", 117}, {"filter_color", 123},
        {"filter", 127},        {"strenght", 128},     {"direction", 129},
    };
    for (auto [name, key] : keys) {
        const int i = StyleFieldIndex(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(StyleField(i).key, key) << name;
    }
    int colours = 0;
    for (int i = 0; i < StyleFieldCount; ++i) colours += StyleField(i).colour;
    EXPECT_EQ(colours, 11);
}

TEST_F(StyleText, TemplateReadAndWrittenBack) {
    TempFolder t;
    std::string ini = "[Moj]\r\n11=Moj\r\n22=clMenu\r\n23=clRed\r\n33=italic\r\n64=50%\r\n";
    for (int k : {96, 98, 100, 102, 104, 107, 108, 117, 123}) ini += std::to_string(k) + "=$00563412\r\n";
    ini += "127=blur\r\n999=ignored\r\n";
    TempFolder::write(t / "Styletemp.ini", ini);
    TMemIniFile file(programPath(t / "Styletemp.ini"));
    StyleFields f;
    f["kolor"] = "blue";
    ASSERT_TRUE(ReadStyleTemplate(file, "Moj", f));
    EXPECT_EQ(f["kolor"], "");
    EXPECT_EQ(f["tlo"], "red");
    EXPECT_EQ(f["styl"], "italic");
    EXPECT_EQ(f["szer"], "50%");
    EXPECT_EQ(f["waga"], "");
    EXPECT_EQ(f["sc_track_color"], "#123456");
    EXPECT_EQ(f["filter_color"], "#123456");
    EXPECT_EQ(f["filter"], "blur");
    EXPECT_FALSE(ReadStyleTemplate(file, "Brak", f));

    TMemIniFile out(programPath(t / "Out.ini"));
    WriteStyleTemplate(out, "Moj", f);
    for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"11", "Moj"}, {"22", "clMenu"}, {"23", "clRed"}, {"33", "italic"}, {"96", "$00563412"},
             {"117", "$00563412"}, {"123", "$00563412"}, {"127", "blur"}, {"34", ""}})
        EXPECT_EQ(out.ReadString("Moj", key, "?"), value) << key;
    // Every colour button without a colour is written as clMenu.
    TMemIniFile empty(programPath(t / "Empty.ini"));
    WriteStyleTemplate(empty, "Nic", StyleFields{});
    for (int k : {22, 23, 96, 98, 100, 102, 104, 107, 108, 117, 123})
        EXPECT_EQ(empty.ReadString("Nic", std::to_string(k), "?"), "clMenu") << k;
}
