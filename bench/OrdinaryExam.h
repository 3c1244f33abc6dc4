// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"

// An exam of `count` questions of ordinary length: a sentence and four
// choices, the answers A to D in turn.
inline exam::Exam OrdinaryExam(qint32 count) {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("/exams/big.dat"));
    // Any questions that newExam starts with are dropped, so the result holds exactly `count`
    // questions, and none when `count` is zero or negative.
    exam.questions.clear();
    // Reserving once means the `count` push_backs below never reallocate the vector.
    exam.questions.reserve(static_cast<std::size_t>(count));
    // Indexed by i % 4 to cycle the answers: question 0 gets A, 1 gets B, 3 gets D and 4 gets A
    // again.
    const char* letters[] = {"A", "B", "C", "D"};
    for (qint32 i = 0; i < count; ++i) {
        exam::ExamRecord q = exam::ExamRecord::blank();
        q.setField(exam::ExamField::QType, QStringLiteral("MC"));
        // The text is numbered from 1, so i = 0 gives "Question 1".
        q.setField(exam::ExamField::QText,
                   QStringLiteral("Question %1: which layer of the model carries frames "
                                  "between two directly connected nodes?")
                       .arg(i + 1));
        q.setField(exam::ExamField::ChoiceA, QStringLiteral("The physical layer"));
        q.setField(exam::ExamField::ChoiceB, QStringLiteral("The data link layer"));
        q.setField(exam::ExamField::ChoiceC, QStringLiteral("The network layer"));
        q.setField(exam::ExamField::ChoiceD, QStringLiteral("The transport layer"));
        q.setField(exam::ExamField::AnswerKey, QLatin1String(letters[i % 4]));
        // FillAnswer is given the same letter as AnswerKey for each question.
        q.setField(exam::ExamField::FillAnswer, QLatin1String(letters[i % 4]));
        q.setField(exam::ExamField::Explanation,
                   QStringLiteral("Frames belong to the data link layer."));
        exam.questions.push_back(q);
    }
    exam.touch();
    return exam;
}
