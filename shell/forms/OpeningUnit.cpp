// TMainForm's opening of documents: Otworz, the open, new, template, reload and
// drop commands, and the loading conversion.
#include "platform/rtl/AtomicFile.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/StartTrace.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/DocumentNames.h"
#include "shell/FileReading.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/LoadConversion.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"

#include <malloc.h>

#include <QTimer>

using namespace mainform;

void TMainForm::Otworz(const std::string& fileName, bool asNew, const std::string& displayPath,
                       const std::string& editorPath, bool noFolderSync) {
    DocumentWasOpen = false;
    const std::string working = asNew ? UntitledName : fileName;
    // The document's identity: its absolute, normalised path ("a/../b.html" is
    // "b.html"), which is also the file read.
    const std::string hint = DocumentHint(fileName, asNew, displayPath, CurrentFolder());
    const std::string source = !displayPath.empty() ? fileName
                               : asNew              ? ExpandFileName(fileName, CurrentFolder())
                                                    : hint;
    if (!asNew && !FileExists(source)) {
        Application->MessageBox(MissingFileMessage(fileName), "Korvane PRO",
                                MB_OK | MB_ICONINFORMATION);
        Edytor->SetVisible(true);
        return;
    }
    if (PageControl1->ActivePageIndex() != 0) PageControl1->SetActivePageIndex(0);
    TipsPnl->SetVisible(false);

    // A new document is never the same as another one.
    if (!asNew)
        for (int i = 0; i < Edytor->PageCount(); ++i)
            if (Edytor->Pages(i)->Hint() == hint) {
                Edytor->SetVisible(true);
                Edytor->SetActivePage(Edytor->Pages(i));
                DocumentWasOpen = true;
                return;
            }
    // The file is read before anything is made: a file that cannot be read
    // leaves no page and no used name behind.
    TFileBytes bytes;
    if (!fileName.empty() && FileExists(source)) {
        StartTrace("page to read");
        try {
            // Room for the generator meta tag and a final line end.
            bytes = ReadRegularFileBytes(source, DocumentSizeLimit, OpeningRoom);
            StartTrace("page read");
        } catch (const EFileRefused& e) {
            Application->MessageBox(e.Message(), "Korvane PRO", MB_OK | MB_ICONINFORMATION);
            Edytor->SetVisible(Edytor->PageCount() > 0);
            return;
        } catch (const EFOpenError& e) {
            // Told once this command has returned, so a second start handing
            // its file over has its answer first.
            const std::string why = e.Message();
            QTimer::singleShot(0, Widget(), [why] {
                if (Application) Application->MessageBox(why, ErrorCaption, MB_OK | MB_ICONERROR);
            });
            Edytor->SetVisible(Edytor->PageCount() > 0);
            return;
        }
    }
    const int k = Edytor->Tag();
    const TDocumentNames names = DocumentNames(k);
    TTabSheet* page = new TTabSheet(this);
    try {
        buildPage(page, names, k, asNew, displayPath, editorPath, hint, working, bytes);
    } catch (...) {
        freePage(page);
        throw;
    }
    Edytor->SetTag(k + 1);
    // The file's bytes and the conversions' whole-text copies are freed by
    // now; glibc keeps such large blocks for reuse, so a big page would
    // otherwise stay resident several times over.
    bytes = TFileBytes();
    ::malloc_trim(0);

    DownloadEstimate(fileName);
    if (!asNew && !noFolderSync) SyncFolderTree(fileName);
    if (!asNew) AddRecentFile(hint);
    ZmianyInterfejsu();
    wireEditor(SplitEditorOf(page));
}

void TMainForm::buildPage(TTabSheet* page, const TDocumentNames& names, int k, bool asNew,
                          const std::string& displayPath, const std::string& editorPath,
                          const std::string& hint, const std::string& working,
                          TFileBytes& bytes) {
    page->SetName(names.Page);
    page->SetPageControl(Edytor);
    page->SetTabVisible(false);
    page->SetTag(DocumentTag(k, asNew, CaptionShownWhole(working, displayPath),
                             FTPSrv ? FTPSrv->ItemIndex() : -1));
    page->SetCaption(DocumentCaption(working, asNew, displayPath));
    page->SetHint(hint);

    TPanel* panel = new TPanel(this);
    panel->SetParent(page);
    panel->SetAlign(alClient);
    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvNone);
    panel->SetCaption("");

    const std::string edHint = EditorHint(hint, displayPath, editorPath);
    TmwCustomEdit* main = newEditor(panel, names.MainEditor, edHint);
    main->SetAlign(alClient);
    wireEditor(main);
    ChooseHighlighter(main, working);

    loadConverted(main, page, bytes);

    main->SetCaretXY(TPoint{1, 1});
    setStatus(0, StatusUnmodified);
    main->SetModified(false);
    SaveButton->SetEnabled(false);
    actUndo->SetEnabled(false);
    actRedo->SetEnabled(false);

    auto* splitter = new TdfsSplitter(this);
    splitter->SetName(names.Splitter);
    splitter->SetParent(panel);
    splitter->SetAlign(alBottom);
    splitter->SetHeight(8);
    splitter->SetBeveled(true);
    splitter->SetShowButton(false);
    splitter->SetVisible(false);
    TmwCustomEdit* split = newEditor(panel, names.SplitEditor, main->Hint());
    split->SetAlign(alBottom);
    split->SetHeight(Edytor->Height() / 2);
    split->SetOptions(main->Options());
    split->SetHighLighter(main->HighLighter());
    split->SetExtraLineSpacing(main->ExtraLineSpacing());
    // One text, two views: nothing is ever copied between them.
    split->ShareBufferWith(main);
}

// ---------------------------------------------------------------------------
// Opening

void TMainForm::menuOpen(TObject*) {
    OpenDialog->SetInitialDir(CurrentFolder());
    if (!OpenDialog->Execute()) return;
    setWindowCaption(ProductVersionText() + " - []");
    for (int i = 0; i < OpenDialog->Files()->Count(); ++i) Otworz((*OpenDialog->Files())[i]);
    ShowTabs();
}

void TMainForm::menuBlank(TObject*) {
    Otworz("", true);
    ShowTabs();
}

void TMainForm::menuTemplate(TObject*) {
    Otworz(DefaultTemplatePath, true);
    ShowTabs();
}

void TMainForm::menuReload(TObject* sender) {
    EdytorChange(true);
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    if (!page || page->Hint() == UntitledName) return;
    if (sender == Przeladuj1 &&
        Application->MessageBox(ReloadQuestion, ConfirmCaption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    TmwCustomEdit* e = TextEditor();
    e->Buffer()->LoadText(ReadRegularFile(page->Hint(), DocumentSizeLimit));
    KonwersjaWindows(e);
    // Saved macros fold back, as on opening.
    PrepareMacros(e);
    FocusActiveEditor();
}

void TMainForm::DropFilesHandler(TObject*, const std::vector<std::string>& files) {
    for (const auto& f : files) Otworz(f);
    ShowTabs();
}

// The file's bytes go through the loading conversion and the folding of macros
// in one go and into the buffer once: converting the editor's whole text and
// setting it back, twice, walked a large page many times over and held several
// copies of it. The result is what loading, KonwersjaWindows and PrepareMacros
// give one after another.
void TMainForm::loadConverted(TmwCustomEdit* editor, TTabSheet* page, TFileBytes& bytes) {
    TPipelineSettings settings;
    if (formSettings) {
        settings = formSettings->PipelineSettings();
        formSettings->ApplyTextSettings();
    }
    const bool loaded = bytes.Size() != 0;
    const TLineEndStyle lineEnd = DetectLineEnd(bytes.View(), leCRLF);
    const bool finalLineEnd =
        !loaded || bytes.View().back() == '\r' || bytes.View().back() == '\n';
    TFileEncoding found;
    StartTrace("page to convert");
    // The bytes become the text, in their own block.
    ::OpenedTextInPlace(bytes, editor->Hint(), settings, &found);
    FileEncodings[page->Name()] = found;
    StartTrace("page converted");
    if (loaded || bytes.Size() != 0) {
        TEditBuffer* buffer = editor->Buffer();
        buffer->LoadText(bytes.View());
        buffer->SetLineEnd(lineEnd);
        buffer->SetFinalLineEnd(finalLineEnd);
    }
    bytes = TFileBytes();
    StartTrace("page loaded");
    if (formForms) formForms->Form->ClearAll();
}

void TMainForm::KonwersjaWindows(TmwCustomEdit* editor) {
    TPipelineSettings settings;
    if (formSettings) {
        settings = formSettings->PipelineSettings();
        formSettings->ApplyTextSettings();
    }
    const std::string before = editor->Text();
    TFileEncoding found;
    const std::string after = ::KonwersjaWindows(before, editor->Hint(), settings, &found);
    // Remembered for the save: the charset an undeclared page was read in, its mark.
    if (TTabSheet* page = PageOf(editor)) FileEncodings[page->Name()] = found;
    if (after != before) editor->SetText(after);
    // The scratch text is read only after the save pipeline fills it again:
    // holding the page there would keep a second copy of it alive.
    if (formForms) formForms->Form->ClearAll();
}

void TMainForm::PrepareMacros(TmwCustomEdit* editor) {
    const std::string before = editor->Text();
    const std::string after = ::PrepareMacros(before);
    if (after != before) editor->SetText(after);
}
