#include "workspace/DesktopFile.h"

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

namespace {
void readBar(const TCustomIniFile& ini, TBarPlace& b, bool withVisible, bool withSize) {
    const std::string& s = b.section;
    b.dock = ini.ReadString(s, "Dock", b.dock);
    if (withVisible) b.visible = ini.ReadBool(s, "Visible", b.visible);
    b.dockPos = ini.ReadInteger(s, "DockPos", b.dockPos);
    b.dockRow = ini.ReadInteger(s, "DockRow", b.dockRow);
    b.left = ini.ReadInteger(s, "Left", b.left);
    b.top = ini.ReadInteger(s, "Top", b.top);
    if (withSize) {
        b.width = ini.ReadInteger(s, "Width", b.width);
        b.height = ini.ReadInteger(s, "Height", b.height);
    }
}

void writeBar(TCustomIniFile& ini, const TBarPlace& b, bool withVisible, bool withSize) {
    const std::string& s = b.section;
    if (withVisible) ini.WriteBool(s, "Visible", b.visible);
    ini.WriteInteger(s, "DockPos", b.dockPos);
    ini.WriteInteger(s, "DockRow", b.dockRow);
    ini.WriteInteger(s, "Top", b.top);
    ini.WriteInteger(s, "Left", b.left);
    if (withSize) {
        ini.WriteInteger(s, "Width", b.width);
        ini.WriteInteger(s, "Height", b.height);
    }
    ini.WriteString(s, "Dock", b.dock.empty() ? "Nil" : b.dock);
}
} // namespace

void ReadDesktop(const TCustomIniFile& ini, TDesktopLayout& d) {
    d.panelWidth = ini.ReadInteger("Panel", "Width", d.panelWidth);
    d.panelVisible = ini.ReadBool("Panel", "Visible", d.panelVisible);
    d.foldersSize = ini.ReadInteger("Panel", "Folders_size", d.foldersSize);
    d.topPanelWidth = ini.ReadInteger("TopPanel", "Width", d.topPanelWidth);
    d.topPanelVisible = ini.ReadBool("TopPanel", "Visible", d.topPanelVisible);
    d.statusVisible = ini.ReadBool("Status", "Visible", d.statusVisible);
    d.splitt1Left = ini.ReadInteger("Splitt1", "Left", d.splitt1Left);
    d.panel19Height = ini.ReadInteger("Panel19", "Height", d.panel19Height);
    d.alToLeft = ini.ReadBool("Panel", "alToLeft", true);
    for (TBarPlace& b : d.bars) readBar(ini, b, true, false);
    readBar(ini, d.palette, true, false);
    readBar(ini, d.manual, false, true);
}

void WriteDesktop(TCustomIniFile& ini, const TDesktopLayout& d) {
    ini.WriteInteger("Main", "Width", d.mainWidth);
    ini.WriteInteger("Main", "Height", d.mainHeight);
    ini.WriteInteger("Panel", "Width", d.panelWidth);
    ini.WriteBool("Panel", "Visible", d.panelVisible);
    ini.WriteBool("Panel", "alToLeft", d.alToLeft);
    ini.WriteInteger("Panel", "Folders_size", d.foldersSize);
    ini.WriteInteger("TopPanel", "Width", d.topPanelWidth);
    ini.WriteBool("TopPanel", "Visible", d.topPanelVisible);
    ini.WriteBool("Status", "Visible", d.statusVisible);
    ini.WriteInteger("Splitt1", "Left", d.splitt1Left);
    ini.WriteInteger("Panel19", "Height", d.panel19Height);
    for (const TBarPlace& b : d.bars) writeBar(ini, b, true, false);
    writeBar(ini, d.palette, true, false);
    writeBar(ini, d.manual, false, true);
}

bool FloatingDockName(std::string_view dock) {
    return dock.empty() || SameText(dock, "Nil");
}
