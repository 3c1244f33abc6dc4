// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "Language.h"
#include "core/forecast/ForecastDays.h"

namespace {

// A fixed today, so every other date in the file is a known offset from it.
const QDate kToday(2026, 12, 13);

// forecastDay gives the exam date when it is today or later, and today when the date is missing or
// already past.
TEST(ForecastDays, TheExamDateOrToday) {
    EXPECT_EQ(forecast::forecastDay(kToday, QDate(2027, 1, 14)), QDate(2027, 1, 14));
    EXPECT_EQ(forecast::forecastDay(kToday, kToday), kToday);
    EXPECT_EQ(forecast::forecastDay(kToday, std::nullopt), kToday);
    EXPECT_EQ(forecast::forecastDay(kToday, QDate(2026, 12, 12)), kToday);  // past
}

// chartDays lists every day from today to the exam, both ends included, as long as that fits 60
// points.
TEST(ForecastDays, ChartDaysUpToTheExamAtMostSixty) {
    const std::vector<QDate> tenDays = forecast::chartDays(kToday, kToday.addDays(10));
    ASSERT_EQ(tenDays.size(), 11u);
    for (std::size_t i = 0; i < tenDays.size(); ++i) EXPECT_EQ(tenDays[i], kToday.addDays(i));

    EXPECT_EQ(forecast::chartDays(kToday, kToday), std::vector<QDate>{kToday});
    // 59 days ahead is exactly 60 points, so no thinning yet.
    EXPECT_EQ(forecast::chartDays(kToday, kToday.addDays(59)).size(), 60u);

    // Both with no exam date and with a past one, the chart runs a month ahead: today through
    // today + 30, 31 points.
    for (const std::optional<QDate> none :
         {std::optional<QDate>(), std::optional(QDate(2026, 1, 1))}) {
        const std::vector<QDate> month = forecast::chartDays(kToday, none);
        ASSERT_EQ(month.size(), 31u);
        EXPECT_EQ(month.back(), kToday.addDays(30));
    }

    // A year ahead is thinned to 60 points that start today and end on the exam day. 365 days over
    // 59 gaps is about 6.19, so each step is 6 or 7 days.
    const std::vector<QDate> year = forecast::chartDays(kToday, kToday.addDays(365));
    ASSERT_EQ(year.size(), 60u);
    EXPECT_EQ(year.front(), kToday);
    EXPECT_EQ(year.back(), kToday.addDays(365));
    for (std::size_t i = 1; i < year.size(); ++i) {
        const qint64 step = year[i - 1].daysTo(year[i]);
        EXPECT_TRUE(step == 6 || step == 7) << i;
    }
}

// Each day gets the recalls of its own day; the chart's points turn to the
// normal approximation sooner than a single forecast does.
TEST(ForecastDays, EachDayWithItsRecalls) {
    const std::vector<QDate> days = forecast::chartDays(kToday, kToday.addDays(2));
    std::vector<QDate> asked;
    // The callback is asked once per chart day, in order, and fills that day's recalls. Here every
    // recall fades by 0.1 a day, so the expected percent is 90 today and 70 two days on.
    const auto fading = [&](const QDate& day, std::vector<double>& recall) {
        asked.push_back(day);
        recall.assign(500, 0.9 - 0.1 * static_cast<double>(kToday.daysTo(day)));
    };
    const auto series = forecast::forecastDays(days, fading, 50, QStringLiteral("75"));
    EXPECT_EQ(asked, days);
    ASSERT_EQ(series.size(), 3u);
    EXPECT_NEAR(series[0].figures.expected, 90.0, 1e-9);
    EXPECT_NEAR(series[2].figures.expected, 70.0, 1e-9);
    EXPECT_GT(series[0].figures.passChance, series[1].figures.passChance);
    EXPECT_EQ(series[0].day, kToday);
    // The same cost of 500 · 50² gives Exact for a single forecast, so the chart's points switch
    // to Normal at a lower cost.
    EXPECT_EQ(series[0].figures.method, forecast::Method::Normal);  // 500 · 50² > 10^6
    EXPECT_EQ(forecast::figures(std::vector<double>(500, 0.9), 50, "75").method,
              forecast::Method::Exact);
}

TEST(ForecastDays, StatusTexts) {
    // statusText rounds to whole percents: 72.4 shows as 72, and a pass chance of 0.6061 shows as
    // 61.
    const forecast::Figures f{.expected = 72.4, .low = 64.0, .high = 80.0, .passChance = 0.6061};
    EXPECT_EQ(
        forecast::statusText(f, QDate(2027, 1, 14)),
        QStringLiteral("Forecast for 14 Jan 2027: 72 % expected (64–80 %), pass chance 61 %"));
    EXPECT_EQ(forecast::statusText(f, std::nullopt),
              QStringLiteral("Forecast for today: 72 % expected (64–80 %), pass chance 61 %"));

    // German puts the day first, short enough for the status bar, with the pass
    // chance as one word and each percent sign kept with its number.
    const Language german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(forecast::statusText(f, QDate(2027, 1, 14)),
              QStringLiteral("Am 14.01.2027 erwartet: 72\u00a0% (64–80\u00a0%), "
                             "Bestehenschance 61\u00a0%"));
    EXPECT_EQ(
        forecast::statusText(f, std::nullopt),
        QStringLiteral("Heute erwartet: 72\u00a0% (64–80\u00a0%), Bestehenschance 61\u00a0%"));
}

}  // namespace
