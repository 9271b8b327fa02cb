/*
 * Draws the cell masks of a paving pattern's tile. PreparePatternMasks frees both sets, checks the
 * pattern and size, creates s x s rasters in that pattern's slot, clears them to Outside and runs
 * the pattern's masks callback with the joint half width. The callbacks draw with the helpers
 * here: even-odd outline rasterizing, midpoint discs, bands, frames and flips. Each helper writes
 * nothing to a raster that fails IsMask.
 */
#include "model/patterns/pattern_masks.h"

#include "model/raster/limits.h"
#include "model/patterns/pattern_geometry.h"
#include "model/regions/region_fill.h"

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

}  // namespace

void BuildTileOutline(int pattern, int s, TileOutline& outer, TileOutline& inner) {
    const PatternGeometry* g = FindPatternGeometry(pattern);
    // Circles and both Scales have no outline, so outer and inner stay as given.
    if (g && g->outline) g->outline(s, outer, inner);
}

int PointInPolygon(int polygon, double x, double y, const TileOutline& outline, int vertexCount) {
    if (polygon < 0 || polygon > 1 || vertexCount < 1 || vertexCount > kOutlineVertices) return 0;
    const PointD* v = outline.polygon[polygon];
    int inside = 0;
    for (int k = 0, j = vertexCount - 1; k < vertexCount; j = k++) {
        // Half-open spans skip horizontal edges, so the division below never has a zero divisor.
        const bool spans = (v[k].y <= y && y < v[j].y) || (v[j].y <= y && y < v[k].y);
        // Crossings are counted strictly to the right of the point: in a square outline with x
        // from 0 to 10, cell (0,5) is inside and cell (10,5) is not.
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
            if (PointInPolygon(polygon, x, y, outer, vertexCount))
                value = PointInPolygon(polygon, x, y, inner, vertexCount) ? PatternMask::Inside
                                                                          : uint8_t(jointValue);
            mask.SetByte(x, y, value);
        }
    }
}

void DrawDisc(CTileRaster& mask, int cx, int cy, int r, int value) {
    if (!IsMask(mask)) return;
    const uint8_t rim = uint8_t(value);
    // This is the midpoint decision value. For r = 2 the loop plots (0,±2), (±1,±2), (±2,±1) and
    // (±2,0), then stops once v drops to 1, below u = 2.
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
    // The centre is set after the rim, so r = 0 leaves one Inside cell; that cell seeds
    // GrowRegion's fill.
    Put(mask, cx, cy, PatternMask::Inside);
    GrowRegion(mask, PatternMask::Inside, PatternMask::Outside);
}

void DrawDiscWithBand(CTileRaster& mask, int cx, int cy, int r, int value) {
    DrawDisc(mask, cx, cy, r, value);
    if (!IsMask(mask)) return;
    const int rows = std::clamp(cy, 0, mask.height);
    // Rows are stored width cells apart starting from row 0, so one memset fills the whole band;
    // the clamp keeps it within the mask's height.
    std::memset(mask.data, PatternMask::Inside, size_t(rows) * size_t(mask.width));
}

void DrawFrame(CTileRaster& mask, int value, int n) {
    if (!IsMask(mask) || n <= 0) return;
    const uint8_t v = uint8_t(value);
    const int w = mask.width;
    const int h = mask.height;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = mask.data + size_t(y) * w;
        // A 6 x 6 mask with n = 2 fills rows 0, 1, 4 and 5 entirely, and cells 0, 1, 4 and 5 of
        // rows 2 and 3.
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
    // Every slot of both sets is freed first, so a failure leaves both sets empty and a success
    // fills only slot pattern.
    for (int i = 0; i < kPatternMaskSlots; ++i) {
        setA[i].Free();
        setB[i].Free();
    }
    if (pattern < 0 || pattern >= kPavingPatternCount || s < 1 || s > kMaxTilePixels) return false;
    TileOutline outer, inner;
    BuildTileOutline(pattern, s, outer, inner);
    CTileRaster& a = setA[pattern];
    CTileRaster& b = setB[pattern];
    if (!a.Create(0, s, s) || !b.Create(0, s, s)) {
        a.Free();
        b.Free();
        return false;
    }
    // The masks are cleared first because the disc callbacks draw over them and their fill grows
    // through Outside cells.
    a.FillBytes(PatternMask::Outside);
    b.FillBytes(PatternMask::Outside);
    const PatternGeometry& geometry = GeometryOf(PavingPattern(pattern));
    geometry.masks(a, b, s, JointHalfWidth(s, jointWidth, lengthTileSize), outer, inner);
    if (!geometry.twoMaskSets) a.CopyCellsTo(b);
    return true;
}
