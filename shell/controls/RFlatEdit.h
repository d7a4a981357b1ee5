#pragma once
// The flat combo box: a frame in the dialog colour that turns sunken while
// the mouse is over it or it has the focus; as high as its font's text + 6.
#include "platform/vcl/StdCtrls.h"

#include <QPointer>

class TRFlatComboBox : public TCustomComboBox {
    K_DECLARE_CLASS(TRFlatComboBox)
public:
    explicit TRFlatComboBox(TComponent* owner);
    bool MouseInControl() const { return mouseInControl_; }
    // Whether the frame is drawn sunken now.
    bool FrameRaised() const;
    void SetEnabled(bool e) override;
    void Loaded() override;
    // The height the font asks for: its text height + 6.
    int FontHeightRule() const;

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void DoEnter() override;
    void DoExit() override;
    void ApplyFont() override;

private:
    void drawFrame();
    bool mouseInControl_ = false;
    QPointer<QWidget> frame_;
};
