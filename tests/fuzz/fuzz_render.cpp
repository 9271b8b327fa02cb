// The renderer against the reference drawing (tests/support) and its shortcuts against its
// pixel-by-pixel drawing, on designs of arbitrary tile bytes: all draw the same bytes over the
// same starting buffer, whatever the design holds.
//
// Header bytes:
//   0 columns - 1, 1 rows (1 + the byte modulo 32), 2 tile size (1 + the byte modulo 64) and
//   joint width (byte / 64: of 160, 0, 600 or 1500 on tiles of 2500), 3 pattern, 4 symbol
//   display,
//   5 flags: 1 joints, 2 seam joints, 4 and 16 (two bits each, modulo 3) the first visible
//     column and row, 64 textures, 128 a wide screen,
//   6 screen width: 1 + the byte modulo 72, or for a wide screen 768 + the byte (wide enough
//     for the shortcuts' line patterns, 2048 bytes and more, to repeat along a row),
//   7 screen height: 1 + the byte modulo 48, or for a wide screen modulo 12,
//   8 bands of rows (1 + the byte modulo 8) and the palette kind ((byte / 8) modulo 4).
// The rest fills the design cells, repeated (texture values and the cells outside the records
// included). The screen is small, so that an input is quick; the seeds hold every tile size
// with every pattern, and wide screens over wide designs, as the program draws them.
//
// Each input is drawn on the fuzzer's thread alone, bands one after the other (the pool is made
// without workers); its pattern masks are made for it. What the program borrows from elsewhere
// (symbol images and texture tiles of every tile size, palettes) is made once per process,
// before the first input.
#include "model/parallel/parallel.h"
#include "model/patterns/pattern_masks.h"
#include "model/render/render.h"
#include "model/raster/tile_raster.h"
#include "support/fixture_reference_drawing.h"

#include <algorithm>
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
// Joints in length units on tiles of kLengthTileSize: the usual one, none (the thinnest joint),
// broad ones and joints of more than half a tile.
constexpr int kJointWidths[4] = {160, 0, 600, 1500};
constexpr int kLengthTileSize = 2500;
// Screens: up to 72 x 48 pixels, or wide ones of 768 pixels and more, up to 12 rows high.
constexpr int kNarrowWidth = 72;
constexpr int kWideWidth = 768;
constexpr int kMaxScreenHeight = 48;
constexpr int kWideHeight = 12;

struct Palettes {
    PaletteTable colours{};
    int32_t inks[256];
    bool named[256];
    Palettes() {
        for (int k = 0; k < 256; ++k) {
            colours[k] = {uint8_t(k * 37), uint8_t(255 - k), uint8_t(k * 11), 0};
            inks[k] = k % 3 == 0 ? -6 : k % 3 == 1 ? -7 : -4;
            // Textures are named for every other colour of the first 64: past 40 (Textured1) or
            // fewer (the other kinds), a named colour finds no tile and keeps its own colour.
            named[k] = k % 2 == 0 && k < 64;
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

// Everything of the drawings that neither the input nor the program's settings choose, for
// every tile size: made before the first input, so that none of them pays for it.
struct Borrowed {
    Palettes palettes;
    std::vector<std::unique_ptr<TileSizeImages>> images;
    Borrowed() {
        for (int s = 1; s <= kMaxTileSize; ++s)
            images.push_back(std::make_unique<TileSizeImages>(s));
    }
    const TileSizeImages& ImagesFor(int s) const { return *images[size_t(s - 1)]; }
};

const Borrowed& Shared() {
    static const Borrowed borrowed;
    return borrowed;
}

// Traps unless narrow holds the bytes of the left part of wide (as wide as narrow, as high),
// after naming the first pixel that differs.
void SameOrTrap(const CTileRaster& narrow, const CTileRaster& wide, const char* narrowName,
                const char* wideName) {
    const size_t rowBytes = size_t(narrow.width) * 3;
    for (int y = 0; y < narrow.height; ++y) {
        const uint8_t* a = narrow.data + rowBytes * size_t(y);
        const uint8_t* b = wide.data + size_t(wide.width) * 3 * size_t(y);
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        int x = 0;
        while (std::memcmp(a + 3 * x, b + 3 * x, 3) == 0) ++x;
        std::fprintf(stderr,
                     "fuzz_render: pixel (%d, %d) of %d x %d is %d %d %d in %s, %d %d %d in %s\n",
                     x, y, wide.width, wide.height, a[3 * x], a[3 * x + 1], a[3 * x + 2],
                     narrowName, b[3 * x], b[3 * x + 1], b[3 * x + 2], wideName);
        __builtin_trap();
    }
}

// dst[i] = data[i % size] for the n bytes of dst (zeros without data): the input repeated.
void Repeat(const uint8_t* data, size_t size, uint8_t* dst, size_t n) {
    if (n == 0) return;
    if (size == 0) {
        std::memset(dst, 0, n);
        return;
    }
    size_t filled = std::min(size, n);
    std::memcpy(dst, data, filled);
    // Doubling keeps the filled part a whole number of repeats.
    while (filled < n) {
        const size_t chunk = std::min(filled, n - filled);
        std::memcpy(dst + filled, dst, chunk);
        filled += chunk;
    }
}

// What every drawing starts over: byte i of a screen `screenWidth` pixels wide holds i x 13,
// so that kept pixels show. A narrower raster takes the left part of each row.
void PreFill(CTileRaster& out, int screenWidth) {
    static const std::vector<uint8_t> pattern = [] {
        std::vector<uint8_t> bytes(size_t(kWideWidth + 255) * kMaxScreenHeight * 3);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 13);
        return bytes;
    }();
    const size_t rowBytes = size_t(out.width) * 3;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.data + rowBytes * size_t(y),
                    pattern.data() + size_t(screenWidth) * 3 * size_t(y), rowBytes);
}

}  // namespace

// Every input allocates its design and drawings afresh, so that the address sanitizer sees any
// access past them; with its default quarantine of 256 MB each lands on cold pages, which costs
// more than the drawings. A smaller one reuses warm memory and still holds every block freed
// during the last few inputs.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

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
    const int jointWidth = kJointWidths[data[2] / kMaxTileSize];
    const int pattern = data[3] % kPavingPatternCount;
    const SymbolDisplay display = SymbolDisplay(data[4] % 3);
    const uint8_t flags = data[5];
    const bool wide = (flags & 0x80) != 0;
    const int width = wide ? kWideWidth + data[6] : 1 + data[6] % kNarrowWidth;
    const int height = 1 + data[7] % (wide ? kWideHeight : kMaxScreenHeight);
    const int bands = 1 + data[8] % 8;
    const PaletteKind kind = PaletteKind(data[8] / 8 % 4);
    data += kHeaderBytes;
    size -= kHeaderBytes;

    CTileRaster design;
    if (!design.Create(0, 4 * columns, 4 * rows)) return 0;
    Repeat(data, size, design.data, design.ByteCount());

    const Palettes& palettes = Shared().palettes;
    const TileSizeImages& images = Shared().ImagesFor(s);
    // The masks are made for each input, as the program makes them when the tile size, the
    // pattern or the joint width changes.
    CTileRaster setA[kPatternMaskSlots];
    CTileRaster setB[kPatternMaskSlots];
    if (!PreparePatternMasks(setA, setB, pattern, s, jointWidth, kLengthTileSize)) __builtin_trap();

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
    in.maskA = &setA[pattern];
    in.maskB = &setB[pattern];
    in.symbolInks = palettes.inks;
    in.designColours = &palettes.colours;
    in.tileColours = &palettes.colours;
    in.colours.defaultInk = {10, 200, 30};
    in.texturesShown = (flags & 0x40) != 0;
    in.textureTiles = images.textures.data();
    in.textureTileCount = int(images.textures.size());
    in.textureNamed = palettes.named;
    in.paletteKind = kind;

    // The reference decides every pixel from its column alone, so a wide screen's reference
    // is drawn for its left part only, which the pixel-by-pixel drawing must match; that
    // drawing is held against the shortcuts over the whole width.
    const int referenceWidth = std::min(width, kNarrowWidth);
    CTileRaster reference, direct, fast;
    if (!reference.Create(1, referenceWidth, height) || !direct.Create(1, width, height) ||
        !fast.Create(1, width, height))
        return 0;
    PreFill(direct, width);
    PreFill(fast, width);
    PreFill(reference, width);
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
