// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The question statistics window on an exam of 32768 questions, every one of
// them remembered from one run, and 10^6 forecasts of single questions kept
// with their outcomes. Targets: opening the window (built, its memory read
// from the file, recall worked out, its table filled and shown; the
// calibration waits for its tab) at most 150 ms; the Calibration tab first
// shown (the 10^6 kept forecasts read, binned and scored, and shown) at most
// 150 ms; sorting by a column, either way, at most 150 ms; and the opening
// grows the process's peak memory by at most 64 MB.
//
// Each opening starts a new memory session, as the first opening after an
// exam is loaded does: the store is opened and the questions' keys are worked
// out inside the timing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "BenchSupport.h"
#include "KeptPredictions.h"
#include "OrdinaryExam.h"
#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/memory/Session.h"
#include "core/run/Draw.h"
#include "core/run/ExamRun.h"
#include "results/StatisticsModel.h"
#include "results/StatisticsWindow.h"

namespace {

constexpr qint32 kQuestions = 32768;
constexpr qint64 kRunMs = 1'800'000'000'000;
const char kPeakChild[] = "--peak-child";

// The exam, and its memory in a temporary folder: one run over every question,
// answered A, B, C in turn, so that some are missed and some are right.
struct Remembered {
    QTemporaryDir dir;
    exam::Exam exam = OrdinaryExam(kQuestions);
    QString memoryPath = dir.filePath(QStringLiteral("progress.sqlite"));
    QString failure;

    Remembered() {
        run::DrawGenerator generator;
        run::ExamRun run = run::ExamRun::fromOptions(exam, QString::number(kQuestions),
                                                     QStringLiteral("300"), generator, 1);
        if (run.count() != kQuestions) {
            failure = QStringLiteral("the run does not ask every question");
            return;
        }
        const char* letters[] = {"A", "B", "C"};
        for (qint32 p = 0; p < run.count(); ++p) {
            run.jump(p);
            run.answer(exam::answer::decode(exam::QuestionType::MultipleChoice,
                                            QLatin1String(letters[p % 3])));
        }
        run.finish();
        memory::Session session(memoryPath);
        failure = session.record(run, run.score(), kRunMs).message();
        if (!failure.isEmpty()) return;
        memory::Store store(memoryPath);
        failure = store.open(memory::Store::Access::ReadWrite).message();
        if (failure.isEmpty()) failure = KeepScoredPredictions(store, exam.header().name);
    }
};

Remembered& Shared() {
    static Remembered remembered;
    return remembered;
}

// Opens the window as the main window does; the caller deletes it.
StatisticsWindow* open(const exam::Exam& exam, memory::Session& session, Platform& platform) {
    auto* window = new StatisticsWindow(exam, session, platform);
    window->load();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Empty when the window shows every question with its memory.
QString Unfilled(const StatisticsWindow& window) {
    const auto* table = window.findChild<QTableView*>(QStringLiteral("questionTable"));
    const auto* summary = window.findChild<QLabel*>(QStringLiteral("summaryLabel"));
    if (table->model()->rowCount() != kQuestions) return QStringLiteral("table incomplete");
    const QString expected = QStringLiteral("Seen %1 of %1,").arg(kQuestions);
    if (!summary->text().startsWith(expected)) return QStringLiteral("memory not read");
    return {};
}

// Empty when the Calibration tab shows the 10^6 kept forecasts.
QString CalibrationUnshown(const StatisticsWindow& window) {
    const auto* scores = window.findChild<QLabel*>(QStringLiteral("calibrationScoresLabel"));
    if (!scores || !scores->text().startsWith(QStringLiteral("1000000 question"))) {
        return QStringLiteral("calibration not shown");
    }
    return {};
}

void BM_OpenStatistics(benchmark::State& state) {
    Remembered& remembered = Shared();
    if (!remembered.failure.isEmpty()) {
        state.SkipWithError(qPrintable(remembered.failure));
        return;
    }
    QuietPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<memory::Session>(remembered.memoryPath);
        state.ResumeTiming();

        StatisticsWindow* window = open(remembered.exam, *session, platform);

        state.PauseTiming();
        if (const QString unfilled = Unfilled(*window); !unfilled.isEmpty())
            state.SkipWithError(qPrintable(unfilled));
        delete window;
        session.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Calibration tab shown for the first time in a window just opened.
void BM_ShowCalibration(benchmark::State& state) {
    Remembered& remembered = Shared();
    if (!remembered.failure.isEmpty()) {
        state.SkipWithError(qPrintable(remembered.failure));
        return;
    }
    QuietPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<memory::Session>(remembered.memoryPath);
        StatisticsWindow* window = open(remembered.exam, *session, platform);
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("forecastTabs"));
        state.ResumeTiming();

        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (const QString unshown = CalibrationUnshown(*window); !unshown.isEmpty())
            state.SkipWithError(qPrintable(unshown));
        delete window;
        session.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowCalibration)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whether the shown rows run in order by `column`: the model's own cells are
// compared, numbers as numbers and texts without case.
bool IsSorted(const QAbstractItemModel& model, int column, Qt::SortOrder order) {
    for (int r = 1; r < model.rowCount(); ++r) {
        const QVariant a = model.data(model.index(r - 1, column));
        const QVariant b = model.data(model.index(r, column));
        const int c = column == StatisticsModel::Text
                          ? a.toString().compare(b.toString(), Qt::CaseInsensitive)
                          : (a.toInt() > b.toInt()) - (a.toInt() < b.toInt());
        if (order == Qt::AscendingOrder ? c > 0 : c < 0) return false;
    }
    return true;
}

// Each sort starts from the exam's order, as a first click on a header does.
void BM_SortStatistics(benchmark::State& state, int column, Qt::SortOrder order) {
    Remembered& remembered = Shared();
    if (!remembered.failure.isEmpty()) {
        state.SkipWithError(qPrintable(remembered.failure));
        return;
    }
    QuietPlatform platform;
    memory::Session session(remembered.memoryPath);
    std::unique_ptr<StatisticsWindow> window(open(remembered.exam, session, platform));
    auto* table = window->findChild<QTableView*>(QStringLiteral("questionTable"));
    for (auto _ : state) {
        state.PauseTiming();
        table->sortByColumn(StatisticsModel::Number, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        table->sortByColumn(column, order);
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (!IsSorted(*table->model(), column, order)) state.SkipWithError("not sorted");
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_SortStatistics, TextUp, StatisticsModel::Text, Qt::AscendingOrder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SortStatistics, TextDown, StatisticsModel::Text, Qt::DescendingOrder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SortStatistics, MissedUp, StatisticsModel::Missed, Qt::AscendingOrder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SortStatistics, MissedDown, StatisticsModel::Missed, Qt::DescendingOrder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SortStatistics, RecallUp, StatisticsModel::Recall, Qt::AscendingOrder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A figure of /proc/self/status, in bytes; -1 when missing.
qint64 StatusBytes(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            const QList<QByteArray> parts = line.mid(key.size()).simplified().split(' ');
            return parts.value(0).toLongLong() * 1024;  // the kernel writes kB
        }
    }
    return -1;
}

// Writing 5 to clear_refs sets the peak back to what is resident now.
bool ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The peak measurement, in a process of its own so that no earlier opening
// has raised its peak. Everything the window does not own is in place first:
// the exam, and a table already shown (fonts and style loaded, as the main
// window has them). Memory freed while the exam was built goes back to the
// system, so that the window cannot hide its growth in it, and the peak is
// set back to the resident size. Prints the resident size before the opening,
// the peak after it, and 1 when the peak could be reset (0 when not: the
// growth is then measured from the same resident size and can only be larger).
int PeakChild(int argc, char** argv, const QString& memoryPath) {
    QApplication app(argc, argv);
    const exam::Exam exam = OrdinaryExam(kQuestions);
    {
        QStandardItemModel model(3, 3);
        QTableView warmUp;
        warmUp.setModel(&model);
        warmUp.show();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    QuietPlatform platform;
    memory::Session session(memoryPath);

    malloc_trim(0);
    const bool reset = ResetPeak();
    const qint64 before = StatusBytes("VmRSS");
    StatisticsWindow* window = open(exam, session, platform);
    const qint64 peak = StatusBytes("VmHWM");
    const QString unfilled = Unfilled(*window);
    delete window;
    if (!unfilled.isEmpty() || before < 0 || peak < 0) return 1;
    std::printf("%lld %lld %d\n", static_cast<long long>(before), static_cast<long long>(peak),
                reset ? 1 : 0);
    return 0;
}

// Runs PeakChild three times and reports the largest growth of the peak as a
// counter, with that process's figures beside it.
void BM_OpenStatisticsPeak(benchmark::State& state) {
    Remembered& remembered = Shared();
    if (!remembered.failure.isEmpty()) {
        state.SkipWithError(qPrintable(remembered.failure));
        return;
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    for (auto _ : state) {
        double before = 0, peak = 0, reset = 1;
        for (int measured = 0; measured < 3; ++measured) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QLatin1String(kPeakChild), remembered.memoryPath});
            if (!child.waitForFinished(120'000) || child.exitStatus() != QProcess::NormalExit ||
                child.exitCode() != 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
            if (figures.size() != 3) {
                state.SkipWithError("the measuring process said nothing");
                return;
            }
            reset = std::min(reset, figures[2].toDouble());
            if (measured == 0 || figures[1].toDouble() - figures[0].toDouble() > peak - before) {
                before = figures[0].toDouble();
                peak = figures[1].toDouble();
            }
        }
        state.counters["rss_before_MiB"] = before / kMiB;
        state.counters["peak_MiB"] = peak / kMiB;
        state.counters["peak_growth_MiB"] = (peak - before) / kMiB;
        state.counters["peak_reset"] = reset;
    }
}
BENCHMARK(BM_OpenStatisticsPeak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The memory never touches the user's own data folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], kPeakChild) == 0) {
        return PeakChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    return RunWidgetBenchmarks(argc, argv);
}
