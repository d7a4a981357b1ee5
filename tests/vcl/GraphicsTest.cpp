#include "platform/vcl/Graphics.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"

#include <fstream>
#include <gtest/gtest.h>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

TEST(Colors, SystemColoursAndNames) {
    struct Case {
        TColor color;
        TColor rgb;
        const char* name;
    };
    for (Case c :
         {Case{clRed, 0x0000FF, "clRed"}, Case{clNavy, 0x800000, "clNavy"},
          Case{clWindow, 0xFFFFFF, "clWindow"}, Case{clWindowText, 0x000000, "clWindowText"},
          Case{TColor(0x00123456), 0x123456, "$00123456"}}) {
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << c.name;
        EXPECT_EQ(ColorToString(c.color), c.name);
        EXPECT_EQ(StringToColor(c.name), c.color);
    }
    // Colours are kept exactly as set: a system colour stays a system colour.
    EXPECT_EQ(uint32_t(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(ColorToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
}

TEST(Pictures, LoadsTheCommonFormats) {
    QTemporaryDir dir;
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    for (const char* fmt : {"png", "jpg", "bmp", "tiff"}) {
        if (!QImageWriter::supportedImageFormats().contains(fmt)) {
            ADD_FAILURE() << "no writer for " << fmt;
            continue;
        }
        std::string path = dir.path().toStdString() + "/p." + fmt;
        ASSERT_TRUE(img.save(QString::fromStdString(path), fmt)) << fmt;
        TPicture pic;
        pic.LoadFromFile(path);
        EXPECT_EQ(pic.Width(), 4) << fmt;
        EXPECT_EQ(pic.Height(), 3) << fmt;
    }
    // GIF has a reader only: a 1x1 picture made by hand.
    const unsigned char gif[] = {'G', 'I',  'F',  '8',  '9', 'a', 1, 0,   1, 0, 0x80, 0,
                                 0,   0xFF, 0xFF, 0xFF, 0,   0,   0, ',', 0, 0, 0,    0,
                                 1,   0,    1,    0,    0,   2,   2, 'D', 1, 0, ';'};
    std::string gifPath = dir.path().toStdString() + "/p.gif";
    std::ofstream(gifPath, std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
    TPicture gp;
    gp.LoadFromFile(gifPath);
    EXPECT_EQ(gp.Width(), 1);
    std::string bad = dir.path().toStdString() + "/bad.png";
    std::ofstream(bad) << "not a picture";
    TPicture pic;
    EXPECT_THROW(pic.LoadFromFile(bad), EInvalidGraphic);
}

TEST(Canvas, DrawingOnABitmap) {
    TBitmap b;
    b.SetSize(10, 10);
    TCanvas* c = b.Canvas();
    c->Brush()->SetColor(clRed);
    c->FillRect(Rect(0, 0, 5, 5));
    c->Pen()->SetColor(clBlue);
    c->MoveTo(0, 9);
    c->LineTo(9, 9);
    EXPECT_EQ(c->Pixels(2, 2), clRed);
    EXPECT_EQ(c->Pixels(4, 9), clBlue);
    EXPECT_EQ(c->Pixels(7, 2), clWhite);
}

TEST(Clipboard, TextKeepsCrLfAndPolishLetters) {
    std::string text = std::string("a\r\nb") + char(0xB9); // "ą" in Windows-1250
    Clipboard()->SetAsText(text);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), text);
    TBitmap bmp;
    bmp.SetSize(3, 2);
    Clipboard()->Assign(&bmp);
    TPicture back;
    back.Assign(nullptr);
    Clipboard()->AssignTo(&back);
    EXPECT_EQ(back.Width(), 3);
}
