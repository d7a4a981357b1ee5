#pragma once
// The file panels' "Properties": a small box of the program's own with the
// file's name, folder, size, dates and permissions (the desktop has no common one).
#include <string>
#include <utility>
#include <vector>

// The rows of the box: (label, value). Empty for a file that does not exist.
std::vector<std::pair<std::string, std::string>> FilePropertyRows(const std::string& fileName);
// Shows the box modally; nothing for a missing file.
void ShowFileProperties(const std::string& fileName);
