#pragma once
// The information dialog form. Its page "TabSheet3" shows the active
// document's size, lines, charset and the local files it references.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TListView;

class TformColdFusion : public TForm {
    K_DECLARE_CLASS(TformColdFusion)
public:
    explicit TformColdFusion(TComponent* owner);

    TPageControl* PageControl1;
    TTabSheet* TabSheet3;
    // "Rozmiar:", "Ilość lini:", "Kodowanie:", the four modems, "Rozmiar grafik:".
    TLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6,
        *StaticText7, *StaticText8;
    TListView* ListView1; // "Plik", "Rozmiar"
    TButton* OKButton;
};
