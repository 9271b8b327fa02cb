// The cell masks of the paving patterns: one s x s mode-0 raster per pattern and set, x from the
// tile's left edge and y from its bottom row (row 0 is the bottom of the tile). Cell values:
// 0 outside the tile's shape, 1 inside it, 2 on the joint ring.
#pragma once

#include "model/raster/numeric.h"
#include "model/raster/tile_raster.h"

namespace PatternMask {
constexpr uint8_t Outside = 0;
constexpr uint8_t Inside = 1;
constexpr uint8_t Joint = 2;
}  // namespace PatternMask

constexpr int kPatternMaskSlots = 16;
constexpr int kOutlineVertices = 16;

// Two polygons of up to 16 vertices in mask coordinates, the first vertex repeated as the last.
struct TileOutline {
    PointD polygon[2][kOutlineVertices] = {};
};

// The outer outline of a tile's shape and the inner one a pixel inside it, for patterns 0, 1,
// 3, 4 and 7; the outlines are left as they were for the others.
void BuildTileOutline(int pattern, int tileSize, TileOutline& outer, TileOutline& inner);

// 1 when (x, y) lies inside the polygon by the even-odd rule, else 0. A polygon index outside
// 0..1 or a vertex count outside 1..16 gives 0.
int PointInPolygon(int polygon, double x, double y, const TileOutline& outline, int vertexCount);

// Every cell of the mask: 0 outside the outer polygon, 1 inside both, jointValue inside the
// outer and outside the inner. Cells are tested at their column and row numbers.
void RasterizeTileOutline(CTileRaster& mask, int polygon, int vertexCount, const TileOutline& outer,
                          const TileOutline& inner, int jointValue);

// A midpoint circle of radius r around (cx, cy) in value, its inside filled with 1. Points off
// the mask are skipped.
void DrawDisc(CTileRaster& mask, int cx, int cy, int r, int value);
// DrawDisc, then every cell of rows 0 to cy - 1 becomes 1.
void DrawDiscWithBand(CTileRaster& mask, int cx, int cy, int r, int value);
// A frame of width n along the four edges.
void DrawFrame(CTileRaster& mask, int value, int n);
// Exchanges row y with row height - 1 - y.
void FlipVertical(CTileRaster& mask);

// The half width of the joint frame of the square patterns, in pixels, for a tile of
// `tileSize` pixels and the joint width and tile size in length units (at least 1, at most
// tileSize - 1, and 1 when the length tile size is not positive).
int JointHalfWidth(int tileSize, int jointWidth, int lengthTileSize);

// Rebuilds the masks of one pattern for a tile of `tileSize` pixels: frees every mask of both
// sets, then fills slot `pattern` of each. Set B equals set A but for the triangles, where A is
// the upward triangle and B the downward one. A pattern outside 0..7, a tile size outside
// 1..kMaxTilePixels or no memory leaves both sets empty and returns false.
bool PreparePatternMasks(CTileRaster (&setA)[kPatternMaskSlots],
                         CTileRaster (&setB)[kPatternMaskSlots], int pattern, int tileSize,
                         int jointWidth, int lengthTileSize);
