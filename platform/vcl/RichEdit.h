#pragma once
// Rich edits: memos whose text is kept plain here (the program stores and
// shows plain text in them); formatting attributes are not modelled.
#include "platform/vcl/StdCtrls.h"

class TCustomRichEdit : public TCustomMemo {
    K_DECLARE_CLASS(TCustomRichEdit)
public:
    explicit TCustomRichEdit(TComponent* owner);
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool on) { plainText_ = on; }
    bool HideScrollBars() const { return hideScrollBars_; }
    void SetHideScrollBars(bool on) { hideScrollBars_ = on; }

private:
    bool plainText_ = false, hideScrollBars_ = true;
};

class TRichEdit : public TCustomRichEdit {
    K_DECLARE_CLASS(TRichEdit)
public:
    explicit TRichEdit(TComponent* owner);
};
