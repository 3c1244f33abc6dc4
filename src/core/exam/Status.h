// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "core/exam/Translations.h"

namespace exam {

// How an operation on a file went: the exam store's, the history's and the
// question memory's alike. A failure names the file and the system's reason,
// and message() is what the user is told.
struct Status {
    enum Code { Ok, Damaged, TooManyQuestions, IoError };
    Code code = Ok;
    QString path = {};
    QString reason = {};  // the system's reason for an IoError
    // How the failure reads, with %1 the path and %2 the reason; without
    // one, the exam store's "could not be used".
    std::optional<TranslatedText> what = std::nullopt;

    bool ok() const { return code == Ok; }
    QString message() const;
    static Status success() { return {}; }
};

namespace store {

// The title of a failed file operation's message.
inline constexpr TranslatedText kFileErrorTitle{"ExamStore",
                                                QT_TRANSLATE_NOOP("ExamStore", "File Error")};

}  // namespace store

}  // namespace exam
