// The form wizard's bands on TformForms: the form element's attributes, the
// controls added one by one and the writing of the whole form.
#include "markup/WizardMarkup.h"
#include "platform/rtl/Exception.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"
#include "shell/Uruchamiacz.h"

using formmaking::addItems;
using formmaking::labelFor;
using formmaking::make;
using formmaking::pl;

namespace {

struct Kind {
    const char* first;
    const char* quoted; // nullptr: a single word
    const char* word;
    // Fields shown: name, value, size, max. length, alignment, check box, URL.
    bool fields[7];
};

const Kind KindTable[11] = {
    {"Pole", "tekst", "text", {1, 1, 1, 1, 1, 0, 0}},
    {"Pole", "password", "password", {1, 1, 1, 1, 1, 0, 0}},
    {"Pole", "hidden", "hidden", {1, 1, 0, 0, 0, 0, 0}},
    {"Textarea", nullptr, "textarea", {1, 1, 0, 0, 1, 0, 0}},
    {"Opcja", "radio", "radio", {1, 1, 0, 0, 1, 1, 0}},
    {"Opcja", "checkbox", "checkbox", {1, 1, 0, 0, 1, 1, 0}},
    {"Lista", "select", "select", {1, 0, 1, 0, 1, 0, 0}},
    {"Przycisk", "button", "button", {1, 1, 0, 0, 1, 0, 0}},
    {"Przycisk", "submit", "submit", {1, 1, 0, 0, 1, 0, 0}},
    {"Przycisk", "reset", "reset", {1, 1, 0, 0, 1, 0, 0}},
    {"Obrazek", "image", "image", {1, 0, 0, 0, 1, 0, 1}},
};

std::string kindCaption(const Kind& k) {
    return k.quoted ? std::string(k.first) + " \"" + k.quoted + "\"" : std::string(k.first);
}

} // namespace

void TformForms::buildWizard() {
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    SetClientWidth(560);
    SetClientHeight(470);

    Ustawienia = make<TRAExpandPanel>(this, this, "Ustawienia", 0, 0, 560, 150);
    Ustawienia->SetCaption("Ustawienia");
    Ustawienia->SetAlign(alTop);
    auto combo = [this](const char* name, int left, int top, std::initializer_list<const char*> items) {
        auto* c = make<TComboBox>(this, Ustawienia, name, left, top, 170, 21);
        addItems(c->Items(), items);
        return c;
    };
    action = combo("action", 100, 28,
                   {"http://", "mailto:", "ftp://", "news:", "telnet://", "gopher://", "nntp://",
                    "wais://", "newsrc://", "file://"});
    labelFor(this, Ustawienia, 8, 31, "Akcja:", action);
    method = combo("method", 100, 56, {"", "post", "get"});
    labelFor(this, Ustawienia, 8, 59, "Metoda:", method);
    target = combo("target", 100, 84, {"_blank", "_parent", "_self", "_top"});
    labelFor(this, Ustawienia, 8, 87, "Okno docelowe:", target);
    kodowanie = combo("kodowanie", 100, 112,
                      {"text/plain", "application/x-www-form-urlencoded", "multipart/form-data"});
    labelFor(this, Ustawienia, 8, 115, "Kodowanie:", kodowanie);
    style = make<TEdit>(this, Ustawienia, "style", 360, 28, 160, 21);
    labelFor(this, Ustawienia, 290, 31, "Styl:", style);
    StylButton = wizard::styleChooser(this, "StylButton", style);
    id = make<TEdit>(this, Ustawienia, "id", 360, 56, 188, 21);
    labelFor(this, Ustawienia, 290, 59, "ID:", id);
    class1 = make<TEdit>(this, Ustawienia, "class1", 360, 84, 188, 21);
    labelFor(this, Ustawienia, 290, 87, "Klasa:", class1);
    title = make<TEdit>(this, Ustawienia, "title", 360, 112, 188, 21);
    labelFor(this, Ustawienia, 290, 115, "Etykieta:", title);

    Elementy = make<TRAExpandPanel>(this, this, "Elementy", 0, 150, 560, 280);
    Elementy->SetCaption("Elementy");
    Elementy->SetAlign(alTop);
    for (int i = 0; i < 11; ++i) {
        auto* b = make<TSpeedButton>(this, Elementy, "", 8, 26 + i * 22, 120, 21);
        b->SetName("elementy" + std::to_string(i + 1));
        b->SetCaption(kindCaption(KindTable[i]));
        b->SetTag(i);
        b->SetGroupIndex(1);
        b->OnClick = [this](TObject* s) { elementyClick(s); };
        Kinds[i] = b;
    }
    Typ1 = make<TLabel>(this, Elementy, "Typ1", 140, 26, 200, 16);
    Typ1->SetCaption(pl("Wybierz jeden z elementów"));
    Nazwa2 = make<TEdit>(this, Elementy, "Nazwa2", 230, 46, 120, 21);
    Wartosc2 = make<TEdit>(this, Elementy, "Wartosc2", 230, 72, 120, 21);
    Rozmiar2 = make<TRxSpinEdit>(this, Elementy, "Rozmiar2", 230, 98, 70, 21);
    Max2 = make<TRxSpinEdit>(this, Elementy, "Max2", 230, 124, 70, 21);
    Wyrownanie2 = make<TComboBox>(this, Elementy, "Wyrownanie2", 230, 150, 120, 21);
    Wyrownanie2->SetStyle(csDropDownList);
    addItems(Wyrownanie2->Items(), {"left", "right", "center", "bottom", "top"});
    Wyrownanie2->SetItemIndex(-1);
    CheckBox1 = make<TCheckBox>(this, Elementy, "CheckBox1", 230, 176, 120, 17);
    CheckBox1->SetCaption("Zaznaczony");
    url2 = make<TEdit>(this, Elementy, "url2", 230, 200, 120, 21);
    const char* captions[] = {"Nazwa:", "Wartość:", "Rozmiar:", "Max. długość:", "Wyrównanie:", "", "URL:"};
    TWinControl* fields[] = {Nazwa2, Wartosc2, Rozmiar2, Max2, Wyrownanie2, CheckBox1, url2};
    for (int i = 0; i < 7; ++i) {
        fieldLabels_.push_back(*captions[i] ? labelFor(this, Elementy, 140, fields[i]->Top() + 3, captions[i], fields[i])
                                            : nullptr);
    }
    showFieldsOf(-1);

    Elem = make<TListView>(this, Elementy, "Elem", 360, 26, 192, 218);
    Elem->SetViewStyle(vsReport);
    Elem->SetReadOnly(true);
    Elem->SetRowSelect(true);
    auto* c1 = Elem->Columns()->Add();
    c1->SetCaption("Element");
    c1->SetWidth(150);
    auto* c2 = Elem->Columns()->Add();
    c2->SetCaption("Nazwa");
    c2->SetWidth(215);
    DodajButton = make<TButton>(this, Elementy, "DodajButton", 360, 250, 90, 23);
    DodajButton->SetCaption("Dodaj");
    DodajButton->SetHint("Dodaj element");
    DodajButton->SetShowHint(true);
    DodajButton->OnClick = [this](TObject* s) { Dodaj(s); };
    UsunButton = make<TButton>(this, Elementy, "UsunButton", 462, 250, 90, 23);
    UsunButton->SetCaption(pl("Usuń"));
    UsunButton->SetHint(pl("Usuń wszystkie"));
    UsunButton->SetShowHint(true);
    UsunButton->OnClick = [this](TObject* s) { Wyczysc(s); };

    wizard::okCancel(this, 438, &OKButton, &AnulujButton, [this](TObject* s) { OK(s); });
    AnulujButton->OnClick = [this](TObject* s) { Anuluj(s); };
}

void TformForms::showFieldsOf(int tag) {
    TWinControl* fields[] = {Nazwa2, Wartosc2, Rozmiar2, Max2, Wyrownanie2, CheckBox1, url2};
    for (int i = 0; i < 7; ++i) {
        const bool on = tag >= 0 && KindTable[tag].fields[i];
        fields[i]->SetVisible(on);
        if (fieldLabels_[size_t(i)]) fieldLabels_[size_t(i)]->SetVisible(on);
    }
}

void TformForms::elementyClick(TObject* sender) {
    auto* b = dynamic_cast<TSpeedButton*>(sender);
    if (!b || b->Tag() < 0 || b->Tag() > 10) return;
    const int tag = int(b->Tag());
    kind_ = KindTable[tag].word;
    kindIcon_ = tag;
    b->SetDown(true);
    Typ1->SetCaption(b->Caption());
    showFieldsOf(tag);
}

void TformForms::Dodaj(TObject*) {
    if (kind_.empty()) return;
    wizardmarkup::TFormControlFields f;
    f.Name = Nazwa2->Text();
    f.Value = Wartosc2->Text();
    f.Size = Rozmiar2->AsInteger();
    f.MaxLength = Max2->AsInteger();
    f.Align = Wyrownanie2->Text();
    f.Checked = CheckBox1->Checked();
    f.Url = url2->Text();
    controls_.push_back(wizardmarkup::FormControlLine(kind_, f, AddXMLSlash()));
    TListItem* row = Elem->Items()->Add();
    row->SetCaption(kindCaption(KindTable[kindIcon_]));
    row->SetImageIndex(kindIcon_);
    row->SubItems()->Add(f.Name);
}

void TformForms::Wyczysc(TObject*) {
    controls_.clear();
    Elem->Items()->Clear();
    Form->ClearAll();
}

void TformForms::PrepareWizard() {
    Wyczysc(nullptr);
}

void TformForms::StylGen(TObject*) {
    wizard::pickStyleInto(style);
}

std::string TformForms::FormMarkup() const {
    wizardmarkup::TFormAttributes a{action->Text(), method->Text(), target->Text(), kodowanie->Text(),
                              class1->Text(),  id->Text(),     style->Text(),  title->Text()};
    return wizardmarkup::FormElement(a, controls_);
}

void TformForms::OK(TObject*) {
    wizard::writeAndClose(this, FormMarkup());
}

void TformForms::Anuluj(TObject*) {
    SetModalResult(mrCancel);
}
