#include "shell/controls/Gradpanl.h"

#include "platform/controls/ClassFactory.h"
#include "platform/vcl/TypInfo.h"

#include <cstdlib>
#include <QPainter>

namespace {

// Multiply, then divide rounding to nearest (halves away from zero).
int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = (long long)a * b;
    long long ap = std::llabs(p), ac = std::llabs((long long)c);
    long long q = (ap + ac / 2) / ac;
    return int((p < 0) != (c < 0) ? -q : q);
}

void defineGradient(TClassInfo& ci) {
    using namespace vclprop;
    ColorProp(ci, "BeginColor", &TgradientPanel::BeginColor, &TgradientPanel::SetBeginColor);
    ColorProp(ci, "EndColor", &TgradientPanel::EndColor, &TgradientPanel::SetEndColor);
    SetComponentFactory<TgradientPanel>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TgradientPanel, TCustomPanel, defineGradient)

TgradientPanel::TgradientPanel(TComponent* owner) : TCustomPanel(owner) {
    SetBounds(Left(), Top(), 377, 121);
}

void TgradientPanel::SetBeginColor(TColor c) {
    if (c == beginColor_) return;
    beginColor_ = c;
    Invalidate();
}

void TgradientPanel::SetEndColor(TColor c) {
    if (c == endColor_) return;
    endColor_ = c;
    Invalidate();
}

std::array<TColor, 256> TgradientPanel::ColorTable() const {
    const TColor b = ColorToRGB(beginColor_), e = ColorToRGB(endColor_);
    const int br = GetRValue(b), bg = GetGValue(b), bb = GetBValue(b);
    const int dr = GetRValue(e) - br, dg = GetGValue(e) - bg, db = GetBValue(e) - bb;
    std::array<TColor, 256> t{};
    for (int i = 0; i < 256; ++i)
        // Each channel's sum is kept in one byte, as RGB takes it.
        t[size_t(i)] = RGB(br + mulDiv(dr, i, numColors_ - 1), bg + mulDiv(dg, i, numColors_ - 1),
                           bb + mulDiv(db, i, numColors_ - 1));
    return t;
}

void TgradientPanel::Paint() {
    const auto table = ColorTable();
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    QImage bmp(w, h, QImage::Format_RGB32);
    {
        QPainter bp(&bmp);
        for (int i = 0; i <= numColors_; ++i) {
            int x0 = w * i / numColors_, x1 = w * (i + 1) / numColors_;
            if (x1 > x0) bp.fillRect(x0, 0, x1 - x0, h, ColorToQColor(table[size_t(i)]));
        }
    }
    TCanvas* cv = Canvas();
    if (cv->Painter()) cv->Painter()->drawImage(0, 0, bmp);
    cv->Font()->Assign(Font());
    cv->Brush()->SetStyle(bsClear);
    cv->TextOut(4, (h - cv->TextHeight("W")) / 2, Caption());
    cv->Brush()->SetStyle(bsSolid);
}
