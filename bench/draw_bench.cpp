// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing a run from the largest exam: 32767 of 32768 questions. Target: at
// most 10 ms per draw.
#include <benchmark/benchmark.h>

#include "core/run/Draw.h"

namespace {

void BM_DrawNearlyAllOfTheLargestExam(benchmark::State& state) {
    run::DrawGenerator generator;
    quint64 clock = 0;
    for (auto _ : state) {
        generator.mix(++clock);
        std::vector<qint32> order = run::drawQuestions(32766, 32767, generator);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * 32767);
}
BENCHMARK(BM_DrawNearlyAllOfTheLargestExam)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
