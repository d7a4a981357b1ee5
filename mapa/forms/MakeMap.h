#pragma once
// Zuva's main window: the zoomable picture with the areas over it, the tools
// that draw, select, move and edit areas, the area list, the files, the two
// interface languages, the recent files and the hand-over to Korvane.
#include "mapa/MapEditor.h"
#include "mapa/forms/AboutUnit.h"
#include "mapa/forms/MapHandOver.h"
#include "mapa/forms/Unit1.h"
#include "platform/controls/DfsMRUFileList.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/TB97.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/controls/RFlatEdit.h"

#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

namespace mapa {

class TMainForm;

// The paint box Bild: paints the form's view and hands it the mouse.
class TMapPaintBox : public TCustomControl {
    K_DECLARE_CLASS(TMapPaintBox)
public:
    explicit TMapPaintBox(TComponent* owner);
    TMainForm* Form = nullptr;
    void DblClick() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
};

class TMainForm : public TForm {
    K_DECLARE_CLASS(TMainForm)
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    TMapEditor Editor;
    // The picture at its own size, and with the areas over it.
    QImage PictureBitmap, ViewBitmap;

    // The interface language ("polski" or "angielski"), kept as Image1's Hint.
    TImage* Image1;
    TMainMenu* MainMenu1;
    TMenuItem *Plik1, *NowaMapa1, *ZmienObrazek1, *Otworz1, *Zapisz1, *ZapiszJako1, *Koniec1;
    TMenuItem *Ksztalt1, *k1, *k2, *k3, *k4;
    TMenuItem *Powiekszenie1, *z100, *z200, *z400, *z800;
    TMenuItem *Jezyk1, *Polski1, *Angielski1, *Pomoc1, *OProgramie1;
    TDock97 *TopDock, *RightDock;
    TImage* NameBarImage; // the background behind the map-name bar
    TMainMenu97* MenuBar;
    TToolbar97* PasekGlowny;
    TQVKvTBB97 *NowaMapaBtn, *OtworzBtn, *ZapiszBtn, *btnDoKorvane, *DoSchowkaBtn;
    TQVKvTBB97 *t1, *t2, *t3, *t4, *UsunBtn;
    TRFlatComboBox* ComboBox1;
    TPopupMenu* OpenMenu; // the drop-down of "Otwórz"
    TToolWindow97* Wlasciwosci;
    TLabel* NazwaLabel;
    TEdit* mapa;
    TListView* Memo1;
    TImageList* ImageList1; // the list's small images: rectangle, circle, polygon
    TPopupMenu *PopupMenu1, *PopupMenu2; // of the list and of the picture
    TMenuItem *miSetMap, *miShowMap, *pmUsun, *pmEdytuj, *pmUsunObszar, *pmPowieksz, *pmPomniejsz;
    TScrollBox* ScrollBox1;
    TMapPaintBox* Bild;
    TStatusBar* Bar;
    TOpenDialog* Opend;
    TSaveDialog* SaveDialog1;
    TFormStorage* FormStorage1;
    TdfsMRUFileList* dfsMRUFileList1;
    TfrmSettings* frmSettings;
    TfrmAbout* frmAbout;

    // Tools and the mouse.
    int CurrentTool = 1;
    bool DrawingInProgress = false;
    QPoint PressPoint;
    std::vector<QPoint> PolygonPoints;
    bool AcceptMouseDown = true;
    std::string DragShapeString;
    bool Moving = false;

    // Start-up from the command line (program strings) and the working folder.
    void Start(const std::vector<std::string>& params, const std::string& workingFolder);
    // Where the window placement and the language are kept.
    static std::string StorageFileName();

    int ZoomFactor() const;
    void SetZoomIndex(int index);
    void ZoomIn();
    void ZoomOut();
    std::string Text(int index) const;
    const std::string& Language() const { return Image1->Hint(); }
    void ApplyLanguage(const std::string& language);
    void ZmienJezyk(const std::string& language);

    bool LoadPicture(const std::string& fileName);
    void NewMap();
    void NewMapOn(const std::string& fileName);
    void ChangePicture();
    void RefreshView();
    void RefreshAreaList();
    void BildPaint(QPainter& painter);
    // Left, top, right, bottom of the shown part of Bild, inclusive.
    QRect GetVisibleRect() const;
    QPoint ScrollPosition() const;
    void SetScrollPosition(QPoint p);

    void SelectTool(int tool);
    void BildMouseDown(TMouseButton button, TShiftState shift, int X, int Y);
    void BildMouseMove(TShiftState shift, int X, int Y);
    void BildMouseUp(TMouseButton button, TShiftState shift, int X, int Y);
    void BildDblClick();
    void EscapePressed();
    void AddArea(int X, int Y, bool square);
    void EditArea();
    void Edit();
    void Memo1Click();
    void SetLinkInPlace(int index, const std::string& href);
    void DeleteArea();
    void PopupMenu2Popup(int X, int Y);

    void Otworz();
    void OpenMapFile(const std::string& fileName);
    void dfsMRUFileList1MRUItemClick(const std::string& fileName);
    bool Zapisz();
    bool ZapiszJako();
    void Copy();
    void ToKorvane();
    // Shows a message with caption entry 18.
    void Message(const std::string& text, int icon);
    THandOverResult LastHandOver;

private:
    void buildWindow();
    void buildMenus();
    TQVKvTBB97* toolButton(const char* name, int tag);
    void reportSave(const TSaveResult& r);
    void refreshMenuBar();
    void updateCursor();
    QImage currentView() const;
    bool listSyncing_ = false;
    QPoint lastMouse_;
    bool lastCtrl_ = false;
    QPoint dragOffset_;
};

} // namespace mapa
