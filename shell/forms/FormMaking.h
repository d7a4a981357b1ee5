#pragma once
// Small helpers for forms built in code: a Polish caption written in UTF-8,
// and a named control placed on its parent.
#include "platform/rtl/CodePage.h"
#include "platform/vcl/Controls.h"

#include <QString>

namespace formmaking {

inline std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

template <class C>
C* make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width,
        int height) {
    C* c = new C(owner);
    if (*name) c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

} // namespace formmaking
