#pragma once
// Packed script files (".kvc"): the 8 bytes "BZIP0001" naming the compression
// module, then one bzip2 stream (block size 9) of the script text. Packing and
// unpacking happen in memory, so no work copy is left beside the file.
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view PackedScriptId = "BZIP0001";
// The largest unpacked text accepted: a crafted stream that grows beyond it is
// refused instead of filling the memory.
inline constexpr std::size_t MaxUnpackedScript = 64u * 1024u * 1024u;

// The header followed by the bzip2 stream of text.
std::string PackScript(std::string_view text);
// The text of a packed file's bytes. Raises EInOutError when the header is
// another, the stream is damaged or ends early, or the text would exceed limit.
std::string UnpackScript(std::string_view packed, std::size_t limit = MaxUnpackedScript);

// A byte count as KB (n / 1024, two decimals, the setting's decimal separator),
// or as MB (n / 1048576) when the KB figure read back exceeds 1024.
std::string SizeText(std::uint64_t bytes);
// "Plik spakowany (z ... na ...) - kompresja: ...%": the packed size as a
// percentage of the source's; an empty source gives the sizes without a ratio.
std::string RatioMessage(std::uint64_t sourceBytes, std::uint64_t packedBytes);

// Packs the file source into destination (written atomically). With showRatio
// the result is the ratio message, otherwise an empty text. File errors raise
// the library's file exceptions.
std::string CompressFile(const std::string& source, const std::string& destination, bool showRatio);
// Unpacks the packed file source into destination (written atomically).
void DecompressFile(const std::string& source, const std::string& destination);
// The unpacked text of the packed file fileName.
std::string ReadPackedScript(const std::string& fileName);
// Writes text packed into fileName (atomically).
void WritePackedScript(const std::string& fileName, std::string_view text);

#include <vector>
// The names (with extension) of the files "*.kvc" in folder (a program string
// ending in "/"), in case-insensitive name order.
std::vector<std::string> ListPackedScripts(const std::string& folder);
// The name to save under: ".kvc" appended when chosen has no extension.
std::string PackedScriptSaveName(const std::string& chosen);
