// Small commands around documents and the preview: a new document from the
// empty work area, the page templates, the previous document, selecting the
// tag at the caret, repairing backslashes, the preview's size and address, the
// speller's language and the editor-margin buttons.
#include "platform/os/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/WebBrowser.h"
#include "shell/forms/EditorText.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/forms/SpellChecker.h"
#include "shell/Uruchamiacz.h"
#include "workspace/EditorCommands.h"

using namespace mainform;

void TMainForm::buildDocumentCommands() {
    EditorPanel->SetCaption(pl("Kliknij dwukrotnie by otworzyć Nowy Dokument"));
    EditorPanel->OnDblClick = [this](TObject* s) { NewDoc(s); };

    Templates = new TPopupMenu(this);
    Templates->SetName("Templates");
    Templates->OnPopup = [this](TObject* s) { TemplatesPopup(s); };
    NewButton->SetDropdownMenu(Templates);
    NewButton->SetDropdownArrow(true);

    auto action = [this](const char* name, const std::string& caption, const char* category,
                         TNotifyEvent run) {
        auto* a = new TAction(this);
        a->SetName(name);
        a->SetCaption(caption);
        a->SetCategory(category);
        a->SetHelpContext(1);
        a->SetActionList(ActionList1);
        a->OnExecute = std::move(run);
        return a;
    };
    actPrevDocument = action("actPrevDocument", "Poprzedni dokument", "Okno",
                             [this](TObject* s) { menuPrevDocument(s); });
    actSelectTag = action("actSelectTag", pl("Zaznacz bieżący znacznik"), "Edycja",
                          [this](TObject* s) { actSelectTagExecute(s); });
    actRepairLinks = action("actRepairLinks", pl("Napraw odnośniki"), "Szukaj",
                            [this](TObject* s) { actRepairLinksExecute(s); });

    auto radio = [this](TPopupMenu* menu, const char* name, const std::string& caption, int tag,
                        int helpContext, const char* hint, bool checked,
                        void (TMainForm::*handler)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->SetTag(tag);
        m->SetHelpContext(helpContext);
        if (hint) m->SetHint(hint);
        m->SetRadioItem(true);
        m->SetGroupIndex(1);
        m->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
        menu->Items()->Add(m);
        m->SetChecked(checked);
        return m;
    };
    PopupMenu19 = new TPopupMenu(this);
    PopupMenu19->SetName("PopupMenu19");
    Dopasujdookna1 = radio(PopupMenu19, "Dopasujdookna1", "Dopasuj do okna", 0, 0, nullptr, true,
                           &TMainForm::BrowsFitToWindow);
    N640x4801 = radio(PopupMenu19, "N640x4801", "640 x 480", 480, 640, nullptr, false,
                      &TMainForm::BrowsResChange);
    N800x6001 = radio(PopupMenu19, "N800x6001", "800 x 600", 600, 800, nullptr, false,
                      &TMainForm::BrowsResChange);
    N10241 = radio(PopupMenu19, "N10241", "1024 x 768", 768, 1024, nullptr, false,
                   &TMainForm::BrowsResChange);
    PopupMenu20 = new TPopupMenu(this);
    PopupMenu20->SetName("PopupMenu20");
    AngielskiStanyZjednoczone1 =
        radio(PopupMenu20, "AngielskiStanyZjednoczone1", "Angielski (Stany Zjednoczone)", 0, 0,
              "$00000409", false, &TMainForm::ChangeLanguage);
    Polski1 = radio(PopupMenu20, "Polski1", "Polski", 0, 0, "$00000415", true,
                    &TMainForm::ChangeLanguage);

    // The toolbar "Narzedzia" with the spell-check button and its languages.
    auto* tools = dynamic_cast<TToolbar97*>(FindComponent("Narzedzia"));
    if (!tools) {
        tools = new TToolbar97(this);
        tools->SetName("Narzedzia");
        tools->SetCaption(pl("Narzędzia"));
        tools->SetDockedTo(Uchwyt1);
        tools->SetImages(actImgList);
    }
    ToolbarButton9738 = new TToolbarButton97(this);
    ToolbarButton9738->SetName("ToolbarButton9738");
    ToolbarButton9738->SetParent(tools);
    ToolbarButton9738->SetBounds(0, 0, 40, 22);
    ToolbarButton9738->SetCaption("ABC");
    ToolbarButton9738->SetHint(actSpellCheck->Caption());
    ToolbarButton9738->SetDropdownMenu(PopupMenu20);
    ToolbarButton9738->SetDropdownArrow(true);
    ToolbarButton9738->OnClick = [this](TObject*) { actSpellCheck->Execute(); };

    // The margin buttons made with the settings' targets.
    ToolbarButton9764->SetHint(pl("Pokaż/ukryj linię"));
    ToolbarButton9765->SetHint("Numeracja linii");
    ToolbarButton9764->OnClick = [this](TObject* s) { menuEdit(s); };
    ToolbarButton9765->OnClick = [this](TObject* s) { menuEdit(s); };

    // The preview's address box; the browser itself is made on first use.
    WebBrowser1 = nullptr;
    urls = new TComboBox(this);
    urls->SetName("urls");
    urls->SetParent(FindComponent("PreviewSheet")
                        ? static_cast<TWinControl*>(FindComponent("PreviewSheet"))
                        : this);
    urls->SetAlign(alTop);
    for (const char* u : {"http://www.w3.org/", "http://validator.w3.org/",
                          "http://www.debian.org/", "http://www.kernel.org/"})
        urls->Items()->Add(u);
    urls->OnClick = [this](TObject* s) { urlsClick(s); };
}

namespace {

TWebBrowser* previewBrowser(TMainForm* form) {
    if (!form->WebBrowser1) {
        auto* b = new TWebBrowser(form);
        b->SetName("WebBrowser1");
        auto* sheet = dynamic_cast<TWinControl*>(form->FindComponent("PreviewSheet"));
        b->SetParent(sheet ? sheet : form);
        b->SetAlign(form->Dopasujdookna1->Checked() ? alClient : alNone);
        form->WebBrowser1 = b;
    }
    return form->WebBrowser1;
}

} // namespace

void TMainForm::NewDoc(TObject* sender) {
    if (Edytor->PageCount() == 0) menuTemplate(sender);
}

void TMainForm::TemplatesPopup(TObject*) {
    Templates->Items()->Clear();
    const auto files = edcmds::TemplateFiles(ProgramDir() + "Templates");
    for (size_t i = 0; i < files.size(); ++i) {
        auto* m = new TMenuItem(this);
        m->SetName("SzablonNr" + IntToStr(int64_t(i)));
        m->SetCaption(ChangeFileExt(files[i], ""));
        m->SetHint(files[i]);
        m->OnClick = [this](TObject* s) { OpenTemplateName(s); };
        Templates->Items()->Add(m);
    }
}

void TMainForm::OpenTemplateName(TObject* sender) {
    auto* m = dynamic_cast<TMenuItem*>(sender);
    if (!m) return;
    Otworz(ProgramDir() + "Templates/" + m->Hint(), true);
    ShowTabs();
}

void TMainForm::menuPrevDocument(TObject*) {
    const int count = Edytor->PageCount();
    if (count <= 1) return;
    const int i = Edytor->ActivePageIndex();
    Edytor->SetActivePageIndex(i <= 0 ? count - 1 : i - 1);
    EdytorChange(true);
}

void TMainForm::actSelectTagExecute(TObject*) {
    TmwCustomEdit* e = TextEditor();
    TEditorTextOf text(e);
    if (GetTagNameAtCaret(0, &text).empty()) return;
    e->SetSelStart(GetTagBounds(&text, e->SelEnd()).Start);
    e->SetSelEnd(GetTagBounds(&text, e->SelEnd()).End);
}

void TMainForm::actRepairLinksExecute(TObject*) {
    TmwCustomEdit* e = TextEditor();
    const std::string text = e->Text();
    const std::string repaired = BackslashToSlash(text);
    if (repaired != text) ReplaceWholeText(e, repaired);
}

void TMainForm::BrowsFitToWindow(TObject*) {
    Dopasujdookna1->SetChecked(true);
    previewBrowser(this)->SetAlign(alClient);
}

void TMainForm::BrowsResChange(TObject* sender) {
    auto* m = dynamic_cast<TMenuItem*>(sender);
    if (!m) return;
    m->SetChecked(true);
    TWebBrowser* b = previewBrowser(this);
    b->SetAlign(alNone);
    b->SetBounds(b->Left(), b->Top(), m->HelpContext(), m->Tag());
}

void TMainForm::urlsClick(TObject*) {
    previewBrowser(this)->Navigate(urls->Text());
}

void TMainForm::ChangeLanguage(TObject* sender) {
    auto* m = dynamic_cast<TMenuItem*>(sender);
    if (!m) return;
    m->SetChecked(true);
    SpellerLanguage = edcmds::LanguageFromHint(m->Hint());
    SpellChecker1->SetLanguage(SpellerLanguage);
}

void TMainForm::menuEdit(TObject*) {
    // The settings boxes are what the editors read.
    if (formSettings) {
        formSettings->CheckBox9->SetChecked(ToolbarButton9765->Down());
        formSettings->CheckBox10->SetChecked(ToolbarButton9764->Down());
    }
    Pasekglowny();
    ZmianyInterfejsu();
}
