#pragma once
// The ".rsl" results file: for every hit its caption (the file's path) on one
// line, then "@" and its position on the next.
#include <string>
#include <string_view>
#include <vector>

struct TResultHit {
    std::string caption;
    std::string position; // decimal text, as the hit list shows it
    bool operator==(const TResultHit&) const = default;
};

// Lines joined by CR LF, the last one ended too.
std::string WriteResults(const std::vector<TResultHit>& hits);
// Empty lines are skipped; a caption without its "@" line gets position "1".
std::vector<TResultHit> ReadResults(std::string_view text);
// The chosen name with ".rsl" appended unless it already ends so.
std::string ResultsFileName(const std::string& chosen);
