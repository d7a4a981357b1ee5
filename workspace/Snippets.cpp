#include "workspace/Snippets.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <QString>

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

bool SnippetNameValid(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("\"'*/?\\") == std::string::npos;
}

std::string SnippetNameMessage() {
    return pl("W nazwie nie można używać znaków: \" ' ? / \\ *");
}

std::string SnippetShortcutStatus(const std::string& shortcut) {
    return pl("Skrót: ") + (shortcut.empty() ? std::string("brak") : shortcut);
}

std::vector<TSnippetShortcut> ReadSnippetShortcuts(const std::string& iniFile,
                                                   const std::string& snippetsFolder) {
    std::vector<TSnippetShortcut> out;
    TMemIniFile ini(iniFile);
    TStringList keys;
    ini.ReadSection("Main", keys);
    for (int i = 0; i < keys.Count(); ++i) {
        const std::string value = ini.ReadString("Main", keys[i], "");
        if (value.empty()) continue;
        std::string path = keys[i];
        if (!FileExists(path)) {
            // Written on another machine or before the program folder moved.
            std::string slashed = path;
            for (char& c : slashed)
                if (c == '\\') c = '/';
            const std::string upper = UpperCase(slashed);
            const size_t at = upper.rfind("/SNIPPETS/");
            if (at != std::string::npos) {
                const std::string rest = slashed.substr(at + 10);
                if (rest.find("..") == std::string::npos) path = snippetsFolder + rest;
            }
        }
        out.push_back({"SnactionList" + std::to_string(i), path, value});
    }
    return out;
}

TSnippetText ComposeTextSnippet(const std::string& beginning, const std::string& selection,
                                const std::string& end) {
    TSnippetText r;
    r.text = withoutFinalBreak(beginning) + selection;
    r.caret = r.text.size();
    r.text += withoutFinalBreak(end);
    return r;
}
