// The renderer's vocabulary: the colours it draws with, the symbol display mode, the codes it
// decides per output pixel, and the one record of inputs that CTileRaster::Render reads.
//
// Words of the renderer (model/render/ holds its parts):
// - walk: the one pass over the output rows that knows which tile, and which pixel of it, lands
//   on each output pixel (render/walk.h); drawing, bands of rows and the hit test share it.
// - template: what every pixel of a tile of one kind (division, absent code, place in the
//   design) takes before the tile's colours are known, as slots: a piece's colour, the joint,
//   the background, the outside, or "unchanged" (render/templates.h).
// - common tile: a whole present tile of division 0 before the last column, most of a design;
//   the common tiles of a row share one template. special tile: every other tile of the row.
// - fresh row: an output row that no earlier tile row has drawn yet, so it holds only the
//   pre-fill; it is written together with its pre-fill instead of after it.
// - kept pixel: one whose slot is "unchanged", left as drawn so far (outside a tile's shape,
//   where an earlier row shows through).
// - checked row: a Scales1 template row whose pixels turn on what is drawn there already (the
//   scale of the row above stays on top); drawn by checked merges (render/checked_merge.h).
// - stamp: a template row of one tile as 8-byte words (render/stamps.h). line pattern: a template
//   row repeated along a whole output row, merged with the row's colour line of the common
//   tiles' colours (render/line_patterns.h).
// - plain painter: runs of one colour and single pixels (render/paint.h), what the shortcuts
//   must equal; RenderInputs::shortcuts off draws every pixel from its own decision.
#pragma once

#include "model/raster/numeric.h"
#include "model/palette/palette_entry.h"
#include "model/palette/symbol_images.h"
#include "platform/colour.h"

#include <cstdint>
#include <functional>

class CTileRaster;

// The thirteen colours of drawing, in their stored order.
struct RenderColours {
    RgbColour background{255, 255, 255};   // absent pieces, empty areas
    RgbColour joint{192, 192, 192};        // joints
    RgbColour locatedMark{255, 255, 255};  // the pixel found by a hit test
    RgbColour locateProbe{208, 208, 208};  // kept by the pre-fill of a hit test
    RgbColour defaultInk{0, 0, 0};         // symbol ink code -4
    RgbColour grey{192, 192, 192};         // palette bar swatch fill (not drawn here)
    RgbColour darkInk{0, 0, 0};            // symbol ink code -6
    RgbColour lightInk{255, 255, 255};     // symbol ink code -7
    RgbColour red{255, 0, 0};              // plate outlines (not drawn here)
    RgbColour green{0, 255, 0};
    RgbColour blue{0, 0, 255};
    RgbColour scaleGround{254, 254, 254};  // pre-fill of the Scales1 pattern
    RgbColour outside{196, 196, 196};      // beyond the design
};

// What the renderer decides for an output pixel before writing it. Any value not listed is a
// colour index of the design palette.
enum class PixelCode : int {
    Background = 0,
    Joint = -1,
    LocatedMark = -2,
    DefaultInk = -4,
    DarkInk = -6,
    LightInk = -7,
    ScaleGround = -11,
    Outside = -12,
    Unchanged = -256,  // the pixel keeps what is there
    Computed = -257,   // the palette colour or texture pixel computed for the pixel
};

// The colour a code is written in; Unchanged and Computed have none of their own (the
// background is returned for them), palette indices take the design palette's entry.
RgbColour ColourOfCode(int code, const RenderColours& colours, const PaletteTable* palette);

// The tile found by a hit test. x and y stay -1 when the probe lies on no piece of a tile.
struct LocateResult {
    bool found = false;    // a piece of a tile lies under the probe (drawn or left out)
    bool present = false;  // that piece is drawn (not an absent piece showing the background)
    int column = 0;
    int row = 0;
    // Of a drawn piece only (-1 otherwise): the output column of the tile's left edge (below
    // 0 for a tile cut off on the left, so x alone does not tell whether a piece was found)
    // and the output row near the tile's top, as the view's tools expect it.
    int x = -1;
    int y = -1;
    int top = -1;  // output row of the tile's top (below 0 for a tile cut off at the top)
    int piece = 0;  // 0 = A .. 3 = D, the piece under the probe
    int quarter = 1;
};

// Everything one drawing reads. Tables are borrowed for the call; null tables count as empty.
struct RenderInputs {
    SymbolDisplay symbolDisplay = SymbolDisplay::Colours;
    const CTileRaster* design = nullptr;  // mode 0, 4 x 4 cells per tile
    int tileSize = 10;                    // s, in output pixels
    bool jointsShown = true;
    int columns = 0;  // C: the design's tile columns
    int rows = 0;     // R: the design's tile rows
    int firstColumn = 0;
    int firstRow = 0;
    PavingPattern pattern = PavingPattern::Squares;
    // Symbol images of the design palette: image of colour k for division d at
    // symbolImages[d * 256 + k]; s x s mode-0 cells, row 0 at the tile's top. Set 0 is placed
    // for mask A; set 1, placed for mask B, exists for Triangles only and labels the downward
    // triangles there (null: those rows take set 0).
    const CTileRaster* symbolImages = nullptr;
    const CTileRaster* symbolImagesSet1 = nullptr;
    // The cell masks of the pattern: maskA for shifted rows, maskB for the others. s x s mode-0
    // cells of value 0, 1 or 2, row 0 at the tile's bottom.
    const CTileRaster* maskA = nullptr;
    const CTileRaster* maskB = nullptr;
    // Hit test: nothing is drawn; the tile drawn at output pixel probe is reported.
    bool locate = false;
    int quarterKind = 0;
    int probeX = -1;
    int probeY = -1;
    LocateResult* located = nullptr;
    const int32_t* symbolInks = nullptr;  // 256 ink codes (-4, -6, -7) of the design palette
    bool seamJoints = false;
    bool texturesShown = false;
    // The tile images of the texture cache: textureTiles[TextureTileIndex(...)], mode 1.
    const CTileRaster* textureTiles = nullptr;
    int textureTileCount = 0;
    RenderColours colours;
    const PaletteTable* designColours = nullptr;
    const PaletteTable* tileColours = nullptr;
    PaletteKind paletteKind = PaletteKind::Custom;  // the design palette's kind
    const bool* textureNamed = nullptr;             // 256 flags: the colour has a texture name
    // Shortcuts of drawing that write the same pixels: rows of whole tiles drawn at once from
    // line patterns, other tiles from word stamps, output rows copied where they repeat, runs of
    // one colour filled at once. Off, every pixel is written from its own decision (the tests
    // compare the two).
    bool shortcuts = true;
    // The output rows are drawn in this many bands at once, each on a thread of its own, with
    // the same pixels as one walk over them all; 0 lets the drawing choose from the size and
    // the processor.
    int bands = 0;
    // Called on a band's thread as soon as its output rows first .. end - 1 are drawn, a few
    // at a time, so that they can be passed on while they are in the processor's cache; none
    // when empty. Their bytes are at `bytes`, row after row (the output raster's own rows, or
    // those of the window below).
    std::function<void(int first, int end, const uint8_t* bytes)> rowsDrawn;
    // With rowsDrawn: the rows are drawn in a window of a few rows of the band's thread, handed
    // on from there, and the output raster's bytes are neither read nor written (it gives the
    // drawing its size only). windowRows sets the window's rows (0: the drawing chooses).
    bool rowsOnlyPassedOn = false;
    int windowRows = 0;
};
