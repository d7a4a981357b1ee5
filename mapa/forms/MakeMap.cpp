#include "mapa/forms/MakeMap.h"

#include "mapa/MapPaths.h"
#include "mapa/Shapes.h"
#include "mapa/forms/MapView.h"
#include "mapa/forms/ZuvaTexts.h"
#include "platform/os/CommandChannel.h"
#include "platform/os/Paths.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Clipbrd.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>

K_DEFINE_CLASS(mapa::TMapPaintBox, TCustomControl)
K_DEFINE_CLASS(mapa::TMainForm, TForm)

namespace mapa {
namespace {

// Our own dock background: a soft top-to-bottom shade of the button face,
// drawn once and tiled by the docks and behind the map-name bar.
const TPicture& DockBackground() {
    static TPicture picture;
    if (!picture.Graphic()) {
        TBitmap tile;
        tile.SetSize(16, 32);
        const QColor face = ColorToQColor(clBtnFace);
        for (int y = 0; y < 32; ++y) {
            const QColor c = face.lighter(112 - y * 12 / 31);
            tile.Canvas()->Pen()->SetColor(TColor(c.red() | (c.green() << 8) | (c.blue() << 16)));
            tile.Canvas()->MoveTo(0, y);
            tile.Canvas()->LineTo(16, y);
        }
        picture.SetGraphic(&tile);
    }
    return picture;
}

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

std::string upperExt(const std::string& name) {
    std::string e = ExtractFileExt(name);
    for (char& c : e) c = char(std::toupper(static_cast<unsigned char>(c)));
    return e;
}

// The tool cursors: a cross with a small sign of the shape.
QCursor toolCursor(int tool) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(0, 8, 16, 8);
    p.drawLine(8, 0, 8, 16);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(0, 9, 16, 9);
    p.drawLine(9, 0, 9, 16);
    p.setPen(QPen(Qt::black, 1));
    if (tool == 1) p.drawRect(14, 14, 12, 9);
    if (tool == 2) p.drawEllipse(14, 14, 11, 11);
    if (tool == 3) p.drawPolyline(QPolygon({QPoint(14, 24), QPoint(18, 14), QPoint(26, 18),
                                            QPoint(22, 26)}));
    p.end();
    return QCursor(pm, 8, 8);
}

} // namespace

// --- the paint box ---

TMapPaintBox::TMapPaintBox(TComponent* owner) : TCustomControl(owner) {}

void TMapPaintBox::Paint() {
    if (Form && Canvas()->Painter()) Form->BildPaint(*Canvas()->Painter());
}

void TMapPaintBox::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TCustomControl::MouseDown(b, s, x, y);
    if (Form) Form->BildMouseDown(b, s, x, y);
}

void TMapPaintBox::DblClick() {
    TCustomControl::DblClick();
    if (Form) Form->BildDblClick();
}

void TMapPaintBox::MouseMove(TShiftState s, int x, int y) {
    TCustomControl::MouseMove(s, x, y);
    if (Form) Form->BildMouseMove(s, x, y);
}

void TMapPaintBox::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    TCustomControl::MouseUp(b, s, x, y);
    if (Form) Form->BildMouseUp(b, s, x, y);
}

// --- the window ---

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    SetName("MainForm");
    SetCaption("Edytor map");
    SetBounds(0, 0, 717, 411);
    SetPosition(poScreenCenter);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    SetShowHint(true);
    SetKeyPreview(true);
    buildWindow();
    frmSettings = new TfrmSettings(this);
    frmSettings->Editor = &Editor;
    frmAbout = new TfrmAbout(this);
    ApplyLanguage("polski");
}

TMainForm::~TMainForm() {
    Destroying();
}

std::string TMainForm::StorageFileName() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base = xdg && *xdg ? std::string(xdg) : std::string(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") + "/.config";
    return programPath(base + "/zuva/zuva.ini");
}

TQVKvTBB97* TMainForm::toolButton(const char* name, int tag) {
    auto* b = new TQVKvTBB97(this);
    b->SetName(name);
    b->SetParent(PasekGlowny);
    b->SetTag(tag);
    b->SetHighLightBackground(13162973);
    return b;
}

void TMainForm::buildMenus() {
    MainMenu1 = new TMainMenu(this);
    MainMenu1->SetName("MainMenu1");
    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       TNotifyEvent click, TShortCut sc = 0) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->SetShortCut(sc);
        m->OnClick = std::move(click);
        (parent ? parent : MainMenu1->Items())->Add(m);
        return m;
    };
    auto line = [this](TMenuItem* parent) {
        auto* m = new TMenuItem(this);
        m->SetCaption("-");
        parent->Add(m);
    };
    Plik1 = item(nullptr, "Plik1", "Plik", {});
    NowaMapa1 = item(Plik1, "NowaMapa1", "Nowa mapa", [this](TObject*) { NewMap(); },
                     scCtrl | 'N');
    ZmienObrazek1 = item(Plik1, "ZmienObrazek1", pl("Zmień obrazek"),
                         [this](TObject*) { ChangePicture(); });
    line(Plik1);
    Otworz1 = item(Plik1, "Otworz1", pl("Otwórz..."), [this](TObject*) { Otworz(); },
                   scCtrl | 'O');
    Zapisz1 = item(Plik1, "Zapisz1", "Zapisz", [this](TObject*) { Zapisz(); }, scCtrl | 'S');
    ZapiszJako1 = item(Plik1, "ZapiszJako1", "Zapisz jako...", [this](TObject*) { ZapiszJako(); });
    line(Plik1);
    Koniec1 = item(Plik1, "Koniec1", "Koniec", [this](TObject*) { Close(); });

    Ksztalt1 = item(nullptr, "Ksztalt1", pl("Kształt"), {});
    TMenuItem** ks[] = {&k1, &k2, &k3, &k4};
    const char* kn[] = {"k1", "k2", "k3", "k4"};
    const TShortCut kc[] = {TShortCut(scCtrl | 'P'), TShortCut(scCtrl | 'K'),
                            TShortCut(scCtrl | 'L'), 0};
    for (int i = 0; i < 4; ++i) {
        *ks[i] = item(Ksztalt1, kn[i], "", [this, i](TObject*) { SelectTool(i + 1); }, kc[i]);
        (*ks[i])->SetTag(i + 1);
        (*ks[i])->SetRadioItem(true);
        (*ks[i])->SetGroupIndex(1);
    }
    k1->SetChecked(true);

    Powiekszenie1 = item(nullptr, "Powiekszenie1", pl("Powiększenie"), {});
    TMenuItem** zs[] = {&z100, &z200, &z400, &z800};
    const char* zn[] = {"z100", "z200", "z400", "z800"};
    const char* zc[] = {"100%", "200%", "400%", "800%"};
    for (int i = 0; i < 4; ++i)
        *zs[i] = item(Powiekszenie1, zn[i], zc[i], [this, i](TObject*) { SetZoomIndex(i); });

    Jezyk1 = item(nullptr, "Jezyk1", pl("Język"), {});
    Polski1 = item(Jezyk1, "Polski1", "Polski", [this](TObject*) { ZmienJezyk("polski"); });
    Polski1->SetHint("polski");
    Angielski1 =
        item(Jezyk1, "Angielski1", "Angielski", [this](TObject*) { ZmienJezyk("angielski"); });
    Angielski1->SetHint("angielski");
    Pomoc1 = item(nullptr, "Pomoc1", "Pomoc", {});
    OProgramie1 = item(Pomoc1, "OProgramie1", "O programie", [this](TObject*) {
        frmAbout->ShowModal();
    });
}

void TMainForm::buildWindow() {
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(this);
    Image1->SetVisible(false);
    Image1->SetHint("polski");

    buildMenus();

    TopDock = new TDock97(this);
    TopDock->SetName("TopDock");
    TopDock->SetParent(this);
    TopDock->SetPosition(dpTop);
    TopDock->SetBackground(&DockBackground());
    MenuBar = new TMainMenu97(this);
    MenuBar->SetName("MenuBar");
    MenuBar->SetCaption("Menu");
    MenuBar->SetDockedTo(TopDock);
    MenuBar->SetMenu(MainMenu1);
    MenuBar->SetCloseButton(false);

    OpenMenu = new TPopupMenu(this);
    OpenMenu->SetName("OpenMenu");
    auto* hidden = new TMenuItem(this);
    hidden->SetCaption(pl("Otwórz..."));
    hidden->SetVisible(false);
    OpenMenu->Items()->Add(hidden);

    PasekGlowny = new TToolbar97(this);
    PasekGlowny->SetName("PasekGlowny");
    PasekGlowny->SetCaption(pl("Pasek główny"));
    PasekGlowny->SetDockedTo(TopDock);
    PasekGlowny->SetDockRow(1);
    PasekGlowny->SetDockPos(0);
    PasekGlowny->SetCloseButton(false);
    auto sep = [this] {
        auto* s = new TToolbarSep97(this);
        s->SetParent(PasekGlowny);
    };
    NowaMapaBtn = toolButton("NowaMapaBtn", 0);
    NowaMapaBtn->OnClick = [this](TObject*) { NewMap(); };
    OtworzBtn = toolButton("OtworzBtn", 0);
    OtworzBtn->OnClick = [this](TObject*) { Otworz(); };
    OtworzBtn->SetDropdownMenu(OpenMenu);
    OtworzBtn->SetDropdownArrow(true);
    ZapiszBtn = toolButton("ZapiszBtn", 0);
    ZapiszBtn->OnClick = [this](TObject*) { Zapisz(); };
    sep();
    btnDoKorvane = toolButton("btnDoKorvane", 0);
    btnDoKorvane->SetCaption("Do Korvane'a");
    btnDoKorvane->OnClick = [this](TObject*) { ToKorvane(); };
    DoSchowkaBtn = toolButton("DoSchowkaBtn", 0);
    DoSchowkaBtn->OnClick = [this](TObject*) { Copy(); };
    sep();
    TQVKvTBB97** ts[] = {&t1, &t2, &t3, &t4};
    const char* tn[] = {"t1", "t2", "t3", "t4"};
    const char* tc[] = {"[ ]", "( )", "/\\", "->"};
    for (int i = 0; i < 3; ++i) {
        *ts[i] = toolButton(tn[i], i + 1);
        (*ts[i])->SetCaption(tc[i]);
        (*ts[i])->SetGroupIndex(1);
        (*ts[i])->OnClick = [this, i](TObject*) { SelectTool(i + 1); };
    }
    sep();
    ComboBox1 = new TRFlatComboBox(this);
    ComboBox1->SetName("ComboBox1");
    ComboBox1->SetParent(PasekGlowny);
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetWidth(64);
    for (const char* z : {"100%", "200%", "400%", "800%"}) ComboBox1->Items()->Add(z);
    ComboBox1->SetItemIndex(0);
    ComboBox1->OnChange = [this](TObject*) { RefreshView(); };
    sep();
    t4 = toolButton("t4", 4);
    t4->SetCaption(tc[3]);
    t4->SetGroupIndex(1);
    t4->OnClick = [this](TObject*) { SelectTool(4); };
    UsunBtn = toolButton("UsunBtn", 0);
    UsunBtn->OnClick = [this](TObject*) { DeleteArea(); };
    t1->SetDown(true);

    Bar = new TStatusBar(this);
    Bar->SetName("Bar");
    Bar->SetParent(this);
    Bar->SetAlign(alBottom);
    Bar->Panels()->Add()->SetWidth(50);

    RightDock = new TDock97(this);
    RightDock->SetName("RightDock");
    RightDock->SetParent(this);
    RightDock->SetPosition(dpRight);
    RightDock->SetBackground(&DockBackground());
    Wlasciwosci = new TToolWindow97(this);
    Wlasciwosci->SetName("Wlasciwosci");
    Wlasciwosci->SetCaption(pl("Właściwości mapy"));
    Wlasciwosci->SetClientAreaWidth(200);
    Wlasciwosci->SetClientAreaHeight(300);
    Wlasciwosci->SetDockedTo(RightDock);
    Wlasciwosci->SetCloseButton(false);
    auto* nameBar = new TPanel(this);
    nameBar->SetName("NameBar");
    nameBar->SetParent(Wlasciwosci);
    nameBar->SetAlign(alTop);
    nameBar->SetHeight(26);
    nameBar->SetCaption("");
    nameBar->SetBevelOuter(bvNone);
    NameBarImage = new TImage(this);
    NameBarImage->SetName("NameBarImage");
    NameBarImage->SetParent(nameBar);
    NameBarImage->SetAlign(alClient);
    NameBarImage->SetStretch(true);
    NameBarImage->SetPicture(&DockBackground());
    NazwaLabel = new TLabel(this);
    NazwaLabel->SetName("NazwaLabel");
    NazwaLabel->SetParent(nameBar);
    NazwaLabel->SetBounds(2, 5, 80, 16);
    mapa = new TEdit(this);
    mapa->SetName("mapa");
    mapa->SetParent(nameBar);
    mapa->SetBounds(84, 2, 112, 21);
    mapa->SetText(Editor.Map.MapName);
    mapa->OnChange = [this](TObject*) {
        if (auto* e = qobject_cast<QLineEdit*>(mapa->Widget()))
            Editor.Map.MapName = ProgramTextWithReferences(e->text());
        else
            Editor.Map.MapName = mapa->Text();
    };
    Memo1 = new TListView(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(Wlasciwosci);
    Memo1->SetAlign(alClient);
    Memo1->SetViewStyle(vsReport);
    Memo1->SetGridLines(true);
    Memo1->SetRowSelect(true);
    Memo1->SetHotTrack(true);
    Memo1->SetColumnClick(false);
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetWidth(16);
    ImageList1->SetHeight(16);
    for (int kind = 0; kind < 3; ++kind) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(QColor(160, 190, 230));
        if (kind == 0) p.drawRect(2, 4, 11, 8);
        if (kind == 1) p.drawEllipse(2, 2, 11, 11);
        if (kind == 2) p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(5, 2), QPoint(13, 5), QPoint(10, 13)}));
        p.end();
        TBitmap b;
        b.SetImage(img);
        ImageList1->Add(&b);
    }
    Memo1->SetSmallImages(ImageList1);
    const int widths[] = {100, 100, 0, 0};
    for (int w : widths) Memo1->Columns()->Add()->SetWidth(w);
    Memo1->OnClick = [this](TObject*) { Memo1Click(); };
    Memo1->OnDblClick = [this](TObject*) { Edit(); };
    if (auto* tree = qobject_cast<QTreeWidget*>(Memo1->Widget())) {
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(tree, &QTreeWidget::itemChanged, Ctx(),
                         [this, tree](QTreeWidgetItem* it, int column) {
                             if (listSyncing_ || column != 0) return;
                             SetLinkInPlace(tree->indexOfTopLevelItem(it),
                                            ProgramTextWithReferences(it->text(0)));
                         });
    }

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    auto popupItem = [this](TPopupMenu* m, const char* name, const std::string& caption,
                            TNotifyEvent click, TShortCut sc = 0) {
        auto* i = new TMenuItem(this);
        i->SetName(name);
        i->SetCaption(caption);
        i->SetShortCut(sc);
        i->OnClick = std::move(click);
        m->Items()->Add(i);
        return i;
    };
    miSetMap = popupItem(PopupMenu1, "miSetMap", "Zaznacz obszar", [this](TObject*) {
        if (TListItem* sel = Memo1->Selected()) Editor.Map.SetSelectedArea(sel->Index());
        RefreshView();
    });
    miShowMap = popupItem(PopupMenu1, "miShowMap", "Edytuj obszar", [this](TObject*) {
        RefreshAreaList();
        RefreshView();
    });
    miShowMap->SetVisible(false);
    pmUsun = popupItem(PopupMenu1, "pmUsun", pl("Usuń"), [this](TObject*) { DeleteArea(); },
                       uint16_t(46));
    Memo1->SetPopupMenu(PopupMenu1);

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->SetName("PopupMenu2");
    pmEdytuj = popupItem(PopupMenu2, "pmEdytuj", "Edytuj obszar", [this](TObject*) { Edit(); });
    pmUsunObszar = popupItem(PopupMenu2, "pmUsunObszar", pl("Usuń obszar"),
                             [this](TObject*) { DeleteArea(); }, uint16_t(46));
    pmPowieksz = popupItem(PopupMenu2, "pmPowieksz", pl("Powiększ"), [this](TObject*) { ZoomIn(); });
    pmPomniejsz =
        popupItem(PopupMenu2, "pmPomniejsz", "Pomniejsz", [this](TObject*) { ZoomOut(); });

    ScrollBox1 = new TScrollBox(this);
    ScrollBox1->SetName("ScrollBox1");
    ScrollBox1->SetParent(this);
    ScrollBox1->SetAlign(alClient);
    ScrollBox1->SetBorderStyle(bsNone);
    ScrollBox1->SetColor(clAppWorkSpace);
    Bild = new TMapPaintBox(this);
    Bild->SetName("Bild");
    Bild->Form = this;
    Bild->SetParent(ScrollBox1);
    Bild->SetBounds(0, 0, 0, 0);
    if (auto* area = qobject_cast<QScrollArea*>(ScrollBox1->Widget())) {
        auto repaint = [this](int) { Bild->Invalidate(); };
        QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, Ctx(), repaint);
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, Ctx(), repaint);
    }
    updateCursor();

    Opend = new TOpenDialog(this);
    Opend->SetName("Opend");
    Opend->SetFilter("Pliki graficzne|*.jpg;*.jpeg;*.gif");
    Opend->SetOptions((1u << ofFileMustExist) | (1u << ofPathMustExist));
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->SetName("SaveDialog1");
    SaveDialog1->SetFilter("Pliki HTML|*.html;*.htm;*.shtml");

    dfsMRUFileList1 = new TdfsMRUFileList(this);
    dfsMRUFileList1->SetName("dfsMRUFileList1");
    dfsMRUFileList1->SetMaxItems(5);
    dfsMRUFileList1->SetRegistryKey("\\Software\\Korvane\\Zuva\\");
    dfsMRUFileList1->SetSubKey("MRU Items");
    dfsMRUFileList1->SetPopupMenu(OpenMenu, 1);
    dfsMRUFileList1->OnMRUItemClick = [this](TObject*, const std::string& f) {
        dfsMRUFileList1MRUItemClick(f);
    };

    FormStorage1 = new TFormStorage(this);
    FormStorage1->SetName("FormStorage1");
    FormStorage1->SetIniFileName(StorageFileName());
    FormStorage1->SetIniSection("TMainForm");
    FormStorage1->StoredProps()->Add("Image1.Hint");
    FormStorage1->OnRestorePlacement = [this](TObject*) {
        ApplyLanguage(Image1->Hint());
        refreshMenuBar();
    };

    OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (key == 27) {
            EscapePressed();
            key = 0;
            return;
        }
        // Del deletes the selected area unless a text field has the key.
        const QWidget* focus = QApplication::focusWidget();
        if (key == 46 && shift == 0 && !qobject_cast<const QLineEdit*>(focus) &&
            Editor.Map.SelectedArea() >= 0) {
            DeleteArea();
            key = 0;
            return;
        }
        if (MainMenu1->IsShortCut(key, shift)) key = 0;
    };
    OnClose = [this](TObject*, TCloseAction&) {
        ForceDirectories(ExtractFilePath(StorageFileName()));
        FormStorage1->SaveFormPlacement();
    };
}

void TMainForm::Start(const std::vector<std::string>& params, const std::string& workingFolder) {
    std::string joined;
    for (size_t i = 0; i < params.size(); ++i) joined += (i ? " " : "") + params[i];
    if (!params.empty() && !params[0].empty()) {
        std::string full = IsAbsolutePath(joined) || workingFolder.empty()
                               ? joined
                               : workingFolder + "/" + joined;
        Editor.BaseFolder = FolderOf(NormalisePath(full));
    }
    Editor.ProgramFolder = ProgramDir();
    dfsMRUFileList1->Load();
    btnDoKorvane->SetVisible(CommandWindowExists(CommandWindowTitle));
    FormStorage1->RestoreFormPlacement();
    ApplyLanguage(Image1->Hint());
    refreshMenuBar();
}

void TMainForm::refreshMenuBar() {
    MenuBar->RebuildButtons();
}

void TMainForm::updateCursor() {
    if (!Bild->Widget()) return;
    if (Moving)
        Bild->Widget()->setCursor(Qt::SizeAllCursor);
    else if (CurrentTool >= 1 && CurrentTool <= 3)
        Bild->Widget()->setCursor(toolCursor(CurrentTool));
    else
        Bild->Widget()->setCursor(Qt::ArrowCursor);
}

// --- languages ---

std::string TMainForm::Text(int index) const {
    return LanguageText(Language(), index);
}

void TMainForm::ApplyLanguage(const std::string& language) {
    auto t = [&](int i) { return LanguageText(language, i); };
    Plik1->SetCaption(t(0));
    NowaMapa1->SetCaption(t(1));
    NowaMapaBtn->SetCaption(t(1));
    NowaMapaBtn->SetHint(t(1));
    ZmienObrazek1->SetCaption(t(2));
    Otworz1->SetCaption(t(3) + "...");
    OtworzBtn->SetCaption(t(3));
    OtworzBtn->SetHint(t(3));
    Zapisz1->SetCaption(t(4));
    ZapiszBtn->SetCaption(t(4));
    ZapiszBtn->SetHint(t(4));
    ZapiszJako1->SetCaption(t(5));
    Koniec1->SetCaption(t(6));
    Ksztalt1->SetCaption(t(7));
    frmSettings->ShapeLabel->SetCaption(t(7) + ":");
    TMenuItem* ks[] = {k1, k2, k3, k4};
    TQVKvTBB97* ts[] = {t1, t2, t3, t4};
    for (int i = 0; i < 4; ++i) {
        ks[i]->SetCaption(t(8 + i));
        ts[i]->SetHint(t(8 + i));
    }
    Powiekszenie1->SetCaption(t(12));
    Jezyk1->SetCaption(t(13));
    Polski1->SetCaption(t(14));
    Angielski1->SetCaption(t(15));
    Pomoc1->SetCaption(t(16));
    OProgramie1->SetCaption(t(17));
    frmAbout->SetCaption(t(17));
    DoSchowkaBtn->SetCaption(t(23));
    DoSchowkaBtn->SetHint(t(23));
    UsunBtn->SetCaption(t(24));
    UsunBtn->SetHint(t(24));
    NazwaLabel->SetCaption(" " + t(25) + ": ");
    Memo1->Columns()->Items(0)->SetCaption(t(26));
    Memo1->Columns()->Items(1)->SetCaption(t(27));
    frmSettings->HrefLabel->SetCaption(t(26) + ":");
    frmSettings->RectLabel->SetCaption(t(27) + ":");
    frmAbout->Title->SetCaption(t(28));
    SetCaption(t(28));
    std::string desc = t(29);
    std::replace(desc.begin(), desc.end(), '\r', '\n');
    frmAbout->Description->SetCaption(desc);
    frmAbout->Credit1->SetCaption(t(30));
    frmAbout->Credit2->SetCaption(t(31));
    frmSettings->gradientPanel1->SetCaption(t(32));
    frmSettings->SetCaption(t(32));
    frmSettings->TargetLabel->SetCaption(t(33) + ":");
    frmSettings->AltLabel->SetCaption(t(34) + ":");
    ComboBox1->SetHint(t(12));
    for (TQVKvTBB97* b : {NowaMapaBtn, OtworzBtn, ZapiszBtn, btnDoKorvane, DoSchowkaBtn, t1, t2, t3,
                          t4, UsunBtn})
        b->SetWidth(std::max(24, b->PreferredSize().X + 6));
    PasekGlowny->ArrangeContent();
    TopDock->ArrangeToolbars();
}

void TMainForm::ZmienJezyk(const std::string& language) {
    Image1->SetHint(language);
    ApplyLanguage(language);
    refreshMenuBar();
}

void TMainForm::Message(const std::string& text, int icon) {
    Application->MessageBox(text, Text(18), MB_OK | icon);
}

// --- zoom and view ---

int TMainForm::ZoomFactor() const {
    return mapa::ZoomFactor(ComboBox1->ItemIndex());
}

void TMainForm::SetZoomIndex(int index) {
    ComboBox1->SetItemIndex(std::clamp(index, 0, 3));
    RefreshView();
}

void TMainForm::ZoomIn() {
    SetZoomIndex(std::max(0, ComboBox1->ItemIndex()) + 1);
}

void TMainForm::ZoomOut() {
    SetZoomIndex(std::max(0, ComboBox1->ItemIndex()) - 1);
}

bool TMainForm::LoadPicture(const std::string& fileName) {
    if (!FileExists(fileName)) {
        Message(Text(37) + " " + fileName, MB_ICONERROR);
        return false;
    }
    QImageReader reader(QString::fromStdString(osPath(fileName)));
    QImage img = reader.read();
    if (img.isNull()) {
        Message(Text(35) + "\n" + fromQt(reader.errorString()), MB_ICONERROR);
        return false;
    }
    dfsMRUFileList1->AddItem(fileName);
    PictureBitmap = img.convertToFormat(QImage::Format_RGB32);
    Editor.PictureFileName = fileName;
    return true;
}

void TMainForm::NewMapOn(const std::string& fileName) {
    if (!LoadPicture(fileName)) return;
    Editor.Map.Clear();
    RefreshAreaList();
    RefreshView();
    SelectTool(4);
}

void TMainForm::NewMap() {
    if (!Opend->Execute()) return;
    NewMapOn(Opend->FileName());
}

void TMainForm::ChangePicture() {
    if (!Opend->Execute()) return;
    if (!LoadPicture(Opend->FileName())) return;
    RefreshAreaList();
    RefreshView();
}

void TMainForm::RefreshView() {
    DrawingInProgress = false;
    Moving = false;
    PolygonPoints.clear();
    const int z = ZoomFactor();
    Bild->SetBounds(0, 0, PictureBitmap.width() * z, PictureBitmap.height() * z);
    // The scroll range follows the paint box at once, so scrolling works before
    // the next layout pass.
    if (auto* area = qobject_cast<QScrollArea*>(ScrollBox1->Widget()))
        if (QWidget* inner = area->widget())
            inner->resize(std::max(Bild->Width(), ScrollBox1->ClientWidth()),
                          std::max(Bild->Height(), ScrollBox1->ClientHeight()));
    ViewBitmap = RenderViewBitmap(PictureBitmap, Editor.Map);
    updateCursor();
    Bild->Invalidate();
}

void TMainForm::RefreshAreaList() {
    listSyncing_ = true;
    TListItems* items = Memo1->Items();
    items->BeginUpdate();
    while (items->Count() > Editor.Map.Count()) items->Delete(items->Count() - 1);
    while (items->Count() < Editor.Map.Count()) {
        TListItem* it = items->Add();
        for (int k = 0; k < 3; ++k) it->SubItems()->Add("");
    }
    for (int i = 0; i < Editor.Map.Count(); ++i) {
        const TArea& a = Editor.Map.Areas()[size_t(i)];
        TListItem* it = items->Item(i);
        it->SetCaption(a.Href);
        it->SubItems()->SetStrings(0, a.CoordText());
        it->SubItems()->SetStrings(1, a.Alt);
        it->SubItems()->SetStrings(2, a.Target);
        it->SetImageIndex(a.ImageIndex());
    }
    items->EndUpdate();
    const int sel = Editor.Map.SelectedArea();
    if (sel >= 0 && sel < items->Count()) items->Item(sel)->SetSelected(true);
    listSyncing_ = false;
}

QPoint TMainForm::ScrollPosition() const {
    if (auto* area = qobject_cast<QScrollArea*>(ScrollBox1->Widget()))
        return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
    return {};
}

void TMainForm::SetScrollPosition(QPoint p) {
    if (auto* area = qobject_cast<QScrollArea*>(ScrollBox1->Widget())) {
        area->horizontalScrollBar()->setValue(p.x());
        area->verticalScrollBar()->setValue(p.y());
    }
}

QRect TMainForm::GetVisibleRect() const {
    const QPoint s = ScrollPosition();
    const int r = std::min(s.x() + ScrollBox1->ClientWidth(), Bild->Width() - 1);
    const int b = std::min(s.y() + ScrollBox1->ClientHeight(), Bild->Height() - 1);
    return QRect(QPoint(s.x(), s.y()), QPoint(r, b));
}

QImage TMainForm::currentView() const {
    if (!Moving || Editor.Map.SelectedArea() < 0) return ViewBitmap;
    TMapModel moved = Editor.Map;
    moved.Move(moved.SelectedArea(), dragOffset_.x(), dragOffset_.y());
    return RenderViewBitmap(PictureBitmap, moved);
}

void TMainForm::BildPaint(QPainter& painter) {
    if (PictureBitmap.isNull()) return;
    const int z = ZoomFactor();
    const QImage view = currentView();
    const QRect src = BlitSource(GetVisibleRect(), z, view.size());
    QImage part = ZoomedPart(view, src, z);
    if (part.isNull()) return;
    const QPoint origin(src.x() * z, src.y() * z);
    if (DrawingInProgress && CurrentTool >= 1 && CurrentTool <= 3)
        InvertBand(part, origin, CurrentTool, z, PressPoint, lastMouse_, lastCtrl_, PolygonPoints);
    painter.drawImage(origin, part);
}

// --- tools and the mouse ---

void TMainForm::SelectTool(int tool) {
    DrawingInProgress = false;
    CurrentTool = std::clamp(tool, 1, 4);
    RefreshView();
    TMenuItem* ks[] = {k1, k2, k3, k4};
    TQVKvTBB97* ts[] = {t1, t2, t3, t4};
    for (int i = 0; i < 4; ++i) {
        ks[i]->SetChecked(i + 1 == CurrentTool);
        ts[i]->SetDown(i + 1 == CurrentTool);
    }
    updateCursor();
}

void TMainForm::BildMouseDown(TMouseButton button, TShiftState shift, int X, int Y) {
    if (button == mbRight) {
        PopupMenu2Popup(X, Y);
        const TPoint p = Bild->ClientToScreen(TPoint{X, Y});
        PopupMenu2->Popup(p.X, p.Y);
        return;
    }
    if (shift & ssRight) return;
    if (!AcceptMouseDown || (shift & ssDouble)) {
        AcceptMouseDown = true;
        return;
    }
    if (PictureBitmap.isNull()) return;
    const int z = ZoomFactor();
    if (!DrawingInProgress) {
        PolygonPoints.clear();
        Bild->Invalidate();
    }
    PressPoint = QPoint(X, Y);
    lastMouse_ = PressPoint;
    DrawingInProgress = true;
    if (CurrentTool == 3) {
        if (int(PolygonPoints.size()) < kMaxPolygonPoints)
            PolygonPoints.push_back(QPoint((X / z) * z, (Y / z) * z));
    } else if (CurrentTool == 4) {
        Editor.Map.SetSelectedArea(Editor.Map.AreaAtPoint(X, Y, z));
        ViewBitmap = RenderViewBitmap(PictureBitmap, Editor.Map);
        Bild->Invalidate();
    }
}

void TMainForm::BildMouseMove(TShiftState shift, int X, int Y) {
    if (shift & ssRight) return;
    const int z = ZoomFactor();
    if (Bar->Panels()->Count() > 0)
        Bar->Panels()->Items(0)->SetText("X: " + IntToStr(X / z) + "  Y:" + IntToStr(Y / z));
    if (!DrawingInProgress) return;
    lastMouse_ = QPoint(X, Y);
    lastCtrl_ = (shift & ssCtrl) != 0;
    if (CurrentTool == 4) {
        if (Editor.Map.SelectedArea() < 0) return;
        if (!Moving && (std::abs(X - PressPoint.x()) > 2 * z || std::abs(Y - PressPoint.y()) > 2 * z)) {
            Moving = true;
            DragShapeString = Editor.Map.Selected()->Shape;
            updateCursor();
        }
        if (Moving) {
            dragOffset_ = QPoint((X - PressPoint.x()) / z, (Y - PressPoint.y()) / z);
            Bild->Invalidate();
        }
        return;
    }
    Bild->Invalidate();
}

void TMainForm::BildMouseUp(TMouseButton button, TShiftState shift, int X, int Y) {
    if (button != mbLeft || !DrawingInProgress) return;
    if (CurrentTool == 1 || CurrentTool == 2) {
        DrawingInProgress = false;
        AddArea(X, Y, (shift & ssCtrl) != 0);
    } else if (CurrentTool == 4) {
        const int z = ZoomFactor();
        const bool inside = X >= 0 && Y >= 0 && X < Bild->Width() && Y < Bild->Height();
        if (Moving && inside)
            Editor.Map.Move(Editor.Map.SelectedArea(), (X - PressPoint.x()) / z,
                            (Y - PressPoint.y()) / z);
        Moving = false;
        DrawingInProgress = false;
        RefreshAreaList();
        RefreshView();
    }
}

void TMainForm::BildDblClick() {
    const bool finishing = DrawingInProgress && CurrentTool == 3;
    AcceptMouseDown = false;
    if (finishing) {
        const bool enough = PolygonPoints.size() > 1;
        if (enough) {
            AddArea(0, 0, false);
            return;
        }
    }
    DrawingInProgress = false;
    PolygonPoints.clear();
    SelectTool(4);
    if (Editor.Map.SelectedArea() >= 0) Edit();
}

void TMainForm::EscapePressed() {
    Moving = false;
    RefreshView();
}

void TMainForm::AddArea(int X, int Y, bool square) {
    const int z = ZoomFactor();
    std::optional<std::string> shape;
    if (CurrentTool == 3) {
        std::vector<TMapPoint> pts;
        for (const QPoint& p : PolygonPoints) pts.push_back({p.x(), p.y()});
        shape = ShapeFromPolygon(pts, z);
    } else {
        shape = ShapeFromDrag(CurrentTool, {PressPoint.x(), PressPoint.y()}, {X, Y}, z, square);
    }
    if (!shape) {
        RefreshView();
        return;
    }
    TArea a;
    a.Shape = *shape;
    const int index = Editor.Map.Add(a);
    Editor.Map.SetSelectedArea(index);
    RefreshAreaList();
    RefreshView();
    EditArea();
}

void TMainForm::EditArea() {
    const int index = Editor.Map.SelectedArea();
    const TArea* a = Editor.Map.Selected();
    if (!a) return;
    frmSettings->Href->SetText(a->Href);
    frmSettings->shape->SetItemIndex(a->DialogShapeIndex());
    frmSettings->Rect->SetText(a->CoordText());
    frmSettings->Alt->SetText(a->Alt);
    frmSettings->Target->SetText(a->Target);
    if (frmSettings->ShowModal() != mrOk) return;
    const bool ok = Editor.Map.Edit(index, frmSettings->shape->ItemIndex(), frmSettings->CoordText(),
                                    frmSettings->HrefText(), frmSettings->AltText(),
                                    frmSettings->TargetText());
    RefreshAreaList();
    RefreshView();
    if (!ok) Message(Text(19), MB_ICONINFORMATION);
}

void TMainForm::Edit() {
    if (Editor.Map.SelectedArea() >= 0) EditArea();
}

void TMainForm::Memo1Click() {
    TListItem* sel = Memo1->Selected();
    if (!sel) return;
    Editor.Map.SetSelectedArea(sel->Index());
    RefreshView();
    if (auto* tree = qobject_cast<QTreeWidget*>(Memo1->Widget())) {
        if (QTreeWidgetItem* it = sel->QtItem()) {
            listSyncing_ = true;
            it->setFlags(it->flags() | Qt::ItemIsEditable);
            listSyncing_ = false;
            tree->editItem(it, 0);
        }
    }
}

void TMainForm::SetLinkInPlace(int index, const std::string& href) {
    const TArea* a = Editor.Map.Area(index);
    if (!a || a->Href == href) return;
    const TArea copy = *a;
    Editor.Map.Edit(index, copy.DialogShapeIndex(), copy.CoordText(), href, copy.Alt, copy.Target);
    RefreshAreaList();
}

void TMainForm::DeleteArea() {
    if (Editor.Map.SelectedArea() < 0) return;
    Editor.Map.DeleteSelected();
    RefreshAreaList();
    RefreshView();
}

void TMainForm::PopupMenu2Popup(int X, int Y) {
    Editor.Map.SetSelectedArea(Editor.Map.AreaAtPoint(X, Y, ZoomFactor()));
    ViewBitmap = RenderViewBitmap(PictureBitmap, Editor.Map);
    Bild->Invalidate();
    pmUsunObszar->SetVisible(Editor.Map.SelectedArea() >= 0);
    RefreshAreaList();
}

// --- files ---

void TMainForm::OpenMapFile(const std::string& fileName) {
    if (!FileExists(fileName)) {
        Message(Text(37) + " " + fileName, MB_ICONERROR);
        return;
    }
    QImage loaded;
    const TMapRead r = Editor.LoadMapFromHtml(fileName, [&](const std::string& picture) {
        QImageReader reader(QString::fromStdString(osPath(picture)));
        loaded = reader.read();
        return !loaded.isNull();
    });
    switch (r.Status) {
    case TReadStatus::Read:
        break;
    case TReadStatus::CannotRead:
        Message(Text(36) + "\n" + r.Reason, MB_ICONERROR);
        return;
    case TReadStatus::NoMap:
        Message(Text(20), MB_ICONINFORMATION);
        return;
    case TReadStatus::NoPicture:
        Message(Text(21), MB_ICONERROR);
        return;
    case TReadStatus::PictureNotLoaded:
        Message(Text(35), MB_ICONERROR);
        return;
    }
    PictureBitmap = loaded.convertToFormat(QImage::Format_RGB32);
    dfsMRUFileList1->AddItem(Editor.PictureFileName);
    dfsMRUFileList1->AddItem(Editor.HtmlFileName);
    mapa->SetText(Editor.Map.MapName);
    RefreshAreaList();
    RefreshView();
    SelectTool(4);
}

void TMainForm::Otworz() {
    TOpenDialog* d = frmSettings->OpenDialog1;
    const std::string filter = d->Filter();
    d->SetFilter("Pliki HTML|*.html;*.htm;*.shtml|Wszystkie pliki|*.*");
    const bool ok = d->Execute();
    d->SetFilter(filter);
    if (ok) OpenMapFile(d->FileName());
}

void TMainForm::dfsMRUFileList1MRUItemClick(const std::string& fileName) {
    const std::string ext = upperExt(fileName);
    if (ext == ".JPG" || ext == ".JPEG" || ext == ".GIF")
        NewMapOn(fileName);
    else
        OpenMapFile(fileName);
}

void TMainForm::reportSave(const TSaveResult& r) {
    if (r.Ok()) return;
    std::string text = Text(22);
    if (!r.Reason.empty()) text += "\n" + r.Reason;
    Message(text, MB_ICONERROR);
}

bool TMainForm::Zapisz() {
    const TSaveResult r = Editor.Zapisz();
    if (r.Status == TSaveStatus::NoFile) return ZapiszJako();
    reportSave(r);
    return r.Ok();
}

bool TMainForm::ZapiszJako() {
    if (!SaveDialog1->Execute()) return false;
    const TSaveResult r = Editor.ZapiszJako(SaveDialog1->FileName());
    reportSave(r);
    return r.Ok();
}

void TMainForm::Copy() {
    Clipboard()->SetAsText(Editor.BuildMapHtml(true, 0));
}

void TMainForm::ToKorvane() {
    LastHandOver = HandOverMap(Editor.BuildMapHtml(true, 1));
    switch (LastHandOver.Status) {
    case THandOverStatus::Taken:
        Close();
        return;
    case THandOverStatus::NotTaken:
        Message(Text(41), MB_ICONINFORMATION);
        return;
    case THandOverStatus::NoReceiver:
        Message(Text(39), MB_ICONINFORMATION);
        btnDoKorvane->SetVisible(false);
        return;
    case THandOverStatus::TimedOut:
        Message(Text(40) + " " + LastHandOver.Path, MB_ICONWARNING);
        return;
    case THandOverStatus::PathTooLong:
        Message(Text(38), MB_ICONERROR);
        return;
    case THandOverStatus::WriteFailed:
        Message(Text(22) + "\n" + LastHandOver.Reason, MB_ICONERROR);
        return;
    }
}

} // namespace mapa
