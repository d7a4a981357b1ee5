// TMainForm's desktop layout: the toolbar panel with its docks, the movable
// toolbars, the tag palette and the manual window, their file
// "Settings/Toolbars.ini", the side panel's side, the toolbar menu and the
// notification-area icon.
#include "platform/controls/DfsCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/os/Paths.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "workspace/DesktopFile.h"

#include <algorithm>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

using namespace mainform;

namespace {
constexpr int PaletteDockTag = 6;
constexpr int PanelToolbarTag = 20;
constexpr int PaletteImage = 97;
constexpr int NarrowTopPanel = 343;
constexpr int PageFrame = 3; // the page control's frame around a sheet

const char* const TagToolbarNames[8] = {"tlbStandardowe", "tlbTekst",      "tlbListy",   "tlbTabele",
                                        "tlbRamki",       "tlbFormularze", "tlbSkrypty", "tlbInne"};
const char* const TagToolbarCaptions[8] = {"Standardowe", "Tekst",      "Listy",   "Tabele",
                                           "Ramki",       "Formularze", "Skrypty", "Inne"};

// Minimizing the main window reaches the tray handler.
class MinimizeWatch : public QObject {
public:
    explicit MinimizeWatch(TMainForm* f) : form_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // Queued: a minimize that shows the window ends after this event.
        if (e->type() == QEvent::WindowStateChange)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isMinimized())
                QMetaObject::invokeMethod(
                    this, [this] { SafeCall([this] { form_->ApplicationEvents1Minimize(form_); }); },
                    Qt::QueuedConnection);
        return QObject::eventFilter(o, e);
    }

private:
    TMainForm* form_;
};

std::string toolsPath() {
    return ProgramDir() + "Settings/Toolbars.ini";
}

TToolbar97* toolbar(TComponent* owner, const std::string& name, const std::string& caption, int tag) {
    auto* t = new TToolbar97(owner);
    t->SetName(name);
    t->SetCaption(caption);
    t->SetTag(tag);
    return t;
}
} // namespace

void TMainForm::buildLayout() {
    Panel7 = new TPanel(this);
    Panel7->SetName("Panel7");
    Panel7->SetParent(this);
    Panel7->SetAlign(alTop);
    Panel7->SetTop(0);
    Panel7->SetCaption("");
    Panel7->SetBevelOuter(bvNone);
    Panel8->SetParent(Panel7);
    Panel8->SetAlign(alLeft);
    Panel8->SetCaption("");
    Panel8->SetBevelOuter(bvNone);
    Panel8->SetWidth(NarrowTopPanel); // the palette sits beside, in Dock973
    topPanelWidth_ = NarrowTopPanel;
    Uchwyt1->SetParent(Panel8);
    Dock973 = new TDock97(this);
    Dock973->SetName("Dock973");
    Dock973->SetParent(Panel7);
    Dock973->SetAlign(alClient);
    Dock973->OnRequestDock = [this](TObject* s, TCustomToolWindow97* b, bool& ok) {
        Dock973RequestDock(s, b, ok);
    };
    Uchwyt5 = new TDock97(this);
    Uchwyt5->SetName("Uchwyt5");
    Uchwyt5->SetParent(EditorSheet);
    Uchwyt5->SetPosition(dpRight);
    Splitter6 = new TdfsSplitter(this);
    Splitter6->SetName("Splitter6");
    Splitter6->SetParent(EditorSheet);
    Splitter6->SetAlign(alRight);
    Splitter6->SetShowButton(false);
    for (TDock97* d : {Uchwyt1, Dock973, Uchwyt5})
        d->OnInsertRemoveBar = [this](TObject* s) { ChangeDock(s); };
    Uchwyt1->OnResize = [this](TObject* s) { Uchwyt1Resize(s); };
    Dock973->OnResize = [this](TObject*) { scheduleTopPanel(); };
    // A wider or narrower window decides again where the palette fits.
    Panel7->OnResize = [this](TObject*) { scheduleTopPanel(); };

    // A dock keeps the position a bar was pushed to, so the row comes first.
    Edycja = toolbar(this, "Edycja", "Edycja", 10);
    Edycja->SetImages(actImgList);
    Edycja->SetDockRow(1);
    Edycja->SetDockedTo(Uchwyt1);
    auto button = [this](TToolbar97* bar, const char* name, const std::string& caption, TNotifyEvent click) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(bar);
        b->SetCaption(caption);
        b->SetHint(caption);
        b->SetWidth(b->PreferredSize().X + 8);
        b->OnClick = std::move(click);
        return b;
    };
    button(Edycja, "EdCut", "Wytnij", [this](TObject* s) { menuCut(s); });
    button(Edycja, "EdCopy", "Kopiuj", [this](TObject* s) { menuCopy(s); });
    button(Edycja, "EdPaste", "Wklej", [this](TObject* s) { menuPaste(s); });
    // The spell-check button may have made "Narzedzia" already.
    Narzedzia = dynamic_cast<TToolbar97*>(FindComponent("Narzedzia"));
    if (!Narzedzia) Narzedzia = toolbar(this, "Narzedzia", pl("Narzędzia"), 11);
    Narzedzia->SetTag(11);
    Narzedzia->SetImages(actImgList);
    Narzedzia->SetDockRow(1);
    Narzedzia->SetDockedTo(Uchwyt1);
    Narzedzia->SetDockPos(0);
    button(Narzedzia, "NarzWalidacja", "Walidacja", [this](TObject* s) { menuValTag(s); });
    button(Narzedzia, "NarzUstawienia", "Ustawienia", [this](TObject* s) { menuSettings(s); });

    palette = new TToolWindow97(this);
    palette->SetName("palette");
    palette->SetCaption("Paleta HTML");
    palette->SetClientAreaWidth(560);
    palette->SetClientAreaHeight(52);
    palette->SetDockedTo(Dock973);
    palette->OnResize = [this](TObject* s) { paletteResize(s); };
    palette->OnVisibleChanged = [this](TObject*) { scheduleTopPanel(); };
    palette->OnDockChanged = [this](TObject*) { scheduleTopPanel(); };
    Zakladki = new TPageControl(this);
    Zakladki->SetName("Zakladki");
    Zakladki->SetParent(palette);
    Zakladki->OnChange = [this](TObject* s) { paletteResize(s); };
    for (int n = 1; n <= 11; ++n) {
        auto* sheet = new TTabSheet(this);
        sheet->SetName("T" + IntToStr(n));
        sheet->SetPageControl(Zakladki);
        sheet->SetCaption(n <= 8 ? TagToolbarCaptions[n - 1] : "T" + IntToStr(n));
        auto* dock = new TDock97(this);
        dock->SetName("U" + IntToStr(n));
        dock->SetTag(PaletteDockTag);
        dock->SetParent(sheet);
        dock->SetAlign(alTop);
        dock->OnInsertRemoveBar = [this](TObject* s) { ChangeDock(s); };
        // Sheets 9 to 11 hold the main window's own bars when they are dropped there.
        if (n > 8) sheet->SetTabVisible(false);
    }
    auto closedDock = [this](const char* name, TWinControl* parent, TDockPosition side) {
        auto* d = new TDock97(this);
        d->SetName(name);
        d->SetParent(parent);
        d->SetPosition(side);
        d->OnRequestDock = [this](TObject* s, TCustomToolWindow97* b, bool& ok) {
            UchwytMiniRequestDock(s, b, ok);
        };
        return d;
    };
    Dock974 = closedDock("Dock974", EditorSheet, dpTop);
    Dock975 = closedDock("Dock975", EditorSheet, dpBottom);
    UchwytMini = closedDock("UchwytMini", Panel, dpTop);

    // The manual fills the window with its pages when it is first run.
    tbManual = dynamic_cast<TToolWindow97*>(FindComponent("tbManual"));
    if (!tbManual) {
        tbManual = new TToolWindow97(this);
        tbManual->SetName("tbManual");
        tbManual->SetCaption(pl("Podręcznik"));
        tbManual->SetVisible(false);
        tbManual->SetParent(this);
        tbManual->SetClientAreaWidth(720);
        tbManual->SetClientAreaHeight(480);
    }

    auto action = [this](const char* name, const std::string& caption, int image, TNotifyEvent run) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetActionList(ActionList1);
        a->SetImageIndex(image);
        a->OnExecute = std::move(run);
        return a;
    };
    actPaletteHTML = action("actPaletteHTML", pl("Wyświetl / ukryj paletę HTML"), PaletteImage,
                            [this](TObject* s) { actPaletteHTMLExecute(s); });
    actPaletteHTML->SetChecked(true);
    actTogglePalette = action("actTogglePalette", pl("Przenieś paletę"), -1,
                              [this](TObject* s) { actTogglePaletteExecute(s); });

    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption, TNotifyEvent click) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->OnClick = std::move(click);
        parent->Add(m);
        return m;
    };
    Paskinarzedzi1 = item(Widok1, "Paskinarzedzi1", pl("Paski narzędzi"), nullptr);
    // Opening the submenu shows the bars' state first.
    Paskinarzedzi1->OnClick = [this](TObject*) { menuPopupToolBars(); };
    auto bars = [this](TObject* s) { menuToolbars(s); };
    PasekGlowny1 = item(Paskinarzedzi1, "PasekGlowny1", pl("Pasek &główny"), bars);
    PasekEdycja1 = item(Paskinarzedzi1, "PasekEdycja1", "&Edycja", bars);
    PasekNarzedzia1 = item(Paskinarzedzi1, "PasekNarzedzia1", pl("&Narzędzia"), bars);
    PasekStatusu1 = item(Paskinarzedzi1, "PasekStatusu1", "Pasek &statusu", bars);
    Paleta11 = item(Paskinarzedzi1, "Paleta11", "", nullptr);
    Paleta11->SetAction(actPaletteHTML);
    item(Widok1, "PrzeniesPalete1", pl("Przenieś paletę"), nullptr)->SetAction(actTogglePalette);
    menuToggleLf = item(Widok1, "menuToggleLf", "Panel z lewej", [this](TObject* s) { menuToggleLeft(s); });
    menuToggleRg = item(Widok1, "menuToggleRg", "Panel z prawej", [this](TObject* s) { menuToggleRight(s); });
    for (TMenuItem* m : {menuToggleLf, menuToggleRg}) {
        m->SetRadioItem(true);
        m->SetGroupIndex(3);
    }
    menuToggleLf->SetChecked(true);

    PopupMenu14 = new TPopupMenu(this);
    PopupMenu14->SetName("PopupMenu14");
    PopupMenu14->OnPopup = [this](TObject* s) { PopupMenu14Popup(s); };
    auto toggle = [&](const char* name, const std::string& caption) {
        return item(PopupMenu14->Items(), name, caption, [this](TObject* s) { menuToolbars2(s); });
    };
    pmGlowny = toggle("pmGlowny", pl("Pasek &główny"));
    pmEdycja = toggle("pmEdycja", "&Edycja");
    pmNarzedzia = toggle("pmNarzedzia", pl("&Narzędzia"));
    pmPaleta = toggle("pmPaleta", "&Paleta HTML");
    P4 = pmPaleta;
    for (TDock97* d : {Uchwyt1, Dock973}) d->SetPopupMenu(PopupMenu14);

    Panel->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& ok) {
        PanelDragOver(s, src, x, y, st, ok);
    };
    Splitter->OnMaximize = [this](TObject* s) { SplitterMaximize(s); };
    Splitter->OnRestore = [this](TObject* s) { SplitterMaximize(s); };

    TrayMenu = new TPopupMenu(this);
    TrayMenu->SetName("TrayMenu");
    mnuRestore = item(TrayMenu->Items(), "mnuRestore", pl("Przywróć"), [this](TObject* s) { Wysun(s); });
    RxTrayIcon1 = new TRxTrayIcon(this);
    RxTrayIcon1->SetName("RxTrayIcon1");
    RxTrayIcon1->SetHint("Korvane PRO");
    RxTrayIcon1->SetPopupMenu(TrayMenu);
    RxTrayIcon1->OnDblClick = [this](TObject* s) { Wysun(s); };
    if (Widget()) Widget()->installEventFilter(new MinimizeWatch(this));
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* d = dynamic_cast<TDock97*>(Components(i))) dockCounts_[d] = d->Bars().size();
    for (TToolbar97* t : {Glowny, Edycja, Narzedzia})
        t->OnDockChanged = [this](TObject* s) { tlbStandardoweDockChanged(s); };
    arrangeTopPanel();
}

void TMainForm::placeTagToolbars() {
    TToolbar97** own[8] = {&tlbStandardowe, &tlbTekst,      &tlbListy,   &tlbTabele,
                           &tlbRamki,       &tlbFormularze, &tlbSkrypty, &tlbInne};
    for (int n = 1; n <= 8; ++n) {
        TToolbar97*& t = *own[n - 1];
        if (!t) t = toolbar(this, TagToolbarNames[n - 1], TagToolbarCaptions[n - 1], n);
        t->SetImages(actImgList);
        t->SetDragHandleStyle(dhNone);
        t->SetDockedTo(dynamic_cast<TDock97*>(FindComponent("U" + IntToStr(n))));
        t->SetDockRow(0);
        t->SetDockPos(0);
        t->SetBorderStyle(bsNone);
        // A sheet narrower than the bar wraps its buttons.
        t->SetFullSize(true);
        t->OnDockChanged = [this](TObject* s) { tlbStandardoweDockChanged(s); };
        TagToolbars.push_back(t);
    }
    // The sheets of the main window's own bars take their captions.
    for (TToolbar97* t : {Glowny, Edycja, Narzedzia})
        if (auto* sheet = dynamic_cast<TTabSheet*>(FindComponent("T" + IntToStr(t->Tag()))))
            sheet->SetCaption(t->Caption());
    if (!Toolbar974) Toolbar974 = toolbar(this, "Toolbar974", "Znaczniki", PanelToolbarTag);
    Toolbar974->SetDockedTo(Dock974);
    Toolbar974->SetDockRow(0);
    Toolbar974->SetDockPos(0);
    Toolbar974->SetFullSize(true);
    // The bars left in the top dock close up.
    for (TToolbar97* t : {Glowny, Edycja, Narzedzia}) t->SetDockPos(0);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* d = dynamic_cast<TDock97*>(Components(i))) dockCounts_[d] = d->Bars().size();
    LastDock = nullptr;
    Uchwyt1->ArrangeToolbars();
    if (palette->DockedTo() == Dock973) setTopPanelWidth(narrowTopPanel());
    paletteResize(palette);
    arrangeTopPanel();
}

int TMainForm::narrowTopPanel() const {
    // 343 pixels, or what the widest row of the top dock needs beside the palette.
    int need = 0;
    std::map<int, int> rows;
    for (TCustomToolWindow97* b : Uchwyt1->Bars())
        if (b->Visible() && b != palette) rows[b->DockRow()] += b->PreferredSize().X;
    for (const auto& [row, width] : rows) need = std::max(need, width);
    return std::max(NarrowTopPanel, need);
}

void TMainForm::setTopPanelWidth(int width) {
    topPanelWidth_ = std::max(0, width);
    if (!paletteBelow_) Panel8->SetWidth(topPanelWidth_);
    arrangeTopPanel();
}

int TMainForm::paletteNeededWidth() const {
    // Its tabs in one line, and room for the widest single button.
    int need = 0;
    if (auto* tabs = qobject_cast<QTabWidget*>(Zakladki->Widget())) need = tabs->tabBar()->sizeHint().width();
    for (TToolbar97* t : TagToolbars)
        for (int i = 0; i < t->ControlCount(); ++i) need = std::max(need, t->Controls(i)->Width());
    return need + 12 + 2 * 2 + palette->DragHandleSize() + 8;
}

void TMainForm::scheduleTopPanel() {
    // Resizes arrive in the middle of a layout pass: arrange once after it.
    if (topPanelPending_) return;
    topPanelPending_ = true;
    QTimer::singleShot(0, Ctx(), [this] {
        topPanelPending_ = false;
        arrangeTopPanel();
    });
}

void TMainForm::arrangeTopPanel() {
    if (!Panel7 || !Dock973 || !palette || !Zakladki || arrangingTop_) return;
    arrangingTop_ = true;
    // Beside the main toolbars when the row holds both, else under them.
    const bool own = palette->DockedTo() == Dock973 && palette->Visible();
    const int room = Panel7->ClientWidth();
    const bool below = own && room < topPanelWidth_ + paletteNeededWidth();
    if (below != paletteBelow_) {
        paletteBelow_ = below;
        Panel8->SetAlign(below ? alTop : alLeft);
    }
    if (!below && Panel8->Width() != topPanelWidth_) Panel8->SetWidth(topPanelWidth_);
    if (palette->FullSize() != (palette->DockedTo() == Dock973))
        palette->SetFullSize(palette->DockedTo() == Dock973);
    if (palette->DockedTo() == Dock973)
        fitPalette(below ? room : std::max(0, room - topPanelWidth_));
    else
        fitPalette(palette->Width());
    arrangingTop_ = false;
    Uchwyt1Resize(Uchwyt1);
    paletteResize(palette);
}

void TMainForm::fitPalette(int width) {
    // As high as its tabs and the tallest sheet's bar at that width.
    auto* tabs = qobject_cast<QTabWidget*>(Zakladki->Widget());
    const int pageWidth = width - 12 - 2 * PageFrame;
    if (!tabs || pageWidth <= 0) return;
    int bar = 26;
    for (TToolbar97* t : TagToolbars)
        if (t->DockedTo() && t->DockedTo()->Tag() == PaletteDockTag && t->Visible())
            bar = std::max(bar, t->SizeForLength(pageWidth).Y);
    const int need = tabs->tabBar()->sizeHint().height() + 2 * PageFrame + bar;
    if (need != palette->ClientAreaHeight()) palette->SetClientAreaHeight(need);
}

void TMainForm::Uchwyt1Resize(TObject*) {
    if (!Panel7 || !Dock973 || !palette || arrangingTop_) return;
    const int h = Uchwyt1->Visible() ? Uchwyt1->Height() : 0;
    const bool own = palette->DockedTo() == Dock973 && palette->Visible();
    int height = !palette->Visible() || h > 52 ? h + 3 : 55;
    if (paletteBelow_) {
        if (Panel8->Height() != h) Panel8->SetHeight(h);
        height = h + palette->PreferredSize().Y + 3;
    } else if (own) {
        // Never lower than the palette beside the bars.
        height = std::max(height, palette->PreferredSize().Y);
    }
    if (Panel7->Height() != height) Panel7->SetHeight(height);
}

void TMainForm::paletteResize(TObject*) {
    if (!palette || !Zakladki) return;
    const TRect r = palette->AlignRect();
    Zakladki->SetBounds(r.Left, r.Top, std::max(0, palette->Width() - 12), std::max(0, r.Bottom - r.Top));
}

// ---------------------------------------------------------------------------
// The file

namespace {
TBarPlace placeOf(const TCustomToolWindow97& w, const std::string& section) {
    const TDockState s = GetDockState(w);
    TBarPlace p = BarPlace(section);
    p.visible = w.Visible();
    p.dockPos = s.dockPos;
    p.dockRow = s.dockRow;
    p.top = s.top;
    p.left = s.left;
    p.width = s.width;
    p.height = s.height;
    p.dock = s.dock.empty() ? "Nil" : s.dock;
    return p;
}
} // namespace

std::vector<TCustomToolWindow97*> TMainForm::movableBars() const {
    std::vector<TCustomToolWindow97*> bars;
    for (TCustomToolWindow97* b : ToolWindowsOf(this))
        if (dynamic_cast<TToolbar97*>(b) && b->Tag() != PanelToolbarTag && b->Tag() > 0) bars.push_back(b);
    return bars;
}

TDesktopLayout TMainForm::currentLayout() const {
    TDesktopLayout d;
    d.mainWidth = Width();
    d.mainHeight = Height();
    d.panelWidth = Splitter->Maximized() ? 0 : Panel->Width();
    d.panelVisible = Panel->Visible();
    d.alToLeft = Panel->Align() != alRight;
    d.foldersSize = Katalogi->Height();
    d.topPanelWidth = paletteBelow_ ? topPanelWidth_ : Panel8->Width();
    d.topPanelVisible = Panel7->Visible();
    d.statusVisible = StatusBar1->Visible();
    d.splitt1Left = Splitter6->Left();
    if (auto* ftp = dynamic_cast<TControl*>(FindComponent("FTPFolders"))) d.panel19Height = ftp->Height();
    for (TCustomToolWindow97* b : movableBars()) d.bars.push_back(placeOf(*b, b->Name()));
    d.palette = placeOf(*palette, "Palette");
    d.manual = placeOf(*tbManual, "tbManual");
    return d;
}

void TMainForm::LoadDesktop() {
    // Start-up ends at an error here, so a bad file or value changes nothing.
    try {
        TIniFile ini(toolsPath());
        TDesktopLayout d = currentLayout();
        d.panelWidth = Panel->Width();
        ReadDesktop(ini, d);

        if (d.panelWidth < 3)
            Splitter->SetMaximized(true);
        else
            Panel->SetWidth(d.panelWidth);
        Panel->SetVisible(d.panelVisible);
        Katalogi->SetHeight(std::max(0, d.foldersSize));
        setTopPanelWidth(d.topPanelWidth);
        Panel7->SetVisible(d.topPanelVisible);
        StatusBar1->SetVisible(d.statusVisible);
        Splitter6->SetLeft(d.splitt1Left);
        if (auto* ftp = dynamic_cast<TControl*>(FindComponent("FTPFolders")))
            ftp->SetHeight(std::max(0, d.panel19Height));
        if (d.alToLeft)
            menuToggleLeft(menuToggleLf);
        else
            menuToggleRight(menuToggleRg);

        auto put = [this](TCustomToolWindow97& w, const TBarPlace& p, bool withSize) {
            TDockState s = GetDockState(w);
            s.dock = FloatingDockName(p.dock) ? "" : p.dock;
            // Only a dock takes a bar; any other name floats it.
            if (!s.dock.empty() && !dynamic_cast<TDock97*>(FindComponent(s.dock))) s.dock.clear();
            s.visible = p.visible;
            s.dockPos = p.dockPos;
            s.dockRow = p.dockRow;
            s.left = p.left;
            s.top = p.top;
            if (withSize) {
                s.width = p.width;
                s.height = p.height;
            }
            SetDockState(w, s, this);
        };
        const std::vector<TCustomToolWindow97*> bars = movableBars();
        for (size_t i = 0; i < bars.size(); ++i) put(*bars[i], d.bars[i], false);
        put(*palette, d.palette, false);
        put(*tbManual, d.manual, true);
        actPaletteHTML->SetChecked(palette->Visible());
        Paleta11->SetChecked(palette->Visible());
        P4->SetChecked(palette->Visible());
        arrangeTopPanel();
    } catch (...) {
    }
}

void TMainForm::SaveDesktop() {
    ForceDirectories(ProgramDir() + "Settings");
    TIniFile ini(toolsPath());
    WriteDesktop(ini, currentLayout());
}

// ---------------------------------------------------------------------------
// Commands

void TMainForm::menuToggleLeft(TObject*) {
    menuToggleLf->SetChecked(true);
    Panel->SetAlign(alLeft);
    Splitter->SetAlign(alLeft);
    Panel->SetLeft(0);
    Splitter->SetLeft(Panel->Left() + Panel->Width() + 1);
}

void TMainForm::menuToggleRight(TObject*) {
    menuToggleRg->SetChecked(true);
    Panel->SetAlign(alRight);
    Splitter->SetAlign(alRight);
    Panel->SetLeft(ClientWidth());
    Splitter->SetLeft(Panel->Left() - 1);
}

void TMainForm::PanelDragOver(TObject*, TObject*, int, int, TDragState, bool& accept) {
    accept = false;
    if (menuToggleRg->Checked())
        menuToggleLeft(menuToggleLf);
    else
        menuToggleRight(menuToggleRg);
}

void TMainForm::menuPopupToolBars() {
    PasekStatusu1->SetChecked(StatusBar1->Visible());
    PasekGlowny1->SetChecked(Glowny->Visible());
    PasekEdycja1->SetChecked(Edycja->Visible());
    PasekNarzedzia1->SetChecked(Narzedzia->Visible());
    Paleta11->SetChecked(palette->Visible());
}

void TMainForm::PopupMenu14Popup(TObject*) {
    pmGlowny->SetChecked(Glowny->Visible());
    pmEdycja->SetChecked(Edycja->Visible());
    pmNarzedzia->SetChecked(Narzedzia->Visible());
    pmPaleta->SetChecked(palette->Visible());
}

void TMainForm::showToolbars(bool glowny, bool edycja, bool narzedzia, bool pal) {
    Glowny->SetVisible(glowny);
    Edycja->SetVisible(edycja);
    Narzedzia->SetVisible(narzedzia);
    palette->SetVisible(pal);
    actPaletteHTML->SetChecked(palette->Visible());
    Paleta11->SetChecked(palette->Visible());
}

void TMainForm::menuToolbars2(TObject* sender) {
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) m->SetChecked(!m->Checked());
    showToolbars(pmGlowny->Checked(), pmEdycja->Checked(), pmNarzedzia->Checked(), pmPaleta->Checked());
    menuPopupToolBars();
    arrangeTopPanel();
}

void TMainForm::menuToolbars(TObject* sender) {
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) m->SetChecked(!m->Checked());
    StatusBar1->SetVisible(PasekStatusu1->Checked());
    showToolbars(PasekGlowny1->Checked(), PasekEdycja1->Checked(), PasekNarzedzia1->Checked(),
                 Paleta11->Checked());
    Uchwyt1->ArrangeToolbars();
    Panel7->SetVisible(!(Uchwyt1->Height() == 0 && !palette->Visible()));
    arrangeTopPanel();
}

void TMainForm::tlbStandardoweDockChanged(TObject* sender) {
    auto* bar = dynamic_cast<TToolbar97*>(sender);
    if (!bar || bar->Tag() < 1 || bar->Tag() > 11) return;
    const std::string n = IntToStr(bar->Tag());
    auto* sheet = dynamic_cast<TTabSheet*>(FindComponent("T" + n));
    auto* own = dynamic_cast<TDock97*>(FindComponent("U" + n));
    if (!sheet || !own) return;
    if (!LastDock || LastDock->Tag() != PaletteDockTag) {
        sheet->SetTabVisible(false);
        bar->SetBorderStyle(bsSingle);
        // Out of the palette a bar takes its own length again.
        bar->SetFullSize(false);
        arrangeTopPanel();
        return;
    }
    bar->SetBorderStyle(bsNone);
    sheet->SetTabVisible(true);
    // Whichever sheet it was dropped on, it goes to its own.
    bar->SetDockRow(0);
    bar->SetDockPos(0);
    bar->SetDockedTo(own);
    for (TCustomToolWindow97* b : ToolWindowsOf(this))
        if (b->DockedTo() && b->DockedTo()->Tag() == PaletteDockTag) {
            b->SetDockRow(0);
            b->SetDockPos(0);
        }
    // The bar wraps to its sheet like the others there.
    bar->SetFullSize(true);
    arrangeTopPanel();
}

void TMainForm::actTogglePaletteExecute(TObject*) {
    // The dock keeps the positions bars took while others were in the way, so
    // each bar is placed after the one it must not follow.
    if (palette->DockedTo() != Dock973) {
        palette->SetDockedTo(Dock973);
        Glowny->SetDockRow(0);
        Glowny->SetDockPos(0);
        for (TToolbar97* t : {Edycja, Narzedzia}) {
            t->SetDockRow(1);
            t->SetDockPos(0);
        }
        setTopPanelWidth(narrowTopPanel());
    } else {
        for (TToolbar97* t : {Narzedzia, Edycja, Glowny}) t->SetDockRow(1);
        Glowny->SetDockPos(0);
        palette->SetDockedTo(Uchwyt1);
        palette->SetDockRow(0);
        palette->SetDockPos(0);
        setTopPanelWidth(Panel7->ClientWidth());
    }
    Uchwyt1->ArrangeToolbars();
    Dock973->ArrangeToolbars();
    arrangeTopPanel();
}

void TMainForm::Dock973RequestDock(TObject*, TCustomToolWindow97* bar, bool& accept) {
    accept = bar == palette;
}

void TMainForm::ChangeDock(TObject* sender) {
    auto* dock = dynamic_cast<TDock97*>(sender);
    if (!dock) return;
    // The insert/remove event does not say which: a dock that holds more bars than before took one.
    const size_t now = dock->Bars().size();
    const size_t before = dockCounts_.count(dock) ? dockCounts_[dock] : 0;
    dockCounts_[dock] = now;
    LastDock = now >= before ? dock : Uchwyt5;
    arrangeTopPanel();
}

void TMainForm::actPaletteHTMLExecute(TObject*) {
    actPaletteHTML->SetChecked(!actPaletteHTML->Checked());
    palette->SetVisible(actPaletteHTML->Checked());
    Paleta11->SetChecked(actPaletteHTML->Checked());
    P4->SetChecked(actPaletteHTML->Checked());
    arrangeTopPanel();
}

void TMainForm::SplitterMaximize(TObject*) {
    // Full screen collapses the panel for itself; the panel toggle keeps its state.
    if (actFullScreenMode->Checked()) return;
    actMenu->SetChecked(!Splitter->Maximized());
}

void TMainForm::ApplicationEvents1Minimize(TObject*) {
    MinimizedToTray = false;
    if (!formSettings || !formSettings->CheckBox23->Checked()) return;
    // Without a notification area the window minimizes as usual.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    RxTrayIcon1->SetActive(true);
    MinimizedToTray = true;
    if (Widget()) Widget()->hide();
}

void TMainForm::Wysun(TObject*) {
    if (Widget()) {
        Widget()->showNormal();
        Widget()->raise();
        Widget()->activateWindow();
    }
    if (Application) Application->BringToFront();
    RxTrayIcon1->SetActive(false);
    MinimizedToTray = false;
}
