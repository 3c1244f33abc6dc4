// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QTime>
#include <optional>
#include <vector>

#include "core/forecast/BlueprintForecast.h"
#include "core/forecast/ForecastDays.h"
#include "core/forecast/Prior.h"
#include "core/memory/Fsrs.h"
#include "core/memory/Guessing.h"
#include "core/memory/MemoryStore.h"

// The chance of a right answer to each of an exam's questions on a day: for a
// question seen, g + (1 − g)·R, R the memory's recall then and g the chance of
// a guess being right (Guessing.h); for one never seen, the prior, which was
// measured as right answers and so counts guessing already.
namespace forecast {

// The memory of each of an exam's questions, as memory::perQuestion gives it.
using PerQuestion = std::vector<std::optional<memory::QuestionMemory>>;

// Whether the memory holds anything of the exam: without, there is nothing to
// forecast from.
bool remembersAny(const PerQuestion& perQuestion);

// What the prior is made from, over the exam's questions seen.
PriorCounts priorCounts(const PerQuestion& perQuestion);

// The chance of a guess being right, one per question (memory::guessChances);
// a question without an entry guesses nothing.
using Guesses = std::vector<double>;

// The chance of a right answer to every question at `atMs`; `prior` for those
// never seen. One Scheduler::recallAt per question: recallOn is the quicker
// way for days.
void rightAt(const PerQuestion& perQuestion, const Guesses& guess, qint64 atMs, double prior,
             const memory::Scheduler& scheduler, std::vector<double>& right);

// The moment a forecast for `day` is worked out at: the exam's time of day
// `at` on that day in local time, or now once that has passed.
qint64 momentOf(const QDate& day, const QTime& at, qint64 nowMs);

// The chances of a right answer on each day, as if nothing were practised
// after `nowMs`: from the memory's recall at momentOf(day, at) for a question
// seen, the prior of priorCounts for one never seen.
RecallOn recallOn(const PerQuestion& perQuestion, const Guesses& guess, qint64 nowMs,
                  const QTime& at, const memory::Scheduler& scheduler);

// The figures of a run of `questions` on `day` at the time of day `at`, drawn
// by the blueprint's `parts` when there are any; each part's own figures
// into `partFigures` when given (none without a blueprint).
Figures forecastOn(const PerQuestion& perQuestion, const Guesses& guess, const QDate& day,
                   const QTime& at, qint64 nowMs, qint32 questions, const QString& passMark,
                   const memory::Scheduler& scheduler, const std::vector<topics::Part>& parts = {},
                   std::vector<PartFigures>* partFigures = nullptr);

}  // namespace forecast
