#pragma once
// The spell-checker component: one speller per language on the Hunspell engine,
// the user dictionary, and the interactive check of a memo with its dialog.
#include "language/SpellCheck.h"
#include "platform/speller/Speller.h"
#include "platform/vcl/Component.h"

#include <functional>
#include <map>
#include <memory>

class TCustomMemo;
class TSpellerDialog2;

class TSpellChecker : public TComponent {
    K_DECLARE_CLASS(TSpellChecker)
public:
    explicit TSpellChecker(TComponent* owner);
    ~TSpellChecker() override;

    TLanguage Language() const { return language_; }
    void SetLanguage(TLanguage l) { language_ = l; }
    unsigned Options() const { return options_; }
    void SetOptions(unsigned o) { options_ = o; }
    bool HTMLSupport = false;
    std::string Caption = "%s";
    std::string FinishMessage;
    bool ShowFinishMessage = true;
    bool ModalDialog = false;
    // The user dictionary; its words are given to every speller.
    const std::string& CustomDict() const { return customDict_; }
    void SetCustomDict(const std::string& programName);
    std::function<void(TObject*, int pos, int len, const std::string& newWord)> OnChangeText;
    std::function<void()> OnFinish; // the check ended (before the finish message)

    bool CheckWord(const std::string& word, TLanguage language);
    void GetVariants(const std::string& word, std::vector<std::string>& list, TLanguage language);
    void AddToDictionary(const std::string& word, TLanguage language);
    // Cached per language; none when its dictionary failed to load (tried again next time).
    TProgramSpeller* GetSpeller(TLanguage language);
    int SpellerCount() const { return int(spellers_.size()); }

    // The interactive check of a memo's text: from the caret (or the selection).
    void Check(TCustomMemo* memo);
    // The same on a text of the check's own; each replacement goes to onChange.
    void CheckText(std::string text, int selStart, int selLength,
                   std::function<void(int pos, int len, const std::string& newText)> onChange);
    TSpellCheckRun* CurrentRun() const { return run_.get(); }
    TCustomMemo* Checked() const { return checked_; }
    TSpellerDialog2* Dialog() const { return dialog_; }
    // The checked text changed outside the check (the document was edited).
    void TextEdited(int pos, int len, const std::string& newText);
    // Runs to the next problem and shows it, or finishes.
    void Continue();
    void Finish();
    // The component the check belongs to; its going ends the check.
    void Bind(TComponent* document);
    TComponent* Bound() const { return bound_; }

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    struct Entry;
    TLanguage language_ = 1045;
    unsigned options_ = 15;
    std::string customDict_;
    std::map<TLanguage, std::unique_ptr<Entry>> spellers_;
    std::unique_ptr<TSpellCheckRun> run_;
    TCustomMemo* checked_ = nullptr;
    TSpellerDialog2* dialog_ = nullptr;
    TComponent* bound_ = nullptr;
};
