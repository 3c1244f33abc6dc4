// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/exam/Status.h"
#include "core/history/HistoryRecord.h"

// The history as a CSV file that spreadsheets read: the header
// name,date,time,total,right,percent and one line per record, oldest first.
// UTF-8, CRLF line ends, fields quoted as RFC 4180 asks (when they hold a
// comma, a quotation mark or a line break).
namespace history {

// The name, date and time as stored without their trailing blanks; the
// percent with two decimals and a point, whatever the locale (7 of 10 is
// 70.00; a record of no questions 0.00).
QByteArray csvText(const std::vector<HistoryRecord>& records);

// Writes CsvText(records) to `path` after a UTF-8 byte order mark, by which
// spreadsheets tell UTF-8 from the desktop's code page; the file is replaced
// only once the whole text is written.
exam::Status exportCsv(const QString& path, const std::vector<HistoryRecord>& records);

}  // namespace history
