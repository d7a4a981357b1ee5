#include "shell/controls/PageControlEx.h"

#include "platform/controls/ClassFactory.h"

K_DEFINE_CLASS_INIT(TPageControlEx, TPageControl, SetComponentFactory<TPageControlEx>)
K_DEFINE_CLASS_INIT(TPageControlTop, TPageControl, SetComponentFactory<TPageControlTop>)

TPageControlEx::TPageControlEx(TComponent* owner) : TPageControl(owner) {}

void TPageControlEx::AdjustDisplayRect(TRect& r) const {
    r.Left = 0;
    r.Top = -2;
    r.Right = ClientWidth() + 1;
}

TPageControlTop::TPageControlTop(TComponent* owner) : TPageControl(owner) {}

void TPageControlTop::AdjustDisplayRect(TRect& r) const {
    r.Left = 2;
    r.Right = ClientWidth();
    r.Top -= 4;
    r.Bottom = ClientHeight() - 1;
}
