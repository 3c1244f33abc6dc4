// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/memory/QuestionKey.h"
#include "core/run/ExamRun.h"
#include "core/run/RunKind.h"

class QSqlDatabase;

// A run that has not ended, kept in the question memory's database as it goes,
// so that a killed program, a crash or the end of the desktop session loses
// none of it. One row per exam, in a table of its own beside the memory's: the
// table carries its own format number in every row, so a row a newer version
// wrote is refused whatever the memory's own version says.
//
// Every write of a row is one statement and so one transaction: a program
// killed while writing leaves the row as its last whole write left it.
namespace memory {

// The format of a kept row. Every version keeps the columns exam_path and
// format; the others may change with the format.
inline constexpr qint32 kKeptRunFormat = 1;

struct KeptRun {
    // The three Options marks as they were when the run started.
    struct Settings {
        bool mayShowAnswers = false;
        bool showsNumbers = false;
        bool isClockOff = false;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    QString examPath;           // the exam file's canonical path: the row's key
    std::vector<Key> examKeys;  // the exam's questions when the run started, in order
    // Kept as its number (RunKind.h).
    run::RunKind kind = run::RunKind::Run;
    Settings settings;
    qint64 startedMs = 0;
    run::ExamRun::Saved state;

    friend bool operator==(const KeptRun&, const KeptRun&) = default;
};

// What looking for an exam's kept run found.
struct KeptRead {
    enum class Step {
        None,     // no run of the exam is kept
        Kept,     // `run` holds it
        Refused,  // a row is there but cannot be used: `reason` says why
    };
    Step step = Step::None;
    KeptRun run = {};
    QString reason = {};
};

// Whether a kept run can go on over an exam whose question keys are `keys`:
// only when the exam asks the same questions in the same order.
bool isSameExam(const KeptRun& kept, const std::vector<Key>& keys);

// The table's statements, on an open connection of the caller's thread. Each
// returns the database's reason when it fails.
std::optional<QString> createKeptRunTable(const QSqlDatabase& db);
// Readies a connection of its own for writing kept runs: the table, and a
// journal that is kept and overwritten rather than made and deleted anew,
// synced at the moments that matter only, so that a write costs a couple of
// milliseconds rather than a few full syncs. The memory's own connection keeps
// its settings; a process killed at any point still leaves the last whole
// write.
std::optional<QString> prepareKeeping(const QSqlDatabase& db);
// Replaces the exam's kept run with `kept`.
std::optional<QString> writeKeptRun(const QSqlDatabase& db, const KeptRun& kept);
// Removes the exam's kept run; nothing to remove is no failure. It works on a
// memory whose table does not exist yet, inside a transaction of the caller's.
std::optional<QString> removeKeptRun(const QSqlDatabase& db, const QString& examPath);
// Reads the exam's kept run; a database failure comes back as Refused.
KeptRead readKeptRun(const QSqlDatabase& db, const QString& examPath);

}  // namespace memory
