#include "mapa/MapModel.h"

#include <gtest/gtest.h>

using namespace mapa;

namespace {

TArea area(const char* shape, const char* href = "") {
    TArea a;
    a.Shape = shape;
    a.Href = href;
    return a;
}

} // namespace

TEST(MapModel, SelectionIsClearedWhenTheListIsClearedOrReplaced) {
    TMapModel m;
    EXPECT_EQ(m.MapName, "mapa1");
    EXPECT_EQ(m.SelectedArea(), -1);
    m.Add(area("r,0,0,10,10"));
    m.Add(area("r,20,20,30,30"));
    m.SetSelectedArea(1);
    m.Clear();
    EXPECT_EQ(m.SelectedArea(), -1);
    EXPECT_FALSE(m.DeleteSelected());

    m.Add(area("r,0,0,10,10"));
    m.Add(area("r,20,20,30,30"));
    m.SetSelectedArea(1);
    m.Assign({area("c,0,0,4,4")});
    EXPECT_EQ(m.SelectedArea(), -1);
    EXPECT_EQ(m.Selected(), nullptr);
    EXPECT_EQ(m.Count(), 1);
}

TEST(MapModel, EveryIndexIsBoundsChecked) {
    TMapModel m;
    m.Add(area("r,0,0,10,10", "a"));
    for (int bad : {-2, -1, 1, 7}) {
        m.SetSelectedArea(bad);
        EXPECT_EQ(m.SelectedArea(), -1) << bad;
        EXPECT_EQ(m.Area(bad), nullptr) << bad;
        EXPECT_FALSE(m.Delete(bad)) << bad;
        EXPECT_FALSE(m.Edit(bad, 0, "1,2,3,4", "x", "", "")) << bad;
        EXPECT_FALSE(m.Move(bad, 1, 1)) << bad;
    }
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.Area(0)->Href, "a");
}

TEST(MapModel, DeletingKeepsTheSelectionOnItsArea) {
    TMapModel m;
    m.Add(area("r,0,0,1,1", "a"));
    m.Add(area("r,0,0,1,1", "b"));
    m.Add(area("r,0,0,1,1", "c"));
    m.SetSelectedArea(2);
    EXPECT_TRUE(m.Delete(0));
    EXPECT_EQ(m.SelectedArea(), 1);
    EXPECT_EQ(m.Selected()->Href, "c");
    EXPECT_TRUE(m.DeleteSelected());
    EXPECT_EQ(m.SelectedArea(), -1);
    EXPECT_EQ(m.Count(), 1);
    EXPECT_EQ(m.Area(0)->Href, "b");
}

TEST(MapModel, AreasAreNormalisedWhenMade) {
    TMapModel m;
    m.Add(area("r,30,40,1,2"));
    m.Add(area("c,30,30,10,10"));
    EXPECT_EQ(m.Area(0)->Shape, "r,1,2,30,40");
    EXPECT_EQ(m.Area(1)->Shape, "c,10,10,30,30");
    EXPECT_EQ(m.Area(1)->CoordText(), "20,20,10");
}

TEST(MapModel, AreaAtPointPicksTheAreaDrawnLast) {
    TMapModel m;
    m.Add(area("r,0,0,20,20", "under"));
    m.Add(area("c,10,10,30,30", "over"));
    m.Add(area("p,100,100,120,100,110,120"));
    EXPECT_EQ(m.AreaAtPoint(15, 15, 1), 1);
    EXPECT_EQ(m.AreaAtPoint(5, 5, 1), 0);
    EXPECT_EQ(m.AreaAtPoint(50, 50, 1), -1);
    // Paint-box pixels are divided by the zoom first.
    EXPECT_EQ(m.AreaAtPoint(4 * 110, 4 * 105, 4), 2);
    EXPECT_EQ(m.AreaAtPoint(4 * 5 + 3, 4 * 5 + 3, 4), 0);
    EXPECT_EQ(m.AreaAtPoint(-1, 5, 2), -1); // left of the picture
}

TEST(MapModel, RawAreasAreNeverHitOrMoved) {
    TMapModel m;
    TArea raw = area("r,0,0,50");
    raw.Raw = true;
    m.Add(raw);
    TArea other;
    other.ShapeName = "default";
    other.Raw = true;
    m.Add(other);
    EXPECT_EQ(m.AreaAtPoint(10, 10, 1), -1);
    EXPECT_FALSE(m.Move(0, 5, 5));
    EXPECT_FALSE(m.Move(1, 5, 5));
    EXPECT_EQ(m.Area(0)->Shape, "r,0,0,50");
    EXPECT_EQ(m.Area(0)->CoordText(), "0,0,50");
    EXPECT_EQ(m.Area(1)->CoordText(), "");
    EXPECT_EQ(m.Area(1)->Letter(), 0);
    EXPECT_EQ(m.Area(1)->DialogShapeIndex(), 2);
    EXPECT_EQ(m.Area(1)->ImageIndex(), 0);
}

TEST(MapModel, MoveOffsetsAndNormalises) {
    TMapModel m;
    m.Add(area("r,1,2,30,40"));
    EXPECT_TRUE(m.Move(0, 5, -2));
    EXPECT_EQ(m.Area(0)->Shape, "r,6,0,35,38");
    EXPECT_FALSE(m.Move(0, 0, 0));
    m.Add(area("r,0,0,2147483645,5"));
    EXPECT_FALSE(m.Move(1, 1, 0)); // would leave the coordinate range
    EXPECT_EQ(m.Area(1)->Shape, "r,0,0,2147483645,5");
}

TEST(MapModel, EditRefusesBadCoordinatesButKeepsTheTexts) {
    TMapModel m;
    m.Add(area("r,1,2,30,40", "old.html"));
    EXPECT_FALSE(m.Edit(0, 0, "1,2,x,4", "new.html", "Opis", "_blank"));
    const TArea* a = m.Area(0);
    EXPECT_EQ(a->Shape, "r,1,2,30,40");
    EXPECT_EQ(a->Href, "new.html");
    EXPECT_EQ(a->Alt, "Opis");
    EXPECT_EQ(a->Target, "_blank");

    EXPECT_TRUE(m.Edit(0, 1, "10,10,5", "c.html", "", ""));
    EXPECT_EQ(a->Shape, "c,5,5,15,15");
    EXPECT_EQ(a->CoordText(), "10,10,5");
    EXPECT_EQ(a->ImageIndex(), 1);
    EXPECT_EQ(a->DialogShapeIndex(), 1);

    EXPECT_TRUE(m.Edit(0, 2, "1,2,3,4,5,6", "", "", ""));
    EXPECT_EQ(a->Shape, "p,1,2,3,4,5,6");
    EXPECT_EQ(a->ImageIndex(), 2);

    // Editing a raw area with valid coordinates makes it an ordinary one.
    TArea raw = area("r,0,0,50");
    raw.Raw = true;
    const int i = m.Add(raw);
    EXPECT_FALSE(m.Edit(i, 0, "0,0,50", "x", "", ""));
    EXPECT_TRUE(m.Area(i)->Raw);
    EXPECT_TRUE(m.Edit(i, 0, "0,0,50,50", "x", "", ""));
    EXPECT_FALSE(m.Area(i)->Raw);
    EXPECT_TRUE(m.Area(i)->Drawable());
}
