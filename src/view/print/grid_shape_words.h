// The words the shape tables are written in (grid_shapes_*.cpp only): named points of a tile
// and constructors for strokes, labels and shapes.
//
// Corners TL, TR, BR, BL; edge middles T, B, L, R; the centre C = (cx, cy). On the tile's
// circle D1 to D4 (upper right, upper left, lower left, lower right, at r from C along x and
// y); on the corner circles E1 (of TR), E2 (of TL), E3 (of BL), E4 (of BR), at r from their
// corner; F1 to F4 the same directions as D1 to D4 at p / sqrt(2) = 2r from C (radial points
// of pies). Pt(a, b, c, d) is (x + a p / b, y - c p / d).
#pragma once

#include "view/print/grid_shapes.h"

namespace GridShapes::Words {

constexpr Offset F(int num, int den) {
    return {int8_t(num), int8_t(den), 0, false};
}
constexpr Offset FR(int num, int den, int rTimes) {
    return {int8_t(num), int8_t(den), int8_t(rTimes), false};
}
// num p / den as a real number, the coordinate rounded.
constexpr Offset Real(int num, int den) {
    return {int8_t(num), int8_t(den), 0, true};
}
// cx - r and cx + r along x; cy - r and cy + r along y.
constexpr Offset HalfMinusR = FR(1, 2, -1);
constexpr Offset HalfPlusR = FR(1, 2, 1);

constexpr PointSpec Pt(int xNum, int xDen, int yNum, int yDen) {
    return {F(xNum, xDen), F(yNum, yDen)};
}

constexpr PointSpec TL = Pt(0, 1, 0, 1);
constexpr PointSpec TR = Pt(1, 1, 0, 1);
constexpr PointSpec BR = Pt(1, 1, 1, 1);
constexpr PointSpec BL = Pt(0, 1, 1, 1);
constexpr PointSpec T = Pt(1, 2, 0, 1);
constexpr PointSpec B = Pt(1, 2, 1, 1);
constexpr PointSpec L = Pt(0, 1, 1, 2);
constexpr PointSpec R = Pt(1, 1, 1, 2);
constexpr PointSpec C = Pt(1, 2, 1, 2);

constexpr PointSpec D1 = {HalfPlusR, HalfPlusR};
constexpr PointSpec D2 = {HalfMinusR, HalfPlusR};
constexpr PointSpec D3 = {HalfMinusR, HalfMinusR};
constexpr PointSpec D4 = {HalfPlusR, HalfMinusR};

constexpr PointSpec E1 = {FR(1, 1, -1), FR(0, 1, -1)};
constexpr PointSpec E2 = {FR(0, 1, 1), FR(0, 1, -1)};
constexpr PointSpec E3 = {FR(0, 1, 1), FR(1, 1, 1)};
constexpr PointSpec E4 = {FR(1, 1, -1), FR(1, 1, 1)};

constexpr PointSpec F1 = {FR(1, 2, 2), FR(1, 2, 2)};
constexpr PointSpec F2 = {FR(1, 2, -2), FR(1, 2, 2)};
constexpr PointSpec F3 = {FR(1, 2, -2), FR(1, 2, -2)};
constexpr PointSpec F4 = {FR(1, 2, 2), FR(1, 2, -2)};

constexpr Circle CC = Circle::Tile;
constexpr Circle CTL = Circle::TopLeft;
constexpr Circle CTR = Circle::TopRight;
constexpr Circle CBL = Circle::BottomLeft;
constexpr Circle CBR = Circle::BottomRight;

template <class... P>
constexpr StrokeSpec Poly(P... points) {
    static_assert(sizeof...(P) >= 3 && sizeof...(P) <= kMaxStrokePoints);
    return {StrokeKind::Polygon, Circle::Tile, uint8_t(sizeof...(P)), {points...}};
}
constexpr StrokeSpec Rect(PointSpec a, PointSpec b) {
    return {StrokeKind::Rect, Circle::Tile, 2, {a, b}};
}
constexpr StrokeSpec Ellipse() {
    return {StrokeKind::Ellipse, Circle::Tile, 0, {}};
}
constexpr StrokeSpec Pie(PointSpec from, PointSpec to) {
    return {StrokeKind::Pie, Circle::Tile, 2, {from, to}};
}
constexpr StrokeSpec Arc(Circle circle, PointSpec from, PointSpec to) {
    return {StrokeKind::Arc, circle, 2, {from, to}};
}
constexpr StrokeSpec Line(PointSpec from, PointSpec to) {
    return {StrokeKind::Line, Circle::Tile, 2, {from, to}};
}

// The label rectangle (left, top, right, bottom), then the strokes of the outline.
template <class... S>
constexpr ShapeSpec Shape(RectSpec label, S... strokes) {
    static_assert(sizeof...(S) >= 1 && sizeof...(S) <= kMaxShapeStrokes);
    return {uint8_t(sizeof...(S)), {strokes...}, label};
}
constexpr RectSpec Label(Offset left, Offset top, Offset right, Offset bottom) {
    return {left, top, right, bottom};
}

}  // namespace GridShapes::Words

namespace GridShapes::Words {

// Fractions of the pitch by name: X3_8 is 3p/8 (along either axis).
constexpr Offset X0 = F(0, 1);
constexpr Offset X1 = F(1, 1);
constexpr Offset X1_2 = F(1, 2);
constexpr Offset X1_4 = F(1, 4);
constexpr Offset X3_4 = F(3, 4);
constexpr Offset X1_8 = F(1, 8);
constexpr Offset X3_8 = F(3, 8);
constexpr Offset X5_8 = F(5, 8);
constexpr Offset X7_8 = F(7, 8);

}  // namespace GridShapes::Words
