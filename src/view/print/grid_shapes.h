// The shapes of the tiles on a laying grid, per paving pattern: the outline of a whole tile and
// of every piece of every division, each with the rectangle its label is centred in, written as
// data over the tile's origin (x, y) (top-left corner of its cell, y growing upward) and the
// pitch p. Each pattern's description also says how its rows are staggered and stepped and
// which label fonts its tiles use; the painters (grid_outlines.h) and the page walk
// (grid_layout.h) read them and hold no switch of their own over patterns.
#pragma once

#include "model/raster/numeric.h"

#include <cstdint>

namespace GridShapes {

// One coordinate, measured from the tile's origin: a fraction num p / den of the pitch (in
// integer arithmetic, truncated, unless realFraction), plus rTimes x r with
// r = (p x 0.5) / sqrt(2). x coordinates go right (x + ...), y coordinates go down the page
// (y - num p / den) while r counts upward (y - num p / den + rTimes r). A coordinate with r or
// a real fraction is rounded with RoundToInt as a whole.
struct Offset {
    int8_t num = 0;
    int8_t den = 1;
    int8_t rTimes = 0;
    bool realFraction = false;
};

struct PointSpec {
    Offset x;
    Offset y;
};

// left and right are x offsets, top and bottom y offsets.
struct RectSpec {
    Offset left;
    Offset top;
    Offset right;
    Offset bottom;
};

enum class StrokeKind : uint8_t {
    Polygon,  // through the points in order, closed
    Rect,     // opposite corners points[0] and points[1]
    Ellipse,  // the tile's circle
    Pie,      // the tile's circle from the ray through points[0] to the ray through points[1]
    Arc,      // an arc joint on a circle from points[0] to points[1]
    Line,     // a straight cut from points[0] to points[1]
};

// Circles of diameter p: the tile's own circle and those centred at its four corners.
enum class Circle : uint8_t { Tile, TopLeft, TopRight, BottomLeft, BottomRight };

constexpr int kMaxStrokePoints = 6;
constexpr int kMaxShapeStrokes = 4;

struct StrokeSpec {
    StrokeKind kind = StrokeKind::Polygon;
    Circle circle = Circle::Tile;
    uint8_t count = 0;
    PointSpec points[kMaxStrokePoints] = {};
};

// The outline of a whole tile or of one piece, and the rectangle of its label.
struct ShapeSpec {
    uint8_t count = 0;
    StrokeSpec strokes[kMaxShapeStrokes] = {};
    RectSpec label;
};

// Every shape of one row orientation of a pattern. pieces[division - 1][piece], pieces A to D
// as 0 to 3; the divisions of two pieces leave C and D empty.
struct TileShapes {
    ShapeSpec whole;
    ShapeSpec pieces[6][4];
};

// The label font slot (0 to 3 of the label fonts) for whole tiles, tiles of two pieces and
// tiles of four pieces.
struct LabelFontSlots {
    uint8_t whole = 0;
    uint8_t twoPieces = 1;
    uint8_t fourPieces = 2;
};

struct PatternGeometry {
    PavingPattern pattern;
    // Every second row shifted right by half a pitch.
    bool staggered;
    // Rows alternate between pointing down and up (triangles); the others use `down` only.
    bool alternatingRows;
    const TileShapes* down;
    const TileShapes* up;
    LabelFontSlots fonts;
    // The distance from the top of a row to the top of the next, given the pitch and whether
    // the row points down.
    int (*rowStep)(int pitch, bool pointsDown);

    const TileShapes& Shapes(bool pointsDown) const { return pointsDown ? *down : *up; }
};

// The description of a pattern; patterns outside the eight fall back to squares.
const PatternGeometry& GeometryOf(PavingPattern pattern);

// The shape tables, one per row orientation of a pattern (squares and crossed joints share
// theirs).
extern const TileShapes kSquares;
extern const TileShapes kSquares45;
extern const TileShapes kTrianglesDown;
extern const TileShapes kTrianglesUp;
extern const TileShapes kHexagons;
extern const TileShapes kCircles;
extern const TileShapes kScales1;
extern const TileShapes kScales2;

}  // namespace GridShapes
