#include "shell/forms/SpellerDialog.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/forms/SpellChecker.h"

#include <algorithm>

K_DEFINE_CLASS(TSpellerDialog2, TForm)

namespace {
std::string W(const char* utf8) { return fromQt(QString::fromUtf8(utf8)); }

std::string LabelFor(int status) {
    switch (status) {
    case 1:
    case 3: return W("Nie ma w słowni&ku:");
    case 4: return W("Nielegalne połączenie");
    case 5: return W("Błąd wielkości znaków");
    case 6: return W("Skrót dopuszczalny");
    case 10: return W("Błąd wielkości znaków zdania");
    case 11: return W("Powtórzone słowo");
    case 12: return W("Dodatkowe odstępy");
    case 13: return W("Brakujące odstępy");
    case 14: return W("Liczby na początku słowa");
    default: return "";
    }
}
} // namespace

TSpellerDialog2::TSpellerDialog2(TComponent* owner, TSpellChecker* checker)
    : TForm(owner), checker_(checker) {
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 452, 260);
    InfoMsg = new TLabel(this);
    InfoMsg->SetParent(this);
    InfoMsg->SetBounds(8, 6, 300, 16);
    Misspelling = new TRichEdit(this);
    Misspelling->SetParent(this);
    Misspelling->SetBounds(8, 24, 312, 48);
    Misspelling->OnChange = [this](TObject*) { ContextChanged(); };
    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(8, 80, 100, 16);
    Label1->SetCaption("&Zamie\xF1 na: ");
    ChangeTo = new TEdit(this);
    ChangeTo->SetParent(this);
    ChangeTo->SetBounds(8, 96, 312, 22);
    ChangeTo->OnChange = [this](TObject*) {
        ChangeButton->SetEnabled(!ChangeTo->Text().empty());
    };
    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetBounds(8, 124, 100, 16);
    Label2->SetCaption("&Propozycje");
    Variants = new TListBox(this);
    Variants->SetParent(this);
    Variants->SetBounds(8, 140, 312, 110);
    Variants->OnClick = [this](TObject*) {
        const int i = Variants->ItemIndex();
        if (i >= 0) ChangeTo->SetText((*Variants->Items())[i]);
    };
    Variants->OnDblClick = [this](TObject*) { ChangeButton->Click(); };

    auto make = [this](const std::string& caption, int top, std::function<void()> action,
                       bool goOn) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetBounds(328, top, 118, 24);
        b->SetCaption(caption);
        b->OnClick = [this, action, goOn](TObject*) {
            if (!checker_->CurrentRun()) return;
            action();
            if (goOn) checker_->Continue();
        };
        return b;
    };
    TSpellChecker* c = checker_;
    ChangeButton = make("Z&mie\xF1", 24, [this] { ChangeClick(); }, true);
    ChangeAllButton = make("Zmie\xF1 w&szystkie", 52, [this, c] {
        const int i = Variants->ItemIndex();
        c->CurrentRun()->ChangeAll(i >= 0 ? (*Variants->Items())[i] : ChangeTo->Text());
    }, true);
    SkipButton = make("Z&ignoruj", 80, [] {}, true);
    SkipAllButton = make("Zign&oruj wszystkie", 108, [c] { c->CurrentRun()->IgnoreAll(); }, true);
    AddButton = make("&Dodaj", 136, [c] { c->CurrentRun()->AddWord(); }, true);
    DelButton = make("&Usu\xF1", 164, [c] { c->CurrentRun()->DeleteWord(); }, true);
    CancelButton = make("Anuluj", 222, [c] { c->Finish(); }, false);
    DelButton->SetVisible(false);
}

void TSpellerDialog2::ChangeClick() {
    TSpellCheckRun* run = checker_->CurrentRun();
    if (run->Status() == 1) run->ChangeOnce(ChangeTo->Text());
    else run->ReplaceWord(ChangeTo->Text());
}

bool TSpellerDialog2::Show(TSpellCheckRun& run) {
    if (!Visible()) TForm::Show();
    SetCaption(Format(checker_->Caption, {LanguageName(run.Speller() ? run.Speller()->Language()
                                                                     : checker_->Language())}));
    filling_ = true;
    ShowContext(run);
    const int st = run.Status();
    switch (st) {
    case 11: ShowRepeatedWord(); break;
    case 13:
    case 14: ShowNoSuggestion(LabelFor(st)); break;
    default: ShowMisspelling(run, LabelFor(st)); break;
    }
    filling_ = false;
    return true;
}

void TSpellerDialog2::ShowContext(TSpellCheckRun& run) {
    int offset = 0;
    const std::string line = run.WordLine(offset);
    Misspelling->ClearProtection();
    Misspelling->SetText(line);
    Misspelling->SetRunColor(0, int(line.size()), clWindowText);
    Misspelling->SetRunColor(offset, run.WordLen(), clRed);
    Misspelling->ProtectAllBut(offset, run.WordLen());
}

void TSpellerDialog2::SelectFirst() {
    ChangeTo->SetText("");
    if (Variants->Items()->Count() > 0) {
        Variants->SetItemIndex(0);
        ChangeTo->SetText((*Variants->Items())[0]);
    }
}

void TSpellerDialog2::ShowMisspelling(TSpellCheckRun& run, const std::string& label) {
    const int st = run.Status();
    const std::string word = run.Misspelled();
    InfoMsg->SetCaption(label);
    DelButton->SetVisible(false);
    ChangeButton->SetVisible(true);
    SkipButton->SetEnabled(true);
    const bool unknown = st == 1 && word.size() < 65;
    SkipAllButton->SetEnabled(unknown);
    AddButton->SetEnabled(unknown);
    std::vector<std::string> list;
    if (st == 1 || st == 3 || st == 4 || st == 5) {
        if (run.Speller()) run.Speller()->GetSuggestions(word, list);
        if (st == 3 && std::find(list.begin(), list.end(), run.Speller()->ReturnedWord()) == list.end())
            list.insert(list.begin(), run.Speller()->ReturnedWord());
    } else if (st == 10) {
        std::string w = word;
        if (!w.empty()) w[0] = char(cp1250::upper((unsigned char)w[0]));
        list.push_back(w);
    } else if (st == 12) {
        // The blanks before the last two characters go.
        std::string w = word;
        if (w.size() >= 2) {
            std::string head = w.substr(0, w.size() - 2);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            w = head + w.substr(w.size() - 2);
            // "m   k" keeps one blank between the words
            if (w.size() >= 2 && w[w.size() - 2] != ' ') w.insert(w.size() - 1, " ");
        }
        list.push_back(w);
    }
    Variants->Items()->Clear();
    for (const auto& s : list) Variants->Items()->Add(s);
    SelectFirst();
    const bool selected = Variants->ItemIndex() >= 0;
    ChangeAllButton->SetEnabled(selected && (st == 1 || st == 3));
    Variants->SetEnabled(selected);
    Label2->SetEnabled(selected);
    ChangeButton->SetEnabled(!ChangeTo->Text().empty());
}

void TSpellerDialog2::ShowNoSuggestion(const std::string& label) {
    InfoMsg->SetCaption(label);
    DelButton->SetVisible(false);
    ChangeButton->SetVisible(true);
    ChangeButton->SetEnabled(false);
    SkipButton->SetEnabled(true);
    SkipAllButton->SetEnabled(false);
    AddButton->SetEnabled(false);
    ChangeAllButton->SetEnabled(false);
    Variants->SetEnabled(false);
    Variants->Items()->Clear();
    ChangeTo->SetText("");
}

void TSpellerDialog2::ShowRepeatedWord() {
    InfoMsg->SetCaption(LabelFor(11));
    DelButton->SetVisible(true);
    SkipButton->SetVisible(true);
    SkipButton->SetEnabled(true);
    ChangeAllButton->SetEnabled(false);
    SkipAllButton->SetEnabled(false);
    AddButton->SetEnabled(false);
    Variants->Items()->Clear();
    ChangeTo->SetText("");
    ChangeButton->SetEnabled(false);
}

void TSpellerDialog2::ContextChanged() {
    if (filling_) return;
    const std::string t = Misspelling->Text();
    ChangeTo->SetText(t.substr(size_t(Misspelling->EditableStart()), size_t(Misspelling->EditableLength())));
    ChangeButton->SetVisible(true);
    ChangeButton->SetEnabled(true);
    ChangeAllButton->SetEnabled(false);
    SkipAllButton->SetEnabled(false);
    AddButton->SetEnabled(false);
    Variants->SetEnabled(false);
    DelButton->SetVisible(false);
}
