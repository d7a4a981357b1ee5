#include "shell/forms/FontUnit.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "shell/forms/ColorButton.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"

#include <QFontDatabase>

using formmaking::labelFor;
using formmaking::make;
using formmaking::pl;

TformFont* formFont = nullptr;

K_DEFINE_CLASS(TformFont, TForm)

TformFont::TformFont(TComponent* owner) : TForm(owner) {
    wizard::dialogFrame(this, "formFont", "Czcionka", 420, 300);

    ListBox1 = make<TListBox>(this, this, "ListBox1", 8, 8, 200, 250);
    ListBox1->OnClick = [this](TObject*) { UpdateSample(); };
    rozmiar = make<TRxSpinEdit>(this, this, "rozmiar", 290, 8, 60, 21);
    rozmiar->OnChange = [this](TObject*) { UpdateSample(); };
    labelFor(this, this, 220, 11, "Rozmiar:", rozmiar);
    kolor = make<TColorButton>(this, this, "kolor", 290, 36, 60, 21);
    kolor->SetColor(clBlack);
    kolor->OnClick = [this](TObject*) { UpdateSample(); };
    labelFor(this, this, 220, 39, "Kolor:", kolor);
    styl = make<TEdit>(this, this, "styl", 290, 64, 94, 21);
    styl->OnChange = [this](TObject*) { UpdateSample(); };
    labelFor(this, this, 220, 67, "Styl:", styl);
    stylButton = wizard::chooser(this, "stylButton", styl, [this] { StylGen(nullptr); });
    class1 = make<TEdit>(this, this, "class1", 290, 92, 122, 21);
    labelFor(this, this, 220, 95, "Klasa:", class1);
    id = make<TEdit>(this, this, "id", 290, 120, 122, 21);
    labelFor(this, this, 220, 123, "ID:", id);
    pnlL = make<TPanel>(this, this, "pnlL", 220, 150, 192, 80);
    pnlL->SetCaption("Tekst");
    pnlL->SetBevelOuter(bvLowered);
    CheckBox1 = make<TCheckBox>(this, this, "CheckBox1", 220, 238, 192, 17);
    CheckBox1->SetCaption("Wstaw zgodnie z XHTML 1.1");
    CheckBox1->SetChecked(true);
    wizard::okCancel(this, 268, &OKButton, &AnulujButton, [this](TObject* s) { OK(s); });
}

void TformFont::FillFonts() {
    ListBox1->Items()->Clear();
    for (const QString& family : QFontDatabase::families()) ListBox1->Items()->Add(fromQt(family));
    ListBox1->SetItemIndex(-1);
}

int TformFont::ShowModal() {
    FillFonts();
    UpdateSample();
    return TForm::ShowModal();
}

void TformFont::UpdateSample() {
    const int i = ListBox1->ItemIndex();
    if (i >= 0) pnlL->Font()->SetName(ListBox1->Items()->Strings(i));
    pnlL->Font()->SetSize(rozmiar->AsInteger() + 9);
    pnlL->Font()->SetColor(kolor->Color());
}

void TformFont::StylGen(TObject*) {
    wizard::pickStyleInto(styl);
    UpdateSample();
}

wizardmarkup::TFontFields TformFont::Fields() const {
    wizardmarkup::TFontFields f;
    const int i = ListBox1->ItemIndex();
    if (i >= 0) f.Face = ListBox1->Items()->Strings(i);
    f.Size = rozmiar->AsInteger();
    f.Color = kolor->ColorText();
    f.Style = styl->Text();
    f.Class = class1->Text();
    f.Id = id->Text();
    f.Xhtml = CheckBox1->Checked();
    return f;
}

void TformFont::OK(TObject*) {
    try {
        TmwCustomEdit* e = MainForm->TextEditor();
        const TTagParts parts = wizardmarkup::FontParts(Fields());
        const int start = e->SelStart();
        e->SetSelText(parts.Opening + e->SelText() + parts.Closing);
        // The caret right after the opening tag, however many lines were wrapped.
        e->SetSelStart(start + int(parts.Opening.size()));
        e->SetSelEnd(start + int(parts.Opening.size()));
    } catch (const EAbort&) {
        return;
    }
    SetModalResult(mrOk);
}
