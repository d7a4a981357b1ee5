#pragma once
// A left-button mouse event sent straight to a widget, at a point in its own
// coordinates (the button is held for a press, released for a release).
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void SendLeftMouse(QWidget* w, QEvent::Type type, QPoint local) {
    QPointF g = w->mapToGlobal(QPointF(local));
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), g, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
