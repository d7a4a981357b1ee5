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

#include "platform/vcl/StdCtrls.h"

#include <initializer_list>

namespace formmaking {

// A caption label for a field, with its accelerator target.
inline TLabel* labelFor(TComponent* owner, TWinControl* parent, int left, int top,
                        const char* utf8, TWinControl* focus = nullptr) {
    auto* l = make<TLabel>(owner, parent, "", left, top, 120, 16);
    l->SetCaption(pl(utf8));
    if (focus) l->SetFocusControl(focus);
    return l;
}

inline void addItems(TStrings* items, std::initializer_list<const char*> utf8) {
    for (const char* s : utf8) items->Add(pl(s));
}

} // namespace formmaking
