#include "shell/forms/FormsUnit.h"

#include "platform/vcl/Application.h"
#include "shell/forms/MainUnit.h"
#include "shell/HandOver.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QTimer>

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
    bool ModalDialogOpen() const override { return QApplication::activeModalWidget() != nullptr; }
};

void reportError(TObject* sender, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        Application->HandleException(sender, e);
    } catch (const std::exception& e) {
        Application->HandleException(sender, Exception(e.what()));
    }
}

} // namespace

TCommandHost& MainWindowCommandHost() {
    static MainWindowHost host;
    return host;
}

TformForms::TformForms(TComponent* owner) : TForm(owner), queue_(MainWindowCommandHost()) {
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
    // The scratch editor stays hidden and read-only behind the wizard's bands.
    Form->SetVisible(false);
    buildWizard();
}

TformForms::~TformForms() = default;

void TformForms::ListenForCommands() {
    if (server_) return;
    auto server = std::make_unique<TCommandServer>(CommandWindowTitle);
    server->Listen();
    server->OnCommand = [this](const TCommandMessage& m) { WMCopyData(m); };
    server->OnError = [this](std::exception_ptr error) { reportError(this, error); };
    server->WatchInEventLoop();
    server_ = std::move(server);
}

void TformForms::WMCopyData(const TCommandMessage& message) {
    const auto onError = [this](std::exception_ptr e) { reportError(this, e); };
    if (queue_.Receive(CommandText(message), onError)) return;
    // Waiting for a modal dialog to close: looked at again only while a command waits.
    if (!retry_) {
        retry_ = std::make_unique<QTimer>();
        retry_->setInterval(100);
        QObject::connect(retry_.get(), &QTimer::timeout, [this, onError] {
            if (queue_.RunQueued(onError)) retry_->stop();
        });
    }
    retry_->start();
}
