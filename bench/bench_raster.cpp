// Fills, copies and the design build of the tile raster on a 2000 x 2000-tile design
// (8000 x 8000 cells, 64 MB), each against memset / memcpy of the same bytes.
#include "bench_support.h"
#include "model/raster/tile_raster.h"

#include <cstring>

namespace {

constexpr int kTiles = 2000;

// Built on the first call and shared by all three benchmarks: 4 x 2000 = 8000 cells a side, so
// count is 64,000,000 and the bytes-processed figures below count 64 MB per pass.
CTileRaster& Design() {
    static CTileRaster design = [] {
        CTileRaster r;
        r.Create(0, 4 * kTiles, 4 * kTiles);
        r.FillBytes(0);
        return r;
    }();
    return design;
}

void BM_FillBytes(benchmark::State& state) {
    CTileRaster& design = Design();
    MeasureAgainstBaseline(
        state, [&] { design.FillBytes(7); },
        [&] { std::memset(design.data, 3, size_t(design.count)); });
    state.SetBytesProcessed(state.iterations() * int64_t(design.count));
}

void BM_CopyCellsTo(benchmark::State& state) {
    CTileRaster& design = Design();
    static CTileRaster target;
    // The target is allocated only on the first run, at the design's size, so the memcpy of
    // design.count bytes stays within it on every later run.
    if (!target.data) target.Create(0, design.width, design.height);
    MeasureAgainstBaseline(
        state, [&] { design.CopyCellsTo(target); },
        [&] { std::memcpy(target.data, design.data, size_t(design.count)); });
    state.SetBytesProcessed(state.iterations() * int64_t(design.count));
}

void BM_BuildFromIndexRaster(benchmark::State& state) {
    CTileRaster& design = Design();
    static CTileRaster index;
    if (!index.data) {
        index.Create(0, kTiles, kTiles);
        // Truncating i * 31 to a byte gives a varied index pattern, for example i = 9 gives 279 -
        // 256 = 23.
        for (int i = 0; i < index.count; ++i) index.data[i] = uint8_t(i * 31);
    }
    MeasureAgainstBaseline(
        state, [&] { design.BuildFromIndexRaster(index); },
        [&] { std::memset(design.data, 0, size_t(design.count)); });
    state.SetBytesProcessed(state.iterations() * int64_t(design.count));
}

BENCHMARK(BM_FillBytes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCellsTo)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFromIndexRaster)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
