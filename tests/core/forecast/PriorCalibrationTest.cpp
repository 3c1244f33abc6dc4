// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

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
                           "Of 10 runs given a pass chance of 80 % or more, 9 passed"}));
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
    EXPECT_EQ(forecast::calibrationLines(*one),
              QStringList({"Bei Ihren letzten 3 Durchläufen lag die Vorhersage im Schnitt um 1,2 "
                           "Prozentpunkte daneben",
                           "Von 1 Durchlauf mit vorhergesagter Bestehenschance ab 80\u00a0% "
                           "bestanden: 1"}));
    const auto none = forecast::calibrationOf({Scored(50, 52.5), Scored(40, 40), Scored(61, 60)});
    ASSERT_TRUE(none);
    EXPECT_EQ(forecast::calibrationLines(*none).at(1),
              QStringLiteral("Für keinen Durchlauf wurde eine Bestehenschance ab 80\u00a0% "
                             "vorhergesagt"));
}

}  // namespace
