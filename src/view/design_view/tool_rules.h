// The tables of the view's editing tools, as pure functions: which piece a cut click paints,
// the border tiles of the offset patterns, the arrow-key turns of a cut tile and of its
// textures, the rectangle an eraser step repaints, and the text that describes a tile.
#pragma once

#include "model/raster/numeric.h"
#include "model/palette/palette_entry.h"
#include "model/raster/tile_raster.h"
#include "platform/geometry.h"

#include <QString>

class C2Palette;

// What the editing tools need to know of a paving pattern.
struct PatternToolTraits {
    // The pattern cuts its border tiles (pattern edges): a cut there keeps the border's shape.
    bool cutsBorders;
    // Of those, the first and last rows are cut into straight halves too.
    bool cutsBorderRows;
    // The eraser's repaint around (x, y), in tile lengths of the pattern: x - left, y - top,
    // x + right, y + bottom.
    int eraserLeft, eraserTop, eraserRight, eraserBottom;
};
const PatternToolTraits& ToolTraitsOf(PavingPattern pattern);

// The rectangle an eraser step at (x, y) repaints.
CRect EraserRedrawRect(PavingPattern pattern, int zoom, int x, int y);

// The undo text of a cut tool, by its cut division.
int CutUndoText(int cutDivision);

// A cut click on a tile: the division it takes and its new colours. quarter is the piece
// under the pointer (1 .. 4). A border tile of a pattern that cuts its borders becomes the
// border's halves in colour c instead (not with the straight halves tool). Either way the tile
// is cut again from what it shows (RecutTile): what it leaves out stays out.
struct CutPlace {
    PavingPattern pattern = PavingPattern::Squares;
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
};
TileRecord CutTile(TileRecord tile, int cutDivision, int quarter, uint8_t colour,
                   const CutPlace& place);

// Arrow keys on a cut tile (left: a quarter turn anticlockwise, right: clockwise).
TileRecord TurnCut(TileRecord tile, bool left);

// Arrow keys on a tile's textures: left and right turn each piece's texture by a quarter,
// up and down step its variant within the range's variants.
enum class TextureKey { Left, Right, Up, Down };
TileRecord TurnTextures(TileRecord tile, TextureKey key, PaletteKind kind);

// The text that describes a tile's division and piece colours (the message line).
QString TileInformation(const TileRecord& tile, const C2Palette& designPalette);
