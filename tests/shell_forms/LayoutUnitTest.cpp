#include "ShellFormsTestSupport.h"
#include "tests/support/MouseEvents.h"

#include "platform/controls/DfsCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {
class LayoutTest : public MainFormTest {
protected:
    std::string iniPath() const { return ProgramDir() + "Settings/Toolbars.ini"; }
    void writeIni(const std::string& text) { TempFolder::write(osPath(iniPath()), text); }
    // A fresh main window, as after a restart.
    void restart() {
        delete form_;
        form_ = new TMainForm(Application);
        MainForm = form_;
    }
    std::vector<TDockState> places() const {
        std::vector<TDockState> v;
        for (TCustomToolWindow97* b : ToolWindowsOf(form_)) v.push_back(GetDockState(*b));
        return v;
    }
};
} // namespace

TEST_F(LayoutTest, LayoutComesBackAfterARestart) {
    form_->Panel->SetWidth(250);
    form_->menuToggleRight(nullptr);
    form_->StatusBar1->SetVisible(false);
    form_->Katalogi->SetHeight(111);
    form_->Edycja->SetDockedTo(nullptr);
    form_->Edycja->SetLeft(300);
    form_->Edycja->SetTop(400);
    form_->Narzedzia->SetVisible(false);
    form_->actTogglePalette->Execute(); // the palette into the top dock
    form_->tbManual->SetDockedTo(form_->Uchwyt5);
    form_->tbManual->SetClientAreaWidth(320);
    form_->tbManual->SetClientAreaHeight(240);
    const TDockState manual = GetDockState(*form_->tbManual);
    form_->SaveDesktop();
    const std::string text = TempFolder::read(osPath(iniPath()));
    EXPECT_NE(text.find("[Edycja]\r\nVisible=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("Dock=Nil"), std::string::npos);

    restart();
    form_->LoadDesktop();
    EXPECT_EQ(form_->Panel->Width(), 250);
    EXPECT_EQ(form_->Panel->Align(), alRight);
    EXPECT_TRUE(form_->menuToggleRg->Checked());
    EXPECT_FALSE(form_->StatusBar1->Visible());
    EXPECT_EQ(form_->Katalogi->Height(), 111);
    EXPECT_TRUE(form_->Edycja->Floating());
    EXPECT_EQ(form_->Edycja->Left(), 300);
    EXPECT_EQ(form_->Edycja->Top(), 400);
    EXPECT_FALSE(form_->Narzedzia->Visible());
    EXPECT_EQ(form_->palette->DockedTo(), form_->Uchwyt1);
    EXPECT_EQ(form_->Panel8->Width(), form_->Panel7->ClientWidth());
    EXPECT_EQ(form_->tbManual->DockedTo(), form_->Uchwyt5);
    EXPECT_EQ(form_->tbManual->ClientAreaWidth(), manual.width ? 320 : 320);
    EXPECT_EQ(GetDockState(*form_->tbManual).width, manual.width);
    EXPECT_EQ(GetDockState(*form_->tbManual).height, manual.height);
    EXPECT_TRUE(form_->actPaletteHTML->Checked());
}

TEST_F(LayoutTest, FaultyOrMissingFilesAndValues) {
    const std::vector<TDockState> before = places();
    const int width = form_->Panel->Width();
    form_->LoadDesktop(); // no file
    EXPECT_EQ(places(), before);
    EXPECT_EQ(form_->Panel->Width(), width);

    writeIni("\x01garbage\r\n[Panel\r\n=\r\n[Glowny]\r\nDockRow=zz\r\n");
    form_->LoadDesktop();
    EXPECT_EQ(places(), before);

    struct Case {
        const char* dock;
        bool floats;
    } cases[] = {{"Nil", true}, {"NIL", true}, {"nil", true}, {"Brak", true},
                 {"Pliki", true}, {"Uchwyt1", false}};
    for (const Case& c : cases) {
        writeIni(std::string("[Panel]\r\nWidth=2\r\n[Edycja]\r\nDock=") + c.dock +
                 "\r\nLeft=123\r\nTop=45\r\n");
        form_->LoadDesktop();
        EXPECT_TRUE(form_->Splitter->Maximized()) << "a width of 2 collapses the panel";
        EXPECT_EQ(form_->Edycja->Floating(), c.floats) << c.dock;
        if (c.floats) {
            EXPECT_EQ(form_->Edycja->Left(), 123) << c.dock;
            EXPECT_EQ(form_->Edycja->Top(), 45) << c.dock;
        }
    }
}

TEST_F(LayoutTest, SidePanelMovesLeftAndRight) {
    form_->menuToggleRight(form_->menuToggleRg);
    EXPECT_EQ(form_->Panel->Align(), alRight);
    EXPECT_EQ(form_->Splitter->Align(), alRight);
    EXPECT_TRUE(form_->menuToggleRg->Checked());
    EXPECT_FALSE(form_->menuToggleLf->Checked());
    bool accept = true;
    form_->PanelDragOver(form_->Panel, nullptr, 0, 0, dsDragMove, accept);
    EXPECT_EQ(form_->Panel->Align(), alLeft);
    EXPECT_TRUE(form_->menuToggleLf->Checked());
    form_->PanelDragOver(form_->Panel, nullptr, 0, 0, dsDragMove, accept);
    EXPECT_EQ(form_->Panel->Align(), alRight);
}

TEST_F(LayoutTest, ToolbarMenuShowsAndHidesTheBars) {
    form_->PopupMenu14Popup(nullptr);
    EXPECT_TRUE(form_->pmGlowny->Checked());
    EXPECT_TRUE(form_->pmPaleta->Checked());
    form_->pmPaleta->Click();
    EXPECT_FALSE(form_->palette->Visible());
    EXPECT_FALSE(form_->actPaletteHTML->Checked());
    EXPECT_FALSE(form_->Paleta11->Checked());
    form_->PopupMenu14Popup(nullptr);
    form_->pmPaleta->Click();
    EXPECT_TRUE(form_->palette->Visible());
    EXPECT_TRUE(form_->actPaletteHTML->Checked());
    EXPECT_TRUE(form_->Paleta11->Checked());

    form_->PopupMenu14Popup(nullptr);
    form_->pmEdycja->Click();
    EXPECT_FALSE(form_->Edycja->Visible());
    EXPECT_FALSE(form_->PasekEdycja1->Checked()) << "the View menu follows";
    EXPECT_TRUE(form_->Glowny->Visible());
}

TEST_F(LayoutTest, PaletteMovesBetweenItsTwoDocks) {
    // Wide enough for the palette beside the main toolbars.
    form_->SetClientWidth(2400);
    ASSERT_EQ(form_->palette->DockedTo(), form_->Dock973);
    form_->actTogglePalette->Execute();
    EXPECT_EQ(form_->palette->DockedTo(), form_->Uchwyt1);
    EXPECT_EQ(form_->palette->DockRow(), 0);
    EXPECT_EQ(form_->palette->DockPos(), 0);
    for (TToolbar97* t : {form_->Glowny, form_->Edycja, form_->Narzedzia}) EXPECT_EQ(t->DockRow(), 1);
    EXPECT_EQ(form_->Glowny->DockPos(), 0);
    EXPECT_EQ(form_->Panel8->Width(), form_->Panel7->ClientWidth());

    form_->actTogglePalette->Execute();
    EXPECT_EQ(form_->palette->DockedTo(), form_->Dock973);
    EXPECT_EQ(form_->Glowny->DockRow(), 0);
    EXPECT_EQ(form_->Edycja->DockRow(), 1);
    EXPECT_EQ(form_->Narzedzia->DockRow(), 1);
    // 343 pixels unless a row of the top dock needs more.
    int need = 0;
    for (int row : {0, 1}) {
        int width = 0;
        for (TCustomToolWindow97* b : form_->Uchwyt1->Bars())
            if (b->DockRow() == row) width += b->PreferredSize().X;
        need = std::max(need, width);
    }
    EXPECT_EQ(form_->Panel8->Width(), std::max(343, need));
    form_->actTogglePalette->Execute();
    form_->Glowny->SetVisible(false);
    form_->Narzedzia->SetVisible(false);
    form_->actTogglePalette->Execute();
    EXPECT_EQ(form_->Panel8->Width(), 343) << "the narrow bars fit";

    EXPECT_TRUE(form_->Dock973->CanDock(form_->palette));
    EXPECT_FALSE(form_->Dock973->CanDock(form_->Edycja));
    EXPECT_FALSE(form_->Dock973->CanDock(form_->TagToolbars[0]));
}

TEST_F(LayoutTest, PaletteSheetsDocksAndLastDock) {
    for (int n = 1; n <= 11; ++n) {
        auto* dock = dynamic_cast<TDock97*>(form_->FindComponent("U" + std::to_string(n)));
        ASSERT_TRUE(dock) << n;
        EXPECT_EQ(dock->Tag(), 6);
        EXPECT_TRUE(dynamic_cast<TTabSheet*>(form_->FindComponent("T" + std::to_string(n))));
    }
    ASSERT_EQ(form_->TagToolbars.size(), 8u);
    EXPECT_EQ(form_->TagToolbars[1]->Name(), "tlbTekst");
    EXPECT_EQ(form_->TagToolbars[1]->Tag(), 2);
    EXPECT_EQ(form_->TagToolbars[1]->DockedTo(), form_->FindComponent("U2"));

    form_->Edycja->SetDockedTo(form_->Uchwyt5);
    EXPECT_EQ(form_->LastDock, form_->Uchwyt5);
    form_->Edycja->SetDockedTo(form_->Uchwyt1);
    EXPECT_EQ(form_->LastDock, form_->Uchwyt1);
    form_->Edycja->SetDockedTo(nullptr);
    EXPECT_EQ(form_->LastDock, form_->Uchwyt5) << "a removal records Uchwyt5";
}

TEST_F(LayoutTest, MinimizingWithoutATrayHostMinimizesAsUsual) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "a notification area is here";
    formSettings->CheckBox23->SetChecked(true);
    form_->ApplicationEvents1Minimize(form_);
    EXPECT_FALSE(form_->MinimizedToTray);
    EXPECT_FALSE(form_->RxTrayIcon1->Active());
    EXPECT_EQ(form_->RxTrayIcon1->Hint(), "Korvane PRO");
    formSettings->CheckBox23->SetChecked(false);
    form_->ApplicationEvents1Minimize(form_);
    EXPECT_FALSE(form_->MinimizedToTray);
}

// Runs where a notification area exists: scripts/test starts trayer on Xvfb for it.
TEST_F(LayoutTest, MinimizingWithATrayHostGoesToTheTray) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "no notification area here";
    formSettings->CheckBox23->SetChecked(true);
    form_->Show();
    QApplication::processEvents();
    form_->Widget()->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(form_->MinimizedToTray);
    EXPECT_TRUE(form_->RxTrayIcon1->Active());
    EXPECT_TRUE(form_->RxTrayIcon1->Shown());
    EXPECT_FALSE(form_->Widget()->isVisible()) << "no taskbar button while in the tray";
    form_->mnuRestore->Click();
    QApplication::processEvents();
    EXPECT_TRUE(form_->Widget()->isVisible());
    EXPECT_FALSE(form_->RxTrayIcon1->Active());
    EXPECT_FALSE(form_->MinimizedToTray);
    form_->Hide();
}

namespace {
// Grabs the bar at its drag handle and lets go with its corner at a screen point.
void dragTo(TCustomToolWindow97* bar, TPoint screen) {
    QWidget* w = bar->Widget();
    const QPoint grab(1, 6);
    SendLeftMouse(w, QEvent::MouseButtonPress, grab);
    SendLeftMouse(w, QEvent::MouseButtonRelease, w->mapFromGlobal(QPoint(screen.X, screen.Y)) + grab);
}

TTabSheet* sheet(TMainForm* f, int n) {
    return dynamic_cast<TTabSheet*>(f->FindComponent("T" + std::to_string(n)));
}
TDock97* paletteDock(TMainForm* f, int n) {
    return dynamic_cast<TDock97*>(f->FindComponent("U" + std::to_string(n)));
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A point in the middle of the window, away from every dock.
TPoint away(TMainForm* f) {
    return f->ClientToScreen(Point(f->ClientWidth() / 2, f->ClientHeight() / 2));
}
} // namespace

TEST_F(LayoutTest, ViewMenuToolbarItemsShowAndHideTheBars) {
    form_->Show();
    settle();
    form_->Paskinarzedzi1->Click(); // opening the submenu marks the bars' state
    struct Case {
        TMenuItem* item;
        std::function<bool()> shown;
    } cases[] = {{form_->PasekStatusu1, [&] { return form_->StatusBar1->Visible(); }},
                 {form_->PasekGlowny1, [&] { return form_->Glowny->Visible(); }},
                 {form_->PasekEdycja1, [&] { return form_->Edycja->Visible(); }},
                 {form_->PasekNarzedzia1, [&] { return form_->Narzedzia->Visible(); }}};
    EXPECT_EQ(form_->PasekStatusu1->Caption(), "Pasek &statusu");
    for (const Case& c : cases) {
        ASSERT_TRUE(c.item->Checked()) << c.item->Name();
        c.item->Click();
        EXPECT_FALSE(c.item->Checked()) << c.item->Name();
        EXPECT_FALSE(c.shown()) << c.item->Name();
        c.item->Click();
        EXPECT_TRUE(c.shown()) << c.item->Name();
    }
    // The top panel goes only when the top dock is empty and the palette hidden.
    for (TCustomToolWindow97* b : form_->Uchwyt1->Bars())
        if (b != form_->Glowny && b != form_->Edycja && b != form_->Narzedzia) b->SetVisible(false);
    form_->PasekGlowny1->Click();
    form_->PasekEdycja1->Click();
    form_->PasekNarzedzia1->Click();
    EXPECT_EQ(form_->Uchwyt1->Height(), 0);
    EXPECT_TRUE(form_->Panel7->Visible()) << "the palette is still shown";
    form_->Paleta11->Click();
    EXPECT_FALSE(form_->palette->Visible());
    EXPECT_FALSE(form_->actPaletteHTML->Checked());
    form_->PasekGlowny1->Click(); // any item applies the rule
    form_->PasekGlowny1->Click();
    EXPECT_FALSE(form_->Panel7->Visible());
    form_->PasekEdycja1->Click();
    EXPECT_TRUE(form_->Panel7->Visible());
    form_->Hide();
}

TEST_F(LayoutTest, TopPanelHeightFollowsTheTopDock) {
    form_->SetClientWidth(2000);
    form_->Show();
    settle();
    // A floating palette leaves the height to the dock's rows.
    form_->palette->SetDockedTo(nullptr);
    struct Case {
        int rows;
        bool palette;
        int height;
    } cases[] = {{1, true, 55}, {2, true, 55}, {3, true, 81}, {1, false, 29}, {3, false, 81}};
    for (const Case& c : cases) {
        for (TCustomToolWindow97* b : form_->Uchwyt1->Bars()) b->SetVisible(false);
        TToolbar97* bars[] = {form_->Glowny, form_->Edycja, form_->Narzedzia};
        for (int i = 0; i < 3; ++i) {
            bars[i]->SetVisible(i < c.rows);
            bars[i]->SetDockRow(i);
        }
        form_->palette->SetVisible(c.palette);
        form_->Uchwyt1->ArrangeToolbars();
        settle();
        ASSERT_EQ(form_->Uchwyt1->Height(), 26 * c.rows) << c.rows;
        EXPECT_EQ(form_->Panel7->Height(), c.height) << c.rows << " rows, palette " << c.palette;
    }
    // Docked beside the bars, the palette is never cut at the bottom.
    form_->palette->SetVisible(true);
    form_->palette->SetDockedTo(form_->Dock973);
    settle();
    EXPECT_FALSE(form_->PaletteBelowToolbars());
    EXPECT_GE(form_->Panel7->Height(), form_->palette->Height());
    EXPECT_GE(form_->Panel7->Height(), 55);
    form_->Hide();
}

TEST_F(LayoutTest, PaletteResizeSizesItsPages) {
    form_->palette->SetDockedTo(nullptr);
    for (int width : {300, 560, 777}) {
        form_->palette->SetClientAreaWidth(width);
        settle();
        EXPECT_EQ(form_->Zakladki->Width(), form_->palette->Width() - 12) << width;
    }
    form_->palette->SetDockedTo(form_->Dock973);
    settle();
    EXPECT_EQ(form_->Zakladki->Width(), form_->palette->Width() - 12);
}

// At a first start the window is 900 pixels wide: the palette must show whole.
TEST_F(LayoutTest, PaletteShowsWholeInANarrowWindow) {
    ASSERT_EQ(form_->palette->DockedTo(), form_->Dock973);
    int beside = 0;
    for (int width : {900, 1024, 2400, 900}) {
        form_->SetClientWidth(width);
        form_->Show();
        settle();
        QWidget* top = form_->Panel7->Widget();
        const QRect panel(top->mapToGlobal(QPoint(0, 0)), top->size());
        QWidget* pal = form_->palette->Widget();
        const QRect shown(pal->mapToGlobal(QPoint(0, 0)), pal->size());
        EXPECT_TRUE(panel.contains(shown)) << width;
        auto* tabs = qobject_cast<QTabWidget*>(form_->Zakladki->Widget());
        ASSERT_TRUE(tabs);
        EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->tabBar()->width()) << "every tab shows";
        EXPECT_LE(form_->Zakladki->Left() + form_->Zakladki->Width(), form_->palette->Width());
        for (int n = 1; n <= 8; ++n) {
            TTabSheet* s = sheet(form_, n);
            form_->Zakladki->SetActivePage(s);
            settle();
            TToolbar97* bar = form_->TagToolbars[n - 1];
            for (int i = 0; i < bar->ControlCount(); ++i) {
                QWidget* b = bar->Controls(i)->Widget();
                if (!b || !bar->Controls(i)->Visible()) continue;
                const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
                EXPECT_TRUE(shown.contains(r)) << width << " " << bar->Name() << " button " << i;
            }
        }
        // The main bars keep their row: beside the palette or above it.
        QWidget* bars = form_->Uchwyt1->Widget();
        const QRect main(bars->mapToGlobal(QPoint(0, 0)), bars->size());
        EXPECT_FALSE(main.intersects(shown)) << width;
        EXPECT_EQ(form_->PaletteBelowToolbars(), width < 2400) << width;
        if (!form_->PaletteBelowToolbars()) {
            EXPECT_LE(main.right(), shown.left()) << width;
            beside = form_->Panel8->Width();
        }
    }
    // The width beside the palette survives a time below it.
    form_->SaveDesktop();
    EXPECT_NE(TempFolder::read(osPath(iniPath())).find("[TopPanel]\r\nWidth=" + std::to_string(beside)),
              std::string::npos);
    form_->Hide();
}

TEST_F(LayoutTest, PaletteToolbarsDockIntoTheirOwnSheets) {
    form_->SetClientWidth(1400);
    form_->Show();
    settle();
    TToolbar97* tekst = form_->tlbTekst;
    TToolbar97* ramki = form_->tlbRamki;
    for (TToolbar97* t : form_->TagToolbars) {
        EXPECT_EQ(t->BorderStyle(), bsNone) << t->Name();
        EXPECT_TRUE(sheet(form_, t->Tag())->TabVisible()) << t->Name();
    }
    // Out of the palette into the top dock: its tab goes, it gets a frame.
    tekst->SetDragHandleStyle(dhDouble);
    tekst->SetDockedTo(form_->Uchwyt1);
    EXPECT_FALSE(sheet(form_, 2)->TabVisible());
    EXPECT_EQ(tekst->BorderStyle(), bsSingle);
    EXPECT_FALSE(tekst->FullSize());
    settle();

    // Dropped on the "Ramki" sheet, "Tekst" goes into its own sheet, shown again.
    form_->Zakladki->SetActivePage(sheet(form_, 5));
    settle();
    dragTo(tekst, paletteDock(form_, 5)->ClientToScreen(Point(ramki->Width() / 2, 4)));
    EXPECT_EQ(tekst->DockedTo(), paletteDock(form_, 2));
    EXPECT_EQ(form_->LastDock, paletteDock(form_, 2));
    EXPECT_TRUE(sheet(form_, 2)->TabVisible());
    EXPECT_EQ(tekst->BorderStyle(), bsNone);
    EXPECT_EQ(tekst->DockRow(), 0);
    EXPECT_EQ(tekst->DockPos(), 0);
    EXPECT_EQ(ramki->DockedTo(), paletteDock(form_, 5));
    EXPECT_EQ(paletteDock(form_, 5)->Bars().size(), 1u);

    // Dragged out to a floating window: its tab disappears.
    TToolbar97* listy = form_->tlbListy;
    listy->SetDragHandleStyle(dhDouble);
    form_->Zakladki->SetActivePage(sheet(form_, 3));
    settle();
    dragTo(listy, away(form_));
    EXPECT_TRUE(listy->Floating());
    EXPECT_FALSE(sheet(form_, 3)->TabVisible());
    EXPECT_EQ(listy->BorderStyle(), bsSingle);
    EXPECT_EQ(form_->LastDock, form_->Uchwyt5);

    // A main-window bar dropped on a palette sheet takes its own sheet, "T10".
    form_->Edycja->SetDockedTo(paletteDock(form_, 1));
    EXPECT_EQ(form_->Edycja->DockedTo(), paletteDock(form_, 10));
    EXPECT_TRUE(sheet(form_, 10)->TabVisible());
    EXPECT_EQ(sheet(form_, 10)->Caption(), "Edycja");
    form_->Edycja->SetDockedTo(form_->Uchwyt1);
    EXPECT_FALSE(sheet(form_, 10)->TabVisible());
    form_->Hide();
}

TEST_F(LayoutTest, DocksThatTakeNoToolbar) {
    form_->SetClientWidth(1400);
    form_->Show();
    settle();
    // Dock973 takes only the palette: a bar let go over it floats there.
    TToolbar97* edycja = form_->Edycja;
    const TPoint onPalette = form_->Dock973->ClientToScreen(Point(40, 10));
    dragTo(edycja, onPalette);
    EXPECT_TRUE(edycja->Floating());
    EXPECT_EQ(form_->palette->DockedTo(), form_->Dock973);
    EXPECT_EQ(form_->Dock973->Bars().size(), 1u);
    edycja->SetDockedTo(form_->Uchwyt1);

    // These docks take no bar at all.
    for (TDock97* d : {form_->Dock974, form_->Dock975, form_->UchwytMini, form_->UchwytBrowse}) {
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->CanDock(edycja)) << d->Name();
        EXPECT_FALSE(d->CanDock(form_->palette)) << d->Name();
        EXPECT_THROW(d->CanDock(form_->Toolbar974), EAbort) << d->Name();
    }
    for (TDock97* d : {form_->Dock975, form_->UchwytMini}) {
        form_->PageControl1->SetActivePageIndex(0);
        settle();
        ASSERT_TRUE(d->Showing()) << d->Name();
        edycja->SetDockedTo(form_->Uchwyt1);
        dragTo(edycja, d->ClientToScreen(Point(30, 0)));
        EXPECT_NE(edycja->DockedTo(), d) << d->Name();
        EXPECT_TRUE(d->Bars().empty()) << d->Name();
    }

    // "Toolbar974" cannot leave its dock: neither a drag nor a double-click moves it.
    TToolbar97* tags = form_->Toolbar974;
    ASSERT_EQ(tags->DockedTo(), form_->Dock974);
    dragTo(tags, form_->Uchwyt1->ClientToScreen(Point(600, 4)));
    EXPECT_EQ(tags->DockedTo(), form_->Dock974);
    dragTo(tags, away(form_));
    EXPECT_EQ(tags->DockedTo(), form_->Dock974);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(1, 5), QPointF(1, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tags->Widget(), &dbl);
    EXPECT_EQ(tags->DockedTo(), form_->Dock974);
    EXPECT_EQ(tags->DockRow(), 0);
    EXPECT_EQ(tags->DockPos(), 0);
    form_->Hide();
}
