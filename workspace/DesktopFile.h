#pragma once
// The main window's layout as "Settings/Toolbars.ini" keeps it: the side and
// top panels, the status bar, the splitters and the place of every movable
// toolbar, of the tag palette and of the manual window. Reading takes each
// value's current value as its default, so a missing key changes nothing.
#include <string>
#include <string_view>
#include <vector>

class TCustomIniFile;

struct TBarPlace {
    std::string section; // the toolbar's name, "Palette" or "tbManual"
    bool visible = true;
    int dockPos = 0, dockRow = 0, top = 0, left = 0;
    int width = 0, height = 0; // the manual window only
    std::string dock;          // a dock's name, "Nil" when floating
    bool operator==(const TBarPlace&) const = default;
};

// A place of its section's defaults.
inline TBarPlace BarPlace(std::string section) {
    TBarPlace p;
    p.section = std::move(section);
    return p;
}

struct TDesktopLayout {
    int mainWidth = 0, mainHeight = 0;
    int panelWidth = 200;
    bool panelVisible = true;
    bool alToLeft = true;
    int foldersSize = 150;
    int topPanelWidth = 0;
    bool topPanelVisible = true;
    bool statusVisible = true;
    int splitt1Left = 0;
    int panel19Height = 100;
    std::vector<TBarPlace> bars; // the movable toolbars, in component order
    TBarPlace palette = BarPlace("Palette");
    TBarPlace manual = BarPlace("tbManual");
    bool operator==(const TDesktopLayout&) const = default;
};

void ReadDesktop(const TCustomIniFile& ini, TDesktopLayout& layout);
void WriteDesktop(TCustomIniFile& ini, const TDesktopLayout& layout);

// "Nil" in any letter case, or nothing: the bar floats.
bool FloatingDockName(std::string_view dock);
