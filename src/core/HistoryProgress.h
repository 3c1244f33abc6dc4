// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/HistoryRecord.h"

// What the progress chart plots: the score of each attempt in percent, in
// the order of the history file, for everyone or for one name.
namespace history {

struct ProgressPoint {
    double percent = 0;  // right ÷ total × 100; 0 for a record of no questions
    qint32 record = 0;   // the record's place in the file, from 0
};

// A record's name as the chart's filter compares it: the stored name without
// its trailing blanks (zero bytes of a cut record read as blanks).
QString NameOf(const HistoryRecord& record);

// Every name in the records, each once, sorted without regard to case.
QStringList Names(const std::vector<HistoryRecord>& records);

// The points of every record whose name is `name`, or of every record when
// `everyone` is true, in file order.
std::vector<ProgressPoint> Progress(const std::vector<HistoryRecord>& records, bool everyone,
                                    const QString& name = QString());

}  // namespace history
