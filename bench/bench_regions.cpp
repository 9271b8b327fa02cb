// The region tools on a 1000 x 1000-tile design (a piece map of 4000 x 4000 cells, 16 M): the
// flood that marks a region, against one ReplaceByte pass over the same map; GrowRegion over
// the cells of a raster against a memset of as many cells. The design-wide rewrites on square
// designs of 0.5, 2 and 8 megatiles (the last the largest design, 2896 x 2896 tiles): the
// smoothing and the diagonal halves, per tile, against a copy of the design, as the program
// walks them (along the rows) and in their plain column-by-column form; and the random texture
// values of every tile (what the colour reduction draws), against a memset of the design's cells.
#include "bench_support.h"
#include "model/raster/numeric.h"
#include "model/regions/piece_map.h"
#include "model/regions/recolour.h"
#include "model/regions/region_fill.h"
#include "model/palette/texture_values.h"
#include "model/raster/tile_raster.h"

#include <cstring>

namespace {

constexpr int kTiles = 1000;

CTileRaster MakeDesign(int (*colourOf)(int column, int row), int tiles = kTiles) {
    CTileRaster design;
    design.Create(0, 4 * tiles, 4 * tiles);
    design.FillBytes(0);
    for (int r = 0; r < tiles; ++r)
        for (int c = 0; c < tiles; ++c)
            design.SetTile(c, r, TileRecord::WholeTile(uint8_t(colourOf(c, r))));
    return design;
}

// Rows of colour 1 joined at alternate ends through rows of colour 2: one region snaking
// through half the map.
int Serpentine(int c, int r) {
    if (r % 2 == 0) return 1;
    const bool joinRight = r % 4 == 1;
    return c == (joinRight ? kTiles - 1 : 0) ? 1 : 2;
}

// Patches of a few colours, with diagonal steps for the triangles to find.
int Patches(int c, int r) {
    return ((c / 3) + (r / 3)) % 4 + ((c * 7 + r * 13) % 29 == 0 ? 5 : 0);
}

PieceMap& MapOf(const CTileRaster& design, PieceMap& map) {
    map.Create(kTiles, kTiles);
    ExpandToPieceMap(design, map, kTiles, kTiles);
    return map;
}

void FloodAgainstReplaceByte(benchmark::State& state, PieceMap& map) {
    const uint8_t colour = map.Colour(0, 0);
    MeasureAgainstBaseline(
        state,
        [&] {
            map.ClearMarks();
            MarkRegion(map, 0, 0);
        },
        [&] { map.colours.ReplaceByte(colour, colour); });
    state.SetItemsProcessed(state.iterations() * int64_t(map.colours.count));
}

void BM_GrowRegionFullMap(benchmark::State& state) {
    static PieceMap map;
    if (!map.colours.data) MapOf(MakeDesign([](int, int) { return 1; }), map);
    FloodAgainstReplaceByte(state, map);
}

void BM_GrowRegionSerpentine(benchmark::State& state) {
    static PieceMap map;
    if (!map.colours.data) MapOf(MakeDesign(Serpentine), map);
    FloodAgainstReplaceByte(state, map);
}

// GrowRegion on the cells of a raster: the value of the corner cell spreading over its region,
// which holds every cell of the map (full) or the serpentine's half of it, against a memset of
// as many cells elsewhere. The region takes the other of values 1 and 2 in each pass, so each
// pass fills it whole and none needs the raster put back.
void GrowRegionAgainstMemset(benchmark::State& state, int (*valueOf)(int column, int row)) {
    static CTileRaster raster;
    static CTileRaster other;
    raster.Free();
    raster.Create(0, 4 * kTiles, 4 * kTiles);
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x)
            raster.data[size_t(y) * raster.width + x] = uint8_t(valueOf(x / 4, y / 4) == 1 ? 1 : 3);
    if (!other.data) other.Create(0, raster.width, raster.height);
    MeasureAgainstBaseline(
        state,
        [&] {
            const uint8_t region = raster.data[0];
            const uint8_t next = region == 1 ? 2 : 1;
            raster.data[0] = next;
            GrowRegion(raster, next, region);
        },
        [&] { std::memset(other.data, 7, size_t(other.count)); });
    state.SetItemsProcessed(state.iterations() * int64_t(raster.count));
}

void BM_GrowRegionCellsFull(benchmark::State& state) {
    GrowRegionAgainstMemset(state, [](int, int) { return 1; });
}

void BM_GrowRegionCellsSerpentine(benchmark::State& state) {
    GrowRegionAgainstMemset(state, Serpentine);
}

// The patch design of side x side tiles, made again when the side changes.
const CTileRaster& PatchDesign(int side) {
    static CTileRaster design;
    if (design.width != 4 * side || !design.data) {
        design.Free();
        design = MakeDesign(Patches, side);
    }
    return design;
}

// A raster of the patch design's size, its cells left as they are between passes.
CTileRaster& ScratchLike(const CTileRaster& source) {
    static CTileRaster scratch;
    if (scratch.width != source.width || !scratch.data) {
        scratch.Free();
        scratch.Create(0, source.width, source.height);
    }
    return scratch;
}

// The smoothing of the patch design (side in the benchmark's argument) into another raster,
// against a copy of the design into that raster.
template <void (*Smooth)(const CTileRaster&, CTileRaster&, int, int, int)>
void BM_Smooth(benchmark::State& state) {
    const int side = int(state.range(0));
    const CTileRaster& source = PatchDesign(side);
    CTileRaster& target = ScratchLike(source);
    MeasureAgainstBaseline(
        state, [&] { Smooth(source, target, 3, side, side); },
        [&] { std::memcpy(target.data, source.data, size_t(source.count)); });
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

// The diagonal halves of a copy of the patch design; the baseline copy also puts the design
// back before each pass.
template <void (*Cut)(CTileRaster&)>
void BM_Triangles(benchmark::State& state) {
    const int side = int(state.range(0));
    const CTileRaster& source = PatchDesign(side);
    CTileRaster& design = ScratchLike(source);
    MeasureAgainstBaseline(
        state, [&] { Cut(design); },
        [&] { std::memcpy(design.data, source.data, size_t(source.count)); });
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

// New texture values for every tile of the patch design, column by column as the colour
// reduction draws them, of a tile range of 25 variants.
template <void (*Draw)(CTileRaster&, int, int, RandomState&, PaletteKind)>
void BM_Textures(benchmark::State& state) {
    const int side = int(state.range(0));
    const CTileRaster& source = PatchDesign(side);
    CTileRaster& design = ScratchLike(source);
    RandomState random{12345, 67890};
    MeasureAgainstBaseline(
        state, [&] { Draw(design, side, side, random, PaletteKind::Textured25); },
        [&] { std::memset(design.data, 0, size_t(design.count)); });
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

void DesignSides(benchmark::internal::Benchmark* b) {
    b->ArgNames({"side"});
    for (int side : {724, 1448, 2896}) b->Arg(side);
}

BENCHMARK(BM_GrowRegionFullMap)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowRegionSerpentine)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowRegionCellsFull)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowRegionCellsSerpentine)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Smooth<SmoothInto>)
    ->Name("BM_SmoothInto")
    ->Apply(DesignSides)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Smooth<SmoothIntoPlain>)
    ->Name("BM_SmoothIntoPlain")
    ->Apply(DesignSides)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Triangles<GenerateTriangles>)
    ->Name("BM_GenerateTriangles")
    ->Apply(DesignSides)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Triangles<GenerateTrianglesPlain>)
    ->Name("BM_GenerateTrianglesPlain")
    ->Apply(DesignSides)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textures<RandomizeDesignTextures>)
    ->Name("BM_DesignTextures")
    ->Apply(DesignSides)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Textures<RandomizeDesignTexturesPlain>)
    ->Name("BM_DesignTexturesPlain")
    ->Apply(DesignSides)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
