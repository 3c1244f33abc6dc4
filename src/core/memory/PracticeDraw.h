// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include "core/memory/Fsrs.h"
#include "core/run/Draw.h"
#include "core/run/ExamRun.h"

namespace memory {

// The questions a Practice run asks, as question indices in the order asked.
// `memory` has one entry per question of the exam, empty for one never asked.
// At most `count` questions are chosen, in this order of preference:
//   1. those due at `nowMs`, the lowest recall (by `scheduler`) then first;
//   2. those never asked;
//   3. the rest, the lowest recall first.
// Recall is taken at the true moment, so right after a run the questions it
// missed come before those it got right; at equal recall the lower stability
// comes first. Other ties are broken at random, and the chosen questions are asked in a random
// order. With nothing remembered at all it draws exactly as a run does
// (run::DrawQuestions).
std::vector<qint32> drawPractice(const std::vector<std::optional<QuestionMemory>>& memory,
                                 qint32 count, qint64 nowMs, const Scheduler& scheduler,
                                 run::DrawGenerator& generator);

// A Practice run: the number of questions and the minutes as a run takes them
// from the option boxes, but the questions the memory shows weakest.
// `memoryPerQuestion` holds one entry per question of the exam, empty for one
// never asked; missing entries count as never asked. Given `among` (question
// indices), it draws from those questions alone, and asks no more of them
// than there are.
run::ExamRun practiceRun(const exam::Exam& exam, const QString& questionsText,
                         const QString& minutesText,
                         const std::vector<std::optional<QuestionMemory>>& memoryPerQuestion,
                         qint64 nowMs, const Scheduler& scheduler, run::DrawGenerator& generator,
                         quint64 clockSeed,
                         const std::optional<std::vector<qint32>>& among = std::nullopt);

}  // namespace memory
