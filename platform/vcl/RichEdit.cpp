#include "platform/vcl/RichEdit.h"

#include "platform/vcl/TypInfo.h"

static void defineRichEdit(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "PlainText", &TCustomRichEdit::PlainText, &TCustomRichEdit::SetPlainText);
    Prop(ci, "HideScrollBars", &TCustomRichEdit::HideScrollBars,
         &TCustomRichEdit::SetHideScrollBars);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TCustomRichEdit(dynamic_cast<TComponent*>(o)); });
}

static void defineRich(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TRichEdit(dynamic_cast<TComponent*>(o)); });
}

K_DEFINE_CLASS_INIT(TCustomRichEdit, TCustomMemo, defineRichEdit)
K_DEFINE_CLASS_INIT(TRichEdit, TCustomRichEdit, defineRich)

TCustomRichEdit::TCustomRichEdit(TComponent* owner) : TCustomMemo(owner) {}

TRichEdit::TRichEdit(TComponent* owner) : TCustomRichEdit(owner) {}
