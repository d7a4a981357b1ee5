#include "shell/controls/RFlatEdit.h"

#include "platform/controls/ClassFactory.h"
#include "platform/vcl/TypInfo.h"
#include "shell/controls/FlatFrame.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QWidget>

namespace {
void defineFlatCombo(TClassInfo& ci) {
    SetComponentFactory<TRFlatComboBox>(ci);
}
} // namespace

K_DEFINE_CLASS_INIT(TRFlatComboBox, TCustomComboBox, defineFlatCombo)

TRFlatComboBox::TRFlatComboBox(TComponent* owner) : TCustomComboBox(owner) {
    SetCtl3D(false);
    SetParentCtl3D(false);
    SetHeight(25);
    frame_ = AttachFlatFrame(Widget(), [this] { return FrameRaised(); });
}

bool TRFlatComboBox::FrameRaised() const {
    return mouseInControl_ || Focused();
}

int TRFlatComboBox::FontHeightRule() const {
    return QFontMetrics(Font()->ToQFont()).height() + 6;
}

void TRFlatComboBox::Loaded() {
    TCustomComboBox::Loaded();
    SetHeight(FontHeightRule());
}

void TRFlatComboBox::ApplyFont() {
    TCustomComboBox::ApplyFont();
    if (!IsLoading() && frame_) SetHeight(FontHeightRule());
}

void TRFlatComboBox::SetEnabled(bool e) {
    TCustomComboBox::SetEnabled(e);
    SetColor(e ? clWindow : clBtnFace);
    drawFrame();
}

void TRFlatComboBox::MouseEnter() {
    if (!Enabled() || Focused()) return;
    mouseInControl_ = true;
    drawFrame();
}

void TRFlatComboBox::MouseLeave() {
    if (!Enabled() || Focused()) return;
    mouseInControl_ = false;
    drawFrame();
}

void TRFlatComboBox::DoEnter() {
    drawFrame();
    TCustomComboBox::DoEnter();
}

void TRFlatComboBox::DoExit() {
    mouseInControl_ = false;
    drawFrame();
    TCustomComboBox::DoExit();
}

void TRFlatComboBox::drawFrame() {
    if (frame_) frame_->update();
}
