#pragma once
// A left-button mouse event sent straight to a widget, at a point in its own
// coordinates (the button is held for a press, released for a release).
#include "platform/vcl/Controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void SendLeftMouse(QWidget* w, QEvent::Type type, QPoint local) {
    QPointF g = w->mapToGlobal(QPointF(local));
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), g, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left click as the mouse gives it: press and release at the middle of the
// control's own widget.
inline void ClickControl(TControl* c) {
    QWidget* w = c ? c->Widget() : nullptr;
    ASSERT_TRUE(w);
    const QPoint at(w->width() / 2, w->height() / 2);
    SendLeftMouse(w, QEvent::MouseButtonPress, at);
    SendLeftMouse(w, QEvent::MouseButtonRelease, at);
}
