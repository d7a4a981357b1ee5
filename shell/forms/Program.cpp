#include "shell/forms/Program.h"

#include "script/bindings/HalComp.h"

#include "language/MainHighlighters.h"
#include "platform/os/CommandLine.h"
#include "platform/os/SingleInstance.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StartTrace.h"
#include "platform/vcl/Application.h"
#include "platform/web/WebBrowser.h"
#include "shell/controls/ImageFiles.h"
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
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <optional>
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

// The main window's first paint ends the start's trace.
void traceFirstPaint(QWidget* window) {
    struct FirstPaint : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                StartTrace("main window painted");
                o->removeEventFilter(this);
                deleteLater();
            }
            return false;
        }
    };
    if (window && std::getenv("KORVANE_START_TRACE")) window->installEventFilter(new FirstPaint(window));
}

} // namespace

int KorvaneMain(int argc, char** argv) {
    StartTrace("main");
    const std::vector<std::string> params(argv + 1, argv + argc);
    const std::string cwd = osWorkingFolder();
    RegisterProgramHighlighters();
    RegisterScriptRoutines();
    RegisterEditorScriptInterface();
    StartTrace("script routines");

    TSingleInstance instance(InstanceLockName);
    bool locked = false;
    try {
        locked = instance.Acquire();
        if (!locked) return HandOverCommandLine(params, cwd);
    } catch (const Exception& e) {
        // No private runtime folder: run alone, without the command window.
        report(e.what());
    }

    StartTrace("single instance");
    PrepareWebBrowser();
    std::optional<TStartWarmUp> warmUp(std::in_place);
    // The windows' menu bars are their own, never the desktop's; without this
    // each bar would first ask the desktop over the session bus (starting one
    // when there is none) whether it offers a global menu.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    StartTrace("application object");
    InitApplication();
    RegisterShellControlClasses();
    Application->SetTitle(CommandWindowTitle);
    StartTrace("application ready");

    std::exception_ptr startError;
    PreloadImageReaders();
    formSplash = new TformSplash(Application);
    StartTrace("splash made");
    formSplash->MakeSplash();
    formSplash->IncProgress();
    // Done by now (the splash's first label waited for the bus); nothing later
    // in the start runs beside it.
    warmUp.reset();
    StartTrace("splash shown");
    try {
        Application->CreateForm<TMainForm>();
        StartTrace("TMainForm");
        MainForm->CommandLineParams = params;
        MainForm->CommandLineFolder = cwd;
        formDialog = Application->CreateForm<TformDialog>();
        StartTrace("TformDialog");
        PickerForm1 = Application->CreateForm<TPickerForm1>();
        StartTrace("TPickerForm1");
        formSplash->IncProgress();
        formFindNReplace = Application->CreateForm<TformFindNReplace>();
        StartTrace("TformFindNReplace");
        formSplash->IncProgress();
        formForms = Application->CreateForm<TformForms>();
        StartTrace("TformForms");
        if (locked) {
            try {
                formForms->ListenForCommands();
            } catch (const Exception& e) {
                report(e.what());
            }
        }
        formSplash->IncProgress();
        formStyles = Application->CreateForm<TformStyles>();
        StartTrace("TformStyles");
        formSplash->IncProgress();
        formSettings = Application->CreateForm<TformSettings>();
        StartTrace("TformSettings");
        formSplash->IncProgress();
        PalleteDialog = Application->CreateForm<TPalleteDialog>();
        StartTrace("TPalleteDialog");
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
        StartTrace("splash closed");
        if (MainForm) {
            traceFirstPaint(MainForm->Widget());
            Application->Run();
        }
        if (startError) std::rethrow_exception(startError);
    } catch (const std::exception& e) {
        report(e.what());
        code = 1;
    }
    DoneApplication();
    return code;
}
