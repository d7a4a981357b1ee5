// Every control made from a text form file by its class name; with
// KORVANE_DEMO_SHOT set, the shown form is saved as a picture.
#include "platform/controls/DfsCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/controls/TB97.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TypInfo.h"
#include "shell/controls/FavOpenDialog.h"
#include "shell/controls/FnpComboColor.h"
#include "shell/controls/Gradpanl.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/controls/PageControlEx.h"
#include "shell/controls/QVFlatMemo.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/controls/QVMyHint.h"
#include "shell/controls/RFlatEdit.h"
#include "shell/controls/ShellControls.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

const char* kForm = R"(object Demo: TForm
  Left = 0
  Top = 0
  Width = 720
  Height = 520
  Caption = 'Kontrolki'
  object Uchwyt1: TDock97
    Position = dpTop
    object Glowny: TToolbar97
      Tag = 9
      Caption = 'Glowny'
      DockRow = 0
      object NewButton: TToolbarButton97
        Width = 50
        Caption = 'Nowy'
      end
      object Sep1: TToolbarSep97
      end
      object HoverButton: TQVKvTBB97
        Width = 70
        Caption = 'Podkresl'
        HighLight = True
        HighLightBackground = 13162973
      end
      object BoldButton: TmyToolBarButton
        Width = 40
        Caption = 'B'
        TagName = '<b>|</b>'
      end
      object Opcje: TOptionBox97
        Width = 40
        Caption = 'Opcje'
      end
    end
    object Szukaj: TToolbar97
      Caption = 'Szukaj'
      DockRow = 0
      DockPos = 300
      object Edit971: TEdit97
        Width = 120
        Height = 21
      end
    end
    object Narzedzia: TToolWindow97
      Caption = 'Podreczne'
      DockRow = 1
      ClientAreaWidth = 120
      ClientAreaHeight = 24
      object Info: TLabel
        Left = 12
        Top = 6
        Caption = 'Okno narzedzi'
      end
    end
  end
  object Naglowek: TgradientPanel
    Left = 8
    Top = 64
    Width = 400
    Height = 28
    Caption = 'Naglowek okna'
    BeginColor = clHighlight
    EndColor = clSilver
    Font.Color = clWhite
    Font.Style = [fsBold]
  end
  object Combo1: TRFlatComboBox
    Left = 8
    Top = 100
    Width = 160
    Text = 'plaski'
  end
  object Combo2: TRFlatComboBox
    Left = 180
    Top = 100
    Width = 160
    Text = 'wskazany'
  end
  object Memo1: TQVFlatMemo
    Left = 8
    Top = 134
    Width = 160
    Height = 60
  end
  object Kolory: TFnpComboColor
    Left = 180
    Top = 134
    Width = 160
    ColorWidth = 24
    SortBy = ccsText
  end
  object HintX2: TQVMyHint
    Left = 180
    Top = 170
  end
  object Spin: TRxSpinEdit
    Left = 360
    Top = 100
    Width = 80
    MinValue = 1
    MaxValue = 20
    Value = 8
  end
  object Fonty: TFontComboBox
    Left = 460
    Top = 100
    Width = 160
  end
  object Kolor: TdfsColorButton
    Left = 360
    Top = 134
    Value = clRed
  end
  object Zakladki: TPageControlTop
    Left = 8
    Top = 210
    Width = 330
    Height = 110
    object Standardowe: TTabSheet
      Caption = 'Standardowe'
    end
    object Tekst: TTabSheet
      Caption = 'Tekst'
    end
  end
  object Edytor: TPageControlEx
    Left = 350
    Top = 210
    Width = 340
    Height = 110
    object TabNr0: TTabSheet
      Caption = 'index.html'
    end
  end
  object Katalogi: TShellTree
    Left = 8
    Top = 330
    Width = 200
    Height = 110
  end
  object Temps: TLsFilelistView26
    Left = 220
    Top = 330
    Width = 200
    Height = 110
  end
  object Splt: TdfsSplitter
    Left = 430
    Top = 330
    Width = 8
    Height = 110
    Align = alNone
  end
  object Status: TdfsStatusBar
    SimplePanel = False
  end
  object OpenDialog: TFavOpenDialog
    MaxCount = 10
    SetInitDirFrom1st = True
  end
  object SaveDialog: TFavSaveDialog
    FileName = 'index.html'
    Associated = OpenDialog
  end
  object MRUManager1: TMRUManager
    Capacity = 20
  end
  object FormStorage1: TFormStorage
  end
  object RxTrayIcon1: TRxTrayIcon
    Hint = 'Korvane PRO'
  end
  object dfsSystemImageList1: TdfsSystemImageList
  end
end
)";

} // namespace

TEST(ControlsForm, EveryControlComesFromATextFormFile) {
    RegisterShellControlClasses();
    auto* f = new TForm(nullptr);
    ReadComponentFromString(kForm, f, {"Demo.dfm", nullptr, true});
    struct Expect {
        const char* name;
        const char* cls;
    } expected[] = {
        {"Uchwyt1", "TDock97"},
        {"Glowny", "TToolbar97"},
        {"NewButton", "TToolbarButton97"},
        {"HoverButton", "TQVKvTBB97"},
        {"BoldButton", "TmyToolBarButton"},
        {"Opcje", "TOptionBox97"},
        {"Edit971", "TEdit97"},
        {"Naglowek", "TgradientPanel"},
        {"Combo1", "TRFlatComboBox"},
        {"Memo1", "TQVFlatMemo"},
        {"Kolory", "TFnpComboColor"},
        {"HintX2", "TQVMyHint"},
        {"Spin", "TRxSpinEdit"},
        {"Fonty", "TFontComboBox"},
        {"Kolor", "TdfsColorButton"},
        {"Zakladki", "TPageControlTop"},
        {"Edytor", "TPageControlEx"},
        {"Katalogi", "TShellTree"},
        {"Temps", "TLsFilelistView26"},
        {"Splt", "TdfsSplitter"},
        {"Status", "TdfsStatusBar"},
        {"OpenDialog", "TFavOpenDialog"},
        {"SaveDialog", "TFavSaveDialog"},
        {"MRUManager1", "TMRUManager"},
        {"FormStorage1", "TFormStorage"},
        {"RxTrayIcon1", "TRxTrayIcon"},
        {"dfsSystemImageList1", "TdfsSystemImageList"},
        {"Narzedzia", "TToolWindow97"},
    };
    for (const auto& e : expected) {
        TComponent* c = f->FindComponent(e.name);
        ASSERT_NE(c, nullptr) << e.name;
        EXPECT_EQ(c->ClassName(), e.cls) << e.name;
    }
    auto* glowny = static_cast<TToolbar97*>(f->FindComponent("Glowny"));
    EXPECT_EQ(glowny->DockedTo(), f->FindComponent("Uchwyt1"));
    EXPECT_EQ(glowny->Tag(), 9);
    EXPECT_EQ(glowny->ControlCount(), 5);
    EXPECT_EQ(static_cast<TmyToolBarButton*>(f->FindComponent("BoldButton"))->TagName(),
              "<b>|</b>");
    EXPECT_TRUE(static_cast<TQVKvTBB97*>(f->FindComponent("HoverButton"))->HighLight());
    EXPECT_EQ(static_cast<TgradientPanel*>(f->FindComponent("Naglowek"))->BeginColor(),
              clHighlight);
    EXPECT_EQ(static_cast<TFnpComboColor*>(f->FindComponent("Kolory"))->SortBy(), ccsText);
    EXPECT_EQ(static_cast<TRxSpinEdit*>(f->FindComponent("Spin"))->AsInteger(), 8);
    EXPECT_EQ(static_cast<TMRUManager*>(f->FindComponent("MRUManager1"))->Capacity(), 20);
    auto* save = static_cast<TFavSaveDialog*>(f->FindComponent("SaveDialog"));
    EXPECT_EQ(save->Associated(), f->FindComponent("OpenDialog"));
    EXPECT_EQ(save->FileName(), "index.html");
    EXPECT_EQ(static_cast<TToolWindow97*>(f->FindComponent("Narzedzia"))->ClientAreaWidth(), 120);
    // The flat combo took its font's height once loaded.
    auto* combo = static_cast<TRFlatComboBox*>(f->FindComponent("Combo1"));
    EXPECT_EQ(combo->Height(), combo->FontHeightRule());

    auto* colours = static_cast<TFnpComboColor*>(f->FindComponent("Kolory"));
    colours->AddColor("white", clWhite);
    colours->AddColor("red", clRed);
    colours->AddColor("navy", clNavy);
    colours->SetSelectedColor(clNavy);
    auto* hint = static_cast<TQVMyHint*>(f->FindComponent("HintX2"));
    TStringList rows;
    rows.Add("*width*=[liczba]");
    rows.Add(">URL>: adres");
    hint->SetHintRows(&rows);
    auto* status = static_cast<TdfsStatusBar*>(f->FindComponent("Status"));
    status->Panels()->Add()->SetText("Linia: 1");
    status->Panels()->Add()->SetText("Zmieniony");
    static_cast<TShellTree*>(f->FindComponent("Katalogi"))->SetDirectory(KORVANE_SOURCE_DIR);
    static_cast<TLsFilelistView26*>(f->FindComponent("Temps"))->SetDirectory(KORVANE_SOURCE_DIR);
    auto* fonts = static_cast<TFontComboBox*>(f->FindComponent("Fonty"));
    if (fonts->Items()->Count()) fonts->SetItemIndex(0);
    f->Show();
    // One hovered flat combo and one hovered button, as the mouse leaves them.
    for (const char* n : {"Combo2", "HoverButton"}) {
        auto* c = static_cast<TControl*>(f->FindComponent(n));
        QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QApplication::sendEvent(c->Widget(), &e);
    }
    QApplication::processEvents();
    if (const char* shot = std::getenv("KORVANE_DEMO_SHOT")) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 700) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QPixmap pix = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(pix.save(QString::fromLocal8Bit(shot)));
    }
    f->Free();
}
