#pragma once
// The editor's map and the files around it: the picture, the HTML file the map
// is saved into and read from, and the commands that write and read it. The
// window shows this state and asks the user; nothing here opens a window.
#include "mapa/MapHtml.h"
#include "mapa/MapModel.h"
#include "mapa/MapReader.h"

#include <functional>
#include <string>
#include <string_view>

namespace mapa {

class TMapEditor {
public:
    TMapModel Map;
    // Absolute program strings; empty until set.
    std::string PictureFileName;
    std::string HtmlFileName;
    // The map name found by the reader or last written by Zapisz.
    std::string SavedMapName;
    // The src of the picture tag the reader found.
    std::string OpenedImgSrc;
    // The folder of the file named on the command line, ending in "/", or empty.
    std::string BaseFolder;
    // The editor's own folder, ending in "/": "template.html" lives there.
    std::string ProgramFolder;

    // The map text with the picture tag, the picture's path relative to the HTML
    // file's folder (mode 0) or to BaseFolder (mode 1). CR LF line ends.
    std::string BuildMapHtml(bool withImg, int mode) const;

    // Saves the map into HtmlFileName. NoFile when there is no such file: the
    // window then asks for a name and calls ZapiszJako.
    TSaveResult Zapisz();
    // Saves under a chosen name; a name without an extension gets ".html". A file
    // that does not exist under the final name is made from the template first;
    // an existing one is never replaced by it.
    TSaveResult ZapiszJako(std::string_view chosenName);

    // Reads the map of an HTML file. loadPicture (when given) loads the picture
    // file into the window and says whether it could; the editor's state (name,
    // areas, picture, src, HTML file) changes only when everything succeeded.
    TMapRead LoadMapFromHtml(std::string_view fileName,
                             const std::function<bool(const std::string&)>& loadPicture = {});

    std::string TemplateFileName() const { return ProgramFolder + "template.html"; }
};

} // namespace mapa
