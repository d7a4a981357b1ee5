#include "shell/forms/ScriptUnit.h"

#include "shell/forms/MainUnit.h"
#include "shell/forms/WizardMaking.h"

using namespace wizard;

TformScript* formScript = nullptr;

K_DEFINE_CLASS(TformScript, TForm)

TformScript::TformScript(TComponent* owner) : TForm(owner) {
    dialogFrame(this, "formScript", "Skrypt", 480, 400);
    ComboBox1 = combo(this, this, "ComboBox1", "Język:", 8, 8, 150, true,
                      {"JavaScript", "JavaScript1.1", "JavaScript1.2", "JavaScript1.5", "JScript",
                       "VBScript", "LiveScript", "PHP", "tcl"},
                      100);
    ComboBox1->SetText("");
    ComboBox2 = combo(this, this, "ComboBox2", "Typ:", 8, 36, 150, true,
                      {"text/javascript", "text/jscript", "text/vbscript", "text/livescript",
                       "text/php", "text/tcl"},
                      100);
    ComboBox2->SetText("");
    Edit971 = edit(this, this, "Edit971", "Ścieżka źródła:", 8, 64, 250, 100);
    chooser(this, "SpeedButton3", Edit971, [this] { SpeedButton3Click(nullptr); });
    CheckBox1 = check(this, this, "CheckBox1", "Opóźnienie (Defer)", 280, 8, false, 180);
    CheckBox2 = check(this, this, "CheckBox2", "Dodaj komentarz", 280, 34, true, 180);
    SrcBox = make<TGroupBox>(this, this, "SrcBox", 8, 94, 464, 260);
    SrcBox->SetCaption(pl(" Źródło "));
    Src = make<TmwCustomEdit>(this, SrcBox, "Src", 8, 20, 448, 232);
    okCancel(this, 366, &OKButton, &CancelButton);
    SetActiveControl(ComboBox1);
}

TformScript::~TformScript() {
    if (formScript == this) formScript = nullptr;
}

TScriptFields TformScript::Fields() const {
    TScriptFields f;
    f.language = ComboBox1->Text();
    f.type = ComboBox2->Text();
    f.src = Edit971->Text();
    f.defer = CheckBox1->Checked();
    f.comment = CheckBox2->Checked();
    // Every line of the code with its line end; an empty editor holds none.
    const int n = Src->LineCount();
    if (!(n == 1 && Src->Buffer()->Line(0).empty()))
        for (int i = 0; i < n; ++i) {
            f.code += Src->Buffer()->Line(i);
            f.code += "\r\n";
        }
    return f;
}

void TformScript::SpeedButton3Click(TObject*) {
    Edit971->SetText(MainForm->PickFileUrl());
}
