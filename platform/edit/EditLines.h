#pragma once
// The Lines property of the editor: a TStrings over a text buffer. Changes made
// through it reach every view of the buffer; they are not undoable.
#include "platform/edit/EditBuffer.h"
#include "platform/rtl/Classes.h"

class TmwEditLines : public TStrings {
    K_DECLARE_CLASS(TmwEditLines)
public:
    // origin is passed with every change (the view that owns the list).
    TmwEditLines(TEditBuffer* buffer, const void* origin);

    TEditBuffer* Buffer() const { return buffer_; }
    void SetBuffer(TEditBuffer* buffer) { buffer_ = buffer; }

    int Count() const override { return buffer_->Count(); }
    void Clear() override { buffer_->Clear(origin_); }
    void Delete(int index) override;
    void Insert(int index, const std::string& s) override;
    // Keeps the file's line-end style in the buffer (the save writes it back).
    void LoadFromFile(std::string_view fileName) override;
    // Writes with the buffer's line-end style, a final line end only when the
    // loaded file had one.
    void SaveToFile(std::string_view fileName) const override;

    // Raised after every change made through any view or list of the buffer
    // (observable lines: what a form's OnChange of a memo is).
    TNotifyEvent OnChange;

protected:
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    std::string GetTextStr() const override { return buffer_->Text(); }
    void SetTextStr(std::string_view text) override { buffer_->SetText(text, origin_); }
    void SetUpdateState(bool updating) override;

private:
    TEditBuffer* buffer_;
    const void* origin_;
};
