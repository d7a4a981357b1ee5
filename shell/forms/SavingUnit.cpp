// TMainForm's saving and closing: the save pipeline on a document, Save, Save As,
// Save All, Save as template, and closing one or all documents.
#include "platform/rtl/AtomicFile.h"
#include "platform/os/CommandLine.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/DocumentNames.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/StartUp.h"
#include "shell/Uruchamiacz.h"

#include <algorithm>

using namespace mainform;

// ---------------------------------------------------------------------------
// Saving and closing

void TMainForm::Konwersja(TmwCustomEdit* editor, const std::string& documentPath) {
    TPipelineSettings settings;
    if (formSettings) {
        settings = formSettings->PipelineSettings();
        formSettings->ApplyTextSettings();
    }
    TMacroValues values = MacroValuesNow(documentPath);
    values.OnInclusionRefused = [this](const std::string& reason) {
        StatusBar2->SetCaption(pl("Nie wstawiono pliku (") + reason + ")");
    };
    TFileEncoding loaded;
    if (TTabSheet* page = PageOf(editor))
        if (auto it = FileEncodings.find(page->Name()); it != FileEncodings.end())
            loaded = it->second;
    const std::string text = ::Konwersja(editor->Text(), editor->Hint(), settings, values, loaded);
    formForms->Form->SetText(text);
}

void TMainForm::Konwersja(TmwCustomEdit* editor) {
    TTabSheet* page = PageOf(editor);
    Konwersja(editor, page ? page->Hint() : editor->Hint());
}

void TMainForm::KonwersjaISO(TmwCustomEdit* editor) {
    formForms->Form->SetText(WinToIso(editor->Text()));
}

void TMainForm::writeScratch(const std::string& fileName, const TmwCustomEdit* editor) {
    // The document's own line end, and none after the last line when its file had none.
    const TEditBuffer* doc = editor->Buffer();
    AtomicWriteFile(fileName,
                    formForms->Form->Buffer()->TextWith(doc->LineEnd(), doc->FinalLineEnd()));
}

bool TMainForm::savePage(TTabSheet* page) {
    TmwCustomEdit* e = MainEditorOf(page);
    Konwersja(e, page->Hint());
    if (IsFtpPath(page->Hint())) {
        ftpSavePage_ = page;
        return SaveFTPFile(page->Caption(), e->Hint(), page->Tag());
    }
    writeScratch(page->Hint(), e);
    return true;
}

bool TMainForm::saveAsActive() {
    TMainForm* f = this;
    TTabSheet* page = f->Edytor->PageCount() ? f->Edytor->ActivePage() : nullptr;
    if (!page) throw EAbort();
    TmwCustomEdit* e = f->TextEditor();
    f->SaveDialog->SetInitialDir(CurrentFolder());
    f->SaveDialog->SetFileName(page->Hint() == UntitledName ? "index.html"
                                                            : ExtractFileName(page->Hint()));
    if (!f->SaveDialog->Execute()) return false;
    try {
        f->Konwersja(e, page->Hint());
        std::string name = SaveAsFileName(f->SaveDialog->FileName(), f->SaveDialog->FilterIndex(),
                                          Trim(formSettings ? formSettings->deff->Text() : "html"));
        name = ExpandFileName(name, CurrentFolder());
        f->writeScratch(name, e);
        f->StatusBar1->Panels()->Items(2)->SetText(name);
        page->SetHint(name);
        TmwCustomEdit* main = f->MainEditorOf(page);
        TmwCustomEdit* split = f->SplitEditorOf(page);
        for (TmwCustomEdit* ed : {main, split}) ed->SetHint(name);
        page->SetCaption(ExtractFileName(name));
        f->SetCaption(DocumentWindowCaption(name));
        if (Application) Application->SetTitle(DocumentWindowCaption(name));
        f->AddRecentFile(name);
        const std::string current = main->HighLighter() ? main->HighLighter()->Name() : "wmHTM";
        f->ChooseHighlighter(main, name, current.empty() ? "wmHTM" : current);
        split->SetHighLighter(main->HighLighter());
        split->SetExtraLineSpacing(main->ExtraLineSpacing());
        main->SetModified(false);
        f->SaveButton->SetEnabled(false);
        f->actUndo->SetEnabled(false);
        f->actRedo->SetEnabled(false);
        f->SyncFolderTree(name);
        f->RefreshFileList();
        page->SetImageIndex(0);
        f->StatusBar1->Panels()->Items(0)->SetText(StatusUnmodified);
        return true;
    } catch (const Exception& ex) {
        Application->ShowException(ex);
        Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
}

bool TMainForm::saveActive() {
    TMainForm* f = this;
    TTabSheet* page = f->Edytor->PageCount() ? f->Edytor->ActivePage() : nullptr;
    if (!page) throw EAbort();
    TmwCustomEdit* e = f->TextEditor();
    if (page->Hint() == UntitledName) return saveAsActive();
    CursorScope hourglass(crHourGlass);
    try {
        if (!f->savePage(page)) return false;
    } catch (const Exception& ex) {
        // Reported; the document stays modified.
        Application->ShowException(ex);
        Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    f->RefreshFileList();
    f->DownloadEstimate(page->Hint());
    f->StatusBar1->Panels()->Items(0)->SetText(StatusUnmodified);
    e->SetModified(false);
    f->Pasekglowny();
    page->SetImageIndex(0);
    return true;
}

void TMainForm::menuSave(TObject*) {
    saveActive();
}

void TMainForm::menuSaveAs(TObject*) {
    saveAsActive();
}

void TMainForm::menuSaveAll(TObject*) {
    for (int i = 0; i < Edytor->PageCount(); ++i) {
        TTabSheet* page = Edytor->Pages(i);
        TmwCustomEdit* e = MainEditorOf(page);
        if (!e || !e->Modified()) continue;
        EdytorChange(true);
        if (page->Hint() == UntitledName) {
            Edytor->SetActivePage(page);
            EdytorChange(true);
            // A cancelled dialog leaves it modified.
            saveAsActive();
            continue;
        }
        try {
            // Each document's macros with its own path.
            if (!savePage(page)) continue;
        } catch (const Exception& ex) {
            Application->ShowException(ex);
            Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
            continue;
        }
        e->SetModified(false);
        page->SetImageIndex(0);
    }
    EdytorChange(true);
}

void TMainForm::menuSaveAsTemp(TObject*) {
    TmwCustomEdit* e = TextEditor();
    std::string name;
    if (!InputQuery(TemplateCaption, TemplatePrompt, name) || name.empty()) return;
    if (!IsSafeTemplateName(name)) {
        Application->MessageBox(SaveErrorMessage, ErrorCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Konwersja(e);
    ForceDirectories(ProgramDir() + "Templates");
    AtomicWriteFile(ProgramDir() + "Templates/" + name + ".html",
                    formForms->Form->Buffer()->TextWith(leCRLF));
}

void TMainForm::freePage(TTabSheet* page) {
    FileEncodings.erase(page->Name());
    if (TmwCustomEdit* split = SplitEditorOf(page)) delete split;
    if (TmwCustomEdit* main = MainEditorOf(page)) delete main;
    delete page;
}

void TMainForm::Zamknij() {
    CloseCancelled = false;
    // A search in files holds on to the documents until it ends.
    if (RefuseWhileFinding()) {
        CloseCancelled = true;
        return;
    }
    TTabSheet* page = Edytor->PageCount() ? Edytor->ActivePage() : nullptr;
    if (page) {
        const std::string preview = page->Hint() == UntitledName
                                        ? ProgramDir() + "Settings/kv~temp.html"
                                        : ExtractFilePath(page->Hint()) + "kv~temp.html";
        if (!IsFtpPath(preview)) DeleteFile(preview);
    }
    TipsPnl->SetVisible(false);
    if (!page) return;
    TmwCustomEdit* e = TextEditor();
    if (e->Modified()) {
        const int answer = Application->MessageBox(SaveQuestion(page->Hint()), InfoCaption,
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || answer == 0) {
            CloseCancelled = true;
            return;
        }
        // A save that did not happen (dialog cancelled, write failed) keeps it.
        if (answer == IDYES && !saveActive()) {
            CloseCancelled = true;
            return;
        }
        e->ClearUndo();
        actUndo->SetEnabled(false);
        actRedo->SetEnabled(false);
    }
    freePage(page);
}

void TMainForm::menuClose(TObject*) {
    const int i = Edytor->ActivePageIndex();
    Zamknij();
    if (CloseCancelled) return;
    const bool any = Edytor->PageCount() > 0;
    Edytor->SetVisible(any);
    EditorPanel->SetBevelInner(any ? bvNone : bvLowered);
    if (i > 0 && any) {
        Edytor->SetActivePageIndex(std::min(i - 1, Edytor->PageCount() - 1));
        EdytorChange(false);
    }
    if (any) EdytorChange(true);
    Pasekglowny();
    ZmianyInterfejsu();
    DeleteLastPreview();
}

void TMainForm::menuCloseAll(TObject*) {
    CloseCancelled = false;
    if (RefuseWhileFinding()) {
        CloseCancelled = true;
        return;
    }
    Edytor->SetVisible(false);
    CursorScope hourglass(crHourGlass);
    setWindowCaption(ProductVersionText() + " - []");
    int i = 0;
    while (i < Edytor->PageCount()) {
        TTabSheet* page = Edytor->Pages(i);
        TmwCustomEdit* e = MainEditorOf(page);
        if (!e || !e->Modified()) {
            freePage(page);
            continue;
        }
        Edytor->SetActivePage(page);
        EdytorChange(true);
        Zamknij();
        if (CloseCancelled) break;
    }
    DeleteLastPreview();
    Pasekglowny();
    ZmianyInterfejsu();
    const bool any = Edytor->PageCount() > 0;
    if (any)
        EdytorChange(true);
    else {
        Edytor->SetVisible(false);
        EditorPanel->SetBevelInner(bvLowered);
    }
}

void TMainForm::menuEnd(TObject*) {
    Close();
}
