// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exam-day forecast. Targets: the forecast for 32768 remembered questions
// once the memory is read (their recall on the day and the figures), at most
// 20 ms for a run of 100 and for one of 32767 (the normal approximation); the
// 30-day forecast chart at most 100 ms; the calibration of 10^6 forecasts of
// single questions kept with their outcomes (read from the memory, binned and
// scored) at most 100 ms; the forecast of a run drawn by a blueprint of
// 32768 questions in 1000 nodes at most 20 ms, and its chart at most 100 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <cmath>

#include "KeptPredictions.h"
#include "core/base/Calendar.h"
#include "core/exam/TopicPath.h"
#include "core/forecast/BlueprintForecast.h"
#include "core/forecast/Calibration.h"
#include "core/forecast/Forecast.h"
#include "core/forecast/ForecastDays.h"
#include "core/forecast/Recall.h"
#include "core/memory/Fsrs.h"
#include "core/run/Draw.h"

namespace {

const QString kPassMark = QStringLiteral("75");
constexpr qint32 kQuestions = 32768;
constexpr qint64 kNow = 1'800'000'000'000;

const memory::Scheduler& SystemScheduler() {
    static const memory::Scheduler scheduler(base::Calendar::system());
    return scheduler;
}

// The memory of a student who has been practising for two months: every
// question asked a few times over 60 runs, right four times in five.
forecast::PerQuestion Remembered() {
    run::DrawGenerator generator(5);
    forecast::PerQuestion perQuestion(kQuestions);
    for (auto& m : perQuestion) {
        memory::QuestionMemory q;
        const quint64 reviews = 1 + generator.below(5);
        for (quint64 r = 0; r < reviews; ++r) {
            const qint64 at = kNow - static_cast<qint64>(60 - generator.below(60)) * memory::kDayMs;
            q = SystemScheduler().apply(q, generator.below(5) != 0, std::max(at, q.lastMs));
        }
        m = q;
    }
    return perQuestion;
}

void BM_Forecast(benchmark::State& state) {
    const forecast::PerQuestion perQuestion = Remembered();
    const auto n = static_cast<qint32>(state.range(0));
    const QDate day = QDateTime::fromMSecsSinceEpoch(kNow).date().addDays(14);
    for (auto _ : state) {
        const forecast::Figures f = forecast::forecastOn(perQuestion, {}, day, QTime(9, 0), kNow, n,
                                                         kPassMark, SystemScheduler());
        benchmark::DoNotOptimize(f.passChance);
    }
}
BENCHMARK(BM_Forecast)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond);

// The largest exam whose forecast is still worked out exactly: M·N² = 10^7.
void BM_ForecastExact(benchmark::State& state) {
    forecast::PerQuestion perQuestion = Remembered();
    perQuestion.resize(1000);
    const QDate day = QDateTime::fromMSecsSinceEpoch(kNow).date();
    for (auto _ : state) {
        const forecast::Figures f = forecast::forecastOn(perQuestion, {}, day, QTime(9, 0), kNow,
                                                         100, kPassMark, SystemScheduler());
        benchmark::DoNotOptimize(f.passChance);
    }
}
BENCHMARK(BM_ForecastExact)->Unit(benchmark::kMillisecond);

// A blueprint of a Per run in each of 1000 nodes of about 33 questions, with
// an At least of half of it: one question from each node (N 1000), ten
// (N 10000) or 32, nearly all (N 32000). The recall on the day is worked out
// too, as for the status bar.
void BM_BlueprintForecast(benchmark::State& state) {
    const forecast::PerQuestion perQuestion = Remembered();
    const auto perRun = static_cast<qint32>(state.range(0));
    constexpr qint32 kNodes = 1000;
    std::vector<topics::Part> parts(kNodes);
    for (qint32 i = 0; i < kNodes; ++i) {
        parts[static_cast<std::size_t>(i)] = {
            exam::TopicPath({QStringLiteral("Part %1").arg(i / 100),
                             QStringLiteral("Section %1").arg(i / 10),
                             QStringLiteral("Use %1").arg(i)}),
            perRun,
            (perRun + 1) / 2,
            {}};
    }
    for (qint32 q = 0; q < kQuestions; ++q) {
        parts[static_cast<std::size_t>(q % kNodes)].questions.push_back(q);
    }
    const QDate day = QDateTime::fromMSecsSinceEpoch(kNow).date().addDays(14);
    for (auto _ : state) {
        const forecast::Figures f =
            forecast::forecastOn(perQuestion, {}, day, QTime(9, 0), kNow, perRun * kNodes,
                                 kPassMark, SystemScheduler(), parts);
        benchmark::DoNotOptimize(f.passChance);
        if (f.expected <= 0) state.SkipWithError("no forecast");
    }
}
BENCHMARK(BM_BlueprintForecast)->Arg(1)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond);

// The statistics window's chart of a blueprint of one question from each of
// 1000 nodes: today and the next 30 days.
void BM_BlueprintForecastChart(benchmark::State& state) {
    const forecast::PerQuestion perQuestion = Remembered();
    std::vector<exam::TopicPath> topicOf(kQuestions);
    std::vector<topics::Rule> rules;
    for (qint32 i = 0; i < 1000; ++i) {
        const exam::TopicPath node({QStringLiteral("Part %1").arg(i / 100),
                                    QStringLiteral("Section %1").arg(i / 10),
                                    QStringLiteral("Use %1").arg(i)});
        rules.push_back({1, std::nullopt, node});
        for (qint32 q = i; q < kQuestions; q += 1000) topicOf[static_cast<std::size_t>(q)] = node;
    }
    const std::vector<topics::Part> parts = topics::partsOf(rules, topicOf);
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    for (auto _ : state) {
        const std::vector<forecast::DayForecast> days = forecast::forecastDays(
            forecast::chartDays(today, std::nullopt),
            forecast::recallOn(perQuestion, {}, kNow, QTime(9, 0), SystemScheduler()),
            topics::questionsPerRun(parts), kPassMark, parts);
        benchmark::DoNotOptimize(days.data());
    }
}
BENCHMARK(BM_BlueprintForecastChart)->Unit(benchmark::kMillisecond);

// The statistics window's chart without an exam date: today and the next 30
// days, each with its recalls, for runs of 100.
void BM_ForecastChart(benchmark::State& state) {
    const forecast::PerQuestion perQuestion = Remembered();
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    for (auto _ : state) {
        const std::vector<forecast::DayForecast> days = forecast::forecastDays(
            forecast::chartDays(today, std::nullopt),
            forecast::recallOn(perQuestion, {}, kNow, QTime(9, 0), SystemScheduler()), 100,
            kPassMark);
        benchmark::DoNotOptimize(days.data());
    }
}
BENCHMARK(BM_ForecastChart)->Unit(benchmark::kMillisecond);

// 100 scored Runs of 10^4 questions each, read from the memory, binned and
// scored as the statistics window and quandrel calibration do.
void BM_Calibration(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    {
        memory::Store store(path);
        if (!store.open(memory::Store::Access::ReadWrite).ok()) {
            state.SkipWithError("cannot open the memory");
            return;
        }
        if (const QString failed = KeepScoredPredictions(store, QStringLiteral("big"));
            !failed.isEmpty()) {
            state.SkipWithError(qPrintable(failed));
            return;
        }
    }
    memory::Store store(path);
    if (!store.open(memory::Store::Access::ReadOnly).ok()) {
        state.SkipWithError("cannot open the memory");
        return;
    }
    for (auto _ : state) {
        forecast::ReliabilityCount count;
        if (!memory::eachScoredPrediction(
                 store, QStringLiteral("big"),
                 [&count](const memory::ScoredPrediction& p) { count.add(p); })
                 .ok()) {
            state.SkipWithError("cannot read");
        }
        const forecast::Reliability r = count.result();
        if (r.predictions != 1'000'000) state.SkipWithError("not every prediction was read");
        benchmark::DoNotOptimize(r.brier);
    }
}
BENCHMARK(BM_Calibration)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
