// The context manual: the reference page for what stands at the caret.
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"

void TMainForm::buildManual() {
    actRunManual = nullptr;
    tbManual = nullptr;
    wbManual = nullptr;
}
void TMainForm::actRunManualExecute(TObject*) {}
void TMainForm::WbManualBack(TObject*) {}
void TMainForm::WbManualForward(TObject*) {}
void TMainForm::WbManualGoHome(TObject*) {}
