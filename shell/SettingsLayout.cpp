#include "shell/SettingsLayout.h"

#include "platform/os/Registry.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

using T = Type;

// The order is the order of reading.
const Entry kInterface[] = {
    {"HandleStyle", T::Bool, 0, nullptr, "CheckBox14", nullptr, true},
    {"Edit_LastOpened", T::Bool, 1, nullptr, "CheckBox6", nullptr, true},
    {"TagsUpperCase", T::Bool, 0, nullptr, "TagsUpperCaseOn", "CheckBox15"},
    {"CloseQuery", T::Bool, 0, nullptr, "CloseQueryOn", "CheckBox5"},
    {"Folder", T::String, 0, nullptr, "Katalogi"},
    {"CurrentScheme", T::String, 0, DefaultScheme, "CurrentSchemeName"},
    {"FTPSendCommand", T::Bool, 1, nullptr, "CheckBox26", nullptr, true},
    {"FTPCommand", T::String, 0, "NOOP", "ftpcommand", nullptr, true},
    {"FTPsendafter", T::Integer, 90, nullptr, "ftpsendafter", nullptr, true},
    {"Default_Ext", T::String, 0, "html", "deff", nullptr, true},
    {"Default_Con", T::Integer, 1, nullptr, "default_conv"},
    {"Gutter_width", T::Integer, 25, nullptr, "Rynna", nullptr, true},
    {"MaxLeftChar", T::Integer, 1024, nullptr, "RxSpinEdit2", nullptr, true},
    {"ScrollPastEol", T::Bool, 0, nullptr, "CheckBox16", nullptr, true},
    {"AutoClTags", T::Bool, 1, nullptr, "ToolbarButton9781", "CheckBox17", true},
    {"GeneratorFormat", T::Bool, 0, nullptr, "CheckBox24", nullptr, true},
    {"AlwaysCloseTags", T::Bool, 1, nullptr, "CheckBox22", nullptr, true},
    {"GeneratorType", T::Integer, 0, nullptr, "RadioGroup1"},
    {"Complete_C", T::Bool, 1, nullptr, "CheckBox18", nullptr, true},
    {"Complete_ASP", T::Bool, 0, nullptr, "CheckBox19", nullptr, true},
    {"Complete_Comment", T::Bool, 0, nullptr, "CheckBox20", nullptr, true},
    {"MinimizeToTray", T::Bool, 1, nullptr, "CheckBox23", nullptr, true},
    {"LowerCaseFileNames", T::Bool, 1, nullptr, "CheckBox21", nullptr, true},
    {"UseRegExpr", T::Bool, 0, nullptr, "formFindNReplace.CheckBox3"},
    {"Font_name", T::String, 0, "Courier New", "EditorFontName", "font"},
    {"InsertColorByNames", T::Bool, 1, nullptr, "PalleteDialog.CheckBox1"},
    {"Font_size", T::Integer, 9, nullptr, "EditorFontSize", "rozmiar"},
    {"Tab_width", T::Integer, 8, nullptr, "TabWidth", "RxSpinEdit1"},
    // Without a stored value the insight waits as long as the dialog's slider
    // starts with.
    {"TI_Delay", T::Integer, 2500, nullptr, "Timer1"},
    {"Line_Numbers", T::Bool, 1, nullptr, "ToolbarButton9765"},
    {"Gutter", T::Bool, 1, nullptr, "ToolbarButton9764"},
    {"Tag_Insight", T::Bool, 0, nullptr, "ToolbarButton9759"},
    {"ToolTips", T::Bool, 0, nullptr, "ToolbarButton97116"},
    {"ToolTipsPHP", T::Bool, 1, nullptr, "ctg2"},
    {"Status", T::Bool, 1, nullptr, "Status"},
    {"File_mask", T::String, 0, "filter2", "File_mask"},
    {"Default_Template", T::String, 0, "", "DefaultTemplatePath", nullptr, false, true},
    {"Panel_page", T::Integer, 0, nullptr, "Panel_page", nullptr, false, true},
    {"ToolBar_Split", T::Integer, 0, nullptr, "Panel8", nullptr, false, true},
};

const Entry kFilters[] = {
    {"filter1", T::String, 0, "*.htm;*.html;*.shtml;", "filter1", nullptr, true},
    {"filter2", T::String, 0,
     "*.htm;*.html;*.shtml;*.js;*.vbs;*.cgi;*.pl;*.css;*.java;*.cfml;*.asp;*.php3", "filter2",
     nullptr, true},
    // The third value's name and the menu item's differ.
    {"filter4", T::String, 0, "*.jpg;*.jpeg;*.gif;*.png", "filter5", nullptr, true},
    {"FTPFilter", T::String, 0, "*.*", "Splitter1", nullptr, true},
    {"ActiveFilter", T::Integer, 2, nullptr, "ActiveFilter"},
};

const Entry kValidator[] = {
    {"ShowErrors", T::Bool, 1, nullptr, "opcj1"},
    {"ShowWarnings", T::Bool, 1, nullptr, "opcj2"},
    {"ShowExistsLinks", T::Bool, 1, nullptr, "opcj3"},
    {"ShowBrokenLinks", T::Bool, 1, nullptr, "opcj4"},
    {"BookMarkErrors", T::Bool, 1, nullptr, "opcj5"},
};

const RecentList kRecent[] = {
    {"RecentFiles", "MRUManager1", 10},  {"FavFolders", "MRUManager3", 20},
    {"HistoryIMG", "HistoriaIMG", 10},   {"HistoryLINKS", "HistoriaHREF", 10},
    {"HistoryFind", "HistoriaFind", 10}, {"HistoryReplace", "HistoriaReplace", 10},
};

const char* const kShellClasses[] = {"NetscapeMarkup", "htmlfile",       "cssfile",
                                     "aspfile",        "Perl",           "PerlScriptFile",
                                     "phpfile",        "allairetemplate"};

void wrongType(const TRegistry& reg, std::string_view name) {
    std::fprintf(stderr,
                 "korvane: setting \"%.*s\" of \"%s\" has the wrong type; its default is used\n",
                 int(name.size()), name.data(), reg.CurrentPath().c_str());
}

bool isExecutable(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The first folder of the search path holding an executable named command.
std::string findInPath(std::string_view pathVariable, std::string_view command) {
    size_t i = 0;
    while (i <= pathVariable.size()) {
        size_t j = pathVariable.find(':', i);
        if (j == std::string_view::npos) j = pathVariable.size();
        std::string dir(pathVariable.substr(i, j - i));
        i = j + 1;
        if (dir.empty() || dir[0] != '/') continue;
        std::string path = dir + "/" + std::string(command);
        if (isExecutable(path)) return path;
    }
    return {};
}

} // namespace

std::span<const Entry> InterfaceValues() {
    return kInterface;
}

std::span<const Entry> FilterValues() {
    return kFilters;
}

std::span<const Entry> ValidatorValues() {
    return kValidator;
}

std::span<const RecentList> RecentLists() {
    return kRecent;
}

const Entry* Find(std::string_view name) {
    for (const Entry& e : kInterface)
        if (name == e.name) return &e;
    return nullptr;
}

std::string DefaultText(const Entry& e) {
    if (e.text) return e.text;
    if (std::string_view(e.name) == "Folder") {
        const char* home = std::getenv("HOME");
        std::string h = home && *home == '/' ? home : "/";
        if (h.size() > 1 && h.back() != '/') h += '/';
        return h;
    }
    return {};
}

bool ReadBool(const TRegistry& reg, std::string_view name, bool def) {
    return ReadInteger(reg, name, def ? 1 : 0) != 0;
}

int ReadInteger(const TRegistry& reg, std::string_view name, int def) {
    if (!reg.ValueExists(name)) return def;
    if (reg.GetDataType(name) != rdInteger || reg.GetDataSize(name) != 4) {
        wrongType(reg, name);
        return def;
    }
    return reg.ReadInteger(name);
}

std::string ReadString(const TRegistry& reg, std::string_view name, std::string_view def) {
    if (!reg.ValueExists(name)) return std::string(def);
    TRegDataType t = reg.GetDataType(name);
    if (t != rdString && t != rdExpandString) {
        wrongType(reg, name);
        return std::string(def);
    }
    return reg.ReadString(name);
}

Value Read(const TRegistry& reg, const Entry& e) {
    Value v;
    switch (e.type) {
    case Type::Bool:
        v.number = ReadBool(reg, e.name, e.number != 0) ? 1 : 0;
        break;
    case Type::Integer:
        v.number = ReadInteger(reg, e.name, e.number);
        break;
    case Type::String:
        v.text = ReadString(reg, e.name, DefaultText(e));
        break;
    }
    return v;
}

std::string FTPBaseFolder(std::string_view stored) {
    return stored.empty() ? std::string("/") : std::string(stored);
}

int KeepAliveInterval(int seconds) {
    return seconds * 1000;
}

std::span<const char* const> ShellFileClasses() {
    return kShellClasses;
}

std::string ShellCommandLine(std::string_view exe) {
    return "\"" + std::string(exe) + "\" \"%1\"";
}

std::vector<Browser> FindBrowsers(std::string_view pathVariable) {
    static const std::pair<const char*, const char*> kKnown[] = {
        {"firefox-esr", "Firefox ESR"},
        {"firefox", "Firefox"},
        {"chromium", "Chromium"},
    };
    std::vector<Browser> found;
    for (auto [command, name] : kKnown) {
        std::string path = findInPath(pathVariable, command);
        if (!path.empty()) found.push_back({name, path});
    }
    std::string open = findInPath(pathVariable, "xdg-open");
    if (!open.empty())
        found.push_back({"Domy\x9Clna przegl\xB9"
                         "darka",
                         open});
    return found;
}

} // namespace settings

std::string settings::SchemeFile(std::string_view programDir, std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return {};
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return {};
    return std::string(programDir) + "Settings/HighLighter/" + std::string(name) + ".ini";
}

std::string ShortcutKeyName(unsigned key) {
    switch (key) {
    case 13:
        return "Enter";
    case 32:
        return "Space";
    case 45:
        return "INS";
    case 46:
        return "DEL";
    case 8:
        return "BKSP";
    case 27:
        return "Esc";
    case 37:
        return "Left";
    case 39:
        return "Right";
    case 38:
        return "Up";
    case 40:
        return "Down";
    case 9:
        return "Tab";
    case 44:
        return ",";
    default:
        break;
    }
    if (key >= 112 && key <= 123) return "F" + std::to_string(key - 111);
    if ((key >= 43 && key <= 57) || key == 59 || (key >= 65 && key <= 91) || key == 93)
        return std::string(1, char(key));
    return {};
}

std::string ShortcutCaptureText(unsigned key, bool shift, bool alt, bool ctrl) {
    std::string prefix;
    if (shift) prefix += "Shift+";
    if (alt) prefix += "Alt+";
    if (ctrl) prefix += "Ctrl+";
    // A modifier's own key-down names no key.
    if (key == 16 || key == 17 || key == 18) return prefix;
    return prefix + ShortcutKeyName(key);
}
