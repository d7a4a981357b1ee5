// The editor control's painting: text lines with the highlighter's colours,
// the selection, the gutter and the caret.
#include "platform/edit/EditView.h"
#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <cstring>
#include <QApplication>
#include <QTimer>

TEditTokenFn TmwCustomEdit::tokensToKeep(int line, uint32_t start) {
    // Only the caret's line is kept (the caret blinks and typing changes it
    // there); other lines are walked up to the window's edge when painted,
    // and short lines cost less to walk than to keep.
    constexpr int kLongLine = 4096;
    std::string_view s = buffer_->Line(line);
    if (line != caret_.line || int(s.size()) < kLongLine) return nullptr;
    // The bytes the window may show, with a margin for scrolling: a byte's
    // display column is never less than its index, and equal without tabs.
    constexpr int kMargin = 4096;
    int cols = std::max(1, CharsInWindow());
    KeptTokens& k = keptTokens_;
    k.line = line;
    k.generation = buffer_->Generation();
    k.start = start;
    k.hl = highlighter_;
    bool tabs = std::memchr(s.data(), '\t', s.size()) != nullptr;
    k.from = tabs ? 0 : std::max(0, leftChar_ - 1 - kMargin);
    k.to = leftChar_ - 1 + cols + kMargin;
    k.tokens.clear();
    return [&k](int pos, int len, TmwHighLightAttributes* attr) {
        if (pos + len > k.from && pos < k.to) k.tokens.push_back(TEditToken{pos, len, attr});
    };
}

template <class Fn>
void TmwCustomEdit::forEachToken(int line, Fn&& fn, int fromCol, int stopCol) {
    std::string_view s = buffer_->Line(line);
    if (!highlighter_) {
        if (!s.empty()) fn(0, int(s.size()), nullptr);
        return;
    }
    if (line > 0) ensureRanges(line - 1);
    uint32_t start = ranges_.StartOf(line);
    const KeptTokens& k = keptTokens_;
    bool kept = k.line == line && k.generation == buffer_->Generation() && k.start == start &&
                k.hl == highlighter_ && fromCol >= k.from &&
                (stopCol <= k.to || k.to >= int(s.size()));
    if (!kept) {
        TEditTokenFn keep =
            fromCol > 0 || stopCol < int(s.size()) ? tokensToKeep(line, start) : nullptr;
        // Highlighters scan a zero-terminated string.
        std::string scratch;
        const std::string& text = buffer_->LineString(line, scratch);
        if (!keep || fromCol < keptTokens_.from ||
            (stopCol > keptTokens_.to && keptTokens_.to < int(s.size()))) {
            if (keep) keptTokens_.line = -1;
            // The line's end state is known (or not wanted): the walk may stop
            // at the last column asked for.
            WalkLineWith(highlighter_, text, line, start, fn, stopCol);
            return;
        }
        WalkLine(highlighter_, text, line, start, keep);
    }
    const std::vector<TEditToken>& t = keptTokens_.tokens;
    auto it = std::partition_point(
        t.begin(), t.end(), [fromCol](const TEditToken& x) { return x.pos + x.len <= fromCol; });
    for (; it != t.end() && it->pos < stopCol; ++it) fn(it->pos, it->len, it->attr);
}

void TmwCustomEdit::ForEachToken(int line,
                                 const std::function<void(int, int, TmwHighLightAttributes*)>& fn) {
    if (fn) forEachToken(line, fn);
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
    for (int i = first; i <= last; ++i) {
        if (OnPaintLine) OnPaintLine(this, i + 1);
        paintLine(p, i, (i - (topLine_ - 1)) * lineHeight_);
    }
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
    QColor editorBg = ColorToQColor(Color());
    QColor editorFg = ColorToQColor(Font()->Color());
    bool special = false;
    TColor sfg = clNone, sbg = clNone;
    if (OnSpecialLineColors) OnSpecialLineColors(this, line + 1, special, sfg, sbg);
    std::string_view s = buffer_->Line(line);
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
    // the part inside the window is laid out (a minified page may be one line
    // of megabytes): bytes before it and after it count as off-screen.
    const size_t n = s.size();
    size_t firstByte = 0;
    int firstD = 0;
    bool tabs = std::memchr(s.data(), '\t', n) != nullptr;
    if (!tabs) {
        firstByte = std::min(n, size_t(std::max(0, firstVisible - 1)));
        firstD = int(firstByte);
    } else {
        int d = 0;
        size_t i = 0;
        for (; i < n; ++i) {
            int next = s[i] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
            if (next >= firstVisible) break;
            d = next;
        }
        firstByte = i;
        firstD = d;
    }
    std::vector<int> dcol; // display column of byte firstByte + k
    size_t limit = n;
    {
        dcol.reserve(std::min(n - firstByte, size_t(lastVisible - firstD) + 2) + 1);
        int d = firstD;
        for (size_t i = firstByte; i < n; ++i) {
            dcol.push_back(d);
            if (d > lastVisible + 1) {
                limit = i;
                break;
            }
            d = s[i] == '\t' ? (d / tabWidth_ + 1) * tabWidth_ : d + 1;
        }
        if (limit == n) dcol.push_back(d);
    }
    const int offscreen = lastVisible + 2;
    auto dc = [&](int i) {
        if (size_t(i) < firstByte) return firstD - int(firstByte - size_t(i));
        return size_t(i) <= limit ? dcol[size_t(i) - firstByte] : offscreen;
    };
    QString shown; // display columns firstD onwards
    {
        QString q = toQt(std::string_view(s).substr(firstByte, limit - firstByte));
        shown.reserve(q.size());
        int d = firstD;
        for (size_t i = firstByte; i < limit; ++i) {
            unsigned char c = (unsigned char)s[i];
            if (c == '\t') {
                int next = (d / tabWidth_ + 1) * tabWidth_;
                shown.append(QString(next - d, QLatin1Char(' ')));
                d = next;
            } else {
                // Control characters show as their pictures and keep the grid.
                shown.append(c < 32 ? QChar(0x2400 + c) : q[qsizetype(i - firstByte)]);
                ++d;
            }
        }
    }
    auto drawPiece = [&](int from, int to, TmwHighLightAttributes* attr, bool selected) {
        if (from >= to) return;
        int d1 = std::max(dc(from), firstD), d2 = dc(to);
        if (d2 < firstVisible || d1 > lastVisible || d2 <= d1) return;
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
        QString text = shown.mid(d1 - firstD, d2 - d1);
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
    forEachToken(
        line,
        [&](int start, int len, TmwHighLightAttributes* attr) {
            int end = start + len;
            if (s2 > s1) {
                int a = std::clamp(s1, start, end), b = std::clamp(s2, start, end);
                drawPiece(start, a, attr, false);
                drawPiece(a, b, attr, true);
                drawPiece(b, end, attr, false);
            } else {
                drawPiece(start, end, attr, false);
            }
        },
        int(firstByte), int(limit) + 1);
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
