// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "core/forecast/Recall.h"
#include "core/memory/Fsrs.h"

namespace {

constexpr qint64 kDay = memory::kDayMs;
// 2026-12-13 09:00 UTC.
const qint64 kNow =
    QDateTime(QDate(2026, 12, 13), QTime(9, 0), QTimeZone::utc()).toMSecsSinceEpoch();

memory::QuestionMemory Reviewed(std::initializer_list<std::pair<bool, qint64>> outcomes) {
    memory::QuestionMemory m;
    for (const auto& [right, at] : outcomes) m = memory::apply(m, right, at);
    return m;
}

// Questions reviewed together share one moment; every question's recall is
// the memory's own, however the days since its review are worked out.
TEST(ForecastRecall, EachSeenQuestionHasItsMemorysRecallTheOthersThePrior) {
    const forecast::PerQuestion perQuestion = {
        Reviewed({{true, kNow - 3 * kDay}}),
        std::nullopt,
        Reviewed({{true, kNow - 10 * kDay}, {false, kNow - 3 * kDay}}),
        Reviewed({{true, kNow - 10 * kDay}, {true, kNow - 3 * kDay}}),
        Reviewed({{false, kNow - 20 * kDay}}),
        memory::QuestionMemory{},  // a row for a question never asked
    };
    for (const qint64 at : {kNow, kNow + 5 * kDay + 3600000, kNow + 200 * kDay}) {
        std::vector<double> recall;
        forecast::recallAt(perQuestion, at, 0.42, recall);
        ASSERT_EQ(recall.size(), perQuestion.size());
        for (const std::size_t i : {0u, 2u, 3u, 4u}) {
            EXPECT_DOUBLE_EQ(recall[i], memory::recallAt(*perQuestion[i], at)) << i;
        }
        EXPECT_DOUBLE_EQ(recall[1], 0.42);
        EXPECT_DOUBLE_EQ(recall[5], 0.42);
    }
    // Day by day, the chart's quicker way agrees.
    const forecast::RecallOn onDay = forecast::recallOn(perQuestion, kNow);
    const double prior = forecast::prior(forecast::priorCounts(perQuestion));
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    for (const qint64 ahead : {0, 1, 2, 7, 45, 400}) {
        const QDate day = today.addDays(ahead);
        std::vector<double> quick;
        std::vector<double> reference;
        onDay(day, quick);
        forecast::recallAt(perQuestion, forecast::momentOf(day, kNow), prior, reference);
        ASSERT_EQ(quick.size(), reference.size());
        for (std::size_t i = 0; i < quick.size(); ++i) {
            EXPECT_NEAR(quick[i], reference[i], 1e-12) << ahead << " " << i;
        }
    }
    EXPECT_TRUE(forecast::remembersAny(perQuestion));
    EXPECT_FALSE(forecast::remembersAny({std::nullopt, memory::QuestionMemory{}}));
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

// A day's forecast is worked out at that day's start, or now for today, and
// fades the further off the day is.
TEST(ForecastRecall, ForecastFadesWithTheDay) {
    forecast::PerQuestion perQuestion(50, Reviewed({{true, kNow - kDay}, {true, kNow}}));
    const QDate today = QDateTime::fromMSecsSinceEpoch(kNow).date();
    EXPECT_EQ(forecast::momentOf(today, kNow), kNow);
    EXPECT_EQ(forecast::momentOf(today.addDays(3), kNow),
              QDateTime(today.addDays(3), QTime(0, 0)).toMSecsSinceEpoch());
    const forecast::Figures now =
        forecast::forecastOn(perQuestion, today, kNow, 20, QStringLiteral("80"));
    const forecast::Figures later =
        forecast::forecastOn(perQuestion, today.addDays(60), kNow, 20, QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(now.expected, 100.0);  // reviewed today: nothing has faded yet
    EXPECT_DOUBLE_EQ(now.passChance, 1.0);
    EXPECT_LT(later.expected, now.expected);
    EXPECT_LT(later.passChance, now.passChance);
}

}  // namespace
