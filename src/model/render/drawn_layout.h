// Where a drawing puts the tiles of a design: the output column of a tile's left edge and the
// output row of its tile row's top, for the first visible column and row of a view, laid as the
// walk (walk.h) lays them: the first visible row shows only its lower half where the pattern
// says so, rows step back over the row above by the pattern's overlap, shifted rows start half
// a tile to the left. The walk keeps its place row by row as it draws; a test holds the two
// equal tile by tile.
//
// And which pixels of its cell a tile shows among whole tiles of its pattern: measured by
// drawing a few of them, so that the overlaps of the rows (the row drawn later covers the row
// before, or in Scales1 the row above stays on top) are those of the renderer itself.
#pragma once

#include "model/raster/numeric.h"

#include <cstdint>
#include <vector>

struct RenderInputs;

class DrawnLayout {
  public:
    DrawnLayout(PavingPattern pattern, int tileSize, int columns, int rows, int firstColumn,
                int firstRow);

    // The row is shifted by half a tile (offset patterns only).
    bool Shifted(int row) const;
    // The output column of the tile's left edge, below 0 left of the view.
    int Left(int column, int row) const;
    // The output row of the tile row's top, below 0 above the view; rows above the first one
    // drawn are laid on upwards by the same steps.
    int Top(int row) const;

  private:
    // How far the row steps back over the one above: a row that begins beyond the design's
    // last column does not.
    int StepBack(int row) const;

    PavingPattern pattern_;
    int s_;
    int h_;
    int columns_;
    int rows_;
    int firstColumn_;
    int firstRow_;
    int startRow_ = 0;       // the first tile row the walk draws
    std::vector<int> tops_;  // of rows startRow_ .. rows_ - 1
};

// The pixels a tile shows, from its cell's left edge and top (s x s, row by row), and their
// box, both ends included; the box is empty (right < left) when it shows none.
struct ShownTile {
    int size = 0;
    std::vector<uint8_t> pixels;
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    bool Has(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && pixels[size_t(y) * size + x] != 0;
    }
};

// What a tile shows among whole tiles of its pattern, drawn with the pattern, tile size and
// masks of `like` (its design, view position and palettes are not read); joints, symbols and
// textures are left out, so that the whole shape of each tile counts. An inner tile of a
// shifted row and of a row that is not, and a tile of the last row, which no row below covers
// (the last row is never shifted).
struct ShownTiles {
    ShownTile shifted;
    ShownTile plain;
    ShownTile last;
};
ShownTiles MeasureShownTiles(const RenderInputs& like);
