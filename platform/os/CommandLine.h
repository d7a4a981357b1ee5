#pragma once
// The program's command line: the parameters joined into one text that names a
// file or is a command, and what a second start hands to the running editor.
// Parameters arrive from the system in UTF-8; the results are program strings
// (Windows-1250).
#include <string>
#include <string_view>
#include <vector>

// Parameters 1 to n (argv without the program), each followed by one blank, the
// last blank cut; "" without parameters. Letter case is kept.
std::string JoinParameters(const std::vector<std::string>& params);

// name made absolute against baseFolder when relative, then lexically normalised:
// "." parts and repeated separators removed, ".." taking away the part before it
// (never above "/"); no trailing "/". "\" counts as "/". No link is resolved.
std::string ExpandFileName(std::string_view name, std::string_view baseFolder);
// The working folder of this process as a program string.
std::string CurrentFolder();

// The file the joined parameters name: their absolute, normalised path as a
// program string when the first parameter is not empty and they name an
// existing file that is no folder (relative names against osWorkingFolder);
// else "". osParams and osWorkingFolder are as the system gives them (UTF-8).
std::string CommandLineFile(const std::vector<std::string>& osParams,
                            const std::string& osWorkingFolder);

// The text a second start sends. A text that names a path (relative, or
// absolute with an existing first part such as "/tmp") goes as "/" + its
// absolute path, whether the file exists or not, which no command prefix
// matches. The command forms go as they are: "/t", "/f" and "/s" with their file
// made absolute against osWorkingFolder (a blank after a prefix given as a
// parameter of its own is dropped), other texts ("/hText") cut to 255
// characters. An empty first parameter sends "". A path that holds characters
// Windows-1250 lacks, or does not fit the record, is refused (Refused, with the
// reason in Error): a path is never sent cut or changed.
struct THandOverText {
    bool Refused = false;
    std::string Command;
    std::string Error;
};
THandOverText HandOverText(const std::vector<std::string>& osParams,
                           const std::string& osWorkingFolder);
