#pragma once
// What the running editor does with a command another process handed it (a
// second start, or the map editor): the first two characters choose, compared
// case-sensitively; the rest is the argument exactly as sent.
//   "/h" text      inserts the text at the caret
//   "/t" file      opens the file as a new untitled document, then deletes it
//   "/f" file      inserts the file's text at the caret, then deletes it
//   "/s" file      runs the file as a script, shows the result, deletes it when
//                  it is a hand-over file (IsHandOverFile)
//   other text     opens the file it names, when such a file exists
//   ""             nothing more than bringing the editor to the front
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
