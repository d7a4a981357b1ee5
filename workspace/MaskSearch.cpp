#include "workspace/MaskSearch.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

std::vector<std::string> SplitMaskList(std::string_view masks) {
    std::vector<std::string> out;
    if (masks.empty()) return {"*"};
    std::string text(masks);
    if (text.back() != ';') text += ';';
    size_t start = 0;
    for (size_t semi = text.find(';'); semi != std::string::npos; semi = text.find(';', start)) {
        out.push_back(AnsiLowerCase(text.substr(start, semi - start)));
        start = semi + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

void SplitMaskList(std::string_view masks, TStrings& list) {
    list.Clear();
    for (const std::string& m : SplitMaskList(masks)) list.Add(m);
}

static std::string nameForMatching(std::string_view fileName) {
    std::string name = AnsiLowerCase(std::string(fileName));
    if (name.find('.') == std::string::npos) name += '.';
    return name;
}

bool MatchMaskList(std::string_view fileName, const std::vector<std::string>& list) {
    if (list.empty()) return true;
    std::string name = nameForMatching(fileName);
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& m) { return WildcardMatch(name, m); });
}

bool MatchMaskList(std::string_view fileName, const TStrings* list) {
    if (!list || list->Count() == 0) return true;
    std::string name = nameForMatching(fileName);
    for (int i = 0; i < list->Count(); ++i)
        if (WildcardMatch(name, list->Strings(i))) return true;
    return false;
}

bool WildcardMatch(std::string_view name, std::string_view mask) {
    if (mask.empty()) return false;
    if (mask == "*") return true;
    if (mask == "*.*") return name.find('.') != std::string_view::npos;
    // Iterative matching with one remembered star: linear in practice, and a
    // later literal may take a later occurrence than the first.
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && mask[m] == name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}
