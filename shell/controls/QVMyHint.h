#pragma once
// The hint box of tag and function hints: lines with a tiny inline markup,
// "*" switching bold, ">" switching the highlight colour, "[" ... "]" grey.
#include "platform/vcl/Controls.h"

#include <memory>
#include <QPointer>
#include <string>
#include <vector>

class QShortcut;

// One run of characters drawn in one state.
struct THintRun {
    int line = 0;
    std::string text;
    bool bold = false;
    TColor color = clWindowText;
    bool operator==(const THintRun&) const = default;
};

// The runs of the lines, the states carrying over from line to line.
std::vector<THintRun> HintRuns(const TStrings& lines);

class TQVMyHint : public TGraphicControl {
    K_DECLARE_CLASS(TQVMyHint)
public:
    explicit TQVMyHint(TComponent* owner);
    ~TQVMyHint() override;
    TStrings* HintRows() const { return hintRows_.get(); }
    // Copies the lines and repaints at once.
    void SetHintRows(const TStrings* rows);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* c) { SetRef(focusControl_, c); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // The accelerator: answers true (consumed) when the character is the
    // caption's accelerator and the focus control took the focus.
    bool DialogChar(char key);
    // The line with the most characters (the first of equals).
    std::string WidestLine() const;

protected:
    void Paint() override;
    void TextChanged() override;

private:
    std::unique_ptr<TStringList> hintRows_;
    TWinControl* focusControl_ = nullptr;
    bool autoSize_ = true;
    QPointer<QShortcut> shortcut_;
};
