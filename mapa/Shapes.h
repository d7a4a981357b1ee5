#pragma once
// Shape strings: the text form of one area of the map. One letter ("r"
// rectangle, "c" circle, "p" polygon), then "," and a decimal integer for each
// coordinate, in unzoomed picture pixels, no blanks: "r,x1,y1,x2,y2",
// "c,x1,y1,x2,y2" (the circle's bounding box), "p,x1,y1,...,xn,yn".
// Rectangles and circle boxes are kept normalised (left <= right, top <= bottom);
// every computation is done in 64 bits and a result outside the coordinate range
// is refused, so nothing here can overflow.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapa {

// TakeCoord's value for a piece that is not an integer, or for the end of the text.
constexpr int kEndMarker = 2147483647;
// A value at or past this ends a coordinate list, so valid coordinates lie below it.
constexpr int kListEnd = 2147483646;
constexpr int64_t kMinCoord = INT32_MIN;
constexpr int64_t kMaxCoord = kListEnd - 1;
// Points the polygon tool and the area dialog take at most.
constexpr int kMaxPolygonPoints = 501;

struct TMapPoint {
    int X = 0;
    int Y = 0;
};

struct TBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A shape string taken apart: its letter and its coordinates (boxes normalised).
struct TShape {
    char Letter = 0;
    std::vector<int> Coords;
};

// The integer up to the next comma from pos (pos moves past that comma); blanks
// around the number are allowed. A piece that is not an integer, or the end of
// the text, gives kEndMarker.
int TakeCoord(std::string_view text, size_t& pos);
// Every comma-separated piece as a coordinate, or nothing when any piece is not
// an integer of the coordinate range.
std::optional<std::vector<int>> ParseCoords(std::string_view text);
// Four values, or three: the square box (y2 = y1 + x2 - x1). Normalised.
std::optional<TBox> ParseBox(std::string_view text);
// An even count of values, at least one point.
std::optional<std::vector<TMapPoint>> ParsePoints(std::string_view text);

// "x1,y1,x2,y2" -> "cx,cy,r": r = (x2 - x1) / 2 truncated, cx = x1 + r, cy = y1 + r.
std::optional<std::string> BoxToCircle(std::string_view box);
// "cx,cy,r" -> "cx-r,cy-r,cx+r,cy+r"; a negative radius counts as its size.
std::optional<std::string> CircleToBox(std::string_view circle);

// 'r', 'c' or 'p' when the string begins with that letter and a comma, else 0.
char ShapeLetter(std::string_view shape);
// Strict reading: a rectangle needs four values, a circle box four (or three),
// a polygon an even count of at least two.
std::optional<TShape> ParseShape(std::string_view shape);
std::string FormatShape(const TShape& shape);
// The normalised form; a string that does not parse is returned unchanged.
std::string NormaliseShape(std::string_view shape);

// The coordinate text as the list shows it and HTML carries it: the string after
// its letter and comma, for a circle its centre-radius form. A string that does
// not parse gives its text after the letter and comma as it stands.
std::string CoordText(std::string_view shape);

// Every coordinate moved, dx to the x values and dy to the y values. A string
// that does not parse, or a move past the coordinate range, changes nothing.
std::string OffsetShape(std::string_view shape, int dx, int dy);

// Picture pixel (x, y) counts as inside when its centre (x + 0.5, y + 0.5) is;
// a centre exactly on the outline is inside on the left and top sides only, so
// a rectangle includes its left and top edges and excludes its right and bottom
// ones. Circles are the ellipse in their box; polygons use the winding rule.
bool PointInShape(int x, int y, std::string_view shape);

// The area dialog's coordinates for shape index 0 rectangle, 1 circle (centre
// and radius), 2 polygon (2 to 501 points); nothing when they make no area.
std::optional<std::string> ShapeFromCoordText(int shapeIndex, std::string_view text);
// An HTML area's coordinates for letter 'r', 'c' (centre and radius) or 'p'.
std::optional<std::string> ShapeFromHtml(char letter, std::string_view coords);

// The rectangle (tool 1) or circle (tool 2) drawn from press to release in
// paint-box pixels at zoom z: nothing when it is smaller than one picture pixel
// either way. A circle, and a rectangle with square set, take the square box
// from the press to (release.X, press.Y + release.X - press.X).
std::optional<std::string> ShapeFromDrag(int tool, TMapPoint press, TMapPoint release, int zoom,
                                         bool square);
// The polygon of the collected paint-box points at zoom z: nothing for fewer than two.
std::optional<std::string> ShapeFromPolygon(const std::vector<TMapPoint>& points, int zoom);

// The zoom of the zoom box's item: -1 (none) and 0 give 1, then 2, 4, 8.
int ZoomFactor(int itemIndex);

} // namespace mapa
