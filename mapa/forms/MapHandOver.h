#pragma once
// Handing a finished map to the running editor: the map text goes into a file
// of its own in the command channel's runtime folder, and the editor is told
// its name with "/f"; the editor inserts the text and deletes the file.
#include <string>

namespace mapa {

enum class THandOverStatus {
    Taken,       // the editor inserted the map and deleted the file
    NotTaken,    // the editor answered but left the file (no document open); deleted here
    NoReceiver,  // no editor runs; the file was deleted
    TimedOut,    // the editor did not answer; the file is left (Path)
    PathTooLong, // the file's name does not fit the record; nothing was sent
    WriteFailed, // the file could not be made (Reason)
};

struct THandOverResult {
    THandOverStatus Status = THandOverStatus::Taken;
    std::string Path; // program string
    std::string Reason;
};

// The largest file name a "/f" record carries.
constexpr size_t kMaxHandOverPath = 253;

// mapText is program text (Windows-1250). folder empty: the runtime folder.
THandOverResult HandOverMap(const std::string& mapText, int timeoutMs = 60000,
                            const std::string& folder = {});

} // namespace mapa
