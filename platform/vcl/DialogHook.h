#pragma once
// The hook that the layer's modal dialogs consult before they show: tests (and
// scripted runs) answer message boxes, input boxes, common dialogs and modal
// forms without a person.
#include <functional>
#include <string>
#include <vector>

class TComponent;

enum class TDialogKind {
    Message,
    Input,
    Open,
    Save,
    Color,
    Font,
    Print,
    PrinterSetup,
    Find,
    Replace,
    Form,
    Folder
};

struct TDialogRequest {
    TDialogKind kind = TDialogKind::Message;
    std::string caption;
    // The message, or the prompt of an input box.
    std::string text;
    // Message boxes: the captions of the buttons in order and their results.
    std::vector<std::string> buttonCaptions;
    std::vector<int> buttonResults;
    int defaultResult = 0;
    int cancelResult = 0;
    // Message boxes: the TMsgDlgType of the icon shown (mtCustom: none).
    int icon = -1;
    // The dialog component (TOpenDialog, TFontDialog ...) or the modal form, to
    // read its settings and fill in its answer.
    TComponent* dialog = nullptr;
    // The answer: the pressed button's modal result, or for common dialogs 1 (OK)
    // or 0 (cancel); for a modal form the ModalResult to set (0: leave it to the
    // hook's own clicks).
    int result = 0;
    // Input boxes: the text entered (starts as the default); folder dialogs:
    // the folder chosen (starts as the current one).
    std::string value;
};

// Answers true when it handled the request; then the dialog does not show.
using TDialogHook = std::function<bool(TDialogRequest& request)>;
void SetDialogHook(TDialogHook hook);
// Consults the hook; false when there is none or it declined.
bool AskDialogHook(TDialogRequest& request);
