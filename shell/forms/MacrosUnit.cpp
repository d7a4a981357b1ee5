// The macros menu PopupMenu25 and the handlers that menu items and toolbar
// buttons made by scripts are bound to.
#include "platform/os/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "script/bindings/HalComp.h"
#include "shell/controls/myToolBarButton.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"
#include "workspace/CompresUnit.h"
#include "workspace/Macros.h"

using namespace mainform;

namespace {

std::string formsFolder() {
    return ProgramDir() + "Plugins/Forms/";
}
std::string scriptsFolder() {
    return ProgramDir() + "Settings/Scripts/";
}

} // namespace

void TMainForm::MakraLoad() {
    if (!PopupMenu25) return;
    TMenuItem* root = PopupMenu25->Items();
    root->Clear();
    auto add = [this, root](const std::string& name, const std::string& caption,
                            const std::string& hint, int image, TNotifyEvent click) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(caption);
        m->SetHint(hint);
        if (image >= 0) m->SetImageIndex(image);
        m->OnClick = std::move(click);
        root->Add(m);
    };
    int n = 0;
    for (const std::string& f : ListFilesWithExt(formsFolder(), ".dfm"))
        add("DostepneMakra" + std::to_string(n++), ChangeFileExt(f, ""), f, 86,
            [this](TObject* s) { OpenFormFL(s); });
    add("Sep99", "-", "", -1, nullptr);
    n = 0;
    for (const std::string& f : ListPackedScripts(scriptsFolder()))
        add("SkyptyDoKompN" + std::to_string(n++), ChangeFileExt(f, ""), f, 85,
            [this](TObject* s) { ExecuteScriptFL(s); });
    add("Sep19", "-", "", -1, nullptr);
    add("DodajMakro", "Dodaj makro", "Dodaj makro", 87, [this](TObject* s) { AddMacro(s); });
}

void TMainForm::PopupMenu25Popup(TObject*) {
    MakraLoad();
}

void TMainForm::AddMacro(TObject*) {
    const std::string filter = OpenDialog->Filter();
    const int index = OpenDialog->FilterIndex();
    try {
        OpenDialog->SetFilter("Pliki MAKR (*.dfm)|*.dfm");
        OpenDialog->SetFilterIndex(1);
        if (OpenDialog->Execute()) {
            const std::string file = OpenDialog->FileName();
            std::string name = ChangeFileExt(ExtractFileName(file), "");
            if (InputQuery("Nazwa makra", pl("Podaj nazwę makra"), name) && !name.empty()) {
                ForceDirectories(formsFolder());
                AddScriptForm(file, formsFolder(), name);
            }
        }
    } catch (...) {
        OpenDialog->SetFilter(filter);
        OpenDialog->SetFilterIndex(index);
        throw;
    }
    OpenDialog->SetFilter(filter);
    OpenDialog->SetFilterIndex(index);
    MakraLoad();
}

void TMainForm::OpenFormFL(TObject* sender) {
    if (auto* item = dynamic_cast<TMenuItem*>(sender)) RunFormModal(formsFolder() + item->Hint());
}

void TMainForm::OpenButtonMacro(TObject* sender) {
    if (auto* b = dynamic_cast<TmyToolBarButton*>(sender)) RunFormModal(b->TagName());
}

void TMainForm::AddButtonInsTag(TObject* sender) {
    auto* b = dynamic_cast<TmyToolBarButton*>(sender);
    if (!b) return;
    const std::string text = TagCase(b->TagName());
    const auto bar = text.find('|');
    if (bar == std::string::npos)
        WstawZnacznik("", text);
    else
        WstawZnacznik(text.substr(0, bar), text.substr(bar + 1));
}

void TMainForm::RunMenuScript(TObject* sender) {
    if (auto* b = dynamic_cast<TmyToolBarButton*>(sender))
        ExecuteScript(b->TagName());
    else if (auto* item = dynamic_cast<TMenuItem*>(sender))
        ExecuteScript(item->Hint());
}
