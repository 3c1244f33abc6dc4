// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "../../support/Records.h"
#include "../../support/Schedulers.h"
#include "core/exam/Exam.h"
#include "core/forecast/Forecast.h"
#include "core/forecast/Recall.h"
#include "core/memory/Guessing.h"

namespace {

using forecast::Figures;
using forecast::Method;

// P(X = k) by enumerating every draw of n of the questions, each equally
// likely, and every outcome of the drawn ones.
std::vector<double> BruteForce(const std::vector<double>& p, int n) {
    // Each subset of exactly n indices is one equally likely draw, and each of its 2^n right and
    // wrong patterns is weighted by a product of chances. Cost is 2^m · 2^n, so only small exams
    // work.
    const int m = static_cast<int>(p.size());
    std::vector<double> chance(static_cast<std::size_t>(n) + 1, 0.0);
    int draws = 0;
    for (int subset = 0; subset < (1 << m); ++subset) {
        if (__builtin_popcount(static_cast<unsigned>(subset)) != n) continue;
        ++draws;
        std::vector<double> drawn;
        for (int i = 0; i < m; ++i) {
            if (subset & (1 << i)) drawn.push_back(p[static_cast<std::size_t>(i)]);
        }
        for (int outcome = 0; outcome < (1 << n); ++outcome) {
            double c = 1.0;
            for (int j = 0; j < n; ++j) {
                c *= (outcome & (1 << j)) ? drawn[static_cast<std::size_t>(j)]
                                          : 1.0 - drawn[static_cast<std::size_t>(j)];
            }
            // A pattern's number right is its count of set bits.
            chance[static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(outcome)))] +=
                c;
        }
    }
    // Dividing by the C(m, n) draws averages over them, since each draw is equally likely.
    for (double& c : chance) c /= draws;
    return chance;
}

// The figures the issue defines, read off a whole distribution.
Figures FiguresOf(const std::vector<double>& chance, int n, int pass) {
    // expected is the mean count as a percent of n. low and high are the first k where the
    // cumulative chance reaches 0.1 and 0.9, with 1e-12 slack against rounding. passChance sums
    // the chances at k ≥ pass.
    Figures f;
    double mean = 0;
    for (std::size_t k = 0; k < chance.size(); ++k) mean += static_cast<double>(k) * chance[k];
    f.expected = 100.0 * mean / n;
    double atMost = 0;
    bool lowFound = false;
    bool highFound = false;
    for (int k = 0; k <= n; ++k) {
        atMost += chance[static_cast<std::size_t>(k)];
        if (!lowFound && atMost >= 0.1 - 1e-12) {
            f.low = 100.0 * k / n;
            lowFound = true;
        }
        if (!highFound && atMost >= 0.9 - 1e-12) {
            f.high = 100.0 * k / n;
            highFound = true;
        }
        // A pass count above n adds nothing, so the pass chance stays 0.
        if (k >= pass) f.passChance += chance[static_cast<std::size_t>(k)];
    }
    return f;
}

struct SmallExam {
    const char* what;
    std::vector<double> recall;
    int questions;
    const char* passMark;
};

void PrintTo(const SmallExam& c, std::ostream* os) { *os << c.what; }

class ExactForecast : public ::testing::TestWithParam<SmallExam> {};

TEST_P(ExactForecast, AgreesWithEveryDrawEnumerated) {
    const SmallExam& c = GetParam();
    const QString mark = QString::fromLatin1(c.passMark);
    const std::vector<double> expected = BruteForce(c.recall, c.questions);
    // exactDistribution must match the enumeration count by count.
    const std::vector<double> got = forecast::exactDistribution(c.recall, c.questions);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], expected[k], 1e-12) << k;

    const Figures want =
        FiguresOf(expected, c.questions, forecast::passingRight(c.questions, mark));
    const Figures f = forecast::figures(c.recall, c.questions, mark, Method::Exact);
    EXPECT_NEAR(f.expected, want.expected, 1e-9);
    EXPECT_DOUBLE_EQ(f.low, want.low);
    EXPECT_DOUBLE_EQ(f.high, want.high);
    EXPECT_NEAR(f.passChance, want.passChance, 1e-12);
    EXPECT_EQ(f.method, Method::Exact);
}

// "one of seven" at 100 passes only on a right answer. "certain questions" mixes recalls of 0 and
// 1. "101" needs more right than asked.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactForecast,
    ::testing::Values(
        SmallExam{"one question of one", {0.3}, 1, "50"},
        SmallExam{"all of them", {0.9, 0.2, 0.6, 0.5}, 4, "75"},
        SmallExam{"one of seven", {0.1, 0.95, 0.4, 0.4, 0.7, 0.0, 1.0}, 1, "100"},
        SmallExam{"three of seven", {0.1, 0.95, 0.4, 0.4, 0.7, 0.0, 1.0}, 3, "66"},
        SmallExam{"five of eight", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 5, "60"},
        SmallExam{"six of eight, unequal", {0.99, 0.01, 0.8, 0.3, 0.65, 0.5, 0.12, 0.77}, 6, "70"},
        SmallExam{"certain questions", {1.0, 1.0, 0.0, 1.0, 0.0}, 3, "60"},
        SmallExam{"a mark none reaches", {0.7, 0.8, 0.9}, 2, "101"},
        SmallExam{"a mark of nothing", {0.7, 0.8, 0.9}, 2, "abc"}));

// The pass mark is the program's own rule: percent = right / N · 100 at or
// above the mark's numeric value.
TEST(ForecastPassRule, SmallestPassingNumberRight) {
    // right is the smallest k with k/N · 100 ≥ mark. For example, 2 of 3 is 66.67 %, which meets
    // 66.66 and 66.666 but not 66.67. A mark above 100 needs more than N. A mark of 0, a negative
    // mark or an empty mark needs 0. "75%" reads as 75, so 8 of 10. 80 % of 32767 is 26213.6, so
    // 26214.
    const struct {
        qint32 questions;
        const char* mark;
        qint32 right;
    } cases[] = {
        {10, "70", 7},  {10, "70.01", 8}, {3, "66.66", 2},      {3, "66.67", 3}, {3, "66.666", 2},
        {7, "100", 7},  {7, "100.1", 8},  {10, "0", 0},         {10, "-5", 0},   {10, "", 0},
        {10, "75%", 8}, {1, "50", 1},     {32767, "80", 26214},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forecast::passingRight(c.questions, QString::fromLatin1(c.mark)), c.right)
            << c.questions << " " << c.mark;
    }
}

// A run whose outcome is certain passes or fails for certain, by either
// method, right at the mark and a hair above it (a variance of 0 divides
// nothing).
TEST(ForecastPassRule, CertainRunAtTheMark) {
    // Seven certain rights and three certain wrongs: every run scores exactly 7 of 10.
    std::vector<double> recall(10, 0.0);
    std::fill(recall.begin(), recall.begin() + 7, 1.0);
    for (const Method method : {Method::Exact, Method::Normal}) {
        const Figures at = forecast::figures(recall, 10, QStringLiteral("70"), method);
        EXPECT_DOUBLE_EQ(at.passChance, 1.0);
        EXPECT_DOUBLE_EQ(at.expected, 70.0);
        EXPECT_DOUBLE_EQ(at.low, 70.0);
        EXPECT_DOUBLE_EQ(at.high, 70.0);
        // 70.01 % needs 8 right, which never happens.
        EXPECT_DOUBLE_EQ(forecast::figures(recall, 10, QStringLiteral("70.01"), method).passChance,
                         0.0);
    }
}

TEST(ForecastMoments, GuardsOneQuestionAndNoSpread) {
    // One question drawn from one gives variance p(1 − p) = 0.3 · 0.7 = 0.21.
    const forecast::Moments one = forecast::momentsOf({0.3}, 1);
    EXPECT_DOUBLE_EQ(one.mean, 0.3);
    EXPECT_NEAR(one.variance, 0.21, 1e-15);
    const Figures f = forecast::figures({0.3}, 1, QStringLiteral("50"), Method::Normal);
    EXPECT_TRUE(std::isfinite(f.passChance));
    // One right is counted from the half-question boundary 0.5 upward, so P = 1 − Φ((0.5 −
    // 0.3)/√0.21), written here with erfc.
    EXPECT_NEAR(f.passChance, 1.0 - 0.5 * std::erfc(-(0.5 - 0.3) / std::sqrt(2 * 0.21)), 1e-12);

    // Drawing all of them leaves no spread from the draw.
    const forecast::Moments all = forecast::momentsOf({0.0, 1.0, 1.0}, 3);
    // Drawing all three makes the mean the sum of recalls, 2. Recalls of 0 and 1 add no answer
    // spread either.
    EXPECT_DOUBLE_EQ(all.mean, 2.0);
    EXPECT_DOUBLE_EQ(all.variance, 0.0);
    // Drawing one of them does: 1 · (2/3)(1/3) · (3 − 1)/(3 − 1).
    EXPECT_NEAR(forecast::momentsOf({0.0, 1.0, 1.0}, 1).variance, 2.0 / 9.0, 1e-15);
}

TEST(ForecastFigures, NothingToDrawGivesNothing) {
    // No questions, 3 drawn from only 2, and none drawn all give zeros.
    EXPECT_DOUBLE_EQ(forecast::figures({}, 1, QStringLiteral("50")).passChance, 0.0);
    EXPECT_DOUBLE_EQ(forecast::figures({0.5, 0.5}, 3, QStringLiteral("50")).expected, 0.0);
    EXPECT_DOUBLE_EQ(forecast::figures({0.5, 0.5}, 0, QStringLiteral("0")).passChance, 0.0);
}

TEST(ForecastFigures, MethodFollowsTheCost) {
    // methodFor compares M · n² with a limit, 10^7 by default, and stays Exact when the cost
    // equals it. 1001 · 100² is above it. With a limit of 10^6, 100 · 100² is exactly 10^6 and
    // stays Exact.
    EXPECT_EQ(forecast::methodFor(1000, 100), Method::Exact);  // 10^7 exactly
    EXPECT_EQ(forecast::methodFor(1001, 100), Method::Normal);
    EXPECT_EQ(forecast::methodFor(32768, 100), Method::Normal);
    EXPECT_EQ(forecast::methodFor(100, 100, 1e6), Method::Exact);
    EXPECT_EQ(forecast::methodFor(101, 100, 1e6), Method::Normal);
}

std::vector<double> SpreadRecalls(std::size_t m, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> recall(m);
    // Mostly well known, some hardly: a student's memory is seldom uniform.
    for (double& p : recall) p = std::pow(uniform(random), 0.35);
    return recall;
}

struct Simulated {
    double mean = 0;
    std::vector<double> atMost;  // P(X ≤ k)
};

// Each trial draws n questions without repeats by a partial Fisher–Yates shuffle of the index
// list. Each drawn question is answered right when a uniform number falls below its recall.
Simulated MonteCarlo(const std::vector<double>& recall, int n, int trials, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<std::size_t> order(recall.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> count(static_cast<std::size_t>(n) + 1, 0.0);
    double total = 0;
    for (int t = 0; t < trials; ++t) {
        int right = 0;
        for (int j = 0; j < n; ++j) {
            std::uniform_int_distribution<std::size_t> pick(static_cast<std::size_t>(j),
                                                            order.size() - 1);
            std::swap(order[static_cast<std::size_t>(j)], order[pick(random)]);
            if (uniform(random) < recall[order[static_cast<std::size_t>(j)]]) ++right;
        }
        count[static_cast<std::size_t>(right)] += 1;
        total += right;
    }
    Simulated s;
    s.mean = total / trials;
    double sum = 0;
    for (const double c : count) s.atMost.push_back(sum += c / trials);
    return s;
}

int QuantileOf(const std::vector<double>& atMost, double q) {
    return static_cast<int>(
        std::find_if(atMost.begin(), atMost.end(), [q](double c) { return c >= q; }) -
        atMost.begin());
}

// A pass mark a few points from the expected percent, where the pass chance
// is neither nearly 0 nor nearly 1 and an error in the tail would show.
QString MarkNear(const std::vector<double>& recall, double points) {
    // The mean recall as a percent, shifted by points and rounded to a whole number.
    const double mean = std::accumulate(recall.begin(), recall.end(), 0.0) / recall.size();
    return QString::number(std::round(100.0 * mean + points));
}

struct LargeExam {
    std::size_t examQuestions;
    int questions;
    double markPoints;  // the pass mark, in points above the expected percent
};

// The normal approximation against a seeded simulation of the runs
// themselves, and against the exact figures where those are cheap.
TEST(ForecastApproximation, AgreesWithSimulatedRuns) {
    // Each case is the pool size, the run length and the mark offset. Marks fall on both sides of
    // the expected percent.
    const LargeExam cases[] = {{2000, 200, 2}, {600, 500, -1}, {5000, 60, 4}, {800, 100, -5}};
    for (const LargeExam& c : cases) {
        SCOPED_TRACE(c.examQuestions);
        const std::vector<double> recall = SpreadRecalls(c.examQuestions, 7);
        const QString mark = MarkNear(recall, c.markPoints);
        const Figures f = forecast::figures(recall, c.questions, mark, Method::Normal);
        const Simulated s = MonteCarlo(recall, c.questions, 8000, 11);
        // One question as a percent; low and high may be one question off the simulated quantiles.
        const double point = 100.0 / c.questions;

        EXPECT_NEAR(f.expected, 100.0 * s.mean / c.questions, 0.25);
        EXPECT_NEAR(f.low, point * QuantileOf(s.atMost, 0.1), point * 1.01);
        EXPECT_NEAR(f.high, point * QuantileOf(s.atMost, 0.9), point * 1.01);
        const int pass = forecast::passingRight(c.questions, mark);
        // P(X ≥ pass) is 1 − P(X ≤ pass − 1).
        const double simulatedPass = 1.0 - s.atMost[static_cast<std::size_t>(pass - 1)];
        EXPECT_NEAR(f.passChance, simulatedPass, 0.02);
        EXPECT_GT(f.passChance, 0.05);  // a case where the tail is worth checking
        EXPECT_LT(f.passChance, 0.95);
    }
}

TEST(ForecastApproximation, AgreesWithTheExactFigures) {
    const std::vector<double> recall = SpreadRecalls(400, 3);
    for (const int n : {40, 150}) {
        for (const double points : {-4.0, 0.0, 3.0}) {
            // Marks from 4 points below to 3 above the mean keep the pass chance away from 0 and
            // 1, where the two methods would trivially agree.
            const QString mark = MarkNear(recall, points);
            const Figures exact = forecast::figures(recall, n, mark, Method::Exact);
            const Figures normal = forecast::figures(recall, n, mark, Method::Normal);
            SCOPED_TRACE(QStringLiteral("%1 of 400, pass %2").arg(n).arg(mark).toStdString());
            EXPECT_NEAR(exact.expected, normal.expected, 1e-9);
            EXPECT_NEAR(exact.low, normal.low, 100.0 / n * 1.01);
            EXPECT_NEAR(exact.high, normal.high, 100.0 / n * 1.01);
            EXPECT_NEAR(exact.passChance, normal.passChance, 0.025);
        }
    }
}

// The issue's own case: 35 questions, all of them asked, passed at 26
// right, every recall 0.6. Without guessing 26 of 35 is far off; with four
// choices each, P(right) is 0.25 + 0.75 · 0.6 = 0.7.
TEST(ForecastWithGuessing, FourChoicesMoveThePassChance) {
    const QString mark = QStringLiteral("74");
    // 74 % of 35 is 25.9, so 26 right are needed.
    ASSERT_EQ(forecast::passingRight(35, mark), 26);
    const Figures recallOnly = forecast::figures(std::vector<double>(35, 0.6), 35, mark);
    std::vector<double> right(35);
    // rightChance(0.6, 0.25) is 0.25 + 0.75 · 0.6 = 0.7, which is why the expected percent below
    // is 70.
    for (double& p : right) p = memory::rightChance(0.6, 0.25);
    const Figures guessed = forecast::figures(right, 35, mark);
    EXPECT_NEAR(recallOnly.passChance, 0.0575267, 1e-6);  // Σ C(35,k)·0.6^k·0.4^(35−k), k ≥ 26
    EXPECT_NEAR(guessed.passChance, 0.3645829, 1e-6);
    EXPECT_NEAR(guessed.expected, 70.0, 1e-9);
}

// The forecast of a small exam of every kind, from its memory and its
// questions, against every draw enumerated with P(right) worked out apart.
TEST(ForecastWithGuessing, AgreesWithEveryDrawEnumerated) {
    // A fixed UTC moment, so every review time and recall in this test is repeatable.
    const qint64 now =
        QDateTime(QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    const qint64 day = memory::kDayMs;
    exam::Exam exam;
    exam.questions = {
        MakeQuestion({.type = "MC", .choices = {"a", "b", "c", "d"}}),  // g = 1/4
        MakeQuestion({.type = "MC", .choices = {"a", "", "c", "d"}}),   // 1/3
        MakeQuestion({.type = "TF"}),                                   // 1/2
        MakeQuestion({.type = "MA", .choices = {"a", "b", "c"}}),       // 1/7
        MakeQuestion({.type = "FL"}),                                   // 0
        MakeQuestion({.type = "MC", .choices = {"a", "b", "c", "d"}}),  // never seen
    };
    const double g[] = {0.25, 1.0 / 3, 0.5, 1.0 / 7, 0.0};
    // Replays the answers in order through UtcScheduler, starting from an empty memory.
    const auto reviewed = [](std::initializer_list<std::pair<bool, qint64>> outcomes) {
        memory::QuestionMemory m;
        for (const auto& [isRight, at] : outcomes) m = UtcScheduler().apply(m, isRight, at);
        return m;
    };
    const forecast::PerQuestion perQuestion = {
        reviewed({{false, now - 9 * day}}),
        reviewed({{true, now - 20 * day}, {false, now - 4 * day}}),
        reviewed({{true, now - 2 * day}}),
        reviewed({{false, now - 30 * day}, {true, now - 12 * day}}),
        reviewed({{false, now - 6 * day}}),
        std::nullopt,
    };
    const QDate today = QDateTime::fromMSecsSinceEpoch(now).date();
    for (const QDate& on : {today, today.addDays(10)}) {
        // momentOf gives the moment of 9:00 on the day; each reviewed question then gets P(right)
        // = g + (1 − g) · recall.
        const qint64 at = forecast::momentOf(on, QTime(9, 0), now);
        std::vector<double> p;
        for (std::size_t i = 0; i < 5; ++i) {
            p.push_back(g[i] + (1 - g[i]) * UtcScheduler().recallAt(*perQuestion[i], at));
        }
        p.push_back(3.0 / 7);  // two first answers right of five: (2 + 1)/(5 + 2)
        for (const int n : {1, 3, 6}) {
            const Figures want =
                FiguresOf(BruteForce(p, n), n, forecast::passingRight(n, QStringLiteral("60")));
            // forecastOn must match the brute force for runs of 1, 3 and all 6 questions, both
            // today and ten days on.
            const Figures f =
                forecast::forecastOn(perQuestion, memory::guessChances(exam), on, QTime(9, 0), now,
                                     n, QStringLiteral("60"), UtcScheduler());
            EXPECT_NEAR(f.expected, want.expected, 1e-9) << n;
            EXPECT_DOUBLE_EQ(f.low, want.low) << n;
            EXPECT_DOUBLE_EQ(f.high, want.high) << n;
            EXPECT_NEAR(f.passChance, want.passChance, 1e-12) << n;
        }
    }
}

}  // namespace
