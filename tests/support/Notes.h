// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/interchange/bank/Bank.h"

// The notes of an import or export as one text to compare or print: a line
// per note, its line or question number, a colon and its text.
inline QString NotesOf(const std::vector<interchange::bank::Note>& notes) {
    QStringList lines;
    for (const interchange::bank::Note& n : notes)
        lines << QStringLiteral("%1: %2").arg(n.where).arg(n.text);
    return lines.join(u'\n');
}
