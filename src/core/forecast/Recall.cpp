// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Recall.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/base/InParallel.h"
#include "core/forecast/UpperRegisters.h"
#include "core/memory/Fsrs.h"

namespace forecast {

bool remembersAny(const PerQuestion& perQuestion) {
    // An entry counts only when it is present and has been seen at least once.
    return std::any_of(perQuestion.begin(), perQuestion.end(),
                       [](const auto& m) { return m && m->seen > 0; });
}

PriorCounts priorCounts(const PerQuestion& perQuestion) {
    PriorCounts counts;
    for (const auto& m : perQuestion) {
        // Absent and unseen memories add nothing to the counts, so an exam with no question seen
        // gets the 0.5 of prior().
        if (!m || m->seen <= 0) continue;
        if (m->firstRight) {
            ++counts.firstAttempts;
            if (*m->firstRight) ++counts.firstRight;
        } else {
            // A memory without a known first attempt adds all of its attempts and misses, not one
            // per question.
            counts.unknownSeen += m->seen;
            counts.unknownMissed += m->missed;
        }
    }
    return counts;
}

namespace {

// A guess list shorter than the questions gives 0 for the rest: those questions are worked out as
// R alone.
double guessOf(const Guesses& guess, std::size_t i) { return i < guess.size() ? guess[i] : 0.0; }

}  // namespace

void rightAt(const PerQuestion& perQuestion, const Guesses& guess, qint64 atMs, double prior,
             const memory::Scheduler& scheduler, std::vector<double>& right) {
    // Resized to one entry per memory, so `right` is indexed as perQuestion whatever it held
    // before.
    right.resize(perQuestion.size());
    for (std::size_t i = 0; i < perQuestion.size(); ++i) {
        const auto& m = perQuestion[i];
        right[i] = m && m->seen > 0
                       ? memory::rightChance(scheduler.recallAt(*m, atMs), guessOf(guess, i))
                       : prior;
    }
}

qint64 momentOf(const QDate& day, const QTime& at, qint64 nowMs) {
    // An invalid time of day counts as midnight. The max with now means an exam at 09:00 today,
    // asked for at 14:00, is worked out at 14:00.
    return std::max(nowMs, QDateTime(day, at.isValid() ? at : QTime(0, 0)).toMSecsSinceEpoch());
}

namespace {

// Each question's place on its forgetting curve, worked out once for all the
// days a chart asks about: the days from its last review to now, and F/S. A
// day then costs one logarithm and one exponential per question, a fraction of
// what recallAt's power costs, with the same recall to within rounding.
class RecallTable {
  public:
    RecallTable(const PerQuestion& perQuestion, const Guesses& guess, qint64 nowMs, const QTime& at,
                const memory::Scheduler& scheduler)
        : nowMs_(nowMs), at_(at), prior_(prior(priorCounts(perQuestion))) {
        const memory::ForgettingCurve curve = scheduler.forgettingCurve();
        decay_ = curve.decay;
        daysToday_.resize(perQuestion.size());
        scale_.resize(perQuestion.size());
        guess_.resize(perQuestion.size());
        for (std::size_t i = 0; i < perQuestion.size(); ++i) {
            const auto& m = perQuestion[i];
            if (!m || m->seen <= 0) {
                scale_[i] = kUnseen;
                continue;
            }
            // Days from the last review up to now; fill adds the days from now to each asked day.
            daysToday_[i] = memory::elapsedDays(m->lastMs, nowMs);
            guess_[i] = guessOf(guess, i);
            // A stability of 0 or less cannot divide, so the question is marked to get its guess
            // chance alone.
            scale_[i] = m->stability > 0.0 ? curve.factor / m->stability : kForgotten;
        }
    }

    void fill(const QDate& day, std::vector<double>& recall) const {
        // Never negative, since momentOf is never before now.
        const double ahead = memory::elapsedDays(nowMs_, momentOf(day, at_, nowMs_));
        recall.resize(scale_.size());
        // Thousands of questions are worked out on every core.
        const std::vector<base::Part> parts = base::partsOf(scale_.size(), 4096);
        // recall is resized before the parts run, so each part writes only its own indices and
        // nothing reallocates while they run.
        base::inParallel(parts.size(), [&](std::size_t p) { fillPart(ahead, parts[p], recall); });
    }

  private:
    void fillPart(double ahead, base::Part part, std::vector<double>& recall) const {
        // Cleared at the start of each part, since each part may run on its own thread before its
        // loop of log and exp calls.
        clearUpperRegisters();
        for (std::size_t i = part.from; i < part.to; ++i) {
            const double scale = scale_[i];
            if (scale == kUnseen) {
                recall[i] = prior_;
            } else if (scale == kForgotten) {
                recall[i] = guess_[i];
            } else {
                // Held at 0, so the curve is never read at a moment before the last review.
                const double days = std::max(daysToday_[i] + ahead, 0.0);
                const double g = guess_[i];
                // R is (1 + scale·days) to the power decay, worked as
                // exp(decay·log1p(scale·days)); g = 0.25 and R = 0.8 give 0.25 + 0.75·0.8 = 0.85.
                recall[i] = g + (1.0 - g) * std::exp(decay_ * std::log1p(scale * days));
            }
        }
    }

    // F/S is never negative: these mark a question never seen (the prior)
    // and one without stability (recall 0, as recallAfter has it).
    static constexpr double kUnseen = -1.0;
    static constexpr double kForgotten = -2.0;

    qint64 nowMs_;
    QTime at_;
    double prior_;
    double decay_ = 0.0;
    std::vector<double> daysToday_;
    std::vector<double> scale_;
    std::vector<double> guess_;
};

}  // namespace

RecallOn recallOn(const PerQuestion& perQuestion, const Guesses& guess, qint64 nowMs,
                  const QTime& at, const memory::Scheduler& scheduler) {
    // The table is shared, so every copy of the returned function uses one table, kept alive as
    // long as any copy is.
    auto table = std::make_shared<const RecallTable>(perQuestion, guess, nowMs, at, scheduler);
    return [table](const QDate& day, std::vector<double>& recall) { table->fill(day, recall); };
}

Figures forecastOn(const PerQuestion& perQuestion, const Guesses& guess, const QDate& day,
                   const QTime& at, qint64 nowMs, qint32 questions, const QString& passMark,
                   const memory::Scheduler& scheduler, const std::vector<topics::Part>& parts,
                   std::vector<PartFigures>* partFigures) {
    std::vector<double> recall;
    // The table is built for the one day, costing the same setup as a chart pays for all its days.
    recallOn(perQuestion, guess, nowMs, at, scheduler)(day, recall);
    // Cleared first, so a forecast without a blueprint leaves no part figures from an earlier
    // call.
    if (partFigures) partFigures->clear();
    // Without a blueprint the run is a uniform draw, with the exact or normal method chosen by the
    // size of the exam.
    if (parts.empty()) return figures(recall, questions, passMark);
    BlueprintFigures f = blueprintFigures(recall, parts, passMark);
    if (partFigures) *partFigures = std::move(f.parts);
    return f.figures;
}

}  // namespace forecast
