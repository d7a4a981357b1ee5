#include "workspace/Snippets.h"

#include "platform/os/FolderListing.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "workspace/MaskSearch.h"

#include <QString>

#include <algorithm>

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

std::string withoutFinalBreak(const std::string& s) {
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) return s.substr(0, s.size() - 2);
    if (!s.empty() && (s.back() == '\n' || s.back() == '\r')) return s.substr(0, s.size() - 1);
    return s;
}

} // namespace

std::string SnippetKindText(const std::string& path) {
    return UpperCase(ExtractFileExt(path)) == ".SNP" ? "Tekst" : "Skrypt";
}

std::string ShortcutCaptureText(std::uint16_t key, bool shift, bool alt, bool ctrl,
                                bool& keyFound) {
    std::string prefix;
    if (shift) prefix += "Shift+";
    if (alt) prefix += "Alt+";
    if (ctrl) prefix += "Ctrl+";
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                        "F7", "F8", "F9", "F10", "F11", "F12"};
    const char* name = nullptr;
    switch (key) {
    case 13:
        name = "Enter";
        break;
    case 32:
        name = "Space";
        break;
    case 45:
        name = "INS";
        break;
    case 46:
        name = "DEL";
        break;
    case 8:
        name = "BKSP";
        break;
    case 27:
        name = "Esc";
        break;
    case 37:
        name = "Left";
        break;
    case 39:
        name = "Right";
        break;
    case 38:
        name = "Up";
        break;
    case 40:
        name = "Down";
        break;
    case 9:
        name = "Tab";
        break;
    default:
        if (key >= 112 && key <= 123) name = fkeys[key - 112];
    }
    std::string part;
    if (name)
        part = name;
    else if (key == 43 || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        part.assign(1, char(key));
    keyFound = !part.empty();
    return prefix + part;
}

std::string NewCategoryName(const std::string& folder) {
    for (int n = 1;; ++n) {
        const std::string name = "Nowy folder " + std::to_string(n);
        if (!DirectoryExists(folder + name)) return name;
    }
}

bool SnippetNameHasBadCharacter(const std::string& name) {
    return name.find_first_of("\"'*/?\\") != std::string::npos;
}

bool SnippetNameValid(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && !SnippetNameHasBadCharacter(name);
}

std::string SnippetNameMessage() {
    return pl("W nazwie nie można używać znaków: \" ' ? / \\ *");
}

std::string SnippetShortcutStatus(const std::string& shortcut) {
    return pl("Skrót: ") + (shortcut.empty() ? std::string("brak") : shortcut);
}

namespace {

struct ShortcutEntry {
    std::string key;  // as written in the file
    std::string path; // the snippet it names here
    std::string value;
};

// A key that does not exist but runs through a "Snippets" folder was written
// on another machine or before the program folder moved.
std::string resolvedKey(const std::string& key, const std::string& snippetsFolder) {
    if (FileExists(key)) return key;
    std::string slashed = key;
    for (char& c : slashed)
        if (c == '\\') c = '/';
    const std::string upper = UpperCase(slashed);
    const size_t at = upper.rfind("/SNIPPETS/");
    if (at == std::string::npos) return key;
    const std::string rest = slashed.substr(at + 10);
    if (rest.find("..") != std::string::npos) return key;
    return snippetsFolder + rest;
}

std::vector<ShortcutEntry> readEntries(const TCustomIniFile& ini,
                                       const std::string& snippetsFolder) {
    std::vector<ShortcutEntry> out;
    TStringList keys;
    ini.ReadSection("Main", keys);
    for (int i = 0; i < keys.Count(); ++i)
        out.push_back(
            {keys[i], resolvedKey(keys[i], snippetsFolder), ini.ReadString("Main", keys[i], "")});
    return out;
}

} // namespace

std::vector<TSnippetShortcut> ReadSnippetShortcuts(const std::string& iniFile,
                                                   const std::string& snippetsFolder) {
    std::vector<TSnippetShortcut> out;
    TMemIniFile ini(iniFile);
    const std::vector<ShortcutEntry> entries = readEntries(ini, snippetsFolder);
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].value.empty())
            out.push_back({"SnactionList" + std::to_string(i), entries[i].path, entries[i].value});
    return out;
}

std::string SnippetShortcutOf(const std::string& iniFile, const std::string& snippetsFolder,
                              const std::string& path) {
    TMemIniFile ini(iniFile);
    const std::string exact = ini.ReadString("Main", path, "");
    if (!exact.empty()) return exact;
    for (const ShortcutEntry& e : readEntries(ini, snippetsFolder))
        if (e.path == path && !e.value.empty()) return e.value;
    return {};
}

void SetSnippetShortcut(const std::string& iniFile, const std::string& snippetsFolder,
                        const std::string& path, const std::string& shortcut,
                        const std::string& oldPath) {
    TMemIniFile ini(iniFile);
    bool changed = false;
    for (const ShortcutEntry& e : readEntries(ini, snippetsFolder)) {
        const bool old = !oldPath.empty() && oldPath != path &&
                         (e.path == oldPath || CompareText(e.key, oldPath) == 0);
        // Another spelling of this snippet's key (an old machine's) gives way to
        // the one written now.
        const bool mine = e.path == path && CompareText(e.key, path) != 0;
        if (old || mine || (shortcut.empty() && CompareText(e.key, path) == 0)) {
            ini.DeleteKey("Main", e.key);
            changed = true;
        }
    }
    if (!shortcut.empty()) {
        ini.WriteString("Main", path, shortcut);
        changed = true;
    }
    if (changed) ini.UpdateFile();
}

std::vector<std::string> ListSnippetFiles(const std::string& folder) {
    static const std::vector<std::string> masks = SplitMaskList("*.snp;*.sns");
    std::vector<std::string> files;
    // Hidden names too: a snippet named ".x" is a snippet like any other.
    for (const TFoundEntry& e :
         ListFolder(osPath(folder), faReadOnly | faHidden | faSysFile | faArchive)) {
        if (e.attr & faDirectory) continue;
        const std::string name = programPath(e.name);
        if (MatchMaskList(name, masks)) files.push_back(name);
    }
    std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return AnsiCompareText(a, b) < 0;
    });
    for (std::string& f : files) f = folder + f;
    return files;
}

std::string SnippetFileName(const std::string& folder, const std::string& name, bool script) {
    return folder + name + (script ? ".sns" : ".snp");
}

bool SnippetReplacesAnother(const std::string& target, const std::string& oldPath) {
    return target != oldPath && FileExists(target);
}

void SaveSnippetFiles(const std::string& target, const std::string& beginning,
                      const std::string& end, const std::string& oldPath) {
    const bool hasEnd = !Trim(end).empty();
    AtomicWriteFile(target, beginning);
    if (hasEnd) AtomicWriteFile(SnippetEndFile(target), end);
    // Everything new is on disk; what is left of the old snippet can go.
    if (!hasEnd && FileExists(SnippetEndFile(target))) DeleteFile(SnippetEndFile(target));
    if (!oldPath.empty() && oldPath != target) DeleteSnippetFiles(oldPath);
}

void DeleteSnippetFiles(const std::string& path) {
    if (FileExists(path)) DeleteFile(path);
    if (FileExists(SnippetEndFile(path))) DeleteFile(SnippetEndFile(path));
}

std::string SnippetPreviewText(const std::string& path) {
    const std::string endFile = SnippetEndFile(path);
    return ReadFileBytes(path) + (FileExists(endFile) ? ReadFileBytes(endFile) : std::string());
}

TSnippetText ComposeTextSnippet(const std::string& beginning, const std::string& selection,
                                const std::string& end) {
    TSnippetText r;
    r.text = withoutFinalBreak(beginning) + selection;
    r.caret = r.text.size();
    r.text += withoutFinalBreak(end);
    return r;
}
