#pragma once
// The flat memo: the flat combo box's frame on a memo.
#include "platform/vcl/StdCtrls.h"

#include <QPointer>

class TQVFlatMemo : public TCustomMemo {
    K_DECLARE_CLASS(TQVFlatMemo)
public:
    explicit TQVFlatMemo(TComponent* owner);
    bool MouseInControl() const { return mouseInControl_; }
    bool FrameRaised() const;
    void SetEnabled(bool e) override;

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void DoEnter() override;
    void DoExit() override;

private:
    void drawFrame();
    bool mouseInControl_ = false;
    QPointer<QWidget> frame_;
};
