// The INI reader on arbitrary bytes: parsing, every look-up, and a rewrite
// after changes must neither crash nor lose the structure it read. Then writes
// taken from the input: after each, the text read back gives exactly the
// values written and every value read before that was not overwritten.
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

struct Entry {
    std::string section, key;
    std::optional<std::string> value;
};
// folded section + "\0" + folded key -> what reading must give
using Model = std::map<std::string, Entry>;

std::string id(const std::string& section, const std::string& key) {
    return AnsiUpperCase(trimmed(oneLine(section))) + '\0' + AnsiUpperCase(trimmed(oneLine(key)));
}

void check(const TMemIniFile& ini, const Model& model) {
    for (const auto& [k, e] : model) {
        std::string a = ini.ReadString(e.section, e.key, "\x01"),
                    b = ini.ReadString(e.section, e.key, "\x02");
        if (e.value ? (a != *e.value || b != *e.value) : (a != "\x01" || b != "\x02")) std::abort();
        // A section with a value in it is listed.
        if (e.value && !ini.SectionExists(e.section)) std::abort();
    }
}

// The input after the first NUL, as (section, key, value) triples split at NULs.
void writesFromInput(std::string_view text, std::string_view rest) {
    TMemIniFile ini("");
    ini.SetText(text);
    Model model;
    TStringList sections, keys;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count() && s < 32; ++s) {
        ini.ReadSection(sections[s], keys);
        for (int k = 0; k < keys.Count() && k < 32; ++k) {
            Entry e{sections[s], keys[k], std::nullopt};
            std::string a = ini.ReadString(e.section, e.key, "\x01");
            if (a != "\x01" || ini.ReadString(e.section, e.key, "\x02") != "\x02") e.value = a;
            model.emplace(id(e.section, e.key), e);
        }
    }
    std::vector<std::string> parts;
    size_t p = 0;
    while (p <= rest.size() && parts.size() < 48) {
        size_t q = rest.find('\0', p);
        if (q == std::string_view::npos) q = rest.size();
        parts.emplace_back(rest.substr(p, q - p));
        p = q + 1;
    }
    for (size_t i = 0; i + 2 < parts.size(); i += 3) {
        const std::string &section = parts[i], &key = parts[i + 1], &value = parts[i + 2];
        std::string k = trimmed(oneLine(key));
        try {
            ini.WriteString(section, key, value);
        } catch (const EIniFileException&) {
            if (k.empty() || !(k[0] == '[' || k[0] == ';' || k.find('=') != std::string::npos))
                std::abort();
            continue;
        }
        if (k.empty()) continue;
        auto [it, fresh] = model.emplace(id(section, key), Entry{section, key, std::nullopt});
        it->second.value = oneLine(value);
        check(ini, model);
        TMemIniFile back("");
        back.SetText(ini.Text());
        check(back, model);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (size_t nul = input.find('\0'); nul != std::string_view::npos)
        writesFromInput(input.substr(0, nul), input.substr(nul + 1));
    std::string_view text = input;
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
    bool refused = false;
    try {
        ini.WriteString(a, b, c);
    } catch (const EIniFileException&) {
        refused = true;
    }
    // A key that is more than blanks is then found (the default is not used).
    if (!refused && b.find_first_not_of(" \t\v\f\x1a\r\n") != std::string::npos &&
        ini.ReadString(a, b, "") != ini.ReadString(a, b, "x"))
        std::abort();
    ini.DeleteKey(a, b);
    try {
        ini.WriteString(b, a, c);
    } catch (const EIniFileException&) {
    }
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
