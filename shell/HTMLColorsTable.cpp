#include "shell/HTMLColorsTable.h"

#include "platform/rtl/SysUtils.h"

const char* const HTMLColorNames[HTMLColorCount] = {
    "aliceblue",
    "antiquewhite",
    "aqua",
    "aquamarine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanchedalmond",
    "blue",
    "blueviolet",
    "brown",
    "burlywood",
    "cadetblue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflowerblue",
    "cornsilk",
    "crimson",
    "cyan",
    "darkblue",
    "darkcyan",
    "darkgoldenrod",
    "darkgray",
    "darkgreen",
    "darkkhaki",
    "darkmagenta",
    "darkolivegreen",
    "darkorange",
    "darkorchid",
    "darkred",
    "darksalmon",
    "darkseagreen",
    "darkslateblue",
    "darkslategray",
    "darkturquoise",
    "darkviolet",
    "deeppink",
    "deepskyblue",
    "dimgray",
    "dodgerblue",
    "firebrick",
    "floralwhite",
    "forestgreen",
    "fuchsia",
    "gainsboro",
    "ghostwhite",
    "gold",
    "goldenrod",
    "gray",
    "green",
    "greenyellow",
    "honeydew",
    "hotpink",
    "indianred",
    "indigo",
    "ivory",
    "khaki",
    "lavender",
    "lavenderblush",
    "lawngreen",
    "lemonchiffon",
    "lightblue",
    "lightcoral",
    "lightcyan",
    "lightgoldenrodyellow",
    "lightgreen",
    "lightgrey",
    "lightpink",
    "lightsalmon",
    "lightseagreen",
    "lightskyblue",
    "lightslategray",
    "lightsteelblue",
    "lightyellow",
    "lime",
    "limegreen",
    "linen",
    "magenta",
    "maroon",
    "mediumaquamarine",
    "mediumblue",
    "mediumorchid",
    "mediumpurple",
    "mediumseagreen",
    "mediumslateblue",
    "mediumspringgreen",
    "mediumturquoise",
    "mediumvioletred",
    "midnightblue",
    "mintcream",
    "mistyrose",
    "moccasin",
    "navajowhite",
    "navy",
    "oldlace",
    "olive",
    "olivedrab",
    "orange",
    "orangered",
    "orchid",
    "palegoldenrod",
    "palegreen",
    "paleturquoise",
    "palevioletred",
    "papayawhip",
    "peachpuff",
    "peru",
    "pink",
    "plum",
    "powderblue",
    "purple",
    "red",
    "rosybrown",
    "royalblue",
    "saddlebrown",
    "salmon",
    "sandybrown",
    "seagreen",
    "seashell",
    "sienna",
    "silver",
    "skyblue",
    "slateblue",
    "slategray",
    "snow",
    "springgreen",
    "steelblue",
    "tan",
    "teal",
    "thistle",
    "tomato",
    "turquoise",
    "violet",
    "wheat",
    "white",
    "whitesmoke",
    "yellow",
    "yellowgreen",
};

const char* const HTMLColorValues[HTMLColorCount] = {
    "F0F8FF", "FAEBD7", "00FFFF", "7FFFD4", // aliceblue .. aquamarine
    "F0FFFF", "F5F5DC", "FFE4C4", "000000", // azure .. black
    "FFEBCD", "0000FF", "8A2BE2", "A52A2A", // blanchedalmond .. brown
    "DEB887", "5F9EA0", "7FFF00", "D2691E", // burlywood .. chocolate
    "FF7F50", "6495ED", "FFF8DC", "DC143C", // coral .. crimson
    "00FFFF", "00008B", "008B8B", "B8860B", // cyan .. darkgoldenrod
    "A9A9A9", "006400", "BDB76B", "8B008B", // darkgray .. darkmagenta
    "556B2F", "FF8C00", "9932CC", "8B0000", // darkolivegreen .. darkred
    "E9967A", "8FBC8F", "483D8B", "2F4F4F", // darksalmon .. darkslategray
    "00CED1", "9400D3", "FF1493", "00BFFF", // darkturquoise .. deepskyblue
    "696969", "1E90FF", "B22222", "FFFAF0", // dimgray .. floralwhite
    "228B22", "FF00FF", "DCDCDC", "F8F8FF", // forestgreen .. ghostwhite
    "FFD700", "DAA520", "808080", "008000", // gold .. green
    "ADFF2F", "F0FFF0", "FF69B4", "CD5C5C", // greenyellow .. indianred
    "4B0082", "FFFFF0", "F0E68C", "E6E6FA", // indigo .. lavender
    "FFF0F5", "7CFC00", "FFFACD", "ADD8E6", // lavenderblush .. lightblue
    "F08080", "E0FFFF", "FAFAD2", "90EE90", // lightcoral .. lightgreen
    "D3D3D3", "FFB6C1", "FFA07A", "20B2AA", // lightgrey .. lightseagreen
    "87CEFA", "778899", "B0C4DE", "FFFFE0", // lightskyblue .. lightyellow
    "00FF00", "32CD32", "FAF0E6", "FF00FF", // lime .. magenta
    "800000", "66CDAA", "0000CD", "BA55D3", // maroon .. mediumorchid
    "9370DB", "3CB371", "7B68EE", "00FA9A", // mediumpurple .. mediumspringgreen
    "48D1CC", "C71585", "191970", "F5FFFA", // mediumturquoise .. mintcream
    "FFE4E1", "FFE4B5", "FFDEAD", "000080", // mistyrose .. navy
    "FDF5E6", "808000", "6B8E23", "FFA500", // oldlace .. orange
    "FF4500", "DA70D6", "EEE8AA", "98FB98", // orangered .. palegreen
    "AFEEEE", "DB7093", "FFEFD5", "FFDAB9", // paleturquoise .. peachpuff
    "CD853F", "FFC0CB", "DDA0DD", "B0E0E6", // peru .. powderblue
    "800080", "FF0000", "BC8F8F", "4169E1", // purple .. royalblue
    "8B4513", "FA8072", "F4A460", "2E8B57", // saddlebrown .. seagreen
    "FFF5EE", "A0522D", "C0C0C0", "87CEEB", // seashell .. skyblue
    "6A5ACD", "708090", "FFFAFA", "00FF7F", // slateblue .. springgreen
    "4682B4", "D2B48C", "008080", "D8BFD8", // steelblue .. thistle
    "FF6347", "40E0D0", "EE82EE", "F5DEB3", // tomato .. wheat
    "FFFFFF", "F5F5F5", "FFFF00", "9ACD32", // white .. yellowgreen
};

std::string ColorNameToHex(std::string_view text) {
    const std::string key = LowerCase(text);
    for (int i = 0; i < HTMLColorCount; ++i)
        if (key == HTMLColorNames[i]) return std::string("#") + HTMLColorValues[i];
    return std::string(text);
}

namespace {

// Six lower-case digits against a table value, without a lower-cased copy of
// each of the table's values: the palette asks for every cell's name.
bool sameHexDigits(const char* lower, const char* value) {
    for (int j = 0; j < 6; ++j) {
        char v = value[j];
        if (v >= 'A' && v <= 'Z') v = char(v - 'A' + 'a');
        if (lower[j] != v || !v) return false;
    }
    return value[6] == '\0';
}

} // namespace

std::string HexToColorName(std::string_view text) {
    const std::string key = LowerCase(text);
    if (key.size() == 7 && key[0] == '#')
        for (int i = 0; i < HTMLColorCount; ++i)
            if (sameHexDigits(key.data() + 1, HTMLColorValues[i])) return HTMLColorNames[i];
    return std::string(text);
}
