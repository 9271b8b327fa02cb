// The renderer against the reference drawing (tests/support) and its shortcuts against its
// pixel-by-pixel drawing, on designs of arbitrary tile bytes: all draw the same bytes over the
// same starting buffer, whatever the design holds. Header bytes: columns, rows, tile size (up to
// 64), pattern, display, flags (joints, seam joints, scroll, textures), extra width and the
// bands of rows the shortcuts draw in, extra height; the rest fills the design cells (their
// texture values included).
#include "model/pattern_masks.h"
#include "model/render.h"
#include "model/tile_raster.h"
#include "support/fixture_reference_drawing.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    const int s = 1 + data[2] % 64;
    // Large tiles on small designs, so that an input stays quick.
    const int columns = 1 + data[0] % (s > 24 ? 4 : 10);
    const int rows = 1 + data[1] % (s > 24 ? 4 : 8);
    const int pattern = data[3] % kPavingPatternCount;
    const SymbolDisplay display = SymbolDisplay(data[4] % 3);
    const uint8_t flags = data[5];
    const int width = (columns + 1) * s + data[6] % 8;
    const int bands = 1 + (data[6] >> 3);
    const int height = (rows + 1) * s + data[7] % 8;
    data += 8;
    size -= 8;

    CTileRaster design;
    if (!design.Create(0, 4 * columns, 4 * rows)) return 0;
    for (int i = 0; i < design.count; ++i) design.data[i] = size ? data[size_t(i) % size] : 0;

    CTileRaster setA[kPatternMaskSlots];
    CTileRaster setB[kPatternMaskSlots];
    PreparePatternMasks(setA, setB, pattern, s, 160, 2500);
    std::vector<CTileRaster> symbols(7 * 256);
    for (int d = 0; d < 7; ++d)
        for (int k = d; k < 48; k += 3) {  // the first colours carry symbols
            CTileRaster& image = symbols[size_t(d) * 256 + k];
            image.Create(0, s, s);
            for (int i = 0; i < image.count; ++i) image.data[i] = uint8_t((i * 7 + k) % 5 == 0);
        }
    PaletteTable palette{};
    int32_t inks[256];
    for (int k = 0; k < 256; ++k) {
        palette[k] = {uint8_t(k * 37), uint8_t(255 - k), uint8_t(k * 11), 0};
        inks[k] = k % 3 == 0 ? -6 : k % 3 == 1 ? -7 : -4;
    }
    palette[1] = {254, 254, 254, 0};  // the Scales1 ground
    // Textures of one variant per colour, named for every other colour; tiles with pixels of
    // their own for the first 40 colours (the others are not loaded), every seventh left
    // unloaded too, every fifth a pixel short and the ones after them two pixels larger.
    bool named[256];
    for (int k = 0; k < 256; ++k) named[k] = k % 2 == 0;
    std::vector<CTileRaster> textures(1024);
    const bool texturesShown = (flags & 0x40) != 0;
    if (texturesShown)
        for (int k = 0; k < 160; ++k) {
            if (k % 7 == 3) continue;
            const int side = k % 5 == 0 && s > 1 ? s - 1 : k % 5 == 1 ? s + 2 : s;
            CTileRaster& tile = textures[size_t(k)];
            if (!tile.Create(1, side, side)) return 0;
            for (int i = 0; i < tile.count * 3; ++i) tile.data[i] = uint8_t(i * 5 + k);
        }

    RenderInputs in;
    in.symbolDisplay = display;
    in.design = &design;
    in.tileSize = s;
    in.jointsShown = (flags & 1) != 0;
    in.seamJoints = (flags & 2) != 0;
    in.columns = columns;
    in.rows = rows;
    in.firstColumn = (flags >> 2) % 3;
    in.firstRow = (flags >> 4) % 3;
    in.pattern = PavingPattern(pattern);
    in.symbolImages = symbols.data();
    in.maskA = &setA[pattern];
    in.maskB = &setB[pattern];
    in.symbolInks = inks;
    in.designColours = &palette;
    in.tileColours = &palette;
    in.colours.defaultInk = {10, 200, 30};
    in.texturesShown = texturesShown;
    in.textureTiles = textures.data();
    in.textureTileCount = int(textures.size());
    in.textureNamed = named;
    in.paletteKind = PaletteKind::Textured1;

    CTileRaster reference, direct, fast;
    if (!reference.Create(1, width, height) || !direct.Create(1, width, height) ||
        !fast.Create(1, width, height))
        return 0;
    for (int i = 0; i < direct.count * 3; ++i)
        reference.data[i] = direct.data[i] = fast.data[i] = uint8_t(i * 13);
    const size_t bytes = size_t(width) * height * 3;
    if (!ReferenceDrawing(reference, in)) __builtin_trap();
    in.shortcuts = false;
    in.bands = 1;
    if (!direct.Render(in)) __builtin_trap();
    if (std::memcmp(reference.data, direct.data, bytes) != 0) __builtin_trap();
    in.shortcuts = true;
    in.bands = bands;
    if (!fast.Render(in)) __builtin_trap();
    if (std::memcmp(direct.data, fast.data, bytes) != 0) __builtin_trap();
    return 0;
}
