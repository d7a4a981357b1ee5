#include "shell/controls/myToolBarButton.h"

#include "platform/vcl/TypInfo.h"

namespace {
void defineButton(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "TagName", &TmyToolBarButton::TagName, &TmyToolBarButton::SetTagName);
    ci.setFactory([](TObject* o) -> TObject* { return new TmyToolBarButton(dynamic_cast<TComponent*>(o)); });
}
} // namespace

K_DEFINE_CLASS_INIT(TmyToolBarButton, TToolbarButton97, defineButton)

TmyToolBarButton::TmyToolBarButton(TComponent* owner) : TToolbarButton97(owner) {}
