#pragma once
// The frame size of a Flash movie from its header, window-free: "FWS" files are
// read as stored, "CWS" files have the rest of the header inflated with zlib (only
// the bytes that hold the rectangle).
#include <optional>
#include <string>
#include <string_view>

struct TSwfSize {
    int Width = 0, Height = 0; // pixels: Xmax and Ymax in twips divided by 20
    bool operator==(const TSwfSize&) const = default;
};

// From the bytes of a file (its start is enough); nullopt for a foreign
// signature or too few bytes.
std::optional<TSwfSize> SwfSizeFromBytes(std::string_view bytes);
// Reads the start of the file and closes it at once; nullopt when unreadable.
std::optional<TSwfSize> ReadSwfSize(const std::string& fileName);
