#include "shell/ScriptRoutines.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

void parse(THTMLParser& p, std::string_view text) {
    p.Lines.SetText(text);
    p.Execute();
}

std::string asLines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += s + "\r\n";
    return out;
}

bool in(std::string_view name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::string ScriptTagValue(std::string_view text, std::string_view name) {
    THTMLParser p;
    parse(p, text);
    const std::string wanted = UpperCase(name);
    std::string value;
    for (const auto& item : p.Parsed)
        if (auto* tag = dynamic_cast<THTMLTag*>(item.get()))
            for (const auto& param : tag->Params)
                if (param.Name == wanted) value = param.Value;
    return AnsiLowerCase(value);
}

std::string ScriptTagParams(std::string_view text) {
    THTMLParser p;
    parse(p, text);
    std::vector<std::string> names;
    for (const auto& item : p.Parsed)
        if (auto* tag = dynamic_cast<THTMLTag*>(item.get()))
            for (const auto& param : tag->Params) names.push_back(UpperCase(param.Name));
    return asLines(names);
}

std::string ScriptLinks(std::string_view text) {
    THTMLParser p;
    parse(p, text);
    std::vector<std::string> links;
    for (const auto& item : p.Parsed) {
        auto* tag = dynamic_cast<THTMLTag*>(item.get());
        if (!tag) continue;
        const std::string tagName = UpperCase(tag->Name);
        const char* attribute = nullptr;
        if (in(tagName, {"A", "LINK", "AREA"}))
            attribute = "HREF";
        else if (in(tagName, {"IMG", "SCRIPT", "FRAME", "IFRAME"}))
            attribute = "SRC";
        else if (in(tagName, {"BODY", "TABLE", "TD", "TH"}))
            attribute = "BACKGROUND";
        if (!attribute) continue;
        for (const auto& param : tag->Params)
            if (param.Name == attribute) links.push_back(AnsiLowerCase(param.Value));
    }
    return asLines(links);
}

bool ScriptInCode(std::string_view openMarker, std::string_view closeMarker, std::string_view text,
                  int position) {
    return !IsInsideBlock(openMarker, closeMarker, text, position);
}

std::string ScriptExtractFileName(std::string_view path) {
    size_t i = path.size();
    while (i > 0 && !isSeparator(path[i - 1])) --i;
    return std::string(path.substr(i));
}

std::string ScriptExtractFilePath(std::string_view path) {
    size_t i = path.size();
    while (i > 0 && !isSeparator(path[i - 1])) --i;
    return std::string(path.substr(0, i));
}

std::string ScriptNormalPath(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

std::string ScriptStringReplace(std::string_view text, std::string_view oldText,
                                std::string_view newText) {
    if (oldText.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(oldText, from);
        if (at == std::string_view::npos) break;
        out.append(text.substr(from, at - from));
        out.append(newText);
        from = at + oldText.size();
    }
    out.append(text.substr(from));
    return out;
}

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    const size_t n = line.size();
    for (;;) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n) {
            const char c = line[i];
            if (c == '\\') {
                size_t k = 0;
                while (i < n && line[i] == '\\') {
                    ++k;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    arg.append(k / 2, '\\');
                    if (k % 2) {
                        arg.push_back('"');
                        ++i;
                    }
                } else {
                    arg.append(k, '\\');
                }
            } else if (c == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else if ((c == ' ' || c == '\t') && !quoted) {
                break;
            } else {
                arg.push_back(c);
                ++i;
            }
        }
        out.push_back(arg);
    }
    return out;
}

bool ScriptWinExec(std::string_view commandLine) {
    return StartProgram(SplitWindowsCommandLine(commandLine));
}

bool ScriptShellExecute(std::string_view file, std::string_view parameters) {
    if (file.empty()) return false;
    const std::string os = osPath(file);
    struct stat st;
    const bool isProgramFile =
        ::stat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(os.c_str(), X_OK) == 0;
    const bool onPath = file.find('/') == std::string_view::npos &&
                        file.find('\\') == std::string_view::npos && ::stat(os.c_str(), &st) != 0 &&
                        file.find(':') == std::string_view::npos;
    if (isProgramFile || onPath) {
        std::vector<std::string> args{std::string(file)};
        for (auto& p : SplitWindowsCommandLine(parameters)) args.push_back(std::move(p));
        if (StartProgram(args)) return true;
        if (isProgramFile) return false;
    }
    return ShellOpen(file);
}
