// The menu "Szukaj": find and replace in the active editor and, through FR,
// in files, in the project and in the open documents; the results page.
#include "platform/controls/RxCtrls.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/forms/ReplaceDialog.h"
#include "workspace/ResultsFile.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Application.h"
#include "shell/forms/MainFormSupport.h"
#include "platform/controls/ShellTree.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/StartupForms.h"
#include "workspace/FindReplaceInFiles.h"
#include "workspace/RegexSearch.h"

#include <QApplication>
#include <QDir>

#include <memory>

using namespace mainform;

namespace {

// Puts the text first in the recent list and refills the combo's list from
// it, keeping the combo's text.
void addToHistory(TMRUManager* history, TComboBox* combo, const std::string& text) {
    if (!history || !combo) return;
    if (!text.empty()) history->Add(text);
    combo->Items()->Assign(history->Recent());
    combo->SetText(text);
}

// Match case and whole word from the dialog's boxes, as the editor control
// takes them.
TmwSearchOptions caseAndWordOptions(const TformFindNReplace* f) {
    TmwSearchOptions o = 0;
    if (f->CheckBox1->Checked()) o |= ssoMatchCase;
    if (f->CheckBox2->Checked()) o |= ssoWholeWord;
    return o;
}

} // namespace

void TMainForm::buildFind() {
    FR = new TFindReplaceInFiles(this);
    FR->SetName("FR");
    FR2 = new TFindReplaceInFiles(this);
    FR2->SetName("FR2");

    auto action = [this](const char* name, const std::string& caption,
                         void (TMainForm::*handler)(TObject*)) {
        TAction* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
        return a;
    };
    actFind = action("actFind", pl("&Znajdź / Zamień"), &TMainForm::actFindExecute);
    actFindNext = action("actFindNext", pl("Znajdź &następny"), &TMainForm::menuFindNext);

    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       void (TMainForm::*handler)(TObject*)) {
        TMenuItem* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        if (handler) m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    Szukaj1 = item(MainMenu1->Items(), "Szukaj1", "Szukaj", nullptr);
    ZnajdzZamien1 = item(Szukaj1, "ZnajdzZamien1", "", nullptr);
    ZnajdzZamien1->SetAction(actFind);
    ZnajdzNastepny1 = item(Szukaj1, "ZnajdzNastepny1", "", nullptr);
    ZnajdzNastepny1->SetAction(actFindNext);
    PopupReplaceItem = item(PopupMenu1->Items(), "PopupReplaceItem", pl("Zamień \" na \\\""),
                            &TMainForm::PopupReplace);
    RozszerzoneWyszukiwanie1 = item(Szukaj1, "RozszerzoneWyszukiwanie1",
                                    "Rozszerzone wyszukiwanie i zamiana", &TMainForm::menuExtReplace);
    WynikiMenu1 = item(Szukaj1, "WynikiMenu1", "Weryfikacja / Wyniki", &TMainForm::menuDisplayResult);
    FR->BeforeReplace = [this](const std::string& f, int row, int column, bool& accept) {
        AfterReplace(f, row, column, accept);
    };
    FR->AfterFind = [this](const std::string& f, int row, int column) { AfterFind(f, row, column); };
    buildResults();
}

void TMainForm::findBeep() {
    ++FindBeeps;
    QApplication::beep();
}

void TMainForm::findNotFound(const std::string& text) {
    findBeep();
    Application->MessageBox("Znalezienie \"" + text + pl("\" jest niemożliwe"), InfoCaption,
                            MB_ICONINFORMATION);
}

void TMainForm::placeFindDialog(TmwCustomEdit* editor) {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    // Screen coordinates, so the dialog keeps off the found line wherever the
    // main window stands: below the line when there is room, else above it.
    const int y = editor->CaretYPix();
    const int editorTop = editor->ClientToScreen(TPoint{0, 0}).Y;
    int top;
    if (y + 180 <= editor->Height())
        top = editorTop + y + editor->LineHeight() + 10;
    else
        top = editorTop + y - f->Height() - 10;
    f->SetTop(top);
}

void TMainForm::actFindExecute(TObject*) {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    if (Edytor->PageCount() > 0) {
        TmwCustomEdit* ed = TextEditor();
        if (ed->SelAvail()) f->FindText->SetText(ed->SelText());
    }
    f->Show();
    f->BringToFront();
}

void TMainForm::menuFindNext(TObject*) {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    f->RadioButton2->SetChecked(true);
    DoFindText();
    FocusActiveEditor();
}

void TMainForm::DoFindText() {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    const std::string text = f->FindText->Text();
    addToHistory(HistoriaFind, f->FindText, text);
    if (text.empty()) {
        findBeep();
        return;
    }
    TmwCustomEdit* ed = TextEditor();
    const bool matchCase = f->CheckBox1->Checked();
    if (!f->CheckBox3->Checked()) {
        TmwSearchOptions o = caseAndWordOptions(f);
        if (f->RadioButton1->Checked()) o |= ssoBackwards;
        if (ed->SearchReplace(text, "", o) == 0) findNotFound(text);
        else placeFindDialog(ed);
        return;
    }
    try {
        std::optional<TRegexMatch> m = RegexFind(ed->Text(), text, matchCase, ed->SelEnd());
        if (m) {
            ed->SetSelStart(m->start);
            ed->SetSelEnd(m->start + m->length);
        } else {
            findNotFound(text);
        }
    } catch (const ERegExpr& e) {
        Application->MessageBox(e.Message(), ErrorCaption, MB_ICONERROR);
    }
    if (ed->CanFocus()) ed->SetFocus();
}

void TMainForm::DoReplaceText() {
    TformFindNReplace* f = formFindNReplace;
    if (!f) return;
    const std::string text = f->FindText->Text();
    const std::string replacement = f->ReplaceText->Text();
    addToHistory(HistoriaFind, f->FindText, text);
    addToHistory(HistoriaReplace, f->ReplaceText, replacement);
    if (text.empty()) {
        findBeep();
        return;
    }
    TmwCustomEdit* ed = TextEditor();
    const bool matchCase = f->CheckBox1->Checked();
    if (!f->CheckBox3->Checked()) {
        TmwSearchOptions o = ssoReplace | caseAndWordOptions(f);
        if (f->ReplaceAllFlag) o |= ssoReplaceAll;
        if (ed->SearchReplace(text, replacement, o) == 0) findNotFound(text);
        return;
    }
    try {
        if (f->ReplaceAllFlag) {
            ed->SelectAll();
            int count = 0;
            std::string changed =
                RegexReplaceAll(ed->SelText(), text, matchCase, replacement, true, &count);
            if (count == 0) {
                ed->SetSelStart(1);
                findNotFound(text);
                return;
            }
            ed->SetSelText(changed);
            return;
        }
        // The selection when it is exactly a match, else the next match after
        // the caret; the replacement as typed.
        const std::string all = ed->Text();
        std::optional<TRegexMatch> m;
        if (ed->SelAvail()) {
            m = RegexFind(all, text, matchCase, ed->SelStart());
            if (m && (m->start != ed->SelStart() || m->length != ed->SelLength())) m.reset();
        }
        if (!m) m = RegexFind(all, text, matchCase, ed->SelEnd());
        if (!m) {
            findNotFound(text);
            return;
        }
        ed->SetSelStart(m->start);
        ed->SetSelEnd(m->start + m->length);
        ed->SetSelText(replacement);
    } catch (const ERegExpr& e) {
        Application->MessageBox(e.Message(), ErrorCaption, MB_ICONERROR);
    }
}

void TMainForm::PopupReplace(TObject*) {
    TmwCustomEdit* ed = TextEditor();
    std::string sel = ed->SelText(), out;
    for (char c : sel) {
        if (c == '"') out += '\\';
        out += c;
    }
    ed->SetSelText(out);
}

// ---------------------------------------------------------------------------
// Find and replace in files

namespace {
const char* const kFindBusyText =
    "Trwa ju\xBF wyszukiwanie - poczekaj na jego zako\xF1" "czenie.";
constexpr int kHitImage = 8;
const char* const kResultsFilter = "Plik wynik\xF3w (*.rsl)|*.rsl";
} // namespace

void TMainForm::buildResults() {
    ResultsSheet = new TTabSheet(this);
    ResultsSheet->SetName("ResultsSheet");
    ResultsSheet->SetPageControl(Tabsy);
    ResultsSheet->SetCaption("Wyniki");
    ResultsBar = new TPanel(this);
    ResultsBar->SetName("ResultsBar");
    ResultsBar->SetParent(ResultsSheet);
    ResultsBar->SetAlign(alTop);
    ResultsBar->SetHeight(28);
    ResultsBar->SetCaption("");
    ResultsBar->SetBevelOuter(bvNone);
    auto button = [this](const char* name, const std::string& caption, int left, int width,
                         void (TMainForm::*handler)(TObject*)) {
        TButton* b = new TButton(this);
        b->SetName(name);
        b->SetParent(ResultsBar);
        b->SetBounds(left, 3, width, 22);
        b->SetCaption(caption);
        b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return b;
    };
    OpenResultsButton = button("OpenResultsButton", pl("Otwórz wyniki"), 2, 110,
                               &TMainForm::OpenResults);
    SaveResultsButton = button("SaveResultsButton", pl("Zapisz wyniki wyszukiwań"), 114, 170,
                               &TMainForm::SaveResults);
    Wynik = new TListView(this);
    Wynik->SetName("Wynik");
    Wynik->SetParent(ResultsSheet);
    Wynik->SetAlign(alClient);
    Wynik->SetViewStyle(vsReport);
    Wynik->SetReadOnly(true);
    Wynik->SetRowSelect(true);
    Wynik->SetGridLines(true);
    Wynik->SetSmallImages(ImageList5);
    for (auto [caption, width] : {std::pair{"Plik", 500}, std::pair{"Znak", 70}}) {
        TListColumn* col = Wynik->Columns()->Add();
        col->SetCaption(caption);
        col->SetWidth(width);
    }
    Wynik->OnDblClick = [this](TObject* s) { openIt(s); };
}

std::string TMainForm::CurrentFolder() const {
    std::string folder = Katalogi && Katalogi->Selected() ? Katalogi->Directory() : std::string();
    if (folder.empty()) folder = programPath(QDir::currentPath().toStdString());
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

void TMainForm::addHit(const std::string& caption, int64_t position, bool editorPosition) {
    TListItem* it = Wynik->Items()->Add();
    it->SetCaption(caption);
    it->SubItems()->Add(std::to_string(position));
    it->SetImageIndex(kHitImage);
    hitIsEditorPosition_.push_back(editorPosition);
}

std::vector<TResultHit> TMainForm::ResultHits() const {
    std::vector<TResultHit> out;
    TListItems* items = Wynik->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TListItem* it = items->Item(i);
        out.push_back({it->Caption(), it->SubItems()->Count() ? (*it->SubItems())[0] : ""});
    }
    return out;
}

void TMainForm::AfterReplace(const std::string& fileName, int, int column, bool& accept) {
    if (FR->SearchOptions() & soPromptOnReplace) {
        const std::string text = pl("Czy chcesz zamienić \"") + FR->FindText() + "\" na \"" +
                                 FR->ReplaceText() + "\" w pliku:\r" + fileName;
        if (Application->MessageBox(text, ConfirmCaption, MB_YESNO | MB_ICONQUESTION) == IDNO)
            accept = false;
    }
    if (!accept) return;
    FR->SetTag(FR->Tag() + 1);
    addHit(fileName, column, false);
}

void TMainForm::AfterFind(const std::string& fileName, int, int column) {
    FR->SetTag(FR->Tag() + 1);
    addHit(fileName, column, false);
}

bool TMainForm::RefuseWhileFinding() {
    if (!findRunning_) return false;
    StatusBar2->SetCaption(kFindBusyText);
    return true;
}

void TMainForm::menuExtReplace(TObject*) {
    if (RefuseWhileFinding()) return;
    auto dialog = std::make_unique<infiles::TReplaceDialog>(this);
    menuExtReplaceOn(dialog.get());
}

void TMainForm::ReplaceFilesInProject(TObject*) {
    if (!projectShown()) return;
    auto dialog = std::make_unique<infiles::TReplaceDialog>(this);
    dialog->rbSearchAllFilesInProject->SetChecked(true);
    dialog->ModeChanged();
    menuExtReplaceOn(dialog.get());
}

void TMainForm::replaceInOpenDocuments(const std::string& find, const std::string& replacement,
                                       bool onlyFind, bool caseSensitive) {
    // One pass over the documents: a replacement that holds the searched text
    // is applied once, and no editor but a document's is touched.
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* page = Edytor->Pages(i);
        TmwCustomEdit* ed = MainEditorOf(page);
        if (!ed) continue;
        const std::string text = ed->Text();
        const std::string hay = caseSensitive ? text : AnsiUpperCase(text);
        const std::string needle = caseSensitive ? find : AnsiUpperCase(find);
        std::string out;
        size_t copied = 0;
        int64_t delta = 0;
        bool replaced = false;
        for (size_t k = hay.find(needle); k != std::string::npos; k = hay.find(needle, k)) {
            FR->SetTag(FR->Tag() + 1);
            addHit(page->Hint(), int64_t(k) + 1 + delta, true);
            if (!onlyFind) {
                out.append(text, copied, k - copied);
                out += replacement;
                delta += int64_t(replacement.size()) - int64_t(needle.size());
                replaced = true;
            }
            k += needle.size();
            copied = k;
        }
        if (!replaced) continue;
        out.append(text, copied);
        // The editor's text ends with a line end its last line does not hold.
        if (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) out.resize(out.size() - 2);
        ed->SelectAll();
        ed->SetSelText(out);
        ed->SetModified(true);
        page->SetImageIndex(1);
    }
}

void TMainForm::menuExtReplaceOn(infiles::TReplaceDialog* d) {
    FR->SetTag(0);
    Wynik->Items()->Clear();
    hitIsEditorPosition_.clear();
    if (d->cbFilePath->Text().empty()) d->cbFilePath->SetText(CurrentFolder());
    d->Proj->Items()->Clear();
    for (int i = 0; i < ProjectsCombo->Items()->Count(); ++i)
        d->Proj->Items()->Add(ProjectsCombo->Items()->Strings(i));
    d->Proj->SetItemIndex(ProjectsCombo->ItemIndex());
    const bool anyDocument = Edytor->PageCount() > 0;
    if (anyDocument) {
        TmwCustomEdit* ed = TextEditor();
        if (ed->SelAvail()) d->cbTextToFind->SetText(ed->SelText());
    }
    d->rbSearchAllOpenFiles->SetEnabled(anyDocument);
    const int result = d->ShowModal();
    FR->SetFindText(d->TextToFind());
    FR->SetReplaceText(d->ReplaceWith());
    FR->SetOnlyFindText(d->cbOnlyFindText->Checked());
    FR->SetFileMask(d->cbFileMask->Text());
    FR->SetPath(d->cbFilePath->Text());
    FR->SetSearchWhere(d->rbSearchAllFilesInProject->Checked() ? swAllFilesInProject
                       : d->rbSearchAllOpenFiles->Checked()    ? swAllOpenFiles
                                                               : swInDirectories);
    TSearchOptions o = 0;
    if (d->cbCaseSensitive->Checked()) o |= soCaseSensitive;
    if (d->cbWholeWordsOnly->Checked()) o |= soWholeWordsOnly;
    if (d->cbPromptOnReplace->Checked()) o |= soPromptOnReplace;
    FR->SetSearchOptions(o);
    FR->SetIncludeSubdirectories(d->cbIncludeSubdirectories->Checked());
    if (result != mrOk) return;
    // The project chosen in the dialog becomes the open one.
    if (FR->SearchWhere() == swAllFilesInProject && d->Proj->ItemIndex() >= 0) {
        ProjectsCombo->SetItemIndex(d->Proj->ItemIndex());
        guarded(this, [this] { ProjectsComboChange(ProjectsCombo); });
    }

    findRunning_ = true;
    {
        CursorScope hourglass(crHourGlass);
        guarded(this, [&] {
            switch (FR->SearchWhere()) {
            case swInDirectories:
                FR->SearchDirectory(FR->Path(), FR->FileMask());
                break;
            case swAllFilesInProject:
                FR->ProcessFiles(CollectProjectFiles("*.*"));
                break;
            case swAllOpenFiles:
                if (!FR->FindText().empty())
                    replaceInOpenDocuments(FR->FindText(), FR->ReplaceText(), FR->OnlyFindText(),
                                           (o & soCaseSensitive) != 0);
                break;
            }
        });
    }
    findRunning_ = false;
    Tabsy->SetActivePageIndex(1);
    ShowBottomPanel();
    StatusBar2->SetCaption("Znaleziono / Zamieniono " + std::to_string(FR->Tag()) + " razy.");
    Application->MessageBox(pl("Wyszukiwanie zakończone!"), InfoCaption, MB_ICONINFORMATION);
}

void TMainForm::openIt(TObject*) {
    TListItem* it = Wynik->Selected();
    if (!it) return;
    const std::string file = it->Caption();
    int64_t position = it->SubItems()->Count() ? StrToIntDef((*it->SubItems())[0], 1) : 1;
    const int index = it->Index();
    const bool editorPosition =
        index >= 0 && size_t(index) < hitIsEditorPosition_.size() && hitIsEditorPosition_[size_t(index)];
    TTabSheet* found = nullptr;
    for (int i = 0; i < Edytor->PageCount(); ++i)
        if (Edytor->Pages(i)->Hint() == file) found = Edytor->Pages(i);
    if (found) {
        Edytor->SetActivePage(found);
        StronyChn(Edytor);
    } else {
        Otworz(file);
        ShowTabs();
    }
    if (!editorPosition && FileExists(file)) {
        try {
            position = EditorPositionOfFileHit(ReadFileBytes(file), position);
        } catch (const Exception&) {
        }
    }
    // The position counts the characters before the caret, as the original's
    // 0-based offsets did; the editor's indexes are 1-based.
    TmwCustomEdit* ed = TextEditor();
    ed->SetSelStart(int(position) + 1);
    ed->SetSelEnd(int(position) + 1);
    if (ed->CanFocus()) ed->SetFocus();
}

void TMainForm::SaveResults(TObject*) {
    const std::string oldFilter = SaveDialog->Filter(), oldName = SaveDialog->FileName();
    SaveDialog->SetFilter(kResultsFilter);
    SaveDialog->SetFileName("wynik");
    const bool ok = SaveDialog->Execute();
    const std::string chosen = SaveDialog->FileName();
    SaveDialog->SetFilter(oldFilter);
    SaveDialog->SetFileName(oldName);
    if (!ok) return;
    AtomicWriteFile(ResultsFileName(chosen), WriteResults(ResultHits()));
}

void TMainForm::OpenResults(TObject*) {
    const std::string oldFilter = OpenDialog->Filter();
    OpenDialog->SetFilter(kResultsFilter);
    const bool ok = OpenDialog->Execute();
    OpenDialog->SetFilter(oldFilter);
    if (!ok) return;
    for (const TResultHit& h : ReadResults(ReadFileBytes(OpenDialog->FileName())))
        addHit(h.caption, StrToIntDef(h.position, 1), false);
}

void TMainForm::menuDisplayResult(TObject*) { ShowBottomPanel(); }
