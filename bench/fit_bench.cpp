// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting the memory model's weights to a student's review log. Target: the
// whole fit of 10^5 reviews (the five folds' fits of the cross-validation,
// each on four fifths of the items, the evaluations of each fold's questions,
// and, the fit being better, the fit on every item) at most 2 s on one core.
#include <benchmark/benchmark.h>

#include "SimulatedReviews.h"
#include "core/memory/fit/FitWeights.h"

namespace {

// 10^5 reviews of a student who forgets faster than the defaults say.
std::vector<memory::fit::TrainingReview> Reviews() {
    memory::Weights truth;
    truth[2] = 4.0;
    truth[8] = 1.4;
    truth[20] = 0.35;
    std::vector<memory::fit::TrainingReview> reviews = SimulatedReviews(truth, 20000, 7);
    reviews.resize(100000);
    return reviews;
}

void BM_FitWeights(benchmark::State& state) {
    const std::vector<memory::fit::TrainingReview> reviews = Reviews();
    bool isAdopted = false;
    for (auto _ : state) {
        const memory::fit::FitResult result =
            memory::fit::fitWeights(reviews, memory::formulas::kDefaultWeights);
        isAdopted = result.isAdopted;
        benchmark::DoNotOptimize(result.weights);
    }
    // A fit that was not adopted skipped the fit on every item: not the case
    // timed.
    if (!isAdopted) state.SkipWithError("the fit was not adopted");
}
BENCHMARK(BM_FitWeights)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
