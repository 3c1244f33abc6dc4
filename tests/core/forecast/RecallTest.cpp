// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "Schedulers.h"
#include "core/forecast/Recall.h"
#include "core/memory/Fsrs.h"

namespace {

constexpr qint64 kDay = memory::kDayMs;
// 2026-12-13 09:00 UTC.
const qint64 kNow =
    QDateTime(QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc()).toMSecsSinceEpoch();

memory::QuestionMemory Reviewed(std::initializer_list<std::pair<bool, qint64>> outcomes) {
    memory::QuestionMemory m;
    for (const auto& [right, at] : outcomes) m = UtcScheduler().apply(m, right, at);
    return m;
}

// Questions reviewed together share one moment; every question's chance is
// g + (1 − g)·R from the memory's own recall under the scheduler's weights,
// however the days since its review are worked out; a question never seen has
// the prior, guessing and all.
class ForecastRecallWeights : public testing::TestWithParam<double> {};

TEST_P(ForecastRecallWeights, EachSeenQuestionHasItsMemorysChanceTheOthersThePrior) {
    memory::Weights weights;
    weights.w[20] = GetParam();  // the decay of the forgetting curve
    const memory::Scheduler scheduler(UtcScheduler().calendar(), weights);
    const forecast::PerQuestion perQuestion = {
        Reviewed({{true, kNow - 3 * kDay}}),
        std::nullopt,
        Reviewed({{true, kNow - 10 * kDay}, {false, kNow - 3 * kDay}}),
        Reviewed({{true, kNow - 10 * kDay}, {true, kNow - 3 * kDay}}),
        Reviewed({{false, kNow - 20 * kDay}}),
        memory::QuestionMemory{},  // a row for a question never asked
    };
    const forecast::Guesses guess = {0.25, 0.5, 0.0, 0.5, 1.0 / 7};  // the last has none
    for (const qint64 at : {kNow, kNow + 5 * kDay + 3600000, kNow + 200 * kDay}) {
        std::vector<double> recall;
        forecast::rightAt(perQuestion, guess, at, 0.42, scheduler, recall);
        ASSERT_EQ(recall.size(), perQuestion.size());
        for (const std::size_t i : {0u, 2u, 3u, 4u}) {
            const double r = scheduler.recallAt(*perQuestion[i], at);
            EXPECT_DOUBLE_EQ(recall[i], guess[i] + (1 - guess[i]) * r) << i;
        }
        EXPECT_DOUBLE_EQ(recall[1], 0.42);
        EXPECT_DOUBLE_EQ(recall[5], 0.42);
    }
    // Day by day, the chart's quicker way agrees.
    const forecast::RecallOn onDay =
        forecast::recallOn(perQuestion, guess, kNow, QTime(9, 0), scheduler);
    const double prior = forecast::prior(forecast::priorCounts(perQuestion));
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    for (const qint64 ahead : {0, 1, 2, 7, 45, 400}) {
        const QDate day = today.addDays(ahead);
        std::vector<double> quick;
        std::vector<double> reference;
        onDay(day, quick);
        forecast::rightAt(perQuestion, guess, forecast::momentOf(day, QTime(9, 0), kNow), prior,
                          scheduler, reference);
        ASSERT_EQ(quick.size(), reference.size());
        for (std::size_t i = 0; i < quick.size(); ++i) {
            EXPECT_NEAR(quick[i], reference[i], 1e-12) << ahead << " " << i;
        }
    }
    EXPECT_TRUE(forecast::remembersAny(perQuestion));
    EXPECT_FALSE(forecast::remembersAny({std::nullopt, memory::QuestionMemory{}}));
}

// FSRS-6's default decay, and one fitted weights might give.
INSTANTIATE_TEST_SUITE_P(DefaultAndOther, ForecastRecallWeights, testing::Values(0.1542, 0.5));

// The weights are the scheduler's: a steeper curve forecasts less.
TEST(ForecastRecall, WeightsAreTheSchedulers) {
    memory::Weights steeper;
    steeper.w[20] = 0.5;
    const memory::Scheduler other(UtcScheduler().calendar(), steeper);
    const forecast::PerQuestion perQuestion = {Reviewed({{true, kNow - 3 * kDay}})};
    std::vector<double> byDefault;
    std::vector<double> byOther;
    forecast::rightAt(perQuestion, {}, kNow, 0.5, UtcScheduler(), byDefault);
    forecast::rightAt(perQuestion, {}, kNow, 0.5, other, byOther);
    EXPECT_LT(byOther[0], byDefault[0]);
    std::vector<double> onDay;
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow, QTimeZone::utc()).date();
    forecast::recallOn(perQuestion, {}, kNow, QTime(0, 0), other)(today, onDay);
    EXPECT_NEAR(onDay[0], byOther[0], 1e-12);
}

TEST(ForecastRecall, PriorCountsFirstAttemptsAndMigratedMemories) {
    memory::QuestionMemory migrated;
    migrated.seen = 5;
    migrated.missed = 2;
    migrated.lastMs = kNow;
    migrated.stability = 3;
    const forecast::PerQuestion perQuestion = {
        Reviewed({{true, kNow}, {false, kNow + kDay}}),
        Reviewed({{false, kNow}, {true, kNow + kDay}}),
        Reviewed({{true, kNow}}),
        migrated,
        std::nullopt,
    };
    const forecast::PriorCounts counts = forecast::priorCounts(perQuestion);
    EXPECT_EQ(counts.firstAttempts, 3);
    EXPECT_EQ(counts.firstRight, 2);
    EXPECT_EQ(counts.unknownSeen, 5);
    EXPECT_EQ(counts.unknownMissed, 2);
}

// A day's forecast is worked out at the exam's time of day then, or now once
// that has passed, and fades with every hour to it: a question reviewed this
// morning is no longer certain this afternoon.
TEST(ForecastRecall, ForecastIsForTheExamsMoment) {
    const QDate today(2026, 12, 13);
    const qint64 now = QDateTime(today, QTime(11, 0)).toMSecsSinceEpoch();  // local time
    const QTime nine(9, 0);
    const QTime afternoon(14, 30);
    EXPECT_EQ(forecast::momentOf(today, nine, now), now) << "09:00 has passed";
    EXPECT_EQ(forecast::momentOf(today, afternoon, now),
              QDateTime(today, afternoon).toMSecsSinceEpoch());
    EXPECT_EQ(forecast::momentOf(today.addDays(3), nine, now),
              QDateTime(today.addDays(3), nine).toMSecsSinceEpoch());

    forecast::PerQuestion perQuestion(50, Reviewed({{true, now - kDay}, {false, now}}));
    const auto on = [&](const QDate& day, const QTime& at) {
        return forecast::forecastOn(perQuestion, {}, day, at, now, 20, QStringLiteral("80"),
                                    UtcScheduler());
    };
    const forecast::Figures rightNow = on(today, nine);
    const forecast::Figures thisAfternoon = on(today, afternoon);
    const forecast::Figures later = on(today.addDays(60), nine);
    EXPECT_DOUBLE_EQ(rightNow.expected, 100.0);  // reviewed this moment: nothing has faded yet
    EXPECT_NEAR(thisAfternoon.expected,
                100.0 * UtcScheduler().recallAt(*perQuestion[0],
                                                QDateTime(today, afternoon).toMSecsSinceEpoch()),
                1e-9);
    EXPECT_LT(thisAfternoon.expected, 99.0);
    EXPECT_LT(later.expected, thisAfternoon.expected);
    EXPECT_LT(later.passChance, thisAfternoon.passChance);
}

}  // namespace
