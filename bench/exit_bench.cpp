// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the program takes to end once its main window closes: the real
// program, started on a sample exam, is told to end with SIGTERM once its
// main window shows (it closes the window as File > Exit does), and is timed
// from there until the process is gone.
//
// Twice: under the offscreen platform, and on an X desktop of the benchmark's
// own as a desktop session has it (Xvfb with the xcb platform, a D-Bus session
// bus and the accessibility bus, with accessibility on). The second is skipped
// where Xvfb or dbus-daemon is missing.

#include <benchmark/benchmark.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

namespace {

// The splash hands over to the main window after two seconds; a second more
// leaves room for a slow start.
constexpr unsigned long kUntilTheMainWindowShowsMs = 3000;

// The program's files (the history, the question memory) go to a folder of
// the benchmark's own, with the sample exam.
struct Home {
    QTemporaryDir dir;
    QString exam = dir.filePath(QStringLiteral("world-geography.dat"));

    bool prepare(QProcessEnvironment& environment) {
        if (!dir.isValid() || !QFile::copy(QStringLiteral(QUANDREL_SAMPLE_EXAM), exam)) {
            return false;
        }
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        return true;
    }
};

// Starts the program, ends it once its main window shows and times the end.
// Returns an error to skip with, or nothing.
std::optional<const char*> timeOneEnd(benchmark::State& state,
                                      const QProcessEnvironment& environment, const QString& exam) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(QUANDREL_PROGRAM), {exam});
    if (!program.waitForStarted(10000)) return "the program did not start";
    QThread::msleep(kUntilTheMainWindowShowsMs);
    QElapsedTimer ending;
    ending.start();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(30000);
    state.SetIterationTime(static_cast<double>(ending.nsecsElapsed()) / 1e9);
    if (!ended || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        return "the program did not end by itself, with status 0";
    }
    return std::nullopt;
}

// Google Benchmark calls these by name: BM_ and PascalCase.
void BM_ProgramEndsAfterItsWindowCloses(benchmark::State& state) {
    Home home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!home.prepare(environment)) {
        state.SkipWithError("no sample exam: build the sample_exams target");
        return;
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        if (const auto error = timeOneEnd(state, environment, home.exam)) {
            state.SkipWithError(*error);
            return;
        }
    }
}
BENCHMARK(BM_ProgramEndsAfterItsWindowCloses)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

// A helper process that runs until the desktop goes.
std::unique_ptr<QProcess> startHelper(const QString& program, const QStringList& arguments,
                                      const QProcessEnvironment& environment) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted(10000)) return nullptr;
    return process;
}

// The first line a helper prints, such as Xvfb's display number or the bus
// address; empty when none comes.
QString firstLine(QProcess& process) {
    QElapsedTimer waiting;
    waiting.start();
    while (!process.canReadLine() && waiting.elapsed() < 10000) process.waitForReadyRead(1000);
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

void stop(const std::unique_ptr<QProcess>& process) {
    if (!process || process->state() == QProcess::NotRunning) return;
    process->terminate();
    if (!process->waitForFinished(5000)) process->kill();
    process->waitForFinished(5000);
}

// The accessibility bus's launcher; distributions put it in one of these.
QString accessibilityLauncher() {
    for (const char* path :
         {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher",
          "/usr/lib/at-spi-bus-launcher"}) {
        const QString launcher = QString::fromLatin1(path);
        if (QFileInfo(launcher).isExecutable()) return launcher;
    }
    return {};
}

// An X desktop of the benchmark's own: Xvfb on a free display, a D-Bus session
// bus, and the accessibility bus where its launcher is installed.
struct Desktop {
    std::unique_ptr<QProcess> server;
    std::unique_ptr<QProcess> bus;
    std::unique_ptr<QProcess> accessibility;

    ~Desktop() {
        stop(accessibility);
        stop(bus);
        stop(server);
    }

    // Fills in the program's environment; an error to skip with otherwise.
    std::optional<const char*> start(QProcessEnvironment& environment) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (xvfb.isEmpty() || daemon.isEmpty()) return "Xvfb or dbus-daemon is not installed";
        server = startHelper(
            xvfb,
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
             QStringLiteral("tcp"), QStringLiteral("-noreset")},
            environment);
        const QString display = server ? firstLine(*server) : QString();
        if (display.isEmpty()) return "Xvfb did not start";
        environment.insert(QStringLiteral("DISPLAY"), u':' + display);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        bus = startHelper(daemon,
                          {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")},
                          environment);
        const QString address = bus ? firstLine(*bus) : QString();
        if (address.isEmpty()) return "the D-Bus session bus did not start";
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);

        if (const QString launcher = accessibilityLauncher(); !launcher.isEmpty()) {
            accessibility =
                startHelper(launcher, {QStringLiteral("--launch-immediately")}, environment);
            // The launcher names itself on the session bus shortly after it
            // starts; the program asks it for the accessibility bus.
            QThread::msleep(500);
        }
        environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        return std::nullopt;
    }
};

void BM_ProgramEndsOnAnXDesktop(benchmark::State& state) {
    Home home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!home.prepare(environment)) {
        state.SkipWithError("no sample exam: build the sample_exams target");
        return;
    }
    Desktop desktop;
    if (const auto error = desktop.start(environment)) {
        state.SkipWithError(*error);
        return;
    }
    state.SetLabel(desktop.accessibility ? "with the accessibility bus"
                                         : "no accessibility bus installed");
    for (auto _ : state) {
        if (const auto error = timeOneEnd(state, environment, home.exam)) {
            state.SkipWithError(*error);
            return;
        }
    }
}
BENCHMARK(BM_ProgramEndsOnAnXDesktop)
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
