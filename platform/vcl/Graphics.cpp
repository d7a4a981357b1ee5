#include "platform/vcl/Graphics.h"

#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>

namespace {

// RGB of the system colours: the classic desktop scheme the forms were drawn in.
constexpr TColor kSystemRGB[25] = {
    0xC8D0D4, // scroll bar
    0x984E00, // background
    0x6A240A, // active caption
    0x808080, // inactive caption
    0xC8D0D4, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xC8D0D4, // active border
    0xC8D0D4, // inactive border
    0x808080, // application work space
    0x6A240A, // highlight
    0xFFFFFF, // highlight text
    0xC8D0D4, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xC8D0D4, // inactive caption text
    0xFFFFFF, // button highlight
    0x404040, // 3D dark shadow
    0xC8D0D4, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
};

const TEnumInfo kColors{"TColor",
                        {{"clBlack", clBlack},
                         {"clMaroon", clMaroon},
                         {"clGreen", clGreen},
                         {"clOlive", clOlive},
                         {"clNavy", clNavy},
                         {"clPurple", clPurple},
                         {"clTeal", clTeal},
                         {"clGray", clGray},
                         {"clSilver", clSilver},
                         {"clRed", clRed},
                         {"clLime", clLime},
                         {"clYellow", clYellow},
                         {"clBlue", clBlue},
                         {"clFuchsia", clFuchsia},
                         {"clAqua", clAqua},
                         {"clWhite", clWhite},
                         {"clLtGray", clLtGray},
                         {"clDkGray", clDkGray},
                         {"clScrollBar", clScrollBar},
                         {"clBackground", clBackground},
                         {"clActiveCaption", clActiveCaption},
                         {"clInactiveCaption", clInactiveCaption},
                         {"clMenu", clMenu},
                         {"clWindow", clWindow},
                         {"clWindowFrame", clWindowFrame},
                         {"clMenuText", clMenuText},
                         {"clWindowText", clWindowText},
                         {"clCaptionText", clCaptionText},
                         {"clActiveBorder", clActiveBorder},
                         {"clInactiveBorder", clInactiveBorder},
                         {"clAppWorkSpace", clAppWorkSpace},
                         {"clHighlight", clHighlight},
                         {"clHighlightText", clHighlightText},
                         {"clBtnFace", clBtnFace},
                         {"clBtnShadow", clBtnShadow},
                         {"clGrayText", clGrayText},
                         {"clBtnText", clBtnText},
                         {"clInactiveCaptionText", clInactiveCaptionText},
                         {"clBtnHighlight", clBtnHighlight},
                         {"cl3DDkShadow", cl3DDkShadow},
                         {"cl3DLight", cl3DLight},
                         {"clInfoText", clInfoText},
                         {"clInfoBk", clInfoBk},
                         {"clNone", clNone},
                         {"clDefault", clDefault}}};

const TEnumInfo kCursors{"TCursor",
                         {{"crDefault", crDefault},
                          {"crNone", crNone},
                          {"crArrow", crArrow},
                          {"crCross", crCross},
                          {"crIBeam", crIBeam},
                          {"crSizeNESW", crSizeNESW},
                          {"crSizeNS", crSizeNS},
                          {"crSizeNWSE", crSizeNWSE},
                          {"crSizeWE", crSizeWE},
                          {"crUpArrow", crUpArrow},
                          {"crHourGlass", crHourGlass},
                          {"crDrag", crDrag},
                          {"crNoDrop", crNoDrop},
                          {"crHSplit", crHSplit},
                          {"crVSplit", crVSplit},
                          {"crMultiDrag", crMultiDrag},
                          {"crSQLWait", crSQLWait},
                          {"crNo", crNo},
                          {"crAppStart", crAppStart},
                          {"crHelp", crHelp},
                          {"crHandPoint", crHandPoint},
                          {"crSizeAll", crSizeAll},
                          {"crSize", crSize}}};

const TEnumInfo kFontStyles{
    "TFontStyle", {{"fsBold", 0}, {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}}};
const TEnumInfo kFontPitches{"TFontPitch", {{"fpDefault", 0}, {"fpVariable", 1}, {"fpFixed", 2}}};
const TEnumInfo kBrushStyles{"TBrushStyle",
                             {{"bsSolid", 0},
                              {"bsClear", 1},
                              {"bsHorizontal", 2},
                              {"bsVertical", 3},
                              {"bsFDiagonal", 4},
                              {"bsBDiagonal", 5},
                              {"bsCross", 6},
                              {"bsDiagCross", 7}}};
const TEnumInfo kPenStyles{"TPenStyle",
                           {{"psSolid", 0},
                            {"psDash", 1},
                            {"psDot", 2},
                            {"psDashDot", 3},
                            {"psDashDotDot", 4},
                            {"psClear", 5},
                            {"psInsideFrame", 6}}};

int screenDpi() {
    return 96;
}

} // namespace

const TEnumInfo& ColorIdents() {
    return kColors;
}
const TEnumInfo& CursorIdents() {
    return kCursors;
}
const TEnumInfo& FontStyleIdents() {
    return kFontStyles;
}
const TEnumInfo& FontPitchIdents() {
    return kFontPitches;
}
const TEnumInfo& BrushStyleIdents() {
    return kBrushStyles;
}
const TEnumInfo& PenStyleIdents() {
    return kPenStyles;
}

TColor ColorToRGB(TColor color) {
    if (color & clSystemColor) {
        int index = color & 0xFF;
        return index < 25 ? kSystemRGB[index] : clBlack;
    }
    if (color == clNone || color == clDefault) return clBlack;
    return color & 0xFFFFFF;
}

QColor ColorToQColor(TColor color) {
    TColor c = ColorToRGB(color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor QColorToColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

std::string ColorToString(TColor color) {
    std::string n = kColors.NameOf(color);
    if (!n.empty()) return n;
    return "$" + IntToHex(uint32_t(color), 8);
}

bool IdentToColor(std::string_view ident, TColor& color) {
    if (auto v = kColors.ValueOf(ident)) {
        color = *v;
        return true;
    }
    return false;
}

TColor StringToColor(std::string_view s) {
    TColor c;
    if (IdentToColor(s, c)) return c;
    int64_t v = StrToInt64(s);
    return TColor(uint32_t(v));
}

QCursor CursorToQCursor(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return QCursor(Qt::BlankCursor);
    case crCross:
        return QCursor(Qt::CrossCursor);
    case crIBeam:
        return QCursor(Qt::IBeamCursor);
    case crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case crUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case crHourGlass:
        return QCursor(Qt::WaitCursor);
    case crSQLWait:
        return QCursor(Qt::WaitCursor);
    case crDrag:
        return QCursor(Qt::DragMoveCursor);
    case crMultiDrag:
        return QCursor(Qt::DragCopyCursor);
    case crNoDrop:
    case crNo:
        return QCursor(Qt::ForbiddenCursor);
    case crHSplit:
        return QCursor(Qt::SplitHCursor);
    case crVSplit:
        return QCursor(Qt::SplitVCursor);
    case crAppStart:
        return QCursor(Qt::BusyCursor);
    case crHelp:
        return QCursor(Qt::WhatsThisCursor);
    case crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

// --- graphics objects ---

static void defineFont(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "Name", &TFont::Name, &TFont::SetName);
    Prop(ci, "Size", &TFont::Size, &TFont::SetSize);
    Prop(ci, "Height", &TFont::Height, &TFont::SetHeight);
    SetProp(ci, "Style", FontStyleIdents(), &TFont::Style, &TFont::SetStyle);
    ColorProp(ci, "Color", &TFont::Color, &TFont::SetColor);
    EnumProp(ci, "Pitch", FontPitchIdents(), &TFont::Pitch, &TFont::SetPitch);
}

static void defineBrush(TClassInfo& ci) {
    using namespace vclprop;
    ColorProp(ci, "Color", &TBrush::Color, &TBrush::SetColor);
    EnumProp(ci, "Style", BrushStyleIdents(), &TBrush::Style, &TBrush::SetStyle);
}

static void definePen(TClassInfo& ci) {
    using namespace vclprop;
    ColorProp(ci, "Color", &TPen::Color, &TPen::SetColor);
    Prop(ci, "Width", &TPen::Width, &TPen::SetWidth);
    EnumProp(ci, "Style", PenStyleIdents(), &TPen::Style, &TPen::SetStyle);
}

static void definePicture(TClassInfo& ci) {
    TPropInfo p;
    p.name = "Data";
    p.kind = TPropKind::Binary;
    p.get = [](const TObject& o) { return Variant(static_cast<const TPicture&>(o).WriteData()); };
    p.set = [](TObject& o, const Variant& v) { static_cast<TPicture&>(o).ReadData(v.AsString()); };
    ci.AddProperty(std::move(p));
}

K_DEFINE_CLASS(TGraphicsObject, TPersistent)
K_DEFINE_CLASS_INIT(TFont, TGraphicsObject, defineFont)
K_DEFINE_CLASS_INIT(TBrush, TGraphicsObject, defineBrush)
K_DEFINE_CLASS_INIT(TPen, TGraphicsObject, definePen)
K_DEFINE_CLASS(TCanvas, TPersistent)
K_DEFINE_CLASS(TGraphic, TPersistent)
static void defineBitmap(TClassInfo& ci) {
    // A bitmap in a form file: its 32-bit size, then the bitmap file.
    TPropInfo p;
    p.name = "Data";
    p.kind = TPropKind::Binary;
    p.get = [](const TObject& o) {
        std::string bytes = static_cast<const TBitmap&>(o).SaveToBytes("BMP");
        std::string r;
        for (int i = 0; i < 4; ++i) r += char((bytes.size() >> (8 * i)) & 255);
        return Variant(r + bytes);
    };
    p.set = [](TObject& o, const Variant& v) {
        std::string d = v.AsString();
        if (d.size() >= 6 && d.compare(4, 2, "BM") == 0) d = d.substr(4);
        static_cast<TBitmap&>(o).LoadFromBytes(d);
    };
    ci.AddProperty(std::move(p));
}

K_DEFINE_CLASS_INIT(TBitmap, TGraphic, defineBitmap)
K_DEFINE_CLASS_INIT(TPicture, TPersistent, definePicture)

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

TFont::TFont() = default;

void TFont::SetName(const std::string& n) {
    if (n == name_) return;
    name_ = n;
    Changed();
}

void TFont::SetSize(int s) {
    if (s == size_) return;
    size_ = s;
    Changed();
}

int TFont::Height() const {
    return -(size_ * screenDpi() + 36) / 72;
}

void TFont::SetHeight(int h) {
    int px = h < 0 ? -h : h;
    SetSize((px * 72 + screenDpi() / 2) / screenDpi());
}

void TFont::SetStyle(TFontStyles s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

void TFont::SetColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    Changed();
}

void TFont::SetPitch(TFontPitch p) {
    if (p == pitch_) return;
    pitch_ = p;
    Changed();
}

void TFont::Assign(const TPersistent* source) {
    if (auto f = dynamic_cast<const TFont*>(source)) {
        name_ = f->name_;
        size_ = f->size_;
        style_ = f->style_;
        color_ = f->color_;
        pitch_ = f->pitch_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

QFont TFont::ToQFont() const {
    QFont f(toQt(name_));
    f.setPointSize(size_ > 0 ? size_ : 8);
    f.setBold(style_ & FontStyle(fsBold));
    f.setItalic(style_ & FontStyle(fsItalic));
    f.setUnderline(style_ & FontStyle(fsUnderline));
    f.setStrikeOut(style_ & FontStyle(fsStrikeOut));
    if (pitch_ == fpFixed) f.setFixedPitch(true);
    return f;
}

void TFont::FromQFont(const QFont& f) {
    name_ = fromQt(f.family());
    size_ = f.pointSize() > 0 ? f.pointSize() : (f.pixelSize() * 72 + 48) / 96;
    style_ = (f.bold() ? FontStyle(fsBold) : 0) | (f.italic() ? FontStyle(fsItalic) : 0) |
             (f.underline() ? FontStyle(fsUnderline) : 0) |
             (f.strikeOut() ? FontStyle(fsStrikeOut) : 0);
    Changed();
}

void TBrush::SetColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    Changed();
}

void TBrush::SetStyle(TBrushStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

void TBrush::Assign(const TPersistent* source) {
    if (auto b = dynamic_cast<const TBrush*>(source)) {
        color_ = b->color_;
        style_ = b->style_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

QBrush TBrush::ToQBrush() const {
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(ColorToQColor(color_), styles[style_]);
}

void TPen::SetColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    Changed();
}

void TPen::SetWidth(int w) {
    if (w == width_) return;
    width_ = w;
    Changed();
}

void TPen::SetStyle(TPenStyle s) {
    if (s == style_) return;
    style_ = s;
    Changed();
}

void TPen::Assign(const TPersistent* source) {
    if (auto p = dynamic_cast<const TPen*>(source)) {
        color_ = p->color_;
        width_ = p->width_;
        style_ = p->style_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

QPen TPen::ToQPen() const {
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                          Qt::SolidLine};
    QPen p(ColorToQColor(color_));
    p.setWidth(width_);
    p.setStyle(styles[style_]);
    return p;
}

// --- canvas ---

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), brush_(std::make_unique<TBrush>()),
      pen_(std::make_unique<TPen>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Bind(QPainter* painter, QImage* image) {
    painter_ = painter;
    image_ = image;
}

void TCanvas::applyPen() {
    if (painter_) painter_->setPen(pen_->ToQPen());
}

void TCanvas::applyBrush() {
    if (painter_) painter_->setBrush(brush_->ToQBrush());
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    if (painter_) {
        applyPen();
        painter_->drawLine(penPos_.X, penPos_.Y, x, y);
    }
    penPos_ = {x, y};
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!painter_) return;
    applyPen();
    applyBrush();
    painter_->drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    if (!painter_) return;
    applyPen();
    applyBrush();
    painter_->drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), x3 / 2.0, y3 / 2.0);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!painter_) return;
    applyPen();
    applyBrush();
    painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TCanvas::FillRect(const TRect& r) {
    if (painter_)
        painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), brush_->ToQBrush());
}

void TCanvas::FrameRect(const TRect& r) {
    if (!painter_) return;
    painter_->setPen(ColorToQColor(brush_->Color()));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (!painter_) return;
    painter_->setFont(font_->ToQFont());
    QFontMetrics fm(font_->ToQFont());
    QRect box(x, y, fm.horizontalAdvance(toQt(text)), fm.height());
    if (brush_->Style() != bsClear) painter_->fillRect(box, brush_->ToQBrush());
    painter_->setPen(ColorToQColor(font_->Color()));
    painter_->drawText(x, y + fm.ascent(), toQt(text));
    penPos_ = {x + box.width(), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    if (!painter_) return;
    painter_->save();
    QRect clip(r.Left, r.Top, r.Width(), r.Height());
    painter_->setClipRect(clip);
    if (brush_->Style() != bsClear) painter_->fillRect(clip, brush_->ToQBrush());
    painter_->setFont(font_->ToQFont());
    painter_->setPen(ColorToQColor(font_->Color()));
    QFontMetrics fm(font_->ToQFont());
    painter_->drawText(x, y + fm.ascent(), toQt(text));
    painter_->restore();
}

int TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(font_->ToQFont()).horizontalAdvance(toQt(text));
}

int TCanvas::TextHeight(const std::string&) const {
    return QFontMetrics(font_->ToQFont()).height();
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (painter_ && graphic && !graphic->Empty()) painter_->drawImage(x, y, graphic->Image());
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic* graphic) {
    if (painter_ && graphic && !graphic->Empty())
        painter_->drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), graphic->Image());
}

TColor TCanvas::Pixels(int x, int y) const {
    if (!image_ || !image_->valid(x, y)) return clNone;
    return QColorToColor(image_->pixelColor(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (!painter_) return;
    painter_->setPen(ColorToQColor(c));
    painter_->drawPoint(x, y);
}

// --- pictures ---

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

void TGraphic::SetImage(const QImage& img) {
    image_ = img;
    Changed();
}

void TGraphic::LoadFromFile(std::string_view fileName) {
    QImageReader reader(QString::fromStdString(osPath(fileName)));
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull())
        throw EInvalidGraphic("Cannot load picture \"" + std::string(fileName) +
                              "\": " + fromQt(reader.errorString()));
    SetImage(img);
}

void TGraphic::SaveToFile(std::string_view fileName) const {
    QImageWriter writer(QString::fromStdString(osPath(fileName)));
    if (!writer.write(image_))
        throw EInvalidGraphic("Cannot save picture \"" + std::string(fileName) +
                              "\": " + fromQt(writer.errorString()));
}

void TGraphic::LoadFromBytes(const std::string& bytes) {
    QImage img;
    if (!bytes.empty() &&
        !img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
        throw EInvalidGraphic("Unknown picture format");
    SetImage(img);
}

std::string TGraphic::SaveToBytes(const char* format) const {
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    image_.save(&buf, format);
    return std::string(data.constData(), size_t(data.size()));
}

void TGraphic::Assign(const TPersistent* source) {
    if (auto g = dynamic_cast<const TGraphic*>(source)) {
        SetImage(g->image_);
        return;
    }
    if (auto p = dynamic_cast<const TPicture*>(source)) {
        SetImage(p->Graphic() ? p->Graphic()->Image() : QImage());
        return;
    }
    TPersistent::Assign(source);
}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
    endPaint();
}

void TBitmap::endPaint() {
    if (canvas_) canvas_->Bind(nullptr);
    if (painter_) painter_->end();
    painter_.reset();
}

void TBitmap::SetSize(int w, int h) {
    endPaint();
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, image_);
    }
    image_ = img;
    Changed();
}

void TBitmap::SetWidth(int w) {
    SetSize(w, Height());
}
void TBitmap::SetHeight(int h) {
    SetSize(Width(), h);
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>();
    if (!painter_ && !image_.isNull()) {
        if (image_.format() != QImage::Format_RGB32 && image_.format() != QImage::Format_ARGB32)
            image_ = image_.convertToFormat(QImage::Format_ARGB32);
        painter_ = std::make_unique<QPainter>(&image_);
        canvas_->Bind(painter_.get(), &image_);
    }
    return canvas_.get();
}

void TBitmap::Assign(const TPersistent* source) {
    endPaint();
    TGraphic::Assign(source);
}

void TBitmap::LoadFromFile(std::string_view fileName) {
    endPaint();
    TGraphic::LoadFromFile(fileName);
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::changed() {
    if (OnChange) OnChange(this);
}

TBitmap* TPicture::Bitmap() {
    if (!graphic_) {
        graphic_ = std::make_unique<TBitmap>();
        graphic_->OnChange = [this](TObject*) { changed(); };
    }
    return graphic_.get();
}

void TPicture::SetGraphic(const TGraphic* g) {
    if (!g || g->Empty()) {
        graphic_.reset();
        changed();
        return;
    }
    Bitmap()->Assign(g);
}

void TPicture::LoadFromFile(std::string_view fileName) {
    Bitmap()->LoadFromFile(fileName);
}

void TPicture::SaveToFile(std::string_view fileName) const {
    if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
        return;
    }
    if (auto p = dynamic_cast<const TPicture*>(source)) {
        SetGraphic(p->Graphic());
        return;
    }
    if (auto g = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(g);
        return;
    }
    TPersistent::Assign(source);
}

void TPicture::ReadData(const std::string& data) {
    // A length-prefixed class name ("TBitmap", "TJPEGImage", ...), then the data;
    // a bitmap's data begins with its 32-bit size.
    if (data.empty()) {
        SetGraphic(nullptr);
        return;
    }
    size_t n = static_cast<unsigned char>(data[0]);
    if (n + 1 > data.size()) throw EInvalidGraphic("Invalid picture data");
    std::string cls = data.substr(1, n);
    std::string bytes = data.substr(n + 1);
    if (SameText(cls, "TBitmap") && bytes.size() >= 4 && bytes.compare(4, 2, "BM") == 0)
        bytes = bytes.substr(4);
    Bitmap()->LoadFromBytes(bytes);
}

std::string TPicture::WriteData() const {
    if (!graphic_ || graphic_->Empty()) return {};
    std::string bytes = graphic_->SaveToBytes("BMP");
    uint32_t size = uint32_t(bytes.size());
    std::string r;
    r += char(7);
    r += "TBitmap";
    for (int i = 0; i < 4; ++i) r += char((size >> (8 * i)) & 255);
    return r + bytes;
}
