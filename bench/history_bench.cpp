// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from the History click to the viewer shown, for a history file of
// 100,000 results. The target is 0.1 seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/exam/Exam.h"
#include "core/history/HistoryRecord.h"
#include "results/HistoryWindow.h"
#include "widgets/LineList.h"

namespace {

// Writes one history file of state.range(0) records before timing, then times each viewer's
// construction, load, show and one event pass; the row check and teardown run with timing paused.
void BM_HistoryViewer(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    exam::Exam exam;
    exam.file = dir.path() + QStringLiteral("/exam.dat");
    exam.headerRecord = exam::ExamRecord::blank();
    exam.headerRecord.setField(exam::header::kName, QStringLiteral("Networking Fundamentals"));

    QByteArray bytes;
    // Each record is appended as exactly kSize bytes, so this reserves the whole file at once.
    bytes.reserve(records * history::HistoryRecord::kSize);
    for (int i = 0; i < records; ++i) {
        history::HistoryRecord r;
        r.setUserName(QStringLiteral("Candidate %1").arg(i));
        r.setTakenDate(QStringLiteral("12/13/2026"));
        r.setTakenTime(QStringLiteral("10:20:30 AM"));
        // Totals cycle 1 to 200 and right answers stay below them; for i = 199, 200 questions and
        // 99 right.
        r.setTotalQuestions(static_cast<qint16>(1 + i % 200));
        r.setRightAnswers(static_cast<qint16>(i % 200 / 2));
        bytes.append(r.bytes().data(), history::HistoryRecord::kSize);
    }
    QFile file(exam.folder() + exam.header().name + QStringLiteral(" history.hst"));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();

    QuietPlatform platform;
    for (auto _ : state) {
        auto* viewer = new HistoryWindow(exam, platform);
        viewer->load();
        viewer->setWindowModality(Qt::ApplicationModal);
        viewer->show();
        // One event pass so that the work queued by show is counted in the timed region.
        QCoreApplication::processEvents();
        state.PauseTiming();
        // A list shorter than records marks the run as an error, so a partial load cannot pass as
        // fast.
        if (viewer->findChild<LineList*>(QStringLiteral("historyList"))->count() != records)
            state.SkipWithError("list incomplete");
        delete viewer;
        // Events left pending after the delete are handled while paused, not in the next timed
        // iteration.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// A single case of 100,000 records, reported in wall-clock milliseconds.
BENCHMARK(BM_HistoryViewer)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
