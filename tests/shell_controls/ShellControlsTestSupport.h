#pragma once
// Shared steps of the small controls' tests: mouse entering and leaving a
// widget, and a control's look as pixels.
#include "platform/vcl/Controls.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>

inline void SendEnter(TControl* c) {
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(c->Widget(), &e);
}

inline void SendLeave(TControl* c) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(c->Widget(), &e);
}

inline QImage Shot(TControl* c) {
    QApplication::processEvents();
    return c->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline TColor PixelAt(const QImage& img, int x, int y) {
    return QColorToColor(QColor(img.pixel(x, y)));
}
