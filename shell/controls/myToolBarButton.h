#pragma once
// A toolbar button that carries the markup it inserts.
#include "platform/controls/TB97.h"

class TmyToolBarButton : public TToolbarButton97 {
    K_DECLARE_CLASS(TmyToolBarButton)
public:
    explicit TmyToolBarButton(TComponent* owner);
    const std::string& TagName() const { return tagName_; }
    void SetTagName(const std::string& t) { tagName_ = t; }

private:
    std::string tagName_;
};
