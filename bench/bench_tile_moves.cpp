// The tile moves and the blend on 1000 x 1000-tile designs (4000 x 4000 cells, 16 M): the block
// copy of the whole design, straight and mirrored, against a memcpy of its 16 MB; resampling to
// 2000 x 2000 and to 500 x 500 tiles against a memcpy of the target's bytes; each shift by one
// tile (4 cells) against a memmove of the same bytes; the blend of the whole design (3 colours,
// 10 steps) against one pass of new texture values over every tile. Aims: the straight copy
// under 2x, the mirrored ones, both resamplings and the blend under 3x, the shifts under 1.5x.
#include "bench_support.h"
#include "model/regions/blend.h"
#include "model/raster/numeric.h"
#include "model/regions/recolour.h"
#include "model/palette/texture_values.h"
#include "model/regions/tile_moves.h"
#include "model/raster/tile_raster.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kTiles = 1000;

// Patches of a few colours cut into diagonal halves where they meet along a diagonal, as the
// triangle command leaves a design, and a sprinkling of quarters and triangles with pieces left
// out: about 10 % divided tiles, so the mirror remaps real records.
CTileRaster MakeDesign(int columns, int rows) {
    CTileRaster design;
    design.Create(0, 4 * columns, 4 * rows);
    design.FillBytes(0);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const uint8_t colour =
                uint8_t(((c / 3) + (r / 3)) % 4 + ((c * 7 + r * 13) % 29 == 0 ? 5 : 0));
            design.SetTile(c, r, TileRecord::WholeTile(colour));
            if ((c * 5 + r * 3) % 23 == 0)
                design.SetTile(c, r, (c + r) % 13, 5 + (c + r) % 2, colour, colour + 1, 2, 3, 1, 2,
                               3, 0);
        }
    }
    GenerateTriangles(design);
    return design;
}

const CTileRaster& Source() {
    static const CTileRaster design = MakeDesign(kTiles, kTiles);
    return design;
}

CTileRaster& Scratch(int columns, int rows) {
    static CTileRaster scratch;
    if (scratch.width != 4 * columns || scratch.height != 4 * rows || !scratch.data) {
        scratch.Free();
        scratch.Create(0, 4 * columns, 4 * rows);
    }
    return scratch;
}

void BM_BlitTiles(benchmark::State& state) {
    const CTileRaster& source = Source();
    CTileRaster& target = Scratch(kTiles, kTiles);
    const TileMirror mode = TileMirror(state.range(0));
    MeasureAgainstBaseline(
        state, [&] { BlitTiles(source, target, 0, 0, kTiles, kTiles, 0, 0, kTiles, kTiles, mode); },
        [&] { std::memcpy(target.data, source.data, size_t(source.count)); });
    state.SetItemsProcessed(state.iterations() * int64_t(kTiles) * kTiles);
    int divided = 0;
    for (int c = 0; c < kTiles; ++c) {
        for (int r = 0; r < kTiles; ++r) {
            TileRecord t;
            source.GetTile(c, r, t);
            divided += t.division != 0;
        }
    }
    state.counters["divided_share"] = double(divided) / (double(kTiles) * kTiles);
}

void BM_ResampleFrom(benchmark::State& state) {
    const CTileRaster& source = Source();
    const int tiles = int(state.range(0));
    CTileRaster& target = Scratch(tiles, tiles);
    static std::vector<uint8_t> copy;
    copy.resize(size_t(target.count));
    const double factor = double(tiles) / kTiles;
    MeasureAgainstBaseline(
        state, [&] { ResampleFrom(target, source, tiles, tiles, factor, 0); },
        [&] { std::memcpy(target.data, copy.data(), copy.size()); });
    state.SetItemsProcessed(state.iterations() * int64_t(tiles) * tiles);
}

template <void (*Shift)(CTileRaster&, int)>
void BM_Shift(benchmark::State& state) {
    CTileRaster& raster = Scratch(kTiles, kTiles);
    Source().CopyCellsTo(raster);
    const bool rows = Shift == DropLeadingRows || Shift == InsertLeadingRows;
    const size_t offset = rows ? size_t(4) * size_t(raster.width) : 4;
    const size_t bytes = size_t(raster.count) - offset;
    MeasureAgainstBaseline(
        state, [&] { Shift(raster, 4); },
        [&] { std::memmove(raster.data, raster.data + offset, bytes); });
    state.SetBytesProcessed(state.iterations() * int64_t(raster.count));
}

void BM_BlendRegion(benchmark::State& state) {
    static CTileRaster design = MakeDesign(kTiles, kTiles);
    static CTileRaster textured = MakeDesign(kTiles, kTiles);
    static PieceMap map;
    if (!map.colours.data) {
        map.Create(kTiles, kTiles);
        ExpandToPieceMap(design, map, kTiles, kTiles);
        map.marks.FillBytes(1);  // the whole design
    }
    static BlendSelection selected{};
    static BlendPercentages percent{};
    for (int j = 0; j < 10; ++j) {
        selected[3] = selected[8] = selected[12] = 1;
        percent[size_t(j)][3] = 100 - 10 * j;
        percent[size_t(j)][8] = 5 * j;
        percent[size_t(j)][12] = 5 * j;
    }
    BlendRecipe recipe;
    recipe.firstBlendColour = 20;
    recipe.steps = 10;
    recipe.selected = &selected;
    recipe.percentages = &percent;
    recipe.paletteKind = PaletteKind::Textured10;
    RandomState random{11, 12};
    MeasureAgainstBaseline(
        state, [&] { BlendRegion(design, map, kTiles, kTiles, recipe, random); },
        [&] {
            for (int c = 0; c < kTiles; ++c)
                for (int r = 0; r < kTiles; ++r)
                    RandomizeTileTextures(textured, c, r, random, PaletteKind::Textured10);
        });
    state.SetItemsProcessed(state.iterations() * int64_t(kTiles) * kTiles);
}

BENCHMARK(BM_BlitTiles)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleFrom)->Arg(2000)->Arg(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shift<DropLeadingRows>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shift<DropLeadingColumns>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shift<InsertLeadingRows>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shift<InsertLeadingColumns>)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendRegion)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
