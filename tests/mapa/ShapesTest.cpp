#include "mapa/Shapes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace mapa;

namespace {

std::string orNone(const std::optional<std::string>& s) {
    return s ? *s : "<none>";
}

} // namespace

TEST(Shapes, CircleConversions) {
    struct Case {
        const char* box;
        const char* circle;
    };
    const Case cases[] = {
        {"10,10,31,31", "20,20,10"},                           // an odd diameter loses a pixel
        {"10,10,30,30", "20,20,10"}, {"10,10,30", "20,20,10"}, // three numbers: the square box
        {"30,30,10,10", "20,20,10"}, // a box drawn backwards has a positive radius
        {"-4,-4,4,4", "0,0,4"},      {"0,0,0,0", "0,0,0"},     {"1,2,x,4", "<none>"},
        {"1,2", "<none>"},           {"", "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(orNone(BoxToCircle(c.box)), c.circle) << c.box;

    const Case back[] = {
        {"5,5,15,15", "10,10,5"},      {"5,5,15,15", "10,10,-5"}, // a negative radius counts as its
                                                                  // size
        {"-5,-5,5,5", " 0 , 0 , 5 "},  {"<none>", "10,10"},           {"<none>", "10,10,5,5"},
        {"<none>", "a,b,c"},           {"<none>", "2147483645,0,1"}, // past the coordinate range
        {"<none>", "-2147483648,0,1"}, {"<none>", "0,0,-2147483648"},
    };
    for (const auto& c : back) EXPECT_EQ(orNone(CircleToBox(c.circle)), c.box) << c.circle;
}

TEST(Shapes, TakeCoordEndsAtBadPieces) {
    const std::string text = "1, 2,x,2147483647";
    size_t pos = 0;
    EXPECT_EQ(TakeCoord(text, pos), 1);
    EXPECT_EQ(TakeCoord(text, pos), 2);
    EXPECT_EQ(TakeCoord(text, pos), kEndMarker);
    EXPECT_EQ(TakeCoord(text, pos), 2147483647);
    EXPECT_EQ(TakeCoord(text, pos), kEndMarker); // the end of the text
    // A value at or past the list end is no coordinate.
    EXPECT_FALSE(ParseCoords("1,2147483646"));
    EXPECT_TRUE(ParseCoords("1,2147483645"));
    EXPECT_FALSE(ParseCoords("1,,2"));
    EXPECT_FALSE(ParseCoords("1,2,"));
    EXPECT_FALSE(ParseCoords("99999999999"));
}

TEST(Shapes, ShapeStringsAreReadStrictlyAndNormalised) {
    struct Case {
        const char* shape;
        const char* normalised; // "<none>" when it does not parse
        const char* coordText;
    };
    const Case cases[] = {
        {"r,1,2,30,40", "r,1,2,30,40", "1,2,30,40"},
        {"r,30,40,1,2", "r,1,2,30,40", "30,40,1,2"},
        {"r,30,2,1,40", "r,1,2,30,40", "30,2,1,40"},
        {"c,10,10,30,30", "c,10,10,30,30", "20,20,10"},
        {"c,30,30,10,10", "c,10,10,30,30", "20,20,10"},
        {"c,10,10,30", "c,10,10,30,30", "20,20,10"},
        {"p,1,2,3,4,5,6", "p,1,2,3,4,5,6", "1,2,3,4,5,6"},
        {"p,1,2,3", "<none>", "1,2,3"},
        {"r,1,2,3", "<none>", "1,2,3"},
        {"r,1,2,3,4,5", "<none>", "1,2,3,4,5"},
        {"r,10%,2,3,4", "<none>", "10%,2,3,4"},
        {"c,a,b,c,d", "<none>", "a,b,c,d"},
        {"x,1,2,3,4", "<none>", "x,1,2,3,4"},
        {"", "<none>", ""},
    };
    for (const auto& c : cases) {
        auto parsed = ParseShape(c.shape);
        EXPECT_EQ(parsed ? FormatShape(*parsed) : "<none>", c.normalised) << c.shape;
        EXPECT_EQ(NormaliseShape(c.shape), parsed ? c.normalised : c.shape) << c.shape;
        EXPECT_EQ(CoordText(c.shape), c.coordText) << c.shape;
    }
}

TEST(Shapes, HitTestsAtEdges) {
    struct Case {
        const char* shape;
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        // Rectangles: left and top edges in, right and bottom out.
        {"r,0,0,10,10", 0, 0, true},
        {"r,0,0,10,10", 9, 9, true},
        {"r,0,0,10,10", 10, 5, false},
        {"r,0,0,10,10", 5, 10, false},
        {"r,0,0,10,10", -1, 5, false},
        {"r,10,10,0,0", 5, 5, true}, // stored backwards, still a rectangle
        {"r,5,5,5,9", 5, 6, false},  // no width
        // Circle in the box (0,0)-(10,10): centre (5,5), radius 5.
        {"c,0,0,10,10", 5, 5, true},
        {"c,0,0,10,10", 0, 4, true},  // centre (0.5,4.5) is inside
        {"c,0,0,10,10", 0, 0, false}, // the box's corner pixel
        {"c,0,0,10,10", 9, 4, true},
        {"c,0,0,10,10", 10, 5, false},
        {"c,0,0,10,10", 4, -1, false},
        {"c,10,10,30", 20, 20, true}, // three numbers: the square box
        {"c,10,10,30", 29, 20, true},
        {"c,10,10,30", 30, 20, false},
        // Box (0,0)-(5,5): five pixels across, the same on every side.
        {"c,0,0,5,5", 0, 2, true},
        {"c,0,0,5,5", 4, 2, true},
        {"c,0,0,5,5", 5, 2, false},
        {"c,0,0,5,5", -1, 2, false},
        {"c,0,0,5,5", 2, 0, true},
        {"c,0,0,5,5", 2, 4, true},
        {"c,0,0,5,5", 2, 5, false},
        {"c,0,0,5,5", 0, 0, false},
        {"c,0,0,5,5", 1, 0, true},
        {"c,0,0,0,0", 0, 0, false},
        // Polygons: the winding rule and the same edge rule.
        {"p,0,0,10,0,10,10,0,10", 0, 0, true},
        {"p,0,0,10,0,10,10,0,10", 9, 9, true},
        {"p,0,0,10,0,10,10,0,10", 10, 5, false},
        {"p,0,0,10,0,10,10,0,10", 5, 10, false},
        {"p,0,0,10,10,0,10", 3, 3, false}, // centre on the diagonal, its right edge
        {"p,0,0,10,0,10,10", 3, 3, true},  // centre on the diagonal, its left edge
        {"p,0,0,10,10,0,10", 2, 5, true},
        {"p,0,0,10,0", 5, 0, false}, // two points enclose nothing
        // A self-crossing star: the winding rule keeps its middle filled.
        {"p,50,0,79,90,2,35,97,35,21,90", 50, 45, true},
        {"p,1,2,3", 1, 2, false},
        {"", 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointInShape(c.x, c.y, c.shape), c.hit) << c.shape << " @" << c.x << "," << c.y;
}

TEST(Shapes, HugeShapesNeverOverflow) {
    EXPECT_TRUE(PointInShape(0, 0, "c,-2147483648,-2147483648,2147483645,2147483645"));
    EXPECT_FALSE(
        PointInShape(-2147483648, -2147483648, "c,-2147483648,-2147483648,2147483645,2147483645"));
    EXPECT_TRUE(
        PointInShape(0, 0, "p,-2147483648,-2147483648,2147483645,-2147483648,0,2147483645"));
    EXPECT_FALSE(PointInShape(2147483647, 2147483647, "r,0,0,2147483645,2147483645"));
}

TEST(Shapes, OffsetShape) {
    struct Case {
        const char* shape;
        int dx, dy;
        const char* moved;
    };
    const Case cases[] = {
        {"r,1,2,30,40", 5, -2, "r,6,0,35,38"},
        {"c,10,10,30,30", 1, 1, "c,11,11,31,31"},
        {"p,1,2,3,4,5,6", 10, 20, "p,11,22,13,24,15,26"},
        {"r,1,2,30,40", -5, -5, "r,-4,-3,25,35"},           // past the left edge
        {"r,30,40,1,2", 0, 0, "r,1,2,30,40"},               // normalised when moved
        {"r,1,2,3", 5, 5, "r,1,2,3"},                       // does not parse: unchanged
        {"r,0,0,2147483645,5", 1, 0, "r,0,0,2147483645,5"}, // past the range: unchanged
        {"r,-2147483648,0,5,5", -1, 0, "r,-2147483648,0,5,5"},
    };
    for (const auto& c : cases) EXPECT_EQ(OffsetShape(c.shape, c.dx, c.dy), c.moved) << c.shape;
}

TEST(Shapes, DialogCoordinates) {
    struct Case {
        int index;
        const char* text;
        const char* shape;
    };
    const Case cases[] = {
        {0, "1,2,30,40", "r,1,2,30,40"},
        {0, "30, 40, 1, 2", "r,1,2,30,40"},
        {0, "1,2,30", "<none>"},
        {0, "1,2,3,x", "<none>"},
        {0, "", "<none>"},
        {1, "10,10,5", "c,5,5,15,15"},
        {1, "10,10,-5", "c,5,5,15,15"},
        {1, "10,10", "<none>"},
        {1, "2147483645,0,1", "<none>"},
        {2, "1,2,3,4", "p,1,2,3,4"},
        {2, "1,2", "<none>"}, // one point makes no area
        {2, "1,2,3", "<none>"},
        {2, "1,2\r\n3,4", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orNone(ShapeFromCoordText(c.index, c.text)), c.shape) << c.index << " " << c.text;

    std::string points;
    for (int i = 0; i < kMaxPolygonPoints; ++i) points += (i ? "," : "") + std::to_string(i) + ",0";
    EXPECT_TRUE(ShapeFromCoordText(2, points));
    EXPECT_FALSE(ShapeFromCoordText(2, points + ",7,7")) << "502 points";
}

TEST(Shapes, DrawnShapes) {
    struct Case {
        int tool;
        TMapPoint press, release;
        int zoom;
        bool square;
        const char* shape;
    };
    const Case cases[] = {
        {1, {13, 21}, {50, 80}, 4, false, "r,3,5,12,20"},
        {1, {0, 0}, {20, 5}, 1, true, "r,0,0,20,20"},
        {1, {0, 0}, {20, 5}, 1, false, "r,0,0,20,5"},
        {2, {10, 10}, {40, 17}, 1, false, "c,10,10,40,40"},
        {2, {10, 10}, {40, 17}, 1, true, "c,10,10,40,40"},
        {1, {50, 80}, {13, 21}, 4, false, "r,3,5,12,20"}, // drawn backwards: normalised
        {2, {40, 40}, {10, 50}, 1, false, "c,10,10,40,40"},
        {1, {10, 10}, {13, 30}, 4, false, "<none>"}, // narrower than one picture pixel
        {2, {10, 10}, {40, 10}, 1, false, "<none>"}, // no height dragged
        {3, {0, 0}, {40, 40}, 1, false, "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orNone(ShapeFromDrag(c.tool, c.press, c.release, c.zoom, c.square)), c.shape)
            << c.tool << " " << c.release.X << "," << c.release.Y;

    EXPECT_EQ(orNone(ShapeFromPolygon({{10, 20}, {30, 20}, {20, 40}}, 2)), "p,5,10,15,10,10,20");
    EXPECT_EQ(orNone(ShapeFromPolygon({{10, 20}}, 2)), "<none>");
}

TEST(Shapes, ZoomFactor) {
    const int expected[] = {1, 1, 1, 2, 4, 8, 1};
    for (int index = -2; index <= 4; ++index)
        EXPECT_EQ(ZoomFactor(index), expected[index + 2]) << index;
}
