// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/Scoring.h"

#include <algorithm>

#include "core/TextRules.h"

namespace scoring {
namespace {

// A total of zero gives 0, so an empty run scores 0% instead of dividing by zero.
double Fraction(qint32 right, qint32 total) {
    return total == 0 ? 0.0 : static_cast<double>(right) / static_cast<double>(total);
}

}  // namespace

// The given answer is compared exactly, case included and untrimmed, with the trimmed key and the
// trimmed fill-in answer; a match with either counts as right.
bool IsRight(const ExamRecord& question, const QString& given) {
    return given == question.Trimmed(ExamField::AnswerKey) ||
           given == question.Trimmed(ExamField::FillAnswer);
}

QString ListLine(qint32 position, bool right, const ExamRecord& question) {
    // A list line is one line high: a question written on several lines would
    // show only its first, so each line break shows as a blank.
    QString shown = text::ForDisplay(question.Field(ExamField::QText));
    // "\r\n" is replaced first, so a two-character break becomes one blank rather than two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(u'\r', u' ');
    shown.replace(u'\n', u' ');
    // Positions count from 0 but lines from 1: position 0, right, gives "1: Right  Q: " and the
    // question text.
    return QString::number(position + 1) +
           (right ? QStringLiteral(": Right  Q: ") : QStringLiteral(": Wrong  Q: ")) + shown;
}

// Each position p from 0 to lastPosition is marked against the question drawOrder[p] names.
// drawOrder and givenAnswers need at least lastPosition + 1 entries. A lastPosition of -1 gives no
// marks and a count of 0; the max keeps a lower value from resizing to a negative size.
Marks MarkPositions(const std::vector<ExamRecord>& questions, const std::vector<qint32>& drawOrder,
                    const QStringList& givenAnswers, qint32 lastPosition) {
    Marks marks;
    marks.right.resize(static_cast<std::size_t>(std::max(lastPosition + 1, 0)));
    for (qint32 p = 0; p <= lastPosition; ++p) {
        const bool right =
            IsRight(questions[static_cast<std::size_t>(drawOrder[p])], givenAnswers[p]);
        marks.right[static_cast<std::size_t>(p)] = right;
        if (right) ++marks.count;
    }
    return marks;
}

// Marks first, then builds one list line for each position from those marks, so the lines and the
// count always agree; total is lastPosition + 1.
Outcome Mark(const std::vector<ExamRecord>& questions, const std::vector<qint32>& drawOrder,
             const QStringList& givenAnswers, qint32 lastPosition) {
    const Marks marks = MarkPositions(questions, drawOrder, givenAnswers, lastPosition);
    Outcome out;
    out.total = lastPosition + 1;
    out.right = marks.count;
    out.lines.reserve(out.total);
    for (qint32 p = 0; p <= lastPosition; ++p) {
        out.lines.append(ListLine(p, marks.right[static_cast<std::size_t>(p)],
                                  questions[static_cast<std::size_t>(drawOrder[p])]));
    }
    return out;
}

QString ExamText(const QString& examName) { return QStringLiteral("Exam: ") + examName; }

// 7 of 10 gives "Score: 7 out of 10 / " followed by PercentFormat of 0.7.
QString ScoreText(qint32 right, qint32 total) {
    return QStringLiteral("Score: ") + QString::number(right) + QStringLiteral(" out of ") +
           QString::number(total) + QStringLiteral(" / ") +
           text::PercentFormat(Fraction(right, total));
}

// The percent is compared unrounded with the trimmed pass mark's numeric value: 7 of 9 is 77.77…,
// which fails a pass mark of "78" and passes one of "77".
bool Passed(qint32 right, qint32 total, const QString& passMark) {
    // The division comes first, as the verdict has always been computed.
    const double percent = Fraction(right, total) * 100.0;
    return percent >= text::NumericValue(text::TrimRight(passMark));
}

QString VerdictText(bool passed) {
    return passed ? QStringLiteral("Result: Passed") : QStringLiteral("Result: Failed");
}

}  // namespace scoring
