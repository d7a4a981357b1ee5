#include "shell/forms/WizardSupport.h"

#include "platform/rtl/Exception.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"

namespace wizardform {

void frame(TForm* form, const char* name, const char* captionUtf8, int width, int height) {
    form->SetName(name);
    form->SetCaption(formmaking::pl(captionUtf8));
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetKeyPreview(true);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
}

void okCancel(TForm* form, int left, int top, TButton*& ok, TButton*& cancel, TNotifyEvent onOk) {
    ok = formmaking::make<TButton>(form, form, "OKButton", left, top, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->OnClick = std::move(onOk);
    cancel = formmaking::make<TButton>(form, form, "AnulujButton", left + 84, top, 75, 25);
    cancel->SetCaption("Anuluj");
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
}

TButton* styleButton(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                     TEdit* field) {
    auto* b = formmaking::make<TButton>(owner, parent, name, left, top, 24, 21);
    b->SetCaption("...");
    b->OnClick = [field](TObject*) { pickStyleInto(field); };
    return b;
}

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

} // namespace wizardform
