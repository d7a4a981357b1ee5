#pragma once
// Any editor control seen as the text routines' TEditorText.
#include "platform/edit/mwCustomEdit.h"
#include "shell/Uruchamiacz.h"

class TEditorTextOf : public TEditorText {
public:
    explicit TEditorTextOf(const TmwCustomEdit* editor = nullptr) : e_(editor) {}
    void SetEditor(const TmwCustomEdit* editor) { e_ = editor; }
    const TmwCustomEdit* Editor() const { return e_; }
    std::string Text() const override { return e_->Text(); }
    std::string Line(int y) const override {
        return y >= 1 && y <= e_->LineCount() ? std::string(e_->Buffer()->Line(y - 1))
                                               : std::string();
    }
    int CaretX() const override { return e_->CaretX(); }
    int CaretY() const override { return e_->CaretY(); }
    int SelStart() const override { return e_->SelStart(); }
    int SelEnd() const override { return e_->SelEnd(); }

private:
    const TmwCustomEdit* e_;
};
