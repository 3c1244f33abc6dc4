// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/run/Scoring.h"

#include <QCoreApplication>
#include <algorithm>
#include <unordered_set>

#include "core/exam/AnswerCoding.h"
#include "core/exam/QuestionType.h"
#include "core/exam/TextRules.h"

namespace run {

namespace scoring {
namespace {

// A total of 0 gives 0 rather than a division by zero, so an empty run scores 0%.
double fraction(qint32 right, qint32 total) {
    return total == 0 ? 0.0 : static_cast<double>(right) / static_cast<double>(total);
}

}  // namespace

bool isRight(const exam::ExamRecord& question, const QString& given) {
    // A blank key (from a file made elsewhere, or a fill-in answer that begins
    // with five blanks) would match a question left unanswered.
    if (given.isEmpty()) return false;
    // `given` is compared as it stands, so a trailing blank in the answer makes it wrong, while
    // the stored fields lose theirs.
    return given == question.trimmed(exam::ExamField::AnswerKey) ||
           given == question.trimmed(exam::ExamField::FillAnswer);
}

QString correctAnswer(const exam::ExamRecord& question) {
    // The type decides only which field is returned; FillIn selects the fill-in answer, every
    // other value the answer key.
    const bool fill = questionTypeOf(question) == exam::QuestionType::FillIn;
    return question.field(fill ? exam::ExamField::FillAnswer : exam::ExamField::AnswerKey);
}

QString listLine(qint32 position, bool right, const exam::ExamRecord& question) {
    // A list line is one line high: a question written on several lines would
    // show only its first, so each line break shows as a blank.
    QString shown = exam::text::forDisplay(question.field(exam::ExamField::QText));
    // "\r\n" goes first so a two-character break becomes one blank rather than two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    shown.replace(u'\r', u' ');
    shown.replace(u'\n', u' ');
    const QString number = QString::number(position + 1);
    // Each outcome is a whole sentence for translation, not a word passed as an argument.
    return right ? QCoreApplication::translate("Scoring", "%1: Right  Q: %2").arg(number, shown)
                 : QCoreApplication::translate("Scoring", "%1: Wrong  Q: %2").arg(number, shown);
}

Marks markPositions(const std::vector<exam::ExamRecord>& questions,
                    const std::vector<qint32>& drawOrder, const QStringList& givenAnswers,
                    qint32 lastPosition) {
    Marks marks;
    // A lastPosition of -1 gives an empty vector and no loop passes; otherwise drawOrder and
    // givenAnswers need at least lastPosition + 1 entries, and each drawn index must be a position
    // in `questions`.
    marks.right.resize(static_cast<std::size_t>(std::max(lastPosition + 1, 0)));
    for (qint32 p = 0; p <= lastPosition; ++p) {
        const bool right =
            isRight(questions[static_cast<std::size_t>(drawOrder[p])], givenAnswers[p]);
        marks.right[static_cast<std::size_t>(p)] = right;
        if (right) ++marks.count;
    }
    return marks;
}

QString examText(const QString& examName) {
    return QCoreApplication::translate("Scoring", "Exam: ") + examName;
}

// For right 7 and total 10 the third argument is percentShown(0.7).
QString scoreText(qint32 right, qint32 total) {
    return QCoreApplication::translate("Scoring", "Score: %1 out of %2 / %3")
        .arg(QString::number(right), QString::number(total),
             exam::text::percentShown(fraction(right, total)));
}

bool isPassing(qint32 right, qint32 total, const QString& passMark) {
    // The division comes first, as the verdict has always been computed.
    const double percent = fraction(right, total) * 100.0;
    return percent >= exam::text::numericValue(exam::text::trimRight(passMark));
}

std::vector<AtLeastScore> atLeastScores(const std::vector<AtLeast>& atLeast,
                                        const std::vector<qint32>& drawOrder,
                                        const std::vector<bool>& right) {
    std::vector<AtLeastScore> scores;
    scores.reserve(atLeast.size());
    // Positions past the shorter of the two vectors are not counted.
    const std::size_t n = std::min(drawOrder.size(), right.size());
    for (const AtLeast& a : atLeast) {
        // The set gives a lookup per position; a question listed twice under a node still counts
        // once.
        const std::unordered_set<qint32> under(a.questions.begin(), a.questions.end());
        // A node none of whose questions was drawn scores 0 of 0, and isMet then holds only for a
        // count of 0.
        AtLeastScore s{a.node, a.count};
        for (std::size_t p = 0; p < n; ++p) {
            if (!under.contains(drawOrder[p])) continue;
            ++s.asked;
            if (right[p]) ++s.right;
        }
        scores.push_back(std::move(s));
    }
    return scores;
}

bool isPassing(qint32 right, qint32 total, const QString& passMark,
               const std::vector<AtLeastScore>& atLeast) {
    // The whole-run mark is checked first; an empty At least list makes all_of true, so the
    // verdict is then the plain one.
    return isPassing(right, total, passMark) &&
           std::ranges::all_of(atLeast, [](const AtLeastScore& s) { return s.isMet(); });
}

QString missedText(const AtLeastScore& score) {
    // For a count of 5 the first argument is "5" and the second is the node as its shown() text
    // gives it.
    return QCoreApplication::translate("Scoring", "Failed: fewer than %1 right in %2.")
        .arg(QString::number(score.count), score.node.shown());
}

QString verdictText(bool passed) {
    return passed ? QCoreApplication::translate("Scoring", "Result: Passed")
                  : QCoreApplication::translate("Scoring", "Result: Failed");
}

}  // namespace scoring

}  // namespace run
