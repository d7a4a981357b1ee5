#include "ShellFormsTestSupport.h"

#include "platform/controls/DfsCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"

#include <QApplication>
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
