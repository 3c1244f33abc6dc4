// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs one of the helper programs the crash tests build (tests/crash), which
// cut themselves off at a chosen point, and reads how it ended.

// A generous bound for one run of a child program; nothing waits longer.
inline constexpr int kChildMs = 60000;

struct ChildResult {
    bool finished = false;  // false: it was still running at the bound, and killed
    bool killed = false;    // it ended by a signal (its cut)
    int exitCode = -1;
    QByteArray out;     // what it wrote to its standard output
    QStringList lines;  // the same as text, one entry a line, empty lines left out
};

inline ChildResult RunChild(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ChildResult r;
    r.finished = p.waitForFinished(kChildMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(kChildMs);
        return r;
    }
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    return r;
}
