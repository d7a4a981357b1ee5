#include "shell/forms/ColorButton.h"

#include "markup/ColourText.h"
#include "shell/forms/StartupForms.h"
#include "shell/Uruchamiacz.h"

K_DEFINE_CLASS(TColorButton, TButton)

TColorButton::TColorButton(TComponent* owner) : TButton(owner) {
    SetCaption("");
    SetShowHint(true);
    ClearColor();
}

void TColorButton::SetColorText(const std::string& text) {
    if (text.empty() || !IsHtmlColorText(text)) {
        ClearColor();
        return;
    }
    SetChoice(HtmlColorToColor(text), text);
}

void TColorButton::SetChoice(TColor color, const std::string& text) {
    if (text.empty()) {
        ClearColor();
        return;
    }
    SetColor(color);
    SetHint(text);
}

void TColorButton::ClearColor() {
    SetColor(clMenu);
    SetHint("");
}

bool TColorButton::kolorClick() {
    if (!PalleteDialog) return false;
    TColor color = Color();
    std::string text = Hint();
    if (!PalleteDialog->ChooseFor(color, text)) return false;
    SetChoice(color, text);
    return true;
}

// The choice first, so OnClick sees the new colour.
void TColorButton::Click() {
    kolorClick();
    TButton::Click();
}
