#pragma once
// The window-free routines behind the editor's own script keys: tag analysis on
// the HTML tokenizer, path and string routines, and starting programs from a
// Windows-style command line without a shell.
#include <string>
#include <string_view>
#include <vector>

// The value, lower-cased, of the last attribute named name (letter case
// ignored) in any tag of text; "" when there is none.
std::string ScriptTagValue(std::string_view text, std::string_view name);
// The attribute names (upper case) of every tag of text, in order, one a line
// (each line ended by CR LF, as a string list's text).
std::string ScriptTagParams(std::string_view text);
// The links of an HTML text, lower-cased, in document order, one a line: HREF
// of A, LINK and AREA; SRC of IMG, SCRIPT, FRAME and IFRAME; BACKGROUND of
// BODY, TABLE, TD and TH.
std::string ScriptLinks(std::string_view text);
// False when position (1-based) lies inside a block opened by openMarker and
// not yet closed by closeMarker; true otherwise.
bool ScriptInCode(std::string_view openMarker, std::string_view closeMarker, std::string_view text,
                  int position);

// Path parts split at "/" and "\" (never at ":").
std::string ScriptExtractFileName(std::string_view path);
std::string ScriptExtractFilePath(std::string_view path);
// Every "/" turned into "\".
std::string ScriptNormalPath(std::string_view path);
// Every occurrence of oldText replaced, letter case significant; an empty
// oldText changes nothing.
std::string ScriptStringReplace(std::string_view text, std::string_view oldText,
                                std::string_view newText);

// A command line split by the Windows rules: blanks and tabs separate outside
// double quotes; 2n backslashes before a quote give n and the quote groups,
// 2n+1 give n and a literal quote; "" inside quotes is one literal quote.
std::vector<std::string> SplitWindowsCommandLine(std::string_view line);

// WinExec: the first item of the split line is the program (a path or a name
// on PATH), the rest its arguments; no shell. False when nothing started.
bool ScriptWinExec(std::string_view commandLine);
// ShellExecute: an executable file or a program on PATH runs with the
// parameters (split as above, no shell); a URL or any other file goes to the
// desktop's opener. False when nothing started.
bool ScriptShellExecute(std::string_view file, std::string_view parameters);
