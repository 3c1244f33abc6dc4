// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping an open run. Target: one write of a 100-question run's state well
// under 10 ms, the transaction on disk included; the keeper's round trip
// (handed in, written on its thread, waited for) beside it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include "OrdinaryExam.h"
#include "core/exam/Exam.h"
#include "core/memory/KeptRun.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/memory/RunKeeper.h"

namespace {

// A run of 100 questions halfway through: answers of every length up to a
// long fill-in, some flags.
memory::KeptRun HalfwayRun(const exam::Exam& exam) {
    memory::KeptRun kept;
    kept.examPath = exam.file;
    kept.examKeys = memory::keysOf(exam);
    kept.startedMs = 1'800'000'000'000;
    kept.state.numQuestionText = QStringLiteral("100");
    kept.state.timeLimitText = QStringLiteral("120");
    for (qint32 p = 0; p < 100; ++p) {
        kept.state.order.push_back(99 - p);
        kept.state.answers << (p < 50 ? QString(p % 10 + 1, QChar(u'A' + p % 5)) : QString());
        kept.state.flags.push_back(p % 7 == 0);
    }
    kept.state.answers[0] = QString(200, u'x');
    kept.state.position = 50;
    kept.state.secondsLeft = 3600;
    return kept;
}

// The write the keeper's thread makes, on a connection of its own: one
// statement, one transaction.
void BM_WriteKeptRun(benchmark::State& state) {
    const exam::Exam exam = OrdinaryExam(100);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    {
        memory::Store store(path);
        if (!store.open(memory::Store::Access::ReadWrite).ok()) {
            state.SkipWithError("cannot open the memory");
            return;
        }
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("b"));
        db.setDatabaseName(path);
        if (!db.open() || memory::prepareKeeping(db)) {
            state.SkipWithError("cannot open the table");
            return;
        }
        memory::KeptRun kept = HalfwayRun(exam);
        for (auto _ : state) {
            ++kept.state.secondsLeft;
            if (memory::writeKeptRun(db, kept)) state.SkipWithError("cannot write");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("b"));
}
BENCHMARK(BM_WriteKeptRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// Handed to the keeper and waited for: the write plus the hand-over between
// threads.
void BM_KeepAndFlush(benchmark::State& state) {
    const exam::Exam exam = OrdinaryExam(100);
    QTemporaryDir dir;
    memory::RunKeeper keeper(dir.filePath(QStringLiteral("progress.sqlite")));
    memory::KeptRun kept = HalfwayRun(exam);
    keeper.keep(kept);
    keeper.flush();
    for (auto _ : state) {
        ++kept.state.secondsLeft;
        keeper.keep(kept);
        keeper.flush();
    }
    if (keeper.takeFailureMessage()) state.SkipWithError("cannot keep");
}
BENCHMARK(BM_KeepAndFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
