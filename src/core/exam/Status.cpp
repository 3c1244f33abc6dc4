// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/Status.h"

#include <QDir>

namespace exam {

// Damaged has a fixed text. TooManyQuestions and IoError fall through and fill in the path, with
// native separators, as %1 and the reason as %2.
QString Status::message() const {
    const QString file = QDir::toNativeSeparators(path);
    switch (code) {
        case Ok:
            return {};
        case Damaged:
            return QCoreApplication::translate("ExamStore", "This file is empty or corrupted");
        case TooManyQuestions:
        case IoError:
            break;
    }
    if (what) return QString(*what).arg(file, reason);
    return QCoreApplication::translate("ExamStore", "The file %1 could not be used.\n\n%2")
        .arg(file, reason);
}

}  // namespace exam
