// The renderer against the reference drawing (tests/support) and its shortcuts against its
// pixel-by-pixel drawing, on designs of arbitrary tile bytes: all draw the same bytes over the
// same starting buffer, whatever the design holds.
//
// Header bytes:
//   0 columns - 1, 1 rows (1 + the byte modulo 32), 2 tile size (1 + the byte modulo 64),
//   3 pattern, 4 symbol display,
//   5 flags: 1 joints, 2 seam joints, 4 and 16 (two bits each, modulo 3) the first visible
//     column and row, 64 textures, 128 a wide screen,
//   6 screen width: 1 + the byte modulo 96, or for a wide screen 768 + 4 x the byte (wide
//     enough for the shortcuts' line patterns, 2048 bytes and more, to repeat along a row),
//   7 screen height: 1 + the byte modulo 64, or for a wide screen modulo 16,
//   8 bands of rows (1 + the byte modulo 8) and the palette kind ((byte / 8) modulo 4).
// The rest fills the design cells, repeated (texture values and the cells outside the records
// included). The screen is small, so that an input is quick; the seeds hold wide screens over
// wide designs, as the program draws them.
//
// Each input is drawn on the fuzzer's thread alone, bands one after the other (the pool is made
// without workers), and what does not depend on the input (symbol images, texture tiles and
// pattern masks of every tile size, palettes) is made once per process, before the first input.
#include "model/parallel.h"
#include "model/pattern_masks.h"
#include "model/render.h"
#include "model/tile_raster.h"
#include "support/fixture_reference_drawing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

constexpr int kMaxTileSize = 64;
constexpr int kHeaderBytes = 9;

struct Palettes {
    PaletteTable colours{};
    int32_t inks[256];
    bool named[256];
    Palettes() {
        for (int k = 0; k < 256; ++k) {
            colours[k] = {uint8_t(k * 37), uint8_t(255 - k), uint8_t(k * 11), 0};
            inks[k] = k % 3 == 0 ? -6 : k % 3 == 1 ? -7 : -4;
            named[k] = k % 2 == 0;  // textures named for every other colour
        }
        colours[1] = {254, 254, 254, 0};  // the Scales1 ground
    }
};

// What a drawing at one tile size borrows: symbol images for the first colours, and texture
// tiles with pixels of their own for the first 160 (the others are not loaded), every seventh
// left unloaded too, every fifth a pixel short and the ones after them two pixels larger.
struct TileSizeImages {
    std::vector<CTileRaster> symbols = std::vector<CTileRaster>(7 * 256);
    std::vector<CTileRaster> textures = std::vector<CTileRaster>(1024);
    explicit TileSizeImages(int s) {
        for (int d = 0; d < 7; ++d)
            for (int k = d; k < 48; k += 3) {
                CTileRaster& image = symbols[size_t(d) * 256 + k];
                image.Create(0, s, s);
                for (int i = 0; i < image.count; ++i) image.data[i] = uint8_t((i * 7 + k) % 5 == 0);
            }
        for (int k = 0; k < 160; ++k) {
            if (k % 7 == 3) continue;
            const int side = k % 5 == 0 && s > 1 ? s - 1 : k % 5 == 1 ? s + 2 : s;
            CTileRaster& tile = textures[size_t(k)];
            tile.Create(1, side, side);
            for (int i = 0; i < tile.count * 3; ++i) tile.data[i] = uint8_t(i * 5 + k);
        }
    }
};

struct PatternMasks {
    CTileRaster setA[kPatternMaskSlots];
    CTileRaster setB[kPatternMaskSlots];
};

// Everything of the drawings that the input does not choose, for every tile size and pattern:
// made before the first input, so that none of them pays for it.
struct Borrowed {
    Palettes palettes;
    std::vector<std::unique_ptr<TileSizeImages>> images;
    std::vector<std::unique_ptr<PatternMasks>> masks;
    Borrowed() {
        for (int s = 1; s <= kMaxTileSize; ++s) {
            images.push_back(std::make_unique<TileSizeImages>(s));
            for (int pattern = 0; pattern < kPavingPatternCount; ++pattern) {
                auto& slot = masks.emplace_back(std::make_unique<PatternMasks>());
                PreparePatternMasks(slot->setA, slot->setB, pattern, s, 160, 2500);
            }
        }
    }
    const TileSizeImages& ImagesFor(int s) const { return *images[size_t(s - 1)]; }
    const PatternMasks& MasksFor(int pattern, int s) const {
        return *masks[size_t((s - 1) * kPavingPatternCount + pattern)];
    }
};

const Borrowed& Shared() {
    static const Borrowed borrowed;
    return borrowed;
}

// Traps unless the two drawings hold the same bytes, after naming the first pixel that differs.
void SameOrTrap(const CTileRaster& a, const CTileRaster& b, const char* aName, const char* bName) {
    const size_t bytes = a.ByteCount();
    if (std::memcmp(a.data, b.data, bytes) == 0) return;
    size_t i = 0;
    while (i + 3 < bytes && std::memcmp(a.data + i, b.data + i, 3) == 0) i += 3;
    std::fprintf(
        stderr, "fuzz_render: pixel (%d, %d) of %d x %d is %d %d %d in %s, %d %d %d in %s\n",
        int(i / 3 % size_t(a.width)), int(i / 3 / size_t(a.width)), a.width, a.height, a.data[i],
        a.data[i + 1], a.data[i + 2], aName, b.data[i], b.data[i + 1], b.data[i + 2], bName);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
#ifdef __linux__
    // The pool takes as many threads as the process may use cores when it is made: made while
    // the process is held to one core, it has no worker, and every drawing runs its bands on
    // the caller's thread, one after the other.
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
        ParallelThreads();
        sched_setaffinity(0, sizeof all, &all);
    }
#endif
    if (ParallelThreads() != 1) std::fprintf(stderr, "fuzz_render: drawing on several threads\n");
    Shared();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    const int columns = 1 + data[0];
    const int rows = 1 + data[1] % 32;
    const int s = 1 + data[2] % kMaxTileSize;
    const int pattern = data[3] % kPavingPatternCount;
    const SymbolDisplay display = SymbolDisplay(data[4] % 3);
    const uint8_t flags = data[5];
    const bool wide = (flags & 0x80) != 0;
    const int width = wide ? 768 + 4 * data[6] : 1 + data[6] % 96;
    const int height = 1 + data[7] % (wide ? 16 : 64);
    const int bands = 1 + data[8] % 8;
    const PaletteKind kind = PaletteKind(data[8] / 8 % 4);
    data += kHeaderBytes;
    size -= kHeaderBytes;

    CTileRaster design;
    if (!design.Create(0, 4 * columns, 4 * rows)) return 0;
    for (int i = 0; i < design.count; ++i) design.data[i] = size ? data[size_t(i) % size] : 0;

    const Palettes& palettes = Shared().palettes;
    const TileSizeImages& images = Shared().ImagesFor(s);
    const PatternMasks& masks = Shared().MasksFor(pattern, s);

    RenderInputs in;
    in.symbolDisplay = display;
    in.design = &design;
    in.tileSize = s;
    in.jointsShown = (flags & 1) != 0;
    in.seamJoints = (flags & 2) != 0;
    in.columns = columns;
    in.rows = rows;
    in.firstColumn = (flags >> 2) % 4 % 3;
    in.firstRow = (flags >> 4) % 4 % 3;
    in.pattern = PavingPattern(pattern);
    in.symbolImages = images.symbols.data();
    in.maskA = &masks.setA[pattern];
    in.maskB = &masks.setB[pattern];
    in.symbolInks = palettes.inks;
    in.designColours = &palettes.colours;
    in.tileColours = &palettes.colours;
    in.colours.defaultInk = {10, 200, 30};
    in.texturesShown = (flags & 0x40) != 0;
    in.textureTiles = images.textures.data();
    in.textureTileCount = int(images.textures.size());
    in.textureNamed = palettes.named;
    in.paletteKind = kind;

    CTileRaster reference, direct, fast;
    if (!reference.Create(1, width, height) || !direct.Create(1, width, height) ||
        !fast.Create(1, width, height))
        return 0;
    for (int i = 0; i < direct.count * 3; ++i)
        reference.data[i] = direct.data[i] = fast.data[i] = uint8_t(i * 13);
    if (!ReferenceDrawing(reference, in)) __builtin_trap();
    in.shortcuts = false;
    in.bands = 1;
    if (!direct.Render(in)) __builtin_trap();
    SameOrTrap(reference, direct, "the reference drawing", "the pixel-by-pixel drawing");
    in.shortcuts = true;
    in.bands = bands;
    if (!fast.Render(in)) __builtin_trap();
    SameOrTrap(direct, fast, "the pixel-by-pixel drawing", "the shortcuts");
    return 0;
}
