#pragma once
// Message and input dialogs with Polish captions and buttons, and the common
// dialogs (files, colour, font, print, find and replace). Every modal dialog
// asks the dialog hook first (DialogHook.h), so tests answer it.
#include "platform/vcl/Component.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <QPointer>
#include <string>
#include <vector>

class TForm;
class TCustomForm;
class TStringList;
class TEdit;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
// A set of buttons: bit i for the button of ordinal i.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons MsgBtn(TMsgDlgBtn b) {
    return 1u << b;
}
TMsgDlgButtons MsgButtons(std::initializer_list<TMsgDlgBtn> buttons);
constexpr TMsgDlgButtons mbYesNoCancel = (1u << mbYes) | (1u << mbNo) | (1u << mbCancel);
constexpr TMsgDlgButtons mbOKCancel = (1u << mbOK) | (1u << mbCancel);
constexpr TMsgDlgButtons mbAbortRetryIgnore = (1u << mbAbort) | (1u << mbRetry) | (1u << mbIgnore);

// The caption of a message dialog's type ("Ostrzeżenie", "Błąd", "Informacja",
// "Potwierdzenie"; the application's title for mtCustom) and a button's caption
// ("&Tak", "&Nie", "OK", "Anuluj" ...) and modal result.
std::string MsgDlgCaption(TMsgDlgType type);
std::string MsgDlgButtonCaption(TMsgDlgBtn b);
int MsgDlgButtonResult(TMsgDlgBtn b);

// Builds the dialog without showing it; the caller shows and frees it.
TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons);
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
// Left and top both negative: centred on the screen; otherwise that edge placed.
int MessageDlgPos(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx,
                  int x, int y);
void ShowMessage(const std::string& msg);
void ShowMessagePos(const std::string& msg, int x, int y);
// MB_ flags -> buttons and icon; answers IDOK, IDYES ... (equal to the modal results).
int MessageBoxDialog(const std::string& text, const std::string& caption, int flags);
// The text entered, or the default when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& def);
// True on OK; value holds the text entered (unchanged on cancel).
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// The system's folder dialog, starting in directory (or root when it is empty);
// false when cancelled. Asks the dialog hook first (kind Folder, value).
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory);

class TCommonDialog : public TComponent {
    K_DECLARE_CLASS(TCommonDialog)
public:
    explicit TCommonDialog(TComponent* owner);
    // Shows the dialog; true when the user confirmed. A bare common dialog
    // cannot be shown and answers false.
    virtual bool Execute();
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on) { ctl3D_ = on; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int c) { helpContext_ = c; }
    TNotifyEvent OnShow;
    TNotifyEvent OnClose;

protected:
    // The hook's answer when it gave one.
    std::optional<bool> askHook(int kind);

private:
    bool ctl3D_ = true;
    int helpContext_ = 0;
};

// Option bits of the file dialogs (a set).
using TOpenOptions = unsigned;
enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing
};
enum TFileEditStyle { fsEdit, fsComboBox };

class TOpenDialog : public TCommonDialog {
    K_DECLARE_CLASS(TOpenDialog)
public:
    explicit TOpenDialog(TComponent* owner);
    ~TOpenDialog() override;
    bool Execute() override;
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& f) { fileName_ = f; }
    // Every chosen file (one with single selection).
    TStringList* Files() const { return files_.get(); }
    // "text|mask;mask|text|mask" pairs.
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& f) { filter_ = f; }
    // 1-based.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int i) { filterIndex_ = i; }
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& d) { initialDir_ = d; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& e) { defaultExt_ = e; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t) { title_ = t; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions o) { options_ = o; }
    bool HasOption(TOpenOption o) const { return options_ & (1u << o); }
    TStringList* HistoryList() const { return history_.get(); }
    TFileEditStyle FileEditStyle() const { return fileEditStyle_; }
    void SetFileEditStyle(TFileEditStyle s) { fileEditStyle_ = s; }
    // The filter as Qt's name filters ("Pliki HTML (*.html *.htm)").
    std::vector<std::string> QtFilters() const;
    // After the hook or the dialog: sets FileName and Files from chosen names,
    // adding DefaultExt to a name without extension.
    void SetChosen(const std::vector<std::string>& names);

protected:
    virtual bool IsSave() const { return false; }
    // Execute's steps around the hook or the dialog: OnShow and OnClose.
    virtual void DoShow();
    virtual void DoClose();
    // The real dialog, set up and about to run (descendants add to it), and
    // after it ran, before it goes.
    virtual void DialogCreated(class QFileDialog&) {}
    virtual void DialogFinished(class QFileDialog&) {}

private:
    std::string fileName_, filter_, initialDir_, defaultExt_, title_;
    int filterIndex_ = 1;
    TOpenOptions options_ = (1u << ofHideReadOnly) | (1u << ofEnableSizing);
    std::unique_ptr<TStringList> files_, history_;
    TFileEditStyle fileEditStyle_ = fsEdit;
};

class TSaveDialog : public TOpenDialog {
    K_DECLARE_CLASS(TSaveDialog)
public:
    explicit TSaveDialog(TComponent* owner);

protected:
    bool IsSave() const override { return true; }
};

class TColorDialog : public TCommonDialog {
    K_DECLARE_CLASS(TColorDialog)
public:
    explicit TColorDialog(TComponent* owner);
    ~TColorDialog() override;
    bool Execute() override;
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    // "ColorA=808022" lines, as the original keeps them.
    TStringList* CustomColors() const { return customColors_.get(); }

private:
    TColor color_ = clBlack;
    std::unique_ptr<TStringList> customColors_;
};

enum TFontDialogDevice { fdScreen, fdPrinter, fdBoth };

class TFontDialog : public TCommonDialog {
    K_DECLARE_CLASS(TFontDialog)
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;
    bool Execute() override;
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* f) { font_->Assign(f); }
    TFontDialogDevice Device() const { return device_; }
    void SetDevice(TFontDialogDevice d) { device_ = d; }
    int MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(int s) { minFontSize_ = s; }
    int MaxFontSize() const { return maxFontSize_; }
    void SetMaxFontSize(int s) { maxFontSize_ = s; }

private:
    std::unique_ptr<TFont> font_;
    TFontDialogDevice device_ = fdScreen;
    int minFontSize_ = 0, maxFontSize_ = 0;
};

enum TPrintRange { prAllPages, prSelection, prPageNums };

// The print dialogs set up the shared printer (Printers.h); the print dialog
// reads its page range, copies and collation back.
class TPrinterSetupDialog : public TCommonDialog {
    K_DECLARE_CLASS(TPrinterSetupDialog)
public:
    explicit TPrinterSetupDialog(TComponent* owner);
    bool Execute() override;
};

class TPrintDialog : public TCommonDialog {
    K_DECLARE_CLASS(TPrintDialog)
public:
    explicit TPrintDialog(TComponent* owner);
    bool Execute() override;
    bool Collate() const { return collate_; }
    void SetCollate(bool on) { collate_ = on; }
    int Copies() const { return copies_; }
    void SetCopies(int n) { copies_ = n; }
    int FromPage() const { return fromPage_; }
    void SetFromPage(int n) { fromPage_ = n; }
    int ToPage() const { return toPage_; }
    void SetToPage(int n) { toPage_ = n; }
    int MinPage() const { return minPage_; }
    void SetMinPage(int n) { minPage_ = n; }
    int MaxPage() const { return maxPage_; }
    void SetMaxPage(int n) { maxPage_ = n; }
    bool PrintToFile() const { return printToFile_; }
    void SetPrintToFile(bool on) { printToFile_ = on; }
    TPrintRange PrintRange() const { return printRange_; }
    void SetPrintRange(TPrintRange r) { printRange_ = r; }

private:
    bool collate_ = false, printToFile_ = false;
    int copies_ = 1, fromPage_ = 0, toPage_ = 0, minPage_ = 0, maxPage_ = 0;
    TPrintRange printRange_ = prAllPages;
};

// Find options (a set).
using TFindOptions = unsigned;
enum TFindOption {
    frDown,
    frFindNext,
    frHideMatchCase,
    frHideWholeWord,
    frHideUpDown,
    frMatchCase,
    frDisableMatchCase,
    frDisableUpDown,
    frDisableWholeWord,
    frReplace,
    frReplaceAll,
    frWholeWord,
    frShowHelp
};

// Modeless: Execute shows the dialog and returns at once; OnFind runs for each
// "Znajdź następny".
class TFindDialog : public TCommonDialog {
    K_DECLARE_CLASS(TFindDialog)
public:
    explicit TFindDialog(TComponent* owner);
    ~TFindDialog() override;
    bool Execute() override;
    void CloseDialog();
    const std::string& FindText() const { return findText_; }
    void SetFindText(const std::string& t);
    TFindOptions Options() const { return options_; }
    void SetOptions(TFindOptions o) { options_ = o; }
    int Left() const { return left_; }
    void SetLeft(int v);
    int Top() const { return top_; }
    void SetTop(int v);
    // Non-zero while the dialog is shown.
    int Handle() const;
    TForm* Form() const { return form_; }
    TNotifyEvent OnFind;

protected:
    virtual void build();
    void readBack();
    TForm* form_ = nullptr;
    TEdit* findEdit_ = nullptr;
    std::string findText_;
    TFindOptions options_ = 1u << frDown;
    int left_ = -1, top_ = -1;
};

class TReplaceDialog : public TFindDialog {
    K_DECLARE_CLASS(TReplaceDialog)
public:
    explicit TReplaceDialog(TComponent* owner);
    const std::string& ReplaceText() const { return replaceText_; }
    void SetReplaceText(const std::string& t);
    TNotifyEvent OnReplace;

protected:
    void build() override;

private:
    TEdit* replaceEdit_ = nullptr;
    std::string replaceText_;
};

const TEnumInfo& MsgDlgTypeIdents();
const TEnumInfo& MsgDlgBtnIdents();
