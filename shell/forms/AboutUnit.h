#pragma once
// The about box "O Programie...": the program's name and version; Esc closes it.
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TformAbout : public TForm {
    K_DECLARE_CLASS(TformAbout)
public:
    explicit TformAbout(TComponent* owner);
    TLabel* Naglowek;
    TLabel* Wersja;
    TButton* OkButton;
};

// Made, shown modally and freed per use.
extern TformAbout* formAbout;
