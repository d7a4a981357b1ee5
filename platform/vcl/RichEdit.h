#pragma once
// Rich edits: memos whose text is kept plain here (the program stores and
// shows plain text in them); of the formatting only coloured runs and one
// editable range are modelled, which the spelling dialog's context box needs.
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

class TCustomRichEdit : public TCustomMemo {
    K_DECLARE_CLASS(TCustomRichEdit)
public:
    explicit TCustomRichEdit(TComponent* owner);
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool on) { plainText_ = on; }
    bool HideScrollBars() const { return hideScrollBars_; }
    void SetHideScrollBars(bool on) { hideScrollBars_ = on; }

    // A run of characters (offsets in Text, 0-based) in a colour of its own.
    void SetRunColor(int start, int length, TColor color);
    // Only start..start+length stays editable; an edit elsewhere is undone and
    // raises no OnChange. The editable part grows and shrinks with the typing.
    void ProtectAllBut(int start, int length);
    void ClearProtection() { protected_ = false; }
    bool Protected() const { return protected_; }
    int EditableStart() const { return editStart_; }
    int EditableLength() const { return editLength_; }

protected:
    void Change() override;

private:
    bool plainText_ = false, hideScrollBars_ = true;
    bool protected_ = false, restoring_ = false;
    int editStart_ = 0, editLength_ = 0;
    std::string before_, after_, editText_; // the protected text around the editable part
    TColor editColor_ = clWindowText;
};

class TRichEdit : public TCustomRichEdit {
    K_DECLARE_CLASS(TRichEdit)
public:
    explicit TRichEdit(TComponent* owner);
};
