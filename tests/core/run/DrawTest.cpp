// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/run/Draw.h"
#include "core/run/RunSetup.h"

namespace {

// Every entry within 0..lastQ and no question twice.
void ExpectDistinctInRange(const std::vector<qint32>& order, qint32 lastQ) {
    // The set gets each question as it is read; insert returns false on a repeat, so a question
    // drawn twice fails the third check.
    std::set<qint32> seen;
    for (qint32 q : order) {
        EXPECT_GE(q, 0);
        EXPECT_LE(q, lastQ);
        EXPECT_TRUE(seen.insert(q).second) << "question " << q << " drawn twice";
    }
}

TEST(DrawQuestions, FillsEveryPositionWithDistinctQuestions) {
    run::DrawGenerator gen(7);
    // fRecNum is the last position, not a count, so each draw must return fRecNum + 1 entries. For
    // example, {4, 9} takes five distinct questions from 0..9, and {0, 0} takes the single
    // question of a one-question exam.
    for (auto [fRecNum, lastQ] : {std::pair{0, 0}, {0, 9}, {4, 9}, {9, 9}, {999, 32767}}) {
        const std::vector<qint32> order = run::drawQuestions(fRecNum, lastQ, gen);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(fRecNum) + 1);
        ExpectDistinctInRange(order, lastQ);
    }
}

TEST(DrawQuestions, AWholeExamRunHoldsEveryQuestionOnce) {
    run::DrawGenerator gen(11);
    // When the last position equals the last question, the draw is a full permutation. Sorting it
    // reduces the check to order[i] == i for every i in 0..49.
    std::vector<qint32> order = run::drawQuestions(49, 49, gen);
    std::sort(order.begin(), order.end());
    for (qint32 i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

// Runs started within one clock tick must not repeat each other.
TEST(DrawQuestions, AnUnchangedClockStillGivesNewDraws) {
    run::DrawGenerator gen(3);
    std::set<std::vector<qint32>> orders;
    for (int i = 0; i < 20; ++i) {
        // mix gets the same value every round, so the 20 draws can only differ because the
        // generator's state carries over from one call to the next.
        gen.mix(12345);
        orders.insert(run::drawQuestions(9, 99, gen));
    }
    EXPECT_EQ(orders.size(), 20u);
}

// Every ordered choice must be equally likely: a chi-square test over all
// outcomes of small draws, with a fixed seed so the result is repeatable.
TEST(DrawQuestions, EveryOrderedChoiceIsEquallyLikely) {
    struct Case {
        qint32 fRecNum, lastQ;
        int outcomes;
        double critical;  // chi-square at p = 0.001 for outcomes - 1 degrees of freedom
    };
    // The expected count per outcome is 5000. {1, 3} is an ordered pair from four questions, 4 × 3
    // = 12 outcomes and 60000 draws. {3, 3} is every permutation of four, 24 outcomes. {0, 5} is a
    // single choice among six.
    for (const Case c : {Case{1, 3, 12, 31.26}, Case{3, 3, 24, 49.73}, Case{0, 5, 6, 20.52}}) {
        run::DrawGenerator gen(2024);
        const int draws = c.outcomes * 5000;
        std::map<std::vector<qint32>, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[run::drawQuestions(c.fRecNum, c.lastQ, gen)];
        // Every outcome must appear at least once; otherwise an empty cell would be missing from
        // the sum below and never counted against the statistic.
        ASSERT_EQ(static_cast<int>(counts.size()), c.outcomes);
        const double expected = 5000.0;
        double chi2 = 0;
        for (const auto& [order, n] : counts) chi2 += (n - expected) * (n - expected) / expected;
        EXPECT_LT(chi2, c.critical) << c.fRecNum << " of " << c.lastQ;
    }
}

TEST(DrawQuestions, NoQuestionDrawsNothingAndNeverDividesByZero) {
    // A run with no question left (an exam emptied under it) must not reach
    // Below(0), whose modulo would divide by zero.
    run::DrawGenerator gen(3);
    // below(0) returns 0 instead of taking a remainder by zero.
    EXPECT_EQ(gen.below(0), 0u);
    // A negative lastQ leaves no question, and a negative fRecNum leaves no position; either one
    // gives an empty draw.
    for (auto [fRecNum, lastQ] : {std::pair{0, -1}, {5, -1}, {-1, 4}, {-1, -1}}) {
        EXPECT_TRUE(run::drawQuestions(fRecNum, lastQ, gen).empty()) << fRecNum << ' ' << lastQ;
    }
    // More positions than questions draws each question once.
    const std::vector<qint32> order = run::drawQuestions(7, 2, gen);
    ASSERT_EQ(order.size(), 3u);
    ExpectDistinctInRange(order, 2);
}

TEST(DrawGenerator, BelowStaysInRange) {
    run::DrawGenerator gen(1);
    // The bounds run from 1, where 0 is the only allowed result, to one past 2^63, near the top of
    // the 64-bit range.
    for (quint64 n : {1ULL, 2ULL, 3ULL, 32768ULL, (1ULL << 63) + 1}) {
        for (int i = 0; i < 1000; ++i) EXPECT_LT(gen.below(n), n);
    }
}

TEST(PlanRun, LastPositionRoundsHalvesToEvenAfterSubtractingOne) {
    struct Case {
        const char* requested;
        qint32 lastQ;
        qint32 fRecNum;
    };
    // fRecNum is the requested number less one, rounded half to even and held at lastQ. "1.5"
    // gives 0.5, then 0. "2.5" gives 1.5, then 2. "3.5" gives 2.5, then 2. "4.5" gives 3.5, then
    // 4. "25" gives 24, held at 9. Blanks are skipped and "7abc" reads its leading 7, giving 6.
    for (const Case c : {Case{"1", 9, 0},
                         {"1.5", 9, 0},
                         {"2.5", 9, 2},
                         {"3.5", 9, 2},
                         {"4.5", 9, 4},
                         {"10", 9, 9},
                         {"  7  ", 9, 6},
                         {"7abc", 9, 6},
                         {"25", 9, 9}}) {
        const run::RunPlan p = run::planRun(QString::fromLatin1(c.requested), "30", c.lastQ);
        EXPECT_EQ(p.fRecNum, c.fRecNum) << c.requested;
    }
}

TEST(PlanRun, WritesTheNumericValuesBackAsText) {
    // The texts are read as numbers and written back: " 2.50xyz " becomes "2.5" and "045" becomes
    // "45".
    const run::RunPlan p = run::planRun(" 2.50xyz ", "045", 9);
    EXPECT_EQ(p.fNumQuestion, "2.5");
    EXPECT_EQ(p.fTimeLimit, "45");
}

TEST(PlanRun, ClockStartValues) {
    struct Case {
        const char* minutes;
        qint16 seconds, minleft, secleft;
    };
    // The minutes become gSecondsLeft, which is split so that a whole number of minutes shows as
    // one minute fewer plus 60 seconds. "30" gives 1800 seconds as 29 and 60. "1.5" gives 90 as 1
    // and 30. "2.01" gives 121 as 2 and 1.
    for (const Case c : {Case{"300", 18000, 299, 60},
                         {"30", 1800, 29, 60},
                         {"1", 60, 0, 60},
                         // A fraction of a minute keeps label and count together.
                         {"1.5", 90, 1, 30},
                         {"2.01", 121, 2, 1}}) {
        const run::RunPlan p = run::planRun("1", QString::fromLatin1(c.minutes), 0);
        EXPECT_EQ(p.gSecondsLeft, c.seconds) << c.minutes;
        EXPECT_EQ(p.minleft, c.minleft) << c.minutes;
        EXPECT_EQ(p.secleft, c.secleft) << c.minutes;
        EXPECT_EQ(p.minleft * 60 + p.secleft, p.gSecondsLeft) << c.minutes;
    }
}

TEST(Clock, TicksAndLabels) {
    struct Case {
        qint16 min, sec;
        const char* label;  // after one tick
    };
    // tickClock takes one second off and borrows a minute at zero, so 5:00 becomes 4:59 and 29
    // with 60 becomes 29:59. Seconds are padded to two digits ("5:05") but minutes are not.
    for (const Case c : {Case{29, 60, "Time Left: 29:59"},
                         {5, 6, "Time Left: 5:05"},
                         {5, 16, "Time Left: 5:15"},
                         {5, 10, "Time Left: 5:09"},
                         {5, 11, "Time Left: 5:10"},
                         {5, 0, "Time Left: 4:59"},
                         {0, 1, "Time Left: 0:00"}}) {
        qint16 min = c.min, sec = c.sec;
        run::tickClock(min, sec);
        EXPECT_EQ(run::clockLabel(min, sec), QString::fromLatin1(c.label));
    }
}

}  // namespace
