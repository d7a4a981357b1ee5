#include "shell/controls/PageControlEx.h"

namespace {
template <class C> void factoryOf(TClassInfo& ci) {
    ci.setFactory([](TObject* o) -> TObject* { return new C(dynamic_cast<TComponent*>(o)); });
}
} // namespace

K_DEFINE_CLASS_INIT(TPageControlEx, TPageControl, factoryOf<TPageControlEx>)
K_DEFINE_CLASS_INIT(TPageControlTop, TPageControl, factoryOf<TPageControlTop>)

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
