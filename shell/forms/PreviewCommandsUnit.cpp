// TMainForm's small commands beside the preview: the file list's pop-up menu
// (quick preview, rename, favourites), the external tools menu, printing of
// the active editor and the application's error handler.
#include "platform/controls/RxCtrls.h"
#include "platform/controls/ShellTree.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListView.h"
#include "shell/DocumentNames.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/Uruchamiacz.h"

#include <QTimer>


using namespace mainform;

namespace {
TMenuItem* menuItemAt(TMainForm* form, TMenuItem* parent, int index, const char* name,
                      const std::string& caption, TNotifyEvent click) {
    auto* m = new TMenuItem(form);
    m->SetName(name);
    m->SetCaption(caption);
    m->OnClick = std::move(click);
    parent->Insert(std::min(index, parent->Count()), m);
    return m;
}
} // namespace

void TMainForm::buildPreviewCommands() {
    // The file list's menu: opening and previewing first, renaming after
    // "Usuń plik", the favourites before the filters.
    TMenuItem* root = PopupMenu2->Items();
    PlikiEdytuj1 = menuItemAt(this, root, 0, "PlikiEdytuj1", "&Edytuj",
                              [this](TObject*) { filesopen(Pliki); });
    PlikiPodglad1 = menuItemAt(this, root, 1, "PlikiPodglad1", pl("&Podgląd"),
                               [this](TObject* s) { PopupBrows(s); });
    PlikiSzybkiPodglad1 = menuItemAt(this, root, 2, "PlikiSzybkiPodglad1", pl("Szybki podgląd"),
                                     [this](TObject* s) { PopupFastBrow(s); });
    PlikiLink1 = menuItemAt(this, root, 3, "PlikiLink1", "Wstaw jako link",
                            [this](TObject* s) { PopupInsAsLink(s); });
    menuItemAt(this, root, 4, "PlikiSep1", "-", nullptr);
    PlikiZmienNazwe1 = menuItemAt(this, root, root->IndexOf(UsunPlik1) + 1, "PlikiZmienNazwe1",
                                  pl("Zmień nazwę"), [this](TObject* s) { menuRenameFile(s); });
    PlikiUlubione1 =
        menuItemAt(this, root, root->IndexOf(PlikiZmienNazwe1) + 1, "PlikiUlubione1",
                   pl("Dodaj bieżący do ulubionych"), [this](TObject* s) { addfavourite(s); });
    PopupMenu2->OnPopup = [this](TObject* s) { PopupMenu2Popup(s); };

    // Above the favourite folders themselves, which the list appends.
    DodajUlubiony1 =
        menuItemAt(this, Ulubionefoldery1, 0, "DodajUlubiony1", "Dodaj folder do ulubionych",
                   [this](TObject* s) { addfavourite(s); });
    DodajUlubiony1->SetShortCut(ShortCut(vk::F1 + 8, TShiftState{}));
    menuItemAt(this, Ulubionefoldery1, 1, "UlubioneSep1", "-", nullptr);
    MRUManager3->UpdateRecentMenu();

    actPrint = new TAction(this);
    actPrint->SetName("actPrint");
    actPrint->SetCaption("&Drukuj");
    actPrint->SetActionList(ActionList1);
    actPrint->OnExecute = [this](TObject* s) { menuPrint(s); };
    const int setup = Plik1->IndexOf(UstawieniaDruku1);
    Drukuj1 = menuItemAt(this, Plik1, setup >= 0 ? setup : Plik1->IndexOf(Koniec1) - 1, "Drukuj1",
                         "&Drukuj", nullptr);
    Drukuj1->SetAction(actPrint);

    // The external tools drop down from the tools toolbar.
    ToolsButton = new TToolbarButton97(this);
    ToolsButton->SetName("ToolsButton");
    ToolsButton->SetParent(Narzedzia);
    ToolsButton->SetCaption(pl("Narzędzia"));
    ToolsButton->SetHint(pl("Narzędzia"));
    ToolsButton->SetWidth(ToolsButton->PreferredSize().X + 20);
    ToolsButton->SetDropdownMenu(PopupMenu8);
    ToolsButton->SetDropdownAlways(true);

    // The two course pages, from the help menu.
    if (auto* help = dynamic_cast<TMenuItem*>(FindComponent("Pomoc1"))) {
        // After "Pomoc", which heads the menu.
        int at = help->IndexOf(dynamic_cast<TMenuItem*>(FindComponent("PomocKorvane1"))) + 1;
        for (auto [name, action] :
             {std::pair{"KursHTML1", actTutorialHTML}, {"KursJavaScript1", actTutorialJava}}) {
            TMenuItem* m = menuItemAt(this, help, at++, name, action->Caption(), nullptr);
            m->SetAction(action);
        }
        menuItemAt(this, help, at, "KursySep1", "-", nullptr);
    }

    if (Application)
        Application->OnException = [this](TObject* s, const Exception& e) { Exceptia(s, e); };
}

// ---------------------------------------------------------------------------
// The file list's pop-up menu

void TMainForm::PopupMenu2Popup(TObject*) {
    TListItem* selected = Pliki->Selected();
    for (TMenuItem* m : {PlikiEdytuj1, PlikiPodglad1, PlikiSzybkiPodglad1, PlikiLink1, UsunPlik1,
                         Prop1, KonwersjaPliki1, Weryfikacja1, PlikiZmienNazwe1})
        if (m) m->SetEnabled(selected != nullptr);
    if (!selected) return;
    // Pictures are inserted into documents, never edited as text.
    const std::string ext = LowerCase(ExtractFileExt(selected->Caption()));
    if (ext == ".jpeg" || ext == ".jpg" || ext == ".gif") PlikiEdytuj1->SetEnabled(false);
}

void TMainForm::PopupFastBrow(TObject*) {
    TListItem* it = Pliki->Selected();
    if (!it || !it->SubItems()->Count()) return;
    openAddress((*it->SubItems())[0]);
    Pasekglowny();
}

void TMainForm::menuRenameFile(TObject*) {
    // The rename itself happens when the edit ends (PlikiEdited).
    if (TListItem* it = Pliki->Selected()) Pliki->EditCaption(it);
}

void TMainForm::addfavourite(TObject*) {
    const std::string folder = Katalogi->Directory();
    if (!folder.empty()) MRUManager3->Add(folder);
}

// ---------------------------------------------------------------------------
// Printing and errors

void TMainForm::menuPrint(TObject*) {
    TmwCustomEdit* e = TextEditor();
    TmwPrintOptions o;
    o.SelectedOnly = e->SelAvail();
    o.Highlighted = e->HighLighter() != nullptr;
    o.WrapLongLines = false;
    o.IgnoreColors = false;
    o.Copies = 1;
    o.MarginUnits = muThousandthsOfInches;
    o.MarginLeft = o.MarginTop = o.MarginRight = o.MarginBottom = 500;
    o.FromPage = o.ToPage = 0;
    o.Title = e->Hint();
    o.Header = {{pl("Tytuł: $title$"), taCenter},
                {"Data i czas: $time$ $date$", taLeftJustify},
                {"", taLeftJustify}};
    o.Footer = {{"", taLeftJustify}, {"Strona $pagenum$", taCenter}};
    try {
        e->Print(o);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& err) {
        Application->MessageBox(err.Message() + ".", ErrorCaption, MB_OK | MB_ICONERROR);
    }
}

void TMainForm::Exceptia(TObject*, const Exception& e) {
    // Commands tell their own failures; what reaches here goes to the log only.
    if (Application) Application->ShowException(e);
}

void TMainForm::PopupMenu8Popup(TObject*) {
    TMenuItem* root = PopupMenu8->Items();
    while (root->Count()) {
        TMenuItem* old = root->Items(0);
        root->Remove(old);
        delete old;
    }
    auto add = [&](const std::string& name, const std::string& caption, const std::string& hint) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->SetHint(hint);
        root->Add(m);
        return m;
    };
    TListView* list = formSettings ? formSettings->BrowserList : nullptr;
    for (int i = 0; list && i < list->Items()->Count(); ++i) {
        TListItem* row = list->Items()->Item(i);
        const std::string program = row->SubItems()->Count() ? (*row->SubItems())[0] : "";
        add("Browser" + std::to_string(i), row->Caption(), program)->OnClick = [this](TObject* s) {
            ToolClick(s);
        };
    }
    add("AddToolSep11", "-", "");
    add("AddTool11", pl("Dodaj..."), pl("Dodaj narzędzie"))->OnClick = [this](TObject* s) {
        AddToolClick(s);
    };
}

void TMainForm::ToolClick(TObject* sender) {
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || item->Hint().empty()) return;
    // The document's own path as one argument; an untitled one gives an empty one.
    const std::string path = StatusBar1->Panels()->Items(2)->Text();
    ShellOpen(item->Hint(), "\"" + (path == UntitledName ? std::string() : path) + "\"");
}

void TMainForm::AddToolClick(TObject*) {
    if (!formSettings) return;
    SkanujSkroty();
    auto* page = dynamic_cast<TTabSheet*>(formSettings->BrowserList->Parent());
    if (page) formSettings->ShowPage(page->PageIndex());
    formSettings->ShowModal();
}
