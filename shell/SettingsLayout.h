#pragma once
// The program's settings in the registry (HKEY_CURRENT_USER), as one table:
// every key, value name, type, default and the control or field the value is
// read into and written back from. The main window binds the target names to
// its controls; this unit needs no window.
//
// Texts are Windows-1250, as everywhere in the program. A stored value of the
// wrong type takes its default, is reported on standard error and never stops
// the reading of the rest.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TRegistry;

namespace settings {

inline constexpr const char* FTPServersKey = "Software\\Korvane\\FTPServers";
inline constexpr const char* MappingKey = "Software\\Korvane\\Mapping";
inline constexpr const char* CIGroupsKey = "\\SOFTWARE\\Korvane\\CIGroups";
inline constexpr const char* InterfaceKey = "\\SOFTWARE\\Korvane\\Interface";
inline constexpr const char* MRUKey = "\\SOFTWARE\\Korvane\\MRU";
inline constexpr const char* ValidatorKey = "\\SOFTWARE\\Korvane\\Validator";
inline constexpr const char* HighlightersKey = "\\SOFTWARE\\Korvane\\Highlighters";
// The value of a highlighter's extension list is named after its component,
// except the SQL highlighter's: "SQL" in stored registries, from before the
// component left that name to the scripts' SQL group.
inline std::string HighlighterValueName(const std::string& component) {
    return component == "SQLSyn" ? std::string("SQL") : component;
}
inline constexpr const char* FiltersKey = "\\SOFTWARE\\Korvane\\Filters";
// Read as "Tools", written as "tools": the same key.
inline constexpr const char* ToolsKey = "\\SOFTWARE\\Korvane\\Tools";
inline constexpr const char* ShortcutsFile = "Settings/Shortcuts.ini";
inline constexpr const char* ShortcutsSection = "Shortcuts";
// The scheme a first start uses ("Domyślne").
inline constexpr const char* DefaultScheme = "Domy\x9Clne";

enum class Type { Bool, Integer, String };

// One value of a key.
struct Entry {
    const char* name;
    Type type;
    // The default of a Bool or Integer, and of a String (Folder: the home folder).
    int number;
    const char* text;
    // The target: a control of the settings dialog, a control of the named form
    // ("formFindNReplace.CheckBox3"), or a field of the main window. Saving reads
    // it back.
    const char* target;
    // A second target filled on loading only, or nullptr.
    const char* also = nullptr;
    // The default is the target's value in the dialog's design.
    bool design = false;
    // Written at exit, never read back.
    bool writeOnly = false;
};

// "Interface", in the order of reading.
std::span<const Entry> InterfaceValues();
// "Filters".
std::span<const Entry> FilterValues();
// The validator options, in menu order (opcj1 to opcj5; all default on).
std::span<const Entry> ValidatorValues();
// The "Interface" entry of that name, nullptr when none.
const Entry* Find(std::string_view name);
// The default text of a String entry.
std::string DefaultText(const Entry& e);

// The recent lists under MRUKey.
struct RecentList {
    const char* key;
    const char* component;
    int capacity;
};
std::span<const RecentList> RecentLists();

// The values of one FTP server's subkey, in the order of the list's SubItems.
// The password is never stored here: "Pass" is only read from older files.
inline constexpr const char* FTPHost = "Host";
inline constexpr const char* FTPUser = "User";
inline constexpr const char* FTPPass = "Pass";
inline constexpr const char* FTPPort = "Port";
inline constexpr const char* FTPBase = "Base";
inline constexpr const char* FTPPassive = "IsPassive";

// Reading with the wrong-type rule: a missing value gives def without a word;
// a value of another type gives def and a line on standard error naming the
// key and value. Needs an open key (none open reads as missing).
bool ReadBool(const TRegistry& reg, std::string_view name, bool def);
int ReadInteger(const TRegistry& reg, std::string_view name, int def);
std::string ReadString(const TRegistry& reg, std::string_view name, std::string_view def);
// An entry's value with its default: number for Bool and Integer, text for String.
struct Value {
    int number = 0;
    std::string text;
};
Value Read(const TRegistry& reg, const Entry& e);

// The stored start folder of an FTP server: "/" when empty or missing.
std::string FTPBaseFolder(std::string_view stored);
// The keep-alive interval in milliseconds from the stored seconds.
int KeepAliveInterval(int seconds);

// The shell verbs: the file classes given the verb, its caption and the command
// line for the program file exe.
std::span<const char* const> ShellFileClasses();
inline constexpr const char* ShellVerbKey = "\\shell\\Korvane";
inline constexpr const char* ShellVerbCaption = "Otw\xF3rz w &Korvane PRO";
inline constexpr const char* OpenWithKey = ".htm\\OpenWithList\\Korvane\\Shell\\Edit\\Command";
std::string ShellCommandLine(std::string_view exe);

// A web browser of this machine: its menu caption and the command that opens a
// page (a path, or "xdg-open" for the desktop's default).
struct Browser {
    std::string name;
    std::string path;
};
// The Debian browsers found in PATH, then the desktop's default when xdg-open is.
std::vector<Browser> FindBrowsers(std::string_view pathVariable);

// The file of a colour scheme named by the user: "Settings/HighLighter/" + name +
// ".ini" under the program folder given; "" when the name is empty or could
// reach outside that folder (a folder separator, "..", a control character).
std::string SchemeFile(std::string_view programDir, std::string_view name);

} // namespace settings

// The shortcut edit's text for a key-down: the held modifiers' prefix and the
// key's name ("Ctrl+S", "Shift+Alt+F5", "Alt+Ctrl+DEL"); a modifier alone, or a
// key without a name, gives only the prefix. key is the key code of the
// original platform (65 "A", 112 "F1").
std::string ShortcutCaptureText(unsigned key, bool shift, bool alt, bool ctrl);
// Only the key's name, "" when it has none.
std::string ShortcutKeyName(unsigned key);
