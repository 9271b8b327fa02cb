// The band over its block of tiles, as the view draws them: where its outline runs around the
// pixels the tiles show (their rows as drawn, shifted rows included), which rows make whole
// drawn bands, and where the block goes when it moves by whole rows. Pure functions of the
// drawing's layout; the tiles under the pointer come from the hit test.
#pragma once

#include "model/render/drawn_layout.h"
#include "platform/geometry.h"

struct BandTiles {
    const DrawnLayout& layout;
    const ShownTiles& shown;
    int tileSize = 0;
    int columns = 0;
    int rows = 0;
};

// The block's rows widened to the rows drawn side by side with its first and last ones (the
// two triangle rows of a pair share one band of output rows): a band cannot hold one without
// the other. Tiles are first column and row, and one past the last.
CRect WithWholeDrawnRows(const BandTiles& g, CRect tiles);

// The row a block that should start at `row` starts at: the first row of the drawn band that
// holds it.
int FirstRowOfDrawnBand(const BandTiles& g, int row);

// The band's rectangle over a block of tiles (left, top, right, bottom; the outline runs along
// left .. right - 1 and top .. bottom - 1). A tile is inside the band when it shows nothing
// beyond the outline and at least half of what it shows strictly inside. The outline runs one
// pixel outside the pixels the block's tiles show, or along their outermost ones where a tile
// beside the block would otherwise be inside (the offset rows at the small zooms): so that the
// tiles inside the band are the block's.
CRect BandOverTiles(const BandTiles& g, CRect tiles);

// An arrow key moves the block by one column, or by one drawn band of rows; it stays where it
// is where it would leave the design.
enum class ArrowKey { Left, Up, Right, Down };
CRect TilesAfterArrow(const BandTiles& g, ArrowKey key, CRect tiles);
