#pragma once
// The picture work of the image and document-information dialogs on real
// files: colour reduction of a shown picture, GIF files written beside it
// (asking before one is replaced), thumbnails, and the picture preview of a
// listed file. Failures show a Polish
// message with the caption "Błąd" and change nothing.
#include "markup/GifPicture.h"

#include <QImage>

#include <string>

class TImage;

TRgbPicture RgbPictureOf(const QImage& image);
QImage ImageOf(const TIndexedPicture& picture);

// Writes the GIF; true when written. An existing file is replaced only when
// the user says so.
bool SaveGifAs(const TIndexedPicture& picture, const std::string& fileName);
// "Konwertuj": the reduced picture as the JPEG's name with ".gif"; the written
// file, or "" when nothing was written.
std::string ConvertToGifFile(const TIndexedPicture& reduced, const std::string& pictureFile);
// "Generuj miniaturkę": the picture stretched to 100 by 75 with the optimised
// Windows palette, as "small_" + name + ".gif"; the written file, or "".
std::string MakeThumbnail(const std::string& pictureFile);

// The document information's preview: ".jpg", ".jpeg" and ".gif" in any case are
// shown; any other file, or a picture that cannot be decoded, clears it. True
// when a picture is shown.
bool ShowListedPicture(TImage* preview, const std::string& fileName);
