// Runs a piece of our code and a plain baseline (memset, memcpy, ...) over the same bytes in
// every iteration, reports our time as the benchmark's time and the ratio to the baseline as
// the counter "x_baseline". An optional untimed step runs between the two (to undo what the
// baseline leaves behind that ours should not pay for).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

template <typename Ours, typename Baseline, typename Between = void (*)()>
void MeasureAgainstBaseline(
    benchmark::State& state, Ours&& ours, Baseline&& baseline, Between&& between = [] {}) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        baseline();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        between();
        benchmark::ClobberMemory();
        const auto t1b = Clock::now();
        ours();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t2 - t1b).count();
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        state.SetIterationTime(o);
    }
    state.counters["x_baseline"] = baselineSeconds > 0 ? oursSeconds / baselineSeconds : 0;
}
