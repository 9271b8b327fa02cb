#include "document/design_colours.h"

#include <algorithm>

namespace {

// The byte offsets of the four piece colours in a tile's 4 x 4 block: colours A and B end the
// block's first row, C and D start its second.
template <class Visit>
void ForEachPieceColour(uint8_t* data, int width, int columns, int rows, Visit visit) {
    for (int r = 0; r < rows; ++r) {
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

int ColumnsHeld(const CTileRaster& design, int columns) {
    return std::max(0, std::min(columns, design.TileColumns()));
}

int RowsHeld(const CTileRaster& design, int rows) {
    return std::max(0, std::min(rows, design.TileRows()));
}

}  // namespace

ColourMap IdentityColourMap() {
    ColourMap map{};
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(i);
    return map;
}

void MarkUsedColours(const CTileRaster& design, int columns, int rows, ColourFlags& used) {
    if (!design.data || design.mode != 0) return;
    ForEachPieceColour(design.data, design.width, ColumnsHeld(design, columns),
                       RowsHeld(design, rows), [&](uint8_t& colour) { used[colour] = true; });
}

void RemapPieceColours(CTileRaster& design, int columns, int rows, const ColourMap& map) {
    if (!design.data || design.mode != 0 || map == IdentityColourMap()) return;
    ForEachPieceColour(design.data, design.width, ColumnsHeld(design, columns),
                       RowsHeld(design, rows), [&](uint8_t& colour) { colour = map[colour]; });
}
