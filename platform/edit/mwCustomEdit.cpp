// The editor control's view: construction and properties, the buffer's
// listener, caret and selection, scrolling, keys and the mouse.
#include "platform/edit/EditView.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cstring>
#include <QApplication>
#include <QTimer>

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

// Moves a position of another view with a change of the text: before the
// change it stays, after it it moves with the text, inside the replaced text
// it goes to the change's start.
static TTextPos followText(TTextPos p, const TBufferChange& c) {
    if (c.wholeText || p < c.start || p == c.start) return p;
    if (p < c.oldEnd) return c.start;
    if (p.line == c.oldEnd.line)
        return TTextPos{c.newEnd.line, c.newEnd.col + (p.col - c.oldEnd.col)};
    return TTextPos{p.line + (c.newEnd.line - c.oldEnd.line), p.col};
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
    ranges_.Changed(c, n);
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
        // Another view or the line list changed the text: caret and selection
        // stay on the text they stood at.
        auto keep = [&](TTextPos& p) {
            p = followText(p, c);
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
        settled = ranges_.Settled(last);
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
    buffer_->SetText(std::move(s), this);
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
        std::string_view s = buffer_->Line(l);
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
    // Column blocks may reach past the ends of their lines.
    blockBegin_ = clampCaret(s.selBegin);
    blockEnd_ = clampCaret(s.selEnd);
    if (blockBegin_ == blockEnd_) blockBegin_ = blockEnd_ = caret_;
    statusChanged(scCaretX | scCaretY | scSelection);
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
    std::string_view s = buffer_->Line(p.line);
    TIdentChars w = wordChars();
    int c = std::min(p.col, int(s.size()));
    while (c > 0 && w.test((unsigned char)s[size_t(c - 1)])) --c;
    return TTextPos{p.line, c};
}

TTextPos TmwCustomEdit::wordEnd(TTextPos p) const {
    std::string_view s = buffer_->Line(p.line);
    TIdentChars w = wordChars();
    int c = std::min(p.col, int(s.size()));
    while (c < int(s.size()) && w.test((unsigned char)s[size_t(c)])) ++c;
    return TTextPos{p.line, c};
}

std::string TmwCustomEdit::WordAtCursor() const {
    TTextPos a = wordStart(caret_), b = wordEnd(caret_);
    return std::string(buffer_->Line(caret_.line).substr(size_t(a.col), size_t(b.col - a.col)));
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
    std::string_view s = buffer_->Line(line);
    int n = std::min(col, int(s.size()));
    // Without tabs a column is its byte (long lines are mostly so).
    const void* tab = std::memchr(s.data(), '\t', size_t(std::max(0, n)));
    if (!tab) return col;
    int i0 = int(static_cast<const char*>(tab) - s.data());
    int d = i0;
    for (int i = i0; i < n; ++i) d = s[size_t(i)] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
    return d + (col - n);
}

int TmwCustomEdit::colOfDisplay(int line, double dcol) const {
    // A point in the right half of a character goes after it.
    std::string_view s = buffer_->Line(line);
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
    ranges_.Reset(highlighter_, buffer_->Count());
    keptTokens_ = KeptTokens{};
}

void TmwCustomEdit::ensureRanges(int upto) {
    ranges_.Ensure(*buffer_, upto,
                   [this](int line, uint32_t start) { return tokensToKeep(line, start); });
}

uint32_t TmwCustomEdit::RangeAtLineEnd(int line) {
    if (!highlighter_ || line < 0 || line >= buffer_->Count()) return 0;
    ensureRanges(line);
    return ranges_.EndOf(line);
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

// --- mouse -------------------------------------------------------------------------------

void TmwCustomEdit::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    if (view_ && !view_->hasFocus() && CanFocus()) view_->setFocus(Qt::MouseFocusReason);
    if (b == mbLeft && x < gutterWidth() && OnGutterClick)
        OnGutterClick(this, x, y, PixelsToRowColumn(TPoint{x, y}).Y);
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
            // The caret followed the mouse; undo puts back the selection as it
            // was before the drag.
            caret_ = blockEnd_;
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
            blockBegin_ = to;
            blockEnd_ = caret_ = end;
            buffer_->EndUndoBlock(currentSel());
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
