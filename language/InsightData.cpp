#include "language/InsightData.h"

#include "language/TagRules.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

namespace {

std::string settings(std::string_view rest) {
    return ProgramDir() + "Settings/" + std::string(rest);
}

void readSections(const std::string& file, TStrings& out) {
    out.Clear();
    if (!FileExists(file)) return;
    TMemIniFile ini(file);
    ini.ReadSections(out);
}

std::vector<std::string> keysOf(const TCustomIniFile& ini, std::string_view section) {
    TStringList keys;
    ini.ReadSection(section, keys);
    std::vector<std::string> out;
    for (int i = 0; i < keys.Count(); ++i) out.push_back(keys[i]);
    return out;
}

TPascalLists readPascal(const std::string& file) {
    TPascalLists lists;
    if (!FileExists(file)) return lists;
    TMemIniFile ini(file);
    lists.Functions = keysOf(ini, "Functions");
    lists.Procedures = keysOf(ini, "Procedures");
    lists.Properties = keysOf(ini, "Properties");
    return lists;
}

} // namespace

const char* const kCmdPickColor = "Wybierz kolor...";
const char* const kCmdPickFile = "Wybierz plik...";
const char* const kCmdPickStyleSheet = "Wybierz arkusz...";
const char* const kCmdPickPicture = "Wybierz obrazek...";
const char* const kCmdStyleEditor = "Edytor stylu...";
const char* const kCmdNewFunction = "Nowa funkcja JavaScript";
const char* const kCmdNewClass = "Nowa klasa stylu";

std::string ValueListPath(std::string_view kind) {
    if (!IsRuleFileName(kind)) return {};
    return settings("params/") + std::string(kind) + ".tag";
}

void ReadValueList(std::string_view kind, TStrings& values) {
    std::string file = ValueListPath(kind);
    if (file.empty()) {
        values.Clear();
        return;
    }
    readSections(file, values);
}

void ReadColorNames(TStrings& names) {
    ReadValueList("color", names);
}

int ColorImageIndex(int position) {
    return 13 + position;
}

bool IsValueListCommand(std::string_view s) {
    for (const char* c : {kCmdPickColor, kCmdPickFile, kCmdPickStyleSheet, kCmdPickPicture,
                          kCmdStyleEditor, kCmdNewFunction, kCmdNewClass})
        if (s == c) return true;
    return false;
}

std::string SpecialCharsPath() {
    return settings("Specialchar.ini");
}

std::vector<TSpecialChar> ReadSpecialChars() {
    std::vector<TSpecialChar> out;
    std::string file = SpecialCharsPath();
    if (!FileExists(file)) return out;
    TMemIniFile ini(file);
    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i)
        out.push_back({sections[i], ini.ReadString(sections[i], "complete", "")});
    return out;
}

std::string StylesPath() {
    return settings("styles.ini");
}

void ReadCssProperties(TStrings& properties) {
    readSections(StylesPath(), properties);
}

void ReadCssValues(std::string_view property, TStrings& values) {
    values.Clear();
    std::string file = StylesPath();
    if (!FileExists(file)) return;
    TMemIniFile ini(file);
    ini.ReadSection(property, values);
}

bool IsFontPlaceholder(std::string_view key) {
    return SameText(key, "FONT");
}

bool IsColorPlaceholder(std::string_view key) {
    return SameText(key, "COLOR");
}

const std::vector<std::string>& CssFontFamilyLists() {
    static const std::vector<std::string> lists = {
        "Arial, Helvetica, sans-serif",          "'Times New Roman', Times, serif",
        "'Courier New', Courier, mono",          "Georgia, 'Times New Roman', Times, serif",
        "Verdana, Arial, Helvetica, sans-serif", "Geneva, Arial, Helvetica, sans-serif",
    };
    return lists;
}

std::string ScriptInsightFolder() {
    return settings("ScriptInsight/");
}

std::string PhpInsightFolder() {
    return settings("PHPInsight/");
}

void ReadInsightIndex(std::string_view folder, TStrings& entries) {
    readSections(std::string(folder) + "index.doc", entries);
}

std::string RestoreBrackets(std::string_view entry) {
    std::string s(entry);
    for (char& c : s) {
        if (c == '/')
            c = '[';
        else if (c == '\\')
            c = ']';
    }
    return s;
}

std::string StripBracketContents(std::string_view text) {
    size_t open = text.find('[');
    if (open == std::string_view::npos) return std::string(text);
    size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos) return std::string(text.substr(0, open + 1));
    return std::string(text.substr(0, open + 1)) + std::string(text.substr(close));
}

bool IsMemberFileName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' ||
                  c == '$' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

void ReadMemberList(std::string_view folder, std::string_view objectName, TStrings& members) {
    members.Clear();
    if (!IsMemberFileName(objectName)) return;
    std::string file = std::string(folder) + std::string(objectName) + ".tag";
    if (!FileExists(file)) return;
    members.LoadFromFile(file);
}

bool FindPhpFunction(std::string_view name, TPhpFunction& function) {
    std::string file = PhpInsightFolder() + "index.doc";
    if (name.empty() || !FileExists(file)) return false;
    TMemIniFile ini(file);
    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        const std::string& s = sections.StringRef(i);
        if (s.compare(0, name.size(), name) != 0) continue;
        function.Entry = s;
        function.Hint = ini.ReadString(s, "hint", "");
        function.Type = ini.ReadString(s, "type", "");
        return true;
    }
    return false;
}

std::string PascalInsightFolder() {
    return settings("PascalInsight/");
}

TPascalLists ReadPascalIndex() {
    return readPascal(PascalInsightFolder() + "index.doc");
}

TPascalLists ReadPascalMembers(std::string_view objectName) {
    if (!IsMemberFileName(objectName)) return {};
    return readPascal(PascalInsightFolder() + std::string(objectName) + ".tag");
}

bool HasPascalMembers(std::string_view name) {
    return IsMemberFileName(name) && FileExists(PascalInsightFolder() + std::string(name) + ".tag");
}
