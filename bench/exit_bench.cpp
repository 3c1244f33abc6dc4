// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the program takes to end once its main window closes: the real
// program, started on a sample exam under the offscreen platform, is told to
// end with SIGTERM once its main window shows (it closes the window as
// File > Exit does), and is timed from there until the process is gone.

#include <benchmark/benchmark.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The splash hands over to the main window after two seconds; a second more
// leaves room for a slow start.
constexpr unsigned long kUntilTheMainWindowShowsMs = 3000;

// Google Benchmark calls this by name: BM_ and PascalCase.
void BM_ProgramEndsAfterItsWindowCloses(benchmark::State& state) {
    // The program's files (the history, the question memory) go to a folder
    // of the benchmark's own.
    const QTemporaryDir home;
    const QString exam = home.filePath(QStringLiteral("world-geography.dat"));
    if (!QFile::copy(QStringLiteral(QUANDREL_SAMPLE_EXAM), exam)) {
        state.SkipWithError("no sample exam: build the sample_exams target");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(QUANDREL_PROGRAM), {exam});
        if (!program.waitForStarted(10000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        QThread::msleep(kUntilTheMainWindowShowsMs);
        QElapsedTimer ending;
        ending.start();
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        const bool ended = program.waitForFinished(30000);
        state.SetIterationTime(static_cast<double>(ending.nsecsElapsed()) / 1e9);
        if (!ended || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
            state.SkipWithError("the program did not end by itself, with status 0");
            return;
        }
    }
}
BENCHMARK(BM_ProgramEndsAfterItsWindowCloses)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
