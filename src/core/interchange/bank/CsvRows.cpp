// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/interchange/bank/CsvRows.h"

namespace interchange::bank {

// One pass over the text: `quoted` says the walk is inside a quoted field, and `line` counts the
// line ends seen so far, inside quotes too, so each row gets the line it starts on.
std::vector<CsvRow> csvRows(const QString& text, QChar separator) {
    std::vector<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false;
    bool any = false;  // the row holds something, if only a separator
    int line = 1;
    row.line = 1;
    // Keeps the row only if it held a field or a separator: an empty line makes none, while a line
    // of just "," gives two empty fields.
    const auto endRow = [&]() {
        if (any || !field.isEmpty()) {
            row.fields << field;
            rows.push_back(row);
        }
        row = CsvRow();
        row.line = line;
        field.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const bool lineEnd = ch == u'\r' || ch == u'\n';
        // A "\r\n" pair is stepped over as one line end, so it counts one line and, inside quotes,
        // gives one "\n".
        if (lineEnd && ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        if (lineEnd) ++line;
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += lineEnd ? QChar(u'\n') : ch;  // the import stores "\r\n"
            }
            continue;
        }
        // A quote opens quoting only at a field's start: in a"b the quote stays an ordinary
        // character.
        if (ch == u'"' && field.isEmpty()) {
            quoted = true;
            any = true;
        } else if (ch == separator) {
            row.fields << field;
            field.clear();
            any = true;
        } else if (lineEnd) {
            endRow();
        } else {
            field += ch;
        }
    }
    // The unclosed row is still kept by endRow, since the opening quote set `any`.
    if (quoted) row.closed = false;
    endRow();
    return rows;
}

}  // namespace interchange::bank
