#include "markup/StyleText.h"

#include "markup/ColourText.h"
#include "platform/rtl/IniFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

const StyleFieldInfo kFields[StyleFieldCount] = {
    {"nazwa", "font-family", 37, false},
    {"styl", "font-style", 33, false},
    {"waga", "font-weight", 34, false},
    {"rozmiar", "font-size", 35, false},
    {"kolor", "color", 22, true},
    {"tlo", "background", 23, true},
    {"kursor", "cursor", 36, false},
    {"wyrownanie", "text-align", 49, false},
    {"wciecie", "text-indent", 48, false},
    {"dekoracja", "text-decoration", 47, false},
    {"wysokosc", "line-height", 46, false},
    {"przeksztalcenie", "text-transform", 50, false},
    {"pozycja", "position", 66, false},
    {"lewa", "left", 62, false},
    {"gora", "top", 63, false},
    {"szer", "width", 64, false},
    {"wys", "height", 65, false},
    {"widocznosc", "visibility", 67, false},
    {"marg_gor", "margin-top", 79, false},
    {"marg_dol", "margin-bottom", 83, false},
    {"marg_lewy", "margin-left", 82, false},
    {"marg_prawy", "margin-right", 81, false},
    {"marg_wewn", "padding", 80, false},
    {"obr_kolor", "border-color", 90, false},
    {"obr_gor", "border-top", 91, false},
    {"obr_dol", "border-bottom", 92, false},
    {"obr_lew", "border-left", 93, false},
    {"obr_pra", "border-right", 94, false},
    {"sc_light_color", "scrollbar-3dlight-color", 96, true},
    {"sc_arrow_color", "scrollbar-arrow-color", 98, true},
    {"sc_base_color", "scrollbar-base-color", 100, true},
    {"sc_dark_shadow_color", "scrollbar-darkshadow-color", 102, true},
    {"sc_face_color", "scrollbar-face-color", 104, true},
    {"sc_highlight_color", "scrollbar-highlight-color", 108, true},
    {"sc_shadow_color", "scrollbar-shadow-color", 107, true},
    {"sc_track_color", "scrollbar-track-color", 117, true},
    {"filter", nullptr, 127, false},
    {"filter_color", nullptr, 123, true},
    {"strenght", nullptr, 128, false},
    {"direction", nullptr, 129, false},
};

struct BasicColour {
    TColor value;
    const char* name;
};
const BasicColour kBasic[16] = {
    {0x000000, "clBlack"},  {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"},   {0x800080, "clPurple"}, {0x808000, "clTeal"},  {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},    {0x00FF00, "clLime"},  {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},   {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
};

std::string firstLine(const std::string& s) {
    return s.substr(0, s.find_first_of("\r\n"));
}

} // namespace

const StyleFieldInfo& StyleField(int index) {
    return kFields[index];
}

int StyleFieldIndex(std::string_view component) {
    for (int i = 0; i < StyleFieldCount; ++i)
        if (component == kFields[i].component) return i;
    return -1;
}

std::string& StyleFields::operator[](std::string_view component) {
    return value.at(size_t(StyleFieldIndex(component)));
}
const std::string& StyleFields::operator[](std::string_view component) const {
    return value.at(size_t(StyleFieldIndex(component)));
}

bool ApplyFilterWidth(StyleFields& fields) {
    if (fields.value[StyleFilter].empty() || !fields["szer"].empty()) return false;
    fields["szer"] = "100%";
    return true;
}

std::string StyleDeclarations(const StyleFields& f, std::string_view prefix,
                              std::string_view suffix) {
    std::string s;
    for (int i = 0; i < StyleFilter; ++i) {
        if (f.value[size_t(i)].empty()) continue;
        s.append(prefix).append(kFields[i].property).append(": ").append(f.value[size_t(i)]);
        s.append(";").append(suffix);
    }
    if (!f.value[StyleFilter].empty() && !f["szer"].empty()) {
        std::string params;
        if (!f.value[StyleFilterColor].empty()) params += "color=" + f.value[StyleFilterColor] + ";";
        if (!f.value[StyleStrength].empty()) params += "strength=" + f.value[StyleStrength] + ";";
        if (!f.value[StyleDirection].empty()) params += "direction=" + f.value[StyleDirection] + ";";
        s.append(prefix).append("filter: ").append(f.value[StyleFilter]).append("(");
        s.append(params).append(");").append(suffix);
    }
    return s;
}

StyleCode BuildStyleCode(StyleMode mode, const StyleFields& fields, std::string_view element,
                         std::string_view tagname, int tabWidth) {
    StyleCode c;
    const std::string el(element);
    const std::string tag = TagCase(tagname);
    switch (mode) {
    case StyleMode::Rule:
        c.kod = el + " {\r\n" +
                StyleDeclarations(fields, std::string(size_t(std::max(tabWidth, 0)), ' '), "\r\n") +
                "}";
        c.preview = "<html>\r<head>\r<style type=\"text/css\">\r<!--\r" + c.kod +
                    "//-->\r</style>\r</head>\r<body>\r<" + el + ">" + el + "\r</" + el +
                    "></body>\r</html>\r";
        break;
    case StyleMode::Tag: {
        const std::string open = "<" + tag + " style=\"" + StyleDeclarations(fields, "", "");
        c.kod = open + "\"></" + tag + ">";
        c.preview = open + "\">Tekst</" + tag + ">";
        break;
    }
    case StyleMode::Inline:
        c.kod = StyleDeclarations(fields, "", "");
        c.preview = "<" + tag + " style=\"" + firstLine(c.kod) + "\">Tekst</" + tag + ">";
        break;
    }
    return c;
}

std::string ApplyUnit(std::string_view value, std::string_view unit) {
    std::string s;
    for (size_t i = 0; i < value.size(); ++i) {
        const char ch = value[i];
        if ((ch >= '0' && ch <= '9') || ch == '.' || (ch == '-' && s.empty() && i == 0))
            s.push_back(ch);
    }
    for (char ch : unit)
        if (ch != '&') s.push_back(ch);
    return s;
}

std::string TemplateColorValue(std::string_view colorText) {
    if (colorText.empty() || !IsHtmlColorText(colorText)) return "clMenu";
    const TColor c = HtmlColorToColor(colorText);
    for (const auto& b : kBasic)
        if (b.value == c) return b.name;
    char buf[12];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(c));
    return buf;
}

std::string TemplateColorText(std::string_view value) {
    const std::string v(value);
    for (const auto& b : kBasic)
        if (v.size() == std::string_view(b.name).size() &&
            std::equal(v.begin(), v.end(), b.name,
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return ColorToHtmlColor(b.value, true);
    if (v.size() > 1 && v[0] == '$') {
        char* end = nullptr;
        const unsigned long n = std::strtoul(v.c_str() + 1, &end, 16);
        if (end && *end == 0 && n <= 0xFFFFFF) return ColorToHtmlColor(TColor(n), true);
    }
    return "";
}

void WriteStyleTemplate(TCustomIniFile& ini, const std::string& name, const StyleFields& fields) {
    ini.WriteString(name, std::to_string(StyleTemplateNameKey), name);
    for (int i = 0; i < StyleFieldCount; ++i) {
        const auto& v = fields.value[size_t(i)];
        ini.WriteString(name, std::to_string(kFields[i].key),
                        kFields[i].colour ? TemplateColorValue(v) : v);
    }
}

bool ReadStyleTemplate(const TCustomIniFile& ini, const std::string& name, StyleFields& fields) {
    if (!ini.SectionExists(name)) return false;
    for (int i = 0; i < StyleFieldCount; ++i) {
        const std::string v = ini.ReadString(name, std::to_string(kFields[i].key), "");
        fields.value[size_t(i)] = kFields[i].colour ? TemplateColorText(v) : v;
    }
    return true;
}
