#pragma once
// A toolbar button that turns opaque on hover and, with HighLight, shows its
// caption blue and underlined. HighLightBackground is one value shared by
// every such button.
#include "platform/controls/TB97.h"

class TQVKvTBB97 : public TToolbarButton97 {
    K_DECLARE_CLASS(TQVKvTBB97)
public:
    explicit TQVKvTBB97(TComponent* owner);
    bool HighLight() const { return highLight_; }
    void SetHighLight(bool on) { highLight_ = on; }
    int HighLightBackground() const;
    void SetHighLightBackground(int c);
    // The background colour of a hovered button.
    static constexpr TColor HoverColor = 15133420;

protected:
    void MouseEnter() override;
    void MouseLeave() override;

private:
    bool highLight_ = false;
};
