#pragma once
// Finding files by a part of their name, as the plug-in host looks for its
// libraries. Names are program strings (Windows-1250).
#include <string>
#include <vector>

class TStringList;

// Appends to list the full path of every file under folder whose upper-cased
// name contains the upper-cased text: first the files of folder, then each
// subfolder in turn. Entries are taken in case-insensitive name order (the file
// system gives none), names beginning with "." are skipped, and a link to a
// folder is never followed. A missing folder adds nothing.
void FindFilesRecursive(const std::string& folder, const std::string& text, TStringList& list);

// "actWtyczka" + the file name without its last extension, or "" when that
// name is no valid component name (letters, digits, "_", not led by a digit).
std::string PlugInActionName(const std::string& fileName);
