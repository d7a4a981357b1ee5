#pragma once
// The information dialog form. Its page "TabSheet3" shows the active
// document's size, lines, charset and the local files it references, with the
// transfer times and a preview of a listed picture.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TListView;
class TListItem;

class TformColdFusion : public TForm {
    K_DECLARE_CLASS(TformColdFusion)
public:
    explicit TformColdFusion(TComponent* owner);

    TPageControl* PageControl1;
    TTabSheet* TabSheet3;
    TGroupBox* GroupBox1; // " Czas przesyłania "
    // "Rozmiar:", "Ilość lini:", "Kodowanie:", the four modems, "Rozmiar grafik:".
    TStaticText *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5,
        *StaticText6, *StaticText7, *StaticText8;
    TListView* ListView1; // "Plik", "Rozmiar"
    TScrollBox* ScrollBox1;
    TImage* Image1;
    TPanel* Panel1;
    TButton *OKButton, *AnulujButton;

    // A selected row's picture (".jpg", ".jpeg", ".gif") in the preview; any
    // other row, or a picture that cannot be decoded, clears it.
    void ListView1SelectItem(TObject* sender, TListItem* item, bool selected);
};
