// The renderer's shortcuts against its pixel-by-pixel drawing on designs of arbitrary tile bytes:
// both draw the same bytes over the same starting buffer, whatever the design holds. Header
// bytes: columns, rows, tile size, pattern, display, flags (joints, seam joints, scroll), extra
// width and the bands of rows the shortcuts draw in, extra height; the rest fills the design
// cells.
#include "model/pattern_masks.h"
#include "model/render.h"
#include "model/tile_raster.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    const int columns = 1 + data[0] % 10;
    const int rows = 1 + data[1] % 8;
    const int s = 1 + data[2] % 20;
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
        for (int k = d; k < 256; k += 3) {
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

    CTileRaster direct, fast;
    if (!direct.Create(1, width, height) || !fast.Create(1, width, height)) return 0;
    for (int i = 0; i < direct.count * 3; ++i) direct.data[i] = fast.data[i] = uint8_t(i * 13);
    in.shortcuts = false;
    in.bands = 1;
    direct.Render(in);
    in.shortcuts = true;
    in.bands = bands;
    fast.Render(in);
    if (std::memcmp(direct.data, fast.data, size_t(width) * height * 3) != 0) __builtin_trap();
    return 0;
}
