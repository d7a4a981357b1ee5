#include "shell/controls/QVKvTBB97.h"

#include "platform/controls/ClassFactory.h"
#include "platform/vcl/TypInfo.h"

namespace {

int gHighLightBackground = 13162973;

void defineButton(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "HighLight", &TQVKvTBB97::HighLight, &TQVKvTBB97::SetHighLight);
    ColorProp(ci, "HighLightBackground", &TQVKvTBB97::HighLightBackground,
              &TQVKvTBB97::SetHighLightBackground);
    SetComponentFactory<TQVKvTBB97>(ci);
}

} // namespace

K_DEFINE_CLASS_INIT(TQVKvTBB97, TToolbarButton97, defineButton)

TQVKvTBB97::TQVKvTBB97(TComponent* owner) : TToolbarButton97(owner) {}

int TQVKvTBB97::HighLightBackground() const {
    return gHighLightBackground;
}

void TQVKvTBB97::SetHighLightBackground(int c) {
    gHighLightBackground = c;
}

// Replaces the toolbar button's own hover look.
void TQVKvTBB97::MouseEnter() {
    if (!Enabled()) return;
    SetOpaque(true);
    SetColor(HoverColor);
    if (highLight_) {
        Font()->SetColor(clBlue);
        Font()->SetStyle(FontStyle(fsUnderline));
    }
}

void TQVKvTBB97::MouseLeave() {
    SetOpaque(false);
    SetColor(clMenu);
    if (highLight_) {
        Font()->SetColor(clWindowText);
        Font()->SetStyle(0);
    }
}
