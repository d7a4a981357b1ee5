#pragma once
// File names and the small file primitives string lists, INI files and every
// higher layer use. The program's strings are Windows-1250 with "\" or "/"
// between folders; the file system is UTF-8. Every file operation maps its name
// here. Atomic saves are in AtomicFile.h.
#include <string>
#include <string_view>

// The program the folders belong to: "korvane" unless set (Zuva sets "zuva")
// before any file is named.
void SetProgramName(std::string_view name);
const std::string& ProgramName();

// The program folder as a file-system path without a trailing "/":
// $KORVANE_HOME, else ~/.local/share/korvane (for Zuva $ZUVA_HOME, else
// ~/.local/share/zuva). Nothing is created or seeded here.
std::string ProgramDirOsPath();

// Program string -> UTF-8 file-system path. "\" becomes "/". Under the program
// folder, a name that does not exist exactly is matched case-insensitively, folder
// by folder; elsewhere names are kept exactly.
std::string osPath(std::string_view programName);
// File-system path -> program string (characters outside the code page become "?").
std::string programPath(std::string_view osName);

// Small file helpers on program strings.
bool FileExists(std::string_view programName);
bool DirectoryExists(std::string_view programName);
// Creates the folder and its missing parents; false when it cannot.
bool ForceDirectories(std::string_view programName);
bool DeleteFile(std::string_view programName);
bool RenameFile(std::string_view oldName, std::string_view newName);

// The whole file as bytes; raises EFOpenError 'Cannot open file "X". reason'.
std::string ReadFileBytes(std::string_view programName);
