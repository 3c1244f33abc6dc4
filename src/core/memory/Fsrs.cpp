// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/Fsrs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/memory/FsrsFormulas.h"

namespace memory {
namespace {

namespace f = formulas;

constexpr double kRequestedRetention = 0.9;
constexpr qint64 kMaxIntervalDays = 36500;
constexpr qint64 kMasteredAheadDays = 30;
constexpr double kMasteredRecall = 0.9;

// The reference implementation keeps eight decimals of each figure it works
// out; so does this one, or a stability of thousands of days, grown over many
// reviews, would drift from it in the fourth decimal.
using Round = f::EightDecimals;

// What follows from the decay alone, asked for several times at every review:
// the last worked out is kept, as a replay of the review log applies one
// set of weights many thousand times.
struct OfDecay {
    double w20 = std::numeric_limits<double>::quiet_NaN();  // equal to none
    f::Curve<double> curve{};
    double intervalModifier = 0.0;
};

const OfDecay& ofDecay(const Weights& w) {
    thread_local OfDecay last;
    if (last.w20 != w[20]) {
        last.w20 = w[20];
        last.curve = f::curve<Round>(w);
        // The days after which recall falls to the requested retention, per
        // day of stability (1 at a retention of 0.9).
        last.intervalModifier = Round{}(
            (std::pow(kRequestedRetention, 1.0 / last.curve.decay) - 1.0) / last.curve.factor);
    }
    return last;
}

qint64 intervalDays(const Weights& w, double stability) {
    const auto days = static_cast<qint64>(std::round(stability * ofDecay(w).intervalModifier));
    return std::min(std::max<qint64>(1, days), kMaxIntervalDays);
}

struct Step {
    double stability = 0.0;
    double difficulty = 0.0;
    qint64 intervalDays = 0;
};

// One review `elapsedDays` after the last (`isFirst`: the first review).
Step review(const Weights& w, bool isFirst, double s, double d, qint64 elapsedDays, bool right) {
    const f::Grade grade = right ? f::kGood : f::kAgain;
    double again = 0.0;
    double hard = 0.0;
    double good = 0.0;
    Step step;
    if (isFirst) {
        again = f::initialStability(w, f::kAgain);
        hard = f::initialStability(w, f::kHard);
        good = f::initialStability(w, f::kGood);
        step.difficulty = std::clamp(f::initialDifficulty<Round>(w, grade), 1.0, 10.0);
    } else {
        const auto days = static_cast<double>(std::max<qint64>(elapsedDays, 0));
        const double r = Round{}(f::recallAfter(ofDecay(w).curve, days, s));
        again = f::forgetStability<Round>(w, d, s, r);
        hard = f::recallStability<Round>(w, d, s, r, f::kHard);
        good = f::recallStability<Round>(w, d, s, r, f::kGood);
        step.difficulty = f::nextDifficulty<Round>(w, d, grade);
    }
    // Again's interval is at most Hard's, and Good's longer than Hard's.
    const qint64 againDays = std::min(intervalDays(w, again), intervalDays(w, hard));
    const qint64 hardDays = std::max(intervalDays(w, hard), againDays + 1);
    const qint64 goodDays = std::max(intervalDays(w, good), hardDays + 1);
    step.stability = right ? good : again;
    step.intervalDays = right ? goodDays : againDays;
    return step;
}

}  // namespace

Scheduler::Scheduler(const base::Calendar& calendar, const Weights& weights)
    : calendar_(calendar), weights_(weights) {
    const f::Curve<double> curve = f::curve<Round>(weights);
    curve_ = {curve.factor, curve.decay};
}

double Scheduler::recallAfter(double days, double stability) const {
    return f::recallAfter(f::Curve<double>{curve_.factor, curve_.decay}, days, stability);
}

double elapsedDays(qint64 fromMs, qint64 toMs) {
    return toMs <= fromMs ? 0.0 : static_cast<double>(toMs - fromMs) / static_cast<double>(kDayMs);
}

double Scheduler::recallAt(const QuestionMemory& memory, qint64 atMs) const {
    if (memory.seen <= 0) return 0.0;
    return recallAfter(elapsedDays(memory.lastMs, atMs), memory.stability);
}

bool isDue(const QuestionMemory& memory, qint64 nowMs) {
    return memory.seen > 0 && memory.dueMs <= nowMs;
}

bool Scheduler::isMastered(const QuestionMemory& memory, qint64 nowMs) const {
    if (memory.seen <= 0) return false;
    const qint64 days = calendarDaysBetween(memory.lastMs, nowMs) + kMasteredAheadDays;
    return recallAfter(static_cast<double>(days), memory.stability) >= kMasteredRecall;
}

QuestionMemory Scheduler::apply(QuestionMemory memory, bool right, qint64 atMs) const {
    const bool isFirst = memory.seen <= 0 || memory.stability <= 0.0;
    const qint64 elapsed = isFirst ? 0 : calendarDaysBetween(memory.lastMs, atMs);
    const Step step =
        review(weights_, isFirst, memory.stability, memory.difficulty, elapsed, right);
    if (memory.seen <= 0) memory.firstRight = right;
    ++memory.seen;
    if (!right) ++memory.missed;
    memory.lastRight = right;
    memory.lastMs = atMs;
    memory.stability = step.stability;
    memory.difficulty = step.difficulty;
    memory.dueMs = atMs + step.intervalDays * kDayMs;
    return memory;
}

QuestionMemory fromBox(QuestionMemory memory, qint32 box, const Weights& weights) {
    Step step = review(weights, true, 0.0, 0.0, 0, box >= 2);
    for (qint32 b = 3; b <= box; ++b) {
        step = review(weights, false, step.stability, step.difficulty, step.intervalDays, true);
    }
    memory.stability = step.stability;
    memory.difficulty = step.difficulty;
    memory.dueMs = memory.lastMs + step.intervalDays * kDayMs;
    memory.firstRight = std::nullopt;
    return memory;
}

}  // namespace memory
