#include "markup/GifPicture.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exception.h"

#include <gif_lib.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <unordered_map>

namespace {

const std::array<TRgb, 20> WindowsColors = {{{0, 0, 0},       {128, 0, 0},     {0, 128, 0},
                                             {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
                                             {0, 128, 128},   {192, 192, 192}, {192, 220, 192},
                                             {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                             {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                                             {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                             {0, 255, 255},   {255, 255, 255}}};

int luminance(TRgb c) {
    return (c.R * 77 + c.G * 150 + c.B * 29 + 128) >> 8;
}

int distance(TRgb a, TRgb b) {
    const int dr = a.R - b.R, dg = a.G - b.G, db = a.B - b.B;
    return dr * dr + dg * dg + db * db;
}

uint32_t key(TRgb c) {
    return uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B;
}

// Median cut of the picture's distinct colours into at most count boxes.
std::vector<TRgb> medianCut(const TRgbPicture& p, size_t count) {
    std::unordered_map<uint32_t, uint32_t> histogram;
    for (TRgb c : p.Pixels) ++histogram[key(c)];
    struct Entry {
        TRgb c;
        uint32_t n;
    };
    std::vector<Entry> colors;
    colors.reserve(histogram.size());
    for (auto [k, n] : histogram) colors.push_back({{uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}, n});
    // Unordered map order is not stable; sorting makes the palette reproducible.
    std::sort(colors.begin(), colors.end(), [](const Entry& a, const Entry& b) { return key(a.c) < key(b.c); });
    if (colors.empty()) return {};
    struct Box {
        size_t from, to; // [from, to) in colors
    };
    auto channel = [](TRgb c, int ch) { return ch == 0 ? c.R : ch == 1 ? c.G : c.B; };
    auto widest = [&](const Box& b, int& ch) {
        int best = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (size_t i = b.from; i < b.to; ++i) {
                lo = std::min<int>(lo, channel(colors[i].c, k));
                hi = std::max<int>(hi, channel(colors[i].c, k));
            }
            if (hi - lo > best) best = hi - lo, ch = k;
        }
        return best;
    };
    std::vector<Box> boxes{{0, colors.size()}};
    while (boxes.size() < count) {
        // Split the box with the widest range that still holds two colours.
        int bestRange = 0, bestCh = 0;
        size_t bestBox = boxes.size();
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].to - boxes[b].from < 2) continue;
            int ch = 0;
            int r = widest(boxes[b], ch);
            if (r > bestRange) bestRange = r, bestCh = ch, bestBox = b;
        }
        if (bestBox == boxes.size()) break;
        Box b = boxes[bestBox];
        std::sort(colors.begin() + b.from, colors.begin() + b.to,
                  [&](const Entry& x, const Entry& y) { return channel(x.c, bestCh) < channel(y.c, bestCh); });
        // Split at the pixel median, never leaving a side empty.
        uint64_t total = 0, half = 0;
        for (size_t i = b.from; i < b.to; ++i) total += colors[i].n;
        size_t mid = b.from;
        while (mid < b.to - 1 && (half + colors[mid].n) * 2 <= total) half += colors[mid++].n;
        if (mid == b.from) mid = b.from + 1;
        boxes[bestBox] = {b.from, mid};
        boxes.push_back({mid, b.to});
    }
    std::vector<TRgb> palette;
    for (const Box& b : boxes) {
        uint64_t r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.from; i < b.to; ++i) {
            r += uint64_t(colors[i].c.R) * colors[i].n;
            g += uint64_t(colors[i].c.G) * colors[i].n;
            bl += uint64_t(colors[i].c.B) * colors[i].n;
            n += colors[i].n;
        }
        palette.push_back({uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((bl + n / 2) / n)});
    }
    return palette;
}

} // namespace

std::vector<TRgb> FixedPalette(TColorReduction mode) {
    std::vector<TRgb> p;
    switch (mode) {
    case TColorReduction::GrayScale:
        for (int i = 0; i < 256; ++i) p.push_back({uint8_t(i), uint8_t(i), uint8_t(i)});
        break;
    case TColorReduction::Monochrome:
        p = {{0, 0, 0}, {255, 255, 255}};
        break;
    case TColorReduction::Netscape:
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) p.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
        break;
    case TColorReduction::Windows256:
        p.assign(WindowsColors.begin(), WindowsColors.end());
        for (TRgb c : FixedPalette(TColorReduction::Netscape)) p.push_back(c);
        for (int i = 1; i <= 20; ++i) {
            const uint8_t v = uint8_t(i * 12);
            p.push_back({v, v, v});
        }
        break;
    case TColorReduction::WindowsGray:
        p = {{0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};
        break;
    case TColorReduction::Windows20:
        p.assign(WindowsColors.begin(), WindowsColors.end());
        break;
    case TColorReduction::Quantize:
    case TColorReduction::QuantizeWindows:
        break;
    }
    return p;
}

TIndexedPicture ReduceColors(const TRgbPicture& picture, TColorReduction mode) {
    TIndexedPicture out;
    out.Width = picture.Width;
    out.Height = picture.Height;
    out.Indices.resize(picture.Pixels.size());
    if (mode == TColorReduction::Quantize) {
        out.Palette = medianCut(picture, 256);
    } else if (mode == TColorReduction::QuantizeWindows) {
        out.Palette.assign(WindowsColors.begin(), WindowsColors.end());
        for (TRgb c : medianCut(picture, 236)) out.Palette.push_back(c);
    } else {
        out.Palette = FixedPalette(mode);
    }
    if (out.Palette.empty()) out.Palette.push_back({0, 0, 0});
    std::unordered_map<uint32_t, uint8_t> cache;
    for (size_t i = 0; i < picture.Pixels.size(); ++i) {
        const TRgb c = picture.Pixels[i];
        uint8_t index = 0;
        if (mode == TColorReduction::GrayScale) {
            index = uint8_t(luminance(c));
        } else if (mode == TColorReduction::Monochrome) {
            index = luminance(c) >= 128 ? 1 : 0;
        } else if (mode == TColorReduction::Netscape) {
            auto level = [](uint8_t v) { return (v + 25) / 51; };
            index = uint8_t(level(c.R) * 36 + level(c.G) * 6 + level(c.B));
        } else {
            auto it = cache.find(key(c));
            if (it != cache.end()) {
                index = it->second;
            } else {
                int best = distance(c, out.Palette[0]);
                for (size_t k = 1; k < out.Palette.size() && best; ++k) {
                    const int d = distance(c, out.Palette[k]);
                    if (d < best) best = d, index = uint8_t(k);
                }
                cache.emplace(key(c), index);
            }
        }
        out.Indices[i] = index;
    }
    return out;
}

namespace {

int appendToString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

} // namespace

void WriteGif(const std::string& fileName, const TIndexedPicture& picture) {
    if (picture.Width <= 0 || picture.Height <= 0 || picture.Palette.empty() ||
        picture.Palette.size() > 256 ||
        picture.Indices.size() != size_t(picture.Width) * size_t(picture.Height))
        throw Exception("GIF: no picture to write to " + fileName);
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendToString, &error);
    if (!gif) throw Exception(std::string("GIF: ") + GifErrorString(error));
    int bits = 1;
    while ((1 << bits) < int(picture.Palette.size())) ++bits;
    std::vector<GifColorType> colors(size_t(1) << bits);
    for (size_t i = 0; i < picture.Palette.size(); ++i)
        colors[i] = {picture.Palette[i].R, picture.Palette[i].G, picture.Palette[i].B};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colors.data());
    bool ok = map && EGifPutScreenDesc(gif, picture.Width, picture.Height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, picture.Width, picture.Height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(size_t(picture.Width));
    for (int y = 0; ok && y < picture.Height; ++y) {
        std::copy_n(picture.Indices.begin() + ptrdiff_t(y) * picture.Width, picture.Width, row.begin());
        ok = EGifPutLine(gif, row.data(), picture.Width) == GIF_OK;
    }
    const int lastError = gif->Error;
    if (map) GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) throw Exception(std::string("GIF: ") + GifErrorString(lastError ? lastError : error));
    AtomicWriteFile(fileName, bytes);
}

namespace {

size_t nameStart(std::string_view s) {
    const size_t p = s.find_last_of("/\\");
    return p == std::string_view::npos ? 0 : p + 1;
}

std::string withGifExtension(std::string_view s) {
    const size_t start = nameStart(s);
    const size_t dot = s.rfind('.');
    if (dot != std::string_view::npos && dot >= start) s = s.substr(0, dot);
    return std::string(s) + ".gif";
}

} // namespace

std::string ConvertedGifName(std::string_view fileName) {
    return withGifExtension(fileName);
}

std::string ThumbnailName(std::string_view fileName) {
    const size_t start = nameStart(fileName);
    return withGifExtension(std::string(fileName.substr(0, start)) + "small_" +
                            std::string(fileName.substr(start)));
}

bool MayConvertToGif(std::string_view fileName) {
    const size_t start = nameStart(fileName);
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot < start) return false;
    std::string ext(fileName.substr(dot));
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg";
}
