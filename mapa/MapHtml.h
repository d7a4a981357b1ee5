#pragma once
// The map as HTML: the fixed text of the map, and saving it into the bytes of an
// HTML file, where only the map and the picture tag that uses it change.
#include "mapa/HTMLPars.h"
#include "mapa/MapModel.h"

#include <string>
#include <string_view>

namespace mapa {

// The address in the comment every written map carries.
extern const char* const kMakerAddress;

// An attribute value as written: '"', '<' and '>' as "&quot;", "&lt;", "&gt;",
// and "&" as "&amp;" where it begins no character reference or one that
// DecodeValue reads; DecodeValue(EscapeValue(v)) is v.
std::string EscapeValue(std::string_view value);
// An attribute value as read: only "&quot;" (or "&#34;"), "&lt;", "&gt;" and
// "&amp;"; other references stay as they are.
std::string DecodeValue(std::string_view value);
// Whether a character reference ("&name;", "&#65;", "&#x41;") begins at s[at].
bool BeginsReference(std::string_view s, size_t at);

// The map text: the map element with one area tag per area, then, with withImg,
// the picture tag for imgSrc. Lines are joined by lineEnd. Values are program text
// (Windows-1250), escaped as EscapeValue does.
// Empty elements (area, img) end with tagEnd: ">" or the XHTML " />".
std::string BuildMapHtml(const TMapModel& map, bool withImg, std::string_view imgSrc,
                         std::string_view lineEnd = "\r\n", std::string_view tagEnd = ">");

// How the file ends its empty elements: " />" when its first area tag of the map
// (or, without one, its first empty element) ends with "/>", else ">".
std::string DetectEmptyEnding(const THTMLParser& parsed);

// The first line end of the bytes ("\r\n", "\n" or "\r"); "\r\n" when there is none.
std::string DetectLineEnd(std::string_view bytes);
// The charset the file's values are in: the one it declares (a meta tag's
// charset, the charset in a content-type meta tag, or an XML declaration's
// encoding) when known; otherwise "utf-8" when the bytes are valid UTF-8,
// else "windows-1250".
std::string DetectCharset(const THTMLParser& parsed, std::string_view bytes);
// A value of the file as program text, and back.
std::string ReadValue(std::string_view value, std::string_view charset);
std::string WriteValue(std::string_view text, std::string_view charset);

enum class TSaveStatus {
    Saved,
    NoFile,       // "Zapisz" has no existing file: a name must be chosen
    MapNotClosed, // the file's map has no end tag: nothing is written
    CannotReadTemplate,
    CannotRead,
    CannotWrite,
};

struct TSaveResult {
    TSaveStatus Status = TSaveStatus::Saved;
    std::string Reason; // the system's message for a file that failed
    bool Ok() const { return Status == TSaveStatus::Saved; }
};

// The bytes of an HTML file with the map saved into them, for a file named
// htmlFileName and a picture pictureFileName (both absolute program strings).
// A file without a map gets it with its picture tag before the end of its body
// (or at its start); in a file with a map, the first map element is replaced,
// and picture tags that used it follow its new name (the first of them also the
// picture, when it changed). Every other byte stays as it was.
struct TMapSave {
    TSaveStatus Status = TSaveStatus::Saved;
    std::string Bytes;
};
TMapSave SaveMapIntoHtml(std::string_view fileBytes, const TMapModel& map,
                         std::string_view htmlFileName, std::string_view pictureFileName);

} // namespace mapa
