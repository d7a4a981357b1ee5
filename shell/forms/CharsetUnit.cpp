// The charset declaration of the active document, the conversion of the file
// list's files, the html and head sections, and the file list's link checks.
#include "language/Validator.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/FileReading.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "workspace/EditorCommands.h"

using namespace mainform;

namespace {

TMenuItem* menuItem(TMainForm* form, TMenuItem* parent, const char* name,
                    const std::string& caption, int tag, int helpContext,
                    std::function<void(TObject*)> onClick) {
    auto* m = new TMenuItem(form);
    if (name) m->SetName(name);
    m->SetCaption(caption);
    m->SetTag(tag);
    m->SetHelpContext(helpContext);
    m->OnClick = std::move(onClick);
    parent->Add(m);
    return m;
}

} // namespace

void TMainForm::buildCharsetCommands() {
    auto conv = [this](TObject* s) { menuKonwertuj(s); };
    auto file = [this](TObject* s) { KonwFile(s); };
    auto links = [this](TObject* s) { menuVeryfiLinks(s); };
    Konwersja1 = menuItem(this, Narzedzia1, "Konwersja1", pl("Konwersja polskich znaków na..."), 0,
                          0, nullptr);
    // "Ustawienia..." stays the menu's last item.
    for (int i = 0; i + 1 < Narzedzia1->Count(); ++i)
        if (Narzedzia1->Items(i) == Ustawienia1) {
            Narzedzia1->Remove(Konwersja1);
            Narzedzia1->Insert(i, Konwersja1);
            break;
        }
    menuItem(this, Konwersja1, "KonwISO1", "ISO-8859-2", 0, 0, conv);
    menuItem(this, Konwersja1, "KonwWIN1", "Windows CP-1250", 1, 0, conv);

    // The file list's popup: the selected files (HelpContext 0).
    TMenuItem* list = PopupMenu2->Items();
    KonwersjaPliki1 = menuItem(this, list, "KonwersjaPliki1", pl("Konwersja polskich znaków do..."),
                               0, 0, nullptr);
    menuItem(this, KonwersjaPliki1, "KonwPlikISO1", "ISO-8859-2", 0, 0, file);
    menuItem(this, KonwersjaPliki1, "KonwPlikWIN1", "Windows CP-1250", 1, 0, file);
    Weryfikacja1 =
        menuItem(this, list, "Weryfikacja1", pl("Weryfikacja odnośników"), kVerifyLinks, 0, links);
    Walidacja1 = menuItem(this, list, "Walidacja1", "Walidacja", kValidateTags, 0, links);

    // The folder bar's drop-down: every listed file (HelpContext 1).
    FolderBarPopup = new TPopupMenu(this);
    FolderBarPopup->SetName("FolderBarPopup");
    TMenuItem* all = menuItem(this, FolderBarPopup->Items(), "KonwersjaWszystkie1",
                              pl("Konwersja polskich znaków"), 0, 1, nullptr);
    menuItem(this, all, "KonwWszystkieISO1", "ISO-8859-2", 0, 1, file);
    menuItem(this, all, "KonwWszystkieWIN1", "Windows CP-1250", 1, 1, file);
    menuItem(this, FolderBarPopup->Items(), "WeryfikacjaWszystkie1", pl("Weryfikacja odnośników"),
             kVerifyLinks, 1, links);
    menuItem(this, FolderBarPopup->Items(), "WalidacjaWszystkie1", "Walidacja", kValidateTags, 1,
             links);
}

void TMainForm::ApplyEditPlan(TmwCustomEdit* editor, const edcmds::TEditPlan& plan,
                              bool showMessages) {
    if (showMessages)
        for (const std::string& m : plan.Messages)
            Application->MessageBox(m, InfoCaption, MB_ICONINFORMATION);
    if (plan.Edits.empty()) return;
    editor->Buffer()->BeginUndoBlock();
    try {
        for (const edcmds::TTextEdit& e : plan.Edits) {
            editor->SetSelStart(e.Start);
            editor->SetSelEnd(e.End);
            editor->SetSelText(e.Text);
        }
    } catch (...) {
        editor->Buffer()->EndUndoBlock();
        throw;
    }
    editor->Buffer()->EndUndoBlock();
}

void TMainForm::ReplaceWholeText(TmwCustomEdit* editor, const std::string& text) {
    editor->SelectAll();
    // Select-all may stop before the last line's end, which Text() adds.
    const std::string all = editor->Text(), selected = editor->SelText();
    std::string t = text;
    const size_t extra = all.size() - std::min(all.size(), selected.size());
    if (extra && t.size() >= extra &&
        t.compare(t.size() - extra, extra, all, all.size() - extra) == 0)
        t.resize(t.size() - extra);
    editor->SetSelText(t);
}

void TMainForm::EnsureHtmlSection(TmwCustomEdit* editor, bool showMessage) {
    ApplyEditPlan(editor, edcmds::EnsureHtmlSection(editor->Text()), showMessage);
}

void TMainForm::EnsureHeadSection(TmwCustomEdit* editor, bool showMessage) {
    ApplyEditPlan(editor, edcmds::EnsureHeadSection(editor->Text()), showMessage);
}

void TMainForm::Konwertuj(TmwCustomEdit* editor, bool toWindows, bool showMessages) {
    ApplyEditPlan(editor, edcmds::SetCharsetDeclaration(editor->Text(), toWindows), showMessages);
}

void TMainForm::menuKonwertuj(TObject* sender) {
    TmwCustomEdit* e = TextEditor();
    const auto* c = dynamic_cast<TComponent*>(sender);
    Konwertuj(e, c && c->Tag() != 0, true);
}

std::vector<std::string> TMainForm::ChosenFiles(bool all) const {
    std::vector<std::string> files;
    if (!Pliki) return files;
    TListItems* items = Pliki->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* item = items->Item(i);
        if (!all && !item->Selected()) continue;
        if (item->SubItems()->Count() > 0) files.push_back(item->SubItems()->Strings(0));
    }
    return files;
}

void TMainForm::KonwFile(TObject* sender) {
    const auto* c = dynamic_cast<TMenuItem*>(sender);
    if (!c) return;
    const bool toWindows = c->Tag() != 0;
    const std::vector<std::string> files = ChosenFiles(c->HelpContext() == 1);
    std::string lacking;
    {
        CursorScope wait(crHourGlass);
        for (const std::string& f : files) {
            const std::string bytes = ReadRegularFile(f, DocumentSizeLimit);
            const edcmds::TFileConversion r = edcmds::ConvertFileBytes(bytes, toWindows);
            if (r.Result == edcmds::TFileConversionResult::Lacking)
                lacking += "\r\n" + f;
            else if (r.Result == edcmds::TFileConversionResult::Converted && r.Bytes != bytes)
                AtomicWriteFile(f, r.Bytes);
        }
    }
    if (!lacking.empty())
        Application->MessageBox(pl("Te pliki zawierają znaki, których nie ma w kodowaniu ") +
                                    (toWindows ? "Windows-1250" : "ISO-8859-2") +
                                    pl(", i pozostały bez zmian:") + lacking,
                                InfoCaption, MB_ICONINFORMATION);
}

void TMainForm::menuVeryfiLinks(TObject* sender) {
    const auto* c = dynamic_cast<TMenuItem*>(sender);
    if (!c) return;
    if (Validator().RefuseWhileBusy()) return;
    ClearRes(nullptr);
    Tabsy->SetActivePageIndex(0);
    ShowBottomPanel();
    Validator().ValidateActiveDocument = false;
    Validator().ValidatorFiles.Clear();
    for (const std::string& f : ChosenFiles(c->HelpContext() == 1))
        Validator().ValidatorFiles.Add(f);
    try {
        TagValidate(c->Tag(), "");
    } catch (const EAbort&) {
        throw;
    } catch (...) {
        Application->MessageBox(pl("Błąd podczas weryfikacji!"), InfoCaption, MB_ICONERROR);
    }
}
