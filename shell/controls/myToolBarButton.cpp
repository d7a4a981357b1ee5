#include "shell/controls/myToolBarButton.h"

#include "platform/controls/ClassFactory.h"
#include "platform/vcl/TypInfo.h"

namespace {
void defineButton(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "TagName", &TmyToolBarButton::TagName, &TmyToolBarButton::SetTagName);
    SetComponentFactory<TmyToolBarButton>(ci);
}
} // namespace

K_DEFINE_CLASS_INIT(TmyToolBarButton, TToolbarButton97, defineButton)

TmyToolBarButton::TmyToolBarButton(TComponent* owner) : TToolbarButton97(owner) {}
