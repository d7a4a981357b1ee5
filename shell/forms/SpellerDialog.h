#pragma once
// The non-modal spelling dialog: the problem in its line, the suggestions and
// the user's choice for the check of a TSpellChecker.
#include "platform/vcl/Forms.h"

#include <string>

class TButton;
class TEdit;
class TLabel;
class TListBox;
class TRichEdit;
class TSpellChecker;
class TSpellCheckRun;

class TSpellerDialog2 : public TForm {
    K_DECLARE_CLASS(TSpellerDialog2)
public:
    TSpellerDialog2(TComponent* owner, TSpellChecker* checker);

    TRichEdit* Misspelling;
    TLabel *InfoMsg, *Label1, *Label2;
    TEdit* ChangeTo;
    TListBox* Variants;
    TButton *AddButton, *SkipAllButton, *SkipButton, *ChangeAllButton, *ChangeButton, *DelButton,
        *CancelButton;

    // Fills the dialog for the run's current problem; false when the word is an
    // entity's name and was skipped.
    bool Show(TSpellCheckRun& run);
    using TForm::Show;

private:
    void ShowContext(TSpellCheckRun& run);
    void ShowMisspelling(TSpellCheckRun& run, const std::string& label);
    void ShowNoSuggestion(const std::string& label);
    void ShowRepeatedWord();
    void SelectFirst();
    void ContextChanged();
    void ChangeClick();
    TSpellChecker* checker_;
    bool filling_ = false;
};
