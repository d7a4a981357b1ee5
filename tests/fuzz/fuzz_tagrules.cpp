// The tag rule and insight data readers on arbitrary files: the bytes become a
// tag rule file, value lists, the special characters, the CSS properties, and
// the script, PHP and macro-language lists of a scratch program folder. Each
// reader must agree with the INI file it reads: every listed attribute is the
// rule's, with its kind and flags; "close" reads as the insertion and the
// validator each read it; lists are the file's sections or keys in order; a
// member list gives back the file's lines; a PHP function is the first section
// of its name.
#include "language/InsightData.h"
#include "language/TagRules.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string home;

std::vector<std::string> listOf(const TStrings& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(s[i]);
    return out;
}

std::vector<std::string> sections(const std::string& file) {
    TMemIniFile ini(file);
    TStringList list;
    ini.ReadSections(list);
    return listOf(list);
}

std::vector<std::string> keys(const TCustomIniFile& ini, std::string_view section) {
    TStringList list;
    ini.ReadSection(section, list);
    return listOf(list);
}

std::string withoutLineEnds(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out.push_back(c);
    return out;
}

void write(const std::string& relative, std::string_view bytes) {
    const std::string path = home + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void checkRule() {
    auto rule = TTagRule::Open("HTML/", "x");
    if (!rule->Exists()) std::abort();
    const TCustomIniFile& ini = rule->Ini();
    if (rule->Status() != ini.ReadString("Settings", "status", "") ||
        rule->Standing() != ParseTagStanding(rule->Status()))
        std::abort();
    if (rule->CloseForInsertion() != ini.ReadInteger("settings", "close", 1) ||
        rule->CloseForValidator() != (ini.ReadInteger("SETTINGS", "close", 0) != 0))
        std::abort();
    TStringList type, events;
    rule->TypeAttributes(type);
    rule->EventAttributes(events);
    if (listOf(type) != keys(ini, "type") || listOf(events) != keys(ini, "events")) std::abort();
    for (const TStringList* list : {&type, &events}) {
        const bool isType = list == &type;
        for (const std::string& name : listOf(*list)) {
            if (!rule->HasAttribute(name)) std::abort();
            // The kind comes from "Type" first.
            const bool inType = ini.ValueExists("Type", name);
            if (isType && !inType) std::abort();
            if (rule->AttributeKind(name) != ini.ReadString(inType ? "Type" : "Events", name, ""))
                std::abort();
            const TAttributeFlags f = rule->AttributeFlags(name);
            const std::string letters = rule->AttributeFlagLetters(name);
            if (f.Bare != (letters.find('b') != std::string::npos) ||
                f.Deprecated != (letters.find('d') != std::string::npos) ||
                f.IEOnly != (letters.find('i') != std::string::npos) ||
                f.NetscapeOnly != (letters.find('n') != std::string::npos) ||
                f.Style != (letters.find('s') != std::string::npos))
                std::abort();
        }
    }
}

void checkLists(std::string_view bytes) {
    TStringList values;
    ReadValueList("k", values);
    const std::vector<std::string> all = sections(ValueListPath("k"));
    if (listOf(values) != all) std::abort();
    ReadColorNames(values);
    if (listOf(values) != all) std::abort();

    const std::vector<TSpecialChar> chars = ReadSpecialChars();
    TMemIniFile special(SpecialCharsPath());
    if (chars.size() != all.size()) std::abort();
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i].Caption != all[i] ||
            chars[i].Complete != special.ReadString(all[i], "complete", ""))
            std::abort();

    TStringList properties;
    ReadCssProperties(properties);
    if (listOf(properties) != all) std::abort();
    TMemIniFile styles(StylesPath());
    // Each look-up reads the file again: a few of them are enough.
    const size_t few = std::min<size_t>(all.size(), 6);
    for (size_t i = 0; i < few; ++i) {
        const std::string& p = all[i];
        ReadCssValues(p, values);
        if (listOf(values) != keys(styles, p)) std::abort();
    }

    TStringList entries;
    ReadInsightIndex(ScriptInsightFolder(), entries);
    if (listOf(entries) != all) std::abort();
    for (const std::string& e : all) {
        const std::string shown = RestoreBrackets(e);
        if (shown.size() != e.size() || shown.find_first_of("/\\") != std::string::npos)
            std::abort();
        const std::string stripped = StripBracketContents(shown);
        if (StripBracketContents(stripped) != stripped || stripped.size() > shown.size())
            std::abort();
    }
    TStringList members;
    ReadMemberList(ScriptInsightFolder(), "o", members);
    std::string joined;
    for (const std::string& m : listOf(members)) joined += m;
    if (withoutLineEnds(joined) != withoutLineEnds(bytes)) std::abort();
    ReadMemberList(ScriptInsightFolder(), "../o", members);
    if (members.Count() != 0) std::abort();

    // The first section of the name.
    TMemIniFile php(PhpInsightFolder() + "index.doc");
    for (size_t i = 0; i < few; ++i) {
        const std::string name = all[i].substr(0, 3);
        TPhpFunction fn;
        const bool found = FindPhpFunction(name, fn);
        if (name.empty()) {
            if (found) std::abort();
            continue;
        }
        size_t first = 0;
        while (all[first].compare(0, name.size(), name) != 0) ++first;
        if (!found || fn.Entry != all[first] || fn.Hint != php.ReadString(fn.Entry, "hint", "") ||
            fn.Type != php.ReadString(fn.Entry, "type", ""))
            std::abort();
    }

    TMemIniFile pascal(PascalInsightFolder() + "index.doc");
    const TPascalLists index = ReadPascalIndex();
    const TPascalLists mine = ReadPascalMembers("o");
    for (const TPascalLists* l : {&index, &mine})
        if (l->Functions != keys(pascal, "Functions") ||
            l->Procedures != keys(pascal, "Procedures") ||
            l->Properties != keys(pascal, "Properties"))
            std::abort();
    if (!HasPascalMembers("o") || HasPascalMembers("../o") || !ReadPascalMembers("o/").Empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (home.empty()) {
        char pattern[] = "/tmp/fuzz-tagrules-XXXXXX";
        static const std::string root = ::mkdtemp(pattern);
        std::atexit([] { std::filesystem::remove_all(root); });
        home = root + "/home";
        ::setenv("KORVANE_HOME", home.c_str(), 1);
        // No shipped tree: every data file is the input's.
        ::setenv("KORVANE_DATA", (root + "/none").c_str(), 1);
        home = ProgramDir();
        if (!home.empty() && home.back() == '/') home.pop_back();
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* file :
         {"Settings/Tags/HTML/x.tag", "Settings/params/k.tag", "Settings/params/color.tag",
          "Settings/Specialchar.ini", "Settings/styles.ini", "Settings/ScriptInsight/index.doc",
          "Settings/ScriptInsight/o.tag", "Settings/PHPInsight/index.doc",
          "Settings/PascalInsight/index.doc", "Settings/PascalInsight/o.tag"})
        write(file, bytes);
    checkRule();
    checkLists(bytes);
    return 0;
}
