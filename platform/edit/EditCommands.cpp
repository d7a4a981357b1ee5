// The editor control's editing: replacing text as undo steps, the editor
// commands the keys give, clipboard, undo and redo, search and replace.
#include "platform/edit/EditSearch.h"
#include "platform/edit/EditView.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

TTextPos TmwCustomEdit::replaceRange(TTextPos a, TTextPos b, const std::string& text, bool typing) {
    const int oldLine = caret_.line;
    TTextPos end = buffer_->Replace(a, b, text, this, currentSel(), typing);
    caret_ = blockBegin_ = blockEnd_ = end;
    // The caret line is reported only when it changed: listeners close the
    // insight lists on a move to another line, not on every typed character.
    statusChanged(scCaretX | scSelection | (oldLine != end.line ? scCaretY : 0));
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
        caret_ = blockBegin_ = blockEnd_ = TTextPos{l1, c1};
        buffer_->EndUndoBlock(currentSel());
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
        buffer_->EndUndoBlock(currentSel());
    } else if (SelAvail()) {
        replaceRange(std::min(blockBegin_, blockEnd_), std::max(blockBegin_, blockEnd_), s);
    } else {
        replaceRange(caret_, caret_, s);
    }
    buffer_->BreakTyping();
    EnsureCursorPosVisible();
    flushStatus();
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
    // Only whether text is offered: the text itself may be large.
    if (readOnly_) return false;
    const QMimeData* m = QApplication::clipboard()->mimeData();
    return m && m->hasText();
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

void TmwCustomEdit::typeChar(const std::string& ch) {
    if (readOnly_ || ch.empty()) return;
    if (SelAvail()) {
        buffer_->BeginUndoBlock();
        deleteSelection();
        replaceRange(caret_, caret_, ch);
        buffer_->EndUndoBlock(currentSel());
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
        std::string_view s = buffer_->Line(c.line);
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
        std::string_view s = buffer_->Line(c.line);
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
        std::string_view s = buffer_->Line(c.line);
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
            caret_ = blockBegin_ = blockEnd_ = c;
            buffer_->EndUndoBlock(currentSel());
        }
        break;
    case ecDeleteWord: {
        TTextPos e = wordEnd(c);
        std::string_view s = buffer_->Line(c.line);
        while (e.col < int(s.size()) && (s[size_t(e.col)] == ' ' || s[size_t(e.col)] == '\t'))
            ++e.col;
        if (e.col == c.col && c.col < int(s.size())) ++e.col;
        if (e.col > c.col) replaceRange(c, e, "");
        break;
    }
    case ecDeleteLastWord: {
        std::string_view s = buffer_->Line(c.line);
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
            std::string_view s = buffer_->Line(c.line);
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
        buffer_->EndUndoBlock(currentSel());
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
        // Every hit of the scope, from its start: the hits are found first,
        // then the text from the first to the last is replaced at once (one
        // undo record, one change, one rescan of the lines it spans).
        query.backwards = false;
        TTextPos from = (options & ssoSelectedOnly) && SelAvail() ? a : TTextPos{0, 0};
        std::vector<std::pair<TTextPos, TTextPos>> hits;
        while (FindInBuffer(*buffer_, query, from, hs, he)) {
            hits.emplace_back(hs, he);
            if (!(from < he)) break; // an empty hit cannot advance
            from = he;
        }
        if (!hits.empty()) {
            std::string text;
            TTextPos prev = hits.front().first;
            for (const auto& [s, e] : hits) {
                if (s.line == prev.line)
                    text.append(buffer_->Line(s.line), size_t(prev.col), size_t(s.col - prev.col));
                else
                    text += buffer_->GetText(prev, s);
                text += replace;
                prev = e;
            }
            buffer_->BreakTyping();
            replaceRange(hits.front().first, hits.back().second, text);
            buffer_->BreakTyping();
            EnsureCursorPosVisible();
            Invalidate();
        }
        flushStatus();
        return int(hits.size());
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
