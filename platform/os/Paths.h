#pragma once
// The program folder and the shipped tree it is seeded from. The file name
// mapping and file helpers are the run-time library's (platform/rtl/Files.h).
#include "platform/rtl/Files.h"

#include <string>
#include <string_view>

// The program folder: $KORVANE_HOME, else ~/.local/share/korvane, as a program
// string ending in "/" (for Zuva $ZUVA_HOME, else ~/.local/share/zuva). The
// first call for a folder seeds it from the shipped tree.
std::string ProgramDir();
// The shipped tree: $KORVANE_DATA, else <folder of the executable>/../share/korvane
// (for Zuva $ZUVA_DATA and share/zuva; a file-system path, no trailing "/").
std::string ShippedDataDir();
// Copies every shipped file the program folder lacks, unless the folder was seeded
// before; never overwrites a file. ProgramDir() calls it.
void SeedProgramDir();
