#include "language/TagGroups.h"

#include "language/TagRules.h"
#include "platform/os/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

void ListFolderEntries(std::string_view folder, bool foldersOnly, TStrings& names) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::directory_iterator(osPath(folder), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = programPath(it->path().filename().string());
        if (name.empty() || name[0] == '.') continue;
        std::error_code typeError;
        if (foldersOnly && !it->is_directory(typeError)) continue;
        found.push_back(std::move(name));
    }
    // Case-insensitive order; names equal but for case keep a stable order.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        int c = AnsiCompareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    names.BeginUpdate();
    names.Clear();
    for (const std::string& n : found) names.Add(n);
    names.EndUpdate();
}

void ScanTagGroups(TStrings& groups) {
    ListFolderEntries(TagsFolder(), true, groups);
}

void ListGroupTagFiles(std::string_view group, TStrings& tags) {
    TStringList entries;
    ListFolderEntries(TagsFolder() + std::string(group), false, entries);
    tags.BeginUpdate();
    tags.Clear();
    for (int i = 0; i < entries.Count(); ++i) tags.Add(ChangeFileExt(entries[i], ""));
    tags.EndUpdate();
}

void TTagGroups::ScanTagGroups() {
    ::ScanTagGroups(TagGroups);
}

void TTagGroups::ListGroupTagFiles(std::string_view group) {
    ::ListGroupTagFiles(group, GroupTagFiles);
}

std::string TTagGroups::FindCIGroup(std::string_view tag) {
    if (!IsRuleFileName(tag)) return {};
    TStringList groups;
    ::ScanTagGroups(groups);
    for (int i = 0; i < groups.Count(); ++i) {
        std::string path = groups[i] + "/";
        if (FileExists(RuleFilePath(path, tag))) return path;
    }
    return {};
}
