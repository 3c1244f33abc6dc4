// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The rows of a CSV text, as the CSV bank and the blueprint's table read them.
namespace interchange::bank {

struct CsvRow {
    int line = 0;
    QStringList fields;
    bool closed = true;  // false when a quoted field runs to the end of the file
};

// Splits the text into rows of fields parted by `separator`: a field may be
// quoted ("" inside for one "), and line breaks inside quotes belong to the
// field, as "\n". A row is numbered by the line it starts on; an empty line
// gives none.
std::vector<CsvRow> csvRows(const QString& text, QChar separator);

}  // namespace interchange::bank
