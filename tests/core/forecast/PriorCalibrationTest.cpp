// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Language.h"
#include "core/forecast/Calibration.h"
#include "core/forecast/Prior.h"

namespace {

TEST(ForecastPrior, FirstAttemptsThenAllAttemptsThenEven) {
    const struct {
        const char* what;
        forecast::PriorCounts counts;
        double prior;
    } cases[] = {
        {"nothing seen", {}, 0.5},
        {"first attempts", {.firstAttempts = 8, .firstRight = 6}, 7.0 / 10.0},
        {"one lucky first attempt", {.firstAttempts = 1, .firstRight = 1}, 2.0 / 3.0},
        {"first attempts all wrong", {.firstAttempts = 3, .firstRight = 0}, 1.0 / 5.0},
        {"first attempts win over old counts",
         {.firstAttempts = 2, .firstRight = 2, .unknownSeen = 40, .unknownMissed = 40},
         3.0 / 4.0},
        {"only memories whose first attempt is unknown",
         {.unknownSeen = 10, .unknownMissed = 3},
         8.0 / 12.0},
        {"more missed than seen cannot go below nothing",
         {.unknownSeen = 2, .unknownMissed = 5},
         1.0 / 4.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(forecast::prior(c.counts), c.prior) << c.what;
}

memory::KeptForecast Scored(double expected, double actual, double passChance = 0.5,
                            bool passed = false) {
    return {.expected = expected, .passChance = passChance, .actual = actual, .passed = passed};
}

TEST(ForecastCalibration, NeedsThreeScoredRuns) {
    std::vector<memory::KeptForecast> kept = {Scored(70, 60), Scored(70, 80)};
    kept.push_back({.expected = 50, .passChance = 0.9});  // started, never scored
    EXPECT_FALSE(forecast::calibrationOf(kept));
    kept.push_back(Scored(60, 63));
    const auto c = forecast::calibrationOf(kept);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->runs, 3);
    EXPECT_DOUBLE_EQ(c->meanError, (10.0 + 10.0 + 3.0) / 3.0);
}

// The last 20 scored runs only: older ones, however wrong, no longer count.
TEST(ForecastCalibration, LooksAtTheLastTwentyScoredRuns) {
    std::vector<memory::KeptForecast> kept;
    for (int i = 0; i < 5; ++i) kept.push_back(Scored(90, 10, 0.95, false));
    for (int i = 0; i < 20; ++i) {
        // Every other run was confident; of those, all but the first passed.
        const bool confident = i % 2 == 0;
        kept.push_back(
            Scored(70, i % 4 == 0 ? 74 : 68, confident ? 0.8 : 0.79, confident && i > 0));
    }
    const auto c = forecast::calibrationOf(kept);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->runs, 20);
    EXPECT_DOUBLE_EQ(c->meanError, (5 * 4.0 + 15 * 2.0) / 20.0);
    EXPECT_EQ(c->confident, 10);
    EXPECT_EQ(c->confidentPassed, 9);
    EXPECT_EQ(forecast::calibrationLines(*c),
              QStringList({"Over your last 20 runs the forecast was off by 2.5 points on average",
                           "Of 10 runs given a pass chance of 80 % or more, 9 passed",
                           "The share passed lies between 65 % and 98 % (90 % interval)"}));
}

TEST(ForecastCalibration, SaysSoWhenNoRunWasConfident) {
    const auto c = forecast::calibrationOf({Scored(50, 52.5), Scored(40, 40), Scored(61, 60)});
    ASSERT_TRUE(c);
    EXPECT_EQ(forecast::calibrationLines(*c),
              QStringList({"Over your last 3 runs the forecast was off by 1.2 points on average",
                           "No run was given a pass chance of 80 % or more"}));
}

// In German the mean error takes the decimal comma, as every number on screen
// does, and one run is one "Durchlauf"; the percent signs stay with their number.
TEST(ForecastCalibration, SpeaksGermanWithGermanNumbers) {
    const Language german(QLocale(QLocale::German, QLocale::Germany));
    const auto one =
        forecast::calibrationOf({Scored(50, 52.5), Scored(40, 40), Scored(61, 60, 0.9, true)});
    ASSERT_TRUE(one);
    EXPECT_EQ(
        forecast::calibrationLines(*one),
        QStringList({"Bei Ihren letzten 3 Durchläufen lag die Vorhersage im Schnitt um 1,2 "
                     "Prozentpunkte daneben",
                     "Von 1 Durchlauf mit vorhergesagter Bestehenschance ab 80\u00a0% "
                     "bestanden: 1",
                     "Die wahre Bestehensquote solcher Durchläufe liegt zwischen 27\u00a0% und "
                     "100\u00a0% (90-%-Intervall)"}));
    const auto none = forecast::calibrationOf({Scored(50, 52.5), Scored(40, 40), Scored(61, 60)});
    ASSERT_TRUE(none);
    EXPECT_EQ(forecast::calibrationLines(*none).at(1),
              QStringLiteral("Für keinen Durchlauf wurde eine Bestehenschance ab 80\u00a0% "
                             "vorhergesagt"));
}

// The 90 % Wilson interval, worked by hand for 9 of 10 (z = 1.6448536,
// z² = 2.7055434): centre (0.9 + z²/20)/(1 + z²/10) = 1.0352772/1.2705543 =
// 0.8148232, half-width z/(1 + z²/10)·√(0.009 + z²/400) = 1.2945953 · 0.1255542
// = 0.1625419.
TEST(ForecastCalibration, WilsonIntervalOfTheRunsPassed) {
    const struct {
        qint32 k, n;
        double low, high;
    } cases[] = {
        {9, 10, 0.6522813, 0.9773651},
        {0, 5, 0.0, 0.3511165},
        {5, 5, 0.6488835, 1.0},
        {3, 4, 0.3561680, 0.9420927},
    };
    for (const auto& c : cases) {
        const auto interval = forecast::wilsonInterval(c.k, c.n);
        ASSERT_TRUE(interval) << c.k << "/" << c.n;
        EXPECT_NEAR(interval->low, c.low, 1e-7) << c.k << "/" << c.n;
        EXPECT_NEAR(interval->high, c.high, 1e-7) << c.k << "/" << c.n;
    }
    EXPECT_FALSE(forecast::wilsonInterval(0, 0));
}

// Five predictions worked by hand. Brier: (0.05² + 0.85² + 0.05² + 1² +
// 0.4²)/5 = 1.8875/5; the baseline's prior of 0.5 scores 0.25 on every one,
// so the skill is 1 − 0.3775/0.25. Log loss: −(ln 0.95 + ln 0.15 + ln 0.95 +
// ln 10⁻⁶ + ln 0.6)/5, the sure forecast that failed counted at 10⁻⁶.
TEST(ForecastReliability, BinsAndScoresWorkedByHand) {
    const std::vector<forecast::Prediction> predictions = {
        {0.05, 0.5, false}, {0.15, 0.5, true}, {0.95, 0.5, true},
        {1.0, 0.5, false},  {0.6, 0.5, true},
    };
    const forecast::Reliability r = forecast::reliabilityOf(predictions);
    EXPECT_EQ(r.predictions, 5);
    EXPECT_NEAR(r.brier, 0.3775, 1e-12);
    EXPECT_NEAR(r.baselineBrier, 0.25, 1e-12);
    ASSERT_TRUE(r.skill);
    EXPECT_NEAR(*r.skill, -0.51, 1e-12);
    EXPECT_NEAR(r.logLoss, 3.2652086, 1e-7);
    EXPECT_NEAR(r.baselineLogLoss, std::log(2.0), 1e-12);

    const struct {
        qint64 count;
        double predicted, observed;
    } bins[forecast::kBins] = {{1, 0.05, 0}, {1, 0.15, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                               {0, 0, 0},    {1, 0.6, 1},  {0, 0, 0}, {0, 0, 0}, {2, 0.975, 0.5}};
    for (int i = 0; i < forecast::kBins; ++i) {
        const forecast::Bin& b = r.bins[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(b.low, i / 10.0) << i;
        EXPECT_DOUBLE_EQ(b.high, (i + 1) / 10.0) << i;
        EXPECT_EQ(b.count, bins[i].count) << i;
        EXPECT_NEAR(b.predicted, bins[i].predicted, 1e-12) << i;
        EXPECT_NEAR(b.observed, bins[i].observed, 1e-12) << i;
    }
}

// Each bin holds its lower edge and not its upper one, but the last holds 1.
TEST(ForecastReliability, EdgesAndNothingToScore) {
    const struct {
        double p;
        qint32 bin;
    } cases[] = {{0.0, 0},    {0.0999, 0}, {0.1, 1}, {0.3, 3},  {0.7, 7},
                 {0.8999, 8}, {0.9, 9},    {1.0, 9}, {-0.1, 0}, {1.2, 9}};
    for (const auto& c : cases) EXPECT_EQ(forecast::binOf(c.p), c.bin) << c.p;

    const forecast::Reliability none = forecast::reliabilityOf({});
    EXPECT_EQ(none.predictions, 0);
    EXPECT_FALSE(none.skill);
    // A baseline that is never wrong leaves no skill to measure.
    const forecast::Reliability sure = forecast::reliabilityOf({{0.9, 1.0, true}});
    EXPECT_DOUBLE_EQ(sure.baselineBrier, 0.0);
    EXPECT_FALSE(sure.skill);
}

}  // namespace
