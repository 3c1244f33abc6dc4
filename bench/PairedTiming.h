// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An operation timed against its floor as interleaved pairs: operation, floor,
// operation, floor ... On a shared disk one run of either swings widely; the
// two runs of a pair see the same load, so the median of the pairs' ratios is
// the steady figure. The benchmark reports that ratio and the medians of both
// times as the counters "ratio", "op_ms" and "floor_ms".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace paired {

inline constexpr int kPairs = 7;

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs one pair untimed to warm the caches, then `pairs` timed pairs. Each of
// `op` and `floor` returns false on failure, which ends the benchmark with an
// error. Register the benchmark with Pairs() below.
template <class Op, class Floor>
void run(benchmark::State& state, Op op, Floor floor, int pairs = kPairs) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (auto _ : state) {
        if (!op() || !floor()) {
            state.SkipWithError("the warm-up pair failed");
            return;
        }
        std::vector<double> opTimes, floorTimes, ratios;
        for (int i = 0; i < pairs; ++i) {
            const Clock::time_point start = Clock::now();
            const bool opDone = op();
            const Clock::time_point middle = Clock::now();
            const bool floorDone = floor();
            const Clock::time_point end = Clock::now();
            if (!opDone || !floorDone) {
                state.SkipWithError(opDone ? "the floor failed" : "the operation failed");
                return;
            }
            opTimes.push_back(ms(middle - start));
            floorTimes.push_back(ms(end - middle));
            ratios.push_back(opTimes.back() / floorTimes.back());
        }
        state.SetIterationTime(Median(opTimes) / 1000.0);
        state.counters["ratio"] = Median(ratios);
        state.counters["op_ms"] = Median(opTimes);
        state.counters["floor_ms"] = Median(floorTimes);
    }
}

// One iteration and one repetition whatever the command line asks: the pairs
// are the repetitions.
inline void Pairs(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace paired
