#pragma once
// TMaskEdit: an edit whose text follows an edit mask, on QLineEdit's input mask.
// The mask is the original's three-part form "mask;save literals;blank": "9"
// an optional digit, "0" a required one, "L"/"l" letters, "A"/"a" letters or
// digits, "!" (dropped: blanks stay where they stand). Text reads the shown
// text, a position not typed in as the blank character ("7_0").
#include "platform/vcl/StdCtrls.h"

class TMaskEdit : public TCustomEdit {
    K_DECLARE_CLASS(TMaskEdit)
public:
    explicit TMaskEdit(TComponent* owner);
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& mask);

protected:
    std::string GetText() const override;

private:
    std::string editMask_;
};
