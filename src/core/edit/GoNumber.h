// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

namespace edit {

// What the question editor's GO makes of the number typed beside it.
struct GoNumber {
    enum Kind {
        NotANumber,  // the box is cleared and nothing moves
        OutOfRange,  // "No question of the number exsists"
        Question,    // go to question `index`
    };
    Kind kind = NotANumber;
    qint32 index = 0;  // a question index, 0 to lastQ, for Question
};

// The typed text, trailing blanks removed, must be numeric; its value is
// rounded halves to even and must name a question from 1 to lastQ + 1.
GoNumber parseGoNumber(const QString& typed, qint32 lastQ);

}  // namespace edit
