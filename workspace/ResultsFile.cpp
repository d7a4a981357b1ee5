#include "workspace/ResultsFile.h"

std::string WriteResults(const std::vector<TResultHit>& hits) {
    std::string out;
    for (const TResultHit& h : hits) out += h.caption + "\r\n@" + h.position + "\r\n";
    return out;
}

std::vector<TResultHit> ReadResults(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    std::vector<TResultHit> hits;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i][0] == '@') continue;
        TResultHit h{lines[i], "1"};
        if (i + 1 < lines.size() && lines[i + 1][0] == '@') h.position = lines[++i].substr(1);
        hits.push_back(std::move(h));
    }
    return hits;
}

std::string ResultsFileName(const std::string& chosen) {
    constexpr std::string_view ext = ".rsl";
    if (chosen.size() >= ext.size() && chosen.compare(chosen.size() - ext.size(), ext.size(), ext) == 0)
        return chosen;
    return chosen + std::string(ext);
}
