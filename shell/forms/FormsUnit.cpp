#include "shell/forms/FormsUnit.h"

#include "platform/vcl/Application.h"
#include "shell/forms/MainUnit.h"
#include "shell/HandOver.h"
#include "shell/StartUp.h"

TformForms* formForms = nullptr;

K_DEFINE_CLASS(TformForms, TForm)

namespace {

class MainWindowHost : public TCommandHost {
public:
    void RestoreAndFront() override {
        if (!MainForm) return;
        if (MainForm->WindowState() == wsMinimized) MainForm->SetWindowState(wsNormal);
        Application->Restore();
        Application->BringToFront();
        MainForm->BringToFront();
    }
    void InsertText(const std::string& text) override {
        if (!MainForm) throw EAbort();
        MainForm->TextEditor()->SetSelText(text);
    }
    void OpenDocument(const std::string& fileName, bool asNew) override {
        if (!MainForm) return;
        MainForm->Otworz(fileName, asNew);
        MainForm->ShowTabs();
    }
    std::string RunScript(const std::string& script) override {
        if (!MainForm) throw EAbort();
        return MainForm->RunScript(script);
    }
    void SetStatusText(const std::string& text) override {
        if (MainForm) MainForm->StatusBar2->SetCaption(text);
    }
};

} // namespace

TCommandHost& MainWindowCommandHost() {
    static MainWindowHost host;
    return host;
}

TformForms::TformForms(TComponent* owner) : TForm(owner) {
    SetName("formForms");
    SetCaption(CommandWindowTitle);
    SetClientWidth(520);
    SetClientHeight(400);
    SetVisible(false);
    Form = new TmwCustomEdit(this);
    Form->SetName("Form");
    Form->SetParent(this);
    Form->SetAlign(alClient);
    Form->SetMaxUndo(0);
}

TformForms::~TformForms() = default;

void TformForms::ListenForCommands() {
    if (server_) return;
    auto server = std::make_unique<TCommandServer>(CommandWindowTitle);
    server->Listen();
    server->OnCommand = [this](const TCommandMessage& m) { WMCopyData(m); };
    server->OnError = [this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            Application->HandleException(this, e);
        } catch (const std::exception& e) {
            Application->HandleException(this, Exception(e.what()));
        }
    };
    server->WatchInEventLoop();
    server_ = std::move(server);
}

void TformForms::WMCopyData(const TCommandMessage& message) {
    ExecuteCommandMessage(MainWindowCommandHost(), message);
}
