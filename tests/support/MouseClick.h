#pragma once
// A left click as the mouse gives it: press and release on the control's
// own widget, at its middle, through the application's event dispatch.
#include "platform/vcl/Controls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void ClickControl(TControl* c) {
    QWidget* w = c ? c->Widget() : nullptr;
    ASSERT_TRUE(w);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent ev(t, at, w->mapToGlobal(at), Qt::LeftButton,
                       t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(w, &ev);
    }
}
