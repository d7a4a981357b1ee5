#pragma once
// The macros menu's files: script forms (".dfm" with their ".pas" beside) in
// "Plugins/Forms/" and the packed scripts of "Settings/Scripts/".
#include <string>
#include <vector>

// The names (with extension) of the files with extension ext (".dfm") in
// folder (a program string ending in "/"), in case-insensitive name order.
std::vector<std::string> ListFilesWithExt(const std::string& folder, const std::string& ext);
// A name that stays inside its folder: not empty, no "/" or "\", not "." or "..".
bool IsPlainName(const std::string& name);
// The script beside formFile: the same name with ".pas" in any letter case;
// empty when there is none.
std::string ScriptBesideForm(const std::string& formFile);
// Copies formFile and its script into formsFolder as name + ".dfm" and name +
// ".pas". An existing target is kept; false (nothing copied) for a name that
// is not plain or when the form's target exists already.
bool AddScriptForm(const std::string& formFile, const std::string& formsFolder,
                   const std::string& name);
