#include "platform/controls/ControlsRegistration.h"

#include "platform/controls/BandCtrls.h"
#include "platform/controls/DfsCtrls.h"
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/controls/TB97.h"

#include "platform/vcl/Application.h"

void RegisterControlsClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterVclClasses();
    for (const TClassInfo* c : {
             &TDock97::StaticClassInfo(),
             &TToolbar97::StaticClassInfo(),
             &TToolWindow97::StaticClassInfo(),
             &TToolbarButton97::StaticClassInfo(),
             &TToolbarSep97::StaticClassInfo(),
             &TEdit97::StaticClassInfo(),
             &TOptionBox97::StaticClassInfo(),
             &TMainMenu97::StaticClassInfo(),
             &TRxSpinEdit::StaticClassInfo(),
             &TMRUManager::StaticClassInfo(),
             &TFontComboBox::StaticClassInfo(),
             &TRxTrayIcon::StaticClassInfo(),
             &TFormStorage::StaticClassInfo(),
             &TdfsStatusBar::StaticClassInfo(),
             &TdfsSplitter::StaticClassInfo(),
             &TdfsColorButton::StaticClassInfo(),
             &TdfsSystemImageList::StaticClassInfo(),
             &TShellTree::StaticClassInfo(),
             &TLsFilelistView26::StaticClassInfo(),
             &TRAExpandPanel::StaticClassInfo(),
             &TBarPopupMenu::StaticClassInfo(),
             &TFlatButton::StaticClassInfo(),
         })
        TClassRegistry::RegisterClass(*c);
}
