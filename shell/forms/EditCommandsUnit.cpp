// The Edit menu and the editor's popup menu: clipboard, undo, bookmarks, going
// to a line, letter case, wrapping the selection, inserted texts and the
// spelling and completion items.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "platform/controls/ShellTree.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SpellChecker.h"
#include "shell/TypingText.h"

#include <cstring>

using namespace mainform;

namespace {

int tagOf(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    return c ? c->Tag() : -1;
}

bool validBookmark(int k) {
    return k >= 0 && k <= 9;
}

// The characters the completion's word selection does not cross; a blank
// ends the word too, or a suggestion would replace the whole line.
bool endsCompletionWord(char ch) {
    return static_cast<unsigned char>(ch) <= 32 || std::strchr("()[].<>\"'", ch) != nullptr;
}

} // namespace

void TMainForm::buildEditCommands() {
    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       void (TMainForm::*handler)(TObject*), int tag = 0) {
        TMenuItem* m = new TMenuItem(this);
        if (*name) m->SetName(name);
        m->SetCaption(caption);
        m->SetTag(tag);
        if (handler) m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    auto line = [&item](TMenuItem* parent) { item(parent, "", "-", nullptr); };

    Edycja1 = new TMenuItem(this);
    Edycja1->SetName("Edycja1");
    Edycja1->SetCaption("&Edycja");
    Edycja1->SetEnabled(false);
    MainMenu1->Items()->Insert(1, Edycja1);
    Cofnij1 = item(Edycja1, "Cofnij1", "&Cofnij", &TMainForm::menuUndo);
    Ponow1 = item(Edycja1, "Ponow1", pl("&Ponów"), &TMainForm::menuRedo);
    line(Edycja1);
    Wytnij1 = item(Edycja1, "Wytnij1", "Wy&tnij", &TMainForm::menuCut);
    Kopiuj1 = item(Edycja1, "Kopiuj1", "&Kopiuj", &TMainForm::menuCopy);
    Wklej1 = item(Edycja1, "Wklej1", "&Wklej", &TMainForm::menuPaste);
    ZaznaczWszystko1 =
        item(Edycja1, "ZaznaczWszystko1", "&Zaznacz wszystko", &TMainForm::menuSelAll);
    line(Edycja1);
    PrzejdzDoLinii1 =
        item(Edycja1, "PrzejdzDoLinii1", pl("Przejdź do &linii..."), &TMainForm::menuGotoLine);
    PrzejdzDoLinii1->SetShortCut(ShortCut('G', ssCtrl));
    Zakladki1 = item(Edycja1, "Zakladki1", pl("Z&akładki"), nullptr);
    DodajZakladke1 = item(Zakladki1, "DodajZakladke1", pl("Dodaj zakładkę"), &TMainForm::menuAddBook);
    UsunZakladki1 =
        item(Zakladki1, "UsunZakladki1", pl("Usuń wszystkie zakładki"), &TMainForm::menuDelAllBooks);
    line(Edycja1);
    MaleLitery1 = item(Edycja1, "MaleLitery1", pl("&Małe litery"), &TMainForm::menuLowerCase);
    WielkieLitery1 =
        item(Edycja1, "WielkieLitery1", "W&ielkie litery", &TMainForm::menuUpperCase);
    line(Edycja1);
    InsHour1 = item(Edycja1, "InsHour1", pl("Wstaw &godzinę"), &TMainForm::menuInsHour);
    InsDateHour1 = item(Edycja1, "InsDateHour1", pl("Wstaw &datę i godzinę"),
                        &TMainForm::menuInsDateHour);
    InsElse1 = item(Edycja1, "InsElse1", "Wstaw &else", &TMainForm::menuInselse);

    // The bookmarks' own menu.
    PopupMenu11 = new TPopupMenu(this);
    PopupMenu11->SetName("PopupMenu11");
    PopupMenu11->OnPopup = [this](TObject* s) { PopupMenu11Popup(s); };
    for (int k = 0; k <= 9; ++k) {
        const std::string n = IntToStr(k);
        item(PopupMenu11->Items(), ("uu" + n).c_str(), pl("Zakładka ") + n,
             &TMainForm::menuBOokmark, k);
        item(PopupMenu11->Items(), ("ust" + n).c_str(), pl("Przejdź do zakładki ") + n,
             &TMainForm::menuGotoBook, k);
        item(PopupMenu11->Items(), ("usn" + n).c_str(), pl("Usuń zakładkę ") + n,
             &TMainForm::menuDelBook, k);
    }

    // The editor's popup menu.
    TMenuItem* root = PopupMenu1->Items();
    Pisownia = new TMenuItem(this);
    Pisownia->SetName("Pisownia");
    Pisownia->SetVisible(false);
    root->Insert(0, Pisownia);
    line(root);
    item(root, "PopupCofnij1", "Cofnij", &TMainForm::menuUndo);
    item(root, "PopupPonow1", pl("Ponów"), &TMainForm::menuRedo);
    line(root);
    item(root, "PopupWytnij1", "Wytnij", &TMainForm::menuCut);
    item(root, "PopupKopiuj1", "Kopiuj", &TMainForm::menuCopy);
    item(root, "PopupWklej1", "Wklej", &TMainForm::menuPaste);
    item(root, "PopupZaznacz1", "Zaznacz wszystko", &TMainForm::menuSelAll);
    line(root);
    Zaznaczonytekst1 = item(root, "Zaznaczonytekst1", "Zaznaczony tekst", nullptr);
    item(Zaznaczonytekst1, "PopupMale1", pl("Małe litery"), &TMainForm::PopupLowerC);
    item(Zaznaczonytekst1, "PopupWielkie1", "Wielkie litery", &TMainForm::PopupUpperC);
    item(Zaznaczonytekst1, "PopupKomentarz1", pl("Zamień na komentarz"),
         &TMainForm::PopupSelToComm);
    item(Zaznaczonytekst1, "PopupTabela1", pl("Wstaw do tabeli"), &TMainForm::PopupSelToTable);
    item(root, "PopupOdnosnik1", pl("Wstaw jako odnośnik"), &TMainForm::PopupInsAsLink);
    item(root, "PopupArkusz1", pl("Nowy arkusz stylów..."), &TMainForm::menuSSheetNew);
    Otwrzplikwpozycjikursora1 =
        item(root, "Otwrzplikwpozycjikursora1", pl("Otwórz plik"), nullptr);
    PopupMenu1->OnPopup = [this](TObject* s) { PopupMenu1Popup(s); };

    // Undo and redo of the toolbar follow the menu.
    actUndo->OnExecute = [this](TObject* s) { menuUndo(s); };
    actRedo->OnExecute = [this](TObject* s) { menuRedo(s); };

    if (auto* sheet = dynamic_cast<TWinControl*>(FindComponent("ScriptsSheet"))) {
        Script = new TmwCustomEdit(this);
        Script->SetName("Script");
        Script->SetParent(sheet);
        Script->SetAlign(alClient);
    }
}

// ---------------------------------------------------------------------------
// Clipboard and undo: the scripts panel's editor when it has the focus.

#define WITH_TARGET(call)                                                                          \
    do {                                                                                           \
        if (Script && Script->Focused()) {                                                         \
            Script->call;                                                                          \
        } else if (TmwCustomEdit* e = ActiveEditorOrNull()) {                                     \
            e->call;                                                                               \
        }                                                                                          \
    } while (0)

void TMainForm::menuUndo(TObject*) {
    WITH_TARGET(Undo());
    if (ActiveEditorOrNull()) Pasekglowny();
}
void TMainForm::menuRedo(TObject*) {
    WITH_TARGET(Redo());
    if (ActiveEditorOrNull()) Pasekglowny();
}
void TMainForm::menuCut(TObject*) { WITH_TARGET(CutToClipboard()); }
void TMainForm::menuCopy(TObject*) { WITH_TARGET(CopyToClipboard()); }
void TMainForm::menuPaste(TObject*) { WITH_TARGET(PasteFromClipboard()); }
#undef WITH_TARGET

void TMainForm::menuSelAll(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) e->SelectAll();
}

// ---------------------------------------------------------------------------
// Bookmarks

void TMainForm::menuBOokmark(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    const int k = tagOf(sender);
    if (e && validBookmark(k)) e->SetBookMark(k, e->CaretX(), e->CaretY());
}

void TMainForm::menuAddBook(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    for (int k = 0; k <= 9; ++k)
        if (!e->IsBookmarkSet(k)) {
            e->SetBookMark(k, e->CaretX(), e->CaretY());
            return;
        }
}

void TMainForm::menuGotoBook(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    const int k = tagOf(sender);
    if (e && validBookmark(k) && e->IsBookmarkSet(k)) e->GotoBookMark(k);
}

void TMainForm::menuDelBook(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    const int k = tagOf(sender);
    if (e && validBookmark(k)) e->ClearBookMark(k);
}

void TMainForm::menuDelAllBooks(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull())
        for (int k = 0; k <= 9; ++k)
            if (e->IsBookmarkSet(k)) e->ClearBookMark(k);
}

void TMainForm::PopupMenu11Popup(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    for (int k = 0; k <= 9; ++k) {
        const bool set = e->IsBookmarkSet(k);
        const std::string n = IntToStr(k);
        if (auto* m = dynamic_cast<TMenuItem*>(FindComponent("uu" + n))) m->SetChecked(set);
        if (auto* m = dynamic_cast<TMenuItem*>(FindComponent("ust" + n))) m->SetVisible(set);
        if (auto* m = dynamic_cast<TMenuItem*>(FindComponent("usn" + n))) m->SetVisible(set);
    }
}

void TMainForm::menuGotoLine(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    std::string value = IntToStr(e->CaretY());
    if (!InputQuery(pl("Przejdź do linii"),
                    "Wpisz numer linii (1-" + IntToStr(e->LineCount()) + ").", value))
        return;
    int line = 0;
    if (!TryStrToInt(Trim(value), line)) return;
    e->SetCaretXY(TPoint{e->CaretX(), line});
    e->EnsureCursorPosVisible();
}

// ---------------------------------------------------------------------------
// Letter case and wrapping the selection

void TMainForm::PopupLowerC(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (e && e->SelAvail()) e->SetSelText(AnsiLowerCase(e->SelText()));
}

void TMainForm::PopupUpperC(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (e && e->SelAvail()) e->SetSelText(AnsiUpperCase(e->SelText()));
}

namespace {

// The whole text as one undoable edit; the caret stays where it was.
void recaseAll(TmwCustomEdit* e, bool upper) {
    const TPoint caret = e->CaretXY();
    e->SelectAll();
    const std::string text = e->SelText();
    e->SetSelText(upper ? AnsiUpperCase(text) : AnsiLowerCase(text));
    e->SetCaretXY(caret);
}

} // namespace

void TMainForm::menuLowerCase(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    if (e->SelAvail())
        PopupLowerC(sender);
    else
        recaseAll(e, false);
}

void TMainForm::menuUpperCase(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    if (e->SelAvail())
        PopupUpperC(sender);
    else
        recaseAll(e, true);
}

void TMainForm::PopupSelToComm(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) e->SetSelText("<!--" + e->SelText() + "-->");
}

void TMainForm::PopupSelToTable(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) e->SetSelText(OneCellTable(e->SelText()));
}

// ---------------------------------------------------------------------------
// Inserted texts

void TMainForm::menuInsHour(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) e->SetSelText(TimeToStr(Now()));
}

void TMainForm::menuInsDateHour(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) e->SetSelText(DateAndTimeText(Now()));
}

void TMainForm::menuInselse(TObject*) {
    if (TmwCustomEdit* e = ActiveEditorOrNull()) e->SetSelText("else {\r\n\r\n}");
}

void TMainForm::PopupInsAsLink(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    if (e->CanFocus()) e->SetFocus();
    TListItem* file = Pliki ? Pliki->Selected() : nullptr;
    if (!file) return;
    const std::string folder = Katalogi ? Katalogi->Directory() : std::string();
    const std::string path =
        folder.empty() ? file->Caption()
                       : folder + (folder.back() == '/' ? "" : "/") + file->Caption();
    e->SetSelText("<a href=\"" + MakeRelativeUrl(path) + "\"></a>");
}

void TMainForm::menuSSheetNew(TObject*) {
    // The style editor (formStyles, mode 11) replaces the selection on OK.
    if (ActiveEditorOrNull()) trace("formStyles");
}

// ---------------------------------------------------------------------------
// The popup menu, spelling and completion

void TMainForm::PopupMenu1Popup(TObject*) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    TEditorTextOf text(e);
    Pisownia->SetVisible(false);
    try {
        const std::string word = ::WordAtCaret(false, &text);
        if (GetTagInfoAt(&text, 2, 0).empty() && !word.empty() &&
            !SpellChecker1->CheckWord(word, SpellChecker1->Language())) {
            Pisownia->Clear();
            Pisownia->SetCaption(pl("Błąd w pisowni: ") + word);
            Pisownia->SetHint(word);
            auto* add = new TMenuItem(this);
            add->SetCaption(pl("Dodaj do słownika"));
            add->SetDefault(true);
            add->OnClick = [this](TObject* s) { AddWordToDictionary(s); };
            Pisownia->Add(add);
            auto* sep = new TMenuItem(this);
            sep->SetCaption("-");
            Pisownia->Add(sep);
            std::vector<std::string> variants;
            SpellChecker1->GetVariants(word, variants, SpellChecker1->Language());
            for (const std::string& s : variants) {
                auto* m = new TMenuItem(this);
                m->SetCaption(s);
                m->SetHint(s);
                m->OnClick = [this](TObject* sender) { InsertCompletionItem(sender); };
                Pisownia->Add(m);
            }
            Pisownia->SetVisible(true);
        }
    } catch (...) {
        Pisownia->SetVisible(false);
    }
    Zaznaczonytekst1->SetEnabled(e->SelAvail());
    const std::string word = ::WordAtCaret(false, &text);
    Otwrzplikwpozycjikursora1->SetVisible(!word.empty());
    if (!word.empty())
        Otwrzplikwpozycjikursora1->SetCaption(
            pl("Otwórz plik (") +
            (UpperCase(word).rfind("HTTP:", 0) == 0 ? word : ExtractFileName(word)) + ")");
}

void TMainForm::AddWordToDictionary(TObject*) {
    if (!Pisownia->Hint().empty())
        SpellChecker1->AddToDictionary(Pisownia->Hint(), SpellChecker1->Language());
}

void TMainForm::InsertCompletionItem(TObject* sender) {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return;
    std::string replacement;
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) {
        replacement = m->Hint();
    } else {
        TListItem* chosen = Tips->Selected();
        if (!chosen) return;
        replacement = chosen->Caption();
    }
    const std::string line = e->LineText();
    const int x = e->CaretX();
    const int len = int(line.size());
    if (x < len && line[size_t(x - 1)] != ' ') {
        int s = x;
        while (s > 1 && !endsCompletionWord(line[size_t(s - 2)])) --s;
        int t = x;
        while (t <= len && !endsCompletionWord(line[size_t(t - 1)])) ++t;
        e->SetBlockBegin(TPoint{s, e->CaretY()});
        e->SetBlockEnd(TPoint{t, e->CaretY()});
    } else {
        e->CommandProcessor(ecDeleteLastWord);
    }
    e->SetSelText(replacement);
}

std::string TMainForm::WordAtCaret(bool withDot) const {
    TmwCustomEdit* e = ActiveEditorOrNull();
    if (!e) return {};
    TEditorTextOf text(e);
    return ::WordAtCaret(withDot, &text);
}
