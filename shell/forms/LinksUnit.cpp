// Following the link at the caret, and rewriting links reported by the
// validator in their documents.
#include "language/Validator.h"
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/DocumentNames.h"
#include "shell/FileReading.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SnippetsUnit.h"
#include "shell/TypingText.h"
#include "workspace/EditorCommands.h"

#include <map>
#include <memory>

using namespace mainform;

void TMainForm::buildLinks() {
    Otwrzplikwpozycjikursora1->OnClick = [this](TObject* s) { menuOpenAtCursor(s); };
    EdytujOdnosnik1 = new TMenuItem(this);
    EdytujOdnosnik1->SetName("EdytujOdnosnik1");
    EdytujOdnosnik1->SetCaption(pl("Edytuj odnośnik"));
    EdytujOdnosnik1->OnClick = [this](TObject* s) { EditHyperlink(s); };
    PopupMenu9->Items()->Insert(0, EdytujOdnosnik1);
    PopupMenu9->OnPopup = [this](TObject* s) { PopupMenu9Popup(s); };
    SendToFtp1 = new TMenuItem(this);
    SendToFtp1->SetName("SendToFtp1");
    SendToFtp1->SetCaption(pl("Wyślij na serwer"));
    SendToFtp1->OnClick = [this](TObject* s) { SendToFtp(s); };
    PopupMenu2->Items()->Add(SendToFtp1);
}

void TMainForm::menuOpenAtCursor(TObject* sender) {
    TmwCustomEdit* e = TextEditor();
    if (e->LineText().empty()) return;
    // With its scheme: the plain word ends at ":".
    TEditorTextOf text(e);
    std::string word = ::WordAtCaret(false, &text, false);
    if (word.size() > 6 && (word.rfind("http://", 0) == 0 || word.rfind("https://", 0) == 0)) {
        if (HttpDownload) HttpDownload(word);
        return;
    }
    // The document's folder from its page, never from the status bar; an
    // untitled or remote document has none.
    const std::string hint = Edytor->ActivePage() ? Edytor->ActivePage()->Hint() : std::string();
    const std::string folder =
        !hint.empty() && hint[0] == '/' ? ExtractFilePath(hint) : std::string();
    if (!folder.empty() && word[0] != '/' && FileExists(folder + word)) word = folder + word;
    if (word[0] == '/' && FileExists(word)) {
        Otworz(word, false, "", "", true);
        ShowTabs();
        return;
    }
    OpenDialog->SetFileName(word);
    menuOpen(sender);
}

void TMainForm::PopupMenu9Popup(TObject*) {
    EdytujOdnosnik1->SetEnabled(Walidator->Tag() == kVerifyLinks);
}

void TMainForm::EditHyperlink(TObject*) {
    TListItem* selected = Walidator->Selected();
    if (!selected || selected->SubItems()->Count() < 4) return;
    const std::string oldLink = selected->Caption();
    const std::string document = selected->SubItems()->Strings(3);

    auto form = std::make_unique<TformSnippets>(this);
    form->SetCaption(pl("Edytuj odnośnik"));
    form->lblHref->SetCaption(oldLink);
    form->lblFile->SetCaption(ExtractFileName(document));
    form->lblFile->SetHint(document);
    form->edtHref->Items()->Assign(HistoriaHREF->Recent());
    form->edtHref->SetText(oldLink);
    form->CheckBox1->SetChecked(false);
    form->CheckBox1Click(form->CheckBox1);
    if (form->ShowModal() != mrOk) return;
    const std::string newLink = form->edtHref->Text();
    const bool everyPage = form->CheckBox1->Checked();
    form.reset();
    if (!newLink.empty()) HistoriaHREF->Add(newLink);

    // The rows by document, in list order, so each document changes once.
    std::vector<std::string> order;
    std::map<std::string, std::vector<TListItem*>> rows;
    TListItems* items = Walidator->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* item = items->Item(i);
        if (item->SubItems()->Count() < 4) continue;
        if (everyPage ? AnsiLowerCase(item->Caption()) != AnsiLowerCase(oldLink) : item != selected)
            continue;
        const std::string path = item->SubItems()->Strings(3);
        if (!rows.count(path)) order.push_back(path);
        rows[path].push_back(item);
    }
    std::string missing;
    for (const std::string& path : order) {
        TTabSheet* open = nullptr;
        for (int i = 0; i < Edytor->PageCount() && !open; ++i)
            if (Edytor->Pages(i)->Hint() == path) open = Edytor->Pages(i);
        std::string text;
        if (open) {
            Edytor->SetActivePage(open);
            StronyChn(Edytor);
            text = MainEditorOf(open)->Text();
        } else {
            text = ReadRegularFile(path, DocumentSizeLimit);
        }
        const std::string before = text;
        for (TListItem* item : rows[path]) {
            const int line = StrToIntDef(item->SubItems()->Strings(1), 0);
            if (auto changed = edcmds::ReplaceLinkInLine(text, line, item->Caption(), newLink)) {
                text = std::move(*changed);
                item->SetCaption(newLink);
            } else {
                missing += pl("W linii ") + IntToStr(line) + " dokumentu \"" + path +
                           pl("\" nie ma już odnośnika \"") + item->Caption() + "\".\r\n";
            }
        }
        if (text == before) continue;
        if (open) {
            ReplaceWholeText(MainEditorOf(open), text);
        } else {
            AtomicWriteFile(path, text);
        }
    }
    if (!missing.empty())
        Application->MessageBox(missing.substr(0, missing.size() - 2), InfoCaption,
                                MB_ICONINFORMATION);
}

void TMainForm::GutterClick(TObject*) {}

void TMainForm::SendToFtp(TObject*) {}
