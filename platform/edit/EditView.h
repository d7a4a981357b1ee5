#pragma once
// The Qt widget of the editor control (private to platform/edit).
#include "platform/edit/mwCustomEdit.h"

#include <QAbstractScrollArea>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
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
        // Lines asked for apart (the caret's old and new line) are painted
        // apart, not everything between them; a region of many pieces is
        // painted whole.
        const QRegion& r = e->region();
        if (r.rectCount() > 8) {
            edit->paintView(p, r.boundingRect());
            return;
        }
        // Each piece clipped to itself: the gutter and background of one
        // must not wipe what another piece has just drawn.
        for (const QRect& piece : r) {
            p.save();
            p.setClipRect(piece);
            edit->paintView(p, piece);
            p.restore();
        }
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
