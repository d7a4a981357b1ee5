#pragma once
// The style editor's window-free side: its fields in the order their
// declarations are written, the declarations, the code and preview page of its
// three modes, the unit rule and the template file's values.
#include "shell/Uruchamiacz.h"

#include <array>
#include <string>
#include <string_view>

class TCustomIniFile;

struct StyleFieldInfo {
    const char* component; // the field's name in the dialog
    const char* property;  // nullptr for the filter's own fields
    int key;               // its key in the template file
    bool colour;           // a colour button: the value is its colour text
};

// 36 properties in written order, then filter, filter_color, strenght, direction.
constexpr int StyleFieldCount = 40;
constexpr int StyleFilter = 36, StyleFilterColor = 37, StyleStrength = 38, StyleDirection = 39;
constexpr int StyleTemplateNameKey = 11;
const StyleFieldInfo& StyleField(int index);
// -1 when no field has that name.
int StyleFieldIndex(std::string_view component);

// The values as the fields hold them (a colour button: its hint).
struct StyleFields {
    std::array<std::string, StyleFieldCount> value;
    std::string& operator[](std::string_view component);
    const std::string& operator[](std::string_view component) const;
};

// A filter needs a width: with a filter and no width the width becomes "100%";
// true when it changed.
bool ApplyFilterWidth(StyleFields& fields);
// Every filled property as prefix + "name: value;" + suffix, the filter last
// (only once there is a width).
std::string StyleDeclarations(const StyleFields& fields, std::string_view prefix,
                              std::string_view suffix);

enum class StyleMode { Rule, Tag, Inline };
struct StyleCode {
    std::string kod;     // the code the dialog hands back
    std::string preview; // the page the preview shows
};
// element: the rule's selector; tagname: the element of tag and inline mode.
StyleCode BuildStyleCode(StyleMode mode, const StyleFields& fields, std::string_view element,
                         std::string_view tagname, int tabWidth);

// A unit chosen for a field: the number kept (digits, "." and a leading "-"),
// the unit after it.
std::string ApplyUnit(std::string_view value, std::string_view unit);

// A colour button in the template file: "clMenu" for no colour, one of the
// sixteen "clXxx" names, else "$00BBGGRR".
std::string TemplateColorValue(std::string_view colorText);
// Its colour text back; "" for "clMenu" or a value that is no colour.
std::string TemplateColorText(std::string_view value);

// One template: its section holds the key of every field.
void WriteStyleTemplate(TCustomIniFile& ini, const std::string& name, const StyleFields& fields);
// False when the file has no such section; missing keys give empty fields.
bool ReadStyleTemplate(const TCustomIniFile& ini, const std::string& name, StyleFields& fields);
