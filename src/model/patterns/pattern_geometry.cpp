#include "model/patterns/pattern_geometry.h"

#include "model/patterns/pattern_edges.h"
#include "model/patterns/pattern_masks.h"
#include "model/regions/region_fill.h"
#include "model/raster/tile_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Metrics shared by several patterns.
double SquareLength(double s, double n, int) {
    return s * n;
}
// The offset patterns: n columns show n - t tiles across.
double TrimmedWidth(double s, double n, int t) {
    return n <= 0 ? 0.0 : s * (n - t);
}
int SquareCount(double s, int p, int) {
    return TruncateToInt(p / s);
}
int CountAfterTrim(double s, int p, int t) {
    return TruncateToInt((double(p) - t) / s);
}
int HalfRowsIn(double s, int p, int t) {
    return TruncateToInt(p / (s - s * 0.5) - t);
}
double FullPitch(double s) {
    return s;
}
double HalfPitch(double s) {
    return s * 0.5;
}
int NoOverlap(int, int, bool) {
    return 0;
}
int HalfOverlap(int, int h, bool) {
    return h;
}

void SetVertices(PointD* polygon, std::initializer_list<PointD> vertices) {
    std::copy(vertices.begin(), vertices.end(), polygon);
}

void SquareOutline(double S, TileOutline& outer, TileOutline& inner) {
    SetVertices(outer.polygon[0], {{0, S}, {S, S}, {S, 0}, {0, 0}, {0, S}});
    SetVertices(inner.polygon[0], {{1, S - 1}, {S - 1, S - 1}, {S - 1, 1}, {1, 1}, {1, S - 1}});
}

// The square tiles: inside, with a joint frame of the joint's half width.
void SquareMasks(CTileRaster& a, CTileRaster&, int, int d, const TileOutline&, const TileOutline&) {
    a.FillBytes(PatternMask::Inside);
    DrawFrame(a, PatternMask::Joint, d);
}

}  // namespace

double DrawnRowPitch(const PatternGeometry& g, int s) {
    const int h = RoundToInt(s * 0.5);
    return s - 0.5 * (g.rowOverlap(s, h, true) + g.rowOverlap(s, h, false));
}

int FirstDrawnRow(const PatternGeometry& g, int firstRow, int rows) {
    if (!g.pairedRows || firstRow >= rows || IsShiftedRow(firstRow, rows)) return firstRow;
    return firstRow == 0 ? 1 : firstRow - 1;
}

// In the order of the patterns (a test checks it).
const PatternGeometry kPatternGeometries[kPavingPatternCount] = {
    {
        PavingPattern::Squares,
        false, false, false, false,
        SquareLength, SquareLength, SquareCount, SquareCount, FullPitch,
        NoOverlap, PatternPreFill::None, false,
        SquareOutline, SquareMasks, false,
        PatternLabels::Squares,
    },
    {
        // Squares laid on a corner: rows half a tile apart.
        PavingPattern::Squares45,
        true, true, true, false,
        TrimmedWidth,
        [](double s, double n, int t) { return (s * 0.5) * n + t; },
        [](double s, int p, int t) { return TruncateToInt(p / s - t); },
        HalfRowsIn, HalfPitch,
        HalfOverlap, PatternPreFill::Background, true,
        [](double S, TileOutline& outer, TileOutline& inner) {
            const double f = S * 0.5;
            SetVertices(outer.polygon[0], {{0, f}, {f, S}, {S, f}, {f, 0}, {0, f}});
            SetVertices(inner.polygon[0], {{1, f}, {f, S - 1}, {S - 1, f}, {f, 1}, {1, f}});
        },
        [](CTileRaster& a, CTileRaster&, int s, int, const TileOutline& outer,
           const TileOutline& inner) {
            RasterizeTileOutline(a, 0, 5, outer, inner, PatternMask::Joint);
            const int h = s / 2;
            if (h < a.width && h < a.height) a.SetByte(h, h, PatternMask::Inside);
            GrowRegion(a, PatternMask::Inside, PatternMask::Outside);
        },
        false,
        PatternLabels::Squares,
    },
    {
        // Discs, each row over the one above by the circle's overlap, joint between them.
        PavingPattern::Circles,
        true, true, true, false,
        TrimmedWidth,
        [](double s, double n, int) { return n * (s - CircleOverlap(s)); },
        CountAfterTrim,
        [](double s, int p, int) {
            const double pitch = s - CircleOverlap(s);
            return pitch == 0 ? 0 : TruncateToInt(p / pitch);
        },
        [](double s) { return s - CircleOverlap(s); },
        [](int s, int h, bool) {
            const int k = RoundToInt(s - std::sqrt(double(s) * s - double(h) * h));
            return k > 0 ? k : 0;
        },
        PatternPreFill::Joint, false,
        nullptr,
        [](CTileRaster& a, CTileRaster&, int s, int, const TileOutline&, const TileOutline&) {
            DrawDisc(a, s / 2, s / 2, (s - 1) / 2, PatternMask::Joint);
        },
        false,
        PatternLabels::Squares,
    },
    {
        // Upward triangles on rows that are not shifted, downward ones on the shifted rows;
        // the two rows of a pair share one band of output rows.
        PavingPattern::Triangles,
        true, false, false, true,
        TrimmedWidth,
        [](double s, double n, int) {
            const double whole = std::trunc(n);
            const double m = (whole == n && std::fmod(whole, 2.0) != 0) ? n - 1 : n;
            return s * (m * 0.5);
        },
        CountAfterTrim,
        [](double s, int p, int) {
            const int q = p % 2 == 0 ? p : p - 1;
            return TruncateToInt(2.0 * q / s);
        },
        HalfPitch,
        [](int s, int, bool newRowShifted) { return newRowShifted ? 0 : s; },
        PatternPreFill::Background, true,
        // A shifted row starts h = S div 2 pixels into its first tile, half a pixel short of
        // half a tile when S is odd: there the upward triangle lies half a pixel to the left of
        // its cell and the downward one has its apex at half the tile, so that the two sets of
        // triangles cover their band without a gap or an overlap. Even sizes are not moved.
        [](double S, TileOutline& outer, TileOutline& inner) {
            const double H = int(S) / 2;
            const double f = S * 0.5;
            const double d = f - H;
            SetVertices(outer.polygon[0], {{-d, 0}, {H, S}, {S - d, 0}, {-d, 0}});
            SetVertices(inner.polygon[0], {{1 - d, 1}, {H, S - 1}, {S - 1 - d, 1}, {1 - d, 1}});
            SetVertices(outer.polygon[1], {{0, S}, {S, S}, {f, 0}, {0, S}});
            SetVertices(inner.polygon[1], {{1, S - 1}, {S - 1, S - 1}, {f, 1}, {1, S - 1}});
        },
        [](CTileRaster& a, CTileRaster& b, int, int, const TileOutline& outer,
           const TileOutline& inner) {
            RasterizeTileOutline(a, 0, 4, outer, inner, PatternMask::Joint);
            RasterizeTileOutline(b, 1, 4, outer, inner, PatternMask::Joint);
        },
        true,
        PatternLabels::Triangles,
    },
    {
        // Hexagons with pointed tops, rows over each other by the hexagon's overlap.
        PavingPattern::Hexagons,
        true, true, true, false,
        TrimmedWidth,
        [](double s, double n, int t) { return n * (s - HexagonOverlap(s)) - t; },
        CountAfterTrim,
        [](double s, int p, int t) {
            const double pitch = s - HexagonOverlap(s);
            return pitch == 0 ? 0 : TruncateToInt(p / pitch - t);
        },
        [](double s) { return s - HexagonOverlap(s); },
        [](int s, int, bool) { return HexagonOverlap(s); },
        PatternPreFill::Background, false,
        [](double S, TileOutline& outer, TileOutline& inner) {
            const double t = HexagonOverlap(S);
            const double H = int(S) / 2;
            SetVertices(outer.polygon[0],
                        {{0, t}, {0, S - t}, {H, S}, {S, S - t}, {S, t}, {H, 0}, {0, t}});
            SetVertices(inner.polygon[0], {{1, t}, {1, S - t}, {H, S - 1}, {S - 1, S - t},
                                           {S - 1, t}, {H, 1}, {1, t}});
        },
        [](CTileRaster& a, CTileRaster&, int, int, const TileOutline& outer,
           const TileOutline& inner) {
            RasterizeTileOutline(a, 0, 7, outer, inner, PatternMask::Joint);
        },
        false,
        PatternLabels::Squares,
    },
    {
        // Scales hanging down: the round part at the bottom, each row's over the row below.
        PavingPattern::Scales1,
        true, true, true, false,
        TrimmedWidth,
        [](double s, double n, int t) { return (s * 0.5) * n - t; },
        CountAfterTrim, HalfRowsIn, HalfPitch,
        HalfOverlap, PatternPreFill::ScaleGround, false,
        nullptr,
        [](CTileRaster& a, CTileRaster&, int s, int, const TileOutline&, const TileOutline&) {
            DrawDiscWithBand(a, s / 2, s / 2, (s - 1) / 2, PatternMask::Joint);
            FlipVertical(a);
        },
        false,
        PatternLabels::Scales,
    },
    {
        // Scales standing up: the round part at the top.
        PavingPattern::Scales2,
        true, true, true, false,
        TrimmedWidth,
        [](double s, double n, int t) { return (s * 0.5) * n - t; },
        CountAfterTrim, HalfRowsIn, HalfPitch,
        HalfOverlap, PatternPreFill::Background, false,
        nullptr,
        [](CTileRaster& a, CTileRaster&, int s, int, const TileOutline&, const TileOutline&) {
            DrawDiscWithBand(a, s / 2, s / 2, (s - 1) / 2, PatternMask::Joint);
        },
        false,
        PatternLabels::Scales,
    },
    {
        // Square tiles in rows shifted by half a tile (a running bond); the border tiles are
        // not cut, the rows keep their length.
        PavingPattern::CrossedJoints,
        true, false, false, false,
        // The trimmed width is the drawn one; the count is its inverse, so positions
        // round-trip through both.
        TrimmedWidth, SquareLength,
        [](double s, int p, int t) {
            return int(std::clamp<int64_t>(int64_t(TruncateToInt(p / s)) + t, INT32_MIN,
                                           INT32_MAX));
        },
        SquareCount, FullPitch,
        NoOverlap, PatternPreFill::Background, false,
        SquareOutline, SquareMasks, false,
        PatternLabels::Squares,
    },
};
