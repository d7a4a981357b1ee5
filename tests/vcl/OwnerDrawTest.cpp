#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>
#include <map>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>

namespace {

struct Drawn {
    TRect rect;
    TOwnerDrawState state = 0;
};

void paintNow(QWidget* w) {
    QApplication::processEvents();
    (void)w->grab();
}

} // namespace

TEST(OwnerDraw, ListBoxFixedItemsGetTheirRectangleAndState) {
    auto* f = new TForm(nullptr);
    auto* l = new TListBox(f);
    l->SetParent(f);
    l->SetBounds(0, 0, 150, 120);
    l->Items()->SetCommaText("a,b,c");
    std::map<int, Drawn> drawn;
    l->OnDrawItem = [&](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) {
        EXPECT_EQ(c, l);
        drawn[i] = {r, st};
        l->Canvas()->FillRect(r);
    };
    // The standard style draws as Qt does and calls nothing.
    f->Show();
    paintNow(l->Widget());
    EXPECT_TRUE(drawn.empty());
    l->SetStyle(lbOwnerDrawFixed);
    l->SetItemHeight(20);
    l->SetItemIndex(1);
    paintNow(static_cast<QListWidget*>(l->Widget())->viewport());
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].rect.Top, i * 20) << i;
        EXPECT_EQ(drawn[i].rect.Height(), 20) << i;
        EXPECT_EQ(drawn[i].rect.Left, 0) << i;
        EXPECT_EQ(l->ItemRect(i).Height(), 20) << i;
    }
    EXPECT_TRUE(drawn[1].state & odSelected);
    EXPECT_FALSE(drawn[0].state & odSelected);
    f->Free();
}

TEST(OwnerDraw, ListBoxVariableHeightsComeFromOnMeasureItem) {
    auto* f = new TForm(nullptr);
    auto* l = new TListBox(f);
    l->SetParent(f);
    l->SetBounds(0, 0, 150, 150);
    l->Items()->SetCommaText("a,b,c");
    l->OnMeasureItem = [](TWinControl*, int i, int& h) { h = 10 + 5 * i; };
    std::map<int, TRect> rects;
    l->OnDrawItem = [&](TWinControl*, int i, const TRect& r, TOwnerDrawState) { rects[i] = r; };
    l->SetStyle(lbOwnerDrawVariable);
    f->Show();
    paintNow(static_cast<QListWidget*>(l->Widget())->viewport());
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], Rect(rects[0].Left, 0, rects[0].Right, 10));
    EXPECT_EQ(rects[1].Top, 10);
    EXPECT_EQ(rects[1].Height(), 15);
    EXPECT_EQ(rects[2].Top, 25);
    EXPECT_EQ(rects[2].Height(), 20);
    f->Free();
}

TEST(OwnerDraw, ComboDrawsItsFaceAndItsListItems) {
    auto* f = new TForm(nullptr);
    auto* c = new TComboBox(f);
    c->SetParent(f);
    c->SetBounds(0, 0, 150, 24);
    c->Items()->SetCommaText("jeden,dwa");
    c->SetStyle(csOwnerDrawFixed);
    c->SetItemHeight(18);
    c->SetItemIndex(1);
    std::vector<std::pair<int, TOwnerDrawState>> calls;
    std::map<int, TRect> listRects;
    c->OnDrawItem = [&](TWinControl*, int i, const TRect& r, TOwnerDrawState st) {
        calls.push_back({i, st});
        if (!(st & odComboBoxEdit)) listRects[i] = r;
    };
    f->Show();
    paintNow(c->Widget());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().first, 1);
    EXPECT_TRUE(calls.back().second & odComboBoxEdit);
    calls.clear();
    c->SetDroppedDown(true);
    QAbstractItemView* view = static_cast<QComboBox*>(c->Widget())->view();
    paintNow(view->viewport());
    c->SetDroppedDown(false);
    ASSERT_EQ(listRects.size(), 2u);
    EXPECT_EQ(listRects[0].Height(), 18);
    EXPECT_EQ(listRects[1].Top, listRects[0].Bottom);
    // Back to a standard style: Qt draws again.
    c->SetStyle(csDropDownList);
    calls.clear();
    paintNow(c->Widget());
    EXPECT_TRUE(calls.empty());
    f->Free();
}
