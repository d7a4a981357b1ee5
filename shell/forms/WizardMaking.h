#pragma once
// What the wizard dialogs share when they are built in code: the dialog frame,
// labelled fields in rows, the "..." choosers (the style editor's among them),
// the OK and "Anuluj" buttons (Esc cancels), field values as the builders read
// them (an empty spin reads as 0), and writing a wizard's markup over the
// active document's selection.
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FormMaking.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace wizard {

using formmaking::make;
using formmaking::pl;

inline TLabel* label(TComponent* owner, TWinControl* parent, const char* caption, int left, int top,
                     int width = 110) {
    auto* l = make<TLabel>(owner, parent, "", left, top + 3, width, 17);
    l->SetCaption(pl(caption));
    return l;
}

// A label at left and the field at left + labelWidth on the same row.
template <class C>
C* field(TComponent* owner, TWinControl* parent, const char* name, const char* caption, int left,
         int top, int width, int labelWidth = 110) {
    if (*caption) label(owner, parent, caption, left, top, labelWidth - 4);
    return make<C>(owner, parent, name, left + labelWidth, top, width, 21);
}

inline TEdit* edit(TComponent* owner, TWinControl* parent, const char* name, const char* caption,
                   int left, int top, int width, int labelWidth = 110) {
    auto* e = field<TEdit>(owner, parent, name, caption, left, top, width, labelWidth);
    e->SetText("");
    return e;
}

// csDropDown (editable) or csDropDownList; items in UTF-8.
inline TComboBox* combo(TComponent* owner, TWinControl* parent, const char* name,
                        const char* caption, int left, int top, int width, bool editable,
                        std::initializer_list<const char*> items, int labelWidth = 110) {
    auto* c = field<TComboBox>(owner, parent, name, caption, left, top, width, labelWidth);
    c->SetStyle(editable ? csDropDown : csDropDownList);
    for (const char* i : items) c->Items()->Add(pl(i));
    return c;
}

inline TRxSpinEdit* spin(TComponent* owner, TWinControl* parent, const char* name,
                         const char* caption, int left, int top, int value = 0,
                         int labelWidth = 110, int increment = 1) {
    auto* s = field<TRxSpinEdit>(owner, parent, name, caption, left, top, 70, labelWidth);
    s->SetIncrement(increment);
    s->SetAsInteger(value);
    return s;
}

inline TCheckBox* check(TComponent* owner, TWinControl* parent, const char* name,
                        const char* caption, int left, int top, bool checked, int width = 240) {
    auto* c = make<TCheckBox>(owner, parent, name, left, top, width, 19);
    c->SetCaption(pl(caption));
    c->SetChecked(checked);
    return c;
}

inline TRadioButton* radio(TComponent* owner, TWinControl* parent, const char* name,
                           const char* caption, int left, int top, bool checked, int width = 150) {
    auto* r = make<TRadioButton>(owner, parent, name, left, top, width, 19);
    r->SetCaption(pl(caption));
    r->SetChecked(checked);
    return r;
}

inline TColorButton* colour(TComponent* owner, TWinControl* parent, const char* name,
                            const char* caption, int left, int top, int labelWidth = 130) {
    auto* b = field<TColorButton>(owner, parent, name, caption, left, top, 60, labelWidth);
    b->ClearColor();
    return b;
}

// A page of the dialog's page control; its tab shows unless hidden.
inline TTabSheet* page(TComponent* owner, TPageControl* pages, const char* name,
                       const char* caption) {
    auto* s = new TTabSheet(owner);
    s->SetName(name);
    s->SetPageControl(pages);
    s->SetCaption(pl(caption));
    return s;
}

// OK and "Anuluj" at the right of the bottom row; Esc is "Anuluj". OK closes
// the dialog with mrOk, or runs onOk instead, which closes it once it has
// written (a dialog that writes its own markup).
inline void okCancel(TForm* form, int top, TButton** ok = nullptr, TButton** cancel = nullptr,
                     TNotifyEvent onOk = nullptr) {
    const int w = form->ClientWidth();
    auto* o = make<TButton>(form, form, "OKButton", w - 172, top, 78, 25);
    o->SetCaption("OK");
    o->SetDefault(true);
    if (onOk)
        o->OnClick = std::move(onOk);
    else
        o->SetModalResult(mrOk);
    auto* c = make<TButton>(form, form, "CancelButton", w - 88, top, 78, 25);
    c->SetCaption("Anuluj");
    c->SetCancel(true);
    c->SetModalResult(mrCancel);
    if (ok) *ok = o;
    if (cancel) *cancel = c;
}

inline void dialogFrame(TForm* form, const char* name, const char* caption, int width, int height) {
    form->SetName(name);
    form->SetCaption(pl(caption));
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
}

// A "..." button right of field: it and a double-click on the field run choose;
// a cancelled choice (EAbort) changes nothing.
inline TSpeedButton* chooser(TComponent* owner, const char* name, TControl* field,
                             std::function<void()> choose) {
    auto* b = make<TSpeedButton>(owner, field->Parent(), name, field->Left() + field->Width() + 2,
                                 field->Top(), 22, 21);
    b->SetCaption("...");
    TNotifyEvent run = [choose](TObject*) {
        try {
            choose();
        } catch (const EAbort&) {
        }
    };
    b->OnClick = run;
    field->OnDblClick = run;
    return b;
}

// The style editor's text into field; a cancelled editor changes nothing.
void pickStyleInto(TEdit* field);
// The chooser of a style field: its button and a double-click on the field.
inline TSpeedButton* styleChooser(TComponent* owner, const char* name, TEdit* field) {
    return chooser(owner, name, field, [field] { pickStyleInto(field); });
}

// Replaces the selection of the active document and closes form with OK;
// without a document nothing happens and the dialog stays open.
bool writeAndClose(TForm* form, const std::string& markup);

inline int value(const TRxSpinEdit* s) {
    return s->AsInteger();
}

} // namespace wizard
