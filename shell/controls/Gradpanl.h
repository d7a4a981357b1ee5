#pragma once
// A panel painted with a horizontal gradient from BeginColor to EndColor in
// NumColors bands, its caption at the left (the title bar of most dialogs).
#include "platform/vcl/ExtCtrls.h"

#include <array>

class TgradientPanel : public TCustomPanel {
    K_DECLARE_CLASS(TgradientPanel)
public:
    explicit TgradientPanel(TComponent* owner);
    TColor BeginColor() const { return beginColor_; }
    void SetBeginColor(TColor c);
    TColor EndColor() const { return endColor_; }
    void SetEndColor(TColor c);
    int NumColors() const { return numColors_; }
    // The colour table as painting rebuilds it (entries 0 to 255).
    std::array<TColor, 256> ColorTable() const;

protected:
    void Paint() override;

private:
    TColor beginColor_ = clBtnShadow, endColor_ = clSilver;
    int numColors_ = 255;
};
