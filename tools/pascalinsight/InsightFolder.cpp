#include "tools/pascalinsight/InsightFolder.h"

#include "platform/rtl/SysUtils.h"

#include <set>
#include <sstream>
#include <vector>

namespace {

// Groups of keys that name no class, with the case their file takes.
const std::map<std::string, std::string> kGroupNames = {
    {"DOCUMENT", "Document"}, {"SQL", "SQL"}, {"SPELLER", "Speller"}, {"INIFILE", "IniFile"}};
// Classes whose keys are registered without the class in the class table.
const std::map<std::string, std::string> kUnboundClasses = {{"TLISTVIEW", "TListView"},
                                                            {"TMAINMENU", "TMainMenu"},
                                                            {"TNMHTTP", "TNMHTTP"},
                                                            {"TDATAMODULE", "TDataModule"}};

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

std::map<std::string, std::string> parseNames(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '+') {
            out["+"] += line.substr(1) + "\n";
            continue;
        }
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

struct Sections {
    std::vector<std::string> functions, procedures, properties;
    std::set<std::string> seen; // upper-case member names already listed
    std::string text() const {
        std::string s;
        auto section = [&s](const char* name, const std::vector<std::string>& items) {
            if (!s.empty()) s += "\n";
            s += std::string("[") + name + "]\n";
            for (const auto& i : items) s += i + "=\n";
        };
        section("Functions", functions);
        section("Procedures", procedures);
        section("Properties", properties);
        return s;
    }
};

class Writer {
public:
    Writer(const THalEngine& e, const std::string& names) : e_(e), names_(parseNames(names)) {}

    // The members under prefix ("" for the global routines) not listed yet.
    void add(Sections& out, const std::string& prefix) const {
        const TFunList& r = e_.Routines();
        for (int32_t i = 0; i < r.Count(); ++i) {
            const TFunListItem& item = *r.Item(i);
            if (item.IsSetter || endsWith(item.Key, "_SET") || endsWith(item.Key, "_VET")) continue;
            const size_t dot = item.Key.find('.');
            if (prefix.empty() ? dot != std::string::npos
                               : (dot == std::string::npos ||
                                  item.Key.compare(0, dot, prefix) != 0 || dot != prefix.size()))
                continue;
            const std::string member = item.Key.substr(dot == std::string::npos ? 0 : dot + 1);
            if (!out.seen.insert(member).second) continue;
            const std::string entry = this->entry(item);
            if (item.IsProperty)
                out.properties.push_back(entry);
            else if (item.IsProcedure)
                out.procedures.push_back(entry);
            else
                out.functions.push_back(entry);
        }
    }

private:
    std::string entry(const TFunListItem& item) const {
        auto it = names_.find(item.Key);
        if (it != names_.end()) return it->second;
        if (item.ParamCount == 0) return item.Name;
        std::string s = item.Name + "(";
        for (int i = 0; i < item.ParamCount; ++i) {
            if (i) s += ", ";
            s += item.ParamCount == 1 ? std::string("Value") : "Value" + std::to_string(i + 1);
        }
        return s + ")";
    }
    const THalEngine& e_;
    std::map<std::string, std::string> names_;
};

// The file name of a prefix, whatever else the process has registered.
std::string displayName(const std::string& upper, const std::vector<std::string>& known) {
    if (auto it = kGroupNames.find(upper); it != kGroupNames.end()) return it->second;
    if (auto it = kUnboundClasses.find(upper); it != kUnboundClasses.end()) return it->second;
    for (const auto& k : known)
        if (AnsiUpperCase(k) == upper) return k;
    return upper;
}

} // namespace

std::map<std::string, std::string> PascalInsightFiles(const THalEngine& engine,
                                                      const std::string& names) {
    const Writer w(engine, names);
    std::map<std::string, std::string> files;
    Sections global;
    w.add(global, "");
    // The groups are reached by name like global objects; "+" lines of names
    // add names the registry holds elsewhere (constants).
    for (const auto& [upper, name] : kGroupNames) global.properties.push_back(name);
    {
        std::istringstream extra(parseNames(names)["+"]);
        std::string name;
        while (std::getline(extra, name)) global.properties.push_back(name);
    }
    files["index.doc"] = global.text();

    const THalClassTable& classes = engine.Classes();
    const std::vector<std::string> known = classes.Names();
    std::set<std::string> prefixes;
    for (const auto& k : known) prefixes.insert(AnsiUpperCase(k));
    const TFunList& r = engine.Routines();
    for (int32_t i = 0; i < r.Count(); ++i) {
        const std::string& key = r.Item(i)->Key;
        const size_t dot = key.find('.');
        if (dot != std::string::npos) prefixes.insert(key.substr(0, dot));
    }
    for (const std::string& prefix : prefixes) {
        Sections s;
        // The class and then its ancestors, nearest first.
        std::string cls = prefix;
        for (int depth = 0; depth < 64 && !cls.empty(); ++depth) {
            w.add(s, AnsiUpperCase(cls));
            const std::string* parent = classes.ParentOf(cls);
            cls = parent ? *parent : std::string();
        }
        if (s.seen.empty()) continue;
        files[displayName(prefix, known) + ".tag"] = s.text();
    }
    return files;
}
