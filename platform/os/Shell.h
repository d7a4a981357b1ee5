#pragma once
// The desktop's trash. Names are program strings (Windows-1250).
#include <string>

// Moves the file into the desktop's trash (the freedesktop.org trash of the
// user's data folder), with no dialog. True on failure, false when it was moved.
bool SendToRecycleBin(const std::string& fileName);
