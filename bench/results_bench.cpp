// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from the end of a run of 32767 questions to the results window shown:
// scoring, filling the list and showing the window. The target is 0.1 seconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointer>

#include "BenchSupport.h"
#include "OrdinaryExam.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/run/Draw.h"
#include "core/run/ExamRun.h"
#include "core/workspace/ExamWorkspace.h"
#include "results/ResultsWindow.h"
#include "widgets/LineList.h"

namespace {

void BM_ResultsWindow(benchmark::State& state) {
    const qint32 count = static_cast<qint32>(state.range(0));
    exam::Exam nets = OrdinaryExam(count);
    nets.headerRecord.setField(exam::header::kName, QStringLiteral("Networking Fundamentals"));
    nets.headerRecord.setField(exam::header::kPass, QStringLiteral("70"));
    const char* letters[] = {"A", "B", "C"};
    // Every question, each answered with one of the first three letters.
    run::DrawGenerator generator;
    run::ExamRun run =
        run::ExamRun::fromOptions(nets, QString::number(count), QStringLiteral("30"), generator, 1);
    for (qint32 p = 0; p < run.count(); ++p) {
        run.jump(p);
        run.answer(exam::answer::decode(exam::QuestionType::MultipleChoice,
                                        QLatin1String(letters[p % 3])));
    }
    run.finish();

    QuietPlatform platform;
    platform.answer = Platform::Answer::No;  // close without adding to the history
    for (auto _ : state) {
        state.PauseTiming();
        auto* exam = new QWidget;
        exam->setAttribute(Qt::WA_DeleteOnClose);
        exam->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        auto* results = new ResultsWindow(run, platform, exam);
        results->load(workspace::RunResults{run.score()});
        results->setWindowModality(Qt::ApplicationModal);
        results->show();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (results->findChild<LineList*>(QStringLiteral("resultsList"))->count() != count)
            state.SkipWithError("list incomplete");
        results->closeResults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultsWindow)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
