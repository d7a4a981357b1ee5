#include "shell/forms/SettingsUnit.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Uruchamiacz.h"

#include <QString>

TformSettings* formSettings = nullptr;

K_DEFINE_CLASS(TformSettings, TForm)

namespace {

std::string pl(const char* utf8) {
    return fromQt(QString::fromUtf8(utf8));
}

template <class C> C* make(TformSettings* form, const char* name, int top) {
    C* c = new C(form);
    c->SetName(name);
    c->SetParent(form);
    c->SetBounds(8, top, 320, 21);
    return c;
}

TCheckBox* check(TformSettings* form, const char* name, const char* caption, bool on, int top) {
    TCheckBox* c = make<TCheckBox>(form, name, top);
    c->SetCaption(pl(caption));
    c->SetChecked(on);
    return c;
}

TEdit* number(TformSettings* form, const char* name, int value, int top) {
    TEdit* e = make<TEdit>(form, name, top);
    e->SetText(IntToStr(value));
    return e;
}

} // namespace

TformSettings::TformSettings(TComponent* owner) : TForm(owner) {
    SetName("formSettings");
    SetCaption("Ustawienia programu");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(560);
    SetClientHeight(520);

    int top = 8;
    deff = make<TComboBox>(this, "deff", top);
    for (const char* e : {"htm", "shtml", "shtm", "php", "asp", "jsp"}) deff->Items()->Add(e);
    deff->SetText("html");

    CheckBox5 = check(this, "CheckBox5", "Pytaj przed wyjściem z programu", false, top += 24);
    CheckBox6 = check(this, "CheckBox6", "Przy starcie otwieraj poprzednio edytowane dokumenty",
                      true, top += 24);

    font = make<TComboBox>(this, "font", top += 24);
    font->SetText("Courier New");
    rozmiar = number(this, "rozmiar", 9, top += 24);
    Rynna = number(this, "Rynna", 25, top += 24);
    RxSpinEdit1 = number(this, "RxSpinEdit1", 8, top += 24);
    RxSpinEdit2 = number(this, "RxSpinEdit2", 1024, top += 24);

    default_conv = make<TComboBox>(this, "default_conv", top += 24);
    default_conv->SetStyle(csDropDownList);
    default_conv->Items()->Add(NoConversionText);
    default_conv->Items()->Add(IsoConversionText);
    // Until the settings are read: the stored default, ISO-8859-2.
    default_conv->SetItemIndex(1);

    CheckBox8 = check(this, "CheckBox8", "Kolorowanie składni", true, top += 24);
    CheckBox9 = check(this, "CheckBox9", "Numeracja linii", true, top += 24);
    CheckBox10 = check(this, "CheckBox10", "Rynna", true, top += 24);
    CheckBox15 = check(this, "CheckBox15", "Wstawiaj znaczniki i parametry wielkimi literami",
                       false, top += 24);
    CheckBox16 = check(this, "CheckBox16", "Kursor poza koniec linii", false, top += 24);

    RadioGroup1 = make<TRadioGroup>(this, "RadioGroup1", top += 24);
    RadioGroup1->SetHeight(90);
    RadioGroup1->SetCaption(pl(" Sposób wstawiania informacji o programie "));
    RadioGroup1->Items()->Add(pl("Wartości w cudzysłowach"));
    RadioGroup1->Items()->Add(pl("Wartości w apostrofach"));
    RadioGroup1->Items()->Add(pl("Wartości bez cudzysłowów"));
    RadioGroup1->SetItemIndex(0);
    top += 70;

    CheckBox21 = check(this, "CheckBox21", "Wstawiaj odnośniki małymi literami", true, top += 24);
    CheckBox22 =
        check(this, "CheckBox22", "Zawsze zamykaj znaczniki (... />), które tego nie wymagają",
              true, top += 24);
    CheckBox24 = check(this, "CheckBox24", "Automatycznie wykrywaj język XML", false, top += 24);
}

int TformSettings::Value(const TEdit* edit, int def) {
    return edit ? StrToIntDef(Trim(edit->Text()), def) : def;
}

TPipelineSettings TformSettings::PipelineSettings() const {
    TPipelineSettings s;
    s.DefaultConversion = default_conv->Text();
    s.GeneratorType = RadioGroup1->ItemIndex();
    return s;
}

void TformSettings::ApplyTextSettings() const {
    TTextSettings& t = TextSettings();
    t.TagsUpperCaseOn = CheckBox15->Checked();
    t.LowerCaseLinks = CheckBox21->Checked();
    t.AlwaysCloseEmptyTags = CheckBox22->Checked();
    t.DetectXmlLanguage = CheckBox24->Checked();
}
