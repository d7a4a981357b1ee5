#include "platform/edit/mwCustomEdit.h"

#include "platform/edit/EditSearch.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

// The Qt side of the control: paints through the control, passes keys and
// input-method text to it, and reports scrolling. Mouse events reach the
// control through the component layer (MouseDown and friends).
class TmwEditView : public QAbstractScrollArea {
public:
    explicit TmwEditView(TmwCustomEdit* e) : edit(e) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_InputMethodEnabled);
        setAttribute(Qt::WA_KeyCompression, false);
        viewport()->setCursor(Qt::IBeamCursor);
        viewport()->setAutoFillBackground(false);
        setFrameShape(QFrame::StyledPanel);
        connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int v) {
            if (edit && (edit->Options() & EditorOption(eoShowScrollHint)))
                QToolTip::showText(QCursor::pos(), QStringLiteral("Linia: %1").arg(v + 1), this);
        });
    }
    TmwCustomEdit* edit;
    bool settingScroll = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!edit) return;
        QPainter p(viewport());
        edit->paintView(p, e->rect());
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        if (edit) edit->updateScrollBars();
    }
    void scrollContentsBy(int, int) override {
        if (edit && !settingScroll) edit->scrolled();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (edit)
            edit->keyPress(e);
        else
            QAbstractScrollArea::keyPressEvent(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        if (edit) edit->inputMethod(e);
    }
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override {
        if (edit && (q == Qt::ImCursorRectangle || q == Qt::ImAnchorRectangle)) {
            TPoint p = edit->RowColumnToPixels(edit->CaretXY());
            return QRect(p.X, p.Y, 1, edit->LineHeight());
        }
        if (edit && q == Qt::ImEnabled) return !edit->ReadOnly();
        return QAbstractScrollArea::inputMethodQuery(q);
    }
    // The control handled these through the component layer already.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void focusInEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusInEvent(e);
        if (edit) edit->updateCaretPos();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractScrollArea::focusOutEvent(e);
        if (edit) viewport()->update();
    }
    bool focusNextPrevChild(bool next) override {
        if (edit && edit->WantTabs()) return false;
        return QAbstractScrollArea::focusNextPrevChild(next);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride && edit) {
            // Typing and caret keys belong to the editor, not to the window's
            // shortcuts.
            auto* k = static_cast<QKeyEvent*>(e);
            Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
            bool plain = !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (plain &&
                (!k->text().isEmpty() || k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                 k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up ||
                 k->key() == Qt::Key_Down || k->key() == Qt::Key_Delete ||
                 k->key() == Qt::Key_Backspace)) {
                e->accept();
                return true;
            }
        }
        return QAbstractScrollArea::event(e);
    }
};

// --- small persistent parts -----------------------------------------------

static void defineGutter(TClassInfo& ci) {
    using namespace vclprop;
    Prop(ci, "AutoSize", &TmwGutter::AutoSize, &TmwGutter::SetAutoSize);
    ColorProp(ci, "Color", &TmwGutter::Color, &TmwGutter::SetColor);
    Prop(ci, "DigitCount", &TmwGutter::DigitCount, &TmwGutter::SetDigitCount);
    Prop(ci, "LeadingZeros", &TmwGutter::LeadingZeros, &TmwGutter::SetLeadingZeros);
    Prop(ci, "LeftOffset", &TmwGutter::LeftOffset, &TmwGutter::SetLeftOffset);
    Prop(ci, "RightOffset", &TmwGutter::RightOffset, &TmwGutter::SetRightOffset);
    Prop(ci, "ShowLineNumbers", &TmwGutter::ShowLineNumbers, &TmwGutter::SetShowLineNumbers);
    Prop(ci, "Visible", &TmwGutter::Visible, &TmwGutter::SetVisible);
    Prop(ci, "Width", &TmwGutter::Width, &TmwGutter::SetWidth);
    Prop(ci, "ZeroStart", &TmwGutter::ZeroStart, &TmwGutter::SetZeroStart);
}
K_DEFINE_CLASS_INIT(TmwGutter, TPersistent, defineGutter)
K_DEFINE_CLASS(TmwBookMarkOptions, TPersistent)
static void defineSelColor(TClassInfo& ci) {
    using namespace vclprop;
    ColorProp(ci, "Background", &TmwSelectedColor::Background, &TmwSelectedColor::SetBackground);
    ColorProp(ci, "Foreground", &TmwSelectedColor::Foreground, &TmwSelectedColor::SetForeground);
}
K_DEFINE_CLASS_INIT(TmwSelectedColor, TPersistent, defineSelColor)

void TmwGutter::Assign(const TPersistent* source) {
    auto* g = dynamic_cast<const TmwGutter*>(source);
    if (!g) return TPersistent::Assign(source);
    visible_ = g->visible_;
    showLineNumbers_ = g->showLineNumbers_;
    digitCount_ = g->digitCount_;
    leftOffset_ = g->leftOffset_;
    rightOffset_ = g->rightOffset_;
    width_ = g->width_;
    autoSize_ = g->autoSize_;
    leadingZeros_ = g->leadingZeros_;
    zeroStart_ = g->zeroStart_;
    color_ = g->color_;
    if (OnChange) OnChange(this);
}

void TmwGutter::SetImages(std::vector<QImage> images) {
    images_ = std::move(images);
    if (OnChange) OnChange(this);
}

std::string TmwGutter::FormatLineNumber(int line) const {
    std::string s = std::to_string(zeroStart_ ? line - 1 : line);
    if (leadingZeros_ && int(s.size()) < digitCount_)
        s.insert(0, size_t(digitCount_) - s.size(), '0');
    return s;
}

// --- gutter marks -------------------------------------------------------------

int TmwMarkList::Add(int line, int imageIndex, bool visible) {
    if (line < 1 || line > std::max(1, edit_->LineCount())) return -1;
    items_.push_back(TmwGutterMark{line, imageIndex, visible});
    edit_->InvalidateLine(line);
    return Count() - 1;
}

void TmwMarkList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    int line = items_[size_t(index)].Line;
    items_.erase(items_.begin() + index);
    edit_->InvalidateLine(line);
}

void TmwMarkList::SetVisible(int index, bool visible) {
    if (index < 0 || index >= Count() || items_[size_t(index)].Visible == visible) return;
    items_[size_t(index)].Visible = visible;
    edit_->InvalidateLine(items_[size_t(index)].Line);
}

int TmwMarkList::ClearLine(int line) {
    auto gone = std::remove_if(items_.begin(), items_.end(),
                               [line](const TmwGutterMark& m) { return m.Line == line; });
    int n = int(items_.end() - gone);
    items_.erase(gone, items_.end());
    if (n) edit_->InvalidateLine(line);
    return n;
}

void TmwMarkList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    edit_->Invalidate();
}

std::vector<TmwGutterMark> TmwMarkList::MarksOnLine(int line) const {
    std::vector<TmwGutterMark> out;
    for (const TmwGutterMark& m : items_)
        if (m.Line == line) out.push_back(m);
    return out;
}

// Moves a 0-based line of a bookmark or mark with a change of the text: after
// the change by its line count, inside removed lines to the start of the
// change. Answers false when the line is gone (the whole text was replaced
// by fewer lines).
static bool followChange(int& line, const TBufferChange& c, int count) {
    if (c.wholeText) return line < count;
    if (line >= c.firstLine + c.oldCount)
        line += c.newCount - c.oldCount;
    else if (line > c.firstLine + c.newCount - 1 && line >= c.firstLine)
        line = c.firstLine;
    return true;
}

// --- the control --------------------------------------------------------------

static const TEnumInfo& optionIdents() {
    static const TEnumInfo e{"TmwEditorOptions",
                             {{"eoAutoIndent", eoAutoIndent},
                              {"eoDragDropEditing", eoDragDropEditing},
                              {"eoDropFiles", eoDropFiles},
                              {"eoHalfPageScroll", eoHalfPageScroll},
                              {"eoScrollPastEol", eoScrollPastEol},
                              {"eoShowScrollHint", eoShowScrollHint},
                              {"eoSmartTabs", eoSmartTabs},
                              {"eoTabsToSpaces", eoTabsToSpaces},
                              {"eoNoCaret", eoNoCaret},
                              {"eoNoSelection", eoNoSelection}}};
    return e;
}

static void defineEdit(TClassInfo& ci) {
    using namespace vclprop;
    ci.setFactory(
        [](TObject* o) -> TObject* { return new TmwCustomEdit(dynamic_cast<TComponent*>(o)); });
    ObjProp(ci, "Lines", &TmwCustomEdit::Lines);
    ObjProp(ci, "Gutter", &TmwCustomEdit::Gutter);
    ObjProp(ci, "SelectedColor", &TmwCustomEdit::SelectedColor, false);
    RefProp(ci, "HighLighter", &TmwCustomEdit::HighLighter, &TmwCustomEdit::SetHighLighter);
    Prop(ci, "CaretX", &TmwCustomEdit::CaretX, &TmwCustomEdit::SetCaretX);
    Prop(ci, "CaretY", &TmwCustomEdit::CaretY, &TmwCustomEdit::SetCaretY);
    Prop(ci, "SelStart", &TmwCustomEdit::SelStart, &TmwCustomEdit::SetSelStart);
    Prop(ci, "SelEnd", &TmwCustomEdit::SelEnd, &TmwCustomEdit::SetSelEnd);
    Prop(ci, "SelLength", &TmwCustomEdit::SelLength, &TmwCustomEdit::SetSelLength);
    Prop(ci, "SelText", &TmwCustomEdit::SelText, &TmwCustomEdit::SetSelText);
    Prop(ci, "TopLine", &TmwCustomEdit::TopLine, &TmwCustomEdit::SetTopLine);
    Prop(ci, "Modified", &TmwCustomEdit::Modified, &TmwCustomEdit::SetModified);
    Prop(ci, "ReadOnly", &TmwCustomEdit::ReadOnly, &TmwCustomEdit::SetReadOnly);
    Prop(ci, "TabWidth", &TmwCustomEdit::TabWidth, &TmwCustomEdit::SetTabWidth);
    Prop(ci, "RightEdge", &TmwCustomEdit::RightEdge, &TmwCustomEdit::SetRightEdge);
    ColorProp(ci, "RightEdgeColor", &TmwCustomEdit::RightEdgeColor,
              &TmwCustomEdit::SetRightEdgeColor);
    Prop(ci, "ExtraLineSpacing", &TmwCustomEdit::ExtraLineSpacing,
         &TmwCustomEdit::SetExtraLineSpacing);
    Prop(ci, "MaxUndo", &TmwCustomEdit::MaxUndo, &TmwCustomEdit::SetMaxUndo);
    Prop(ci, "MaxScrollWidth", &TmwCustomEdit::MaxScrollWidth, &TmwCustomEdit::SetMaxScrollWidth);
    Prop(ci, "WantTabs", &TmwCustomEdit::WantTabs, &TmwCustomEdit::SetWantTabs);
    Prop(ci, "InsertMode", &TmwCustomEdit::InsertMode, &TmwCustomEdit::SetInsertMode);
    SetProp(ci, "Options", optionIdents(), &TmwCustomEdit::Options, &TmwCustomEdit::SetOptions);
    Event(ci, "OnChange", &TmwCustomEdit::OnChange);
}
K_DEFINE_CLASS_INIT(TmwCustomEdit, TCustomControl, defineEdit)

TmwCustomEdit::TmwCustomEdit(TComponent* owner)
    : TCustomControl(owner, new TmwEditView(nullptr)), buffer_(std::make_shared<TEditBuffer>()),
      gutter_(std::make_unique<TmwGutter>()),
      bookMarkOptions_(std::make_unique<TmwBookMarkOptions>()),
      markList_(std::make_unique<TmwMarkList>(this)),
      selectedColor_(std::make_unique<TmwSelectedColor>()) {
    view_ = static_cast<TmwEditView*>(Widget());
    view_->edit = this;
    Watch(view_->viewport());
    lines_ = std::make_unique<TmwEditLines>(buffer_.get(), nullptr);
    TrackRef(highlighter_);
    SetColor(clWindow);
    SetParentFont(false);
    Font()->SetName("Courier New");
    Font()->SetSize(10);
    SetWidth(200);
    SetHeight(150);
    SetTabStop(true);
    gutter_->OnChange = [this](TObject*) {
        updateScrollBars();
        if (view_) view_->viewport()->update();
    };
    blink_ = std::make_unique<QTimer>();
    blink_->setInterval(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2
                                                            : 500);
    QObject::connect(blink_.get(), &QTimer::timeout, Ctx(), [this] {
        caretVisible_ = !caretVisible_;
        InvalidateLine(caret_.line + 1);
    });
    blink_->start();
    attachBuffer();
    updateMetrics();
}

TmwCustomEdit::~TmwCustomEdit() {
    blink_.reset();
    if (highlighter_) highlighter_->UnhookAttrChangeEvent(this);
    detachBuffer();
    if (view_) view_->edit = nullptr;
}

// --- buffer ---------------------------------------------------------------------

void TmwCustomEdit::attachBuffer() {
    buffer_->AddListener(
        this, [this](const TBufferChange& c) { bufferChanged(c); }, [this] { bufferModified(); },
        [this] {
            // A line-list update ended: one change notice for all of it.
            if (changedInUpdate_ && updateCount_ == 0) {
                changedInUpdate_ = false;
                changed();
            }
        });
    lines_->SetBuffer(buffer_.get());
    resetRanges();
}

void TmwCustomEdit::detachBuffer() {
    if (buffer_) buffer_->RemoveListener(this);
}

void TmwCustomEdit::SetBuffer(std::shared_ptr<TEditBuffer> buffer) {
    if (!buffer || buffer == buffer_) return;
    detachBuffer();
    buffer_ = std::move(buffer);
    attachBuffer();
    caret_ = blockBegin_ = blockEnd_ = TTextPos{};
    for (auto& m : marks_) m.set = false;
    markList_->items_.clear();
    topLine_ = 1;
    updateScrollBars();
    Invalidate();
    statusChanged(scAll);
    flushStatus();
}

void TmwCustomEdit::ShareBufferWith(TmwCustomEdit* other) {
    if (other) SetBuffer(other->buffer_);
}

void TmwCustomEdit::bufferChanged(const TBufferChange& c) {
    int n = buffer_->Count();
    // Ranges: splice the changed block; its last entry keeps the old end
    // state, so the re-scan can stop as soon as a line ends in its old state.
    if (c.wholeText) {
        resetRanges();
    } else {
        int known = std::max(rangesValid_, rangesKnown_);
        uint32_t oldEnd = 0;
        int lastOld = c.firstLine + c.oldCount - 1;
        bool oldEndKnown = lastOld < known;
        if (oldEndKnown) {
            if (lastOld >= 0 && lastOld < int(ranges_.size()))
                oldEnd = ranges_[size_t(lastOld)];
            else if (highlighter_) {
                highlighter_->ResetRange();
                oldEnd = highlighter_->GetRange();
            }
        }
        int delta = c.newCount - c.oldCount;
        ranges_.resize(size_t(std::max(0, n - delta)), 0u);
        if (delta > 0)
            ranges_.insert(ranges_.begin() + c.firstLine, size_t(delta), 0u);
        else if (delta < 0)
            ranges_.erase(ranges_.begin() + c.firstLine, ranges_.begin() + c.firstLine - delta);
        int lastNew = c.firstLine + c.newCount - 1;
        // With lines only removed, the line after them keeps its own old end.
        if (oldEndKnown && c.newCount > 0 && lastNew < n) ranges_[size_t(lastNew)] = oldEnd;
        // What is still known beyond the change moves with it.
        if (!oldEndKnown)
            known = std::min(known, c.firstLine);
        else
            known += delta;
        auto shift = [&](int v) {
            if (v > c.firstLine + c.oldCount) return v + delta;
            if (v > c.firstLine) return c.firstLine + c.newCount;
            return v;
        };
        mustScanTo_ = std::max(shift(mustScanTo_), c.firstLine + std::max(c.newCount, 1));
        rangesValid_ = std::min(rangesValid_, c.firstLine);
        rangesKnown_ = std::max(known, rangesValid_);
    }
    // Bookmarks and marks move with their lines.
    for (auto& m : marks_)
        if (m.set && !followChange(m.pos.line, c, n)) m.set = false;
    auto& items = markList_->items_;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](TmwGutterMark& m) {
                                   int line = m.Line - 1;
                                   bool kept = followChange(line, c, n);
                                   m.Line = line + 1;
                                   return !kept;
                               }),
                items.end());
    if (c.origin != this) {
        // Another view or the line list changed the text: keep the caret where
        // it stands (as line and column), within the text.
        auto keep = [&](TTextPos& p) {
            if (p.line >= n) p.line = std::max(0, n - 1);
            if (!(options_ & EditorOption(eoScrollPastEol)))
                p.col = std::min(p.col, buffer_->LineLength(p.line));
        };
        keep(caret_);
        keep(blockBegin_);
        keep(blockEnd_);
    }
    if (topLine_ > std::max(1, n)) topLine_ = std::max(1, n);
    if (updateCount_ == 0) {
        if (c.oldCount != c.newCount || c.wholeText) updateScrollBars();
        invalidateChange(c);
    }
    if (c.origin == this || c.origin == nullptr) changed();
}

void TmwCustomEdit::invalidateChange(const TBufferChange& c) {
    if (!view_) return;
    QWidget* vp = view_->viewport();
    if (c.wholeText || c.oldCount != c.newCount) {
        vp->update();
        return;
    }
    int top = topLine_ - 1, bottom = top + LinesInWindow() + 1;
    int first = c.firstLine, last = c.firstLine + c.newCount - 1;
    if (first > bottom) return;
    // Repaint the changed lines only, unless the highlighter's state at
    // their end changed too (then everything below may look different).
    bool settled = true;
    if (highlighter_) {
        ensureRanges(last);
        settled = rangesValid_ > last + 1 || rangesValid_ >= buffer_->Count();
    }
    int from = std::max(first, top) - top;
    int to = settled ? std::min(last, bottom) - top : bottom - top;
    if (to < from) return;
    vp->update(0, from * lineHeight_, vp->width(), (to - from + 1) * lineHeight_);
}

void TmwCustomEdit::bufferModified() {
    statusChanged(scModified);
    flushStatus();
}

void TmwCustomEdit::changed() {
    if (updateCount_ > 0 || buffer_->Updating()) {
        changedInUpdate_ = true;
        return;
    }
    statusChanged(scModified);
    if (OnChange) OnChange(this);
    if (lines_->OnChange) lines_->OnChange(lines_.get());
}

// --- text -----------------------------------------------------------------------

void TmwCustomEdit::SetLines(const TStrings* lines) {
    if (lines && lines != lines_.get()) lines_->Assign(lines);
}

void TmwCustomEdit::SetLineText(const std::string& s) {
    if (readOnly_) return;
    int l = caret_.line;
    TTextPos keep = caret_;
    if (buffer_->Count() == 0)
        replaceRange(TTextPos{0, 0}, TTextPos{0, 0}, s);
    else
        replaceRange(TTextPos{l, 0}, TTextPos{l, buffer_->LineLength(l)}, s);
    caret_ = blockBegin_ = blockEnd_ = clampCaret(keep);
    flushStatus();
}

void TmwCustomEdit::TextChanged() {
    // TControl::SetText stored the text; the buffer holds it.
    std::string s;
    s.swap(text_);
    buffer_->SetText(s, this);
    caret_ = blockBegin_ = blockEnd_ = clampCaret(caret_);
}

void TmwCustomEdit::ClearAll() {
    buffer_->Clear(this);
    caret_ = blockBegin_ = blockEnd_ = TTextPos{};
    SetTopLine(1);
    statusChanged(scCaretX | scCaretY | scSelection);
    flushStatus();
}

void TmwCustomEdit::SetReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    statusChanged(scReadOnly);
    flushStatus();
}

// --- caret and selection -----------------------------------------------------------

TTextPos TmwCustomEdit::clampCaret(TTextPos p) const {
    int n = std::max(1, buffer_->Count());
    p.line = std::clamp(p.line, 0, n - 1);
    if (p.col < 0) p.col = 0;
    // Column blocks may reach past the ends of their lines.
    if (!(options_ & EditorOption(eoScrollPastEol)) && selectionMode_ != smColumn)
        p.col = std::min(p.col, buffer_->LineLength(p.line));
    else
        p.col = std::min(p.col, std::max(maxScrollWidth_, buffer_->LineLength(p.line)));
    return p;
}

void TmwCustomEdit::SetCaretXY(TPoint p) {
    TTextPos old = caret_;
    bool hadSel = SelAvail();
    caret_ = clampCaret(TTextPos{p.Y - 1, p.X - 1});
    blockBegin_ = blockEnd_ = caret_;
    buffer_->BreakTyping();
    TmwStatusChanges s = 0;
    if (old.col != caret_.col) s |= scCaretX;
    if (old.line != caret_.line) s |= scCaretY;
    if (hadSel) s |= scSelection;
    statusChanged(s);
    EnsureCursorPosVisible();
    updateCaretPos();
    flushStatus();
}

static TPoint toPoint(TTextPos p) {
    return TPoint{p.col + 1, p.line + 1};
}

TPoint TmwCustomEdit::BlockBegin() const {
    return toPoint(std::min(blockBegin_, blockEnd_));
}
TPoint TmwCustomEdit::BlockEnd() const {
    return toPoint(std::max(blockBegin_, blockEnd_));
}

void TmwCustomEdit::SetBlockBegin(TPoint p) {
    blockBegin_ = clampCaret(TTextPos{p.Y - 1, p.X - 1});
    if (!(selectionMode_ == smColumn) && blockEnd_ < blockBegin_) blockEnd_ = blockBegin_;
    statusChanged(scSelection);
    Invalidate();
    flushStatus();
}

void TmwCustomEdit::SetBlockEnd(TPoint p) {
    blockEnd_ = clampCaret(TTextPos{p.Y - 1, p.X - 1});
    statusChanged(scSelection);
    Invalidate();
    flushStatus();
}

bool TmwCustomEdit::SelAvail() const {
    if (selectionMode_ == smColumn)
        return blockBegin_.col != blockEnd_.col && blockBegin_ != blockEnd_;
    return buffer_->Clamp(blockBegin_) != buffer_->Clamp(blockEnd_);
}

int TmwCustomEdit::SelStart() const {
    if (!SelAvail()) return buffer_->CharIndex(caret_);
    return buffer_->CharIndex(std::min(blockBegin_, blockEnd_));
}

int TmwCustomEdit::SelEnd() const {
    if (!SelAvail()) return buffer_->CharIndex(caret_);
    return buffer_->CharIndex(std::max(blockBegin_, blockEnd_));
}

void TmwCustomEdit::SetSelStart(int index) {
    TTextPos p = buffer_->PosOfIndex(index);
    caret_ = blockBegin_ = blockEnd_ = p;
    buffer_->BreakTyping();
    statusChanged(scCaretX | scCaretY | scSelection);
    EnsureCursorPosVisible();
    Invalidate();
    flushStatus();
}

void TmwCustomEdit::SetSelEnd(int index) {
    TTextPos p = buffer_->PosOfIndex(index);
    // The selection runs from the current start to the new end.
    TTextPos start = SelAvail() ? std::min(blockBegin_, blockEnd_) : caret_;
    start = buffer_->Clamp(start);
    blockBegin_ = start;
    blockEnd_ = p;
    caret_ = p;
    buffer_->BreakTyping();
    statusChanged(scCaretX | scCaretY | scSelection);
    EnsureCursorPosVisible();
    Invalidate();
    flushStatus();
}

std::string TmwCustomEdit::columnText() const {
    int l1 = std::min(blockBegin_.line, blockEnd_.line),
        l2 = std::max(blockBegin_.line, blockEnd_.line);
    int c1 = std::min(blockBegin_.col, blockEnd_.col),
        c2 = std::max(blockBegin_.col, blockEnd_.col);
    std::string out;
    for (int l = l1; l <= l2; ++l) {
        const std::string& s = buffer_->Line(l);
        if (c1 < int(s.size())) out.append(s, size_t(c1), size_t(std::min(c2, int(s.size())) - c1));
        if (l < l2) out += "\r\n";
    }
    return out;
}

std::string TmwCustomEdit::SelText() const {
    if (!SelAvail()) return std::string();
    if (selectionMode_ == smColumn) return columnText();
    return buffer_->GetText(blockBegin_, blockEnd_);
}

TEditSelection TmwCustomEdit::currentSel() const {
    return TEditSelection{caret_, blockBegin_, blockEnd_};
}

void TmwCustomEdit::restoreSel(const TEditSelection& s) {
    caret_ = clampCaret(s.caret);
    blockBegin_ = buffer_->Clamp(s.selBegin);
    blockEnd_ = buffer_->Clamp(s.selEnd);
    if (blockBegin_ == blockEnd_) blockBegin_ = blockEnd_ = caret_;
    statusChanged(scCaretX | scCaretY | scSelection);
}

TTextPos TmwCustomEdit::replaceRange(TTextPos a, TTextPos b, const std::string& text, bool typing) {
    TTextPos end = buffer_->Replace(a, b, text, this, currentSel(), typing);
    caret_ = blockBegin_ = blockEnd_ = end;
    statusChanged(scCaretX | scCaretY | scSelection);
    return end;
}

void TmwCustomEdit::deleteSelection() {
    if (!SelAvail()) return;
    if (selectionMode_ == smColumn) {
        int l1 = std::min(blockBegin_.line, blockEnd_.line),
            l2 = std::max(blockBegin_.line, blockEnd_.line);
        int c1 = std::min(blockBegin_.col, blockEnd_.col),
            c2 = std::max(blockBegin_.col, blockEnd_.col);
        buffer_->BeginUndoBlock();
        for (int l = l1; l <= l2; ++l) {
            int len = buffer_->LineLength(l);
            if (c1 < len) replaceRange(TTextPos{l, c1}, TTextPos{l, std::min(c2, len)}, "");
        }
        buffer_->EndUndoBlock();
        caret_ = blockBegin_ = blockEnd_ = TTextPos{l1, c1};
        return;
    }
    replaceRange(std::min(blockBegin_, blockEnd_), std::max(blockBegin_, blockEnd_), "");
}

void TmwCustomEdit::SetSelText(const std::string& s) {
    if (readOnly_) return;
    if (SelAvail() && selectionMode_ == smColumn) {
        buffer_->BeginUndoBlock();
        deleteSelection();
        replaceRange(caret_, caret_, s);
        buffer_->EndUndoBlock();
    } else if (SelAvail()) {
        replaceRange(std::min(blockBegin_, blockEnd_), std::max(blockBegin_, blockEnd_), s);
    } else {
        replaceRange(caret_, caret_, s);
    }
    buffer_->BreakTyping();
    EnsureCursorPosVisible();
    flushStatus();
}

void TmwCustomEdit::SelectAll() {
    int n = buffer_->Count();
    blockBegin_ = TTextPos{0, 0};
    blockEnd_ = n ? TTextPos{n - 1, buffer_->LineLength(n - 1)} : TTextPos{0, 0};
    caret_ = blockEnd_;
    statusChanged(scSelection | scCaretX | scCaretY);
    EnsureCursorPosVisible();
    Invalidate();
    flushStatus();
}

void TmwCustomEdit::SetSelectionMode(TSelectionMode m) {
    if (selectionMode_ == m) return;
    selectionMode_ = m;
    Invalidate();
}

void TmwCustomEdit::SetInsertMode(bool on) {
    if (insertMode_ == on) return;
    insertMode_ = on;
    statusChanged(scInsertMode);
    InvalidateLine(caret_.line + 1);
    flushStatus();
}

TIdentChars TmwCustomEdit::wordChars() const {
    TIdentChars w = highlighter_ ? highlighter_->GetIdentChars() : DefaultIdentChars();
    // Polish letters belong to words whatever the highlighter says.
    return w | PolishIdentChars();
}

TTextPos TmwCustomEdit::wordStart(TTextPos p) const {
    const std::string& s = buffer_->Line(p.line);
    TIdentChars w = wordChars();
    int c = std::min(p.col, int(s.size()));
    while (c > 0 && w.test((unsigned char)s[size_t(c - 1)])) --c;
    return TTextPos{p.line, c};
}

TTextPos TmwCustomEdit::wordEnd(TTextPos p) const {
    const std::string& s = buffer_->Line(p.line);
    TIdentChars w = wordChars();
    int c = std::min(p.col, int(s.size()));
    while (c < int(s.size()) && w.test((unsigned char)s[size_t(c)])) ++c;
    return TTextPos{p.line, c};
}

std::string TmwCustomEdit::WordAtCursor() const {
    TTextPos a = wordStart(caret_), b = wordEnd(caret_);
    return buffer_->Line(caret_.line).substr(size_t(a.col), size_t(b.col - a.col));
}

void TmwCustomEdit::moveCaret(TTextPos p, bool select) {
    TTextPos old = caret_;
    bool hadSel = SelAvail();
    p = clampCaret(p);
    if (select) {
        if (!hadSel) blockBegin_ = caret_;
        caret_ = p;
        blockEnd_ = p;
    } else {
        caret_ = blockBegin_ = blockEnd_ = p;
    }
    buffer_->BreakTyping();
    TmwStatusChanges s = 0;
    if (old.col != caret_.col) s |= scCaretX;
    if (old.line != caret_.line) s |= scCaretY;
    if (select || hadSel) s |= scSelection;
    statusChanged(s);
    if (select || hadSel) Invalidate();
    EnsureCursorPosVisible();
    updateCaretPos();
}

// --- clipboard and undo ------------------------------------------------------------

void TmwCustomEdit::CopyToClipboard() {
    if (!SelAvail()) return;
    std::string s = SelText();
    // Other programs on this system expect LF line ends.
    s = StringReplace(s, "\r\n", "\n", rfReplaceAll);
    QApplication::clipboard()->setText(toQt(s));
}

void TmwCustomEdit::CutToClipboard() {
    if (readOnly_ || !SelAvail()) return;
    CopyToClipboard();
    deleteSelection();
    EnsureCursorPosVisible();
    flushStatus();
}

bool TmwCustomEdit::CanPaste() const {
    return !readOnly_ && !QApplication::clipboard()->text().isEmpty();
}

void TmwCustomEdit::PasteFromClipboard() {
    if (readOnly_) return;
    QString t = QApplication::clipboard()->text();
    if (t.isEmpty()) return;
    SetSelText(fromQt(t));
}

void TmwCustomEdit::ClearSelection() {
    if (readOnly_ || !SelAvail()) return;
    deleteSelection();
    flushStatus();
}

void TmwCustomEdit::Undo() {
    if (readOnly_) return;
    TEditSelection s;
    if (buffer_->Undo(this, s)) restoreSel(s);
    EnsureCursorPosVisible();
    Invalidate();
    flushStatus();
}

void TmwCustomEdit::Redo() {
    if (readOnly_) return;
    TEditSelection s;
    if (buffer_->Redo(this, s)) restoreSel(s);
    EnsureCursorPosVisible();
    Invalidate();
    flushStatus();
}

// --- bookmarks -----------------------------------------------------------------------

void TmwCustomEdit::SetBookMark(int index, int x, int y) {
    if (index < 0 || index > 9) return;
    if (y < 1 || y > std::max(1, buffer_->Count())) return;
    int old = marks_[size_t(index)].set ? marks_[size_t(index)].pos.line : -1;
    marks_[size_t(index)] = Mark{true, TTextPos{y - 1, std::max(0, x - 1)}};
    if (old >= 0) InvalidateLine(old + 1);
    InvalidateLine(y);
}

bool TmwCustomEdit::GetBookMark(int index, int& x, int& y) const {
    if (index < 0 || index > 9 || !marks_[size_t(index)].set) return false;
    x = marks_[size_t(index)].pos.col + 1;
    y = marks_[size_t(index)].pos.line + 1;
    return true;
}

bool TmwCustomEdit::IsBookmarkSet(int index) const {
    return index >= 0 && index <= 9 && marks_[size_t(index)].set;
}

void TmwCustomEdit::ClearBookMark(int index) {
    if (!IsBookmarkSet(index)) return;
    marks_[size_t(index)].set = false;
    InvalidateLine(marks_[size_t(index)].pos.line + 1);
}

void TmwCustomEdit::GotoBookMark(int index) {
    int x, y;
    if (!GetBookMark(index, x, y)) return;
    SetCaretXY(TPoint{x, y});
}

// --- view ------------------------------------------------------------------------------

void TmwCustomEdit::updateMetrics() {
    QFont f = Font()->ToQFont();
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    QFontMetrics fm(f);
    charWidth_ = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    lineHeight_ = std::max(1, fm.height() + extraLineSpacing_);
    ascent_ = fm.ascent() + extraLineSpacing_ / 2;
    if (view_) view_->viewport()->setFont(f);
    for (auto& sf : styleFonts_) sf.reset();
    updateScrollBars();
}

int TmwCustomEdit::LineHeight() const {
    return lineHeight_;
}
int TmwCustomEdit::CharWidth() const {
    return charWidth_;
}

int TmwCustomEdit::LinesInWindow() const {
    int h = view_ ? view_->viewport()->height() : Height();
    return std::max(0, h / lineHeight_);
}

int TmwCustomEdit::CharsInWindow() const {
    int w = view_ ? view_->viewport()->width() : Width();
    return std::max(0, (w - textLeft()) / charWidth_);
}

int TmwCustomEdit::gutterWidth() const {
    if (!gutter_->Visible()) return 0;
    if (!gutter_->AutoSize()) return gutter_->Width();
    int digits = std::max(gutter_->DigitCount(), int(std::to_string(buffer_->Count()).size()));
    int w = gutter_->LeftOffset() + gutter_->RightOffset() +
            (gutter_->ShowLineNumbers() ? digits * charWidth_ : 0);
    return std::max(w, gutter_->Width());
}

void TmwCustomEdit::updateScrollBars() {
    if (!view_) return;
    view_->settingScroll = true;
    int n = std::max(1, buffer_->Count());
    int page = std::max(1, LinesInWindow());
    QScrollBar* v = view_->verticalScrollBar();
    v->setRange(0, std::max(0, n - page));
    v->setPageStep(page);
    v->setValue(topLine_ - 1);
    QScrollBar* h = view_->horizontalScrollBar();
    int cols = std::max(1, CharsInWindow());
    h->setRange(0, std::max(0, maxScrollWidth_ - cols));
    h->setPageStep(cols);
    h->setValue(leftChar_ - 1);
    view_->settingScroll = false;
}

void TmwCustomEdit::scrolled() {
    int top = view_->verticalScrollBar()->value() + 1;
    int left = view_->horizontalScrollBar()->value() + 1;
    TmwStatusChanges s = 0;
    if (top != topLine_) s |= scTopLine;
    if (left != leftChar_) s |= scLeftChar;
    topLine_ = top;
    leftChar_ = left;
    view_->viewport()->update();
    updateCaretPos();
    statusChanged(s);
    flushStatus();
}

void TmwCustomEdit::SetTopLine(int line) {
    int n = std::max(1, buffer_->Count());
    line = std::clamp(line, 1, n);
    if (line == topLine_) return;
    topLine_ = line;
    updateScrollBars();
    if (view_) view_->viewport()->update();
    statusChanged(scTopLine);
    flushStatus();
}

void TmwCustomEdit::SetLeftChar(int col) {
    col = std::clamp(col, 1, std::max(1, maxScrollWidth_));
    if (col == leftChar_) return;
    leftChar_ = col;
    updateScrollBars();
    if (view_) view_->viewport()->update();
    statusChanged(scLeftChar);
    flushStatus();
}

void TmwCustomEdit::EnsureCursorPosVisible() {
    if (updateCount_ > 0) return;
    int page = std::max(1, LinesInWindow());
    int line = caret_.line + 1;
    if (line < topLine_)
        SetTopLine(line);
    else if (line >= topLine_ + page)
        SetTopLine(line - page + 1);
    int cols = std::max(1, CharsInWindow());
    int dcol = displayCol(caret_.line, caret_.col) + 1;
    if (dcol < leftChar_)
        SetLeftChar(dcol);
    else if (dcol >= leftChar_ + cols)
        SetLeftChar(dcol - cols + 1);
}

int TmwCustomEdit::displayCol(int line, int col) const {
    const std::string& s = buffer_->Line(line);
    int n = std::min(col, int(s.size()));
    int d = 0;
    for (int i = 0; i < n; ++i) d = s[size_t(i)] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
    return d + (col - n);
}

int TmwCustomEdit::colOfDisplay(int line, double dcol) const {
    // A point in the right half of a character goes after it.
    const std::string& s = buffer_->Line(line);
    int d = 0;
    for (int i = 0; i < int(s.size()); ++i) {
        int next = s[size_t(i)] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
        if (dcol < (d + next) / 2.0) return i;
        d = next;
    }
    return int(s.size()) + std::max(0, int(dcol - d + 0.5));
}

TPoint TmwCustomEdit::RowColumnToPixels(TPoint rowCol) const {
    int line = rowCol.Y - 1;
    int dcol = displayCol(line, rowCol.X - 1);
    return TPoint{textLeft() + (dcol - (leftChar_ - 1)) * charWidth_,
                  (line - (topLine_ - 1)) * lineHeight_};
}

TPoint TmwCustomEdit::PixelsToRowColumn(TPoint pixels) const {
    int row = pixels.Y < 0 ? -1 - (-pixels.Y - 1) / lineHeight_ : pixels.Y / lineHeight_;
    int n = std::max(1, buffer_->Count());
    int line = std::clamp(topLine_ - 1 + row, 0, n - 1);
    double dcol = std::max(0.0, double(pixels.X - textLeft()) / charWidth_ + (leftChar_ - 1));
    return TPoint{colOfDisplay(line, dcol) + 1, line + 1};
}

void TmwCustomEdit::BeginUpdate() {
    ++updateCount_;
}

void TmwCustomEdit::EndUpdate() {
    if (updateCount_ == 0) return;
    if (--updateCount_ > 0) return;
    updateScrollBars();
    if (view_) view_->viewport()->update();
    if (changedInUpdate_) {
        changedInUpdate_ = false;
        changed();
    }
    flushStatus();
}

void TmwCustomEdit::InvalidateLine(int line) {
    if (!view_ || updateCount_ > 0) return;
    int row = line - topLine_;
    if (row < 0 || row > LinesInWindow() + 1) return;
    view_->viewport()->update(0, row * lineHeight_, view_->viewport()->width(), lineHeight_);
}

void TmwCustomEdit::SetOptions(TmwEditorOptions o) {
    if (options_ == o) return;
    options_ = o;
    caret_ = clampCaret(caret_);
    Invalidate();
}

void TmwCustomEdit::SetTabWidth(int w) {
    w = std::clamp(w, 1, 256);
    if (w == tabWidth_) return;
    tabWidth_ = w;
    Invalidate();
}

void TmwCustomEdit::SetRightEdge(int col) {
    rightEdge_ = std::max(0, col);
    Invalidate();
}

void TmwCustomEdit::SetRightEdgeColor(TColor c) {
    rightEdgeColor_ = c;
    Invalidate();
}

void TmwCustomEdit::SetExtraLineSpacing(int px) {
    extraLineSpacing_ = std::max(0, px);
    updateMetrics();
    Invalidate();
}

void TmwCustomEdit::SetMaxScrollWidth(int cols) {
    maxScrollWidth_ = std::clamp(cols, 1, 1 << 20);
    updateScrollBars();
}

void TmwCustomEdit::SetBorderStyle(TBorderStyle b) {
    borderStyle_ = b;
    if (view_) view_->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TmwCustomEdit::ApplyFont() {
    TCustomControl::ApplyFont();
    updateMetrics();
    Invalidate();
}

void TmwCustomEdit::ApplyColor() {
    // The view paints its own background.
    Invalidate();
}

void TmwCustomEdit::Resize() {
    TCustomControl::Resize();
    updateScrollBars();
}

QWidget* TmwCustomEdit::ClientWidget() const {
    return view_ ? view_->viewport() : Widget();
}

// --- highlighter -----------------------------------------------------------------------

void TmwCustomEdit::SetHighLighter(TmwCustomHighLighter* hl) {
    if (hl == highlighter_) return;
    if (highlighter_) {
        highlighter_->UnhookAttrChangeEvent(this);
        highlighter_->RemoveFreeNotification(this);
    }
    SetRef(highlighter_, hl);
    if (hl) hl->HookAttrChangeEvent(this, [this](TObject*) { highlighterChanged(); });
    resetRanges();
    Invalidate();
}

void TmwCustomEdit::highlighterChanged() {
    // Colours only; a highlighter whose rules changed calls this as well, so
    // the ranges are recomputed too.
    resetRanges();
    Invalidate();
}

void TmwCustomEdit::Notification(TComponent* c, TOperation op) {
    bool wasHighlighter = op == opRemove && c == highlighter_ && c;
    TCustomControl::Notification(c, op); // clears highlighter_
    if (wasHighlighter) {
        highlighter_ = nullptr;
        resetRanges();
        Invalidate();
    }
}

void TmwCustomEdit::resetRanges() {
    ranges_.assign(size_t(buffer_->Count()), 0u);
    rangesValid_ = rangesKnown_ = mustScanTo_ = 0;
}

uint32_t TmwCustomEdit::rangeBefore(int line) {
    if (line <= 0 || !highlighter_) {
        if (highlighter_) {
            highlighter_->ResetRange();
            return highlighter_->GetRange();
        }
        return 0;
    }
    ensureRanges(line - 1);
    return ranges_[size_t(line - 1)];
}

void TmwCustomEdit::ensureRanges(int upto) {
    if (!highlighter_) return;
    int n = buffer_->Count();
    if (int(ranges_.size()) != n) ranges_.resize(size_t(n), 0u);
    upto = std::min(upto, n - 1);
    if (upto < rangesValid_) return;
    for (int i = rangesValid_; i <= upto; ++i) {
        if (i == 0)
            highlighter_->ResetRange();
        else
            highlighter_->SetRange(ranges_[size_t(i - 1)]);
        const std::string& text = buffer_->Line(i);
        highlighter_->SetLine(text, i);
        for (int guard = 2 * int(text.size()) + 16; !highlighter_->GetEol() && guard > 0; --guard)
            highlighter_->Next();
        uint32_t r = highlighter_->GetRange();
        bool settled = i >= mustScanTo_ - 1 && i < rangesKnown_ && ranges_[size_t(i)] == r;
        ranges_[size_t(i)] = r;
        rangesValid_ = i + 1;
        if (settled) {
            // The line ends as it did before: every known line after it holds.
            rangesValid_ = std::max(rangesValid_, rangesKnown_);
            break;
        }
    }
    if (rangesValid_ >= mustScanTo_) mustScanTo_ = 0;
    rangesKnown_ = std::max(rangesKnown_, rangesValid_);
}

uint32_t TmwCustomEdit::RangeAtLineEnd(int line) {
    if (!highlighter_ || line < 0 || line >= buffer_->Count()) return 0;
    ensureRanges(line);
    return ranges_[size_t(line)];
}

void TmwCustomEdit::ForEachToken(int line,
                                 const std::function<void(int, int, TmwHighLightAttributes*)>& fn) {
    const std::string& s = buffer_->Line(line);
    if (!highlighter_) {
        if (!s.empty()) fn(0, int(s.size()), nullptr);
        return;
    }
    if (line == 0) {
        highlighter_->ResetRange();
    } else {
        uint32_t start = rangeBefore(line);
        highlighter_->SetRange(start);
    }
    highlighter_->SetLine(s, line);
    // A highlighter that never reaches the end of the line is stopped.
    int guard = 2 * int(s.size()) + 16;
    int pos = 0;
    while (!highlighter_->GetEol()) {
        int tp = highlighter_->GetTokenPos();
        int tl = highlighter_->GetTokenLen();
        // Guard against a highlighter that steps back or overlaps.
        if (tp < pos) tp = pos;
        if (tp + tl > int(s.size())) tl = int(s.size()) - tp;
        if (tp > pos) fn(pos, tp - pos, nullptr);
        if (tl > 0) fn(tp, tl, highlighter_->GetTokenAttribute());
        pos = std::max(pos, tp + std::max(tl, 0));
        if (--guard < 0) break;
        highlighter_->Next();
    }
    if (pos < int(s.size())) fn(pos, int(s.size()) - pos, nullptr);
}

// --- painting ----------------------------------------------------------------------------

static QColor resolve(TColor c, const QColor& fallback) {
    if (c == clNone || c == clDefault) return fallback;
    return ColorToQColor(c);
}

void TmwCustomEdit::paintView(QPainter& p, const QRect& clip) {
    QColor bg = ColorToQColor(Color());
    p.fillRect(clip, bg);
    int n = buffer_->Count();
    int first = topLine_ - 1 + std::max(0, clip.top()) / lineHeight_;
    int last = topLine_ - 1 + clip.bottom() / lineHeight_;
    last = std::min(last, n - 1);
    if (highlighter_ && last >= 0) ensureRanges(last);
    int gw = gutterWidth();
    p.save();
    paintedStyle_ = -1;
    paintedPen_ = QColor();
    p.setClipRect(QRect(gw, 0, view_->viewport()->width() - gw, view_->viewport()->height()) &
                  clip);
    for (int i = first; i <= last; ++i) paintLine(p, i, (i - (topLine_ - 1)) * lineHeight_);
    if (rightEdge_ > 0) {
        int x = textLeft() + (rightEdge_ - (leftChar_ - 1)) * charWidth_;
        p.setPen(ColorToQColor(rightEdgeColor_));
        p.drawLine(x, clip.top(), x, clip.bottom());
    }
    // Caret and input-method text.
    bool focused = view_->hasFocus();
    if (focused && !(options_ & EditorOption(eoNoCaret))) {
        TPoint cp = RowColumnToPixels(CaretXY());
        if (!preedit_.empty()) {
            QFont f = view_->viewport()->font();
            f.setUnderline(true);
            p.setFont(f);
            p.setPen(ColorToQColor(Font()->Color()));
            p.fillRect(QRect(cp.X, cp.Y, int(preedit_.size()) * charWidth_, lineHeight_), bg);
            p.drawText(cp.X, cp.Y + ascent_, toQt(preedit_));
            cp.X += int(preedit_.size()) * charWidth_;
        }
        if (caretVisible_) {
            QColor cc = ColorToQColor(Font()->Color());
            if (insertMode_)
                p.fillRect(QRect(cp.X, cp.Y, 2, lineHeight_), cc);
            else
                p.fillRect(QRect(cp.X, cp.Y + lineHeight_ - 3, charWidth_, 3), cc);
        }
    }
    p.restore();
    if (gw > 0 && clip.left() < gw) paintGutter(p, first, std::max(first, last));
}

void TmwCustomEdit::paintGutter(QPainter& p, int firstLine, int lastLine) {
    int gw = gutterWidth();
    int h = view_->viewport()->height();
    p.fillRect(QRect(0, 0, gw, h), ColorToQColor(gutter_->Color()));
    p.setPen(ColorToQColor(clBtnShadow));
    p.drawLine(gw - 1, 0, gw - 1, h);
    p.setFont(view_->viewport()->font());
    int n = buffer_->Count();
    if (gutter_->ShowLineNumbers()) {
        p.setPen(ColorToQColor(clWindowText));
        for (int i = firstLine; i <= lastLine && i < std::max(n, 1); ++i) {
            int y = (i - (topLine_ - 1)) * lineHeight_;
            QString s = toQt(gutter_->FormatLineNumber(i + 1));
            int right = gw - gutter_->RightOffset() - 1;
            int left = gutter_->LeftOffset();
            p.drawText(QRect(left, y, std::max(0, right - left), lineHeight_),
                       Qt::AlignRight | Qt::AlignVCenter, s);
        }
    }
    // Glyphs of a line stand side by side: its bookmarks, then its marks;
    // those that do not fit are cut at the gutter's edge.
    p.setClipRect(QRect(0, 0, gw - 1, h));
    std::vector<int> nextX(size_t(std::max(0, lastLine - firstLine + 1)),
                           bookMarkOptions_->LeftMargin());
    auto rowY = [&](int line) { return (line - (topLine_ - 1)) * lineHeight_; };
    const auto& images = bookMarkOptions_->BookmarkImages();
    for (int k = 0; k < 10 && bookMarkOptions_->GlyphsVisible(); ++k) {
        const Mark& m = marks_[size_t(k)];
        if (!m.set || m.pos.line < firstLine || m.pos.line > lastLine) continue;
        int y = rowY(m.pos.line);
        int& x = nextX[size_t(m.pos.line - firstLine)];
        if (size_t(k) < images.size() && !images[size_t(k)].isNull()) {
            const QImage& img = images[size_t(k)];
            p.drawImage(x, y + (lineHeight_ - img.height()) / 2, img);
            x += img.width() + 1;
        } else {
            // A small numbered flag.
            int size = std::min(lineHeight_ - 2, 12);
            QRect r(x, y + (lineHeight_ - size) / 2, size, size);
            p.fillRect(r, QColor(0, 128, 0));
            p.setPen(Qt::white);
            QFont f = p.font();
            f.setPixelSize(std::max(6, size - 2));
            f.setBold(true);
            p.save();
            p.setFont(f);
            p.drawText(r, Qt::AlignCenter, QString::number(k));
            p.restore();
            x += size + 1;
        }
    }
    const auto& markImages = gutter_->Images();
    for (const TmwGutterMark& m : markList_->items_) {
        int line = m.Line - 1;
        if (!m.Visible || line < firstLine || line > lastLine) continue;
        if (m.ImageIndex < 0 || size_t(m.ImageIndex) >= markImages.size()) continue;
        const QImage& img = markImages[size_t(m.ImageIndex)];
        if (img.isNull()) continue;
        int& x = nextX[size_t(line - firstLine)];
        p.drawImage(x, rowY(line) + (lineHeight_ - img.height()) / 2, img);
        x += img.width() + 1;
    }
}

void TmwCustomEdit::paintLine(QPainter& p, int line, int y) {
    const std::string& s = buffer_->Line(line);
    QColor editorBg = ColorToQColor(Color());
    QColor editorFg = ColorToQColor(Font()->Color());
    bool special = false;
    TColor sfg = clNone, sbg = clNone;
    if (OnSpecialLineColors) OnSpecialLineColors(this, line + 1, special, sfg, sbg);
    QColor lineBg = special ? resolve(sbg, editorBg) : editorBg;
    int vw = view_->viewport()->width();
    if (special) p.fillRect(QRect(textLeft(), y, vw, lineHeight_), lineBg);

    // Selected byte columns of this line [s1, s2); selEol when the line end
    // is selected too.
    int s1 = 0, s2 = 0;
    bool selEol = false;
    if (SelAvail()) {
        TTextPos a = std::min(blockBegin_, blockEnd_), b = std::max(blockBegin_, blockEnd_);
        if (selectionMode_ == smColumn) {
            if (line >= a.line && line <= b.line) {
                s1 = std::min(blockBegin_.col, blockEnd_.col);
                s2 = std::max(blockBegin_.col, blockEnd_.col);
            }
        } else if (line >= a.line && line <= b.line) {
            s1 = line == a.line ? a.col : 0;
            s2 = line == b.line ? b.col : int(s.size());
            selEol = line < b.line;
        }
    }
    QColor selBg = resolve(selectedColor_->Background(), QColor(Qt::darkBlue));
    QColor selFg = resolve(selectedColor_->Foreground(), QColor(Qt::white));

    int x0 = textLeft() - (leftChar_ - 1) * charWidth_;
    const QFont& base = view_->viewport()->font();
    int firstVisible = leftChar_ - 1, lastVisible = leftChar_ - 1 + vw / charWidth_ + 1;

    // Display columns of each byte (tabs expand) and the line as shown: the
    // code page maps each byte to one character, so columns stay in step. Only
    // the part up to the window's right edge is laid out (a minified page may
    // be one line of megabytes); bytes after it count as off-screen.
    std::vector<int> dcol;
    size_t limit = s.size();
    {
        dcol.reserve(std::min(s.size(), size_t(lastVisible) + 2) + 1);
        int d = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            dcol.push_back(d);
            if (d > lastVisible + 1) {
                limit = i;
                break;
            }
            d = s[i] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
        }
        if (limit == s.size()) dcol.push_back(d);
    }
    const int offscreen = lastVisible + 2;
    auto dc = [&](int i) { return size_t(i) <= limit ? dcol[size_t(i)] : offscreen; };
    QString shown;
    {
        QString q = toQt(std::string_view(s).substr(0, limit));
        shown.reserve(q.size());
        int d = 0;
        for (size_t i = 0; i < limit; ++i) {
            unsigned char c = (unsigned char)s[i];
            if (c == '\t') {
                int next = (d / tabWidth_ + 1) * tabWidth_;
                shown.append(QString(next - d, QLatin1Char(' ')));
                d = next;
            } else {
                // Control characters show as their pictures and keep the grid.
                shown.append(c < 32 ? QChar(0x2400 + c) : q[qsizetype(i)]);
                ++d;
            }
        }
    }
    auto drawPiece = [&](int from, int to, TmwHighLightAttributes* attr, bool selected) {
        if (from >= to) return;
        int d1 = dc(from), d2 = dc(to);
        if (d2 < firstVisible || d1 > lastVisible) return;
        QColor fg = editorFg, bg = lineBg;
        TFontStyles style = 0;
        if (attr && !special) {
            fg = resolve(attr->Foreground(), editorFg);
            bg = resolve(attr->Background(), lineBg);
            style = attr->Style();
        } else if (special) {
            fg = resolve(sfg, editorFg);
            if (attr) style = attr->Style();
        }
        if (selected) {
            fg = selFg;
            bg = selBg;
        }
        QRect r(x0 + d1 * charWidth_, y, (d2 - d1) * charWidth_, lineHeight_);
        if (bg != editorBg || special || selected) p.fillRect(r, bg);
        QString text = shown.mid(d1, d2 - d1);
        style &= 15;
        if (!styleFonts_[style]) {
            QFont f = base;
            f.setBold(style & FontStyle(fsBold));
            f.setItalic(style & FontStyle(fsItalic));
            f.setUnderline(style & FontStyle(fsUnderline));
            f.setStrikeOut(style & FontStyle(fsStrikeOut));
            // Every style advances exactly one cell per character, whatever the
            // face's fractional advance, so tokens never overlap or drift.
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
            double advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('M'));
            f.setLetterSpacing(QFont::AbsoluteSpacing, charWidth_ - advance);
            styleFonts_[style] = std::make_unique<QFont>(f);
        }
        if (int(style) != paintedStyle_) {
            p.setFont(*styleFonts_[style]);
            paintedStyle_ = int(style);
        }
        if (fg != paintedPen_) {
            p.setPen(fg);
            paintedPen_ = fg;
        }
        p.drawText(QPointF(r.left(), y + ascent_), text);
    };
    ForEachToken(line, [&](int start, int len, TmwHighLightAttributes* attr) {
        int end = start + len;
        if (s2 > s1) {
            int a = std::clamp(s1, start, end), b = std::clamp(s2, start, end);
            drawPiece(start, a, attr, false);
            drawPiece(a, b, attr, true);
            drawPiece(b, end, attr, false);
        } else {
            drawPiece(start, end, attr, false);
        }
    });
    // Selection beyond the text: column blocks and selected line ends.
    int endD = dc(int(s.size()));
    if (s2 > s1 && selectionMode_ == smColumn && s2 > int(s.size())) {
        int from = std::max(s1, int(s.size()));
        int d1 = endD + (from - int(s.size())), d2 = endD + (s2 - int(s.size()));
        p.fillRect(QRect(x0 + d1 * charWidth_, y, (d2 - d1) * charWidth_, lineHeight_), selBg);
    } else if (selEol) {
        p.fillRect(QRect(x0 + endD * charWidth_, y, charWidth_, lineHeight_), selBg);
    } else if (s2 > int(s.size()) && selectionMode_ == smNormal) {
        // The selection ends past the line's end (scroll past end of line).
        p.fillRect(QRect(x0 + endD * charWidth_, y, (s2 - int(s.size())) * charWidth_, lineHeight_),
                   selBg);
    }
}

void TmwCustomEdit::updateCaretPos() {
    caretVisible_ = true;
    if (blink_ && blink_->isActive()) blink_->start();
    if (view_) {
        // The lines the caret left and reached.
        InvalidateLine(caretPaintedLine_ + 1);
        InvalidateLine(caret_.line + 1);
        caretPaintedLine_ = caret_.line;
        if (view_->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

// --- status and change events --------------------------------------------------------

void TmwCustomEdit::statusChanged(TmwStatusChanges c) {
    pendingStatus_ |= c;
}

void TmwCustomEdit::flushStatus() {
    if (updateCount_ > 0 || pendingStatus_ == 0) return;
    TmwStatusChanges c = pendingStatus_;
    pendingStatus_ = 0;
    if (OnStatusChange) OnStatusChange(this, c);
}

// --- keyboard ------------------------------------------------------------------------------

bool TmwCustomEdit::commandForKey(QKeyEvent* e, TmwEditorCommand& cmd) const {
    Qt::KeyboardModifiers m = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    bool shift = m & Qt::ShiftModifier, ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
    int k = e->key();
    auto pick = [&](TmwEditorCommand plain, TmwEditorCommand sel) { cmd = shift ? sel : plain; };
    cmd = ecNone;
    if (alt && !ctrl) {
        // Alt with the caret keys selects a column block.
        switch (k) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            break;
        default:
            return false;
        }
    }
    switch (k) {
    case Qt::Key_Left:
        pick(ctrl ? ecWordLeft : ecLeft, ctrl ? ecSelWordLeft : ecSelLeft);
        break;
    case Qt::Key_Right:
        pick(ctrl ? ecWordRight : ecRight, ctrl ? ecSelWordRight : ecSelRight);
        break;
    case Qt::Key_Up:
        cmd = ctrl ? ecScrollUp : (shift || alt ? ecSelUp : ecUp);
        break;
    case Qt::Key_Down:
        cmd = ctrl ? ecScrollDown : (shift || alt ? ecSelDown : ecDown);
        break;
    case Qt::Key_Home:
        pick(ctrl ? ecEditorTop : ecLineStart, ctrl ? ecSelEditorTop : ecSelLineStart);
        break;
    case Qt::Key_End:
        pick(ctrl ? ecEditorBottom : ecLineEnd, ctrl ? ecSelEditorBottom : ecSelLineEnd);
        break;
    case Qt::Key_PageUp:
        pick(ecPageUp, ecSelPageUp);
        break;
    case Qt::Key_PageDown:
        pick(ecPageDown, ecSelPageDown);
        break;
    case Qt::Key_Backspace:
        cmd = ctrl ? ecDeleteLastWord : ecDeleteLastChar;
        break;
    case Qt::Key_Delete:
        cmd = shift ? ecCut : (ctrl ? ecDeleteWord : ecDeleteChar);
        break;
    case Qt::Key_Insert:
        cmd = ctrl ? ecCopy : (shift ? ecPaste : ecToggleMode);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmd = ecLineBreak;
        break;
    case Qt::Key_Tab:
        cmd = (wantTabs_ && !ctrl) ? ecTab : ecNone;
        break;
    default:
        if (ctrl && !alt) {
            if (k >= Qt::Key_0 && k <= Qt::Key_9 && bookMarkOptions_->EnableKeys()) {
                cmd = TmwEditorCommand((shift ? ecSetMarker0 : ecGotoMarker0) + (k - Qt::Key_0));
                return true;
            }
            switch (k) {
            case Qt::Key_Z:
                cmd = shift ? ecRedo : ecUndo;
                break;
            case Qt::Key_X:
                cmd = ecCut;
                break;
            case Qt::Key_C:
                cmd = ecCopy;
                break;
            case Qt::Key_V:
                cmd = ecPaste;
                break;
            case Qt::Key_A:
                cmd = ecSelectAll;
                break;
            case Qt::Key_Y:
                cmd = ecDeleteLine;
                break;
            case Qt::Key_T:
                cmd = ecDeleteWord;
                break;
            default:
                return false;
            }
        }
    }
    return cmd != ecNone;
}

void TmwCustomEdit::keyPress(QKeyEvent* e) {
    TmwEditorCommand cmd;
    if (commandForKey(e, cmd)) {
        Qt::KeyboardModifiers m = e->modifiers();
        bool column = (m & Qt::AltModifier) && !(m & Qt::ControlModifier);
        if (column) SetSelectionMode(smColumn);
        CommandProcessor(cmd);
        e->accept();
        return;
    }
    // Text: AltGr gives Polish letters (Ctrl+Alt where AltGr is reported so).
    QString text = e->text();
    Qt::KeyboardModifiers m = e->modifiers();
    bool ctrlOnly = (m & Qt::ControlModifier) && !(m & Qt::AltModifier);
    bool altOnly = (m & Qt::AltModifier) && !(m & Qt::ControlModifier);
    if (!text.isEmpty() && !ctrlOnly && !altOnly) {
        bool printable = true;
        for (QChar c : text)
            if (c.unicode() < 32 || c.unicode() == 127) printable = false;
        if (printable) {
            typeChar(fromQt(text));
            e->accept();
            return;
        }
    }
    e->ignore();
}

void TmwCustomEdit::inputMethod(QInputMethodEvent* e) {
    preedit_ = fromQt(e->preeditString());
    std::string commit = fromQt(e->commitString());
    if (!commit.empty()) {
        // Each character goes the way a typed one does, key-press event first.
        for (char ch : commit) {
            char key = ch;
            if (KeyPress(key)) continue;
            if (key) typeChar(std::string(1, key));
        }
    }
    e->accept();
    if (view_) view_->viewport()->update();
}

void TmwCustomEdit::typeChar(const std::string& ch) {
    if (readOnly_ || ch.empty()) return;
    if (SelAvail()) {
        buffer_->BeginUndoBlock();
        deleteSelection();
        replaceRange(caret_, caret_, ch);
        buffer_->EndUndoBlock();
    } else if (!insertMode_ && caret_.col < buffer_->LineLength(caret_.line)) {
        TTextPos b{caret_.line,
                   std::min(caret_.col + int(ch.size()), buffer_->LineLength(caret_.line))};
        replaceRange(caret_, b, ch, true);
    } else {
        replaceRange(caret_, caret_, ch, true);
    }
    EnsureCursorPosVisible();
    updateCaretPos();
    flushStatus();
}

void TmwCustomEdit::CommandProcessor(TmwEditorCommand cmd, char ch) {
    int page = std::max(1, LinesInWindow());
    if (options_ & EditorOption(eoHalfPageScroll)) page = std::max(1, page / 2);
    int n = std::max(1, buffer_->Count());
    bool pastEol = options_ & EditorOption(eoScrollPastEol);
    auto lineLen = [&](int l) { return buffer_->LineLength(l); };
    TTextPos c = caret_;
    // Column selection lasts while it is extended; other commands end it.
    bool extendsColumn = selectionMode_ == smColumn && (cmd == ecSelLeft || cmd == ecSelRight ||
                                                        cmd == ecSelUp || cmd == ecSelDown);
    if (selectionMode_ == smColumn && !extendsColumn && cmd >= ecLeft && cmd <= ecSelEditorBottom) {
        selectionMode_ = smNormal;
        Invalidate();
    }
    bool editing = cmd >= ecDeleteLastChar && cmd <= ecTab;
    if (editing && readOnly_) return;
    switch (cmd) {
    case ecLeft:
    case ecSelLeft:
        if (c.col > 0)
            c.col = std::min(c.col, pastEol ? c.col : lineLen(c.line)) - 1;
        else if (c.line > 0 && selectionMode_ != smColumn)
            c = TTextPos{c.line - 1, lineLen(c.line - 1)};
        moveCaret(c, cmd == ecSelLeft);
        break;
    case ecRight:
    case ecSelRight:
        if (pastEol || c.col < lineLen(c.line) || selectionMode_ == smColumn)
            ++c.col;
        else if (c.line + 1 < n)
            c = TTextPos{c.line + 1, 0};
        moveCaret(c, cmd == ecSelRight);
        break;
    case ecUp:
    case ecSelUp:
        --c.line;
        moveCaret(c.line < 0 ? TTextPos{0, c.col} : c, cmd == ecSelUp);
        break;
    case ecDown:
    case ecSelDown:
        if (c.line + 1 < n) ++c.line;
        moveCaret(c, cmd == ecSelDown);
        break;
    case ecWordLeft:
    case ecSelWordLeft: {
        const std::string& s = buffer_->Line(c.line);
        TIdentChars w = wordChars();
        int col = std::min(c.col, int(s.size()));
        if (col == 0 && c.line > 0) {
            c = TTextPos{c.line - 1, lineLen(c.line - 1)};
        } else {
            while (col > 0 && !w.test((unsigned char)s[size_t(col - 1)])) --col;
            while (col > 0 && w.test((unsigned char)s[size_t(col - 1)])) --col;
            c.col = col;
        }
        moveCaret(c, cmd == ecSelWordLeft);
        break;
    }
    case ecWordRight:
    case ecSelWordRight: {
        const std::string& s = buffer_->Line(c.line);
        TIdentChars w = wordChars();
        int col = c.col;
        if (col >= int(s.size()) && c.line + 1 < n) {
            c = TTextPos{c.line + 1, 0};
        } else {
            while (col < int(s.size()) && w.test((unsigned char)s[size_t(col)])) ++col;
            while (col < int(s.size()) && !w.test((unsigned char)s[size_t(col)])) ++col;
            c.col = col;
        }
        moveCaret(c, cmd == ecSelWordRight);
        break;
    }
    case ecLineStart:
    case ecSelLineStart: {
        // First to the first non-blank, then to column 1.
        const std::string& s = buffer_->Line(c.line);
        int first = 0;
        while (first < int(s.size()) && (s[size_t(first)] == ' ' || s[size_t(first)] == '\t'))
            ++first;
        c.col = (c.col == first) ? 0 : first;
        moveCaret(c, cmd == ecSelLineStart);
        break;
    }
    case ecLineEnd:
    case ecSelLineEnd:
        c.col = lineLen(c.line);
        moveCaret(c, cmd == ecSelLineEnd);
        break;
    case ecPageUp:
    case ecSelPageUp:
        c.line = std::max(0, c.line - page);
        SetTopLine(TopLine() - page);
        moveCaret(c, cmd == ecSelPageUp);
        break;
    case ecPageDown:
    case ecSelPageDown:
        c.line = std::min(n - 1, c.line + page);
        SetTopLine(TopLine() + page);
        moveCaret(c, cmd == ecSelPageDown);
        break;
    case ecEditorTop:
    case ecSelEditorTop:
        moveCaret(TTextPos{0, 0}, cmd == ecSelEditorTop);
        break;
    case ecEditorBottom:
    case ecSelEditorBottom:
        moveCaret(TTextPos{n - 1, lineLen(n - 1)}, cmd == ecSelEditorBottom);
        break;
    case ecScrollUp:
        SetTopLine(TopLine() - 1);
        break;
    case ecScrollDown:
        SetTopLine(TopLine() + 1);
        break;
    case ecDeleteLastChar:
        if (SelAvail()) {
            deleteSelection();
        } else if (c.col > lineLen(c.line)) {
            // Past the end of the line the caret only moves.
            moveCaret(TTextPos{c.line, c.col - 1}, false);
        } else if (c.col > 0) {
            replaceRange(TTextPos{c.line, c.col - 1}, c, "");
        } else if (c.line > 0) {
            replaceRange(TTextPos{c.line - 1, lineLen(c.line - 1)}, c, "");
        }
        break;
    case ecDeleteChar:
        if (SelAvail()) {
            deleteSelection();
        } else if (c.col < lineLen(c.line)) {
            replaceRange(c, TTextPos{c.line, c.col + 1}, "");
        } else if (c.line + 1 < buffer_->Count()) {
            // Joining lines from past the end pads the gap with blanks.
            buffer_->BeginUndoBlock();
            if (c.col > lineLen(c.line)) replaceRange(c, c, std::string());
            replaceRange(TTextPos{c.line, lineLen(c.line)}, TTextPos{c.line + 1, 0},
                         std::string(size_t(std::max(0, c.col - lineLen(c.line))), ' '));
            buffer_->EndUndoBlock();
            caret_ = blockBegin_ = blockEnd_ = c;
        }
        break;
    case ecDeleteWord: {
        TTextPos e = wordEnd(c);
        const std::string& s = buffer_->Line(c.line);
        while (e.col < int(s.size()) && (s[size_t(e.col)] == ' ' || s[size_t(e.col)] == '\t'))
            ++e.col;
        if (e.col == c.col && c.col < int(s.size())) ++e.col;
        if (e.col > c.col) replaceRange(c, e, "");
        break;
    }
    case ecDeleteLastWord: {
        const std::string& s = buffer_->Line(c.line);
        int col = std::min(c.col, int(s.size()));
        if (col == 0) {
            if (c.line > 0)
                replaceRange(TTextPos{c.line - 1, lineLen(c.line - 1)}, TTextPos{c.line, 0}, "");
            break;
        }
        TIdentChars w = wordChars();
        int start = col;
        while (start > 0 && (s[size_t(start - 1)] == ' ' || s[size_t(start - 1)] == '\t')) --start;
        if (start > 0 && w.test((unsigned char)s[size_t(start - 1)])) {
            while (start > 0 && w.test((unsigned char)s[size_t(start - 1)])) --start;
        } else if (start > 0 && start == col) {
            --start;
        }
        replaceRange(TTextPos{c.line, start}, TTextPos{c.line, col}, "");
        break;
    }
    case ecDeleteLine:
        if (buffer_->Count() == 0) break;
        if (c.line + 1 < buffer_->Count())
            replaceRange(TTextPos{c.line, 0}, TTextPos{c.line + 1, 0}, "");
        else if (c.line > 0)
            replaceRange(TTextPos{c.line - 1, lineLen(c.line - 1)},
                         TTextPos{c.line, lineLen(c.line)}, "");
        else
            replaceRange(TTextPos{0, 0}, TTextPos{0, lineLen(0)}, "");
        caret_ = blockBegin_ = blockEnd_ = clampCaret(TTextPos{c.line, 0});
        break;
    case ecLineBreak: {
        std::string indent;
        if (options_ & EditorOption(eoAutoIndent)) {
            const std::string& s = buffer_->Line(c.line);
            size_t i = 0;
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t') && int(i) < c.col) ++i;
            indent = s.substr(0, i);
        }
        buffer_->BeginUndoBlock();
        if (SelAvail()) deleteSelection();
        TTextPos at = caret_.col > lineLen(caret_.line)
                          ? TTextPos{caret_.line, lineLen(caret_.line)}
                          : caret_;
        replaceRange(at, at, "\r\n" + indent);
        buffer_->EndUndoBlock();
        break;
    }
    case ecTab:
        if (options_ & EditorOption(eoTabsToSpaces)) {
            int d = displayCol(c.line, c.col);
            typeChar(std::string(size_t(tabWidth_ - d % tabWidth_), ' '));
        } else {
            typeChar("\t");
        }
        break;
    case ecChar:
        typeChar(std::string(1, ch));
        break;
    case ecUndo:
        Undo();
        break;
    case ecRedo:
        Redo();
        break;
    case ecCut:
        CutToClipboard();
        break;
    case ecCopy:
        CopyToClipboard();
        break;
    case ecPaste:
        PasteFromClipboard();
        break;
    case ecSelectAll:
        SelectAll();
        break;
    case ecToggleMode:
        SetInsertMode(!insertMode_);
        break;
    default:
        if (cmd >= ecGotoMarker0 && cmd < ecGotoMarker0 + 10) {
            GotoBookMark(cmd - ecGotoMarker0);
        } else if (cmd >= ecSetMarker0 && cmd < ecSetMarker0 + 10) {
            int k = cmd - ecSetMarker0;
            if (IsBookmarkSet(k) && marks_[size_t(k)].pos.line == caret_.line)
                ClearBookMark(k);
            else
                SetBookMark(k, CaretX(), CaretY());
        }
        break;
    }
    if (editing) {
        EnsureCursorPosVisible();
        updateCaretPos();
    }
    flushStatus();
}

// --- mouse -------------------------------------------------------------------------------

void TmwCustomEdit::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (view_ && !view_->hasFocus() && CanFocus()) view_->setFocus(Qt::MouseFocusReason);
    if (b == mbLeft && x >= gutterWidth()) {
        TPoint rc = PixelsToRowColumn(TPoint{x, y});
        TTextPos p = clampCaret(TTextPos{rc.Y - 1, rc.X - 1});
        if (s & ssDouble) {
            // Double click selects the word.
            blockBegin_ = wordStart(p);
            blockEnd_ = wordEnd(p);
            caret_ = blockEnd_;
            mouseSelecting_ = false;
            statusChanged(scSelection | scCaretX | scCaretY);
            Invalidate();
        } else {
            TTextPos a = std::min(blockBegin_, blockEnd_), z = std::max(blockBegin_, blockEnd_);
            bool inside = SelAvail() && selectionMode_ == smNormal && a <= p && p < z;
            if (inside && (options_ & EditorOption(eoDragDropEditing)) && !readOnly_ &&
                !(s & ssShift)) {
                dragPending_ = true;
                dragStartPix_ = TPoint{x, y};
            } else {
                SetSelectionMode((s & ssAlt) ? smColumn : smNormal);
                moveCaret(p, s & ssShift);
                mouseSelecting_ = true;
            }
        }
        updateCaretPos();
    } else if (b == mbRight && x >= gutterWidth()) {
        // A right click outside the selection moves the caret there.
        TPoint rc = PixelsToRowColumn(TPoint{x, y});
        TTextPos p = clampCaret(TTextPos{rc.Y - 1, rc.X - 1});
        TTextPos a = std::min(blockBegin_, blockEnd_), z = std::max(blockBegin_, blockEnd_);
        if (!(SelAvail() && a <= p && p <= z)) moveCaret(p, false);
    }
    flushStatus();
    TCustomControl::MouseDown(b, s, x, y);
}

void TmwCustomEdit::MouseMove(TShiftState s, int x, int y) {
    if (dragPending_ && (std::abs(x - dragStartPix_.X) + std::abs(y - dragStartPix_.Y) >=
                         QApplication::startDragDistance())) {
        dragPending_ = false;
        dragging_ = true;
        view_->viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (dragging_) {
        TPoint rc = PixelsToRowColumn(TPoint{x, y});
        dragDrop_ = buffer_->Clamp(TTextPos{rc.Y - 1, rc.X - 1});
        caret_ = dragDrop_;
        updateCaretPos();
    } else if (mouseSelecting_ && (s & ssLeft)) {
        // Dragging past the window's edge scrolls.
        if (y < 0)
            SetTopLine(TopLine() - 1);
        else if (y > view_->viewport()->height())
            SetTopLine(TopLine() + 1);
        TPoint rc = PixelsToRowColumn(TPoint{x, y});
        TTextPos p = clampCaret(TTextPos{rc.Y - 1, rc.X - 1});
        if (p != caret_) {
            caret_ = blockEnd_ = p;
            statusChanged(scSelection | scCaretX | scCaretY);
            Invalidate();
            updateCaretPos();
        }
    }
    flushStatus();
    TCustomControl::MouseMove(s, x, y);
}

void TmwCustomEdit::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    if (dragging_) {
        dragging_ = false;
        view_->viewport()->setCursor(Qt::IBeamCursor);
        TTextPos a = std::min(blockBegin_, blockEnd_), z = std::max(blockBegin_, blockEnd_);
        TTextPos to = dragDrop_;
        if (!(a <= to && to <= z)) {
            // Move (copy with Ctrl) the selected text to the drop place.
            std::string text = buffer_->GetText(a, z);
            bool copy = s & ssCtrl;
            buffer_->BeginUndoBlock();
            if (!copy) {
                replaceRange(a, z, "");
                if (z <= to) {
                    // The drop place moved with the removed text.
                    if (to.line == z.line) to.col = a.col + (to.col - z.col);
                    to.line -= z.line - a.line;
                }
            }
            caret_ = blockBegin_ = blockEnd_ = to;
            TTextPos end = replaceRange(to, to, text);
            buffer_->EndUndoBlock();
            blockBegin_ = to;
            blockEnd_ = caret_ = end;
        } else {
            caret_ = blockBegin_ = blockEnd_ = to;
        }
        statusChanged(scSelection | scCaretX | scCaretY);
        Invalidate();
    } else if (dragPending_) {
        // A click inside the selection without dragging places the caret.
        dragPending_ = false;
        TPoint rc = PixelsToRowColumn(TPoint{x, y});
        moveCaret(TTextPos{rc.Y - 1, rc.X - 1}, false);
    }
    mouseSelecting_ = false;
    flushStatus();
    TCustomControl::MouseUp(b, s, x, y);
}

void TmwCustomEdit::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    TCustomControl::DragOver(source, x, y, state, accept);
    if (accept && state != dsDragLeave) {
        // What is dropped goes to the caret: it follows the mouse.
        TPoint rc = PixelsToRowColumn(TPoint{x, y});
        moveCaret(TTextPos{rc.Y - 1, rc.X - 1}, false);
        flushStatus();
    }
}

bool TmwCustomEdit::widgetEvent(QWidget* source, QEvent* e) {
    if (e->type() == QEvent::Wheel) return false;
    return TCustomControl::widgetEvent(source, e);
}

// --- search ---------------------------------------------------------------------------------

int TmwCustomEdit::SearchReplace(const std::string& search, const std::string& replace,
                                 TmwSearchOptions options) {
    if (search.empty()) return 0;
    TSearchQuery query;
    query.pattern = search;
    query.matchCase = options & ssoMatchCase;
    query.wholeWord = options & ssoWholeWord;
    query.backwards = options & ssoBackwards;
    query.wordChars = wordChars();
    bool replaceAll = options & ssoReplaceAll;
    bool doReplace = (options & ssoReplace) || replaceAll;
    if (doReplace && readOnly_) return 0;
    TTextPos a = std::min(blockBegin_, blockEnd_), z = std::max(blockBegin_, blockEnd_);
    if ((options & ssoSelectedOnly) && SelAvail()) {
        query.scopeBegin = a;
        query.scopeEnd = z;
    }
    TTextPos hs, he;
    if (replaceAll) {
        // Every hit of the scope, from its start, as one undo step.
        int count = 0;
        query.backwards = false;
        TTextPos from = (options & ssoSelectedOnly) && SelAvail() ? a : TTextPos{0, 0};
        TTextPos lastEnd{};
        buffer_->BeginUndoBlock();
        while (FindInBuffer(*buffer_, query, from, hs, he)) {
            TTextPos end = replaceRange(hs, he, replace);
            // The scope's end moves with the text replaced before it.
            if (query.scopeEnd.line < (1 << 30)) {
                if (query.scopeEnd.line == he.line) query.scopeEnd.col += end.col - he.col;
                query.scopeEnd.line += end.line - he.line;
            }
            ++count;
            lastEnd = end;
            from = end;
            if (hs == he && replace.empty()) break; // an empty hit cannot advance
        }
        buffer_->EndUndoBlock();
        if (count) {
            caret_ = blockBegin_ = blockEnd_ = lastEnd;
            EnsureCursorPosVisible();
            Invalidate();
        }
        flushStatus();
        return count;
    }
    TTextPos from = query.backwards ? (SelAvail() ? a : caret_) : (SelAvail() ? z : caret_);
    if ((options & ssoEntireScope) && !(options & ssoSelectedOnly))
        from =
            query.backwards ? TTextPos{std::max(0, buffer_->Count() - 1), 1 << 30} : TTextPos{0, 0};
    if (!FindInBuffer(*buffer_, query, from, hs, he)) return 0;
    if (doReplace) {
        replaceRange(hs, he, replace);
        if (query.backwards) {
            caret_ = blockBegin_ = blockEnd_ = hs;
        }
    } else {
        blockBegin_ = hs;
        blockEnd_ = he;
        caret_ = query.backwards ? hs : he;
        statusChanged(scSelection | scCaretX | scCaretY);
    }
    EnsureCursorPosVisible();
    Invalidate();
    flushStatus();
    return 1;
}
