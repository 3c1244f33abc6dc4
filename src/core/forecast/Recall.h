// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <optional>
#include <vector>

#include "core/forecast/ForecastDays.h"
#include "core/forecast/Prior.h"
#include "core/memory/Fsrs.h"
#include "core/memory/MemoryStore.h"

// The recall of each of an exam's questions on a day: the memory's
// retrievability then for a question seen, the prior for one never seen.
namespace forecast {

// The memory of each of an exam's questions, as memory::perQuestion gives it.
using PerQuestion = std::vector<std::optional<memory::QuestionMemory>>;

// Whether the memory holds anything of the exam: without, there is nothing to
// forecast from.
bool remembersAny(const PerQuestion& perQuestion);

// What the prior is made from, over the exam's questions seen.
PriorCounts priorCounts(const PerQuestion& perQuestion);

// The recall of every question at `atMs`; `prior` for those never seen. One
// memory::recallAt per question: recallOn is the quicker way for days.
void recallAt(const PerQuestion& perQuestion, qint64 atMs, double prior,
              std::vector<double>& recall);

// The moment a forecast for `day` is worked out at: now for today, else the
// day's start in local time. Recall counts whole days, so any moment of the
// day gives the same.
qint64 momentOf(const QDate& day, qint64 nowMs);

// The recalls on each day, as if nothing were practised after `nowMs`: the
// memory's recall at momentOf(day) for a question seen, the prior of
// priorCounts for one never seen.
RecallOn recallOn(const PerQuestion& perQuestion, qint64 nowMs);

// The figures of a run of `questions` on `day`.
Figures forecastOn(const PerQuestion& perQuestion, const QDate& day, qint64 nowMs, qint32 questions,
                   const QString& passMark);

}  // namespace forecast
