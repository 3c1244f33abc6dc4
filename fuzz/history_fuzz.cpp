// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the history reader as a history file and lays out
// every record as the history viewer does, and builds a history file name from
// the same bytes read as an exam name.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/exam/Codepage.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString folder =
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                   : QDir::tempPath()) +
        QStringLiteral("/quandrel-fuzz-%1/").arg(QCoreApplication::applicationPid());
    static const bool made = QDir().mkpath(folder);
    if (!made) return 0;
    const QString path = folder + QStringLiteral("fuzz history.hst");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    std::vector<history::HistoryRecord> records;
    if (history::readAll(path, records).ok()) {
        const QStringList lines = history::historyLines(records);
        if (lines.size() != static_cast<qsizetype>(records.size())) std::abort();
    }

    // Whatever the name, its history file stays in the exam's folder.
    const QString name = exam::codepage::decode(
        reinterpret_cast<const char*>(data), static_cast<qsizetype>(std::min<size_t>(size, 255)));
    const QString file = history::fileName(folder, name);
    if (!file.startsWith(folder) || file.mid(folder.size()).contains(u'/')) std::abort();
    const QString cleaned = QDir::cleanPath(file);
    if (!cleaned.startsWith(QDir::cleanPath(folder) + u'/')) std::abort();
    return 0;
}
