// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/exam/Exam.h"

namespace exam {

namespace store {

// The texts the main window shows for the loaded exam.
struct Summary {
    QString author, version, name, description, pass, questionsOnExam, timeLimit, file,
        questionCount, numQuestionsBox, timeBox;
};
Summary makeSummary(const Exam& exam);

}  // namespace store

}  // namespace exam
