#include "mapa/forms/AboutUnit.h"

K_DEFINE_CLASS(mapa::TfrmAbout, TForm)

namespace mapa {

TfrmAbout::TfrmAbout(TComponent* owner) : TForm(owner) {
    SetName("frmAbout");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(340);
    SetClientHeight(190);
    Title = new TgradientPanel(this);
    Title->SetName("Title");
    Title->SetParent(this);
    Title->SetAlign(alTop);
    Title->SetHeight(28);
    Title->SetBeginColor(clHighlight);
    Title->SetEndColor(clSilver);
    Title->Font()->SetColor(clWhite);
    Title->Font()->SetStyle(FontStyle(fsBold));
    Title->SetCaption("Edytor Map");
    auto label = [this](const char* name, int top, int height) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(this);
        l->SetBounds(14, top, 312, height);
        l->SetWordWrap(true);
        return l;
    };
    Description = label("Description", 40, 60);
    Credit1 = label("Credit1", 108, 16);
    Credit2 = label("Credit2", 126, 16);
    OkButton = new TQVKvTBB97(this);
    OkButton->SetName("OkButton");
    OkButton->SetParent(this);
    OkButton->SetBounds(250, 154, 75, 25);
    OkButton->SetCaption("OK");
    OkButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
}

} // namespace mapa
