#include "shell/forms/AboutUnit.h"

#include "shell/forms/MainFormSupport.h"

using mainform::pl;

TformAbout* formAbout = nullptr;

K_DEFINE_CLASS(TformAbout, TForm)

TformAbout::TformAbout(TComponent* owner) : TForm(owner) {
    SetName("formAbout");
    SetCaption("O Programie...");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(340);
    SetClientHeight(130);
    Naglowek = new TLabel(this);
    Naglowek->SetName("Naglowek");
    Naglowek->SetParent(this);
    Naglowek->SetBounds(16, 16, 308, 20);
    Naglowek->SetCaption(pl("» Korvane PRO - edytor stron WWW"));
    Naglowek->Font()->SetStyle(FontStyle(fsBold));
    Wersja = new TLabel(this);
    Wersja->SetName("Wersja");
    Wersja->SetParent(this);
    Wersja->SetBounds(16, 48, 308, 20);
    Wersja->SetCaption("Wersja: 4.3");
    OkButton = new TButton(this);
    OkButton->SetName("OkButton");
    OkButton->SetParent(this);
    OkButton->SetBounds(132, 90, 76, 25);
    OkButton->SetCaption("OK");
    OkButton->SetDefault(true);
    // Esc closes the box through the cancel button.
    OkButton->SetCancel(true);
    OkButton->SetModalResult(mrOk);
}
