/*
 * Builds byte masks that mark each pixel of a tile cell as outside, joint or inside.
 * PreparePatternMasks frees both slot sets, creates two s x s masks in the pattern's slot and
 * draws into them with the shape helpers: square frames, polygon outlines from BuildTileOutline
 * tested by PointInPolygon, and midpoint circles filled from a seed by GrowRegion. The second mask
 * copies the first, except for triangles, whose two masks hold opposite triangles. Every drawing
 * helper returns without writing unless the mask is a mode-0 raster with data and a positive size.
 */
#include "model/pattern_masks.h"

#include "model/limits.h"
#include "model/region_fill.h"

#include <algorithm>
#include <cstring>

namespace {

bool Inside(const CTileRaster& mask, int x, int y) {
    return x >= 0 && y >= 0 && x < mask.width && y < mask.height;
}

void Put(CTileRaster& mask, int x, int y, uint8_t value) {
    if (Inside(mask, x, y)) mask.SetByte(x, y, value);
}

bool IsMask(const CTileRaster& mask) {
    return mask.data && mask.mode == 0 && mask.width > 0 && mask.height > 0;
}

void SetVertices(PointD* polygon, std::initializer_list<PointD> vertices) {
    std::copy(vertices.begin(), vertices.end(), polygon);
}

}  // namespace

// Each vertex list repeats its first vertex at the end, so the counts passed on (5, 4, 7) include
// the closing vertex. The inner outline lies one pixel inside the outer one. H uses integer
// division: s = 7 gives H = 3 while f = 3.5. Patterns without a case leave both outlines as they
// were.
void BuildTileOutline(int pattern, int s, TileOutline& outer, TileOutline& inner) {
    const double S = s;
    const double H = s / 2;
    const double f = s * 0.5;
    PointD* o0 = outer.polygon[0];
    PointD* i0 = inner.polygon[0];
    switch (pattern) {
        case 0:
        case 7:
            SetVertices(o0, {{0, S}, {S, S}, {S, 0}, {0, 0}, {0, S}});
            SetVertices(i0, {{1, S - 1}, {S - 1, S - 1}, {S - 1, 1}, {1, 1}, {1, S - 1}});
            break;
        case 1:
            SetVertices(o0, {{0, f}, {f, S}, {S, f}, {f, 0}, {0, f}});
            SetVertices(i0, {{1, f}, {f, S - 1}, {S - 1, f}, {f, 1}, {1, f}});
            break;
        case 3:
            SetVertices(o0, {{0, 0}, {H, S}, {S, 0}, {0, 0}});
            SetVertices(i0, {{1, 1}, {H, S - 1}, {S - 1, 1}, {1, 1}});
            SetVertices(outer.polygon[1], {{0, S}, {S, S}, {H, 0}, {0, S}});
            SetVertices(inner.polygon[1], {{1, S - 1}, {S - 1, S - 1}, {H, 1}, {1, S - 1}});
            break;
        case 4: {
            const double t = HexagonOverlap(S);
            SetVertices(o0, {{0, t}, {0, S - t}, {H, S}, {S, S - t}, {S, t}, {H, 0}, {0, t}});
            SetVertices(
                i0, {{1, t}, {1, S - t}, {H, S - 1}, {S - 1, S - t}, {S - 1, t}, {H, 1}, {1, t}});
            break;
        }
        default:
            break;
    }
}

// Even-odd ray cast toward +x. The half-open test [low y, high y) counts a shared vertex once and
// never takes a horizontal edge, so the division never meets a zero denominator. Returns 1 inside,
// and 0 outside or on bad arguments.
int PointInPolygon(int polygon, double x, double y, const TileOutline& outline, int vertexCount) {
    if (polygon < 0 || polygon > 1 || vertexCount < 1 || vertexCount > kOutlineVertices) return 0;
    const PointD* v = outline.polygon[polygon];
    int inside = 0;
    for (int k = 0, j = vertexCount - 1; k < vertexCount; j = k++) {
        const bool spans = (v[k].y <= y && y < v[j].y) || (v[j].y <= y && y < v[k].y);
        if (spans && x < v[k].x + (v[j].x - v[k].x) * (y - v[k].y) / (v[j].y - v[k].y)) inside ^= 1;
    }
    return inside;
}

void RasterizeTileOutline(CTileRaster& mask, int polygon, int vertexCount, const TileOutline& outer,
                          const TileOutline& inner, int jointValue) {
    if (!IsMask(mask)) return;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            uint8_t value = PatternMask::Outside;
            // A pixel inside the outer polygon but not the inner one becomes joint, which gives a
            // band about one pixel wide.
            if (PointInPolygon(polygon, x, y, outer, vertexCount))
                value = PointInPolygon(polygon, x, y, inner, vertexCount) ? PatternMask::Inside
                                                                          : uint8_t(jointValue);
            mask.SetByte(x, y, value);
        }
    }
}

// Midpoint circle: e is the decision value, starting at 3 - 2r. Each step sets the eight symmetric
// rim points, advances u, and also lowers v when e >= 0. The centre is then seeded Inside for
// GrowRegion. With r = 0 the centre gets the rim value first and is then overwritten by Inside.
void DrawDisc(CTileRaster& mask, int cx, int cy, int r, int value) {
    if (!IsMask(mask)) return;
    const uint8_t rim = uint8_t(value);
    int e = 3 - 2 * r;
    int u = 0;
    int v = r;
    while (v >= u) {
        Put(mask, cx + u, cy + v, rim);
        Put(mask, cx - u, cy + v, rim);
        Put(mask, cx + u, cy - v, rim);
        Put(mask, cx - u, cy - v, rim);
        Put(mask, cx + v, cy + u, rim);
        Put(mask, cx - v, cy + u, rim);
        Put(mask, cx + v, cy - u, rim);
        Put(mask, cx - v, cy - u, rim);
        if (e < 0) {
            e += 4 * u + 6;
        } else {
            e += 4 * (u - v) + 10;
            v -= 1;
        }
        u += 1;
    }
    Put(mask, cx, cy, PatternMask::Inside);
    GrowRegion(mask, PatternMask::Inside, PatternMask::Outside);
}

void DrawDiscWithBand(CTileRaster& mask, int cx, int cy, int r, int value) {
    DrawDisc(mask, cx, cy, r, value);
    if (!IsMask(mask)) return;
    const int rows = std::clamp(cy, 0, mask.height);
    // Rows 0 to cy - 1 are filled with Inside, overwriting the upper half of the disc and its rim
    // there. A cy past the height fills the whole mask; a negative cy fills nothing.
    std::memset(mask.data, PatternMask::Inside, size_t(rows) * size_t(mask.width));
}

// n is the border width. The min and max keep both side fills within the row when n > w. Example:
// w = 8, n = 3 sets bytes 0 to 2 and 5 to 7 of each middle row.
void DrawFrame(CTileRaster& mask, int value, int n) {
    if (!IsMask(mask) || n <= 0) return;
    const uint8_t v = uint8_t(value);
    const int w = mask.width;
    const int h = mask.height;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = mask.data + size_t(y) * w;
        if (y < n || y >= h - n) {
            std::memset(row, v, size_t(w));
        } else {
            std::memset(row, v, size_t(std::min(n, w)));
            const int from = std::max(w - n, 0);
            std::memset(row + from, v, size_t(w - from));
        }
    }
}

void FlipVertical(CTileRaster& mask) {
    if (!IsMask(mask)) return;
    const size_t w = size_t(mask.width);
    // Swaps height / 2 row pairs; the middle row of an odd height stays in place.
    for (int y = 0; y < mask.height / 2; ++y) {
        uint8_t* low = mask.data + size_t(y) * w;
        uint8_t* high = mask.data + size_t(mask.height - 1 - y) * w;
        std::swap_ranges(low, low + w, high);
    }
}

int JointHalfWidth(int tileSize, int jointWidth, int lengthTileSize) {
    // Without a tile length there is no joint to scale: the thinnest joint.
    const long long j = lengthTileSize > 0 ? (long long)jointWidth * tileSize / lengthTileSize : 0;
    int d = RoundToInt(double(j) * 0.5);
    if (d > 0)
        d = std::min(d, tileSize - 1);
    else
        d = 1;
    return d;
}

bool PreparePatternMasks(CTileRaster (&setA)[kPatternMaskSlots],
                         CTileRaster (&setB)[kPatternMaskSlots], int pattern, int s, int jointWidth,
                         int lengthTileSize) {
    // Every slot is freed first, so afterwards only the requested pattern's slots hold data, and
    // none do on failure.
    for (int i = 0; i < kPatternMaskSlots; ++i) {
        setA[i].Free();
        setB[i].Free();
    }
    if (pattern < 0 || pattern >= kPavingPatternCount || s < 1 || s > kMaxTilePixels) return false;
    TileOutline outer, inner;
    BuildTileOutline(pattern, s, outer, inner);
    CTileRaster& a = setA[pattern];
    CTileRaster& b = setB[pattern];
    // A failure to create either mask frees both and reports false.
    if (!a.Create(0, s, s) || !b.Create(0, s, s)) {
        a.Free();
        b.Free();
        return false;
    }
    a.FillBytes(PatternMask::Outside);
    b.FillBytes(PatternMask::Outside);
    const int d = JointHalfWidth(s, jointWidth, lengthTileSize);
    const int h = s / 2;
    // s = 9 gives h = 4 and r = 4, spanning columns 0 to 8; s = 10 gives h = 5 and r = 4, spanning
    // columns 1 to 9.
    const int r = (s - 1) / 2;
    switch (PavingPattern(pattern)) {
        case PavingPattern::Squares:
        case PavingPattern::CrossedJoints:
            a.FillBytes(PatternMask::Inside);
            DrawFrame(a, PatternMask::Joint, d);
            break;
        case PavingPattern::Squares45:
            RasterizeTileOutline(a, 0, 5, outer, inner, PatternMask::Joint);
            Put(a, h, h, PatternMask::Inside);
            GrowRegion(a, PatternMask::Inside, PatternMask::Outside);
            break;
        case PavingPattern::Circles:
            DrawDisc(a, h, h, r, PatternMask::Joint);
            break;
        case PavingPattern::Triangles:
            RasterizeTileOutline(a, 0, 4, outer, inner, PatternMask::Joint);
            RasterizeTileOutline(b, 1, 4, outer, inner, PatternMask::Joint);
            break;
        case PavingPattern::Hexagons:
            RasterizeTileOutline(a, 0, 7, outer, inner, PatternMask::Joint);
            break;
        case PavingPattern::Scales1:
            DrawDiscWithBand(a, h, h, r, PatternMask::Joint);
            // Scales1 is Scales2 turned upside down, with the band at the bottom.
            FlipVertical(a);
            break;
        case PavingPattern::Scales2:
            DrawDiscWithBand(a, h, h, r, PatternMask::Joint);
            break;
    }
    // Triangles keep their own second mask, built from polygon 1.
    if (PavingPattern(pattern) != PavingPattern::Triangles) a.CopyCellsTo(b);
    return true;
}
