// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Test helper: loads an exam, changes every question and saves it, while a
// real-time alarm whose default action ends the process may go off at any
// moment of the save. The crash-safety test runs it many times.
//
//   save_child <exam file> <alarm in microseconds, 0 for none>
#include <sys/time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "core/ExamStore.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    GlobalData g;
    g.SetStartupDefaults();
    g.gExamFile = QString::fromLocal8Bit(argv[1]);
    if (!store::ReadExamFile(g).ok()) return 3;
    for (ExamRecord& q : g.gQuestions) q.SetField(ExamField::QText, QStringLiteral("changed"));

    const long alarmUs = std::atol(argv[2]);
    if (alarmUs > 0) {
        itimerval t{};
        t.it_value.tv_sec = alarmUs / 1000000;
        t.it_value.tv_usec = alarmUs % 1000000;
        setitimer(ITIMER_REAL, &t, nullptr);  // SIGALRM ends the process where it stands
    }
    QElapsedTimer clock;
    clock.start();
    if (!store::WriteQuestions(g).ok()) return 4;
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
    return 0;
}
