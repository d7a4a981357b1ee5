#include "mapa/Shapes.h"

#include <algorithm>

namespace mapa {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One piece as an integer in the 32-bit range, or nothing.
std::optional<int64_t> pieceValue(std::string_view piece) {
    size_t b = 0, e = piece.size();
    while (b < e && isBlank(piece[b])) ++b;
    while (e > b && isBlank(piece[e - 1])) --e;
    bool negative = false;
    if (b < e && (piece[b] == '+' || piece[b] == '-')) negative = piece[b++] == '-';
    if (b == e) return std::nullopt;
    int64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        if (piece[i] < '0' || piece[i] > '9') return std::nullopt;
        v = v * 10 + (piece[i] - '0');
        if (v > int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return v;
}

bool inRange(int64_t v) {
    return v >= kMinCoord && v <= kMaxCoord;
}

std::string join(const std::vector<int64_t>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}

// A box of four values, normalised; nothing when a value leaves the range.
std::optional<std::vector<int>> boxOf(std::vector<int64_t> v) {
    if (v.size() == 3) v.push_back(v[1] + v[2] - v[0]);
    if (v.size() != 4) return std::nullopt;
    if (v[0] > v[2]) std::swap(v[0], v[2]);
    if (v[1] > v[3]) std::swap(v[1], v[3]);
    std::vector<int> out;
    for (int64_t x : v) {
        if (!inRange(x)) return std::nullopt;
        out.push_back(int(x));
    }
    return out;
}

std::vector<int64_t> widen(const std::vector<int>& v) {
    return {v.begin(), v.end()};
}

bool insideEllipse(const std::vector<int>& box, int x, int y) {
    const int64_t a = int64_t(box[2]) - box[0], b = int64_t(box[3]) - box[1];
    if (a <= 0 || b <= 0) return false;
    // Doubled coordinates keep the pixel centre and the box centre integral.
    const int64_t px = 2 * int64_t(x) + 1 - (int64_t(box[0]) + box[2]);
    const int64_t py = 2 * int64_t(y) + 1 - (int64_t(box[1]) + box[3]);
    const bool leftOrTop = px < 0 || (px == 0 && py < 0);
    const int64_t limit = int64_t(1) << 31;
    if (std::max({px < 0 ? -px : px, py < 0 ? -py : py, a, b}) < limit) {
        using wide = __int128;
        const wide lhs = wide(px) * px * b * b + wide(py) * py * a * a;
        const wide rhs = wide(a) * a * b * b;
        return lhs < rhs || (lhs == rhs && leftOrTop);
    }
    const long double fx = (long double)px / a, fy = (long double)py / b;
    const long double d = fx * fx + fy * fy;
    return d < 1 || (d == 1 && leftOrTop);
}

bool insidePolygon(const std::vector<int>& v, int x, int y) {
    const size_t n = v.size() / 2;
    if (n < 3) return false;
    using wide = __int128;
    // Doubled: vertices are even, the pixel centre odd, so the centre never
    // lies at a vertex's height.
    const int64_t qx = 2 * int64_t(x) + 1, qy = 2 * int64_t(y) + 1;
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const int64_t x0 = 2 * int64_t(v[2 * i]), y0 = 2 * int64_t(v[2 * i + 1]);
        const int64_t x1 = 2 * int64_t(v[2 * j]), y1 = 2 * int64_t(v[2 * j + 1]);
        const wide side = wide(x1 - x0) * (qy - y0) - wide(qx - x0) * (y1 - y0);
        if (y0 <= qy) {
            if (y1 > qy && side > 0) ++winding;
        } else if (y1 <= qy && side < 0) {
            --winding;
        }
    }
    return winding != 0;
}

} // namespace

int TakeCoord(std::string_view text, size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return kEndMarker;
    }
    size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    auto v = pieceValue(text.substr(pos, comma - pos));
    pos = comma < text.size() ? comma + 1 : text.size();
    return v ? int(*v) : kEndMarker;
}

std::optional<std::vector<int>> ParseCoords(std::string_view text) {
    std::vector<int> out;
    size_t pos = 0;
    for (;;) {
        size_t comma = text.find(',', pos);
        const size_t end = comma == std::string_view::npos ? text.size() : comma;
        auto v = pieceValue(text.substr(pos, end - pos));
        if (!v || !inRange(*v)) return std::nullopt;
        out.push_back(int(*v));
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return out;
}

std::optional<TBox> ParseBox(std::string_view text) {
    auto v = ParseCoords(text);
    if (!v) return std::nullopt;
    auto box = boxOf(widen(*v));
    if (!box) return std::nullopt;
    return TBox{(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
}

std::optional<std::vector<TMapPoint>> ParsePoints(std::string_view text) {
    auto v = ParseCoords(text);
    if (!v || v->size() % 2 != 0) return std::nullopt;
    std::vector<TMapPoint> out;
    for (size_t i = 0; i < v->size(); i += 2) out.push_back({(*v)[i], (*v)[i + 1]});
    return out;
}

std::optional<std::string> BoxToCircle(std::string_view box) {
    auto b = ParseBox(box);
    if (!b) return std::nullopt;
    const int64_t r = (int64_t(b->Right) - b->Left) / 2;
    return join({b->Left + r, b->Top + r, r});
}

std::optional<std::string> CircleToBox(std::string_view circle) {
    auto v = ParseCoords(circle);
    if (!v || v->size() != 3) return std::nullopt;
    const int64_t cx = (*v)[0], cy = (*v)[1];
    const int64_t r = (*v)[2] < 0 ? -int64_t((*v)[2]) : int64_t((*v)[2]);
    const std::vector<int64_t> box = {cx - r, cy - r, cx + r, cy + r};
    for (int64_t x : box)
        if (!inRange(x)) return std::nullopt;
    return join(box);
}

char ShapeLetter(std::string_view shape) {
    if (shape.size() < 2 || shape[1] != ',') return 0;
    return (shape[0] == 'r' || shape[0] == 'c' || shape[0] == 'p') ? shape[0] : 0;
}

std::optional<TShape> ParseShape(std::string_view shape) {
    const char letter = ShapeLetter(shape);
    if (!letter) return std::nullopt;
    auto v = ParseCoords(shape.substr(2));
    if (!v) return std::nullopt;
    TShape s{letter, {}};
    if (letter == 'p') {
        if (v->size() < 2 || v->size() % 2 != 0) return std::nullopt;
        s.Coords = std::move(*v);
        return s;
    }
    if (letter == 'r' && v->size() != 4) return std::nullopt;
    auto box = boxOf(widen(*v));
    if (!box) return std::nullopt;
    s.Coords = std::move(*box);
    return s;
}

std::string FormatShape(const TShape& shape) {
    std::string out(1, shape.Letter);
    for (int v : shape.Coords) out += "," + std::to_string(v);
    return out;
}

std::string NormaliseShape(std::string_view shape) {
    auto s = ParseShape(shape);
    return s ? FormatShape(*s) : std::string(shape);
}

std::string CoordText(std::string_view shape) {
    const char letter = ShapeLetter(shape);
    if (!letter) return std::string(shape);
    const std::string_view coords = shape.substr(2);
    if (letter == 'c') {
        if (auto circle = BoxToCircle(coords)) return *circle;
    }
    return std::string(coords);
}

std::string OffsetShape(std::string_view shape, int dx, int dy) {
    auto s = ParseShape(shape);
    if (!s) return std::string(shape);
    for (size_t i = 0; i < s->Coords.size(); ++i) {
        const int64_t moved = int64_t(s->Coords[i]) + (i % 2 == 0 ? dx : dy);
        if (!inRange(moved)) return std::string(shape);
        s->Coords[i] = int(moved);
    }
    return FormatShape(*s);
}

bool PointInShape(int x, int y, std::string_view shape) {
    auto s = ParseShape(shape);
    if (!s) return false;
    const auto& v = s->Coords;
    switch (s->Letter) {
    case 'r':
        return x >= v[0] && x < v[2] && y >= v[1] && y < v[3];
    case 'c':
        return insideEllipse(v, x, y);
    default:
        return insidePolygon(v, x, y);
    }
}

std::optional<std::string> ShapeFromCoordText(int shapeIndex, std::string_view text) {
    if (shapeIndex == 1) {
        auto box = CircleToBox(text);
        if (!box) return std::nullopt;
        return NormaliseShape("c," + *box);
    }
    const char letter = shapeIndex == 0 ? 'r' : 'p';
    auto s = ParseShape(std::string(1, letter) + "," + std::string(text));
    if (!s) return std::nullopt;
    if (letter == 'p' && (s->Coords.size() < 4 || s->Coords.size() > 2 * kMaxPolygonPoints))
        return std::nullopt;
    return FormatShape(*s);
}

std::optional<std::string> ShapeFromHtml(char letter, std::string_view coords) {
    if (letter == 'c') {
        auto box = CircleToBox(coords);
        if (!box) return std::nullopt;
        return NormaliseShape("c," + *box);
    }
    if (letter != 'r' && letter != 'p') return std::nullopt;
    auto s = ParseShape(std::string(1, letter) + "," + std::string(coords));
    if (!s) return std::nullopt;
    return FormatShape(*s);
}

std::optional<std::string> ShapeFromDrag(int tool, TMapPoint press, TMapPoint release, int zoom,
                                         bool square) {
    if (tool != 1 && tool != 2) return std::nullopt;
    const int64_t z = zoom < 1 ? 1 : zoom;
    const int64_t px = press.X, py = press.Y, x = release.X, y = release.Y;
    if ((x > px ? x - px : px - x) < z || (y > py ? y - py : py - y) < z) return std::nullopt;
    const int64_t bottom = (tool == 2 || square) ? x + py - px : y;
    std::vector<int64_t> v = {px / z, py / z, x / z, bottom / z};
    auto box = boxOf(v);
    if (!box) return std::nullopt;
    return FormatShape({tool == 2 ? 'c' : 'r', *box});
}

std::optional<std::string> ShapeFromPolygon(const std::vector<TMapPoint>& points, int zoom) {
    if (points.size() < 2) return std::nullopt;
    const int64_t z = zoom < 1 ? 1 : zoom;
    TShape s{'p', {}};
    for (const auto& p : points) {
        s.Coords.push_back(int(p.X / z));
        s.Coords.push_back(int(p.Y / z));
    }
    return FormatShape(s);
}

int ZoomFactor(int itemIndex) {
    static constexpr int kZoomTable[5] = {1, 1, 2, 4, 8};
    if (itemIndex < -1 || itemIndex > 3) return 1;
    return kZoomTable[itemIndex + 1];
}

} // namespace mapa
