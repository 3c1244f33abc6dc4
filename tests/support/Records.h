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

inline exam::ExamRecord MakeQuestion(const QuestionDraft& s) {
    exam::ExamRecord q = exam::ExamRecord::blank();
    q.setField(exam::ExamField::QType, s.type);
    q.setField(exam::ExamField::QText, s.text);
    q.setField(exam::ExamField::AnswerKey, s.key);
    q.setField(exam::ExamField::FillAnswer, s.fill);
    for (qsizetype i = 0; i < s.choices.size() && i < qsizetype(exam::kChoiceFields.size()); ++i) {
        q.setField(exam::kChoiceFields[std::size_t(i)], s.choices[i]);
    }
    q.setField(exam::ExamField::Explanation, s.explanation);
    q.setField(exam::ExamField::PictureFile, s.picture);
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

inline exam::ExamRecord MakeHeader(const HeaderDraft& s) {
    exam::ExamRecord h = exam::ExamRecord::blank();
    h.setField(exam::header::kName, s.name);
    h.setField(exam::header::kAuthor, s.author);
    h.setField(exam::header::kVersion, s.version);
    h.setField(exam::header::kPass, s.pass);
    h.setField(exam::header::kDescription, s.description);
    h.setField(exam::header::kQuestionsOnExam, s.questionsOnExam);
    h.setField(exam::header::kTimeLimit, s.timeLimit);
    return h;
}

// A question with its type, answer key and fill-in answer.
inline exam::ExamRecord KeyedQuestion(const QString& type, const QString& key, const QString& fill,
                                      const QString& text = QStringLiteral("What?")) {
    return MakeQuestion({.type = type, .text = text, .key = key, .fill = fill});
}

// A history record with a fixed date and time.
inline history::HistoryRecord HistoryEntry(const QString& name, qint16 right, qint16 total) {
    history::HistoryRecord r;
    r.setUserName(name);
    r.setTakenDate(QStringLiteral("12/13/2026"));
    r.setTakenTime(QStringLiteral("10:20:30 AM"));
    r.setRightAnswers(right);
    r.setTotalQuestions(total);
    return r;
}

// A record's bytes as they stand in its file.
inline QByteArray RecordBytes(const history::HistoryRecord& r) {
    return QByteArray(r.bytes().data(), history::HistoryRecord::kSize);
}
inline QByteArray RecordBytes(const exam::ExamRecord& r) {
    return QByteArray(r.bytes().data(), exam::ExamRecord::kSize);
}

// Six multiple-choice questions, "Q0" to "Q5", each with the choices a, b and
// c and the answer A.
inline std::vector<exam::ExamRecord> SixQuestions() {
    std::vector<exam::ExamRecord> questions;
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
inline exam::Exam MakeExam(const QString& folder, const HeaderDraft& header,
                           std::vector<exam::ExamRecord> questions = {},
                           const QString& fileName = QStringLiteral("exam.dat")) {
    exam::Exam exam;
    exam.file = folder + fileName;
    exam.headerRecord = MakeHeader(header);
    exam.questions = std::move(questions);
    if (exam.questions.empty()) exam.questions.emplace_back();
    return exam;
}
