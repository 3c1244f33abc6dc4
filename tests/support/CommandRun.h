// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "app/CommandLine.h"

// The command line run in-process, as a shell would run `quandrel ...`.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
    // The last line of the error stream: the summary.
    QString Summary() const { return err.trimmed().section(u'\n', -1); }
};

inline Outcome Quandrel(const QStringList& rest) {
    Outcome o;
    QTextStream out(&o.out);
    QTextStream err(&o.err);
    o.status = cli::run(QStringList{QStringLiteral("quandrel")} + rest, out, err);
    out.flush();
    err.flush();
    return o;
}
