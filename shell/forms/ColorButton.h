#pragma once
// The wizards' colour button: its face shows the colour, its hint holds the
// colour text written into markup; an empty hint means no colour. A click
// opens the colour dialog from the button's own colour and text.
#include "platform/vcl/StdCtrls.h"

#include <string>

class TColorButton : public TButton {
    K_DECLARE_CLASS(TColorButton)
public:
    explicit TColorButton(TComponent* owner);
    // The colour text; "" when the button has no colour.
    const std::string& ColorText() const { return Hint(); }
    // Sets face and text together; an empty text means no colour.
    void SetColorText(const std::string& text);
    void SetChoice(TColor color, const std::string& text);
    // Back to no colour: the menu face and an empty hint.
    void ClearColor();
    // Shows the colour dialog; true when it was confirmed.
    bool kolorClick();
    void Click() override;
};
