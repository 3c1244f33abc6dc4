// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"
#include "core/history/HistoryRecord.h"

// Small records for tests: blank fields but for the ones a test cares about.
// Name only those: MakeQuestion({.type = "TF", .text = "Is it?"}).

// A question record's fields (each with "= {}", so that a builder may name
// only some of them without a warning). Choices fill ChoiceA onwards.
struct QuestionDraft {
    QString type = {};
    QString text = {};
    QString key = {};
    QString fill = {};
    QStringList choices = {};
    QString explanation = {};
    QString picture = {};
};

inline ExamRecord MakeQuestion(const QuestionDraft& s) {
    ExamRecord q = ExamRecord::Blank();
    q.SetField(ExamField::QType, s.type);
    q.SetField(ExamField::QText, s.text);
    q.SetField(ExamField::AnswerKey, s.key);
    q.SetField(ExamField::FillAnswer, s.fill);
    for (qsizetype i = 0; i < s.choices.size() && i < qsizetype(kChoiceFields.size()); ++i) {
        q.SetField(kChoiceFields[std::size_t(i)], s.choices[i]);
    }
    q.SetField(ExamField::Explanation, s.explanation);
    q.SetField(ExamField::PictureFile, s.picture);
    return q;
}

// A header record's fields.
struct HeaderDraft {
    QString name = {};
    QString author = {};
    QString version = {};
    QString pass = {};
    QString description = {};
    QString questionsOnExam = {};
    QString timeLimit = {};
};

inline ExamRecord MakeHeader(const HeaderDraft& s) {
    ExamRecord h = ExamRecord::Blank();
    h.SetField(header::kName, s.name);
    h.SetField(header::kAuthor, s.author);
    h.SetField(header::kVersion, s.version);
    h.SetField(header::kPass, s.pass);
    h.SetField(header::kDescription, s.description);
    h.SetField(header::kQuestionsOnExam, s.questionsOnExam);
    h.SetField(header::kTimeLimit, s.timeLimit);
    return h;
}

// A question with its type, answer key and fill-in answer.
inline ExamRecord KeyedQuestion(const QString& type, const QString& key, const QString& fill,
                                const QString& text = QStringLiteral("What?")) {
    return MakeQuestion({.type = type, .text = text, .key = key, .fill = fill});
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

// A record's bytes as they stand in its file.
inline QByteArray RecordBytes(const HistoryRecord& r) {
    return QByteArray(r.bytes().data(), HistoryRecord::kSize);
}
inline QByteArray RecordBytes(const ExamRecord& r) {
    return QByteArray(r.bytes().data(), ExamRecord::kSize);
}

// Six multiple-choice questions, "Q0" to "Q5", each with the choices a, b and
// c and the answer A.
inline std::vector<ExamRecord> SixQuestions() {
    std::vector<ExamRecord> questions;
    for (int i = 0; i < 6; ++i) {
        questions.push_back(MakeQuestion({.type = QStringLiteral("MC"),
                                          .text = QStringLiteral("Q%1").arg(i),
                                          .key = QStringLiteral("A"),
                                          .fill = QStringLiteral("A"),
                                          .choices = {"a", "b", "c"}}));
    }
    return questions;
}

// An exam in memory: its file in `folder`, a header and its questions (one
// empty question when none are given, as a loaded exam always holds one).
inline Exam MakeExam(const QString& folder, const HeaderDraft& header,
                     std::vector<ExamRecord> questions = {},
                     const QString& fileName = QStringLiteral("exam.dat")) {
    Exam exam;
    exam.file = folder + fileName;
    exam.headerRecord = MakeHeader(header);
    exam.questions = std::move(questions);
    if (exam.questions.empty()) exam.questions.emplace_back();
    return exam;
}
