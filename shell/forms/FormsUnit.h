#pragma once
// The form-wizard dialog's start-up shell: created at start-up and never freed.
// Its window, titled "Korvane PRO" at all times, is the command window other
// processes hand their commands to, and its editor Form is the scratch editor
// of the save pipeline, the loading conversion and several tools.
#include "platform/edit/mwCustomEdit.h"
#include "platform/os/CommandChannel.h"
#include "platform/vcl/Forms.h"
#include "shell/CommandReceiver.h"

#include <memory>

class QTimer;

class TformForms : public TForm {
    K_DECLARE_CLASS(TformForms)
public:
    explicit TformForms(TComponent* owner);
    ~TformForms() override;

    // The scratch editor: each user overwrites its text.
    TmwCustomEdit* Form;

    // Starts the command window's socket (the first instance, holding the
    // single-instance lock); EOSError when it cannot listen.
    void ListenForCommands();
    TCommandServer* CommandServer() const { return server_.get(); }
    // TformForms.WMCopyData: one received command. It runs at once unless a
    // modal dialog is open or another command runs; then it waits its turn.
    void WMCopyData(const TCommandMessage& message);
    bool CommandsWaiting() const { return queue_.Pending(); }

private:
    std::unique_ptr<TCommandServer> server_;
    TCommandQueue queue_;
    std::unique_ptr<QTimer> retry_;
};

extern TformForms* formForms;

// What the commands do on the main window.
TCommandHost& MainWindowCommandHost();
