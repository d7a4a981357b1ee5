// The picture view: every picture pixel a z by z block on the mouse grid, at
// every scroll position, with the areas inverted over it; and the zoom limits.
#include "ZuvaTestSupport.h"

#include "mapa/forms/MapView.h"

namespace {

struct GridCase {
    int zoomIndex;
    QPoint scroll;
};

class ViewGrid : public ZuvaTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ViewGrid, EveryPicturePixelIsAZoomBlockAndAreasLieOnTheMouseGrid) {
    open();
    const QImage pic = pattern(200, 150);
    setPicture(pic);
    form->Editor.Map.Add(area("r,3,5,12,20", "", "", ""));
    form->SetZoomIndex(GetParam().zoomIndex);
    const int z = form->ZoomFactor();
    form->SetScrollPosition(GetParam().scroll);
    QApplication::processEvents();
    ASSERT_EQ(form->ScrollPosition(), GetParam().scroll);
    const QRect vis = form->GetVisibleRect();
    const QImage shown = view()->grab(vis).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), vis.size());
    const QImage expected = form->ViewBitmap;
    int mismatches = 0;
    for (int Y = vis.top(); Y <= vis.bottom(); ++Y)
        for (int X = vis.left(); X <= vis.right(); ++X)
            if (shown.pixel(X - vis.left(), Y - vis.top()) != expected.pixel(X / z, Y / z))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // The outline's left column is picture column 3: mouse X from 3z to 4z - 1.
    auto inverted = [&](int px, int py) {
        return expected.pixel(px, py) == ((~pic.pixel(px, py) & 0xffffffu) | 0xff000000u);
    };
    EXPECT_TRUE(inverted(3, 10));
    EXPECT_FALSE(inverted(2, 10));
    EXPECT_FALSE(inverted(4, 10));
    EXPECT_TRUE(inverted(11, 10));  // right edge: x2 - 1
    EXPECT_FALSE(inverted(12, 10));
    EXPECT_TRUE(inverted(7, 5));
    EXPECT_TRUE(inverted(7, 19));
    EXPECT_FALSE(inverted(7, 20));
    EXPECT_EQ(form->Editor.Map.AreaAtPoint(3 * z, 10 * z, z), 0);
    EXPECT_EQ(form->Editor.Map.AreaAtPoint(3 * z - 1, 10 * z, z), -1);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ViewGrid,
                         ::testing::Values(GridCase{2, {0, 0}}, GridCase{2, {13, 7}},
                                           GridCase{3, {0, 0}}, GridCase{3, {13, 7}},
                                           GridCase{3, {101, 251}}));

TEST(BlitSource, CoversTheVisiblePartWithAMarginAndStaysInThePicture) {
    EXPECT_EQ(mapa::BlitSource(QRect(QPoint(100, 0), QPoint(500, 99)), 4, QSize(200, 200)),
              QRect(24, 0, 103, 26));
    EXPECT_EQ(mapa::BlitSource(QRect(QPoint(0, 0), QPoint(799, 639)), 8, QSize(100, 80)),
              QRect(0, 0, 100, 80));
    EXPECT_TRUE(mapa::BlitSource(QRect(QPoint(0, 0), QPoint(10, 10)), 1, QSize(0, 0)).isEmpty());
}

TEST_F(ZuvaTest, ZoomStopsAtItsEnds) {
    open();
    setPicture(pattern(20, 10));
    form->SetZoomIndex(3);
    form->ZoomIn();
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 3);
    EXPECT_EQ(form->ZoomFactor(), 8);
    EXPECT_EQ(form->Bild->Width(), 160);
    form->SetZoomIndex(0);
    form->ZoomOut();
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(form->ZoomFactor(), 1);
    form->ZoomIn();
    EXPECT_EQ(form->ZoomFactor(), 2);
    EXPECT_EQ(form->Bild->Height(), 20);
}

TEST_F(ZuvaTest, SelectedAreaIsFilledOthersOutlined) {
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    mapa::TMapModel map;
    map.Add(area("r,1,1,5,5", "", "", ""));
    map.Add(area("r,6,6,9,9", "", "", ""));
    map.SetSelectedArea(1);
    const QImage v = mapa::RenderViewBitmap(img, map);
    EXPECT_EQ(qRed(v.pixel(1, 1)), 0);   // outline
    EXPECT_EQ(qRed(v.pixel(2, 2)), 255); // hollow inside
    EXPECT_EQ(qRed(v.pixel(7, 7)), 0);   // selected: inside inverted
    EXPECT_EQ(qRed(v.pixel(9, 9)), 255);
}

TEST_F(ZuvaTest, PicturesLoadAsGifAndJpegAndAFileThatIsNoPictureIsReported) {
    open();
    QImage img = pattern(30, 20);
    ASSERT_TRUE(img.save(QString::fromStdString(tmp / "a.jpg"), "JPEG"));
    TempFolder::write(tmp / "bad.gif", "not a picture");
    EXPECT_TRUE(form->LoadPicture(programPath(tmp / "a.jpg")));
    EXPECT_EQ(form->PictureBitmap.size(), QSize(30, 20));
    EXPECT_FALSE(form->LoadPicture(programPath(tmp / "bad.gif")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(w("Nie można wczytać obrazka!"), 0), 0u);
    EXPECT_EQ(captions[0], "Uwaga!");
    EXPECT_EQ(form->PictureBitmap.size(), QSize(30, 20));
    EXPECT_EQ(form->Editor.PictureFileName, programPath(tmp / "a.jpg"));
}

} // namespace
