#pragma once
// Tag groups: the folders of "Settings/Tags/", each holding the rule files of one
// kind of document (the validator reads the group "HTML"). The main window owns
// one TTagGroups as its TagGroups and GroupTagFiles lists.
//
// The file system gives no order on Linux, so groups and files are taken in
// case-insensitive name order; the first group in that order wins a tag that
// several groups hold.
#include "platform/rtl/Classes.h"

#include <string>
#include <string_view>

class TTagGroups {
public:
    // TMainForm.TagGroups: the group folder names of the last ScanTagGroups.
    TStringList TagGroups;
    // TMainForm.GroupTagFiles: the tag names of the last ListGroupTagFiles.
    TStringList GroupTagFiles;

    // Replaces TagGroups with the folders of "Settings/Tags/" whose names do not
    // begin with "." (hidden ones).
    void ScanTagGroups();
    // Replaces GroupTagFiles with the names, without extension, of every entry of
    // the group's folder whose name does not begin with ".".
    void ListGroupTagFiles(std::string_view group);
    // The group folder name followed by "/" of the first group (fresh scan, which
    // leaves TagGroups alone) holding tag + ".tag", compared without regard to
    // case; "" when none does or the tag may not name a rule file.
    static std::string FindCIGroup(std::string_view tag);
};

// The same scans as free functions filling any list.
void ScanTagGroups(TStrings& groups);
void ListGroupTagFiles(std::string_view group, TStrings& tags);

// The entries of a folder (a program string) whose names do not begin with ".",
// in case-insensitive order; with foldersOnly only the folders. Missing folder:
// nothing.
void ListFolderEntries(std::string_view folder, bool foldersOnly, TStrings& names);
