// TMainForm's plug-in host: loading the libraries of "Dll/", their commands in
// the plug-in menus, running one, and the functions the program exports to them.
#include "shell/forms/PlugInsUnit.h"

#include "platform/os/Paths.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "shell/FileSearch.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainFormSupport.h"
#include "shell/forms/MainUnit.h"
#include "shell/Uruchamiacz.h"

#include <dlfcn.h>

#include <cstdio>

using namespace mainform;

std::unique_ptr<std::vector<TTestPlugIn>> PlugInList;

namespace {

constexpr int PlugInImage = 88;

// Runs an export's body; nothing may leave it into the plug-in's C code.
template <class Fn> void exported(Fn fn) {
    try {
        fn();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (Application) Application->HandleException(MainForm, e);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane: %s\n", e.what());
    } catch (...) {
    }
}

} // namespace

void TMainForm::buildPlugIns() {
    Wtyczki = new TPopupMenu(this);
    Wtyczki->SetName("Wtyczki");
    Wtyczki->SetImages(actImgList);
    Wtyczki1 = new TMenuItem(this);
    Wtyczki1->SetName("Wtyczki1");
    Wtyczki1->SetCaption("&Wtyczki");
    // "Ustawienia..." stays the menu's last item.
    const int settings = Ustawienia1 ? Narzedzia1->IndexOf(Ustawienia1) : -1;
    if (settings >= 0)
        Narzedzia1->Insert(settings, Wtyczki1);
    else
        Narzedzia1->Add(Wtyczki1);
}

void TMainForm::unloadPlugIns() {
    if (!PlugInList) return;
    // The commands go first, so none is left that calls into a closed library.
    for (TTestPlugIn& p : *PlugInList) {
        delete p.PopupItem;
        delete p.MenuItem;
        delete p.Action;
    }
    for (TTestPlugIn& p : *PlugInList)
        if (p.Handle) dlclose(p.Handle);
    PlugInList.reset();
}

void TMainForm::LoadPlugIns() {
    if (plugInDepth_) {
        pendingPlugIns_ = PendingPlugIns::Load;
        return;
    }
    unloadPlugIns();
    PlugInList = std::make_unique<std::vector<TTestPlugIn>>();
    TStringList found;
    FindFilesRecursive(ProgramDir() + "Dll/", ".plg", found);
    std::string skipped;
    auto skip = [&](const std::string& file, const std::string& reason, void* handle) {
        if (handle) dlclose(handle);
        std::fprintf(stderr, "korvane: plug-in %s skipped: %s\n", osPath(file).c_str(),
                     reason.c_str());
        skipped += (skipped.empty() ? "" : ", ") + ExtractFileName(file);
    };
    for (int i = 0; i < found.Count(); ++i) {
        const std::string file = found[i];
        const std::string name = PlugInActionName(file);
        if (name.empty()) {
            skip(file, "its file name gives no valid command name", nullptr);
            continue;
        }
        if (FindComponent(name)) {
            skip(file, "another plug-in has the same name", nullptr);
            continue;
        }
        void* handle = dlopen(osPath(file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            skip(file, why ? why : "cannot be loaded", nullptr);
            continue;
        }
        auto init = reinterpret_cast<TPlugInInit>(dlsym(handle, "Init"));
        auto getName = reinterpret_cast<TPlugInGetName>(dlsym(handle, "GetName"));
        auto execute = reinterpret_cast<TPlugInExecute>(dlsym(handle, "Execute"));
        if (!init || !getName || !execute) {
            skip(file, "Init, GetName or Execute is missing", handle);
            continue;
        }
        std::string caption;
        try {
            init(dlopen(nullptr, RTLD_NOW));
            const char* n = getName();
            if (n) caption = n;
        } catch (...) {
            caption.clear();
        }
        if (caption.empty()) {
            skip(file, "GetName gives no name", handle);
            continue;
        }
        TTestPlugIn p;
        p.Name = caption;
        p.Handle = handle;
        p.Execute = execute;
        p.FileName = file;
        const int index = int(PlugInList->size());
        p.Action = new TAction(this);
        p.Action->SetName(name);
        p.Action->SetCaption(caption);
        p.Action->SetImageIndex(PlugInImage);
        p.Action->SetTag(index);
        p.Action->OnExecute = [this](TObject* s) { WtyczkaClick(s); };
        auto item = [&](TMenuItem* parent) {
            auto* m = new TMenuItem(this);
            m->SetAction(p.Action);
            m->SetTag(index);
            parent->Add(m);
            return m;
        };
        p.PopupItem = item(Wtyczki->Items());
        p.MenuItem = item(Wtyczki1);
        PlugInList->push_back(std::move(p));
    }
    SkippedPlugIns = skipped.empty() ? std::string() : pl("Pominięto wtyczki: ") + skipped;
    if (shownOnce_ && !skipped.empty()) StatusBar2->SetCaption(SkippedPlugIns);
}

void TMainForm::FreePlugIns() {
    if (plugInDepth_) {
        pendingPlugIns_ = PendingPlugIns::Free;
        return;
    }
    unloadPlugIns();
}

void TMainForm::WtyczkaClick(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c || !PlugInList || c->Tag() < 0 || c->Tag() >= int(PlugInList->size())) return;
    const TPlugInExecute execute = (*PlugInList)[c->Tag()].Execute;
    TmwCustomEdit* e = TextEditor();
    Konwersja(e);
    const std::string text = formForms->Form->Text();
    const std::string path = osPath(e->Hint());
    const int32_t selection[2] = {int32_t(e->SelStart()), int32_t(e->SelEnd())};
    ++plugInDepth_;
    try {
        execute(text.c_str(), path.c_str(), selection);
    } catch (...) {
    }
    --plugInDepth_;
    if (plugInDepth_ == 0 && pendingPlugIns_ != PendingPlugIns::None) {
        const PendingPlugIns pending = pendingPlugIns_;
        pendingPlugIns_ = PendingPlugIns::None;
        if (pending == PendingPlugIns::Free)
            FreePlugIns();
        else
            LoadPlugIns();
    }
}

// ---------------------------------------------------------------------------
// The exports

extern "C" __attribute__((visibility("default"))) void SelText(const char* text) {
    if (!MainForm || !text) return;
    exported([&] { MainForm->TextEditor()->SetSelText(text); });
}

extern "C" __attribute__((visibility("default"))) void SetText(const char* text) {
    if (!MainForm || !text) return;
    exported([&] {
        TmwCustomEdit* e = MainForm->TextEditor();
        e->SelectAll();
        e->SetSelText(IsoToWin(text));
    });
}

extern "C" __attribute__((visibility("default"))) void RunScript(const char* text) {
    if (!MainForm || !text) return;
    MainForm->StatusBar2->SetCaption("");
    exported([&] {
        try {
            MainForm->ScriptResult->SetCaption(MainForm->RunScript(std::string(text)));
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            MainForm->ScriptResult->SetCaption(e.Message());
        }
    });
}
