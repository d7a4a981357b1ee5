#include "shell/forms/HRUnit.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StylesUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>
#include <fstream>

using namespace wizard;

TformHR* formHR = nullptr;

K_DEFINE_CLASS(TformHR, TForm)

TformHR::TformHR(TComponent* owner) : TForm(owner) {
    dialogFrame(this, "formHR", "Pozioma linia HR", 380, 280);
    PageControl1 = make<TPageControl>(this, this, "PageControl1", 6, 6, 368, 230);
    TabSheet1 = page(this, PageControl1, "TabSheet1", "HR");
    TabSheet2 = page(this, PageControl1, "TabSheet2", "Flash");
    for (TTabSheet* s : {TabSheet1, TabSheet2}) s->SetTabVisible(false);

    TWinControl* p = TabSheet1;
    wyrownanie = combo(this, p, "wyrownanie", "Wyrównanie:", 8, 8, 110, false,
                       {"", "left", "right", "center"});
    gru = spin(this, p, "gru", "Grubość:", 8, 36);
    dlu = spin(this, p, "dlu", "Długość:", 8, 64);
    r1 = radio(this, p, "r1", "procent", 196, 64, true, 80);
    r2 = radio(this, p, "r2", "punktów", 276, 64, false, 80);
    kolor = colour(this, p, "kolor", "Kolor lini (tylko IE):", 8, 92, 140);
    d3 = check(this, p, "d3", "Trójwymiarowy cień", 8, 120, true);
    styl = edit(this, p, "styl", "Styl:", 8, 146, 220);
    chooser(this, "StylButton", styl, [this] { StylGen(nullptr); });
    class1 = edit(this, p, "class1", "Klasa:", 8, 172, 90);
    id = edit(this, p, "id", "ID:", 214, 172, 90, 40);

    TWinControl* q = TabSheet2;
    url = edit(this, q, "url", "Adres pliku: ", 8, 8, 190, 100);
    SpeedButton2 = make<TSpeedButton>(this, q, "SpeedButton2", 302, 8, 22, 21);
    SpeedButton2->SetCaption("...");
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    quality = combo(this, q, "quality", "Jakość :", 8, 36, 110, false,
                    {"Low", "Autolow", "Autohigh", "Medium", "High", "Best"}, 100);
    quality->SetItemIndex(4); // "High"
    label(this, q, "Rozmiary:", 8, 64, 100);
    szerokosc = spin(this, q, "szerokosc", "Szerokość:", 8, 86, 100, 100, 5);
    wysokosc = spin(this, q, "wysokosc", "Wysokość:", 8, 112, 100, 100, 5);
    label(this, q, "Opcje dodatkowe:", 196, 64, 150);
    CheckBox1 = check(this, q, "CheckBox1", "Wyświetl menu", 196, 86, true, 160);
    CheckBox2 = check(this, q, "CheckBox2", "Zatrzymaj po załadowaniu", 196, 108, false, 176);
    CheckBox3 = check(this, q, "CheckBox3", "Pętla", 196, 130, true, 160);
    PageControl1->SetActivePage(TabSheet1);
    okCancel(this, 246, &OKButton, &CancelButton);
}

TformHR::~TformHR() {
    if (formHR == this) formHR = nullptr;
}

TRuleFields TformHR::RuleFields() const {
    TRuleFields f;
    f.wyrownanie = wyrownanie->Text();
    f.gru = value(gru);
    f.dlu = value(dlu);
    f.procent = r1->Checked();
    f.kolor = kolor->ColorText();
    f.d3 = d3->Checked();
    f.styl = styl->Text();
    f.class1 = class1->Text();
    f.id = id->Text();
    return f;
}

TFlashFields TformHR::FlashFields() const {
    TFlashFields f;
    f.url = url->Text();
    f.quality = quality->Text();
    f.szerokosc = value(szerokosc);
    f.wysokosc = value(wysokosc);
    f.menu = CheckBox1->Checked();
    f.stop = CheckBox2->Checked();
    f.loop = CheckBox3->Checked();
    return f;
}

void TformHR::SpeedButton2Click(TObject*) {
    TOpenDialog* dialog = MainForm->OpenDialog;
    const std::string filter = dialog->Filter();
    const int index = dialog->FilterIndex();
    bool chosen = false;
    try {
        dialog->SetFilter("Pliki SWF|*.swf;");
        dialog->SetFilterIndex(1);
        chosen = dialog->Execute();
    } catch (...) {
        dialog->SetFilter(filter);
        dialog->SetFilterIndex(index);
        throw;
    }
    dialog->SetFilter(filter);
    dialog->SetFilterIndex(index);
    if (!chosen) return;
    const std::string file = dialog->FileName();
    url->SetText(MakeRelativeUrl(file));
    // A movie that cannot be read or measured keeps the sizes.
    std::ifstream in(osPath(file), std::ios::binary | std::ios::ate);
    const std::streamoff length = in ? std::streamoff(in.tellg()) : 0;
    std::string movie(size_t(std::clamp<std::streamoff>(length, 0, SwfMaxLength)), '\0');
    in.seekg(0);
    in.read(movie.data(), std::streamsize(movie.size()));
    movie.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
    if (const auto size = ReadSwfSize(movie)) {
        szerokosc->SetAsInteger(size->width);
        wysokosc->SetAsInteger(size->height);
    }
}

void TformHR::StylGen(TObject*) {
    styl->SetText(PickStyleText());
}
