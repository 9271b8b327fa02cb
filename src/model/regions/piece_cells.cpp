#include "model/regions/piece_cells.h"

#include "model/raster/tile_raster.h"
#include "model/regions/tile_recut.h"

namespace PieceCells {

namespace {

// One row of letters per block row, top row first (A = 0 .. D = 3).
constexpr const char* kLayout[kTileDivisionCount][kBlockSide] = {
    {"AAAA", "AAAA", "AAAA", "AAAA"},  // Whole
    {"BBBA", "BBBA", "BBAA", "BAAA"},  // HalvesRising
    {"AAAA", "BBAA", "BBBA", "BBBB"},  // HalvesFalling
    {"AAAA", "AAAA", "BBBB", "BBBB"},  // HalvesHorizontal
    {"BBAA", "BBAA", "BBAA", "BBAA"},  // HalvesVertical
    {"BBDD", "BBDD", "AACC", "AACC"},  // Quarters
    {"DCCC", "DDCA", "DBAA", "BBBA"},  // Triangles
};

struct Tables {
    uint8_t piece[kTileDivisionCount][kBlockCells];
    uint16_t mask[kTileDivisionCount][4];
};

constexpr Tables MakeTables() {
    Tables t{};
    for (int d = 0; d < kTileDivisionCount; ++d) {
        for (int cell = 0; cell < kBlockCells; ++cell) {
            const int p = kLayout[d][cell / kBlockSide][cell % kBlockSide] - 'A';
            t.piece[d][cell] = uint8_t(p);
            t.mask[d][p] = uint16_t(t.mask[d][p] | (1u << cell));
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

constexpr int Known(int division) {
    return division >= 0 && division < kTileDivisionCount ? division : 0;
}

}  // namespace

int PieceAt(int division, int cell) {
    return kTables.piece[Known(division)][cell & 15];
}

uint16_t CellMask(int division, int piece) {
    return piece >= 0 && piece < 4 ? kTables.mask[Known(division)][piece] : 0;
}

uint16_t CellsOfPieces(int division, uint8_t pieces) {
    uint16_t cells = 0;
    for (int p = 0; p < 4; ++p) {
        if (pieces & (1u << p)) cells |= CellMask(division, p);
    }
    return cells;
}

uint8_t PiecesCoveredBy(int division, uint16_t cells) {
    uint8_t pieces = 0;
    for (int p = 0; p < AbsentPieces::PieceCount(Known(division)); ++p) {
        if ((CellMask(division, p) & ~cells) == 0) pieces |= uint8_t(1u << p);
    }
    return pieces;
}

}  // namespace PieceCells

namespace AbsentPieces {

int CodeFor(int division, uint8_t present) {
    const int n = PieceCount(division);
    const uint8_t all = uint8_t((1u << n) - 1);
    present &= all;
    if (present == all) return None;
    if (present == 0) return WholeTile;
    // Every code of 1..12 that the division reads as exactly this set.
    for (int code = 1; code <= 12; ++code) {
        if (PresentMask(division, code) == present) return code;
    }
    return -1;
}

uint8_t Translate(int oldDivision, int code, int newDivision) {
    // Compared as drawn: the cells of the diagonal cuts do not line up between the halves and
    // the triangles (the top-left cell is the top triangle's but the upper-left half's).
    const PieceShapes::Area shown = PieceShapes::ShownPixels(oldDivision, code);
    const int newCode = CodeFor(newDivision, PieceShapes::PiecesInside(newDivision, shown));
    return uint8_t(newCode < 0 ? WholeTile : newCode);
}

}  // namespace AbsentPieces
