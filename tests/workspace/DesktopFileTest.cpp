#include "workspace/DesktopFile.h"

#include "platform/rtl/IniFiles.h"
#include "tests/os/TempFolder.h"

#include <gtest/gtest.h>

namespace {
TBarPlace place(const char* section, bool visible, int pos, int row, int left, int top, int width,
                int height, const char* dock) {
    TBarPlace p = BarPlace(section);
    p.visible = visible;
    p.dockPos = pos;
    p.dockRow = row;
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
    p.dock = dock;
    return p;
}
} // namespace

TEST(DesktopFile, WrittenAndReadBack) {
    TempFolder tmp;
    TDesktopLayout saved;
    saved.mainWidth = 900;
    saved.panelWidth = 250;
    saved.panelVisible = false;
    saved.alToLeft = false;
    saved.foldersSize = 120;
    saved.topPanelWidth = 343;
    saved.topPanelVisible = false;
    saved.statusVisible = false;
    saved.splitt1Left = 44;
    saved.panel19Height = 80;
    saved.bars = {place("Glowny", true, 1, 0, 6, 5, 0, 0, "Uchwyt1"),
                  place("Edycja", false, 0, 2, 300, 400, 0, 0, "Nil")};
    saved.palette = place("Palette", false, 0, 0, 20, 10, 0, 0, "Dock973");
    saved.manual = place("tbManual", true, 2, 1, 40, 30, 320, 240, "Uchwyt5");
    {
        TIniFile ini(tmp / "Toolbars.ini");
        WriteDesktop(ini, saved);
    }
    const std::string text = TempFolder::read(tmp / "Toolbars.ini");
    EXPECT_NE(text.find("[Panel]\r\nWidth=250\r\nVisible=0\r\nalToLeft=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Edycja]\r\nVisible=0\r\nDockPos=0\r\nDockRow=2\r\nTop=400\r\nLeft=300\r\nDock=Nil"),
              std::string::npos);

    TDesktopLayout read;
    read.mainWidth = 900;
    read.bars = {BarPlace("Glowny"), BarPlace("Edycja")};
    TIniFile ini(tmp / "Toolbars.ini");
    ReadDesktop(ini, read);
    EXPECT_EQ(read, saved);
}

TEST(DesktopFile, MissingFileOrKeysChangeNothing) {
    TempFolder tmp;
    TDesktopLayout layout;
    layout.panelWidth = 77;
    layout.bars = {place("Glowny", false, 3, 4, 5, 6, 0, 0, "Uchwyt1")};
    const TDesktopLayout before = layout;
    {
        TIniFile missing(tmp / "none.ini");
        ReadDesktop(missing, layout);
        EXPECT_EQ(layout, before);
    }
    TempFolder::write(tmp / "part.ini", "[Panel]\r\nWidth=abc\r\n[Glowny]\r\nDockRow=9\r\n");
    TIniFile part(tmp / "part.ini");
    ReadDesktop(part, layout);
    TDesktopLayout want = before;
    want.bars[0].dockRow = 9;
    EXPECT_EQ(layout, want);
}

TEST(DesktopFile, NilInAnyCaseFloats) {
    for (const char* s : {"Nil", "NIL", "nil", ""}) EXPECT_TRUE(FloatingDockName(s)) << s;
    for (const char* s : {"Uchwyt1", "Nile", "Dock973"}) EXPECT_FALSE(FloatingDockName(s)) << s;
}
