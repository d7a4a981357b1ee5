#pragma once
// What the wizard dialogs share: the dialog frame, OK and "Anuluj", the style
// field's button, and writing the markup over the active document's selection.
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace wizardform {

// Name, caption (UTF-8), fixed dialog border, centred, Esc seen by the form.
void frame(TForm* form, const char* name, const char* captionUtf8, int width, int height);
// OK (default, runs onOk) and "Anuluj" (Esc, cancels) side by side at left, top.
void okCancel(TForm* form, int left, int top, TButton*& ok, TButton*& cancel, TNotifyEvent onOk);
// The "..." button that fills field from the inline style editor.
TButton* styleButton(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                     TEdit* field);
void pickStyleInto(TEdit* field);
// Replaces the selection of the active document and closes form with OK;
// without a document nothing happens and the dialog stays open.
bool writeAndClose(TForm* form, const std::string& markup);

} // namespace wizardform
