#pragma once
// The source editor control: a view on a text buffer (platform/edit/EditBuffer.h)
// painted on a QAbstractScrollArea, coloured by a highlighter
// (platform/edit/HighlighterBase.h). Two views may share one buffer (the split
// view): text, undo, the modified flag and the line-end style belong to the
// buffer; caret, selection, top line, bookmarks, gutter marks, highlighter and
// the per-line highlighter ranges belong to each view.
//
// Coordinates: CaretX, CaretY, TopLine, LeftChar and the X/Y of bookmarks are
// 1-based (column, line). SelStart is the 1-based index, in Text, of the first
// selected character (of the character after the caret without a selection);
// SelEnd the index after the last selected character; a line end counts two.
#include "platform/edit/EditBuffer.h"
#include "platform/edit/EditLines.h"
#include "platform/edit/EditRanges.h"
#include "platform/edit/HighlighterBase.h"
#include "platform/vcl/Controls.h"

#include <array>
#include <memory>
#include <QColor>
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

class QPainter;
class QPrinter;
class QKeyEvent;
class QInputMethodEvent;
class QTimer;
class TmwEditView;
class TmwCustomEdit;

enum TmwEditorOption {
    eoAutoIndent,      // Enter indents the new line like the one above
    eoDragDropEditing, // selected text can be dragged to another place
    eoDropFiles,
    eoHalfPageScroll, // Page Up / Page Down move half a window
    eoScrollPastEol,  // the caret may stand after the end of a line
    eoShowScrollHint, // the line number beside the vertical scroll bar while dragging it
    eoSmartTabs,
    eoTabsToSpaces, // Tab inserts blanks up to the next tab stop
    eoNoCaret,
    eoNoSelection
};
using TmwEditorOptions = unsigned;
constexpr TmwEditorOptions EditorOption(TmwEditorOption o) {
    return 1u << o;
}
constexpr TmwEditorOptions mwDefaultOptions =
    EditorOption(eoAutoIndent) | EditorOption(eoDragDropEditing) | EditorOption(eoShowScrollHint);

enum TSelectionMode { smNormal, smColumn, smLine };

// Bits of OnStatusChange.
using TmwStatusChanges = unsigned;
constexpr TmwStatusChanges scCaretX = 1, scCaretY = 2, scLeftChar = 4, scTopLine = 8,
                           scInsertMode = 16, scModified = 32, scSelection = 64, scReadOnly = 128,
                           scAll = 255;

// Search options (bits, as the program passes them).
using TmwSearchOptions = unsigned;
constexpr TmwSearchOptions ssoMatchCase = 1, ssoWholeWord = 2, ssoBackwards = 4, ssoEntireScope = 8,
                           ssoSelectedOnly = 16, ssoReplace = 32, ssoReplaceAll = 64;

using TStatusChangeEvent = std::function<void(TObject* Sender, TmwStatusChanges Changes)>;
// Line is 1-based; set Special to paint the whole line in FG on BG.
using TSpecialLineColorsEvent =
    std::function<void(TObject* Sender, int Line, bool& Special, TColor& FG, TColor& BG)>;

enum TmwEditorCommand {
    ecNone,
    ecLeft,
    ecRight,
    ecUp,
    ecDown,
    ecWordLeft,
    ecWordRight,
    ecLineStart,
    ecLineEnd,
    ecPageUp,
    ecPageDown,
    ecEditorTop,
    ecEditorBottom,
    ecScrollUp,
    ecScrollDown,
    ecSelLeft,
    ecSelRight,
    ecSelUp,
    ecSelDown,
    ecSelWordLeft,
    ecSelWordRight,
    ecSelLineStart,
    ecSelLineEnd,
    ecSelPageUp,
    ecSelPageDown,
    ecSelEditorTop,
    ecSelEditorBottom,
    ecDeleteLastChar,
    ecDeleteChar,
    ecDeleteWord,
    ecDeleteLastWord,
    ecDeleteLine,
    ecLineBreak,
    ecTab,
    ecChar,
    ecUndo,
    ecRedo,
    ecCut,
    ecCopy,
    ecPaste,
    ecSelectAll,
    ecToggleMode,
    ecGotoMarker0,                    // .. ecGotoMarker0 + 9
    ecSetMarker0 = ecGotoMarker0 + 10 // .. ecSetMarker0 + 9 (toggles)
};

// The gutter at the left: bookmark glyphs, marks and line numbers.
class TmwGutter : public TPersistent {
    K_DECLARE_CLASS(TmwGutter)
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { set(visible_, v); }
    bool ShowLineNumbers() const { return showLineNumbers_; }
    void SetShowLineNumbers(bool v) { set(showLineNumbers_, v); }
    // Digits the numbers are sized for (automatic sizing) and padded to with
    // LeadingZeros.
    int DigitCount() const { return digitCount_; }
    void SetDigitCount(int v) { set(digitCount_, v < 1 ? 1 : v); }
    int LeftOffset() const { return leftOffset_; }
    void SetLeftOffset(int v) { set(leftOffset_, v); }
    int RightOffset() const { return rightOffset_; }
    void SetRightOffset(int v) { set(rightOffset_, v); }
    // Pixels; with AutoSize the width grows to hold the numbers.
    int Width() const { return width_; }
    void SetWidth(int v) { set(width_, v < 0 ? 0 : v); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) { set(autoSize_, v); }
    bool LeadingZeros() const { return leadingZeros_; }
    void SetLeadingZeros(bool v) { set(leadingZeros_, v); }
    bool ZeroStart() const { return zeroStart_; }
    void SetZeroStart(bool v) { set(zeroStart_, v); }
    TColor Color() const { return color_; }
    void SetColor(TColor c) { set(color_, c); }
    // The images the gutter marks show (TmwGutterMark::ImageIndex). They are
    // not settings: Assign leaves them.
    void SetImages(std::vector<QImage> images);
    const std::vector<QImage>& Images() const { return images_; }
    void Assign(const TPersistent* source) override;
    // The text shown for a 1-based line.
    std::string FormatLineNumber(int line) const;

    TNotifyEvent OnChange;

private:
    template <class T> void set(T& field, T v) {
        if (field == v) return;
        field = v;
        if (OnChange) OnChange(this);
    }
    bool visible_ = true;
    bool showLineNumbers_ = false;
    int digitCount_ = 4;
    int leftOffset_ = 16;
    int rightOffset_ = 2;
    int width_ = 30;
    bool autoSize_ = false;
    bool leadingZeros_ = false;
    bool zeroStart_ = false;
    TColor color_ = clBtnFace;
    std::vector<QImage> images_;
};

// A mark in the gutter: one of the gutter's images beside a line. It moves
// with its line as bookmarks do; it is never a bookmark (those are apart).
struct TmwGutterMark {
    int Line = 1;        // 1-based
    int ImageIndex = -1; // into TmwGutter::Images(); no image draws nothing
    bool Visible = true;
};

// The gutter marks of one view, in the order they were added (and drawn,
// after the bookmarks of their line).
class TmwMarkList {
public:
    explicit TmwMarkList(TmwCustomEdit* edit) : edit_(edit) {}
    int Count() const { return int(items_.size()); }
    const TmwGutterMark& Items(int index) const { return items_.at(size_t(index)); }
    // Answers the new mark's index, or -1 for a line outside the text.
    int Add(int line, int imageIndex, bool visible = true);
    void Delete(int index);
    void SetVisible(int index, bool visible);
    // Removes the marks of a 1-based line; answers how many went.
    int ClearLine(int line);
    void Clear();
    // The marks of a 1-based line, in order.
    std::vector<TmwGutterMark> MarksOnLine(int line) const;

private:
    friend class TmwCustomEdit;
    TmwCustomEdit* edit_;
    std::vector<TmwGutterMark> items_;
};

// Bookmark settings: the glyphs in the gutter and the Ctrl+digit keys.
class TmwBookMarkOptions : public TPersistent {
    K_DECLARE_CLASS(TmwBookMarkOptions)
public:
    bool EnableKeys() const { return enableKeys_; }
    void SetEnableKeys(bool v) { enableKeys_ = v; }
    bool GlyphsVisible() const { return glyphsVisible_; }
    void SetGlyphsVisible(bool v) { glyphsVisible_ = v; }
    int LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(int v) { leftMargin_ = v; }
    // Glyphs of bookmarks 0..9 (an image list's first ten images); when none
    // is given the editor draws a numbered mark of its own.
    void SetBookmarkImages(std::vector<QImage> images) { images_ = std::move(images); }
    const std::vector<QImage>& BookmarkImages() const { return images_; }

private:
    bool enableKeys_ = true;
    bool glyphsVisible_ = true;
    int leftMargin_ = 2;
    std::vector<QImage> images_;
};

// Colours of the selected text.
class TmwSelectedColor : public TPersistent {
    K_DECLARE_CLASS(TmwSelectedColor)
public:
    TColor Foreground() const { return fg_; }
    void SetForeground(TColor c) { fg_ = c; }
    TColor Background() const { return bg_; }
    void SetBackground(TColor c) { bg_ = c; }

private:
    TColor fg_ = clHighlightText;
    TColor bg_ = clHighlight;
};

// What the print command asks of the control.
enum TmwMarginUnits { muPixels, muThousandthsOfInches, muMillimeters };

struct TmwHeaderFooterLine {
    // Macros: $title$, $date$, $time$, $datetime$, $pagenum$, $pagecount$.
    std::string Text;
    // 0 left, 1 right, 2 centred (TAlignment).
    int Alignment = 0;
};

struct TmwPrintOptions {
    bool SelectedOnly = false;
    // Colours and styles from the highlighter (else plain black text).
    bool Highlighted = true;
    bool WrapLongLines = false;
    // Leave background colours out (text colours stay).
    bool IgnoreColors = false;
    int Copies = 1;
    TmwMarginUnits MarginUnits = muThousandthsOfInches;
    int MarginLeft = 500, MarginTop = 500, MarginRight = 500, MarginBottom = 500;
    // 0 for all pages, else the first and last page printed.
    int FromPage = 0, ToPage = 0;
    std::string Title;
    std::vector<TmwHeaderFooterLine> Header;
    std::vector<TmwHeaderFooterLine> Footer;
};

class TmwCustomEdit : public TCustomControl {
    K_DECLARE_CLASS(TmwCustomEdit)
public:
    explicit TmwCustomEdit(TComponent* owner);
    ~TmwCustomEdit() override;

    // --- buffer ------------------------------------------------------------
    TEditBuffer* Buffer() const { return buffer_.get(); }
    const std::shared_ptr<TEditBuffer>& SharedBuffer() const { return buffer_; }
    // Shows another view's buffer (the split view): nothing is copied, and a
    // change through either view reaches both. Caret and selection go to the
    // start; the highlighter stays.
    void ShareBufferWith(TmwCustomEdit* other);
    void SetBuffer(std::shared_ptr<TEditBuffer> buffer);

    // --- text ----------------------------------------------------------------
    TmwEditLines* Lines() const { return lines_.get(); }
    // Copies the given list's lines.
    void SetLines(const TStrings* lines);
    // The whole text is TControl's Text/SetText: every line followed by CR LF.
    // The text of the caret line; setting replaces it as one undo step.
    std::string LineText() const { return std::string(buffer_->Line(caret_.line)); }
    void SetLineText(const std::string& s);
    int LineCount() const { return buffer_->Count(); }
    void ClearAll();

    bool Modified() const { return buffer_->Modified(); }
    void SetModified(bool on) { buffer_->SetModified(on); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);

    // --- caret and selection -----------------------------------------------------
    int CaretX() const { return caret_.col + 1; }
    int CaretY() const { return caret_.line + 1; }
    TPoint CaretXY() const { return TPoint{caret_.col + 1, caret_.line + 1}; }
    // These move the caret and clear the selection.
    void SetCaretX(int x) { SetCaretXY(TPoint{x, CaretY()}); }
    void SetCaretY(int y) { SetCaretXY(TPoint{CaretX(), y}); }
    void SetCaretXY(TPoint p);

    TPoint BlockBegin() const;
    TPoint BlockEnd() const;
    void SetBlockBegin(TPoint p);
    void SetBlockEnd(TPoint p);
    bool SelAvail() const;
    int SelStart() const;
    // Collapses the selection at the index (and puts the caret there).
    void SetSelStart(int index);
    int SelEnd() const;
    // Moves the selection end (and the caret) to the index.
    void SetSelEnd(int index);
    int SelLength() const { return SelEnd() - SelStart(); }
    void SetSelLength(int n) { SetSelEnd(SelStart() + n); }
    std::string SelText() const;
    // Replaces the selection, or inserts at the caret, as one undo step; the
    // caret ends after the new text.
    void SetSelText(const std::string& s);
    void SelectAll();
    TSelectionMode SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(TSelectionMode m);
    bool InsertMode() const { return insertMode_; }
    void SetInsertMode(bool on);
    // The word at the caret (highlighter's identifier characters).
    std::string WordAtCursor() const;

    // --- clipboard, undo ---------------------------------------------------------
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void ClearSelection();
    bool CanUndo() const { return buffer_->CanUndo(); }
    bool CanRedo() const { return buffer_->CanRedo(); }
    bool CanPaste() const;
    void Undo();
    void Redo();
    void ClearUndo() { buffer_->ClearUndo(); }
    int MaxUndo() const { return buffer_->MaxUndo(); }
    void SetMaxUndo(int n) { buffer_->SetMaxUndo(n); }
    // Editor commands (what the keys do).
    void CommandProcessor(TmwEditorCommand cmd, char ch = 0);

    // --- bookmarks ---------------------------------------------------------------
    // Bookmarks 0..9 at 1-based X and Y; they move with their lines.
    void SetBookMark(int index, int x, int y);
    bool GetBookMark(int index, int& x, int& y) const;
    bool IsBookmarkSet(int index) const;
    void ClearBookMark(int index);
    void GotoBookMark(int index);
    TmwBookMarkOptions* BookMarkOptions() const { return bookMarkOptions_.get(); }

    // --- gutter marks ------------------------------------------------------------
    // This view's marks (another view of the buffer has its own); they are
    // dropped when the view gets another buffer.
    TmwMarkList* Marks() const { return markList_.get(); }

    // --- view --------------------------------------------------------------------
    int TopLine() const { return topLine_; }
    void SetTopLine(int line);
    int LeftChar() const { return leftChar_; }
    void SetLeftChar(int col);
    int LinesInWindow() const;
    int CharsInWindow() const;
    int LineHeight() const;
    int CharWidth() const;
    // Scrolls so the caret is visible.
    void EnsureCursorPosVisible();
    // Client pixel of the top-left corner of a 1-based (column, line).
    TPoint RowColumnToPixels(TPoint rowCol) const;
    TPoint PixelsToRowColumn(TPoint pixels) const;
    int CaretXPix() const { return RowColumnToPixels(CaretXY()).X; }
    int CaretYPix() const { return RowColumnToPixels(CaretXY()).Y; }
    // Paint lock: changes inside repaint once at the end.
    void BeginUpdate();
    void EndUpdate();
    void InvalidateLine(int line);

    TmwEditorOptions Options() const { return options_; }
    void SetOptions(TmwEditorOptions o);
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool on) { wantTabs_ = on; }
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int w);
    // Column of the right-edge line (0: none).
    int RightEdge() const { return rightEdge_; }
    void SetRightEdge(int col);
    TColor RightEdgeColor() const { return rightEdgeColor_; }
    void SetRightEdgeColor(TColor c);
    int ExtraLineSpacing() const { return extraLineSpacing_; }
    void SetExtraLineSpacing(int px);
    // Columns the horizontal scroll bar reaches.
    int MaxScrollWidth() const { return maxScrollWidth_; }
    void SetMaxScrollWidth(int cols);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    TmwGutter* Gutter() const { return gutter_.get(); }
    TmwSelectedColor* SelectedColor() const { return selectedColor_.get(); }

    TmwCustomHighLighter* HighLighter() const { return highlighter_; }
    void SetHighLighter(TmwCustomHighLighter* hl);

    // --- search and print --------------------------------------------------------
    // Searches from the caret (backwards from the selection start) and selects
    // the hit; with ssoReplace the hit is replaced; ssoReplaceAll replaces
    // every hit of the whole text (of the selection with ssoSelectedOnly) as
    // one undo step. Answers the number of hits found or replaced.
    int SearchReplace(const std::string& search, const std::string& replace,
                      TmwSearchOptions options);
    // Prints to the system's default printer (EPrinterError when none).
    void Print(const TmwPrintOptions& options);
    // Prints onto the given printer; answers the number of pages.
    int PrintTo(QPrinter& printer, const TmwPrintOptions& options);

    // Calls fn(startCol, length, attribute) for the highlighter's tokens of a
    // 0-based line (one token without attribute when there is no highlighter).
    void ForEachToken(int line, const std::function<void(int, int, TmwHighLightAttributes*)>& fn);
    // The highlighter's range at the end of a 0-based line.
    uint32_t RangeAtLineEnd(int line);
    // The view's highlighter states (for tests and benchmarks).
    const TEditRangeCache& Ranges() const { return ranges_; }

    // --- events ------------------------------------------------------------------
    // A change of the text made through this view, or through the line list
    // or a view-less edit of the buffer.
    TNotifyEvent OnChange;
    TStatusChangeEvent OnStatusChange;
    TSpecialLineColorsEvent OnSpecialLineColors;
    // Told each 1-based line as it is painted, to see what a change repaints;
    // unset it costs one test per painted line.
    std::function<void(TObject* Sender, int Line)> OnPaintLine;
    // A left click in the gutter: the client point and the 1-based line there.
    std::function<void(TObject* Sender, int X, int Y, int Line)> OnGutterClick;

    QWidget* ClientWidget() const override;
    bool widgetEvent(QWidget* source, QEvent* e) override;

protected:
    std::string GetText() const override { return buffer_->Text(); }
    void TextChanged() override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void Notification(TComponent* c, TOperation op) override;
    bool WantsReturn() const override { return true; }
    void ApplyFont() override;
    void ApplyColor() override;
    void Resize() override;

private:
    friend class TmwEditView;

    // buffer wiring
    void attachBuffer();
    void detachBuffer();
    void bufferChanged(const TBufferChange& c);
    void bufferModified();
    void invalidateChange(const TBufferChange& c);
    // highlighting
    void resetRanges();
    void ensureRanges(int upto);
    void highlighterChanged();
    // The pieces of a line from the byte column from on (earlier pieces may
    // come too), stopping once one reaches stopCol; long lines are walked
    // once and their tokens kept until the text changes.
    // fn is called directly (painting calls it for every piece); defined
    // where it is used, in EditPaint.cpp.
    template <class Fn>
    void forEachToken(int line, Fn&& fn, int fromCol = 0, int stopCol = INT_MAX);
    // For a long line, a function that keeps the line's pieces near the
    // window (none for a short line).
    TEditTokenFn tokensToKeep(int line, uint32_t start);
    // geometry and painting
    void updateMetrics();
    void updateScrollBars();
    int gutterWidth() const;
    int textLeft() const { return gutterWidth() + 2; }
    void paintView(QPainter& p, const QRect& clip);
    void paintGutter(QPainter& p, int firstLine, int lastLine);
    void paintLine(QPainter& p, int line, int y);
    void updateCaretPos();
    void scrolled();
    // input
    void keyPress(QKeyEvent* e);
    void inputMethod(QInputMethodEvent* e);
    void typeChar(const std::string& ch);
    bool commandForKey(QKeyEvent* e, TmwEditorCommand& cmd) const;
    // editing helpers
    TEditSelection currentSel() const;
    void restoreSel(const TEditSelection& s);
    TTextPos replaceRange(TTextPos a, TTextPos b, const std::string& text, bool typing = false);
    void deleteSelection();
    void moveCaret(TTextPos p, bool select);
    TTextPos clampCaret(TTextPos p) const;
    TTextPos wordStart(TTextPos p) const;
    TTextPos wordEnd(TTextPos p) const;
    TIdentChars wordChars() const;
    std::string columnText() const;
    void statusChanged(TmwStatusChanges c);
    void flushStatus();
    void changed();
    int displayCol(int line, int col) const;
    int colOfDisplay(int line, double dcol) const;

    std::shared_ptr<TEditBuffer> buffer_;
    std::unique_ptr<TmwEditLines> lines_;
    TmwEditView* view_ = nullptr; // owned by the widget tree (the control's widget)
    TmwCustomHighLighter* highlighter_ = nullptr;
    std::unique_ptr<TmwGutter> gutter_;
    std::unique_ptr<TmwBookMarkOptions> bookMarkOptions_;
    std::unique_ptr<TmwMarkList> markList_;
    std::unique_ptr<TmwSelectedColor> selectedColor_;

    TTextPos caret_;
    TTextPos blockBegin_, blockEnd_; // anchor and moving end, unordered
    TSelectionMode selectionMode_ = smNormal;
    bool insertMode_ = true;
    bool readOnly_ = false;
    int topLine_ = 1;
    int leftChar_ = 1;
    TmwEditorOptions options_ = mwDefaultOptions;
    bool wantTabs_ = false;
    int tabWidth_ = 8;
    int rightEdge_ = 80;
    TColor rightEdgeColor_ = clSilver;
    int extraLineSpacing_ = 0;
    int maxScrollWidth_ = 1024;
    TBorderStyle borderStyle_ = bsSingle;
    struct Mark {
        bool set = false;
        TTextPos pos;
    };
    std::array<Mark, 10> marks_;

    // the highlighter's state at every line end
    TEditRangeCache ranges_;
    // The pieces of the last long line walked that lie in the byte columns
    // [from, to), while its text, its start state and the highlighter stay.
    struct KeptTokens {
        int line = -1;
        int from = 0, to = 0;
        uint64_t generation = 0;
        uint32_t start = 0;
        TmwCustomHighLighter* hl = nullptr;
        std::vector<TEditToken> tokens;
    } keptTokens_;

    // metrics
    int charWidth_ = 8;
    int lineHeight_ = 16;
    int ascent_ = 12;

    int updateCount_ = 0;
    bool changedInUpdate_ = false;
    TmwStatusChanges pendingStatus_ = 0;
    bool mouseSelecting_ = false;
    bool dragPending_ = false;
    bool dragging_ = false;
    TTextPos dragDrop_;
    TPoint dragStartPix_{0, 0};
    bool caretVisible_ = true;
    std::unique_ptr<QTimer> blink_;
    std::string preedit_;
    int caretPaintedLine_ = 0;
    // Fonts of the 16 style combinations, made on first use while painting.
    std::array<std::unique_ptr<QFont>, 16> styleFonts_;
    int paintedStyle_ = -1;
    QColor paintedPen_;
};
