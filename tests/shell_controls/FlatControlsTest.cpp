#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"
#include "shell/controls/Gradpanl.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/controls/PageControlEx.h"
#include "shell/controls/QVFlatMemo.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/controls/RFlatEdit.h"
#include "tests/shell_controls/ShellControlsTestSupport.h"

#include <gtest/gtest.h>
#include <QFontMetrics>

namespace {

struct Form {
    TForm* f = new TForm(nullptr);
    Form() { f->SetBounds(0, 0, 500, 400); }
    ~Form() { f->Free(); }
    template <class C> C* add(int l, int t, int w, int h) {
        auto* c = new C(f);
        c->SetParent(f);
        c->SetBounds(l, t, w, h);
        return c;
    }
};

// Flat: the outer two rings in the dialog colour, the third in the window colour.
void expectFlat(const QImage& img) {
    EXPECT_EQ(PixelAt(img, 0, 0), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(img, 1, img.height() / 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(img, img.width() - 1, img.height() - 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(img, 2, img.height() / 2), ColorToRGB(clWindow));
}

// Sunken: shadow at the top left, highlight at the bottom right, the inner
// edge on the right in the light 3-D colour.
void expectSunken(const QImage& img) {
    EXPECT_EQ(PixelAt(img, 0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(img, img.width() - 1, img.height() - 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(img, 1, img.height() / 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(img, img.width() - 2, img.height() / 2), ColorToRGB(cl3DLight));
    EXPECT_EQ(PixelAt(img, 2, img.height() / 2), ColorToRGB(clWindow));
}

} // namespace

TEST(FlatComboBox, CreationDefaults) {
    Form t;
    auto* c = new TRFlatComboBox(t.f);
    EXPECT_FALSE(c->Ctl3D());
    EXPECT_FALSE(c->ParentCtl3D());
    EXPECT_FALSE(c->MouseInControl());
    EXPECT_EQ(c->Color(), clWindow);
}

TEST(FlatComboBox, HeightFollowsTheFontAfterLoadingAndOnFontChanges) {
    Form t;
    auto* c = t.add<TRFlatComboBox>(10, 10, 120, 25);
    c->BeginLoading();
    c->Loaded();
    const int h8 = QFontMetrics(c->Font()->ToQFont()).height();
    EXPECT_EQ(c->Height(), h8 + 6);
    c->Font()->SetSize(10);
    const int h10 = QFontMetrics(c->Font()->ToQFont()).height();
    EXPECT_GT(h10, h8);
    EXPECT_EQ(c->Height(), h10 + 6);
}

TEST(FlatComboBox, HoverAndFocusRaiseTheFrame) {
    Form t;
    auto* c = t.add<TRFlatComboBox>(10, 10, 120, 25);
    auto* other = t.add<TEdit>(10, 60, 120, 25);
    t.f->Show();
    QApplication::setActiveWindow(t.f->Widget());
    other->SetFocus();
    QApplication::processEvents();
    expectFlat(Shot(c));
    SendEnter(c);
    EXPECT_TRUE(c->MouseInControl());
    expectSunken(Shot(c));
    SendLeave(c);
    EXPECT_FALSE(c->MouseInControl());
    expectFlat(Shot(c));
    c->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(c->Focused());
    expectSunken(Shot(c));
    // While focused the mouse changes nothing; leaving the control clears it.
    SendEnter(c);
    EXPECT_FALSE(c->MouseInControl());
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(c->MouseInControl());
    expectFlat(Shot(c));
}

TEST(FlatComboBox, DisabledIsDialogColouredAndIgnoresTheMouse) {
    Form t;
    auto* c = t.add<TRFlatComboBox>(10, 10, 120, 25);
    t.f->Show();
    c->SetEnabled(false);
    EXPECT_EQ(c->Color(), clBtnFace);
    SendEnter(c);
    EXPECT_FALSE(c->MouseInControl());
    expectFlat(Shot(c));
    c->SetEnabled(true);
    EXPECT_EQ(c->Color(), clWindow);
}

TEST(FlatMemo, SameFrameAndColours) {
    Form t;
    auto* m = t.add<TQVFlatMemo>(10, 10, 150, 80);
    auto* other = t.add<TEdit>(10, 100, 120, 25);
    t.f->Show();
    QApplication::setActiveWindow(t.f->Widget());
    other->SetFocus();
    QApplication::processEvents();
    expectFlat(Shot(m));
    SendEnter(m);
    EXPECT_TRUE(m->MouseInControl());
    expectSunken(Shot(m));
    SendLeave(m);
    expectFlat(Shot(m));
    m->SetEnabled(false);
    EXPECT_EQ(m->Color(), clBtnFace);
    SendEnter(m);
    EXPECT_FALSE(m->MouseInControl());
}

TEST(GradientPanel, DefaultsAndTable) {
    Form t;
    auto* g = new TgradientPanel(t.f);
    EXPECT_EQ(g->Width(), 377);
    EXPECT_EQ(g->Height(), 121);
    EXPECT_EQ(g->BeginColor(), clBtnShadow);
    EXPECT_EQ(g->EndColor(), clSilver);
    EXPECT_EQ(g->NumColors(), 255);
    g->SetBeginColor(RGB(0, 0, 0));
    g->SetEndColor(RGB(255, 127, 10));
    auto table = g->ColorTable();
    EXPECT_EQ(table[0], RGB(0, 0, 0));
    EXPECT_EQ(table[254], RGB(255, 127, 10));
    // Half way, rounded to nearest: 127.5 -> 128, 63.5 -> 64, 5.
    EXPECT_EQ(table[127], RGB(128, 64, 5));
    // Entry 255 runs one step past the end colour, each channel kept in a byte.
    EXPECT_EQ(table[255], RGB(0, 128, 10));
}

TEST(GradientPanel, PaintsFirstMiddleAndLastColours) {
    Form t;
    auto* g = t.add<TgradientPanel>(0, 0, 400, 40);
    g->SetBeginColor(clHighlight);
    g->SetEndColor(clSilver);
    g->SetCaption("");
    t.f->Show();
    QImage img = Shot(g);
    const TColor b = ColorToRGB(clHighlight), e = ColorToRGB(clSilver);
    auto channel = [](int from, int to, int i) {
        return from + int(std::lround((to - from) * i / 254.0));
    };
    auto expected = [&](int i) {
        return RGB(channel(GetRValue(b), GetRValue(e), i), channel(GetGValue(b), GetGValue(e), i),
                   channel(GetBValue(b), GetBValue(e), i));
    };
    EXPECT_EQ(PixelAt(img, 0, 20), b);
    EXPECT_EQ(PixelAt(img, 399, 20), e);
    // x = 200 lies in band 128 (400 * 128 / 255 = 200).
    EXPECT_EQ(PixelAt(img, 200, 20), expected(128));
}

TEST(GradientPanel, CaptionAtTheLeftInThePanelFont) {
    Form t;
    auto* g = t.add<TgradientPanel>(0, 0, 300, 30);
    g->SetBeginColor(clWhite);
    g->SetEndColor(clWhite);
    g->Font()->SetColor(clBlack);
    g->SetCaption("Tytul");
    t.f->Show();
    QImage img = Shot(g);
    int leftmost = -1;
    for (int x = 0; x < 60 && leftmost < 0; ++x)
        for (int y = 0; y < 30; ++y)
            if (PixelAt(img, x, y) != clWhite) {
                leftmost = x;
                break;
            }
    // x = 4, less a pixel of smoothing at the glyph's edge.
    EXPECT_GE(leftmost, 3);
    EXPECT_LE(leftmost, 7);
}

TEST(HoverButton, HoverChangesBackgroundAndWithHighLightTheFont) {
    Form t;
    auto* plain = t.add<TQVKvTBB97>(0, 0, 60, 22);
    auto* lit = t.add<TQVKvTBB97>(60, 0, 60, 22);
    lit->SetHighLight(true);
    t.f->Show();
    SendEnter(plain);
    EXPECT_TRUE(plain->Opaque());
    EXPECT_EQ(plain->Color(), TQVKvTBB97::HoverColor);
    EXPECT_EQ(plain->Font()->Color(), clWindowText);
    EXPECT_EQ(plain->Font()->Style(), 0u);
    // The toolbar button's own hover look is replaced.
    EXPECT_FALSE(plain->MouseInside());
    EXPECT_EQ(PixelAt(Shot(plain), 30, 11), TQVKvTBB97::HoverColor);
    SendLeave(plain);
    EXPECT_FALSE(plain->Opaque());
    EXPECT_EQ(plain->Color(), clMenu);

    SendEnter(lit);
    EXPECT_EQ(lit->Font()->Color(), clBlue);
    EXPECT_EQ(lit->Font()->Style(), FontStyle(fsUnderline));
    SendLeave(lit);
    EXPECT_EQ(lit->Font()->Color(), clWindowText);
    EXPECT_EQ(lit->Font()->Style(), 0u);

    lit->SetEnabled(false);
    SendEnter(lit);
    EXPECT_FALSE(lit->Opaque());
}

TEST(HoverButton, HighLightBackgroundIsSharedByEveryButton) {
    Form t;
    auto* a = new TQVKvTBB97(t.f);
    auto* b = new TQVKvTBB97(t.f);
    EXPECT_EQ(a->HighLightBackground(), 13162973);
    a->SetHighLightBackground(255);
    EXPECT_EQ(b->HighLightBackground(), 255);
    SetPropValue(*b, "HighLightBackground", Variant(13162973));
    EXPECT_EQ(a->HighLightBackground(), 13162973);
}

TEST(MarkupButton, CarriesItsTagName) {
    Form t;
    auto* b = new TmyToolBarButton(t.f);
    SetPropValue(*b, "TagName", Variant(std::string("<b>|</b>")));
    EXPECT_EQ(b->TagName(), "<b>|</b>");
    EXPECT_TRUE(b->InheritsFrom(TToolbarButton97::StaticClassInfo()));
}

TEST(PageControls, DisplayRectanglesAreTrimmed) {
    Form t;
    auto* plain = t.add<TPageControl>(0, 0, 300, 200);
    auto* ex = t.add<TPageControlEx>(0, 0, 300, 200);
    auto* top = t.add<TPageControlTop>(0, 0, 300, 200);
    for (TPageControl* pc : std::initializer_list<TPageControl*>{plain, ex, top}) {
        auto* s = new TTabSheet(t.f);
        s->SetPageControl(pc);
        s->SetCaption("Strona");
    }
    const TRect base = plain->DisplayRect();
    const TRect r = ex->DisplayRect();
    EXPECT_EQ(r, Rect(0, -2, 301, base.Bottom));
    const TRect q = top->DisplayRect();
    EXPECT_EQ(q, Rect(2, base.Top - 4, 300, 199));
    // The sheets fill the trimmed area.
    EXPECT_EQ(ex->Pages(0)->BoundsRect(), r);
    EXPECT_EQ(top->Pages(0)->BoundsRect(), q);
}
