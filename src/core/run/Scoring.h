// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/exam/TopicPath.h"

namespace run {

// Marking a finished run: which positions are right, the results list and the
// score and verdict texts. No widgets here; the results window shows the texts.
namespace scoring {

// A position is right when the answer given equals the question's answer key
// or its fill-in answer, both without trailing blanks. The comparison is exact
// (case and leading blanks count) and the question's type plays no part. An
// unanswered position is never right, whatever the key holds.
bool isRight(const exam::ExamRecord& question, const QString& given);

// The correct answer of a question, as every window that shows it reads it:
// the fill-in answer of a fill-in question ("FL"), the answer key of any other
// type, an unknown one included. The whole stored field, trailing blanks and
// zero bytes included: each window shows it its own way (up to the first zero,
// without trailing blanks, or letter by letter as marks).
QString correctAnswer(const exam::ExamRecord& question);

// One line of the results list: "3: Right  Q: " or "3: Wrong  Q: " (in the
// user's language) and the question text as stored, its line breaks shown as
// blanks. `position` counts
// from 0; the line shows it plus 1.
QString listLine(qint32 position, bool right, const exam::ExamRecord& question);

// Which positions of 0..lastPosition are right, without building their lines:
// a window builds a line only when it shows it.
struct Marks {
    std::vector<bool> right;  // one per position, in run order
    qint32 count = 0;         // number of right positions
};
Marks markPositions(const std::vector<exam::ExamRecord>& questions,
                    const std::vector<qint32>& drawOrder, const QStringList& givenAnswers,
                    qint32 lastPosition);

// "Exam: " and the exam's name.
QString examText(const QString& examName);

// "Score: 7 out of 10 / 70.00%", the percent as windows show it.
QString scoreText(qint32 right, qint32 total);

// Passed when right / total × 100 reaches the numeric value of the pass mark
// (0 when the mark does not begin with a number).
bool isPassing(qint32 right, qint32 total, const QString& passMark);

// An At least of the exam's blueprint: of the questions a Run drew from
// under `node`, at least `count` must be right for the run to pass.
struct AtLeast {
    exam::TopicPath node;
    qint32 count = 0;
    std::vector<qint32> questions;  // the exam's questions under the node
    friend bool operator==(const AtLeast&, const AtLeast&) = default;
};

// How a run did against an At least: right of the positions it asked from
// under the node (an unanswered one is wrong).
struct AtLeastScore {
    exam::TopicPath node;
    qint32 count = 0;
    qint32 right = 0;
    qint32 asked = 0;
    bool isMet() const { return right >= count; }
    friend bool operator==(const AtLeastScore&, const AtLeastScore&) = default;
};

// One score per At least, in their order; `drawOrder` and `right` are the
// run's, one entry per position.
std::vector<AtLeastScore> atLeastScores(const std::vector<AtLeast>& atLeast,
                                        const std::vector<qint32>& drawOrder,
                                        const std::vector<bool>& right);

// The verdict of a run with At least rules: the pass mark met on the whole
// run, and every At least met.
bool isPassing(qint32 right, qint32 total, const QString& passMark,
               const std::vector<AtLeastScore>& atLeast);

// "Result: Passed" or "Result: Failed".
QString verdictText(bool passed);

// What the verdict adds for an At least missed: "Failed: fewer than 5 right
// in Commission's Rules."
QString missedText(const AtLeastScore& score);

}  // namespace scoring

}  // namespace run
