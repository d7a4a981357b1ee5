// The INI reader on arbitrary bytes: parsing, every look-up, and a rewrite
// after changes must neither crash nor lose the structure it read.
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TMemIniFile ini("");
    ini.SetText(text);

    TStringList sections, keys, values;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count() && s < 64; ++s) {
        std::string section = sections[s];
        ini.ReadSection(section, keys);
        ini.ReadSectionValues(section, values);
        if (keys.Count() != values.Count()) std::abort();
        for (int k = 0; k < keys.Count() && k < 64; ++k) {
            if (!ini.ValueExists(section, keys[k])) std::abort();
            std::string v = ini.ReadString(section, keys[k], "");
            if (values[k] != keys[k] + "=" + v) std::abort();
            (void)ini.ReadInteger(section, keys[k], 0);
            (void)ini.ReadBool(section, keys[k], false);
        }
    }

    // Text written back reads as the same structure.
    std::string once = ini.Text();
    TMemIniFile again("");
    again.SetText(once);
    if (again.Text() != once) std::abort();

    // Changes built from the input itself.
    std::string a(text.substr(0, size / 3)), b(text.substr(size / 3, size / 3)),
        c(text.substr(2 * (size / 3)));
    ini.WriteString(a, b, c);
    // A key that is more than blanks is then found (the default is not used).
    if (b.find_first_not_of(" \t\v\f\x1a\r\n") != std::string::npos &&
        ini.ReadString(a, b, "") != ini.ReadString(a, b, "x"))
        std::abort();
    ini.DeleteKey(a, b);
    ini.WriteString(b, a, c);
    ini.EraseSection(c);
    std::string after = ini.Text();
    TMemIniFile reread("");
    reread.SetText(after);
    if (reread.Text() != after) std::abort();

    // The string list's own readers on the same bytes.
    TStringList l;
    l.SetText(text);
    l.SetCommaText(text);
    TStringList back;
    back.SetCommaText(l.CommaText());
    if (back.Text() != l.Text()) std::abort();
    return 0;
}
