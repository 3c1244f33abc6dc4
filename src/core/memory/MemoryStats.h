// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

#include "core/exam/Status.h"
#include "core/memory/Fsrs.h"

namespace exam {
struct Exam;
}

// What the memory knows of an exam, question by question: the statistics
// window's table and `quandrel stats`.
namespace memory {

struct StatsRow {
    qint32 number = 0;   // in the exam, from 1
    QString text;        // the question's first line
    bool asked = false;  // false: never asked, and the fields below are empty
    qint32 seen = 0;
    qint32 missed = 0;
    QString percent;  // right of seen, two decimals and a point ("66.67")
    qint64 lastMs = 0;
    bool lastRight = false;
    bool dueNow = false;
    qint64 dueMs = 0;
    bool mastered = false;
    double recall = 0.0;       // 0 to 1, at the moment the stats are made for
    double rightChance = 0.0;  // g + (1 − g)·recall (Guessing.h)
    double stability = 0.0;
    double difficulty = 0.0;
    QString topic = {};  // in file form (TopicPath.h), empty for none
};

struct StatsSummary {
    qint32 seen = 0;  // questions asked at least once
    qint32 total = 0;
    qint32 mastered = 0;  // recall still at least 0.9 thirty days on
    qint32 dueNow = 0;
};

struct Stats {
    std::vector<StatsRow> rows;
    StatsSummary summary;
};

// One row per question of `exam`, as it stands at `nowMs` for `scheduler`'s
// model; `memory` is indexed
// as its questions (PerQuestion), an entry missing or empty for a question
// never asked.
Stats makeStats(const exam::Exam& exam, const std::vector<std::optional<QuestionMemory>>& memory,
                qint64 nowMs, const Scheduler& scheduler);
// The same with the chance of a guess of each question worked out already
// (guessChances): a window that needs them twice reads the exam's records
// once.
Stats makeStats(const exam::Exam& exam, const std::vector<std::optional<QuestionMemory>>& memory,
                qint64 nowMs, const Scheduler& scheduler, const std::vector<double>& guess);

// "Seen 120 of 500, mastered 30, due now 45".
QString summaryLine(const StatsSummary& summary);

// A time as ISO 8601 in `zone`, with its offset: "2026-12-13T09:04:02+01:00".
QString isoTime(qint64 ms, const QTimeZone& zone);

enum class Bom { Without, With };

// A field of a CSV line: quoted as RFC 4180 asks when it holds a comma, a
// quotation mark or a line break, else as it is.
QString csvField(const QString& s);

// The rows as CSV in UTF-8: the header question,text,seen,missed,percent,
// last_seen,due,recall,stability,difficulty,p_right,topic, then one line per row, CRLF line
// ends, a field quoted as RFC 4180 asks when it holds a comma, a quotation
// mark or a line break. Times are in `zone` with their offset, and a question
// due now reads "now"; recall and p_right (0 to 1), stability (days) and
// difficulty have four decimals; a question never asked has its number and text only. A file for a
// spreadsheet starts with a byte order mark; standard output gets none.
QByteArray statsCsv(const std::vector<StatsRow>& rows, Bom bom,
                    const QTimeZone& zone = QTimeZone::systemTimeZone());

// Writes statsCsv(rows, Bom::With) to `path`; the file is replaced only once
// the whole text is written.
exam::Status exportStatsCsv(const QString& path, const std::vector<StatsRow>& rows);

}  // namespace memory
