// Where the pieces of a tile lie in its 4 x 4 block of a piece map, and the absent-piece codes
// that stand for a set of pieces. Block row 0 is the tile's top row, column 0 its left column;
// cell (column k, row i) of a block is bit 4 i + k of a cell mask.
#pragma once

#include <cstdint>

namespace PieceCells {

constexpr int kBlockSide = 4;
constexpr int kBlockCells = 16;
constexpr uint16_t kAllCells = 0xFFFF;

// The piece (0 = A .. 3 = D) that covers cell `cell` (0..15) of a tile of this division. A
// division outside 0..6 is taken as a whole tile.
int PieceAt(int division, int cell);
// The cells of one piece as a 16-bit mask (0 for a piece the division does not have).
uint16_t CellMask(int division, int piece);
// The cells of the pieces in a piece set (bit 0 = A .. bit 3 = D).
uint16_t CellsOfPieces(int division, uint8_t pieces);
// The pieces whose cells all lie inside `cells`.
uint8_t PiecesCoveredBy(int division, uint16_t cells);

}  // namespace PieceCells

namespace AbsentPieces {

// The absent code whose present pieces are exactly `present` (bit 0 = A .. bit 3 = D): 0 for
// every piece of the division, 16 for none, -1 when no code stands for that set (the pairs
// {A, D} and {B, C} of four-piece divisions).
int CodeFor(int division, uint8_t present);

// The code for a tile whose division changes from `oldDivision` to `newDivision`: a piece of
// the new division stays present when every pixel of it was shown before (so nothing hidden is
// brought back). Always a valid code of the new division; 16 when no set of the remaining
// pieces has a code.
uint8_t Translate(int oldDivision, int code, int newDivision);

}  // namespace AbsentPieces
