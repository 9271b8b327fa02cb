// Helpers of the renderer tests: colours that decode back to codes, masks, designs and a
// scene that holds every input of one drawing.
#pragma once

#include "model/render/render.h"
#include "model/raster/tile_raster.h"

#include <string>
#include <vector>

namespace RenderTest {

// Render colours with values of their own (no channel shared with another colour or with a
// palette colour), so every pixel decodes to one code.
RenderColours DistinctColours();
// Palette colour k: (140 + k, 180 + k / 2, 100 + k), channels distinct from the render colours.
PaletteTable DistinctPalette();
// The pixel of a texture tile: (1, 2 + k, 3) for tile k of the test.
RgbColour TexturePixel(int k);

// One character per output pixel: '.' background, '#' joint, '@' located mark, '*' default
// ink, 'd' dark ink, 'l' light ink, ',' scale ground, '~' outside, '0'-'9' 'a'-'z' palette
// colours 0 to 35, 'T' texture pixels, '?' anything else.
char CodeChar(RgbColour pixel, const RenderColours& colours);
std::vector<std::string> Decode(const CTileRaster& out, const RenderColours& colours);

// An s x s mask of 1 with a one-pixel frame of 2.
void FrameMask(CTileRaster& mask, int s);

// Everything one drawing reads, owned by the scene.
struct Scene {
    CTileRaster design;
    CTileRaster maskA;
    CTileRaster maskB;
    CTileRaster setA[16];
    CTileRaster setB[16];
    CTileRaster out;
    PaletteTable palette = DistinctPalette();
    PaletteTable tilePalette = DistinctPalette();
    RenderColours colours = DistinctColours();
    std::vector<CTileRaster> symbolImages;      // set 0: 7 x 256, built on demand
    std::vector<CTileRaster> symbolImagesSet1;  // set 1, likewise
    std::vector<CTileRaster> textureTiles;
    int32_t inks[256];
    bool named[256] = {};
    RenderInputs in;

    Scene(int columns, int rows, int s, PavingPattern pattern);
    ~Scene();
    // Frame masks for both sets (the real masks of the pattern where the test asks for them).
    void UseFrameMasks();
    void UsePatternMasks();
    // An output raster of width x height pixels, pre-filled with the outside colour.
    void Output(int width, int height);
    void SetTile(int c, int r, const TileRecord& tile) { design.SetTile(c, r, tile); }
    std::vector<std::string> Draw();
    // The symbol image of colour k for division d: a filled square at cells [a, b) (top rows).
    void SymbolSquare(int division, int colour, int a, int b, int set = 0);
    // textureTiles gets `count` tiles of s x s, tile k filled with TexturePixel(k) where
    // loaded[k] is set.
    void Textures(int count, const std::vector<int>& loaded);
};

std::string Join(const std::vector<std::string>& rows);

}  // namespace RenderTest
