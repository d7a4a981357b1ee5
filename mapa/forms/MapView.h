#pragma once
// Painting the map: the picture with the areas inverted over it (the view
// bitmap, in picture pixels), and the part of it a paint box at zoom z shows.
#include "mapa/MapModel.h"

#include <QImage>
#include <QRect>
#include <string_view>
#include <vector>

namespace mapa {

// Inverts, once each, the pixels of image the shape's outline touches (filled:
// its whole inside). Rectangles take columns x1 to x2 - 1 and rows y1 to y2 - 1.
void InvertShape(QImage& image, std::string_view shape, bool filled);

// The picture with every drawable area's outline inverted, the selected area's
// inside inverted instead. The picture is converted to 32 bits.
QImage RenderViewBitmap(const QImage& picture, const TMapModel& map);

// The picture pixels a paint box must copy to cover its visible part
// (left, top, right, bottom, inclusive, in paint-box pixels) at zoom z: one
// pixel of margin each side, clipped to the picture. Copied to (x * z, y * z)
// at z times the size, so every picture pixel is a z by z block on the mouse grid.
QRect BlitSource(QRect visible, int zoom, QSize picture);

// That part of view, enlarged z times by repeating pixels.
QImage ZoomedPart(const QImage& view, QRect source, int zoom);

// The rubber band of tool 1 to 3 in paint-box pixels, inverted on image whose
// top-left corner lies at paint-box pixel origin: pen width z.
void InvertBand(QImage& image, QPoint origin, int tool, int zoom, QPoint press, QPoint mouse,
                bool square, const std::vector<QPoint>& polygon);

} // namespace mapa
