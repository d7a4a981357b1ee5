#include "shell/controls/ShellControls.h"

#include "platform/controls/ControlsRegistration.h"
#include "shell/controls/FavOpenDialog.h"
#include "shell/controls/FnpComboColor.h"
#include "shell/controls/Gradpanl.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/controls/PageControlEx.h"
#include "shell/controls/QVFlatMemo.h"
#include "shell/controls/QVKvTBB97.h"
#include "shell/controls/QVMyHint.h"
#include "shell/controls/RFlatEdit.h"

void RegisterShellControlClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterControlsClasses();
    for (const TClassInfo* c : {
             &TRFlatComboBox::StaticClassInfo(),
             &TQVFlatMemo::StaticClassInfo(),
             &TgradientPanel::StaticClassInfo(),
             &TQVKvTBB97::StaticClassInfo(),
             &TmyToolBarButton::StaticClassInfo(),
             &TPageControlEx::StaticClassInfo(),
             &TPageControlTop::StaticClassInfo(),
             &TQVMyHint::StaticClassInfo(),
             &TFnpComboColor::StaticClassInfo(),
             &TFavOpenDialog::StaticClassInfo(),
             &TFavSaveDialog::StaticClassInfo(),
         })
        TClassRegistry::RegisterClass(*c);
}
