// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/exam/QuestionType.h"

namespace exam {
class ExamRecord;
struct Exam;
}  // namespace exam

// A student who does not recall a question may still pick its right answer by
// chance: one time in four for a question of four choices. The chance of a
// right answer is then P(right) = g + (1 − g)·R, R the recall and g the
// chance of a guess being right.
namespace memory {

// What the chance of a guess at a question depends on: its kind (none for a
// code of no known kind) and the number of its choices that are not empty.
// The review log keeps it with each review, so that the chance is known
// without the exam.
struct GuessBasis {
    std::optional<exam::QuestionType> kind;
    qint32 choices = 0;

    friend bool operator==(const GuessBasis&, const GuessBasis&) = default;
};

// The question's basis, read from its record's bytes.
GuessBasis guessBasisOf(const exam::ExamRecord& question);

// The chance of a guess being right, by the question's kind: multiple choice
// 1/k and multiple answers 1/(2^k − 1), k its choices that are not empty;
// true/false 1/2; fill-in, a question of no known kind, and one with no
// choice to pick, 0.
double guessChance(const GuessBasis& basis);
double guessChance(const exam::ExamRecord& question);

// guessChance of each of the exam's questions, in order.
std::vector<double> guessChances(const exam::Exam& exam);

// g + (1 − g)·R.
inline double rightChance(double recall, double guess) { return guess + (1.0 - guess) * recall; }

}  // namespace memory
