// Numeric routines shared by the model, the view and printing: the one rounding rule, the
// random generator, the text colour over a swatch, plane geometry and the pattern metrics that
// turn tile counts into pixel extents and back.
#pragma once

#include "platform/colour.h"
#include "platform/logfont.h"

#include <cstdint>

// The paving patterns a design can be laid in.
enum class PavingPattern : int {
    Squares = 0,
    Squares45 = 1,
    Circles = 2,
    Triangles = 3,
    Hexagons = 4,
    Scales1 = 5,
    Scales2 = 6,
    CrossedJoints = 7,
};
constexpr int kPavingPatternCount = 8;

// Rounds half away from zero with the constant 0.4999 (2.5 gives 2, 2.5002 gives 3). Values
// beyond the int range saturate and NaN gives 0.
int RoundToInt(double x);
// RoundToInt(x * 10^n) / 10^n.
double RoundToDecimals(double x, int n);
// Truncates toward zero, saturating at the int range; NaN gives 0.
int TruncateToInt(double x);

// The states of the two generators combined by NextRandom. The document seeds them.
struct RandomState {
    int32_t state1 = 1;
    int32_t state2 = 1;
};

// L'Ecuyer's combined multiplicative congruential generator (Schrage's method for each part):
// a double in (0, 1); advances both states.
double NextRandom(int32_t& state1, int32_t& state2);
inline double NextRandom(RandomState& state) {
    return NextRandom(state.state1, state.state2);
}

// White or black, whichever reads better over a swatch of the given colour.
COLORREF ContrastTextColour(COLORREF colour);

void SwapBytes(uint8_t& a, uint8_t& b);
void SwapInts(int32_t& a, int32_t& b);
void CopyLogFont(const LogFontRecord& source, LogFontRecord& target);

struct PointD {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointD&, const PointD&) = default;
};

constexpr double kVerticalSlope = 2147483647.0;

// The line through two points as slope and intercept; a vertical line gets kVerticalSlope
// and dx 0 and leaves the intercept as it was. Coordinates closer than 0.001 count as equal.
void LineThroughPoints(double x1, double y1, double x2, double y2, double& slope, double& dx,
                       double& intercept);
// Euclidean distance, 0 below 1e-6.
double PointDistance(double x1, double y1, double x2, double y2);
// Point a when b lies farther from (x0, y0) than a; otherwise b (ties give b).
PointD NearerPoint(double x0, double y0, double xa, double ya, double xb, double yb);
// Where the line y = m x + q meets the circle of centre (cx, cy) and squared radius r2. Both
// points stay (-1, -1) when it misses.
void IntersectLineCircle(double m, double q, double cx, double cy, double r2, PointD& point1,
                         PointD& point2);

// Depth by which a row of circles sinks into the row above: RoundToInt(s - sqrt(s^2 - (s/2)^2)).
int CircleOverlap(double tileSize);
// RoundToInt(s / 4), made odd.
int HexagonOverlap(double tileSize);

// Pixel width of n columns and pixel height of n rows for a tile size s and trim t.
int PatternWidth(int pattern, double tileSize, int columns, int trim);
int PatternHeight(int pattern, double tileSize, int rows, int trim);
// The same formulas for a real count, unrounded.
double PatternWidthReal(int pattern, double tileSize, double columns, int trim);
double PatternHeightReal(int pattern, double tileSize, double rows, int trim);
// How many columns or rows fit in p pixels, truncated toward zero; 0 for a tile size of 0, a
// degenerate row pitch or a pattern outside 0..7.
int PatternColumnsIn(int pattern, double tileSize, int pixels, int trim);
int PatternRowsIn(int pattern, double tileSize, int pixels, int trim);
// The distance between the tops of two rows (two rows per tile size for triangles).
double PatternRowPitch(int pattern, double tileSize);

inline int PatternWidth(PavingPattern p, double s, int n, int t) {
    return PatternWidth(int(p), s, n, t);
}
inline int PatternHeight(PavingPattern p, double s, int n, int t) {
    return PatternHeight(int(p), s, n, t);
}
inline int PatternColumnsIn(PavingPattern p, double s, int px, int t) {
    return PatternColumnsIn(int(p), s, px, t);
}
inline int PatternRowsIn(PavingPattern p, double s, int px, int t) {
    return PatternRowsIn(int(p), s, px, t);
}
