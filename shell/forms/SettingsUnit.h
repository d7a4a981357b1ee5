#pragma once
// The settings dialog "Ustawienia programu", created at start-up and never
// freed: many settings live only in its controls, which the rest of the program
// reads directly. This holds the controls that opening, saving and the document
// editors read, with their design values; the dialog's pages come with the
// settings.
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/SavePipeline.h"

class TformSettings : public TForm {
    K_DECLARE_CLASS(TformSettings)
public:
    explicit TformSettings(TComponent* owner);

    // Page "Pliki"
    TComboBox* deff;
    // Page "Interfejs"
    TCheckBox* CheckBox5; // "Pytaj przed wyjściem z programu"
    TCheckBox* CheckBox6; // "Przy starcie otwieraj poprzednio edytowane dokumenty"
    // Page "Edytor"
    TComboBox* font;
    TEdit* rozmiar;
    TEdit* Rynna;
    TEdit* RxSpinEdit1; // tab width
    TEdit* RxSpinEdit2; // longest line
    TComboBox* default_conv;
    TCheckBox* CheckBox8;  // "Kolorowanie składni"
    TCheckBox* CheckBox9;  // "Numeracja linii"
    TCheckBox* CheckBox10; // "Rynna"
    TCheckBox* CheckBox15; // upper-case tags
    TCheckBox* CheckBox16; // "Kursor poza koniec linii"
    TRadioGroup* RadioGroup1;
    // Page "Podpowiedzi"
    TCheckBox* CheckBox21; // "Wstawiaj odnośniki małymi literami"
    TCheckBox* CheckBox22; // empty-element ending " /"
    TCheckBox* CheckBox24; // "Automatycznie wykrywaj język XML"

    // The numbers of the spin fields (their text read as an integer, def when
    // it is none).
    static int Value(const TEdit* edit, int def);

    // What the save pipeline reads from here.
    TPipelineSettings PipelineSettings() const;
    // Copies the tag-case and link settings into TextSettings().
    void ApplyTextSettings() const;
};

extern TformSettings* formSettings;
