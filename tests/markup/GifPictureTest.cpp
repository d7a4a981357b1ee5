#include "markup/GifPicture.h"

#include "platform/rtl/Exception.h"
#include "tests/os/TempFolder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// What giflib reads back from a written file.
TIndexedPicture readGif(const std::string& file) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    EXPECT_TRUE(gif) << GifErrorString(error);
    TIndexedPicture p;
    if (!gif) return p;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    p.Width = gif->SWidth;
    p.Height = gif->SHeight;
    for (int i = 0; gif->SColorMap && i < gif->SColorMap->ColorCount; ++i) {
        const GifColorType c = gif->SColorMap->Colors[i];
        p.Palette.push_back({c.Red, c.Green, c.Blue});
    }
    if (gif->ImageCount > 0) {
        const SavedImage& img = gif->SavedImages[0];
        p.Indices.assign(img.RasterBits, img.RasterBits + img.ImageDesc.Width * img.ImageDesc.Height);
    }
    DGifCloseFile(gif, &error);
    return p;
}

TRgbPicture gradient(int w, int h) {
    TRgbPicture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.Pixels.push_back({uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), uint8_t((x + y) % 256)});
    return p;
}

TEST(GifPicture, FixedPalettes) {
    struct Case {
        TColorReduction mode;
        size_t size;
        TRgb first, last;
    } cases[] = {
        {TColorReduction::GrayScale, 256, {0, 0, 0}, {255, 255, 255}},
        {TColorReduction::Monochrome, 2, {0, 0, 0}, {255, 255, 255}},
        {TColorReduction::Netscape, 216, {0, 0, 0}, {255, 255, 255}},
        {TColorReduction::Windows256, 256, {0, 0, 0}, {240, 240, 240}},
        {TColorReduction::WindowsGray, 4, {0, 0, 0}, {255, 255, 255}},
        {TColorReduction::Windows20, 20, {0, 0, 0}, {255, 255, 255}},
        {TColorReduction::Quantize, 0, {}, {}},
        {TColorReduction::QuantizeWindows, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const auto p = FixedPalette(c.mode);
        ASSERT_EQ(p.size(), c.size) << int(c.mode);
        if (c.size) {
            EXPECT_EQ(p.front(), c.first);
            EXPECT_EQ(p.back(), c.last);
        }
    }
    EXPECT_EQ(FixedPalette(TColorReduction::Windows20)[9], (TRgb{166, 202, 240}));
    EXPECT_EQ(FixedPalette(TColorReduction::Netscape)[1 * 36 + 2 * 6 + 3], (TRgb{51, 102, 153}));
}

TEST(GifPicture, WrittenAndReadBackInEveryMode) {
    TempFolder tmp;
    const TRgbPicture picture = gradient(64, 48);
    for (int m = 0; m <= int(TColorReduction::Windows20); ++m) {
        const auto mode = TColorReduction(m);
        const TIndexedPicture reduced = ReduceColors(picture, mode);
        const std::string file = tmp / ("m" + std::to_string(m) + ".gif");
        WriteGif(file, reduced);
        const TIndexedPicture back = readGif(file);
        EXPECT_EQ(back.Width, 64) << m;
        EXPECT_EQ(back.Height, 48) << m;
        EXPECT_EQ(back.Indices, reduced.Indices) << m;
        // The colour table is padded to a power of two.
        ASSERT_GE(back.Palette.size(), reduced.Palette.size()) << m;
        for (size_t i = 0; i < reduced.Palette.size(); ++i) EXPECT_EQ(back.Palette[i], reduced.Palette[i]);
        const auto fixed = FixedPalette(mode);
        if (!fixed.empty()) {
            EXPECT_EQ(reduced.Palette, fixed) << m;
        }
    }
}

TEST(GifPicture, FixedModesMapToTheNearestColour) {
    const TRgbPicture p{4, 1, {{10, 10, 10}, {200, 200, 200}, {130, 130, 130}, {60, 140, 160}}};
    EXPECT_EQ(ReduceColors(p, TColorReduction::Monochrome).Indices, (std::vector<uint8_t>{0, 1, 1, 0}));
    EXPECT_EQ(ReduceColors(p, TColorReduction::WindowsGray).Indices, (std::vector<uint8_t>{0, 2, 1, 1}));
    // 60,140,160 -> levels 1,3,3 of the cube.
    EXPECT_EQ(ReduceColors(p, TColorReduction::Netscape).Indices[3], 1 * 36 + 3 * 6 + 3);
    EXPECT_EQ(ReduceColors(p, TColorReduction::GrayScale).Indices[1], 200);
}

TEST(GifPicture, QuantisedModesStayWithinTheirBound) {
    // Few colours are kept exactly.
    TRgbPicture few{3, 2, {{1, 2, 3}, {250, 0, 7}, {1, 2, 3}, {9, 9, 200}, {250, 0, 7}, {0, 255, 0}}};
    for (auto mode : {TColorReduction::Quantize, TColorReduction::QuantizeWindows}) {
        const auto r = ReduceColors(few, mode);
        for (size_t i = 0; i < few.Pixels.size(); ++i) EXPECT_EQ(r.Palette[r.Indices[i]], few.Pixels[i]);
    }
    // A picture of 64 * 64 distinct colours: no channel off by more than 24.
    const TRgbPicture many = gradient(64, 64);
    for (auto mode : {TColorReduction::Quantize, TColorReduction::QuantizeWindows}) {
        const auto r = ReduceColors(many, mode);
        EXPECT_LE(r.Palette.size(), 256u);
        if (mode == TColorReduction::QuantizeWindows) {
            EXPECT_EQ(std::vector<TRgb>(r.Palette.begin(), r.Palette.begin() + 20),
                      FixedPalette(TColorReduction::Windows20));
        }
        int worst = 0;
        for (size_t i = 0; i < many.Pixels.size(); ++i) {
            const TRgb a = many.Pixels[i], b = r.Palette[r.Indices[i]];
            worst = std::max({worst, std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
        }
        EXPECT_LE(worst, 24) << int(mode);
    }
}

TEST(GifPicture, FailedWriteKeepsNoFile) {
    TempFolder tmp;
    TempFolder::write(tmp / "ro/keep.txt", "x");
    std::filesystem::permissions(tmp / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto r = ReduceColors(gradient(4, 4), TColorReduction::Windows20);
    if (::geteuid() != 0) {
        EXPECT_THROW(WriteGif(tmp / "ro/a.gif", r), Exception);
        EXPECT_FALSE(std::filesystem::exists(tmp / "ro/a.gif"));
    }
    EXPECT_THROW(WriteGif(tmp / "missing/dir/a.gif", r), Exception);
    EXPECT_THROW(WriteGif(tmp / "a.gif", TIndexedPicture{}), Exception);
    EXPECT_FALSE(std::filesystem::exists(tmp / "a.gif"));
}

TEST(GifPicture, Names) {
    struct Case {
        const char* file;
        const char* gif;
        const char* thumb;
    } cases[] = {
        {"/www/foto.jpg", "/www/foto.gif", "/www/small_foto.gif"},
        {"C:\\www\\foto.jpg", "C:\\www\\foto.gif", "C:\\www\\small_foto.gif"},
        {"foto", "foto.gif", "small_foto.gif"},
        {"/a.b/foto", "/a.b/foto.gif", "/a.b/small_foto.gif"},
        {"/www/x.y.jpeg", "/www/x.y.gif", "/www/small_x.y.gif"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertedGifName(c.file), c.gif);
        EXPECT_EQ(ThumbnailName(c.file), c.thumb);
    }
}

} // namespace

namespace {

TEST(GifPicture, ConversionOnlyForJpg) {
    struct Case {
        const char* file;
        bool ok;
    } cases[] = {{"/w/a.jpg", true}, {"/w/a.JPG", true}, {"/w/a.jpeg", false}, {"/w/a.gif", false},
                 {"/w/a.png", false}, {"/w.jpg/a", false}, {"a", false}};
    for (const Case& c : cases) EXPECT_EQ(MayConvertToGif(c.file), c.ok) << c.file;
}

} // namespace
