#include "platform/controls/TB97.h"
#include "platform/vcl/Forms.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TypInfo.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>

namespace {

struct Window {
    TForm* f = new TForm(nullptr);
    TDock97* top = new TDock97(f);
    TDock97* bottom = new TDock97(f);
    Window() {
        f->SetBounds(0, 0, 600, 400);
        top->SetName("Uchwyt1");
        top->SetParent(f);
        bottom->SetName("Uchwyt5");
        bottom->SetParent(f);
        bottom->SetPosition(dpBottom);
    }
    ~Window() { f->Free(); }
    TToolbar97* bar(const std::string& name, int buttons, TDock97* dock, int row = 0, int pos = 0) {
        auto* b = new TToolbar97(f);
        b->SetName(name);
        b->SetDockRow(row);
        b->SetDockPos(pos);
        b->SetDockedTo(dock);
        for (int i = 0; i < buttons; ++i) {
            auto* tb = new TToolbarButton97(f);
            tb->SetName(name + "B" + std::to_string(i));
            tb->SetParent(b);
        }
        return b;
    }
};

} // namespace

TEST(Toolbar97, DockLaysBarsOutInRowsAndPositions) {
    Window w;
    EXPECT_EQ(w.top->Height(), 0);
    auto* a = w.bar("Glowny", 3, w.top);
    auto* b = w.bar("Edycja", 2, w.top, 0, 10);
    auto* c = w.bar("Narzedzia", 1, w.top, 1, 0);
    // Buttons follow the drag handle in child order.
    EXPECT_EQ(a->Controls(0)->Left(), 2 + a->DragHandleSize());
    EXPECT_EQ(a->Controls(1)->Left(), a->Controls(0)->Left() + 23);
    EXPECT_EQ(a->Width(), 2 + a->DragHandleSize() + 3 * 23 + 2);
    EXPECT_EQ(a->Left(), 0);
    // A position inside an earlier bar moves the bar after it.
    EXPECT_EQ(b->Left(), a->Width());
    EXPECT_EQ(b->DockPos(), a->Width());
    EXPECT_EQ(c->Top(), a->Height());
    EXPECT_EQ(w.top->Height(), a->Height() + c->Height());
    EXPECT_EQ(w.top->Bars(), (std::vector<TCustomToolWindow97*>{a, b, c}));
    // Hidden bars take no room.
    c->SetVisible(false);
    EXPECT_EQ(w.top->Height(), a->Height());
}

TEST(Toolbar97, MovedBetweenDocksFloatingAndBack) {
    Window w;
    auto* a = w.bar("Glowny", 2, w.top);
    int changes = 0, inserts = 0;
    a->OnDockChanged = [&](TObject*) { ++changes; };
    w.bottom->OnInsertRemoveBar = [&](TObject*) { ++inserts; };
    a->SetDockedTo(w.bottom);
    EXPECT_EQ(a->DockedTo(), w.bottom);
    EXPECT_EQ(a->Parent(), w.bottom);
    EXPECT_EQ(w.top->Height(), 0);
    EXPECT_GT(w.bottom->Height(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(inserts, 1);
    a->SetDockedTo(nullptr);
    EXPECT_TRUE(a->Floating());
    EXPECT_TRUE(a->Widget()->isWindow());
    EXPECT_EQ(a->DragHandleSize(), 0);
    EXPECT_EQ(w.bottom->Height(), 0);
    // Closing the floating window hides the bar.
    bool closed = false;
    a->OnClose = [&](TObject*) { closed = true; };
    a->Widget()->close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(a->Visible());
    a->SetVisible(true);
    a->SetDockedTo(w.top);
    EXPECT_FALSE(a->Widget()->isWindow());
    EXPECT_EQ(a->Widget()->parentWidget(), w.top->Widget());
    EXPECT_EQ(changes, 3);
}

TEST(Toolbar97, RequestDockCanRefuse) {
    Window w;
    w.bottom->OnRequestDock = [](TObject*, TCustomToolWindow97* bar, bool& accept) {
        accept = bar->Name() == "palette";
    };
    auto* a = w.bar("Glowny", 1, w.top);
    SetDockState(*a, TDockState{"Glowny", "Uchwyt5", true, 0, 0, 40, 50, 0, 0}, w.f);
    // Refused: it floats at the saved place instead.
    EXPECT_TRUE(a->Floating());
}

TEST(Toolbar97, LayoutStateRoundTrip) {
    std::vector<TDockState> saved;
    {
        Window w;
        w.bar("Glowny", 3, w.top, 1, 0);
        w.bar("Edycja", 2, w.bottom, 0, 30);
        auto* fl = w.bar("Narzedzia", 1, w.top);
        fl->SetDockedTo(nullptr);
        fl->SetBounds(120, 80, fl->Width(), fl->Height());
        fl->SetVisible(false);
        auto* tw = new TToolWindow97(w.f);
        tw->SetName("tbManual");
        tw->SetDockedTo(w.top);
        tw->SetClientAreaWidth(220);
        tw->SetClientAreaHeight(140);
        for (TCustomToolWindow97* b : ToolWindowsOf(w.f)) saved.push_back(GetDockState(*b));
    }
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].name, "Glowny");
    EXPECT_EQ(saved[0].dock, "Uchwyt1");
    EXPECT_TRUE(saved[0].visible);
    EXPECT_EQ(saved[0].dockRow, 1);
    // Row 1 lies below the tool window in row 0.
    EXPECT_EQ(saved[0].top, 144);
    EXPECT_EQ(saved[1].dock, "Uchwyt5");
    EXPECT_EQ(saved[1].dockPos, 30);
    EXPECT_EQ(saved[2].dock, "");
    EXPECT_FALSE(saved[2].visible);
    EXPECT_EQ(saved[2].left, 120);
    EXPECT_EQ(saved[2].top, 80);
    EXPECT_EQ(saved[3].width, 220);
    EXPECT_EQ(saved[3].height, 140);

    // A fresh window with everything in its design place takes the state.
    Window w;
    w.bar("Glowny", 3, w.bottom);
    w.bar("Edycja", 2, w.top);
    w.bar("Narzedzia", 1, w.top);
    auto* tw = new TToolWindow97(w.f);
    tw->SetName("tbManual");
    tw->SetDockedTo(nullptr);
    for (const TDockState& s : saved)
        SetDockState(*static_cast<TCustomToolWindow97*>(w.f->FindComponent(s.name)), s, w.f);
    std::vector<TDockState> again;
    for (TCustomToolWindow97* b : ToolWindowsOf(w.f)) again.push_back(GetDockState(*b));
    ASSERT_EQ(again.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(again[i].dock, saved[i].dock) << saved[i].name;
        EXPECT_EQ(again[i].dockRow, saved[i].dockRow) << saved[i].name;
        EXPECT_EQ(again[i].visible, saved[i].visible) << saved[i].name;
    }
    EXPECT_EQ(again[1].dockPos, 30);
    EXPECT_TRUE(static_cast<TCustomToolWindow97*>(w.f->FindComponent("Narzedzia"))->Floating());
    EXPECT_EQ(again[2].left, 120);
    EXPECT_EQ(again[2].top, 80);
    EXPECT_EQ(again[3].dock, "Uchwyt1");
    EXPECT_EQ(tw->ClientAreaWidth(), 220);
    EXPECT_EQ(tw->ClientAreaHeight(), 140);
    EXPECT_EQ(tw->Width(), 220 + tw->DragHandleSize() + 4);
    // "Nil" in any letter case and unknown docks float.
    auto* g = static_cast<TCustomToolWindow97*>(w.f->FindComponent("Glowny"));
    SetDockState(*g, TDockState{"Glowny", "nIL", true, 0, 0, 5, 6, 0, 0}, w.f);
    EXPECT_TRUE(g->Floating());
    SetDockState(*g, TDockState{"Glowny", "Uchwyt1", true, 0, 0, 0, 0, 0, 0}, w.f);
    EXPECT_EQ(g->DockedTo(), w.top);
    SetDockState(*g, TDockState{"Glowny", "NoSuchDock", true, 0, 0, 0, 0, 0, 0}, w.f);
    EXPECT_TRUE(g->Floating());
}

TEST(ToolbarButton97, GroupsDropDownAndHover) {
    TForm* f = new TForm(nullptr);
    auto* a = new TToolbarButton97(f);
    auto* b = new TToolbarButton97(f);
    auto* plain = new TToolbarButton97(f);
    for (auto* x : {a, b, plain}) x->SetParent(f);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    int clicks = 0;
    a->OnClick = [&](TObject*) { ++clicks; };
    a->Click();
    EXPECT_TRUE(a->Down());
    b->Click();
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    // Without AllowAllUp a down button stays down.
    b->Click();
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);
    b->Click();
    EXPECT_FALSE(b->Down());
    // A button outside any group never stays down.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(clicks, 1);
    // Its own hover look.
    f->Show();
    int enters = 0, exits = 0;
    plain->OnMouseEnter = [&](TObject*) { ++enters; };
    plain->OnMouseExit = [&](TObject*) { ++exits; };
    QEnterEvent in(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(plain->Widget(), &in);
    EXPECT_TRUE(plain->MouseInside());
    QEvent out(QEvent::Leave);
    QApplication::sendEvent(plain->Widget(), &out);
    EXPECT_FALSE(plain->MouseInside());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    f->Free();
}

TEST(ToolbarButton97, GlyphFromTheImageList) {
    TForm* f = new TForm(nullptr);
    auto* list = new TImageList(f);
    TBitmap pic;
    QImage img(32, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (int x = 16; x < 32; ++x)
        for (int y = 0; y < 16; ++y) img.setPixel(x, y, qRgb(0, 0, 255));
    pic.SetImage(img);
    list->Add(&pic);
    auto* bar = new TToolbar97(f);
    bar->SetImages(list);
    auto* b = new TToolbarButton97(f);
    b->SetParent(bar);
    EXPECT_EQ(b->Images(), list);
    b->SetImageIndex(1);
    b->SetDisplayMode(dmGlyphOnly);
    bar->SetParent(f);
    f->Show();
    QApplication::processEvents();
    QImage shot = b->Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(11, 11), QColor(0, 0, 255));
    f->Free();
}

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint local) {
    SendLeftMouse(w, type, local);
}

} // namespace

TEST(Toolbar97, DraggedByItsHandleToAnotherDockOrOut) {
    Window w;
    w.f->Show();
    auto* a = w.bar("Glowny", 2, w.top);
    auto* b = w.bar("Edycja", 2, w.bottom);
    QApplication::processEvents();
    // Grabbed at the handle, let go over the bottom dock right of "Edycja".
    QWidget* aw = a->Widget();
    const QPoint grab(4, 6);
    TPoint target = w.bottom->ClientToScreen(Point(b->Width() + 40, 3));
    QPoint rel = aw->mapFromGlobal(QPoint(target.X, target.Y)) + grab;
    mouse(aw, QEvent::MouseButtonPress, grab);
    mouse(aw, QEvent::MouseButtonRelease, rel);
    EXPECT_EQ(a->DockedTo(), w.bottom);
    EXPECT_EQ(a->DockRow(), 0);
    EXPECT_EQ(a->Left(), b->Width() + 40);
    EXPECT_EQ(w.top->Height(), 0);
    // A press on a button, not the handle, moves nothing.
    mouse(aw, QEvent::MouseButtonPress, QPoint(a->Width() - 5, 6));
    mouse(aw, QEvent::MouseButtonRelease, QPoint(a->Width() - 5, -150));
    EXPECT_EQ(a->DockedTo(), w.bottom);
    // Let go in the middle of the window: it floats there.
    TPoint middle = w.f->ClientToScreen(Point(300, 150));
    rel = aw->mapFromGlobal(QPoint(middle.X, middle.Y)) + grab;
    mouse(aw, QEvent::MouseButtonPress, grab);
    mouse(aw, QEvent::MouseButtonRelease, rel);
    EXPECT_TRUE(a->Floating());
    EXPECT_EQ(a->Left(), middle.X);
    EXPECT_EQ(a->Top(), middle.Y);
    // A double-click brings it back to the dock it came from.
    EXPECT_EQ(a->LastDock(), w.bottom);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a->Widget(), &dbl);
    EXPECT_EQ(a->DockedTo(), w.bottom);
    // Off the handle a double-click leaves it docked; on the handle it floats.
    QMouseEvent off(QEvent::MouseButtonDblClick, QPointF(a->Width() - 3, 5), QPointF(0, 0),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(a->Widget(), &off);
    EXPECT_EQ(a->DockedTo(), w.bottom);
    QApplication::sendEvent(a->Widget(), &dbl);
    EXPECT_TRUE(a->Floating());
}

TEST(Toolbar97, DockTilesItsBackgroundBesideTheBars) {
    Window w;
    w.bar("Glowny", 1, w.top);
    w.f->Show();
    // A 2 by 2 tile: red on the top row, blue below, repeated over the dock.
    TBitmap tile;
    tile.SetSize(2, 2);
    tile.Canvas()->Pen()->SetColor(0x0000FF);
    tile.Canvas()->MoveTo(0, 0);
    tile.Canvas()->LineTo(2, 0);
    tile.Canvas()->Pen()->SetColor(0xFF0000);
    tile.Canvas()->MoveTo(0, 1);
    tile.Canvas()->LineTo(2, 1);
    TPicture picture;
    picture.SetGraphic(&tile);
    w.top->SetBackground(&picture);
    QImage shot = w.top->Widget()->grab().toImage();
    const int x = w.top->Width() - 3; // right of the only bar
    EXPECT_EQ(shot.pixelColor(x, 4), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(x, 5), QColor(0, 0, 255));
    // Without a picture the dock is its colour again.
    TPicture empty;
    w.top->SetBackground(&empty);
    EXPECT_NE(w.top->Widget()->grab().toImage().pixelColor(x, 4), QColor(255, 0, 0));
}

TEST(Toolbar97, FullSizeBarWrapsItsButtonsToTheDockWidth) {
    // Ten buttons of 23 pixels after a 9-pixel handle and 2-pixel borders.
    struct Case {
        int formWidth;
        int lines;
    } cases[] = {{600, 1}, {150, 2}, {100, 4}, {40, 10}};
    for (const Case& c : cases) {
        Window w;
        w.f->SetBounds(0, 0, c.formWidth, 400);
        auto* a = w.bar("Glowny", 10, w.top);
        a->SetFullSize(true);
        w.top->ArrangeToolbars();
        EXPECT_EQ(a->Width(), w.top->Width()) << c.formWidth;
        EXPECT_EQ(a->Height(), c.lines * 22 + 4) << c.formWidth;
        EXPECT_EQ(w.top->Height(), a->Height()) << c.formWidth;
        int lastRight = 0;
        for (int i = 0; i < a->ControlCount(); ++i) {
            TControl* b = a->Controls(i);
            // Every button lies inside the bar, a wide one alone on its line.
            EXPECT_LE(b->Left() + b->Width(), std::max(a->Width() - 2, 11 + b->Width()))
                << c.formWidth << " button " << i;
            EXPECT_LT(b->Top() + b->Height(), a->Height()) << c.formWidth << " button " << i;
            lastRight = std::max(lastRight, b->Left() + b->Width());
        }
        EXPECT_GT(lastRight, 0);
    }
    // Not full size: one line, whatever the dock's width.
    Window w;
    w.f->SetBounds(0, 0, 100, 400);
    auto* a = w.bar("Glowny", 10, w.top);
    w.top->ArrangeToolbars();
    EXPECT_EQ(a->Height(), 26);
    EXPECT_EQ(a->Width(), 2 + 9 + 230 + 2);
}

TEST(Toolbar97, ADockThatAbortsKeepsItsBar) {
    Window w;
    w.f->Show();
    auto* a = w.bar("Toolbar974", 2, w.top);
    int asked = 0;
    w.top->OnRequestDock = [&](TObject*, TCustomToolWindow97* bar, bool& ok) {
        ++asked;
        ok = false;
        if (bar == a) throw EAbort();
    };
    auto* b = w.bar("Edycja", 2, w.bottom);
    QApplication::processEvents();
    QWidget* aw = a->Widget();
    const QPoint grab(4, 6);
    TPoint target = w.bottom->ClientToScreen(Point(b->Width() + 40, 3));
    mouse(aw, QEvent::MouseButtonPress, grab);
    mouse(aw, QEvent::MouseButtonRelease, aw->mapFromGlobal(QPoint(target.X, target.Y)) + grab);
    EXPECT_EQ(a->DockedTo(), w.top) << "the drag ended at its start";
    TPoint middle = w.f->ClientToScreen(Point(300, 150));
    mouse(aw, QEvent::MouseButtonPress, grab);
    mouse(aw, QEvent::MouseButtonRelease, aw->mapFromGlobal(QPoint(middle.X, middle.Y)) + grab);
    EXPECT_EQ(a->DockedTo(), w.top);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(aw, &dbl);
    EXPECT_EQ(a->DockedTo(), w.top) << "nor does a double-click float it";
    EXPECT_EQ(asked, 3);
    // A refusal without an abort lets a bar leave but never come in.
    QWidget* bw = b->Widget();
    TPoint onTop = w.top->ClientToScreen(Point(a->Width() + 30, 3));
    mouse(bw, QEvent::MouseButtonPress, grab);
    mouse(bw, QEvent::MouseButtonRelease, bw->mapFromGlobal(QPoint(onTop.X, onTop.Y)) + grab);
    EXPECT_TRUE(b->Floating());
    EXPECT_EQ(w.top->Bars().size(), 1u);
}

TEST(Toolbar97, BorderStyleDrawsOrLeavesTheFrame) {
    Window w;
    auto* a = w.bar("Glowny", 0, w.top);
    a->SetBounds(0, 0, 60, 26);
    w.f->Show();
    QApplication::processEvents();
    const QColor face = a->Widget()->grab().toImage().pixelColor(30, 13);
    EXPECT_EQ(a->BorderStyle(), bsSingle);
    EXPECT_NE(a->Widget()->grab().toImage().pixelColor(30, 0), face) << "the raised top edge";
    a->SetBorderStyle(bsNone);
    QApplication::processEvents();
    EXPECT_EQ(a->Widget()->grab().toImage().pixelColor(30, 0), face);
}
