// The main window's spelling commands: the interactive check of the active
// document, the user dictionary and the suggestions in the insight list.
#include "platform/edit/mwCustomEdit.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "language/InsightLists.h"
#include "shell/TypingText.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SpellChecker.h"

using namespace mainform;

namespace {

// The offset in text (CR LF lines) of a 0-based line and column.
int OffsetOf(const std::string& text, TTextPos p) {
    size_t at = 0;
    for (int line = 0; line < p.line; ++line) {
        const size_t nl = text.find('\n', at);
        if (nl == std::string::npos) return int(text.size());
        at = nl + 1;
    }
    return int(std::min(text.size(), at + size_t(std::max(0, p.col))));
}

std::string Between(const TEditBuffer& b, TTextPos from, TTextPos to) {
    std::string out;
    for (int line = from.line; line <= to.line && line < b.Count(); ++line) {
        const std::string_view s = b.Line(line);
        const int a = line == from.line ? std::min(from.col, int(s.size())) : 0;
        const int e = line == to.line ? std::min(to.col, int(s.size())) : int(s.size());
        if (e > a) out += s.substr(a, e - a);
        if (line != to.line) out += "\r\n";
    }
    return out;
}

} // namespace

void TMainForm::buildSpelling() {
    SpellChecker1 = new TSpellChecker(this);
    SpellChecker1->SetName("SpellChecker1");
    SpellChecker1->SetLanguage(1045);
    SpellChecker1->SetOptions(255);
    SpellChecker1->HTMLSupport = true;
    SpellChecker1->Caption = "Sprawdzanie pisowni - %s";
    SpellChecker1->FinishMessage = pl("Sprawdzanie pisowni zakończone!");
    SpellChecker1->ShowFinishMessage = true;
    SpellChecker1->OnChangeText = [this](TObject* s, int pos, int len, const std::string& w) {
        SpellChange(s, pos, len, w);
    };
    SpellChecker1->OnFinish = [this] { unbindSpellDocument(); };

    actSpellCheck = new TAction(this);
    actSpellCheck->SetName("actSpellCheck");
    actSpellCheck->SetCaption(pl("Sprawdź pisownię"));
    actSpellCheck->SetHelpContext(1); // needs a document
    actSpellCheck->OnExecute = [this](TObject* s) { SpellerRun(s); };
    actSplChkInsight = new TAction(this);
    actSplChkInsight->SetName("actSplChkInsight");
    actSplChkInsight->SetCaption(pl("Sprawdzanie pisowni w locie"));
    actSplChkInsight->SetHelpContext(1);
    actSplChkInsight->OnExecute = [this](TObject* s) { actSplChkInsightExecute(s); };

    // Reachable from the tools menu, after the link check.
    if (Narzedzia1) {
        int at = Odnosniki1 ? Narzedzia1->IndexOf(Odnosniki1) + 1 : Narzedzia1->Count();
        for (TAction* a : {actSpellCheck, actSplChkInsight}) {
            auto* m = new TMenuItem(this);
            m->SetName(a == actSpellCheck ? "SprawdzPisownie1" : "PisowniaWLocie1");
            m->SetAction(a);
            Narzedzia1->Insert(at++, m);
        }
    }
}

void TMainForm::SetUserDictionary(const std::string& fileName) { SpellChecker1->SetCustomDict(fileName); }

void TMainForm::unbindSpellDocument() {
    if (auto b = spellBuffer_.lock()) b->RemoveListener(SpellChecker1);
    spellBuffer_.reset();
    spellDocument_ = nullptr;
}

void TMainForm::SpellerRun(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    if (SpellChecker1->CurrentRun()) SpellChecker1->Finish();
    spellDocument_ = e;
    spellBuffer_ = e->SharedBuffer();
    SpellChecker1->Bind(e);
    // The check follows the user's edits of its document; its own are applied already.
    e->Buffer()->AddListener(
        SpellChecker1,
        [this](const TBufferChange& c) {
            TSpellCheckRun* run = SpellChecker1->CurrentRun();
            const auto buffer = spellBuffer_.lock();
            if (spellApplying_ || !run || !buffer) return;
            const std::string& mirror = run->Text();
            if (c.wholeText) {
                run->DocumentEdited(0, int(mirror.size()), buffer->Text());
                return;
            }
            const int from = OffsetOf(mirror, c.start);
            const int to = OffsetOf(mirror, c.oldEnd);
            run->DocumentEdited(from, to - from, Between(*buffer, c.start, c.newEnd));
        },
        nullptr);
    SpellChecker1->CheckText(e->Buffer()->Text(), e->SelStart() - 1,
                             e->SelAvail() ? e->SelLength() : 0, nullptr);
}

void TMainForm::SpellChange(TObject*, int bufPos, int len, const std::string& newWord) {
    TmwCustomEdit* e = spellDocument_;
    if (!e) return;
    spellApplying_ = true;
    e->SetSelStart(bufPos + 1);
    e->SetSelLength(len);
    e->SetSelText(newWord);
    spellApplying_ = false;
    e->SetModified(true);
}

void TMainForm::actSplChkInsightExecute(TObject*) { ShowSpellingTips(); }

void TMainForm::ShowSpellingTips() {
    trace("ShowSpellingTips");
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    TEditorTextOf text(e);
    if (!GetTagNameAtCaret(1, &text).empty()) return;
    const std::string word = ::WordAtCaret(false, &text);
    if (word.empty() || SpellChecker1->CheckWord(word, SpellChecker1->Language())) return;
    std::vector<std::string> variants;
    SpellChecker1->GetVariants(word, variants, SpellChecker1->Language());
    if (variants.empty()) return;
    TInsightItems items;
    for (const auto& v : variants) items.push_back({v, 10});
    fillTips(items);
    Sekcje->SetTag(insight_kind::Spelling);
    showTips(true, {}, true);
}
