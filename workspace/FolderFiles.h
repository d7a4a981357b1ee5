#pragma once
// A folder's entries by a find-first mask: the folder and mask of "path with
// mask" ("\\" or "/" separated), the mask matched as a mask list's one mask.
#include <string>
#include <string_view>
#include <vector>

// The names (program strings, no folder) of every entry that matches, folders
// and "." and ".." included, in listing order; nothing for a missing folder.
std::vector<std::string> FolderFilesByMask(std::string_view pathWithMask);
