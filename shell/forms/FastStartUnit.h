#pragma once
// The new-document wizard "Szybki start", also the meta and body sections of the
// current document ("Sekcja <META>", "Sekcja <BODY>"), told apart by the caption.
// Three pages walked with "Dalej" and "Cofnij"; OK (or "Zakończ") writes.
#include "markup/WizardMarkup.h"
#include "platform/controls/RxCtrls.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <string>

class TColorButton;

class TformFastStart : public TForm {
    K_DECLARE_CLASS(TformFastStart)
public:
    explicit TformFastStart(TComponent* owner);

    // Panel1: the page heading; Panel2: "Cofnij" and "Dalej"; Panel4: "Zakończ".
    TPanel *Panel1, *Panel2, *Panel4;
    TLabel* Heading;
    TButton *Cofnij, *Dalej, *Zakoncz, *OKButton, *AnulujButton;
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3;

    TComboBox* doctype;
    TEdit *title, *base;

    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7,
        *CheckBox8, *CheckBox11;
    TEdit *autor, *email, *przelacz, *opis, *slowa;
    TComboBox *kodowanie, *jezyk;
    TRxSpinEdit* sek;

    TComboBox* podklad;
    TButton* podkladButton;
    TColorButton *tlo, *text, *link, *alink, *vlink;
    TPanel* tlo1; // the preview
    TImage* Image4;
    TLabel *SampleText, *SampleLink, *SampleALink, *SampleVLink;
    TCheckBox *CheckBox9, *CheckBox10;
    TRxSpinEdit *marg, *marl, *marp, *mard, *szer, *wys;
    std::vector<TControl*> MarginControls;
    TEdit *styl, *class1, *id;
    TSpeedButton* stylButton;

    // The old body tag's attributes without a field, as the body command read them.
    std::string KeptAttributes;
    // The meta section's old metas that no box writes, the old generator meta
    // and the document's creation date, as the meta command read them.
    std::string KeptMeta, KeptGenerator, CreationDate;
    // Where OK puts the markup; unset: over the active document's selection.
    std::function<void(const std::string& markup)> Place;

    // Ticks the meta boxes and fills their fields from the metas read.
    void ReadMetas(const wizardmarkup::TMetaSection& metas);

    // What the caption asks for.
    wizardmarkup::TFastStartKind Kind() const;
    // Caption, first page and panels for a kind.
    void ShowKind(wizardmarkup::TFastStartKind kind);
    void ShowStep(int index);
    void Next(TObject* sender);
    void Back(TObject* sender);
    void podkladDblClick(TObject* sender);
    // After each colour choice: the preview takes the colours.
    void ColorsChanged();
    void StylGen(TObject* sender);
    // The markup for the caption's kind.
    std::string Markup() const;
    void OK(TObject* sender);

private:
    void enableMeta();
    void enableMargins();
};

extern TformFastStart* formFastStart;
