#pragma once
// Lists of ";"-separated wildcard masks ("*" any run, "?" one character),
// compared in lower case; find in files, the file browser, projects, the FTP
// file list and snippets share them.
#include <string>
#include <string_view>
#include <vector>

class TStrings;

// An empty text gives the single mask "*"; every piece before a ";" becomes a
// lower-cased mask (empty and untrimmed pieces kept); the list is sorted.
void SplitMaskList(std::string_view masks, TStrings& list);
std::vector<std::string> SplitMaskList(std::string_view masks);

// True for an absent or empty list; otherwise the lower-cased name (with "."
// added when it has none) must match one of the masks.
bool MatchMaskList(std::string_view fileName, const TStrings* list);
bool MatchMaskList(std::string_view fileName, const std::vector<std::string>& list);

// Name and mask in lower case. "*" matches everything, "*.*" every name with a
// ".", an empty mask nothing; otherwise "*" and "?" match with backtracking.
bool WildcardMatch(std::string_view name, std::string_view mask);
