#include "shell/forms/AppletUnit.h"

#include "platform/rtl/Classes.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

using namespace wizard;

TformApplet* formApplet = nullptr;

K_DEFINE_CLASS(TformApplet, TForm)

TformApplet::TformApplet(TComponent* owner) : TForm(owner) {
    dialogFrame(this, "formApplet", "Applet Javy", 420, 330);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 408, 280);
    TabSheet1 = page(this, PageControl1, "TabSheet1", "Ustawienia");
    TabSheet2 = page(this, PageControl1, "TabSheet2", "Parametry");

    TWinControl* p = TabSheet1;
    code = edit(this, p, "code", "Ścieżka:", 8, 8, 250, 120);
    chooser(this, "SpeedButton3", code, [this] { SpeedButton3Click(nullptr); });
    codebase = edit(this, p, "codebase", "Katalog bazowy:", 8, 36, 250, 120);
    szer = spin(this, p, "szer", "Szerokość:", 8, 64, 0, 120, 5);
    wys = spin(this, p, "wys", "Wysokość:", 8, 90, 0, 120, 5);
    mpoz = spin(this, p, "mpoz", "Margines poziomy:", 8, 116, 0, 120, 5);
    mpion = spin(this, p, "mpion", "Margines pionowy:", 8, 142, 0, 120, 5);
    name = edit(this, p, "name", "Nazwa:", 210, 64, 120, 60);
    alt = edit(this, p, "alt", "Opis:", 210, 90, 120, 60);
    align = combo(this, p, "align", "Wyrównanie:", 210, 116, 100, false,
                  {"", "top", "middle", "bottom", "right", "left"}, 80);
    styl = edit(this, p, "styl", "Styl:", 8, 172, 250, 120);
    chooser(this, "StylButton", styl, [this] { StylGen(nullptr); });
    class1 = edit(this, p, "class1", "Klasa:", 8, 200, 100, 120);
    id = edit(this, p, "id", "ID:", 240, 200, 100, 40);

    TWinControl* q = TabSheet2;
    label(this, q, " Nowy parametr ", 8, 0, 200);
    param = edit(this, q, "param", "Parametr:", 8, 22, 150, 100);
    value = edit(this, q, "value", "Wartość:", 8, 48, 150, 100);
    Typ = combo(this, q, "Typ", "Typ wartości:", 8, 74, 100, false, {"data", "ref", "object"}, 100);
    Typ->SetItemIndex(-1);
    Typ->OnChange = [this](TObject* s) { TypChange(s); };
    MIME1 = combo(this, q, "MIME1", "Typ MIME:", 8, 100, 150, true,
                  {"text/html", "plain/text", "image/gif", "image/jpeg", "image/png", "audio/basic",
                   "audio/mpeg", "video/mpeg", "video/quicktime"},
                  100);
    MIME1->SetText("");
    MIME1->SetEnabled(false);
    AddButton = make<TButton>(this, q, "AddButton", 270, 22, 120, 25);
    AddButton->SetCaption("Dodaj parametr");
    AddButton->OnClick = [this](TObject* s) { Addparam(s); };
    ClearButton = make<TButton>(this, q, "ClearButton", 270, 52, 120, 25);
    ClearButton->SetCaption(pl("Usuń wszystkie"));
    ClearButton->OnClick = [this](TObject* s) { Clear(s); };
    Params = make<TMemo>(this, q, "Params", 8, 130, 384, 118);
    Params->Lines()->Clear();
    PageControl1->SetActivePage(TabSheet1);
    SetActiveControl(code);
    okCancel(this, 296, &OKButton, &CancelButton);
}

TformApplet::~TformApplet() {
    if (formApplet == this) formApplet = nullptr;
}

TAppletFields TformApplet::Fields() const {
    TAppletFields f;
    f.code = code->Text();
    f.codebase = codebase->Text();
    f.szer = wizard::value(szer);
    f.wys = wizard::value(wys);
    f.mpoz = wizard::value(mpoz);
    f.mpion = wizard::value(mpion);
    f.name = name->Text();
    f.alt = alt->Text();
    f.align = align->Text();
    f.styl = styl->Text();
    f.class1 = class1->Text();
    f.id = id->Text();
    f.Params = Params->Lines()->Text();
    return f;
}

void TformApplet::Addparam(TObject*) {
    TAppletParamFields f;
    f.param = param->Text();
    f.value = value->Text();
    f.Typ = Typ->ItemIndex() >= 0 ? Typ->Text() : std::string();
    f.MIME = MIME1->Text();
    f.mimeEnabled = MIME1->Enabled();
    Params->Lines()->Add(BuildAppletParam(f, AddXMLSlash()));
}

void TformApplet::Clear(TObject*) {
    Params->Lines()->Clear();
}

void TformApplet::TypChange(TObject*) {
    MIME1->SetEnabled(Typ->Text() == "ref");
}

void TformApplet::SpeedButton3Click(TObject*) {
    code->SetText(MainForm->PickFileUrl());
}

void TformApplet::StylGen(TObject*) {
    styl->SetText(PickStyleText());
}
