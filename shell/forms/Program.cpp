#include "shell/forms/Program.h"

#include "script/bindings/HalComp.h"

#include "language/MainHighlighters.h"
#include "platform/os/CommandLine.h"
#include "platform/os/SingleInstance.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/web/WebBrowser.h"
#include "shell/controls/ShellControls.h"
#include "shell/forms/FormsUnit.h"
#include "shell/forms/MainUnit.h"
#include "shell/forms/ScriptInterface.h"
#include "shell/forms/SessionEnd.h"
#include "shell/forms/SettingsUnit.h"
#include "shell/forms/StartupForms.h"
#include "shell/HandOver.h"
#include "shell/Uruchamiacz.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

namespace {

std::string osWorkingFolder() {
    std::string buf(4096, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

void report(const char* what) {
    std::fprintf(stderr, "korvane: %s\n", what);
}

} // namespace

int KorvaneMain(int argc, char** argv) {
    const std::vector<std::string> params(argv + 1, argv + argc);
    const std::string cwd = osWorkingFolder();
    RegisterProgramHighlighters();
    RegisterScriptRoutines();
    RegisterEditorScriptInterface();

    TSingleInstance instance(InstanceLockName);
    bool locked = false;
    try {
        locked = instance.Acquire();
        if (!locked) return HandOverCommandLine(params, cwd);
    } catch (const Exception& e) {
        // No private runtime folder: run alone, without the command window.
        report(e.what());
    }

    PrepareWebBrowser();
    QApplication app(argc, argv);
    InitApplication();
    RegisterShellControlClasses();
    Application->SetTitle(CommandWindowTitle);

    std::exception_ptr startError;
    formSplash = new TformSplash(Application);
    formSplash->MakeSplash();
    formSplash->IncProgress();
    try {
        Application->CreateForm<TMainForm>();
        MainForm->CommandLineParams = params;
        MainForm->CommandLineFolder = cwd;
        formDialog = Application->CreateForm<TformDialog>();
        PickerForm1 = Application->CreateForm<TPickerForm1>();
        formSplash->IncProgress();
        formFindNReplace = Application->CreateForm<TformFindNReplace>();
        formSplash->IncProgress();
        formForms = Application->CreateForm<TformForms>();
        if (locked) {
            try {
                formForms->ListenForCommands();
            } catch (const Exception& e) {
                report(e.what());
            }
        }
        formSplash->IncProgress();
        formStyles = Application->CreateForm<TformStyles>();
        formSplash->IncProgress();
        formSettings = Application->CreateForm<TformSettings>();
        formSplash->IncProgress();
        PalleteDialog = Application->CreateForm<TPalleteDialog>();
        formSplash->IncProgress();
    } catch (...) {
        startError = std::current_exception();
    }
    formSplash->Repaint();
    formSplash->Close();
    delete formSplash;
    formSplash = nullptr;

    int code = 0;
    try {
        CloseOnSessionEnd();
        if (MainForm) Application->Run();
        if (startError) std::rethrow_exception(startError);
    } catch (const std::exception& e) {
        report(e.what());
        code = 1;
    }
    DoneApplication();
    return code;
}
