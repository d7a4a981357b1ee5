// TMainForm's external tools menu: one item per row of the settings' tool
// list, each running its program on the active document's path.
#include "platform/vcl/ListView.h"
#include "shell/DocumentNames.h"
#include "shell/Uruchamiacz.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/SettingsUnit.h"

using namespace mainform;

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
