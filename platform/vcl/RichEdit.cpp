#include "platform/vcl/RichEdit.h"

#include "platform/vcl/TypInfo.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>

static void defineRichEdit(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "PlainText", &TCustomRichEdit::PlainText, &TCustomRichEdit::SetPlainText);
    Prop(ci, "HideScrollBars", &TCustomRichEdit::HideScrollBars,
         &TCustomRichEdit::SetHideScrollBars);
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TCustomRichEdit(dynamic_cast<TComponent*>(o)); });
}

static void defineRich(TClassInfo& ci) {
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TRichEdit(dynamic_cast<TComponent*>(o)); });
}

K_DEFINE_CLASS_INIT(TCustomRichEdit, TCustomMemo, defineRichEdit)
K_DEFINE_CLASS_INIT(TRichEdit, TCustomRichEdit, defineRich)

TCustomRichEdit::TCustomRichEdit(TComponent* owner) : TCustomMemo(owner) {}

TRichEdit::TRichEdit(TComponent* owner) : TCustomRichEdit(owner) {}

void TCustomRichEdit::SetRunColor(int start, int length, TColor color) {
    QPlainTextEdit* p = plain();
    if (!p || length <= 0) return;
    const QString t = p->toPlainText();
    QTextCursor c(p->document());
    c.setPosition(std::clamp(start, 0, int(t.size())));
    c.setPosition(std::clamp(start + length, 0, int(t.size())), QTextCursor::KeepAnchor);
    editColor_ = color;
    QTextCharFormat f;
    f.setForeground(ColorToQColor(color));
    const QSignalBlocker block(p);
    c.mergeCharFormat(f);
}

void TCustomRichEdit::ProtectAllBut(int start, int length) {
    const std::string t = Text();
    start = std::clamp(start, 0, int(t.size()));
    length = std::clamp(length, 0, int(t.size()) - start);
    before_ = t.substr(0, size_t(start));
    after_ = t.substr(size_t(start + length));
    editStart_ = start;
    editLength_ = length;
    editText_ = t.substr(size_t(start), size_t(length));
    protected_ = true;
}

void TCustomRichEdit::Change() {
    if (restoring_) return;
    if (protected_) {
        const std::string t = Text();
        const bool kept = t.size() >= before_.size() + after_.size() &&
                          t.compare(0, before_.size(), before_) == 0 &&
                          t.compare(t.size() - after_.size(), after_.size(), after_) == 0;
        const int oldLength = editLength_;
        if (!kept) {
            restoring_ = true;
            SetText(before_ + editText_ + after_);
            SetRunColor(editStart_, oldLength, editColor_);
            SetSelStart(editStart_ + oldLength);
            restoring_ = false;
            return;
        }
        editLength_ = int(t.size() - before_.size() - after_.size());
        editText_ = t.substr(before_.size(), size_t(editLength_));
    }
    TCustomMemo::Change();
}
