#pragma once
// What the editor's tests share: mouse events at a text column.
#include "platform/edit/mwCustomEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>

// The middle of the left edge of a 1-based column of a line, in the view.
inline QPoint ColumnPixel(TmwCustomEdit* e, int col, int line = 1) {
    TPoint p = e->RowColumnToPixels(TPoint{col, line});
    return QPoint(p.X + 1, p.Y + e->LineHeight() / 2);
}

// A left-button mouse event at a pixel of the view.
inline void SendMouse(TmwCustomEdit* e, QEvent::Type t, QPoint p, Qt::MouseButtons buttons) {
    QWidget* vp = e->ClientWidget();
    QMouseEvent ev(t, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton, buttons,
                   Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
}
