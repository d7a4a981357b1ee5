// Drawing, selecting, moving and editing areas with the mouse on the view.
#include "ZuvaTestSupport.h"

#include <QKeyEvent>
#include <QTreeWidgetItem>

namespace {

class Draw : public ZuvaTest {
protected:
    void SetUp() override {
        ZuvaTest::SetUp();
        open();
        setPicture(pattern(100, 80));
    }
    void tool(int t) { form->SelectTool(t); }
    void zoom(int index) {
        form->SetZoomIndex(index);
        QApplication::processEvents();
    }
};

TEST_F(Draw, RectangleAt400PercentSnapsToPicturePixels) {
    zoom(2);
    drag(13, 21, 50, 80);
    ASSERT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(shape(0), "r,3,5,12,20");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(form->Editor.Map.SelectedArea(), 0);
    EXPECT_EQ(form->Memo1->Items()->Item(0)->SubItems()->Strings(0), "3,5,12,20");
}

TEST_F(Draw, RectangleDrawnUpwardsIsNormalisedAndCanBeClicked) {
    drag(40, 30, 10, 5);
    EXPECT_EQ(shape(0), "r,10,5,40,30");
    EXPECT_EQ(form->Editor.Map.AreaAtPoint(20, 20, 1), 0);
}

TEST_F(Draw, CtrlMakesASquareAndACircleIsAlwaysSquare) {
    drag(0, 0, 20, 5, Qt::ControlModifier);
    EXPECT_EQ(shape(0), "r,0,0,20,20");
    tool(2);
    drag(10, 10, 40, 17);
    EXPECT_EQ(shape(1), "c,10,10,40,40");
    EXPECT_EQ(form->Memo1->Items()->Item(1)->SubItems()->Strings(0), "25,25,15");
    EXPECT_EQ(form->Memo1->Items()->Item(1)->ImageIndex(), 1);
}

TEST_F(Draw, AReleaseWithinOnePicturePixelCreatesNothing) {
    zoom(2);
    drag(10, 10, 13, 40);
    EXPECT_EQ(form->Editor.Map.Count(), 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(form->DrawingInProgress);
}

TEST_F(Draw, PolygonFinishedByADoubleClick) {
    zoom(1);
    tool(3);
    click(11, 21);
    click(31, 21);
    doubleClick(21, 41);
    ASSERT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(shape(0), "p,5,10,15,10,10,20");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(form->CurrentTool, 3);
    EXPECT_FALSE(form->DrawingInProgress);
}

TEST_F(Draw, PolygonTakesAtMost501Points) {
    tool(3);
    for (int i = 0; i < 505; ++i) click(i % 100, (i / 100) * 10);
    EXPECT_EQ(form->PolygonPoints.size(), 501u);
    move(50, 50);
    EXPECT_TRUE(form->DrawingInProgress);
    doubleClick(99, 79);
    ASSERT_EQ(form->Editor.Map.Count(), 1);
    const auto pts = mapa::ParsePoints(shape(0).substr(2));
    ASSERT_TRUE(pts);
    EXPECT_EQ(pts->size(), 501u);
}

TEST_F(Draw, ADoubleClickAfterOnePointCreatesNothingAndChoosesTool4) {
    zoom(2);
    tool(3);
    doubleClick(20, 20);
    EXPECT_EQ(form->Editor.Map.Count(), 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(form->CurrentTool, 4);
    EXPECT_TRUE(form->t4->Down());
    EXPECT_TRUE(form->k4->Checked());
}

TEST_F(Draw, StatusBarShowsPicturePixels) {
    zoom(1);
    move(25, 41);
    EXPECT_EQ(form->Bar->Panels()->Items(0)->Text(), "X: 12  Y:20");
}

struct MoveCase {
    int zoomIndex;
};
class Moving : public Draw, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moving, SelectDragAndDropMovesByPicturePixels) {
    zoom(GetParam().zoomIndex);
    const int z = form->ZoomFactor();
    form->Editor.Map.Add(area("r,2,2,10,10", "", "", ""));
    form->Editor.Map.Add(area("c,20,20,30,30", "", "", ""));
    form->Editor.Map.Add(area("p,40,40,50,40,45,50", "", "", ""));
    form->RefreshAreaList();
    tool(4);
    const std::vector<std::pair<QPoint, std::string>> cases = {
        {{5 * z, 5 * z}, "r,5,4,13,12"},
        {{25 * z, 25 * z}, "c,23,22,33,32"},
        {{45 * z, 44 * z}, "p,43,42,53,42,48,52"}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const QPoint p = cases[i].first;
        press(p.x(), p.y());
        EXPECT_EQ(form->Editor.Map.SelectedArea(), int(i));
        move(p.x() + 3 * z, p.y() + 2 * z);
        EXPECT_TRUE(form->Moving);
        release(p.x() + 3 * z, p.y() + 2 * z);
        EXPECT_EQ(shape(int(i)), cases[i].second);
        EXPECT_TRUE(form->Memo1->Items()->Item(int(i))->Selected());
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, Moving, ::testing::Values(MoveCase{0}, MoveCase{2}));

TEST_F(Draw, EscapeOrADropOutsideLeavesTheAreaWhereItWas) {
    form->Editor.Map.Add(area("r,2,2,10,10", "", "", ""));
    tool(4);
    press(5, 5);
    move(30, 30);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form->Widget(), &esc);
    release(30, 30);
    EXPECT_EQ(shape(0), "r,2,2,10,10");
    press(5, 5);
    move(30, 30);
    release(-20, 30);
    EXPECT_EQ(shape(0), "r,2,2,10,10");
    press(5, 5);
    move(15, 5);
    release(15, 5);
    EXPECT_EQ(shape(0), "r,12,2,20,10");
}

TEST_F(Draw, TheDialogEditsTheSelectedAreaOnly) {
    form->Editor.Map.Add(area("r,2,2,10,10", "a.html", "A", ""));
    form->Editor.Map.Add(area("r,20,20,30,30", "b.html", "B", ""));
    form->RefreshAreaList();
    // The list shows the first area while the model selects the second.
    form->Memo1->Items()->Item(0)->SetSelected(true);
    form->Editor.Map.SetSelectedArea(1);
    onDialog = [this](TDialogRequest&) {
        form->frmSettings->Href->SetText("nowy.html");
        form->frmSettings->Alt->SetText(w("Żółw"));
        form->frmSettings->Target->SetText("_blank");
        form->frmSettings->Rect->SetText("21,22,31,32");
        return mrOk;
    };
    form->Edit();
    const auto& a = form->Editor.Map.Areas();
    EXPECT_EQ(a[0].Href, "a.html");
    EXPECT_EQ(a[1].Href, "nowy.html");
    EXPECT_EQ(a[1].Alt, w("Żółw"));
    EXPECT_EQ(a[1].Target, "_blank");
    EXPECT_EQ(a[1].Shape, "r,21,22,31,32");
    EXPECT_EQ(form->Memo1->Items()->Item(1)->Caption(), "nowy.html");
}

TEST_F(Draw, BadCoordinatesKeepTheShapeButTakeTheLink) {
    form->Editor.Map.Add(area("r,2,2,10,10", "", "", ""));
    form->Editor.Map.SetSelectedArea(0);
    onDialog = [this](TDialogRequest&) {
        form->frmSettings->Href->SetText("x.html");
        form->frmSettings->Rect->SetText("1,2,x");
        return mrOk;
    };
    form->Edit();
    EXPECT_EQ(shape(0), "r,2,2,10,10");
    EXPECT_EQ(form->Editor.Map.Areas()[0].Href, "x.html");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], w("Nie można utworzyć obszaru o takich współrzędnych"));
    EXPECT_EQ(captions[0], "Uwaga!");
}

TEST_F(Draw, CancelChangesNothing) {
    form->Editor.Map.Add(area("r,2,2,10,10", "a", "", ""));
    form->Editor.Map.SetSelectedArea(0);
    onDialog = [this](TDialogRequest&) {
        form->frmSettings->Href->SetText("x.html");
        return mrCancel;
    };
    form->Edit();
    EXPECT_EQ(form->Editor.Map.Areas()[0].Href, "a");
}

TEST_F(Draw, DoubleClickOnAnAreaOpensTheDialogAndTheNextPressActsNormally) {
    zoom(2);
    form->Editor.Map.Add(area("r,2,2,10,10", "", "", ""));
    tool(4);
    doubleClick(20, 20);
    EXPECT_EQ(dialogs, 1);
    press(60, 60);
    EXPECT_EQ(form->Editor.Map.SelectedArea(), -1);
    EXPECT_TRUE(form->DrawingInProgress);
    release(60, 60);
}

TEST_F(Draw, DeleteAndNewMapClearTheSelection) {
    form->Editor.Map.Add(area("r,2,2,10,10", "", "", ""));
    form->Editor.Map.Add(area("r,20,20,30,30", "", "", ""));
    form->Editor.Map.SetSelectedArea(1);
    form->UsunBtn->Click();
    EXPECT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(form->Editor.Map.SelectedArea(), -1);
    form->UsunBtn->Click();
    EXPECT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(form->Memo1->Items()->Count(), 1);
}

TEST_F(Draw, TheLinkEditedInTheListGoesToTheModel) {
    form->Editor.Map.Add(area("c,10,10,20,20", "", "", ""));
    form->RefreshAreaList();
    form->SetLinkInPlace(0, "k.html");
    EXPECT_EQ(form->Editor.Map.Areas()[0].Href, "k.html");
    EXPECT_EQ(shape(0), "c,10,10,20,20");
    EXPECT_EQ(form->Memo1->Items()->Item(0)->Caption(), "k.html");
}

TEST_F(Draw, BrowseMakesTheLinkRelativeToTheBaseFolderOrThePicture) {
    form->Editor.BaseFolder = "/strony/";
    EXPECT_EQ(form->frmSettings->LinkFor("/strony/img/a.html"), "img/a.html");
    EXPECT_EQ(form->frmSettings->LinkFor("/inne/b.html"), "../inne/b.html");
    form->Editor.BaseFolder.clear();
    form->Editor.PictureFileName = "/x/obrazki/p.gif";
    EXPECT_EQ(form->frmSettings->LinkFor("/x/a.html"), "../a.html");
}

} // namespace

namespace {

class DrawEveryShape : public Draw, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DrawEveryShape, DrawnSelectedMovedAndEdited) {
    zoom(GetParam().zoomIndex);
    const int z = form->ZoomFactor();
    auto P = [z](int v) { return v * z + z / 2; }; // inside picture pixel v
    tool(1);
    drag(P(2), P(2), P(12), P(10));
    tool(2);
    drag(P(20), P(20), P(30), P(24));
    tool(3);
    click(P(40), P(40));
    click(P(60), P(40));
    doubleClick(P(50), P(60));
    ASSERT_EQ(form->Editor.Map.Count(), 3);
    EXPECT_EQ(shape(0), "r,2,2,12,10");
    EXPECT_EQ(shape(1), "c,20,20,30,30");
    EXPECT_EQ(shape(2), "p,40,40,60,40,50,60");
    EXPECT_EQ(dialogs, 3);
    tool(4);
    const QPoint inside[] = {{P(5), P(5)}, {P(25), P(25)}, {P(50), P(45)}};
    const char* moved[] = {"r,4,3,14,11", "c,22,21,32,31", "p,42,41,62,41,52,61"};
    for (int i = 0; i < 3; ++i) {
        press(inside[i].x(), inside[i].y());
        move(inside[i].x() + 2 * z + z, inside[i].y() + z);
        move(inside[i].x() + 2 * z, inside[i].y() + z);
        release(inside[i].x() + 2 * z, inside[i].y() + z);
        EXPECT_EQ(shape(i), moved[i]);
        EXPECT_EQ(form->Editor.Map.SelectedArea(), i);
    }
    int n = 0;
    onDialog = [&](TDialogRequest&) {
        form->frmSettings->Href->SetText("link" + std::to_string(n++) + ".html");
        return mrOk;
    };
    for (int i = 0; i < 3; ++i) doubleClick(inside[i].x() + 2 * z, inside[i].y() + z);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->Editor.Map.Areas()[size_t(i)].Href, "link" + std::to_string(i) + ".html");
        EXPECT_EQ(shape(i), moved[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, DrawEveryShape, ::testing::Values(MoveCase{0}, MoveCase{2}));

} // namespace

namespace {

TEST_F(Draw, AClickInTheListSelectsTheAreaAndItsLinkIsEditedInPlace) {
    form->Editor.Map.Add(area("r,2,2,10,10", "a.html", "", ""));
    form->Editor.Map.Add(area("r,20,20,30,30", "b.html", "", ""));
    form->RefreshAreaList();
    form->Memo1->Items()->Item(1)->SetSelected(true);
    form->Memo1Click();
    EXPECT_EQ(form->Editor.Map.SelectedArea(), 1);
    QTreeWidgetItem* it = form->Memo1->Items()->Item(1)->QtItem();
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->flags() & Qt::ItemIsEditable);
    it->setText(0, QString::fromUtf8("ż.html"));
    EXPECT_EQ(form->Editor.Map.Areas()[1].Href, w("ż.html"));
    EXPECT_EQ(form->Editor.Map.Areas()[0].Href, "a.html");
    EXPECT_EQ(form->Memo1->Items()->Item(1)->Caption(), w("ż.html"));
}

} // namespace

namespace {

TEST_F(Draw, DelDeletesTheSelectedAreaButNotWhileTextIsEdited) {
    form->Editor.Map.Add(area("r,2,2,10,10", "", "", ""));
    form->Editor.Map.Add(area("r,20,20,30,30", "", "", ""));
    form->RefreshAreaList();
    form->Editor.Map.SetSelectedArea(0);
    form->mapa->Widget()->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(form->mapa->Widget(), &del);
    EXPECT_EQ(form->Editor.Map.Count(), 2);
    form->Bild->Widget()->setFocus();
    QApplication::sendEvent(form->Widget(), &del);
    EXPECT_EQ(form->Editor.Map.Count(), 1);
    EXPECT_EQ(shape(0), "r,20,20,30,30");
}

} // namespace
