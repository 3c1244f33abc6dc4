// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from the Progress click to the chart shown and painted, for a history
// of 100,000 results. The target is 0.25 seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <vector>

#include "BenchSupport.h"
#include "core/exam/Exam.h"
#include "core/history/HistoryRecord.h"
#include "results/ProgressWindow.h"

namespace {

// Times building the window, loading it and showing it, with one pass of the event loop; the
// series check and the teardown run with the clock paused.
void BM_ProgressChart(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    exam::ExamHeader exam;
    exam.name = QStringLiteral("Networking Fundamentals");
    exam.pass = QStringLiteral("70");
    std::vector<history::HistoryRecord> history(static_cast<std::size_t>(records));
    // Record i belongs to "Candidate i % 50", so 100000 records give fifty names of 2000 attempts
    // each; for i = 7 the total is 8 questions with 3 right.
    for (int i = 0; i < records; ++i) {
        history::HistoryRecord& r = history[static_cast<std::size_t>(i)];
        r.setUserName(QStringLiteral("Candidate %1").arg(i % 50));
        r.setTakenDate(QStringLiteral("12/13/2026"));
        r.setTakenTime(QStringLiteral("10:20:30 AM"));
        r.setTotalQuestions(static_cast<qint16>(1 + i % 200));
        r.setRightAnswers(static_cast<qint16>(i % 200 / 2));
    }

    for (auto _ : state) {
        // A new window each iteration, so every timing includes its construction, as a fresh
        // Progress click would.
        auto* chart = new ProgressWindow;
        chart->load(exam, history);
        chart->setWindowModality(Qt::ApplicationModal);
        chart->show();
        // This event pass is where the show and paint happen, inside the timing.
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Fifty names: each line reaches its name's last attempt.
        QLineSeries* first = nullptr;
        for (QAbstractSeries* s : chart->findChild<QChartView*>()->chart()->series()) {
            if (s->objectName() == QStringLiteral("scoreSeries_0"))
                first = qobject_cast<QLineSeries*>(s);
        }
        // For 100000 records, records / 50 is 2000, each name's attempt count; a smaller last x
        // means the line stops early.
        if (!first || first->points().back().x() != records / 50) state.SkipWithError("series cut");
        // Deleting the window and draining its events stays outside the timing.
        delete chart;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgressChart)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
