// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>

#include "core/base/Calendar.h"

// What is remembered of one question, and the Free Spaced Repetition
// Scheduler, version 6 (FSRS-6), that says how well it is remembered.
//
// The model holds each question's stability S (the days after which recall
// has fallen to 90%) and difficulty D (1 to 10). The recall t whole days
// after the last review is R = (1 + F·t/S)^−w20 with F = 0.9^(−1/w20) − 1.
// Quandrel grades pass/fail: right is the rating Good (3), wrong and
// unanswered are Again (1). The weights w0 to w20 are the scheduler's (FSRS-6's
// defaults until they are fitted to the student), the requested retention 0.9 (so the next interval
// is S rounded to whole days), intervals at most 36500 days, no fuzz and no short-term steps: a
// review the same day counts as 0 days elapsed. As the long-term scheduler of the reference
// implementation does, the intervals of Again, Hard, Good and Easy are kept
// in that order, each at least a day longer than the one before, and the
// stability after Again never exceeds the one before it.
//
// The scheduler counts whole days between the dates of its calendar: a review
// at 23:00 and the next at 01:00 are one day apart. A due time is the review time
// plus the interval in 24-hour days. The recall a student has at a moment
// (recallAt: what the statistics show, what Practice and the forecast take)
// is the curve at the true time elapsed, in 24-hour days: two hours after a
// review it has fallen a little already. Times are milliseconds since the
// epoch, UTC.
namespace memory {

inline constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

struct QuestionMemory {
    qint32 seen = 0;    // times asked
    qint32 missed = 0;  // times answered wrong
    bool lastRight = false;
    qint64 lastMs = 0;        // when it was last asked
    qint64 dueMs = 0;         // when it should be asked again
    double stability = 0.0;   // days; 0 until first asked
    double difficulty = 0.0;  // 1..10; 0 until first asked
    // Whether the first answer was right; unknown for a question remembered
    // before the memory kept it.
    std::optional<bool> firstRight;

    friend bool operator==(const QuestionMemory&, const QuestionMemory&) = default;
};

// The 21 weights of the model, w0 to w20: FSRS-6's defaults unless given. The
// scheduler's formulas (FsrsFormulas.h) take them, and the fit (fit/) gives
// them.
struct Weights {
    std::array<double, 21> w = {
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
    };

    constexpr double operator[](std::size_t i) const { return w[i]; }
    constexpr double& operator[](std::size_t i) { return w[i]; }
    friend bool operator==(const Weights&, const Weights&) = default;
};

// The curve recallAfter follows, R = (1 + factor·t/S)^decay, for a caller that
// works out the recall of many questions on many days (the forecast chart).
struct ForgettingCurve {
    double factor = 0.0;
    double decay = 0.0;
};

// The model with its weights, counting days on its calendar. Copies share the
// calendar's spans, and one scheduler may be used from several threads.
class Scheduler {
  public:
    explicit Scheduler(const base::Calendar& calendar, const Weights& weights = {});

    const base::Calendar& calendar() const { return calendar_; }
    const Weights& weights() const { return weights_; }

    // The whole calendar days from the date of `fromMs` to that of `toMs`;
    // negative when `toMs` is on an earlier date.
    qint64 calendarDaysBetween(qint64 fromMs, qint64 toMs) const {
        return calendar_.daysBetween(fromMs, toMs);
    }

    // The recall of a memory of stability `stability` after `days` days.
    double recallAfter(double days, double stability) const;
    ForgettingCurve forgettingCurve() const { return curve_; }

    // The probability of recalling at `atMs`, from 0 to 1: the recall after
    // the true time elapsed since the last review (none before it). Callers
    // ask for questions asked before only; for one never asked it is 0.
    double recallAt(const QuestionMemory& memory, qint64 atMs) const;

    // Whether a question asked before is mastered at `nowMs`: thirty days from
    // then its recall is still at least 0.9.
    bool isMastered(const QuestionMemory& memory, qint64 nowMs) const;

    // The memory after one more outcome at `atMs`: right is the rating Good,
    // wrong (and unanswered) Again.
    QuestionMemory apply(QuestionMemory memory, bool right, qint64 atMs) const;

  private:
    base::Calendar calendar_;
    Weights weights_;
    ForgettingCurve curve_;
};

// The time from `fromMs` to `toMs` in 24-hour days, none when `toMs` is before.
double elapsedDays(qint64 fromMs, qint64 toMs);

// Whether a question asked before is due at `nowMs`: its due time is at or
// before then.
bool isDue(const QuestionMemory& memory, qint64 nowMs);

// The state a question of the first memory format's `box` (1 to 5) is given:
// box 1 is one Again at `lastMs`; box b >= 2 is b - 1 Good reviews, each on
// the day the one before made it due, the last at `lastMs`. The counts are
// left as they are.
QuestionMemory fromBox(QuestionMemory memory, qint32 box, const Weights& weights = {});

}  // namespace memory
