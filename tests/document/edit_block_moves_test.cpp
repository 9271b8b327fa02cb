/*
 * Checks the in-place block edits against a reference on random designs of 9 x 7 tiles, each tile
 * 4 x 4 cells. A block is mirrored with MirrorTilesInPlace or moved with MoveTilesWithin, and then
 * every cell must equal what BlitTiles writes when it reads the untouched design into a separate
 * copy. The blocks cover the whole design, single tiles, full rows and full columns.
 */
#include "document/edit/block_moves.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Every cell random, records of every division and absent code and a few beyond them.
CTileRaster RandomDesign(int columns, int rows, unsigned seed) {
    std::mt19937 random(seed);
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    for (int i = 0; i < design.count; ++i) design.data[i] = uint8_t(random());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // First cell of tile (c, r): tiles are 4 cell rows high, so tile row 3 starts 12 cell
            // rows down, at 12 * width.
            uint8_t* r0 = design.data + size_t(4 * r) * design.width + 4 * c;
            const unsigned k = random() % 20;
            // k runs from 0 to 19, so about 18 tiles in 20 get a division below kTileDivisionCount
            // and a first byte of 0 to 16; the other two draws set 9 and 20.
            r0[1] = uint8_t(k < 18 ? k % kTileDivisionCount : 9);
            r0[0] = uint8_t(k < 18 ? random() % 17 : 20);
        }
    return design;
}

std::vector<uint8_t> Bytes(const CTileRaster& r) {
    return {r.data, r.data + r.count};
}

// The plain form: BlitTiles from the design into a copy of it.
std::vector<uint8_t> Plain(const CTileRaster& design, const CRect& block, int left, int top,
                           TileMirror mode) {
    CTileRaster copy;
    copy.Create(0, design.width, design.height);
    // Source and destination stay separate, so BlitTiles never reads a cell it has already
    // written, as the in-place calls must avoid doing.
    design.CopyCellsTo(copy);
    BlitTiles(design, copy, block.left, block.top, block.right, block.bottom, left, top,
              left + block.Width(), top + block.Height(), mode);
    return Bytes(copy);
}

TEST(BlockMoves, InPlaceMovesAndMirrorsEqualBlitTilesIntoACopy) {
    const CRect blocks[] = {{0, 0, 9, 7}, {2, 1, 7, 6}, {3, 2, 4, 3}, {0, 3, 9, 4}, {4, 0, 5, 7},
                            {1, 1, 9, 2}};
    for (const CRect& b : blocks) {
        for (TileMirror mode : {TileMirror::LeftToRight, TileMirror::TopToBottom}) {
            CTileRaster design = RandomDesign(9, 7, unsigned(b.left * 31 + b.top + int(mode)));
            const std::vector<uint8_t> expected = Plain(design, b, b.left, b.top, mode);
            MirrorTilesInPlace(design, b, mode);
            EXPECT_EQ(Bytes(design), expected) << b.left << "," << b.top << " mode " << int(mode);
        }
        const std::pair<int, int> offsets[] = {{0, 0},  {1, 0},  {-1, 0}, {0, 1}, {0, -1},
                                               {2, 3},  {-3, -2}, {5, -1}, {-8, 6}, {9, 0}};
        for (const auto& [dx, dy] : offsets) {
            CTileRaster design = RandomDesign(9, 7, unsigned(b.right * 17 + dx * 5 + dy));
            const int left = b.left + dx, top = b.top + dy;
            const std::vector<uint8_t> expected = Plain(design, b, left, top, TileMirror::None);
            MoveTilesWithin(design, b, left, top);
            EXPECT_EQ(Bytes(design), expected) << b.left << "," << b.top << " by " << dx << ","
                                               << dy;
        }
    }
}

}  // namespace
