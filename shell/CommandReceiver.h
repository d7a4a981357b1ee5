#pragma once
// What the running editor does with a command another process handed it (a
// second start, or the map editor): the first two characters choose, compared
// case-sensitively; the rest is the argument exactly as sent.
//   "/h" text      inserts the text at the caret
//   "/t" file      opens the file as a new untitled document, then deletes it
//   "/f" file      inserts the file's text at the caret, then deletes it
//   "/s" file      runs the file as a script, shows the result, deletes it
// A handed-over file is deleted only when it is a regular file in one of the
// hand-over folders (IsHandOverFile); any other file is used and left.
//   other text     opens the file it names, when such a file exists
//   ""             nothing more than bringing the editor to the front
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

struct TCommandMessage;

// The main window's side of the commands.
class TCommandHost {
public:
    virtual ~TCommandHost() = default;
    // Restores the application when it is minimised and brings it to the front.
    virtual void RestoreAndFront() = 0;
    // The active document editor's selection text := text (TMainForm.TextEditor);
    // raises EAbort when no document is open.
    virtual void InsertText(const std::string& text) = 0;
    // TMainForm.Otworz(fileName, asNew) and then TMainForm.ShowTabs.
    virtual void OpenDocument(const std::string& fileName, bool asNew) = 0;
    // Runs script on HalComp1 and gives its result as text; raises on errors.
    virtual std::string RunScript(const std::string& script) = 0;
    // StatusBar2's text.
    virtual void SetStatusText(const std::string& text) = 0;
    // True while a modal dialog is open: a command waits until it closes.
    virtual bool ModalDialogOpen() const { return false; }
};

// True for a regular file (not a link) directly or deeper in the program
// folder's Temp folder, the system's temporary folder or the command channel's
// runtime folder: where senders write the files they hand over.
bool IsHandOverFile(const std::string& fileName);

// TformForms.WMCopyData on the command's text. A file that cannot be read ("/f",
// "/s") raises EFOpenError: the file stays and the editor is not fronted again.
// EAbort ("/h", "/f" without a document) leaves the file in place as well.
void ExecuteCommand(TCommandHost& host, std::string_view command);
// The same on a received record.
void ExecuteCommandMessage(TCommandHost& host, const TCommandMessage& message);

// The commands in the order they came; one runs at a time, never inside another
// command or while a modal dialog is open.
class TCommandQueue {
public:
    explicit TCommandQueue(TCommandHost& host) : host_(host) {}
    // Keeps command behind those waiting and runs them all when nothing blocks
    // them (see RunQueued). True when none is left.
    bool Receive(std::string command, const std::function<void(std::exception_ptr)>& onError);
    // Runs the kept commands while nothing blocks them; an error of one is given
    // to onError and the next one runs. True when none is left.
    bool RunQueued(const std::function<void(std::exception_ptr)>& onError);
    bool Pending() const { return !queue_.empty(); }
    bool Blocked() const { return running_ || host_.ModalDialogOpen(); }

private:
    void run(const std::string& command);
    TCommandHost& host_;
    std::deque<std::string> queue_;
    bool running_ = false;
};
