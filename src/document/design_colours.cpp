/*
 * Marks which design colours the counted pieces of a raster's tiles show, and renumbers the four
 * piece-colour slots of each tile by a table. Both passes walk the same tile blocks, clipped to
 * the tiles the raster holds, and leave a raster without data or with a mode other than 0
 * untouched. MarkShownColours reads the table that CountedPieces builds on its first call, while
 * RemapPieceColours rewrites every slot whatever its pieces.
 */
#include "document/design_colours.h"

#include <algorithm>

namespace {

// The byte offsets of the four piece colours in a tile's 4 x 4 block: colours A and B end the
// block's first row, C and D start its second.
template <class Visit>
void ForEachPieceColour(uint8_t* data, int width, int columns, int rows, Visit visit) {
    for (int r = 0; r < rows; ++r) {
        // A tile row spans four raster rows and a tile is four bytes wide, so tile (r, c) starts
        // at byte 4 * r * width + 4 * c.
        uint8_t* row0 = data + size_t(4 * r) * width;
        uint8_t* row1 = row0 + width;
        for (int c = 0; c < columns; ++c) {
            visit(row0[4 * c + 2]);
            visit(row0[4 * c + 3]);
            visit(row1[4 * c]);
            visit(row1[4 * c + 1]);
        }
    }
}

// Never negative, so a zero or negative request visits no tile.
int ColumnsHeld(const CTileRaster& design, int columns) {
    return std::max(0, std::min(columns, design.TileColumns()));
}

int RowsHeld(const CTileRaster& design, int rows) {
    return std::max(0, std::min(rows, design.TileRows()));
}

}  // namespace

const PieceTable& CountedPieces() {
    static const PieceTable table = [] {
        PieceTable t{};
        for (int code = 0; code < 256; ++code) t[0][size_t(code)] = 0x1;
        for (int division = 1; division < kTileDivisionCount; ++division)
            for (int code = 0; code < 256; ++code)
                t[size_t(division)][size_t(code)] = AbsentPieces::PresentMask(division, code);
        for (auto& row : t) row[AbsentPieces::WholeTile] = 0;
        return t;
    }();
    return table;
}

ColourMap IdentityColourMap() {
    ColourMap map{};
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(i);
    return map;
}

void MarkShownColours(const CTileRaster& design, int columns, int rows, ColourFlags& used) {
    if (!design.data || design.mode != 0) return;
    const PieceTable& counted = CountedPieces();
    const size_t width = size_t(design.width);
    const int tileColumns = ColumnsHeld(design, columns);
    const int tileRows = RowsHeld(design, rows);
    for (int r = 0; r < tileRows; ++r) {
        const uint8_t* row0 = design.data + size_t(4 * r) * width;
        const uint8_t* row1 = row0 + width;
        for (int c = 0; c < tileColumns; ++c, row0 += 4, row1 += 4) {
            // Byte 1 of the block is the division and byte 0 the absent code, matching the table's
            // division-then-code order.
            const unsigned pieces = counted[row0[1]][row0[0]];
            if (pieces & 0x1) used[row0[2]] = true;
            if (pieces & 0x2) used[row0[3]] = true;
            if (pieces & 0x4) used[row1[0]] = true;
            if (pieces & 0x8) used[row1[1]] = true;
        }
    }
}

void RemapPieceColours(CTileRaster& design, int columns, int rows, const ColourMap& map) {
    // An identity table changes nothing, so the pass is skipped.
    if (!design.data || design.mode != 0 || map == IdentityColourMap()) return;
    ForEachPieceColour(design.data, design.width, ColumnsHeld(design, columns),
                       RowsHeld(design, rows), [&](uint8_t& colour) { colour = map[colour]; });
}
