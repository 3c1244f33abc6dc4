// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/exam/ExamSummary.h"

#include <QCoreApplication>

#include "core/exam/TextRules.h"

namespace exam {

namespace store {

Summary makeSummary(const Exam& exam) {
    // A field that was never written holds zero bytes; it shows as empty.
    const auto shown = [](const QString& field) { return text::forDisplay(field); };
    const ExamHeader h = exam.header();
    Summary s;
    s.author = QCoreApplication::translate("ExamStore", "Author: ") + shown(h.author);
    s.version = QCoreApplication::translate("ExamStore", "Version: ") + shown(h.version);
    s.name = QCoreApplication::translate("ExamStore", "Exam: ") + shown(h.name);
    s.description = text::trimRight(shown(h.description));
    // A pass mark that is no number above 0 leaves the caption of the design,
    // never the mark of an exam loaded before.
    s.pass = text::isNumeric(h.pass) && text::numericValue(h.pass) > 0
                 ? QCoreApplication::translate("ExamStore", "Pass: %1%").arg(h.pass)
                 : QCoreApplication::translate("ExamStore", "Pass:");
    s.questionsOnExam =
        QCoreApplication::translate("ExamStore", "Questions on Exam: ") + shown(h.questionsOnExam);
    s.timeLimit = QCoreApplication::translate("ExamStore", "Time: %1 mins")
                      .arg(text::trimRight(shown(h.timeLimit)));
    s.file = QCoreApplication::translate("ExamStore", "File: ") + exam.file;
    s.questionCount = QCoreApplication::translate("ExamStore", "Number of Questions : ") +
                      QString::number(exam.size());
    s.numQuestionsBox = shown(h.questionsOnExam);
    s.timeBox = shown(h.timeLimit);
    return s;
}

}  // namespace store

}  // namespace exam
