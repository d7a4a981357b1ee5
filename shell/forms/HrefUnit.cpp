#include "shell/forms/HrefUnit.h"

#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

using namespace wizard;

TformHref* formHref = nullptr;

K_DEFINE_CLASS(TformHref, TForm)

TformHref::TformHref(TComponent* owner) : TForm(owner) {
    dialogFrame(this, "formHref", "Odnośnik", 440, 350);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 428, 300);
    TabSheet1 = page(this, PageControl1, "TabSheet1", "Ustawienia");
    TWinControl* p = TabSheet1;
    url = combo(this, p, "url", "Adres URL:", 8, 8, 240, true, {"http://", "mailto:"}, 140);
    url->SetText("http://");
    chooser(this, "UrlButton", url, [this] { GetFile(nullptr); });
    kotwica = combo(this, p, "kotwica", "Zakotwiczenie:", 8, 36, 240, true, {""}, 140);
    cel = combo(this, p, "cel", "Okno docelowe:", 8, 64, 240, true,
                {"_blank", "_parent", "_self", "_top"}, 140);
    status = edit(this, p, "status", "Tekst na pasku statusu:", 8, 92, 240, 140);
    title = edit(this, p, "title", "Etykieta:", 8, 120, 240, 140);
    label(this, p, "Opis odnośnika:", 8, 148, 136);
    Opis = make<TMemo>(this, p, "Opis", 148, 148, 240, 48);
    Opis->Lines()->Clear();
    styl = edit(this, p, "styl", "Styl:", 8, 204, 240, 140);
    chooser(this, "StylButton", styl, [this] { StylGen(nullptr); });
    class1 = edit(this, p, "class1", "Klasa:", 8, 232, 110, 140);
    id = edit(this, p, "id", "ID:", 260, 232, 88, 40);
    PageControl1->SetActivePage(TabSheet1);
    SetActiveControl(url);
    okCancel(this, 316, &OKButton, &CancelButton);
}

TformHref::~TformHref() {
    if (formHref == this) formHref = nullptr;
}

TLinkFields TformHref::Fields() const {
    TLinkFields f;
    f.url = url->Text();
    f.kotwica = kotwica->Text();
    f.cel = cel->Text();
    f.status = status->Text();
    f.title = title->Text();
    f.Opis = Opis->Text();
    f.styl = styl->Text();
    f.class1 = class1->Text();
    f.id = id->Text();
    return f;
}

void TformHref::GetFile(TObject*) {
    url->SetText(MainForm->PickFileUrl());
}

void TformHref::StylGen(TObject*) {
    styl->SetText(PickStyleText());
}
