#pragma once
// Reading a map from an HTML file: the first map element (the one the writer
// replaces), its name and areas, and the picture that uses it.
#include "mapa/MapModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace mapa {

enum class TReadStatus {
    Read,
    CannotRead,       // the file could not be read (Reason says why)
    NoMap,            // "W tym pliku nie odnaleziono mapy odsyłaczy!"
    NoPicture,        // "Nie mogę odnaleźć obrazka!"
    PictureNotLoaded, // the picture exists but could not be loaded
};

struct TMapRead {
    TReadStatus Status = TReadStatus::Read;
    std::string Reason;
    std::string MapName;
    std::vector<std::string> MapAttributes; // the map tag's other attributes, as written
    std::vector<TArea> Areas; // circles in box form, boxes normalised
    std::string ImgSrc;       // the picture tag's src as the file has it
    std::string PictureFile;  // the picture it names, as an absolute path
    bool Ok() const { return Status == TReadStatus::Read; }
};

// The map in the bytes of the HTML file htmlFileName (an absolute program
// string). The picture is the src of the first picture tag whose usemap is "#"
// and the map's name (letter case ignored); when none uses it, that of the last
// picture tag with a src. It must exist.
TMapRead ReadMapFromHtml(std::string_view bytes, std::string_view htmlFileName);

} // namespace mapa
