// The renderer on a 1920 x 1080 screen buffer of a 1000 x 1000-tile design, every pattern at
// tile sizes 4, 10 and 32, joints on, textures off, symbols off and on; each against a
// one-thread memset of the same buffer (x_baseline). Drawn as the program draws (bands of rows on
// the processor's cores, bands:0) and, with bands:1, by one thread alone. Also: a drawing that
// follows an idle pause (the pool's threads asleep), an empty job of the pool, FillRgb of the
// buffer, and the hit test, each against the same memset; and the bands on every core against
// one thread (the scaling of the drawing over the cores); and the symbols shown against the
// same drawing without them.
#include "bench_support.h"
#include "model/parallel/parallel.h"
#include "model/patterns/pattern_edges.h"
#include "model/patterns/pattern_masks.h"
#include "model/render/render.h"
#include "model/raster/tile_raster.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kTiles = 1000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Setup {
    CTileRaster design;
    CTileRaster screen;
    CTileRaster setA[kPatternMaskSlots];
    CTileRaster setB[kPatternMaskSlots];
    std::vector<CTileRaster> symbols = std::vector<CTileRaster>(7 * 256);
    PaletteTable palette{};
    int32_t inks[256];

    Setup() {
        design.Create(0, 4 * kTiles, 4 * kTiles);
        design.FillBytes(0);
        // Mostly whole tiles, one in eight divided.
        for (int r = 0; r < kTiles; ++r)
            for (int c = 0; c < kTiles; ++c) {
                const int colour = (c * 7 + r * 13) % 200;
                const int division = (c + r) % 8 == 0 ? 1 + (c % 6) : 0;
                design.SetTile(c, r, 0, division, colour, colour + 1, colour + 2, colour + 3, 0, 0,
                               0, 0);
            }
        screen.Create(1, kWidth, kHeight);
        for (int k = 0; k < 256; ++k) {
            palette[k] = {uint8_t(k), uint8_t(255 - k), uint8_t(k * 3), 0};
            inks[k] = k % 2 ? -6 : -7;
        }
    }
    void Prepare(int pattern, int s) {
        PreparePatternMasks(setA, setB, pattern, s, 160, 2500);
        for (int d = 0; d < 7; ++d)
            for (int k = 0; k < 256; ++k) {
                CTileRaster& image = symbols[d * 256 + k];
                image.Free();
                image.Create(0, s, s);
                image.FillBytes(0);
                for (int y = s / 4; y < s / 2; ++y)
                    for (int x = s / 4; x < s / 2; ++x) image.SetByte(x, y, 1);
            }
    }
    RenderInputs Inputs(int pattern, int s, bool symbolsOn) {
        RenderInputs in;
        in.symbolDisplay = symbolsOn ? SymbolDisplay::ColoursAndSymbols : SymbolDisplay::Colours;
        in.design = &design;
        in.tileSize = s;
        in.jointsShown = true;
        in.columns = kTiles;
        in.rows = kTiles;
        in.firstColumn = 10;
        in.firstRow = 10;
        in.pattern = PavingPattern(pattern);
        in.symbolImages = symbols.data();
        in.maskA = &setA[pattern];
        in.maskB = &setB[pattern];
        in.symbolInks = inks;
        in.designColours = &palette;
        in.tileColours = &palette;
        return in;
    }
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

// The plain baseline: one thread writing every byte of the screen buffer.
void ScreenMemset(Setup& setup) {
    std::memset(setup.screen.data, 200, setup.screen.ByteCount());
}

void BM_Render(benchmark::State& state) {
    Setup& setup = Shared();
    const int pattern = int(state.range(0));
    const int s = int(state.range(1));
    const bool symbolsOn = state.range(2) != 0;
    setup.Prepare(pattern, s);
    RenderInputs in = setup.Inputs(pattern, s, symbolsOn);
    in.bands = int(state.range(3));
    MeasureAgainstBaseline(
        state, [&] { setup.screen.Render(in); }, [&] { ScreenMemset(setup); });
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// The symbols shown (the colours and symbols display) against the same drawing without them
// (x_baseline), at tile size 10, as the program draws (bands:0) and by one thread (bands:1).
void BM_SymbolsShown(benchmark::State& state) {
    Setup& setup = Shared();
    const int pattern = int(state.range(0));
    setup.Prepare(pattern, 10);
    RenderInputs with = setup.Inputs(pattern, 10, true);
    RenderInputs without = setup.Inputs(pattern, 10, false);
    with.bands = without.bands = int(state.range(1));
    MeasureAgainstBaseline(
        state, [&] { setup.screen.Render(with); }, [&] { setup.screen.Render(without); });
    state.SetItemsProcessed(state.iterations() * int64_t(kWidth) * kHeight);
}

// A drawing 20 ms after the last one, as when the user pauses: the pool's threads have gone to
// sleep and must be woken.
void BM_RenderAfterPause(benchmark::State& state) {
    Setup& setup = Shared();
    const int pattern = int(state.range(0));
    setup.Prepare(pattern, 10);
    RenderInputs in = setup.Inputs(pattern, 10, false);
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto t0 = Clock::now();
        setup.screen.Render(in);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        ScreenMemset(setup);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(o);
    }
    state.counters["x_baseline"] = baselineSeconds > 0 ? oursSeconds / baselineSeconds : 0;
}

// The drawing in bands on every core against the same drawing by one thread, both in every
// iteration: "speedup" is how many times faster the bands draw, "x_target" that speedup over
// 0.6 x the pool's threads (1 or more: the bands scale as they should). The one-thread drawing
// outlasts the pool's watch, so its threads are asleep after it; an untimed drawing in bands
// wakes them first, as the drawing that follows a pause is BM_RenderAfterPause's to measure.
void BM_RenderScaling(benchmark::State& state) {
    Setup& setup = Shared();
    const int pattern = int(state.range(0));
    setup.Prepare(pattern, 10);
    RenderInputs bands = setup.Inputs(pattern, 10, false);
    RenderInputs one = bands;
    one.bands = 1;
    const auto drawBands = [&] { setup.screen.Render(bands); };
    MeasureAgainstBaseline(
        state, drawBands, [&] { setup.screen.Render(one); }, drawBands);
    const double ratio = state.counters["x_baseline"];
    const double speedup = ratio > 0 ? 1 / ratio : 0;
    state.counters["speedup"] = speedup;
    state.counters["x_target"] = speedup / (0.6 * ParallelThreads());
}

// An empty job of eight items on the pool: what handing out items and ending a job costs. Each
// iteration also writes the untimed memset, a thousand times longer than the job: a fixed count
// of iterations, as the library would ask for millions to fill its time with the job alone.
void BM_EmptyJob(benchmark::State& state) {
    Setup& setup = Shared();
    const std::function<void(int)> nothing = [](int) {};
    MeasureAgainstBaseline(
        state, [&] { RunInParallel(8, nothing); }, [&] { ScreenMemset(setup); });
}

void BM_FillRgb(benchmark::State& state) {
    Setup& setup = Shared();
    MeasureAgainstBaseline(
        state,
        [&] {
            setup.screen.FillRgb({200, 201, 202});
        },
        [&] { ScreenMemset(setup); });
    state.SetBytesProcessed(state.iterations() * int64_t(setup.screen.ByteCount()));
}

// The hit test follows the probe's tile only: microseconds against the memset's fraction of a
// millisecond, so it too runs a fixed count of iterations.
void BM_Locate(benchmark::State& state) {
    Setup& setup = Shared();
    const int pattern = int(state.range(0));
    const int s = int(state.range(1));
    setup.Prepare(pattern, s);
    RenderInputs in = setup.Inputs(pattern, s, false);
    setup.screen.Render(in);
    LocateResult result;
    in.locate = true;
    in.quarterKind = 5;
    in.probeX = kWidth / 2 + 3;
    in.probeY = kHeight / 2 + 1;
    in.located = &result;
    MeasureAgainstBaseline(
        state, [&] { setup.screen.Render(in); }, [&] { ScreenMemset(setup); });
}

void RenderArguments(benchmark::internal::Benchmark* b) {
    for (int bands : {0, 1}) {
        for (int pattern = 0; pattern < kPavingPatternCount; ++pattern)
            for (int s : {4, 10, 32}) b->Args({pattern, s, 0, bands});
        for (int pattern = 0; pattern < kPavingPatternCount; ++pattern)
            b->Args({pattern, 10, 1, bands});
    }
}

BENCHMARK(BM_Render)
    ->Apply(RenderArguments)
    ->ArgNames({"pattern", "s", "symbols", "bands"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolsShown)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kPavingPatternCount - 1, 1), {0, 1}})
    ->ArgNames({"pattern", "bands"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAfterPause)
    ->DenseRange(0, kPavingPatternCount - 1, 3)
    ->ArgNames({"pattern"})
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderScaling)
    ->DenseRange(0, kPavingPatternCount - 1)
    ->ArgNames({"pattern"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyJob)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillRgb)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {10}})
    ->ArgNames({"pattern", "s"})
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
