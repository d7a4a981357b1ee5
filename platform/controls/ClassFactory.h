#pragma once
// The class registry's factory of a component class: made with its owner.
#include "platform/vcl/Component.h"

template <class C> void SetComponentFactory(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* owner) -> TObject* { return new C(dynamic_cast<TComponent*>(owner)); });
}
