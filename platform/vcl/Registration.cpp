// The layer's classes in the class registry, so form files and scripts find
// them by name (each registration enters the ancestors as well).
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

void RegisterVclClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const TClassInfo* c : {
             &TComponent::StaticClassInfo(),
             &TTimer::StaticClassInfo(),
             &TDataModule::StaticClassInfo(),
             &TApplication::StaticClassInfo(),
             &TScreen::StaticClassInfo(),
             &TFont::StaticClassInfo(),
             &TBrush::StaticClassInfo(),
             &TPen::StaticClassInfo(),
             &TPicture::StaticClassInfo(),
             &TBitmap::StaticClassInfo(),
             &TCanvas::StaticClassInfo(),
             &TForm::StaticClassInfo(),
             &TScrollBox::StaticClassInfo(),
             &TCustomControl::StaticClassInfo(),
             &TGraphicControl::StaticClassInfo(),
             &TLabel::StaticClassInfo(),
             &TStaticText::StaticClassInfo(),
             &TEdit::StaticClassInfo(),
             &TMaskEdit::StaticClassInfo(),
             &TMemo::StaticClassInfo(),
             &TButton::StaticClassInfo(),
             &TCheckBox::StaticClassInfo(),
             &TRadioButton::StaticClassInfo(),
             &TListBox::StaticClassInfo(),
             &TCheckListBox::StaticClassInfo(),
             &TComboBox::StaticClassInfo(),
             &TScrollBar::StaticClassInfo(),
             &TGroupBox::StaticClassInfo(),
             &TPanel::StaticClassInfo(),
             &TBevel::StaticClassInfo(),
             &TShape::StaticClassInfo(),
             &TImage::StaticClassInfo(),
             &TPaintBox::StaticClassInfo(),
             &TRadioGroup::StaticClassInfo(),
             &TSplitter::StaticClassInfo(),
             &TNotebook::StaticClassInfo(),
             &TPage::StaticClassInfo(),
             &THeader::StaticClassInfo(),
             &TPageControl::StaticClassInfo(),
             &TTabSheet::StaticClassInfo(),
             &TStatusBar::StaticClassInfo(),
             &TTrackBar::StaticClassInfo(),
             &TProgressBar::StaticClassInfo(),
             &TUpDown::StaticClassInfo(),
             &TImageList::StaticClassInfo(),
             &TMainMenu::StaticClassInfo(),
             &TPopupMenu::StaticClassInfo(),
             &TMenuItem::StaticClassInfo(),
             &TActionList::StaticClassInfo(),
             &TAction::StaticClassInfo(),
             &TOpenDialog::StaticClassInfo(),
             &TSaveDialog::StaticClassInfo(),
             &TColorDialog::StaticClassInfo(),
             &TFontDialog::StaticClassInfo(),
             &TPrintDialog::StaticClassInfo(),
             &TPrinterSetupDialog::StaticClassInfo(),
             &TFindDialog::StaticClassInfo(),
             &TReplaceDialog::StaticClassInfo(),
             &TStatusPanel::StaticClassInfo(),
             &TStatusPanels::StaticClassInfo(),
             &TListView::StaticClassInfo(),
             &TTreeView::StaticClassInfo(),
             &TListColumn::StaticClassInfo(),
             &TSpeedButton::StaticClassInfo(),
             &TBitBtn::StaticClassInfo(),
             &TStringGrid::StaticClassInfo(),
             &TDrawGrid::StaticClassInfo(),
             &TRichEdit::StaticClassInfo(),
             &TCustomLabel::StaticClassInfo(),
             &TCustomEdit::StaticClassInfo(),
             &TCustomMemo::StaticClassInfo(),
             &TCustomListBox::StaticClassInfo(),
             &TCustomComboBox::StaticClassInfo(),
             &TCustomCheckBox::StaticClassInfo(),
             &TCustomGroupBox::StaticClassInfo(),
             &TCustomPanel::StaticClassInfo(),
             &TCustomRadioGroup::StaticClassInfo(),
             &TCommonDialog::StaticClassInfo(),
         })
        TClassRegistry::RegisterClass(*c);
}
