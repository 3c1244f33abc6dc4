// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exam-day forecast. Targets: the forecast for 32768 remembered questions
// once the memory is read, at most 20 ms for a run of 100 and for one of
// 32767 (the normal approximation); the 30-day forecast chart at most 100 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cmath>

#include "core/forecast/Forecast.h"
#include "core/forecast/ForecastDays.h"
#include "core/run/Draw.h"

namespace {

const QString kPassMark = QStringLiteral("75");
constexpr std::size_t kQuestions = 32768;

// Recalls spread as a student's are: most questions well known, some hardly.
std::vector<double> SpreadRecalls() {
    run::DrawGenerator generator(5);
    std::vector<double> recall(kQuestions);
    for (double& p : recall)
        p = std::pow(static_cast<double>(generator.below(1000)) / 1000.0, 0.35);
    return recall;
}

void BM_Forecast(benchmark::State& state) {
    const std::vector<double> recall = SpreadRecalls();
    const auto n = static_cast<qint32>(state.range(0));
    for (auto _ : state) {
        const forecast::Figures f = forecast::figures(recall, n, kPassMark);
        benchmark::DoNotOptimize(f.passChance);
    }
}
BENCHMARK(BM_Forecast)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);

// The largest exam whose forecast is still worked out exactly: M·N² = 10^7.
void BM_ForecastExact(benchmark::State& state) {
    std::vector<double> recall = SpreadRecalls();
    recall.resize(1000);
    for (auto _ : state) {
        const forecast::Figures f = forecast::figures(recall, 100, kPassMark);
        benchmark::DoNotOptimize(f.passChance);
    }
}
BENCHMARK(BM_ForecastExact)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
