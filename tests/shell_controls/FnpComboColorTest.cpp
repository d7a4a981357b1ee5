#include "shell/controls/FnpComboColor.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"
#include "tests/shell_controls/ShellControlsTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<TColor> colours(const TFnpComboColor* c) {
    std::vector<TColor> v;
    for (int i = 0; i < c->Items()->Count(); ++i) v.push_back(c->ItemColor(i));
    return v;
}

std::vector<std::string> names(const TFnpComboColor* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->Items()->Count(); ++i) v.push_back(c->Items()->Strings(i));
    return v;
}

struct ComboForm {
    TForm* f = new TForm(nullptr);
    TFnpComboColor* c = new TFnpComboColor(f);
    ComboForm() { c->SetParent(f); }
    ~ComboForm() { f->Free(); }
};

} // namespace

TEST(ColourCombo, Defaults) {
    ComboForm t;
    EXPECT_EQ(t.c->ColorWidth(), 18);
    EXPECT_EQ(t.c->SortBy(), ccsUnsorted);
    EXPECT_EQ(t.c->Version(), "1.00.00");
    EXPECT_EQ(t.c->Style(), csOwnerDrawFixed);
    SetPropValue(*t.c, "Version", Variant(std::string("9")));
    EXPECT_EQ(GetPropValue(*t.c, "Version").AsString(), "1.00.00");
    EXPECT_EQ(t.c->GetSelectedColor(), -1);
}

TEST(ColourCombo, AddColorKeepsTheSortOrder) {
    struct Case {
        TSortBy by;
        std::vector<TColor> colours;
        std::vector<std::string> names;
    } cases[] = {
        {ccsUnsorted, {255, 0, 65280}, {"red", "black", "lime"}},
        {ccsColor, {0, 255, 65280}, {"black", "red", "lime"}},
        {ccsText, {0, 65280, 255}, {"black", "lime", "red"}},
    };
    for (const auto& k : cases) {
        ComboForm t;
        t.c->SetSortBy(k.by);
        t.c->AddColor("red", 255);
        t.c->AddColor("black", 0);
        t.c->AddColor("lime", 65280);
        EXPECT_EQ(colours(t.c), k.colours) << int(k.by);
        EXPECT_EQ(names(t.c), k.names) << int(k.by);
    }
}

TEST(ColourCombo, TextOrderIgnoresLetterCase) {
    ComboForm t;
    t.c->SetSortBy(ccsText);
    t.c->AddColor("navy", 1);
    t.c->AddColor("Aqua", 2);
    t.c->AddColor("BLUE", 3);
    EXPECT_EQ(names(t.c), (std::vector<std::string>{"Aqua", "BLUE", "navy"}));
}

TEST(ColourCombo, SelectionByColourAndASortKeepingIt) {
    ComboForm t;
    t.c->AddColor("red", 255);
    t.c->AddColor("black", 0);
    t.c->AddColor("lime", 65280);
    t.c->SetSelectedColor(0);
    EXPECT_EQ(t.c->ItemIndex(), 1);
    EXPECT_EQ(t.c->GetSelectedColor(), 0);
    // A colour no item has changes nothing.
    t.c->SetSelectedColor(12345);
    EXPECT_EQ(t.c->ItemIndex(), 1);
    t.c->SetSortBy(ccsText);
    EXPECT_EQ(names(t.c), (std::vector<std::string>{"black", "lime", "red"}));
    EXPECT_EQ(t.c->ItemIndex(), 0);
    EXPECT_EQ(t.c->GetSelectedColor(), 0);
    t.c->SetSelectedColor(255);
    t.c->SetSortBy(ccsColor);
    EXPECT_EQ(colours(t.c), (std::vector<TColor>{0, 255, 65280}));
    EXPECT_EQ(t.c->GetSelectedColor(), 255);
    EXPECT_EQ(t.c->ItemIndex(), 1);
    // Back to unsorted: the order stays.
    t.c->SetSortBy(ccsUnsorted);
    EXPECT_EQ(colours(t.c), (std::vector<TColor>{0, 255, 65280}));
}

TEST(ColourCombo, ColorWidthOfFourOrLessIsRefused) {
    ComboForm t;
    for (int w : {3, 4, 0, -2}) {
        t.c->SetColorWidth(w);
        EXPECT_EQ(t.c->ColorWidth(), 18) << w;
    }
    t.c->SetColorWidth(5);
    EXPECT_EQ(t.c->ColorWidth(), 5);
}

TEST(ColourCombo, FaceShowsTheSwatchOfTheSelectedColour) {
    ComboForm t;
    t.c->SetBounds(0, 0, 160, 24);
    t.c->AddColor("red", clRed);
    t.c->AddColor("blue", clBlue);
    t.c->SetItemIndex(1);
    t.f->Show();
    QImage img = Shot(t.c);
    bool blue = false, red = false;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < img.height(); ++y) {
            blue |= PixelAt(img, x, y) == clBlue;
            red |= PixelAt(img, x, y) == clRed;
        }
    EXPECT_TRUE(blue);
    EXPECT_FALSE(red);
}
