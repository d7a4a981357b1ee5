#include "shell/controls/QVFlatMemo.h"

#include "platform/controls/ClassFactory.h"
#include "platform/vcl/TypInfo.h"
#include "shell/controls/FlatFrame.h"

#include <QWidget>

namespace {
void defineFlatMemo(TClassInfo& ci) {
    SetComponentFactory<TQVFlatMemo>(ci);
}
} // namespace

K_DEFINE_CLASS_INIT(TQVFlatMemo, TCustomMemo, defineFlatMemo)

TQVFlatMemo::TQVFlatMemo(TComponent* owner) : TCustomMemo(owner) {
    frame_ = AttachFlatFrame(Widget(), [this] { return FrameRaised(); });
}

bool TQVFlatMemo::FrameRaised() const {
    return mouseInControl_ || Focused();
}

void TQVFlatMemo::SetEnabled(bool e) {
    TCustomMemo::SetEnabled(e);
    SetColor(e ? clWindow : clBtnFace);
    drawFrame();
}

void TQVFlatMemo::MouseEnter() {
    if (!Enabled() || Focused()) return;
    mouseInControl_ = true;
    drawFrame();
}

void TQVFlatMemo::MouseLeave() {
    if (!Enabled() || Focused()) return;
    mouseInControl_ = false;
    drawFrame();
}

void TQVFlatMemo::DoEnter() {
    drawFrame();
    TCustomMemo::DoEnter();
}

// Leaving the control covers losing the focus.
void TQVFlatMemo::DoExit() {
    mouseInControl_ = false;
    drawFrame();
    TCustomMemo::DoExit();
}

void TQVFlatMemo::drawFrame() {
    if (frame_) frame_->update();
}
