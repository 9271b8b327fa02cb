/*
 * Implements the shared numeric helpers: saturating truncation and the rounding rule built on it,
 * a two-part congruential random generator whose state lives in caller-held integers, the text
 * colour picked by a swatch's lightness, plane geometry for lines, distances and line-circle
 * meets, and the pattern metrics. The metrics hold no formulas of their own: each looks up the
 * pattern's geometry with FindPatternGeometry and answers 0, or the tile size for the row pitch,
 * when the lookup fails.
 */
#include "model/raster/numeric.h"

#include "model/patterns/pattern_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

int TruncateToInt(double x) {
    if (std::isnan(x)) return 0;
    // Checked before the cast, because converting a double outside the int range is undefined;
    // 2147483647.0 is exact in a double.
    if (x >= 2147483647.0) return std::numeric_limits<int>::max();
    if (x <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

int RoundToInt(double x) {
    // Examples: 2.5 + 0.4999 = 2.9999 truncates to 2; -2.5002 - 0.4999 = -3.0001 truncates to -3.
    return TruncateToInt(x >= 0 ? x + 0.4999 : x - 0.4999);
}

double RoundToDecimals(double x, int n) {
    const double scale = std::pow(10.0, n);
    // Example: x = 1.23456 and n = 2 give 123.456, rounded to 123, then 1.23; a product past the
    // int range saturates first.
    return RoundToInt(x * scale) / scale;
}

double NextRandom(int32_t& state1, int32_t& state2) {
    // Schrage's step for 40014 * state1 mod 2147483563 without 32-bit overflow: 53668 and 12211
    // are that modulus divided by 40014 and its remainder; the second part does the same with
    // 40692, 52774 and 3791 for 2147483399.
    int32_t k = state1 / 53668;
    state1 = 40014 * (state1 - k * 53668) - k * 12211;
    if (state1 < 0) state1 += 2147483563;
    k = state2 / 52774;
    state2 = 40692 * (state2 - k * 52774) - k * 3791;
    if (state2 < 0) state2 += 2147483399;
    int32_t z = state1 - state2;
    // Keeps z in 1..2147483562, so the scaled result is never 0 and stays below 1.
    if (z <= 0) z += 2147483562;
    return z * 4.656613e-10;
}

COLORREF ContrastTextColour(COLORREF colour) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const int mx = std::max(r, std::max(g, b));
    const int mn = std::min(r, std::min(g, b));
    // Lightness on a 0..240 scale, (max + min) / 2 rounded: pure red gives (61200 + 255) / 510 =
    // 120, so white text; white gives 240, so black text.
    const int lightness = ((mx + mn) * 240 + 255) / 510;
    return lightness < 145 ? 0xFFFFFFu : 0u;
}

void SwapBytes(uint8_t& a, uint8_t& b) {
    const uint8_t t = a;
    a = b;
    b = t;
}

void SwapInts(int32_t& a, int32_t& b) {
    const int32_t t = a;
    a = b;
    b = t;
}

void CopyLogFont(const LogFontRecord& source, LogFontRecord& target) {
    target.lfHeight = source.lfHeight;
    target.lfWidth = source.lfWidth;
    target.lfEscapement = source.lfEscapement;
    target.lfOrientation = source.lfOrientation;
    target.lfWeight = source.lfWeight;
    target.lfItalic = source.lfItalic;
    target.lfUnderline = source.lfUnderline;
    target.lfStrikeOut = source.lfStrikeOut;
    target.lfCharSet = source.lfCharSet;
    target.lfOutPrecision = source.lfOutPrecision;
    target.lfClipPrecision = source.lfClipPrecision;
    target.lfQuality = source.lfQuality;
    target.lfPitchAndFamily = source.lfPitchAndFamily;
    // At most 32 units: up to and including the terminator, the rest cleared.
    bool ended = false;
    for (int i = 0; i < LogFontRecord::kFaceNameLength; ++i) {
        // ended switches only after the terminator is copied, so the terminator is kept and every
        // later unit is written as 0.
        target.lfFaceName[i] = ended ? u'\0' : source.lfFaceName[i];
        if (source.lfFaceName[i] == 0) ended = true;
    }
}

void LineThroughPoints(double x1, double y1, double x2, double y2, double& slope, double& dx,
                       double& intercept) {
    // Snapping makes a nearly vertical pair exactly vertical and a nearly level pair exactly slope
    // 0.
    if (std::fabs(x1 - x2) < 0.001) x1 = x2;
    if (std::fabs(y1 - y2) < 0.001) y1 = y2;
    slope = kVerticalSlope;
    dx = x2 - x1;
    if (dx == 0) return;
    slope = (y2 - y1) / dx;
    intercept = y1 - x1 * slope;
}

double PointDistance(double x1, double y1, double x2, double y2) {
    const double d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    return d < 1e-6 ? 0.0 : d;
}

PointD NearerPoint(double x0, double y0, double xa, double ya, double xb, double yb) {
    if (PointDistance(x0, y0, xb, yb) > PointDistance(x0, y0, xa, ya)) return {xa, ya};
    return {xb, yb};
}

void IntersectLineCircle(double m, double q, double cx, double cy, double r2, PointD& point1,
                         PointD& point2) {
    point1 = {-1, -1};
    point2 = {-1, -1};
    // Substituting y = m x + q in (x - cx)^2 + (y - cy)^2 = r2 gives a x^2 + b x + c = 0 with
    // these coefficients.
    const double a = m * m + 1;
    const double b = 2 * (m * q - cx - m * cy);
    const double c = cx * cx + q * q + cy * cy - 2 * q * cy - r2;
    const double d = b * b - 4 * a * c;
    if (d < 0 || std::isnan(d)) return;
    if (d == 0) {
        // A tangent line gives the same point in both outputs.
        point1.x = point2.x = -b / (2 * a);
    } else {
        point1.x = (-std::sqrt(d) - b) / (2 * a);
        point2.x = (std::sqrt(d) - b) / (2 * a);
    }
    point1.y = q + m * point1.x;
    point2.y = q + m * point2.x;
}

int CircleOverlap(double s) {
    const double inner = s * s - (s * 0.5) * (s * 0.5);
    // Example: s = 20 gives inner = 400 - 100 = 300, sqrt 17.32 and an overlap of RoundToInt(2.68)
    // = 3; a negative inner is clamped to 0.
    return RoundToInt(s - std::sqrt(inner > 0 ? inner : 0.0));
}

int HexagonOverlap(double s) {
    const int c4 = RoundToInt(s * 0.25);
    // Example: s = 20 gives 5, kept; s = 24 gives 6, raised to 7.
    return c4 % 2 == 0 ? c4 + 1 : c4;
}

double PatternWidthReal(int pattern, double s, double n, int t) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    return g ? g->width(s, n, t) : 0.0;
}

double PatternHeightReal(int pattern, double s, double n, int t) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    return g ? g->height(s, n, t) : 0.0;
}

int PatternWidth(int pattern, double s, int n, int t) {
    return RoundToInt(PatternWidthReal(pattern, s, n, t));
}

int PatternHeight(int pattern, double s, int n, int t) {
    return RoundToInt(PatternHeightReal(pattern, s, n, t));
}

int PatternColumnsIn(int pattern, double s, int p, int t) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    return s == 0 || !g ? 0 : g->columnsIn(s, p, t);
}

int PatternRowsIn(int pattern, double s, int p, int t) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    return s == 0 || !g ? 0 : g->rowsIn(s, p, t);
}

double PatternRowPitch(int pattern, double s) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    // An unknown pattern falls back to one row per tile size.
    return g ? g->rowPitch(s) : s;
}
