// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/Fsrs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace memory {
namespace {

constexpr double kRequestedRetention = 0.9;
constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500.0;
constexpr qint64 kMaxIntervalDays = 36500;
constexpr qint64 kMasteredAheadDays = 30;
constexpr double kMasteredRecall = 0.9;

enum Grade : int { kAgain = 1, kHard = 2, kGood = 3, kEasy = 4 };

// The reference implementation keeps eight decimals of each figure it works
// out; so does this one, or a stability of thousands of days, grown over many
// reviews, would drift from it in the fourth decimal.
double rounded(double x) { return std::round(x * 1e8) / 1e8; }

double decay(const Weights& w) { return -w[20]; }

// What follows from the decay alone, asked for several times at every review:
// the last worked out is kept, as a replay of the review log applies one
// set of weights many thousand times.
struct OfDecay {
    double w20 = std::numeric_limits<double>::quiet_NaN();  // equal to none
    double factor = 0.0;
    double intervalModifier = 0.0;
};

const OfDecay& ofDecay(const Weights& w) {
    thread_local OfDecay last;
    if (last.w20 != w[20]) {
        last.w20 = w[20];
        // F in R = (1 + F·t/S)^decay, chosen so that R = 0.9 when t = S.
        last.factor = rounded(std::pow(0.9, 1.0 / decay(w)) - 1.0);
        // The days after which recall falls to the requested retention, per
        // day of stability (1 at a retention of 0.9).
        last.intervalModifier =
            rounded((std::pow(kRequestedRetention, 1.0 / decay(w)) - 1.0) / last.factor);
    }
    return last;
}

double factor(const Weights& w) { return ofDecay(w).factor; }

double intervalModifier(const Weights& w) { return ofDecay(w).intervalModifier; }

qint64 intervalDays(const Weights& w, double stability) {
    const auto days = static_cast<qint64>(std::round(stability * intervalModifier(w)));
    return std::min(std::max<qint64>(1, days), kMaxIntervalDays);
}

double recallAfter(const Weights& w, double days, double stability) {
    if (stability <= 0.0) return 0.0;
    return std::pow(1.0 + factor(w) * std::max(days, 0.0) / stability, decay(w));
}

double initialStability(const Weights& w, Grade g) { return std::max(w[g - 1], 0.1); }

double initialDifficulty(const Weights& w, Grade g) {
    return rounded(w[4] - std::exp((g - 1) * w[5]) + 1.0);
}

double nextDifficulty(const Weights& w, double d, Grade g) {
    const double delta = -w[6] * (g - 3);
    const double damped = d + rounded(delta * (10.0 - d) / 9.0);  // smaller steps near 10
    const double reverted = rounded(w[7] * initialDifficulty(w, kEasy) + (1.0 - w[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

double recallStability(const Weights& w, double d, double s, double r, Grade g) {
    const double hardPenalty = g == kHard ? w[15] : 1.0;
    const double easyBonus = g == kEasy ? w[16] : 1.0;
    const double grown =
        s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                       (std::exp((1.0 - r) * w[10]) - 1.0) * hardPenalty * easyBonus);
    return rounded(std::clamp(grown, kMinStability, kMaxStability));
}

double forgetStability(const Weights& w, double d, double s, double r) {
    const double after = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) *
                         std::exp((1.0 - r) * w[14]);
    // A lapse never makes a memory more stable than it was.
    return std::min(std::max(s, kMinStability),
                    rounded(std::clamp(after, kMinStability, kMaxStability)));
}

struct Step {
    double stability = 0.0;
    double difficulty = 0.0;
    qint64 intervalDays = 0;
};

// One review `elapsedDays` after the last (`isFirst`: the first review).
Step review(const Weights& w, bool isFirst, double s, double d, qint64 elapsedDays, bool right) {
    double again = 0.0;
    double hard = 0.0;
    double good = 0.0;
    Step step;
    if (isFirst) {
        again = initialStability(w, kAgain);
        hard = initialStability(w, kHard);
        good = initialStability(w, kGood);
        step.difficulty = std::clamp(initialDifficulty(w, right ? kGood : kAgain), 1.0, 10.0);
    } else {
        const double r =
            rounded(recallAfter(w, static_cast<double>(std::max<qint64>(elapsedDays, 0)), s));
        again = forgetStability(w, d, s, r);
        hard = recallStability(w, d, s, r, kHard);
        good = recallStability(w, d, s, r, kGood);
        step.difficulty = nextDifficulty(w, d, right ? kGood : kAgain);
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
    : calendar_(calendar), weights_(weights), curve_{factor(weights), decay(weights)} {}

double Scheduler::recallAfter(double days, double stability) const {
    if (stability <= 0.0) return 0.0;
    return std::pow(1.0 + curve_.factor * std::max(days, 0.0) / stability, curve_.decay);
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
