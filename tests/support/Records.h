// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/ExamRecord.h"
#include "core/HistoryRecord.h"

// Small records for tests: blank fields but for the ones a test cares about.

// A question with its type, answer key and fill-in answer.
inline ExamRecord KeyedQuestion(const QString& type, const QString& key, const QString& fill,
                                const QString& text = QStringLiteral("What?")) {
    ExamRecord q = ExamRecord::Blank();
    q.SetField(ExamField::QType, type);
    q.SetField(ExamField::QText, text);
    q.SetField(ExamField::AnswerKey, key);
    q.SetField(ExamField::FillAnswer, fill);
    return q;
}

// A history record with a fixed date and time.
inline HistoryRecord HistoryEntry(const QString& name, qint16 right, qint16 total) {
    HistoryRecord r;
    r.SetUserName(name);
    r.SetTakenDate(QStringLiteral("12/13/2026"));
    r.SetTakenTime(QStringLiteral("10:20:30 AM"));
    r.SetRightAnswers(right);
    r.SetTotalQuestions(total);
    return r;
}
