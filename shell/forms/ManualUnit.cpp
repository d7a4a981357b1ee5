// The context manual: the reference page for what stands at the caret, from a
// compiled help file or a folder of pages under "Manuals/", shown in the
// manual window tbManual with the compiled file's table of contents.
#include "platform/os/Paths.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/ChmFile.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"
#include "workspace/EditorCommands.h"

using namespace mainform;

namespace {

TListBox* contentsList(TMainForm* form) {
    return dynamic_cast<TListBox*>(form->FindComponent("ManualContents"));
}

TWebBrowser* manualBrowser(TMainForm* form) {
    form->ManualWindow();
    return form->wbManual;
}

// While the list is filled its selection changes are no clicks.
bool fillingContents = false;

// The contents' topics by row, for the list's clicks.
std::vector<std::string>& contentsUrls() {
    static std::vector<std::string> urls;
    return urls;
}

void showManual(TMainForm* form, const std::string& target) {
    manualBrowser(form)->Navigate(target);
    form->ManualWindow()->SetVisible(true);
}

} // namespace

void TMainForm::buildManual() {
    actRunManual = new TAction(this);
    actRunManual->SetName("actRunManual");
    actRunManual->SetCaption("Uruchom manual");
    actRunManual->SetCategory("Pomoc");
    actRunManual->SetHelpContext(1);
    actRunManual->SetActionList(ActionList1);
    actRunManual->OnExecute = [this](TObject* s) { actRunManualExecute(s); };
    hideManual = [this] {
        if (auto* w = dynamic_cast<TControl*>(FindComponent("tbManual"))) w->SetVisible(false);
    };
}

TToolWindow97* TMainForm::ManualWindow() {
    auto* window = dynamic_cast<TToolWindow97*>(FindComponent("tbManual"));
    if (!window) {
        window = new TToolWindow97(this);
        window->SetName("tbManual");
        window->SetCaption(pl("Podręcznik"));
        window->SetVisible(false);
        window->SetParent(this);
        window->SetClientAreaWidth(720);
        window->SetClientAreaHeight(480);
    }
    if (ManualHome) return window;
    auto* bar = new TPanel(this);
    bar->SetName("ManualBar");
    bar->SetParent(window);
    bar->SetAlign(alTop);
    bar->SetHeight(26);
    bar->SetCaption("");
    bar->SetBevelOuter(bvNone);
    auto button = [this, bar](const char* name, const std::string& caption, int left, int width,
                              void (TMainForm::*handler)(TObject*)) {
        auto* b = new TToolbarButton97(this);
        b->SetName(name);
        b->SetParent(bar);
        b->SetBounds(left, 2, width, 22);
        b->SetCaption(caption);
        b->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        return b;
    };
    ManualBack = button("ManualBack", "Wstecz", 2, 60, &TMainForm::WbManualBack);
    ManualForward = button("ManualForward", "Dalej", 64, 60, &TMainForm::WbManualForward);
    ManualHome =
        button("ManualHome", pl("Strona główna kursu"), 126, 130, &TMainForm::WbManualGoHome);
    auto* contents = new TListBox(this);
    contents->SetName("ManualContents");
    contents->SetParent(window);
    contents->SetAlign(alLeft);
    contents->SetWidth(200);
    contents->SetVisible(false);
    // The mouse, not the current row: showing the list makes a row current.
    contents->OnMouseUp = [this, contents](TObject*, TMouseButton, TShiftState, int, int) {
        if (fillingContents) return;
        const int i = contents->ItemIndex();
        if (i >= 0 && size_t(i) < contentsUrls().size() && !contentsUrls()[size_t(i)].empty())
            manualBrowser(this)->Navigate(contentsUrls()[size_t(i)]);
    };
    auto* browser = new TWebBrowser(this);
    browser->SetName("wbManual");
    browser->SetParent(window);
    browser->SetAlign(alClient);
    wbManual = browser;
    return window;
}

void TMainForm::actRunManualExecute(TObject*) {
    TmwCustomEdit* e = TextEditor();
    TEditorTextOf text(e);
    const std::string all = e->Text();
    const int position = e->SelStart();
    const bool inPHP = IsInsideBlock("<?", "?>", all, position);
    const bool inScript = IsInsideBlock("<script", "</script>", all, position);
    const std::string tag = GetTagNameAtCaret(0, &text);
    if (tag.empty() && !inPHP && !inScript) return;

    edcmds::TManualContext context = edcmds::TManualContext::HTML;
    std::string word;
    if (inScript) {
        context = edcmds::TManualContext::Script;
        word = WordAtCaret(true);
    } else if (inPHP) {
        context = edcmds::TManualContext::PHP;
        word = WordAtCaret(false);
    } else if (tag == "!--" &&
               GetPrevTagName(&text, std::max(1, GetTagBounds(&text, position).Start - 1)) ==
                   "STYLE") {
        context = edcmds::TManualContext::StyleComment;
        word = WordAtCaret(false);
    } else {
        word = AnsiLowerCase(tag);
    }
    const std::string notFound = "Nie odnaleziono \"" + word + pl("\" w manualu!");
    const auto choice = edcmds::ManualChoiceFor(context, word, word);
    if (!choice) {
        if (!word.empty()) Application->MessageBox(notFound, "Uwaga", MB_ICONINFORMATION);
        return;
    }
    ManualWindow();
    ManualHome->SetHint(ProgramDir() + choice->Home);
    TListBox* contents = contentsList(this);

    const std::string compiled = choice->Compiled.empty() ? "" : ProgramDir() + choice->Compiled;
    if (!compiled.empty() && FileExists(compiled)) {
        auto chm = TChmFile::Open(compiled);
        if (!chm || !chm->Exists(choice->Topic)) {
            Application->MessageBox(notFound, "Uwaga", MB_ICONINFORMATION);
            return;
        }
        ManualHome->SetHint(ChmTopicUrl(compiled, choice->Home.substr(choice->Folder.size())));
        fillingContents = true;
        contents->Items()->Clear();
        contentsUrls().clear();
        for (const auto& entry : chm->Contents()) {
            contents->Items()->Add(std::string(size_t(entry.Depth) * 2, ' ') +
                                   fromQt(QString::fromUtf8(entry.Name.c_str())));
            contentsUrls().push_back(entry.Local.empty() ? "" : ChmTopicUrl(compiled, entry.Local));
        }
        contents->SetItemIndex(-1);
        fillingContents = false;
        contents->SetVisible(true);
        showManual(this, ChmTopicUrl(compiled, choice->Topic));
        return;
    }
    const std::string folder = ProgramDir() + choice->Folder;
    if (DirectoryExists(folder)) {
        const std::string page = folder + choice->Topic;
        if (!FileExists(page)) {
            Application->MessageBox(notFound, "Uwaga", MB_ICONINFORMATION);
            return;
        }
        contents->SetVisible(false);
        showManual(this, page);
        return;
    }
    Application->MessageBox(pl("Manual nie jest zainstalowany. Można go pobrać ze strony "
                               "producenta programu i umieścić w folderze Manuals."),
                            "Uwaga", MB_ICONINFORMATION);
}

void TMainForm::WbManualBack(TObject*) {
    if (wbManual && wbManual->CanGoBack()) wbManual->GoBack();
}

void TMainForm::WbManualForward(TObject*) {
    if (wbManual && wbManual->CanGoForward()) wbManual->GoForward();
}

void TMainForm::WbManualGoHome(TObject*) {
    if (ManualHome && !ManualHome->Hint().empty())
        manualBrowser(this)->Navigate(ManualHome->Hint());
}
