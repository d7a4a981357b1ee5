#pragma once
// Page controls whose sheets take a trimmed display area: TPageControlEx
// (the document pages) widens it to the control's edges, TPageControlTop
// (the tag palette) pulls it up over the tab row's margin.
#include "platform/vcl/ComCtrls.h"

class TPageControlEx : public TPageControl {
    K_DECLARE_CLASS(TPageControlEx)
public:
    explicit TPageControlEx(TComponent* owner);

protected:
    void AdjustDisplayRect(TRect& r) const override;
};

class TPageControlTop : public TPageControl {
    K_DECLARE_CLASS(TPageControlTop)
public:
    explicit TPageControlTop(TComponent* owner);

protected:
    void AdjustDisplayRect(TRect& r) const override;
};
