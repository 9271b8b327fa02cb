// The region tools, the design-wide rewrites (against their plain forms), the pattern edges and
// the pattern masks on designs of arbitrary tile bytes (what a damaged document could hold).
// Header bytes: columns, rows, click x, click y, pattern, mask size (columns and rows are 1 +
// the byte modulo 12); the rest fills the design cells.
#include "model/patterns/pattern_edges.h"
#include "model/patterns/pattern_masks.h"
#include "model/regions/piece_map.h"
#include "model/regions/recolour.h"
#include "model/raster/tile_raster.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    const int columns = 1 + data[0] % 12;
    const int rows = 1 + data[1] % 12;
    const int x = data[2];
    const int y = data[3];
    const int pattern = data[4] % 10;  // 8 and 9 lie outside the patterns
    const int maskSize = data[5] % 40;
    data += 6;
    size -= 6;

    CTileRaster design;
    if (!design.Create(0, 4 * columns, 4 * rows)) return 0;
    for (int i = 0; i < design.count; ++i) design.data[i] = size ? data[size_t(i) % size] : 0;

    PieceMap map;
    if (!map.Create(columns, rows)) return 0;
    ExpandToPieceMap(design, map, columns, rows);
    if (MarkRegion(map, x % map.Width(), y % map.Height())) {
        // Every marked cell holds the clicked colour.
        const uint8_t colour = map.Colour(x % map.Width(), y % map.Height());
        for (int i = 0; i < map.colours.count; ++i) {
            if (map.marks.data[i] && map.colours.data[i] != colour) __builtin_trap();
        }
    }
    // Filling the region changes no tile outside it: collecting the filled map gives the same
    // tiles there as collecting the map as it was expanded.
    CTileRaster unfilled, filled;
    unfilled.Create(0, design.width, design.height);
    filled.Create(0, design.width, design.height);
    design.CopyCellsTo(unfilled);
    design.CopyCellsTo(filled);
    CollectFromPieceMap(unfilled, map, columns, rows);
    map.ReplaceMarked(uint8_t(y));
    CollectFromPieceMap(filled, map, columns, rows);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (map.BlockHasMark(c, r)) continue;
            TileRecord a, b;
            unfilled.GetTile(c, r, a);
            filled.GetTile(c, r, b);
            if (!(a == b)) __builtin_trap();
        }
    }
    ToggleRegionPieces(design, map, columns, rows);
    ToggleRegionPieces(design, map, columns + 3, rows + 3);

    // The row-by-row walks write what their plain column-by-column forms write.
    CTileRaster smoothed, smoothedPlain;
    smoothed.Create(0, design.width, design.height);
    smoothedPlain.Create(0, design.width, design.height);
    std::memset(smoothed.data, y, size_t(smoothed.count));
    std::memset(smoothedPlain.data, y, size_t(smoothedPlain.count));
    SmoothInto(design, smoothed, x % 7 - 1, columns + 1, rows);
    SmoothIntoPlain(design, smoothedPlain, x % 7 - 1, columns + 1, rows);
    if (std::memcmp(smoothed.data, smoothedPlain.data, size_t(smoothed.count)) != 0)
        __builtin_trap();
    CTileRaster cutPlain;
    cutPlain.Create(0, design.width, design.height);
    design.CopyCellsTo(cutPlain);
    GenerateTriangles(design);
    GenerateTrianglesPlain(cutPlain);
    if (std::memcmp(design.data, cutPlain.data, size_t(design.count)) != 0) __builtin_trap();
    ReplacePieceColour(design, x, y);
    ApplyPatternEdges(design, pattern, columns, rows, -1, -1);
    ClearPatternEdges(design, pattern, columns, rows, x % 3 - 1, y % 3 - 1);

    static CTileRaster setA[kPatternMaskSlots], setB[kPatternMaskSlots];
    PreparePatternMasks(setA, setB, pattern, maskSize, int(x) * 50, int(y) * 20);
    return 0;
}
