// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/history/HistoryRecord.h"

// What the progress chart plots: the score of each attempt in percent, in
// the order of the history file, for everyone or for one name.
namespace history {

struct ProgressPoint {
    double percent = 0;  // right ÷ total × 100; 0 for a record of no questions
    qint32 record = 0;   // the record's place in the file, from 0
};

// A record's name as the chart's filter compares it: the stored name without
// its trailing blanks (zero bytes of a cut record read as blanks).
QString nameOf(const HistoryRecord& record);

// Every name in the records, each once, sorted without regard to case.
QStringList names(const std::vector<HistoryRecord>& records);

// The points of every record whose name is `name`, or of every record when
// `everyone` is true, in file order.
std::vector<ProgressPoint> progress(const std::vector<HistoryRecord>& records, bool everyone,
                                    const QString& name = QString());

// The points worth drawing when `points` are far more than the `columns` a
// chart has room for: of each run of points that falls in one column, the
// first, the lowest, the highest and the last, in order; all of them when
// there are no more than four per column. The line drawn through them looks
// the same as through every point, at a fraction of the cost.
std::vector<std::size_t> plotIndices(const std::vector<ProgressPoint>& points, int columns);

}  // namespace history
