#pragma once
// Colours, cursors, fonts, brushes, pens, the canvas and pictures. Values are
// kept exactly as set (TColor $00BBGGRR, system colours $80000000 + index, cr
// codes) and converted to Qt only where a widget or painter needs them.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/ObjectCore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <string>
#include <string_view>

using TColor = int32_t;

constexpr TColor clSystemColor = TColor(0x80000000);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours resolved to RGB ($00BBGGRR); other colours unchanged.
TColor ColorToRGB(TColor color);
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& c);
inline TColor RGB(int r, int g, int b) {
    return TColor((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
inline int GetRValue(TColor c) {
    return c & 255;
}
inline int GetGValue(TColor c) {
    return (c >> 8) & 255;
}
inline int GetBValue(TColor c) {
    return (c >> 16) & 255;
}
// "clBtnFace", or "$00BBGGRR" for a colour without a name.
std::string ColorToString(TColor color);
// A colour identifier or a number ("$FF0000", "255"); EConvertError otherwise.
TColor StringToColor(std::string_view s);
bool IdentToColor(std::string_view ident, TColor& color);
// The colour identifiers, for property tables.
const TEnumInfo& ColorIdents();

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

QCursor CursorToQCursor(TCursor cursor);
const TEnumInfo& CursorIdents();

// Font styles: a set, bit i for the style of ordinal i.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;
constexpr TFontStyles FontStyle(TFontStyle s) {
    return 1u << s;
}
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TGraphicsObject : public TPersistent {
    K_DECLARE_CLASS(TGraphicsObject)
public:
    TNotifyEvent OnChange;

protected:
    void Changed();
};

class TFont : public TGraphicsObject {
    K_DECLARE_CLASS(TFont)
public:
    TFont();
    const std::string& Name() const { return name_; }
    void SetName(const std::string& n);
    // Points; Height is the negative pixel height at 96 pixels per inch.
    int Size() const { return size_; }
    void SetSize(int s);
    int Height() const;
    void SetHeight(int h);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles s);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch p);
    void Assign(const TPersistent* source) override;

    QFont ToQFont() const;
    void FromQFont(const QFont& f);

private:
    std::string name_ = "MS Sans Serif";
    int size_ = 8;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    TFontPitch pitch_ = fpDefault;
};

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

class TBrush : public TGraphicsObject {
    K_DECLARE_CLASS(TBrush)
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s);
    void Assign(const TPersistent* source) override;
    QBrush ToQBrush() const;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TGraphicsObject {
    K_DECLARE_CLASS(TPen)
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    int Width() const { return width_; }
    void SetWidth(int w);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle s);
    void Assign(const TPersistent* source) override;
    QPen ToQPen() const;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int l, int t, int r, int b) {
    return TRect{l, t, r, b};
}
inline TRect Bounds(int l, int t, int w, int h) {
    return TRect{l, t, l + w, t + h};
}
inline TPoint Point(int x, int y) {
    return TPoint{x, y};
}

// Drawing with the original's calls on a QPainter: on a bitmap's image, or on
// a control's widget while it paints. Outside a paint the canvas of a control
// has no painter and drawing does nothing.
class TCanvas : public TPersistent {
    K_DECLARE_CLASS(TCanvas)
public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return font_.get(); }
    TBrush* Brush() const { return brush_.get(); }
    TPen* Pen() const { return pen_.get(); }
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    void TextOut(int x, int y, const std::string& text);
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void Draw(int x, int y, const class TGraphic* graphic);
    void StretchDraw(const TRect& r, const class TGraphic* graphic);
    TColor Pixels(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    // Binds the canvas to a painter (nullptr unbinds) and, for images, the
    // image whose pixels Pixels reads.
    void Bind(QPainter* painter, QImage* image = nullptr);
    QPainter* Painter() const { return painter_; }

private:
    void applyPen();
    void applyBrush();
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TPen> pen_;
    QPainter* painter_ = nullptr;
    QImage* image_ = nullptr;
    TPoint penPos_;
};

// Pictures: any format Qt's image readers know (BMP, JPEG, PNG, GIF, TIFF ...).
class TGraphic : public TPersistent {
    K_DECLARE_CLASS(TGraphic)
public:
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // File names are program strings; EInvalidGraphic when unreadable.
    virtual void LoadFromFile(std::string_view fileName);
    virtual void SaveToFile(std::string_view fileName) const;
    void LoadFromBytes(const std::string& bytes);
    std::string SaveToBytes(const char* format = "BMP") const;
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& img);
    void Assign(const TPersistent* source) override;
    TNotifyEvent OnChange;

protected:
    QImage image_;
    void Changed();
};

class TBitmap : public TGraphic {
    K_DECLARE_CLASS(TBitmap)
public:
    TBitmap();
    ~TBitmap() override;
    void SetWidth(int w);
    void SetHeight(int h);
    void SetSize(int w, int h);
    // Drawing on the bitmap's pixels; the painter is opened on first use and
    // closed before the image is read.
    TCanvas* Canvas();
    void Assign(const TPersistent* source) override;
    void LoadFromFile(std::string_view fileName) override;

private:
    friend class TPicture;
    void endPaint();
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<QPainter> painter_;
};

class TPicture : public TPersistent {
    K_DECLARE_CLASS(TPicture)
public:
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return graphic_.get(); }
    // A copy of the graphic (nullptr empties the picture).
    void SetGraphic(const TGraphic* g);
    TBitmap* Bitmap();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    void LoadFromFile(std::string_view fileName);
    void SaveToFile(std::string_view fileName) const;
    void Assign(const TPersistent* source) override;
    // Form files store the picture's class name (length-prefixed) and its bytes.
    void ReadData(const std::string& data);
    std::string WriteData() const;
    TNotifyEvent OnChange;

private:
    void changed();
    std::unique_ptr<TBitmap> graphic_;
};

KORVANE_EXCEPTION(EInvalidGraphic, Exception)

// Enumerations of this unit, for property tables.
const TEnumInfo& FontStyleIdents();
const TEnumInfo& FontPitchIdents();
const TEnumInfo& BrushStyleIdents();
const TEnumInfo& PenStyleIdents();
