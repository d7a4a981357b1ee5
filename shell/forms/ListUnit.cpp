#include "shell/forms/ListUnit.h"

#include "platform/rtl/Exception.h"
#include "shell/forms/FormMaking.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"

using formmaking::addItems;
using formmaking::labelFor;
using formmaking::make;
using formmaking::pl;

TformList* formList = nullptr;

K_DEFINE_CLASS(TformList, TForm)

TformList::TformList(TComponent* owner) : TForm(owner) {
    wizard::dialogFrame(this, "formList", "Lista", 400, 330);

    RadioButton1 = make<TRadioButton>(this, this, "RadioButton1", 8, 8, 190, 17);
    RadioButton1->SetCaption("Lista numerowana <OL>");
    RadioButton1->SetChecked(true);
    RadioButton1->OnClick = [this](TObject* s) { ChangeType(s); };
    RadioButton2 = make<TRadioButton>(this, this, "RadioButton2", 200, 8, 190, 17);
    RadioButton2->SetCaption("Lista nienumerowana <UL>");
    RadioButton2->OnClick = [this](TObject* s) { ChangeType(s); };
    ComboBox1 = make<TComboBox>(this, this, "ComboBox1", 90, 34, 100, 21);
    ComboBox1->SetStyle(csDropDownList);
    labelFor(this, this, 8, 37, "Styl listy:", ComboBox1);
    styl = make<TEdit>(this, this, "styl", 250, 34, 116, 21);
    labelFor(this, this, 204, 37, "Styl:", styl)->SetWidth(40);
    stylButton = wizard::styleChooser(this, "stylButton", styl);
    id = make<TEdit>(this, this, "id", 90, 62, 100, 21);
    labelFor(this, this, 8, 65, "ID:", id);
    class1 = make<TEdit>(this, this, "class1", 250, 62, 142, 21);
    labelFor(this, this, 204, 65, "Klasa:", class1)->SetWidth(40);
    Memo1 = make<TMemo>(this, this, "Memo1", 8, 108, 384, 180);
    labelFor(this, this, 8, 90, "Elementy", Memo1);
    wizard::okCancel(this, 298, &OKButton, &AnulujButton,
                     [this](TObject* s) { IEButton1Click(s); });
    ChangeType(nullptr);
}

void TformList::ChangeType(TObject*) {
    ComboBox1->Items()->Clear();
    if (RadioButton2->Checked()) {
        addItems(ComboBox1->Items(), {"disc", "square", "circle"});
        ComboBox1->SetHint("ul");
    } else {
        addItems(ComboBox1->Items(), {"1", "a", "A", "i", "I"});
        ComboBox1->SetHint("ol");
    }
    ComboBox1->SetItemIndex(-1);
}

void TformList::StylGen(TObject*) {
    wizard::pickStyleInto(styl);
}

wizardmarkup::TListFields TformList::Fields() const {
    wizardmarkup::TListFields f;
    f.Ordered = ComboBox1->Hint() != "ul";
    f.Type = ComboBox1->ItemIndex() >= 0 ? ComboBox1->Text() : std::string();
    f.Style = styl->Text();
    f.Class = class1->Text();
    f.Id = id->Text();
    for (int i = 0; i < Memo1->Lines()->Count(); ++i) f.Items.push_back(Memo1->Lines()->Strings(i));
    return f;
}

void TformList::IEButton1Click(TObject*) {
    wizard::writeAndClose(this, wizardmarkup::ListMarkup(Fields()));
}
