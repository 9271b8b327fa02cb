// The random colour blend: the marked region of a piece map is cut into bands across it, and
// every marked piece of the design takes a colour drawn at random from the shares of the chosen
// tile colours in its band, so that one colour fades into another.
#pragma once

#include "model/palette/palette_entry.h"
#include "model/regions/piece_map.h"
#include "model/raster/tile_raster.h"

#include <array>
#include <cstdint>

struct RandomState;

// How a blend region is cut into bands: rows of tiles (the top band takes the last step) or
// columns of tiles (the left band takes step 0).
enum class BlendOrientation : int32_t {
    Vertical = 0,
    Horizontal = 1,
};

constexpr int kBlendMaxSteps = 50;

// By tile-palette colour: non-zero when the colour takes part in the blend.
using BlendSelection = std::array<int32_t, 256>;
// The percentage of tile-palette colour c in step j at [j][c].
using BlendPercentages = std::array<std::array<int32_t, 256>, kBlendMaxSteps>;

// What the blend draws from. The k-th chosen tile colour (k from 0, in tile-palette order) is
// design colour firstBlendColour + k.
struct BlendRecipe {
    int firstBlendColour = 0;
    int steps = 4;  // 1 .. kBlendMaxSteps
    BlendOrientation orientation = BlendOrientation::Vertical;
    const BlendSelection* selected = nullptr;
    const BlendPercentages* percentages = nullptr;
    PaletteKind paletteKind = PaletteKind::Custom;  // the design palette's, for the textures
};

// Blends the region marked in the map over the first columns x rows tiles of the design (as far
// as both hold them). Column by column, every tile first draws four new texture values; a tile
// with a marked cell then draws one colour for each of its four pieces from the shares of its
// band, and its marked pieces (all pieces of a present tile whose marked pieces no absent code
// stands for) take them. A tile whose draws find no chosen colour keeps its colours: with two
// or more chosen colours its marked pieces show the second one, with one chosen colour it keeps
// the colours it had. Returns false, changing no tile and drawing no number, for steps outside
// 1..50, an unknown orientation, no chosen colour, chosen colours beyond design colour 255, or
// a design or map without cells.
bool BlendRegion(CTileRaster& design, const PieceMap& map, int columns, int rows,
                 const BlendRecipe& recipe, RandomState& state);
