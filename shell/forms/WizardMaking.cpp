#include "shell/forms/WizardMaking.h"

#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"

namespace wizard {

void pickStyleInto(TEdit* field) {
    try {
        field->SetText(PickStyleText());
    } catch (const EAbort&) {
    }
}

bool writeAndClose(TForm* form, const std::string& markup) {
    try {
        MainForm->TextEditor()->SetSelText(markup);
    } catch (const EAbort&) {
        return false;
    }
    form->SetModalResult(mrOk);
    return true;
}

} // namespace wizard
