#pragma once
// Pictures reduced to a GIF palette and written with giflib, window-free: the
// eight colour reductions of the image dialog, the fixed palettes they use, and
// the names of a converted picture and of its thumbnail.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TRgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const TRgb&) const = default;
};

// Width * Height pixels, row by row.
struct TRgbPicture {
    int Width = 0, Height = 0;
    std::vector<TRgb> Pixels;
};

struct TIndexedPicture {
    int Width = 0, Height = 0;
    std::vector<TRgb> Palette; // at most 256 colours
    std::vector<uint8_t> Indices;
};

// In the order of the dialog's list "Paleta kolorów:".
enum class TColorReduction {
    GrayScale,       // "Skala szarości": 256 greys
    Monochrome,      // "Monochromatyczna": black and white
    Netscape,        // "Netscape": the 6x6x6 cube of 216 colours
    Quantize,        // "Zoptymalizowana": 256 colours chosen from the picture
    QuantizeWindows, // "Zoptymalizowana Windows": the 20 Windows colours and 236 chosen
    Windows256,      // "Windows 256": the 20 Windows colours, the cube and 20 greys
    WindowsGray,     // "Windows Skala Szarości": the 4 Windows greys
    Windows20        // "Windows 20": the 20 static Windows colours
};

// The fixed palette of a mode; empty for the two quantised modes.
std::vector<TRgb> FixedPalette(TColorReduction mode);
// Each pixel mapped to the palette of the mode (the nearest colour). The
// quantised modes cut the picture's colours by median into boxes and take each
// box's mean, so a picture of at most 256 (236) colours keeps them exactly.
TIndexedPicture ReduceColors(const TRgbPicture& picture, TColorReduction mode);

// Writes a GIF89a file; Exception with the reason when it cannot.
void WriteGif(const std::string& fileName, const TIndexedPicture& picture);

// "dir/foto.jpg" -> "dir/foto.gif".
std::string ConvertedGifName(std::string_view fileName);
// "dir/foto.jpg" -> "dir/small_foto.gif" (the dialog's 100 by 75 thumbnail).
std::string ThumbnailName(std::string_view fileName);
inline constexpr int ThumbnailWidth = 100, ThumbnailHeight = 75;

// The image dialog's conversion page takes only ".jpg" pictures (in any case).
bool MayConvertToGif(std::string_view fileName);
