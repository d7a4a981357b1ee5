#include "shell/controls/QVMyHint.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/shell_controls/ShellControlsTestSupport.h"

#include <gtest/gtest.h>
#include <QFontMetrics>

namespace {

void fill(TStringList& s, std::initializer_list<const char*> l) {
    for (const char* x : l) s.Add(x);
}

bool hasColour(const QImage& img, TColor c, int x0, int x1) {
    for (int x = x0; x < x1 && x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (PixelAt(img, x, y) == c) return true;
    return false;
}

} // namespace

TEST(HintBox, MarkupRunsCarryTheirStateAcrossLines) {
    const TColor grey = 8421504;
    struct Case {
        std::vector<const char*> in;
        std::vector<THintRun> runs;
    } cases[] = {
        {{"*width*=[liczba]"},
         {{0, "width", true, clWindowText},
          {0, "=", false, clWindowText},
          {0, "[liczba]", false, grey}}},
        {{">URL>: adres"}, {{0, "URL", false, clHighlight}, {0, ": adres", false, clWindowText}}},
        // An open "*" and ">" go on into the next line.
        {{"*a>b", "c*>d"},
         {{0, "a", true, clWindowText},
          {0, "b", true, clHighlight},
          {1, "c", true, clHighlight},
          {1, "d", false, clWindowText}}},
        {{"[x", "y]z"},
         {{0, "[x", false, grey}, {1, "y]", false, grey}, {1, "z", false, clWindowText}}},
    };
    for (const auto& c : cases) {
        TStringList s;
        for (const char* x : c.in) s.Add(x);
        EXPECT_EQ(HintRuns(s), c.runs) << c.in[0];
    }
}

TEST(HintBox, PaintsTheTwoLinesAndSizesItself) {
    auto* f = new TForm(nullptr);
    f->SetBounds(0, 0, 400, 200);
    auto* h = new TQVMyHint(f);
    h->SetParent(f);
    EXPECT_EQ(h->Color(), 13828095);
    EXPECT_EQ(h->Width(), 50);
    EXPECT_EQ(h->Height(), 18);
    EXPECT_TRUE(h->AutoSize());
    TStringList rows;
    fill(rows, {"*width*=[liczba]", ">URL>: adres"});
    h->SetHintRows(&rows);
    f->Show();
    QImage img = Shot(h);
    // The widest line becomes the caption and gives the size.
    EXPECT_EQ(h->Caption(), "*width*=[liczba]");
    QFontMetrics fm(h->Font()->ToQFont());
    EXPECT_EQ(h->Width(), fm.horizontalAdvance(QString("*width*=[liczba]")) + 20);
    EXPECT_EQ(h->Height(), fm.height() * 2 + 2);
    img = Shot(h);
    ASSERT_EQ(img.width(), h->Width());
    // Yellow inside, the black frame at the edges.
    EXPECT_EQ(PixelAt(img, 0, 5), clBlack);
    EXPECT_EQ(PixelAt(img, 5, 0), clBlack);
    EXPECT_EQ(PixelAt(img, h->Width() - 1, 5), clBlack);
    EXPECT_EQ(PixelAt(img, 5, h->Height() - 1), clBlack);
    EXPECT_EQ(PixelAt(img, h->Width() - 3, 3), 13828095);
    // Grey brackets on the first line, the highlight colour on the second.
    QImage first = img.copy(0, 1, img.width(), fm.height() - 1);
    QImage second = img.copy(0, fm.height() + 1, img.width(), fm.height() - 1);
    EXPECT_TRUE(hasColour(first, 8421504, 0, first.width()));
    EXPECT_FALSE(hasColour(first, ColorToRGB(clHighlight), 0, first.width()));
    EXPECT_TRUE(hasColour(second, ColorToRGB(clHighlight), 0, second.width()));
    EXPECT_FALSE(hasColour(second, 8421504, 0, second.width()));
    f->Free();
}

TEST(HintBox, EmptyBoxIsTwentyByTwo) {
    auto* f = new TForm(nullptr);
    auto* h = new TQVMyHint(f);
    h->SetParent(f);
    f->Show();
    h->Repaint();
    Shot(h);
    EXPECT_EQ(h->Width(), 20);
    EXPECT_EQ(h->Height(), 2);
    f->Free();
}

TEST(HintBox, AcceleratorFocusesTheFocusControl) {
    auto* f = new TForm(nullptr);
    auto* h = new TQVMyHint(f);
    h->SetParent(f);
    auto* e = new TEdit(f);
    e->SetParent(f);
    e->SetTop(40);
    TStringList rows;
    fill(rows, {"&Nazwa"});
    h->SetHintRows(&rows);
    f->Show();
    QApplication::setActiveWindow(f->Widget());
    Shot(h);
    EXPECT_EQ(h->Caption(), "&Nazwa");
    // No focus control: nothing is consumed.
    EXPECT_FALSE(h->DialogChar('n'));
    h->SetFocusControl(e);
    EXPECT_FALSE(h->DialogChar('x'));
    EXPECT_TRUE(h->DialogChar('n'));
    QApplication::processEvents();
    EXPECT_TRUE(e->Focused());
    h->SetEnabled(false);
    EXPECT_FALSE(h->DialogChar('N'));
    // The reference goes with the control.
    e->Free();
    EXPECT_EQ(h->FocusControl(), nullptr);
    f->Free();
}
