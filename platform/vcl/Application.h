#pragma once
// The application and screen objects, and the one place where exceptions
// raised in event handlers end: TApplication::HandleException.
#include "platform/vcl/Component.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/Graphics.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class TCustomForm;
class TDataModule;
class TControl;
class TWinControl;
class TStringList;

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// MessageBox flags and answers (the original's MB_ and ID constants).
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
              MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONERROR = 0x10,
              MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30,
              MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40,
              MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Paces a long loop's turns of the event loop: Due() says yes at the first
// call and then once per interval, so a loop over hundreds of thousands of
// steps stays responsive without dispatching messages at every step.
class TMessageTurns {
public:
    explicit TMessageTurns(std::chrono::milliseconds every = std::chrono::milliseconds(10))
        : every_(every) {}
    bool Due() {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < every_) return false;
        last_ = now;
        return true;
    }

private:
    std::chrono::milliseconds every_;
    std::chrono::steady_clock::time_point last_{};
};

class TApplication : public TComponent {
    K_DECLARE_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // The title kept by the program (window titles are the forms' own).
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t) { title_ = t; }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* f);
    // Makes a form owned by the application; the first becomes the main form.
    template <class F> F* CreateForm() {
        F* f = new F(this);
        if (!mainForm_) SetMainForm(f);
        return f;
    }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Dispatches every pending message.
    void ProcessMessages();
    // Dispatches one message, waiting for one when none is pending.
    void HandleMessage();

    // The end of an exception raised in an event handler: OnException when
    // set, otherwise ShowException; EAbort is dropped silently.
    void HandleException(TObject* sender, const Exception& e);
    // Writes the message to standard error (the program shows nothing).
    void ShowException(const Exception& e);
    TExceptionEvent OnException;

    // A message box with the flags' buttons; answers the ID of the button.
    int MessageBox(const std::string& text, const std::string& caption, int flags = MB_OK);

    std::string ExeName() const;
    bool Active() const;
    void BringToFront();
    void Minimize();
    void Restore();
    // No help engine on this platform: these answer False.
    bool HelpCommand(int command, int data);
    bool HelpContext(int context);
    bool HelpJump(const std::string& jumpId);

    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(const std::string& f) { helpFile_ = f; }
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor c);
    int HintPause() const { return hintPause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int ms) { hintShortPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on) { showHint_ = on; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool on) { showMainForm_ = on; }
    bool UpdateFormatSettings() const { return updateFormatSettings_; }
    void SetUpdateFormatSettings(bool on) { updateFormatSettings_ = on; }

    TNotifyEvent OnHint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnIdle;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    std::string title_ = "Korvane PRO";
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::string helpFile_, hint_;
    TColor hintColor_ = clInfoBk;
    int hintPause_ = 500, hintShortPause_ = 50, hintHidePause_ = 2500;
    bool showHint_ = true, showMainForm_ = true, updateFormatSettings_ = true;
};

class TScreen : public TComponent {
    K_DECLARE_CLASS(TScreen)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    int FormCount() const { return int(forms_.size()); }
    // The most recently activated form first.
    TCustomForm* Forms(int index) const;
    int DataModuleCount() const { return int(dataModules_.size()); }
    TDataModule* DataModules(int index) const;
    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;
    // The application-wide cursor (crDefault: each control's own).
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return 96; }
    // The font families installed.
    TStringList* Fonts();

    // Kept by forms and data modules themselves.
    void AddForm(TCustomForm* f);
    void RemoveForm(TCustomForm* f);
    void FormActivated(TCustomForm* f);
    void AddDataModule(TDataModule* d);
    void RemoveDataModule(TDataModule* d);

private:
    std::vector<TCustomForm*> forms_;
    std::vector<TDataModule*> dataModules_;
    TCursor cursor_ = crDefault;
    std::unique_ptr<TStringList> fonts_;
};

// Begins, on threads of its own, work the first window would otherwise wait
// for, so that it runs while the application object is being made: the
// session bus connection (the accessibility bridge asks for it at the first
// label; with no bus running, connecting starts one, some 10-30 ms) and the
// font configuration. Made before the QApplication, after the program's own
// changes to the environment; joined when destroyed.
class TStartWarmUp {
public:
    TStartWarmUp();
    ~TStartWarmUp();
    TStartWarmUp(const TStartWarmUp&) = delete;
    TStartWarmUp& operator=(const TStartWarmUp&) = delete;

private:
    std::thread bus_, fonts_;
};

// The global objects; made by InitApplication once a QApplication exists (the
// first form makes them as well).
extern TApplication* Application;
extern TScreen* Screen;
void InitApplication();
// Enters every class of the layer in the class registry (InitApplication does).
void RegisterVclClasses();
// Frees them (tests and program exit).
void DoneApplication();

// Runs a piece of an event handler; an exception ends there, in
// Application->HandleException (standard error when there is no application).
void SafeCall(const std::function<void()>& fn, TObject* sender = nullptr);
