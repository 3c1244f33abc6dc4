// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/Fsrs.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace memory {
namespace {

// FSRS-6's default weights, w0 to w20.
constexpr std::array<double, 21> kW = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
};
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

double decay() { return -kW[20]; }

// F in R = (1 + F·t/S)^decay, chosen so that R = 0.9 when t = S.
double factor() {
    static const double f = rounded(std::pow(0.9, 1.0 / decay()) - 1.0);
    return f;
}

// The days after which recall falls to the requested retention, per day of
// stability (1 at a retention of 0.9).
double intervalModifier() {
    static const double m =
        rounded((std::pow(kRequestedRetention, 1.0 / decay()) - 1.0) / factor());
    return m;
}

qint64 intervalDays(double stability) {
    const auto days = static_cast<qint64>(std::round(stability * intervalModifier()));
    return std::min(std::max<qint64>(1, days), kMaxIntervalDays);
}

double initialStability(Grade g) { return std::max(kW[g - 1], 0.1); }

double initialDifficulty(Grade g) { return rounded(kW[4] - std::exp((g - 1) * kW[5]) + 1.0); }

double nextDifficulty(double d, Grade g) {
    const double delta = -kW[6] * (g - 3);
    const double damped = d + rounded(delta * (10.0 - d) / 9.0);  // smaller steps near 10
    const double reverted = rounded(kW[7] * initialDifficulty(kEasy) + (1.0 - kW[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

double recallStability(double d, double s, double r, Grade g) {
    const double hardPenalty = g == kHard ? kW[15] : 1.0;
    const double easyBonus = g == kEasy ? kW[16] : 1.0;
    const double grown =
        s * (1.0 + std::exp(kW[8]) * (11.0 - d) * std::pow(s, -kW[9]) *
                       (std::exp((1.0 - r) * kW[10]) - 1.0) * hardPenalty * easyBonus);
    return rounded(std::clamp(grown, kMinStability, kMaxStability));
}

double forgetStability(double d, double s, double r) {
    const double after = kW[11] * std::pow(d, -kW[12]) * (std::pow(s + 1.0, kW[13]) - 1.0) *
                         std::exp((1.0 - r) * kW[14]);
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
Step review(bool isFirst, double s, double d, qint64 elapsedDays, bool right) {
    double again = 0.0;
    double hard = 0.0;
    double good = 0.0;
    Step step;
    if (isFirst) {
        again = initialStability(kAgain);
        hard = initialStability(kHard);
        good = initialStability(kGood);
        step.difficulty = std::clamp(initialDifficulty(right ? kGood : kAgain), 1.0, 10.0);
    } else {
        const double r =
            rounded(recallAfter(static_cast<double>(std::max<qint64>(elapsedDays, 0)), s));
        again = forgetStability(d, s, r);
        hard = recallStability(d, s, r, kHard);
        good = recallStability(d, s, r, kGood);
        step.difficulty = nextDifficulty(d, right ? kGood : kAgain);
    }
    // Again's interval is at most Hard's, and Good's longer than Hard's.
    const qint64 againDays = std::min(intervalDays(again), intervalDays(hard));
    const qint64 hardDays = std::max(intervalDays(hard), againDays + 1);
    const qint64 goodDays = std::max(intervalDays(good), hardDays + 1);
    step.stability = right ? good : again;
    step.intervalDays = right ? goodDays : againDays;
    return step;
}

// The local time's offset over a span of time with no transition in it.
struct OffsetSpan {
    qint64 fromMs = 1;
    qint64 toMs = 0;  // exclusive
    qint64 offsetMs = 0;
    bool contains(qint64 ms) const { return fromMs <= ms && ms < toMs; }
};

OffsetSpan spanAt(qint64 ms) {
    // The system's zone is read once: reading it again looks at its files.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
    OffsetSpan span;
    span.offsetMs = static_cast<qint64>(zone.offsetFromUtc(at)) * 1000;
    span.fromMs = std::numeric_limits<qint64>::min();
    span.toMs = std::numeric_limits<qint64>::max();
    // No transition before (or after) a moment: the offset holds for all time
    // before (or after) it.
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData before = zone.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData after = zone.nextTransition(at);
        if (before.atUtc.isValid()) span.fromMs = before.atUtc.toMSecsSinceEpoch();
        if (after.atUtc.isValid()) span.toMs = after.atUtc.toMSecsSinceEpoch();
    }
    return span;
}

// The local calendar day of a moment, counted from 1970-01-01. Looking up
// the zone's offset is slow, so every span found is kept, in time order: the
// reviews of years fall in a few dozen of them (summer and winter time), and
// a memory's questions are looked at in no particular order of time.
qint64 localDay(qint64 ms) {
    thread_local std::vector<OffsetSpan> spans;  // in time order, none overlapping
    auto it = std::upper_bound(spans.begin(), spans.end(), ms,
                               [](qint64 at, const OffsetSpan& s) { return at < s.fromMs; });
    qint64 offsetMs = 0;
    if (it != spans.begin() && std::prev(it)->contains(ms)) {
        offsetMs = std::prev(it)->offsetMs;
    } else {
        const OffsetSpan span = spanAt(ms);
        offsetMs = span.offsetMs;
        // A zone that answers oddly is asked again next time rather than kept.
        if (span.contains(ms)) spans.insert(it, span);
    }
    const qint64 local = ms + offsetMs;
    return local / kDayMs - (local % kDayMs < 0 ? 1 : 0);
}

}  // namespace

qint64 calendarDaysBetween(qint64 fromMs, qint64 toMs) { return localDay(toMs) - localDay(fromMs); }

double recallAfter(double days, double stability) {
    if (stability <= 0.0) return 0.0;
    return std::pow(1.0 + factor() * std::max(days, 0.0) / stability, decay());
}

ForgettingCurve forgettingCurve() { return {factor(), decay()}; }

double elapsedDays(qint64 fromMs, qint64 toMs) {
    return toMs <= fromMs ? 0.0 : static_cast<double>(toMs - fromMs) / static_cast<double>(kDayMs);
}

double recallAt(const QuestionMemory& memory, qint64 atMs) {
    if (memory.seen <= 0) return 0.0;
    return recallAfter(elapsedDays(memory.lastMs, atMs), memory.stability);
}

bool isDue(const QuestionMemory& memory, qint64 nowMs) {
    return memory.seen > 0 && memory.dueMs <= nowMs;
}

bool isMastered(const QuestionMemory& memory, qint64 nowMs) {
    if (memory.seen <= 0) return false;
    const qint64 days = calendarDaysBetween(memory.lastMs, nowMs) + kMasteredAheadDays;
    return recallAfter(static_cast<double>(days), memory.stability) >= kMasteredRecall;
}

QuestionMemory apply(QuestionMemory memory, bool right, qint64 atMs) {
    const bool isFirst = memory.seen <= 0 || memory.stability <= 0.0;
    const qint64 elapsed = isFirst ? 0 : calendarDaysBetween(memory.lastMs, atMs);
    const Step step = review(isFirst, memory.stability, memory.difficulty, elapsed, right);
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

QuestionMemory fromBox(QuestionMemory memory, qint32 box) {
    Step step = review(true, 0.0, 0.0, 0, box >= 2);
    for (qint32 b = 3; b <= box; ++b) {
        step = review(false, step.stability, step.difficulty, step.intervalDays, true);
    }
    memory.stability = step.stability;
    memory.difficulty = step.difficulty;
    memory.dueMs = memory.lastMs + step.intervalDays * kDayMs;
    memory.firstRight = std::nullopt;
    return memory;
}

}  // namespace memory
