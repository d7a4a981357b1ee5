#include "shell/FileSearch.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int MaxDepth = 64; // a bound even if a folder loop slipped through

void search(const fs::path& dir, const std::string& dirName, const std::string& upperText,
            TStringList& list, int depth) {
    if (depth > MaxDepth) return;
    std::error_code ec;
    std::vector<std::pair<std::string, fs::directory_entry>> entries;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = programPath(it->path().filename().string());
        if (name.empty() || name[0] == '.') continue;
        entries.emplace_back(name, *it);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const std::string ua = AnsiUpperCase(a.first), ub = AnsiUpperCase(b.first);
        return ua != ub ? ua < ub : a.first < b.first;
    });
    std::vector<std::pair<std::string, fs::path>> folders;
    for (const auto& [name, entry] : entries) {
        std::error_code e2;
        if (entry.is_symlink(e2) && fs::is_directory(entry.path(), e2)) continue;
        if (entry.is_directory(e2)) {
            folders.emplace_back(name, entry.path());
        } else if (AnsiUpperCase(name).find(upperText) != std::string::npos) {
            list.Add(dirName + name);
        }
    }
    for (const auto& [name, path] : folders)
        search(path, dirName + name + "/", upperText, list, depth + 1);
}

} // namespace

void FindFilesRecursive(const std::string& folder, const std::string& text, TStringList& list) {
    std::string dirName = folder;
    if (!dirName.empty() && dirName.back() != '/' && dirName.back() != '\\') dirName += '/';
    search(fs::path(osPath(folder)), dirName, AnsiUpperCase(text), list, 0);
}

std::string PlugInActionName(const std::string& fileName) {
    std::string base = fileName;
    if (const auto slash = base.find_last_of("/\\"); slash != std::string::npos)
        base = base.substr(slash + 1);
    if (const auto dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
    if (base.empty() || (base[0] >= '0' && base[0] <= '9')) return {};
    for (unsigned char c : base)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return {};
    return "actWtyczka" + base;
}
