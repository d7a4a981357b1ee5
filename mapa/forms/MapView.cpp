#include "mapa/forms/MapView.h"

#include "mapa/Shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>

namespace mapa {
namespace {

// The mask's set pixels inverted in image, both the same size.
void invertMasked(QImage& image, const QImage& mask, QPoint at = {}) {
    for (int y = 0; y < mask.height(); ++y) {
        const int iy = y + at.y();
        if (iy < 0 || iy >= image.height()) continue;
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* p = reinterpret_cast<QRgb*>(image.scanLine(iy));
        for (int x = 0; x < mask.width(); ++x) {
            const int ix = x + at.x();
            if (ix < 0 || ix >= image.width() || qAlpha(m[x]) == 0) continue;
            p[ix] = (~p[ix] & 0x00ffffffu) | 0xff000000u;
        }
    }
}

QImage blankMask(QSize size) {
    QImage m(size, QImage::Format_ARGB32);
    m.fill(Qt::transparent);
    return m;
}

} // namespace

void InvertShape(QImage& image, std::string_view shape, bool filled) {
    const auto parsed = ParseShape(shape);
    if (!parsed || image.isNull()) return;
    const auto& c = parsed->Coords;
    QImage mask = blankMask(image.size());
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidth(0);
    if (parsed->Letter == 'r' && c.size() >= 4) {
        const int w = c[2] - c[0], h = c[3] - c[1];
        if (w > 0 && h > 0) {
            if (filled) {
                p.fillRect(QRect(c[0], c[1], w, h), Qt::black);
            } else {
                p.setPen(pen);
                p.drawRect(QRect(c[0], c[1], w - 1, h - 1).normalized());
                if (w == 1 || h == 1) p.fillRect(QRect(c[0], c[1], w, h), Qt::black);
            }
        }
    } else if (parsed->Letter == 'c' && c.size() >= 4) {
        const QRectF box(c[0], c[1], std::max(0, c[2] - c[0] - 1), std::max(0, c[3] - c[1] - 1));
        if (filled) {
            p.setPen(pen);
            p.setBrush(Qt::black);
        } else {
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(box);
    } else if (parsed->Letter == 'p' && c.size() >= 2) {
        QPolygon poly;
        for (size_t i = 0; i + 1 < c.size() && poly.size() < kMaxPolygonPoints; i += 2)
            poly << QPoint(c[i], c[i + 1]);
        p.setPen(pen);
        p.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        p.drawPolygon(poly, Qt::WindingFill);
    }
    p.end();
    invertMasked(image, mask);
}

QImage RenderViewBitmap(const QImage& picture, const TMapModel& map) {
    QImage view = picture.convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < map.Count(); ++i) {
        const TArea& a = map.Areas()[size_t(i)];
        if (!a.Drawable()) continue;
        InvertShape(view, a.Shape, i == map.SelectedArea());
    }
    return view;
}

QRect BlitSource(QRect visible, int zoom, QSize picture) {
    const int z = std::max(1, zoom);
    const int x0 = std::max(0, visible.left() / z - 1);
    const int y0 = std::max(0, visible.top() / z - 1);
    const int x1 = std::min(picture.width(), (visible.right() + z) / z + 1);
    const int y1 = std::min(picture.height(), (visible.bottom() + z) / z + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QImage ZoomedPart(const QImage& view, QRect source, int zoom) {
    if (source.isEmpty() || view.isNull()) return {};
    const QImage part = view.copy(source);
    if (zoom <= 1) return part;
    return part.scaled(part.width() * zoom, part.height() * zoom, Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
}

void InvertBand(QImage& image, QPoint origin, int tool, int zoom, QPoint press, QPoint mouse,
                bool square, const std::vector<QPoint>& polygon) {
    QImage mask = blankMask(image.size());
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-origin);
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, zoom));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPoint squareEnd(mouse.x(), press.y() + mouse.x() - press.x());
    if (tool == 1) {
        p.drawRect(QRect(press, square ? squareEnd : mouse).normalized());
    } else if (tool == 2) {
        p.drawEllipse(QRect(press, squareEnd).normalized());
    } else if (tool == 3 && !polygon.empty()) {
        QPolygon line;
        for (const QPoint& q : polygon) line << q;
        line << mouse;
        p.drawPolyline(line);
    }
    p.end();
    invertMasked(image, mask);
}

} // namespace mapa
