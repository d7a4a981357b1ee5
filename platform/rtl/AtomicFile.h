#pragma once
// Every save goes through here: the data is written to a temporary file in the
// target's folder, flushed to disk and renamed over the target, so a failed save
// leaves the old file as it was. The file keeps its mode, and a symbolic link
// stays a link: its target is replaced.
#include <string>
#include <string_view>

// Raises EFCreateError when the temporary file cannot be made (or the file is
// read-only), EInOutError when writing or renaming fails; the message names the
// file and the reason. A new file gets newFileMode less the umask.
void AtomicWriteFile(std::string_view programName, std::string_view data,
                     unsigned newFileMode = 0666);
// The same on a file-system path (already mapped by osPath).
void AtomicWriteOsFile(const std::string& osName, std::string_view data,
                       unsigned newFileMode = 0666);
