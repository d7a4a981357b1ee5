// TMainForm's preview page "Podgląd": the browser WebBrowser1 with its
// toolbar and address box, the preview of the active document (a copy of the
// converted text, the document itself, or its address on a mapped server),
// and the deletion of the copies when the user leaves the page.
#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListView.h"
#include "platform/web/WebBrowser.h"
#include "shell/DocumentNames.h"
#include "shell/StartUp.h"
#include "shell/controls/RFlatEdit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "workspace/WebAddresses.h"

using namespace mainform;

namespace {
constexpr int PreviewPage = 1;
constexpr int MappingGroup = 656;
constexpr int PathPanel = 2;
constexpr int ModifiedImage = 1;
const char* const CourseHTML = "https://developer.mozilla.org/pl/docs/Learn/HTML";
const char* const CourseJavaScript = "https://developer.mozilla.org/pl/docs/Learn/JavaScript";
} // namespace

void TMainForm::buildPreview() {
    UchwytBrowse = new TDock97(this);
    UchwytBrowse->SetName("UchwytBrowse");
    UchwytBrowse->SetParent(PreviewSheet);
    UchwytBrowse->SetAlign(alTop);
    UchwytBrowse->OnRequestDock = [this](TObject* s, TCustomToolWindow97* b, bool& ok) {
        UchwytMiniRequestDock(s, b, ok);
    };
    BrowseBar = new TToolbar97(this);
    BrowseBar->SetName("BrowseBar");
    BrowseBar->SetCaption(pl("Podgląd"));
    // A panel's own bar: it stays in its dock and wraps when the page is narrow.
    BrowseBar->SetTag(20);
    BrowseBar->SetDragHandleStyle(dhNone);
    BrowseBar->SetFullSize(true);
    BrowseBar->SetDockedTo(UchwytBrowse);
    auto button = [this](const char* name, const std::string& caption, TNotifyEvent onClick) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(BrowseBar);
        b->SetBounds(0, 0, 64, 22);
        b->SetCaption(caption);
        b->SetHint(caption);
        b->OnClick = std::move(onClick);
        return b;
    };
    BrowsBackButton = button("BrowsBackButton", "Wstecz", [this](TObject* s) { BrowsBack(s); });
    BrowsNextButton = button("BrowsNextButton", "Dalej", [this](TObject* s) { BrowsNext(s); });
    BrowsRefreshButton =
        button("BrowsRefreshButton", pl("Odśwież"), [this](TObject* s) { BrowsRefresh(s); });
    BrowsStopButton = button("BrowsStopButton", "Stop", [this](TObject* s) { BrowsStop(s); });
    BrowsOpenButton =
        button("BrowsOpenButton", pl("Otwórz..."), [this](TObject* s) { BrowsOpen(s); });
    // Its drop-down of sizes belongs to the editor commands.
    BrowserSizeButton = button("BrowserSizeButton", pl("Rozmiar przeglądarki"), nullptr);
    BrowserSizeButton->SetWidth(130);
    urls = new TRFlatComboBox(this);
    urls->SetName("urls");
    urls->SetParent(BrowseBar);
    urls->SetBounds(0, 0, 320, 21);
    urls->SetHint("URL");
    for (const char* a : {"http://localhost/", "https://www.w3.org/", "https://validator.w3.org/",
                          "https://developer.mozilla.org/pl/"})
        urls->Items()->Add(a);
    urls->SetText("");
    urls->OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) {
        urlClick(s, key, shift);
    };
    btnMapowanie = button("btnMapowanie", "", nullptr);
    btnMapowanie->SetCaption("Mapowanie");
    btnMapowanie->SetHint(pl("Mapowanie podglądu"));
    btnMapowanie->SetWidth(80);
    btnMapowanie->SetGroupIndex(MappingGroup);
    btnMapowanie->SetAllowAllUp(true);
    btnMapowanie->SetDown(true);

    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName("ProgressBar1");
    ProgressBar1->SetParent(PreviewSheet);
    ProgressBar1->SetAlign(alBottom);
    ProgressBar1->SetHeight(12);
    WebBrowser1 = new TWebBrowser(this);
    WebBrowser1->SetName("WebBrowser1");
    WebBrowser1->SetParent(PreviewSheet);
    WebBrowser1->SetAlign(alClient);
    WebBrowser1->OnStatusTextChange = [this](TObject*, const std::string& t) {
        WebBrowser1StatusTextChange(t);
    };
    WebBrowser1->OnTitleChange = [this](TObject*, const std::string& t) {
        WebBrowser1TitleChange(t, WebBrowser1->LocationURL());
    };
    WebBrowser1->OnProgressChange = [this](TObject*, int p, int max) {
        WebBrowser1ProgressChange(p, max);
    };
    ToggleTimer = new TTimer(this);
    ToggleTimer->SetName("ToggleTimer");
    ToggleTimer->SetEnabled(false);
    ToggleTimer->SetInterval(250);
    ToggleTimer->OnTimer = [this](TObject* s) { ToggleTimerTimer(s); };

    PageControl1->OnChanging = [this](TObject* s, bool& allow) {
        const int to = PageControl1->RequestedPageIndex();
        if (to >= 0) PageControl1Changing(s, to, allow);
    };

    auto action = [this](const char* name, const std::string& caption, const char* hint,
                         TNotifyEvent onExecute) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetHint(hint);
        a->SetActionList(ActionList1);
        a->OnExecute = std::move(onExecute);
        return a;
    };
    actTutorialHTML = action("actTutorialHTML", pl("Kurs języka &HTML"), CourseHTML,
                             [this](TObject* s) { menuKursHTML(s); });
    PopupMenu8 = new TPopupMenu(this);
    PopupMenu8->SetName("PopupMenu8");
    PopupMenu8->OnPopup = [this](TObject* s) { PopupMenu8Popup(s); };
    actTutorialJava = action("actTutorialJava", "Kurs &JavaScript", CourseJavaScript,
                             [this](TObject* s) { menuKursJavaScript(s); });
}

void TMainForm::PageControl1Changing() {
    bool allow = true;
    PageControl1Changing(PageControl1, PageControl1->ActivePageIndex(), allow);
}

void TMainForm::PageControl1Changing(TObject*, int newIndex, bool& allowChange) {
    allowChange = true;
    if (!Edytor->PageCount()) return;
    Pasekglowny();
    ZmianyInterfejsu();
    urls->SetHint("");
    if (newIndex == PreviewPage) {
        ToggleTimer->SetEnabled(true);
        return;
    }
    EdytorChange(true);
    if (!WebBrowser1->LocationURL().empty()) WebBrowser1->Navigate("about:blank");
    ClearTempList();
}

void TMainForm::ToggleTimerTimer(TObject*) {
    ToggleTimer->SetEnabled(false);
    TogglePageCtrl(WebBrowser1);
}

void TMainForm::TogglePageCtrl(TWebBrowser* browser) {
    TmwCustomEdit* e = TextEditor();
    TTabSheet* page = PageOf(e);
    Konwersja(e);
    const std::string path = StatusBar1->Panels()->Items(PathPanel)->Text();
    std::vector<TServerMapping> rows;
    if (formSettings)
        for (int i = 0; i < formSettings->MapServers->Items()->Count(); ++i) {
            TListItem* row = formSettings->MapServers->Items()->Item(i);
            rows.push_back({row->Caption(),
                            row->SubItems()->Count() ? (*row->SubItems())[0] : std::string()});
        }
    const bool modified = page && page->ImageIndex() == ModifiedImage;
    const TPreviewTarget t = PreviewTarget(path, path == UntitledName, modified, rows,
                                           btnMapowanie->Down(), ProgramDir());
    if (t.Mapped) urls->SetHint(t.Address);
    if (!t.Copy.empty()) {
        // Recorded before the write, so a copy half made is still deleted.
        TempFiles->Add(t.Copy);
        urls->SetHint(t.Copy);
        ForceDirectories(ExtractFileDir(t.Copy));
        writeScratch(t.Copy, e);
    }
    urls->SetText(t.Address);
    if (SameLocation(t.Address, browser->LocationURL()))
        browser->Refresh();
    else
        browser->Navigate(t.Address);
}

void TMainForm::ClearTempList() {
    ::ClearTempList(*TempFiles);
}

void TMainForm::DeleteLastPreview() {
    // Only a copy of ours: never a mapped address or the document itself.
    const std::string last = urls->Hint();
    if (last.empty() || TempFiles->IndexOf(last) < 0) return;
    if (FileExists(last)) DeleteFile(last);
}

void TMainForm::WebBrowser1ProgressChange(int progress, int progressMax) {
    ProgressBar1->SetMax(progressMax);
    ProgressBar1->SetPosition(progress);
}

// ---------------------------------------------------------------------------
// The preview toolbar and address box

namespace {
// The browser's own errors (no page to go back to, ...) mean nothing to the user.
template <class Fn> void ignoringErrors(Fn fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}
} // namespace

void TMainForm::BrowsBack(TObject*) {
    ignoringErrors([this] { WebBrowser1->GoBack(); });
}
void TMainForm::BrowsNext(TObject*) {
    ignoringErrors([this] { WebBrowser1->GoForward(); });
}
void TMainForm::BrowsRefresh(TObject*) {
    ignoringErrors([this] { WebBrowser1->Refresh(); });
}
void TMainForm::BrowsStop(TObject*) {
    ignoringErrors([this] { WebBrowser1->Stop(); });
}

void TMainForm::openAddress(const std::string& address) {
    urls->SetText(address);
    uint16_t enter = 13;
    urlClick(urls, enter, {});
}

void TMainForm::BrowsOpen(TObject*) {
    if (!OpenDialog->Execute()) return;
    openAddress(OpenDialog->FileName());
}

void TMainForm::urlClick(TObject*, uint16_t& key, TShiftState) {
    if (key == 13) WebBrowser1->Navigate(urls->Text());
    // To the preview page without its page-change check.
    auto changing = std::move(PageControl1->OnChanging);
    PageControl1->OnChanging = nullptr;
    PageControl1->SetActivePageIndex(PreviewPage);
    PageControl1->OnChanging = std::move(changing);
}

void TMainForm::menuKursHTML(TObject*) {
    openAddress(CourseHTML);
}

void TMainForm::menuKursJavaScript(TObject*) {
    openAddress(CourseJavaScript);
}

void TMainForm::UchwytMiniRequestDock(TObject*, TCustomToolWindow97* bar, bool& accept) {
    accept = false;
    if (bar && bar == Toolbar974) throw EAbort();
}
