// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The question memory. Targets: recording a scored run, its keys worked out,
// the model applied and the review log written, at most 30 ms for 100
// questions and 400 ms for 32767, also with the forecast of each question kept
// at the run's start and its outcome beside it at the end; reading the memory of 32768 questions
// from the file at most 40 ms; the Practice draw of 32767 from 32768 questions with their memory in
// RAM, recall worked out, at most 10 ms; the keys of 32768 questions at most 200 ms; the
// states of 32768 questions rebuilt from a review log of 10^5 reviews at most 200 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "OrdinaryExam.h"
#include "core/base/Calendar.h"
#include "core/exam/Exam.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/PracticeDraw.h"
#include "core/memory/QuestionKey.h"
#include "core/memory/RebuildStates.h"
#include "core/run/Draw.h"

namespace {

constexpr qint64 kNow = 1'800'000'000'000;

const memory::Scheduler& SystemScheduler() {
    static const memory::Scheduler scheduler(base::Calendar::system());
    return scheduler;
}

void BM_KeysOf(benchmark::State& state) {
    const exam::Exam exam = OrdinaryExam(32768);
    for (auto _ : state) {
        std::vector<memory::Key> keys = memory::keysOf(exam);
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * 32768);
}
BENCHMARK(BM_KeysOf)->Unit(benchmark::kMillisecond);

// A run of n questions recorded into a memory that already knows the exam's
// questions from earlier runs, as most runs are; the keys are worked out for
// each run, as the results window would.
void BM_RecordRun(benchmark::State& state) {
    const auto n = static_cast<qint32>(state.range(0));
    const exam::Exam exam = OrdinaryExam(n);
    QTemporaryDir dir;
    memory::Store store(dir.filePath(QStringLiteral("progress.sqlite")));
    if (!store.open(memory::Store::Access::ReadWrite).ok()) {
        state.SkipWithError("cannot open the memory");
        return;
    }
    qint64 at = kNow;
    const auto record = [&] {
        const std::vector<memory::Key> keys = memory::keysOf(exam);
        std::vector<memory::Outcome> outcomes;
        outcomes.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) outcomes.push_back({keys[i], i % 3 != 0});
        return store.record(outcomes, at += memory::kDayMs, SystemScheduler());
    };
    if (!record().ok()) state.SkipWithError("cannot record");
    for (auto _ : state) {
        if (!record().ok()) state.SkipWithError("cannot record");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecordRun)->Arg(100)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Run of n questions as the workspace keeps it: its forecast and each
// question's at its start, then its outcomes recorded with its score and each
// question's outcome in one transaction at its end.
void BM_RecordRunWithPredictions(benchmark::State& state) {
    const auto n = static_cast<qint32>(state.range(0));
    const exam::Exam exam = OrdinaryExam(n);
    QTemporaryDir dir;
    memory::Store store(dir.filePath(QStringLiteral("progress.sqlite")));
    if (!store.open(memory::Store::Access::ReadWrite).ok()) {
        state.SkipWithError("cannot open the memory");
        return;
    }
    qint64 at = kNow;
    const auto record = [&] {
        const std::vector<memory::Key> keys = memory::keysOf(exam);
        std::vector<memory::KeptPrediction> predictions;
        predictions.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            predictions.push_back({.key = keys[i], .rightChance = 0.8, .recall = 0.7});
        }
        qint64 id = 0;
        at += memory::kDayMs;
        exam::Status s =
            memory::keepForecast(store, QStringLiteral("big"),
                                 {.startedMs = at, .questions = n, .prior = 0.6}, predictions, id);
        if (!s.ok()) return s;
        std::vector<memory::Outcome> outcomes;
        std::vector<bool> right;
        outcomes.reserve(keys.size());
        right.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            outcomes.push_back({keys[i], i % 3 != 0});
            right.push_back(i % 3 != 0);
        }
        return store.record(outcomes, at, SystemScheduler(), run::RunKind::Run, {},
                            memory::KeptScore{id, 66.7, false, right});
    };
    if (!record().ok()) state.SkipWithError("cannot record");
    for (auto _ : state) {
        if (!record().ok()) state.SkipWithError("cannot record");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecordRunWithPredictions)
    ->Arg(100)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The memory of every question of an exam of 32768, each asked in one earlier
// run, read from the file into the questions' places, as Practice and the
// statistics window read it.
void BM_RecallMemory(benchmark::State& state) {
    constexpr qint32 n = 32768;
    const exam::Exam exam = OrdinaryExam(n);
    const std::vector<memory::Key> keys = memory::keysOf(exam);
    QTemporaryDir dir;
    memory::Store store(dir.filePath(QStringLiteral("progress.sqlite")));
    if (!store.open(memory::Store::Access::ReadWrite).ok()) {
        state.SkipWithError("cannot open the memory");
        return;
    }
    std::vector<memory::Outcome> outcomes;
    for (std::size_t i = 0; i < keys.size(); ++i) outcomes.push_back({keys[i], i % 3 != 0});
    if (!store.record(outcomes, kNow, SystemScheduler()).ok()) state.SkipWithError("cannot record");
    for (auto _ : state) {
        std::vector<std::optional<memory::QuestionMemory>> perQuestion;
        if (!store.recall(keys, perQuestion).ok() || !perQuestion.back()) {
            state.SkipWithError("cannot read");
        }
        benchmark::DoNotOptimize(perQuestion.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecallMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every kind of question: a third never asked, a third due, a third not yet,
// last asked over the past year.
void BM_PracticeDraw(benchmark::State& state) {
    run::DrawGenerator setup(3);
    std::vector<std::optional<memory::QuestionMemory>> memory(32768);
    for (auto& m : memory) {
        const quint64 kind = setup.below(3);
        if (kind == 0) continue;
        m = memory::QuestionMemory{};
        m->seen = 2;
        m->lastMs = kNow - static_cast<qint64>(setup.below(365 * memory::kDayMs));
        m->stability = 0.2 + static_cast<double>(setup.below(100000)) / 100.0;
        m->difficulty = 5.0;
        m->dueMs =
            kNow + (kind == 1 ? -1 : 1) * static_cast<qint64>(setup.below(30 * memory::kDayMs));
    }
    run::DrawGenerator generator;
    for (auto _ : state) {
        std::vector<qint32> order =
            memory::drawPractice(memory, 32767, kNow, SystemScheduler(), generator);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * 32767);
}
BENCHMARK(BM_PracticeDraw)->Unit(benchmark::kMillisecond);

// A year of practice: 10^5 reviews of 32768 questions, each asked at least
// once, at all hours of the day, on a calendar with summer time, replayed
// into every question's state.
void BM_RebuildStates(benchmark::State& state) {
    constexpr qint32 n = 32768;
    constexpr qint32 reviews = 100'000;
    const exam::Exam exam = OrdinaryExam(n);
    const std::vector<memory::Key> keys = memory::keysOf(exam);
    run::DrawGenerator generator(11);
    std::vector<memory::Review> log;
    log.reserve(reviews);
    constexpr qint64 step = 365 * memory::kDayMs / reviews;
    for (qint32 i = 0; i < reviews; ++i) {
        const auto q = static_cast<std::size_t>(i < n ? i : generator.below(n));
        log.push_back({keys[q], kNow + i * step, generator.below(5) != 0});
    }
    const memory::Scheduler scheduler(base::Calendar(QTimeZone("Europe/Berlin")));
    for (auto _ : state) {
        const memory::Recall states = memory::rebuildStates(log, {}, scheduler);
        if (states.size() != static_cast<std::size_t>(n)) state.SkipWithError("states missing");
        benchmark::DoNotOptimize(&states);
    }
    state.SetItemsProcessed(state.iterations() * reviews);
}
BENCHMARK(BM_RebuildStates)->Unit(benchmark::kMillisecond);

}  // namespace

// Qt SQL finds its SQLite driver through the application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
