// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/history/HistoryRecord.h"

// The history viewer's lines, laid out in columns for a fixed-pitch font:
// the name in 25 columns, the date and the time as stored with two blanks
// between them, then "Score: r out of t" and the percentage in brackets, in
// the user's language (the record itself holds only the counts).
namespace history {

QString historyLine(const HistoryRecord& record);
QStringList historyLines(const std::vector<HistoryRecord>& records);

}  // namespace history
