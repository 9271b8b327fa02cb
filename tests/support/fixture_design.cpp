/*
 * Converts between text pictures and tile rasters. DesignFromPicture creates a raster with 4 ×
 * columns and 4 × rows as its sizes, fills it with zero bytes, and sets each tile named by a
 * character. PictureOfDesign reads the tiles back in the same notation, so any character outside
 * '0'-'9' and 'a'-'z' returns as '.'.
 */
#include "support/fixture_design.h"

namespace {

int ColourOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    return -1;
}

char SymbolOf(int colour) {
    if (colour < 10) return char('0' + colour);
    if (colour < 36) return char('a' + colour - 10);
    // Colours from 36 up have no symbol of their own.
    return '#';
}

}  // namespace

CTileRaster DesignFromPicture(const std::vector<std::string>& rows) {
    const int height = int(rows.size());
    // The width comes from the first row alone: a shorter row leaves its remaining tiles as
    // zero-filled, and a longer one's extra characters are ignored.
    const int width = height > 0 ? int(rows[0].size()) : 0;
    CTileRaster design;
    design.Create(0, 4 * width, 4 * height);
    design.FillBytes(0);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width && c < int(rows[r].size()); ++c) {
            const int colour = ColourOf(rows[r][c]);
            TileRecord tile = TileRecord::WholeTile(uint8_t(colour < 0 ? 0 : colour));
            // An unknown character gives a colour-0 tile marked wholly absent.
            if (colour < 0) tile.absent = AbsentPieces::WholeTile;
            design.SetTile(c, r, tile);
        }
    }
    return design;
}

std::vector<std::string> PictureOfDesign(const CTileRaster& design) {
    std::vector<std::string> rows;
    for (int r = 0; r < design.TileRows(); ++r) {
        std::string row;
        for (int c = 0; c < design.TileColumns(); ++c) {
            TileRecord t;
            design.GetTile(c, r, t);
            if (t.absent == AbsentPieces::WholeTile) {
                row += '.';
            } else if (t.division != 0 || t.absent != 0) {
                row += '?';
            } else {
                row += SymbolOf(t.colour[0]);
            }
        }
        rows.push_back(row);
    }
    return rows;
}
