#include "shell/forms/SpellChecker.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/SpellerDialog.h"

K_DEFINE_CLASS(TSpellChecker, TComponent)

namespace {

class THunspellWords : public TWordSpeller {
public:
    THunspellWords(const TDictionaryFiles& files, std::string customDict)
        : engine_(files), customDict_(std::move(customDict)) {
        for (const auto& w : ReadUserDictionary(customDict_)) engine_.Add(w);
    }
    bool IsKnown(const std::string& w) const override { return engine_.Known(w); }
    std::vector<std::string> Suggestions(const std::string& w) const override { return engine_.Suggest(w); }
    void AddWord(const std::string& w) override {
        engine_.Add(w);
        AppendUserDictionary(customDict_, w);
    }
    void Learn(const std::string& w) { engine_.Add(w); }

private:
    THunspellEngine engine_;
    std::string customDict_;
};

} // namespace

struct TSpellChecker::Entry {
    std::unique_ptr<THunspellWords> Words; // none: no dictionary for the language
    std::unique_ptr<TProgramSpeller> Speller;
};

TSpellChecker::TSpellChecker(TComponent* owner) : TComponent(owner) {}

TSpellChecker::~TSpellChecker() = default;

void TSpellChecker::SetCustomDict(const std::string& programName) {
    if (programName == customDict_) return;
    customDict_ = programName;
    spellers_.clear(); // each speller is made again with the new dictionary's words
}

TProgramSpeller* TSpellChecker::GetSpeller(TLanguage language) {
    if (auto it = spellers_.find(language); it != spellers_.end()) return it->second->Speller.get();
    auto e = std::make_unique<Entry>();
    try {
        const TDictionaryFiles files = FindDictionary(language);
        if (files.Found()) e->Words = std::make_unique<THunspellWords>(files, customDict_);
    } catch (const ESpellError&) {
        return nullptr;
    }
    e->Speller = std::make_unique<TProgramSpeller>(language, options_, e->Words.get());
    TProgramSpeller* s = e->Speller.get();
    spellers_[language] = std::move(e);
    return s;
}

bool TSpellChecker::CheckWord(const std::string& word, TLanguage language) {
    TProgramSpeller* s = GetSpeller(language);
    if (!s) return true;
    int len, pos;
    return s->FindMisspelling(word, len, pos) == srcNoErrors;
}

void TSpellChecker::GetVariants(const std::string& word, std::vector<std::string>& list,
                                TLanguage language) {
    list.clear();
    if (TProgramSpeller* s = GetSpeller(language)) s->GetSuggestions(word, list);
}

void TSpellChecker::AddToDictionary(const std::string& word, TLanguage language) {
    if (TProgramSpeller* s = GetSpeller(language)) s->AddToUserDictionary(word);
}

void TSpellChecker::Check(TCustomMemo* memo) {
    checked_ = memo;
    CheckText(memo->Text(), memo->SelStart(), memo->SelLength(),
              [this](int pos, int len, const std::string& t) {
                  if (!checked_) return;
                  checked_->SetSelStart(pos);
                  checked_->SetSelLength(len);
                  checked_->SetSelText(t);
              });
}

void TSpellChecker::CheckText(std::string text, int selStart, int selLength,
                              std::function<void(int, int, const std::string&)> onChange) {
    if (!dialog_) dialog_ = new TSpellerDialog2(this, this);
    run_ = std::make_unique<TSpellCheckRun>(
        std::move(text), selStart, selLength, HTMLSupport, GetSpeller(language_),
        [this, onChange](int pos, int len, const std::string& t) {
            if (onChange) onChange(pos, len, t);
            if (OnChangeText) OnChangeText(this, pos, len, t);
        });
    Continue();
}

void TSpellChecker::TextEdited(int pos, int len, const std::string& newText) {
    if (run_) run_->DocumentEdited(pos, len, newText);
}

void TSpellChecker::Continue() {
    if (!run_) return;
    for (;;) {
        const int st = run_->Run();
        if (st == 0) {
            Finish();
            return;
        }
        if (dialog_->Show(*run_)) return;
        // An entity's name: skipped silently.
    }
}

void TSpellChecker::Finish() {
    if (dialog_) dialog_->Hide();
    run_.reset();
    checked_ = nullptr;
    Bind(nullptr);
    if (OnFinish) OnFinish();
    if (ShowFinishMessage && !FinishMessage.empty())
        Application->MessageBox(FinishMessage, "Korvane PROFESSIONAL", MB_OK | MB_ICONINFORMATION);
}

void TSpellChecker::Bind(TComponent* document) {
    if (bound_ == document) return;
    if (bound_) RemoveFreeNotification(bound_);
    bound_ = document;
    if (bound_) FreeNotification(bound_);
}

void TSpellChecker::Notification(TComponent* c, TOperation op) {
    TComponent::Notification(c, op);
    if (op == opRemove && c == dialog_) dialog_ = nullptr;
    if (op == opRemove && c == bound_) {
        bound_ = nullptr;
        if (run_) Finish();
    }
}
