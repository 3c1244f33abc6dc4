// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "core/exam/Translations.h"
#include "core/workspace/ExamWorkspace.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "widgets/Shutdown.h"

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Quandrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUANDREL_VERSION));
}

// The two ends of the line a signal handler writes to, since it may do no
// more than that; the event loop reads it.
int terminationLine[2] = {-1, -1};

void noteTermination(int) {
    const char signalled = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationLine[1], &signalled, 1);
}

// A request to end (SIGTERM, as a session's logout or `kill` sends; SIGINT,
// Ctrl+C in a terminal; SIGHUP, its terminal gone) ends the program in
// whatever state it is: an open message box or modal window closes, the
// windows close as File > Exit closes them, and the program ends.
void endOnTermination(MainWindow& front) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationLine) != 0) return;
    auto* notifier = new QSocketNotifier(terminationLine[0], QSocketNotifier::Read, &front);
    QObject::connect(notifier, &QSocketNotifier::activated, &front, [&front] {
        char signalled = 0;
        [[maybe_unused]] const ssize_t read = ::read(terminationLine[0], &signalled, 1);
        if (!isEnding()) endProgram([&front] { front.exitProgram(); });
    });
    struct sigaction action = {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int request : {SIGTERM, SIGINT, SIGHUP}) sigaction(request, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    // Import, export, help and version need no window, and so no display.
    if (cli::isCommand(arguments)) {
        QCoreApplication app(argc, argv);
        nameTheProgram();
        exam::installTranslations(app);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::run(QCoreApplication::arguments(), out, err);
    }

    QApplication app(argc, argv);
    nameTheProgram();
    exam::installTranslations(app);

    QtPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    front.showSplash();
    endOnTermination(front);
    // The exam named is opened once the event loop runs, so that a request to
    // end while its message is up ends the program too.
    if (const auto exam = cli::examToOpen(QCoreApplication::arguments())) {
        const QFileInfo file(*exam);
        QMetaObject::invokeMethod(
            &front,
            [&front, path = file.absoluteFilePath(), name = file.fileName()] {
                front.tryLoadExam(path, name);
            },
            Qt::QueuedConnection);
    }
    return app.exec();
}
