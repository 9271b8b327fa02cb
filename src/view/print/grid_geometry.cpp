// The description of each paving pattern on a laying grid: its shape tables, its stagger, its
// row step and its label fonts.
#include "view/print/grid_shapes.h"

#include <cmath>

namespace GridShapes {

namespace {

int FullPitchStep(int p, bool) {
    return p;
}
int HalfPitchStep(int p, bool) {
    return p / 2;
}
int HexagonStep(int p, bool) {
    return RoundToInt(p * 3 * 0.25);
}
// Rows of circles touch: the centres of neighbouring circles in two rows lie one pitch apart.
int CircleStep(int p, bool) {
    const double half = p / 2;
    return RoundToInt(std::sqrt(double(p) * p - half * half));
}
// A row pointing up shares its band with the row pointing down under it.
int TriangleStep(int p, bool pointsDown) {
    return pointsDown ? p : 0;
}

constexpr LabelFontSlots kPlainFonts = {0, 1, 2};
constexpr LabelFontSlots kSquareFonts = {0, 1, 1};
constexpr LabelFontSlots kTriangleFonts = {0, 1, 3};
constexpr LabelFontSlots kScaleFonts = {1, 2, 3};

const PatternGeometry kGeometries[kPavingPatternCount] = {
    {PavingPattern::Squares, false, false, &kSquares, &kSquares, kSquareFonts, FullPitchStep},
    {PavingPattern::Squares45, true, false, &kSquares45, &kSquares45, kPlainFonts, HalfPitchStep},
    {PavingPattern::Circles, true, false, &kCircles, &kCircles, kPlainFonts, CircleStep},
    {PavingPattern::Triangles, true, true, &kTrianglesDown, &kTrianglesUp, kTriangleFonts,
     TriangleStep},
    {PavingPattern::Hexagons, true, false, &kHexagons, &kHexagons, kPlainFonts, HexagonStep},
    {PavingPattern::Scales1, true, false, &kScales1, &kScales1, kScaleFonts, HalfPitchStep},
    {PavingPattern::Scales2, true, false, &kScales2, &kScales2, kScaleFonts, HalfPitchStep},
    {PavingPattern::CrossedJoints, true, false, &kSquares, &kSquares, kSquareFonts, FullPitchStep},
};

}  // namespace

const PatternGeometry& GeometryOf(PavingPattern pattern) {
    const int index = int(pattern);
    return kGeometries[index >= 0 && index < kPavingPatternCount ? index : 0];
}

}  // namespace GridShapes
