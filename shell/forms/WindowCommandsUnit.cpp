// TMainForm's own window commands: the download estimate, previews, the
// preview's status events, import, the settings and shortcut dialogs, the web
// and about dialogs, the layout commands and drags onto the document tabs.
#include "platform/os/Paths.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "shell/DocumentNames.h"
#include "shell/DownloadEstimate.h"
#include "shell/HTMLPars.h"
#include "shell/Uruchamiacz.h"
#include "shell/WindowCommands.h"
#include "shell/forms/AboutUnit.h"
#include "shell/controls/RFlatEdit.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/HTTPUnit.h"
#include "shell/forms/NewVerUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "workspace/WebAddresses.h"
#include "platform/vcl/ListView.h"

#include <algorithm>
#include <memory>

using namespace mainform;

namespace {
constexpr int EstimatePanel = 4;
constexpr int ShortcutPage = 6;
constexpr int NoShortcutTag = 997;
} // namespace

void TMainForm::buildWindowCommands() {
    Splitter = new TdfsSplitter(this);
    Splitter->SetName("Splitter");
    Panel = new TPanel(this);
    Panel->SetName("Panel");
    Panel->SetParent(this);
    Panel->SetAlign(alLeft);
    Panel->SetWidth(200);
    Panel->SetCaption("");
    Panel->SetBevelOuter(bvNone);
    Splitter->SetParent(this);
    Splitter->SetAlign(alLeft);
    Splitter->SetLeft(Panel->Width() + 1);
    PanelPages = new TPageControl(this);
    PanelPages->SetName("PanelPages");
    PanelPages->SetParent(Panel);
    PanelPages->SetAlign(alClient);

    auto action = [this](const char* name, const std::string& caption, TNotifyEvent onExecute) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetActionList(ActionList1);
        a->OnExecute = std::move(onExecute);
        return a;
    };
    actMenu = action("actMenu", "Panel boczny", [this](TObject* s) { menuMenu(s); });
    actMenu->SetChecked(true);
    actFullScreenMode = action("actFullScreenMode", pl("Pełny ekran"),
                               [this](TObject* s) { menuFullScreen(s); });
    actFullScreenMode->SetShortCut(ShortCut(vk::F1 + 10, 0));

    auto item = [this](TMenuItem* parent, const char* name, const std::string& caption,
                       void (TMainForm::*handler)(TObject*)) {
        auto* m = new TMenuItem(this);
        if (name) m->SetName(name);
        m->SetCaption(caption);
        if (handler) m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        parent->Add(m);
        return m;
    };
    Import1 = new TMenuItem(this);
    Import1->SetName("Import1");
    Import1->SetCaption("&Importuj plik tekstowy...");
    Import1->OnClick = [this](TObject* s) { menuImport(s); };
    Plik1->Insert(Plik1->IndexOf(Koniec1) - 1, Import1);
    Widok1 = item(MainMenu1->Items(), "Widok1", "&Widok", nullptr);
    Menu1 = item(Widok1, "Menu1", "", nullptr);
    Menu1->SetAction(actMenu);
    PelnyEkran1 = item(Widok1, "PelnyEkran1", "", nullptr);
    PelnyEkran1->SetAction(actFullScreenMode);
    UkryjWyniki1 = item(Widok1, "UkryjWyniki1", "Ukryj wyniki", &TMainForm::menuHideMe);
    item(Widok1, nullptr, "-", nullptr);
    Podglad1 = item(Widok1, "Podglad1", pl("Podgląd w przeglądarce"), &TMainForm::menuBrowse);
    Skroty1 = item(Narzedzia1, "Skroty1", pl("Skróty klawiszowe..."), &TMainForm::menuShortcuts);
    if (Ustawienia1 && Narzedzia1->IndexOf(Ustawienia1) >= 0) {
        // "Ustawienia..." stays the menu's last item.
        Narzedzia1->Remove(Skroty1);
        Narzedzia1->Insert(Narzedzia1->IndexOf(Ustawienia1), Skroty1);
    }
    UstawieniaDruku1 =
        item(Plik1, "UstawieniaDruku1", "Ustawienia wydruku...", &TMainForm::menuPrintSet);
    Plik1->Remove(UstawieniaDruku1);
    Plik1->Insert(Plik1->IndexOf(Koniec1) - 1, UstawieniaDruku1);
    auto* pomoc = item(MainMenu1->Items(), "Pomoc1", "Pomo&c", nullptr);
    // Without the help file beside the program the maker's site is opened instead.
    auto* help = item(pomoc, "PomocKorvane1", "&Pomoc", &TMainForm::menuHelp);
    help->SetShortCut(ShortCut(vk::F1, 0));
    help->SetHint(SiteBase());
    OProgramie1 = item(pomoc, "OProgramie1", "O programie...", &TMainForm::menuAbout);

    Edytor->OnDragOver = [this](TObject* s, TObject* src, int x, int y, TDragState st, bool& ok) {
        EdytorDragOver(s, src, x, y, st, ok);
    };
    Edytor->OnDragDrop = [this](TObject* s, TObject* src, int x, int y) {
        EdytorDragDrop(s, src, x, y);
    };
}

// ---------------------------------------------------------------------------
// The download estimate

void TMainForm::DownloadEstimate(const std::string& path, bool fromEditor) {
    CzasPobrania(path, fromEditor);
}

void TMainForm::CzasPobrania(const std::string& fileName, bool fromEditor) {
    if (ModemName.empty()) {
        setStatus(EstimatePanel, "");
        return;
    }
    if (!FileExists(fileName)) return;
    auto parser = std::make_shared<THTMLParser>();
    if (fromEditor)
        parser->Lines.SetText(TextEditor()->Text());
    else
        parser->Lines.LoadFromFile(fileName);
    parser->Execute();
    HTMLParser = parser;
    const std::int64_t total = DownloadTotal(fileName, PageFiles(fileName, *parser));
    setStatus(EstimatePanel, DownloadEstimateText(total, ModemThroughput, ModemName));
}

// ---------------------------------------------------------------------------
// Previews

std::string TMainForm::writePreviewCopy() {
    TmwCustomEdit* e = TextEditor();
    TTabSheet* page = PageOf(e);
    const std::string hint = page ? page->Hint() : e->Hint();
    Konwersja(e);
    // The user's own file is never written by a preview.
    const std::string copy = PreviewCopyName(hint, hint == UntitledName, ProgramDir());
    ForceDirectories(ExtractFileDir(copy));
    writeScratch(copy, e);
    if (TempFiles->IndexOf(copy) < 0) TempFiles->Add(copy);
    return copy;
}

void TMainForm::menuBrowse(TObject*) {
    const std::string copy = writePreviewCopy();
    ShellOpen(copy);
}

void TMainForm::menuBrowseBrow(TObject* sender) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || item->Hint().empty()) return;
    const std::string copy = writePreviewCopy();
    // The browser gets the copy as its one argument; no shell reads it.
    ShellOpen(item->Hint(), "\"" + copy + "\"");
}

void TMainForm::PopupBrows(TObject*) {
    if (!Pliki) return;
    // The file browser keeps the selected file's full path in its first sub-item.
    if (TListItem* item = Pliki->Selected())
        if (item->SubItems()->Count())
            ShellOpen((*item->SubItems())[0], {}, {}, SW_SHOWMAXIMIZED);
}

void TMainForm::BrowsEdit(TObject*) {
    const std::string file = urls->Text();
    if (!FileExists(file)) {
        // Any other address is downloaded into a new document, the dialog unseen.
        std::unique_ptr<TformHTTP> dialog(new TformHTTP(Application));
        formHTTP = dialog.get();
        dialog->URL->SetText(file);
        dialog->Pobierz();
        return;
    }
    Otworz(file);
    ShowTabs();
    Edytor->SetVisible(true);
    SaveButton->SetEnabled(false);
    UndoButton->SetEnabled(false);
    RedoButton->SetEnabled(false);
    EdytorChange(true);
}

void TMainForm::WebBrowser1StatusTextChange(const std::string& text) {
    setStatus(1, " " + text);
}

void TMainForm::WebBrowser1TitleChange(const std::string& text, const std::string& url) {
    setStatus(5, text);
    urls->SetText(ReadableAddress(url));
}

void TMainForm::DynamicPStatusTextChange(const std::string& text) {
    setStatus(5, text);
}

// ---------------------------------------------------------------------------
// Import, settings, dialogs

void TMainForm::menuImport(TObject*) {
    TmwCustomEdit* e = TextEditor();
    OpenDialog->SetFilterIndex(3);
    struct Reset {
        TFavOpenDialog* d;
        ~Reset() { d->SetFilterIndex(1); }
    } reset{OpenDialog};
    if (!OpenDialog->Execute()) return;
    const std::string html =
        ImportAsHtml(ReadFileBytes(OpenDialog->FileName()), TextSettings().EmptyElementSlash);
    formForms->Form->SetText(html);
    e->SetSelText(formForms->Form->Text());
    formForms->Form->SetText("");
}

void TMainForm::PopupIcons(TObject* sender) {
    auto* c = dynamic_cast<TMenuItem*>(sender);
    if (!c || !Pliki) return;
    static const TViewStyle styles[] = {vsIcon, vsSmallIcon, vsList, vsReport};
    const int i = StrToIntDef(c->Hint(), -1);
    if (i >= 0 && i < 4) Pliki->SetViewStyle(styles[i]);
}

void TMainForm::SkanujSkroty() {
    if (!formSettings) return;
    formSettings->hg_schemes->SetItemIndex(formSettings->hg_schemes->Items()->IndexOf(CurrentSchemeName));
    struct Row {
        std::string caption, shortcut, name;
        int image;
    };
    std::vector<Row> rows;
    for (int i = 0; i < ActionList1->ActionCount(); ++i) {
        auto* a = dynamic_cast<TCustomAction*>(ActionList1->Actions(i));
        if (!a || a->Tag() == NoShortcutTag) continue;
        rows.push_back({ShortcutGroupPrefix(a->HelpContext()) + StripHotkey(a->Caption()),
                        ShortCutToText(a->ShortCut()), a->Name(), a->ImageIndex()});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return AnsiCompareText(a.caption, b.caption) < 0;
    });
    TListView* list = formSettings->Lista;
    list->Items()->BeginUpdate();
    list->Items()->Clear();
    for (const Row& r : rows) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(r.caption);
        item->SetImageIndex(r.image);
        item->SubItems()->Add(r.shortcut);
        item->SubItems()->Add(r.name);
    }
    list->Items()->EndUpdate();
}

void TMainForm::menuShortcuts(TObject*) {
    if (!formSettings) return;
    SkanujSkroty();
    formSettings->ShowPage(ShortcutPage);
    formSettings->ShowModal();
}

void TMainForm::menuFromWeb(TObject*) {
    std::unique_ptr<TformHTTP> dialog(new TformHTTP(Application));
    formHTTP = dialog.get();
    dialog->ShowModal();
}

void TMainForm::menuCheckForNew(TObject*) {
    std::unique_ptr<TformNewVer> dialog(new TformNewVer(Application));
    formNewVer = dialog.get();
    dialog->ShowModal();
}

void TMainForm::menuGotoKorvane(TObject* sender) {
    std::string address;
    if (auto* m = dynamic_cast<TMenuItem*>(sender)) address = m->Hint();
    if (auto* a = dynamic_cast<TCustomAction*>(sender)) address = a->Hint();
    if (!address.empty()) ShellOpen(address);
}

void TMainForm::menuAbout(TObject*) {
    std::unique_ptr<TformAbout> box(new TformAbout(Application));
    formAbout = box.get();
    box->ShowModal();
    formAbout = nullptr;
}

void TMainForm::menuPrintSet(TObject*) {
    TPrinterSetupDialog dialog(this);
    dialog.Execute();
}

void TMainForm::mnuFTP(TObject*) {}

// ---------------------------------------------------------------------------
// Layout

void TMainForm::menuMenu(TObject*) {
    const bool show = !actMenu->Checked();
    actMenu->SetChecked(show);
    // The splitter finds the panel only while it is shown.
    if (show) {
        Panel->SetVisible(true);
        Splitter->SetMaximized(false);
    } else {
        Splitter->SetMaximized(true);
        Panel->SetVisible(false);
    }
}

void TMainForm::menuFullScreen(TObject*) {
    const bool full = !actFullScreenMode->Checked();
    actFullScreenMode->SetChecked(full);
    if (full) statusShownBeforeFullScreen_ = StatusBar1->Visible();
    Uchwyt1->SetVisible(!full);
    StatusBar2->SetVisible(!full);
    StatusBar1->SetVisible(!full && statusShownBeforeFullScreen_);
    Splitter->SetMaximized(full || !actMenu->Checked());
    if (!full) {
        // Back below everything else aligned to the bottom.
        StatusBar2->SetTop(ClientHeight());
        StatusBar1->SetTop(ClientHeight() + StatusBar2->Height());
    }
}

void TMainForm::menuHideMe(TObject*) {
    dfsSplitter3->SetMaximized(true);
}

void TMainForm::EdytorDragOver(TObject*, TObject*, int, int, TDragState, bool& accept) {
    accept = true;
}

void TMainForm::EdytorDragDrop(TObject* sender, TObject*, int, int) {
    filesopen(sender);
}
