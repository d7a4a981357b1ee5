#include "shell/controls/FlatFrame.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

void DrawFlatFrame(QPainter& p, int w, int h, bool raised) {
    const QColor face = ColorToQColor(clBtnFace), window = ColorToQColor(clWindow);
    auto frame = [&](QRect r, const QColor& c) {
        if (r.width() <= 0 || r.height() <= 0) return;
        p.setPen(c);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    QRect r(0, 0, w, h);
    if (!raised) {
        frame(r, face);
        r.adjust(1, 1, -1, -1);
        frame(r, face);
        r.adjust(1, 1, -1, -1);
        frame(r, window);
        return;
    }
    // Sunken outer edge: shadow above and left, highlight below and right.
    p.setPen(ColorToQColor(clBtnShadow));
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(ColorToQColor(clBtnHighlight));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    // Inside it: a face-coloured column and row at the left and top ...
    p.setPen(face);
    p.drawLine(1, 1, 1, h - 3);
    p.drawLine(1, 1, w - 3, 1);
    // ... and the sunken inner edge on the right and bottom sides.
    p.setPen(ColorToQColor(cl3DLight));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    frame(QRect(2, 2, w - 4, h - 4), window);
}

namespace {

class FrameOverlay : public QWidget {
public:
    FrameOverlay(QWidget* parent, std::function<bool()> raised)
        : QWidget(parent), raised_(std::move(raised)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(parent->rect());
        parent->installEventFilter(this);
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parentWidget()) {
            if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
            if (e->type() == QEvent::ChildAdded) raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        DrawFlatFrame(p, width(), height(), raised_ && raised_());
    }

private:
    std::function<bool()> raised_;
};

} // namespace

QWidget* AttachFlatFrame(QWidget* widget, std::function<bool()> raised) {
    return new FrameOverlay(widget, std::move(raised));
}
