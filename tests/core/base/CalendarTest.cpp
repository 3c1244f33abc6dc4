// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>
#include <QTimeZone>
#include <memory>
#include <vector>

#include "core/base/Calendar.h"

namespace {

const QDate kEpoch(1970, 1, 1);

// Moments every 23 hours and 7 minutes over two years, so that each hour of
// the day and each change of summer time comes up, swapped in pairs so that
// they are not asked for in order of time.
std::vector<qint64> Moments(const QTimeZone& zone) {
    const qint64 start = QDateTime(QDate(2026, 1, 1), QTime(0, 30), zone).toMSecsSinceEpoch();
    std::vector<qint64> moments;
    for (int i = 0; i < 800; ++i) moments.push_back(start + (i ^ 1) * (23 * 60 + 7) * 60'000LL);
    return moments;
}

// A day is that of the local date Qt gives in the calendar's zone, whatever
// the zone: with summer time north or south, a fixed offset, or none.
TEST(Calendar, DaysAreThoseOfTheZonesLocalDates) {
    for (const char* id : {"UTC", "Europe/Berlin", "America/New_York", "Pacific/Auckland"}) {
        SCOPED_TRACE(id);
        const QTimeZone zone{QByteArray(id)};
        ASSERT_TRUE(zone.isValid());
        const base::Calendar calendar(zone);
        for (const qint64 ms : Moments(zone)) {
            ASSERT_EQ(calendar.dayOf(ms),
                      kEpoch.daysTo(QDateTime::fromMSecsSinceEpoch(ms, zone).date()))
                << ms;
        }
    }
    const base::Calendar minusHalfPast(QTimeZone(-(3 * 3600 + 1800)));
    const qint64 noon =
        QDateTime(QDate(2027, 6, 1), QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch();
    EXPECT_EQ(minusHalfPast.dayOf(noon), kEpoch.daysTo(QDate(2027, 6, 1)));
    EXPECT_EQ(minusHalfPast.daysBetween(noon - 9 * 3600'000, noon), 1)
        << "02:30 local is the day before";
}

// Before 1970 the days count back from it: the hour before the epoch is day
// -1, not day 0.
TEST(Calendar, DaysBeforeTheEpochAreNegative) {
    const base::Calendar utc(QTimeZone::utc());
    EXPECT_EQ(utc.dayOf(0), 0);
    EXPECT_EQ(utc.dayOf(-1), -1);
    EXPECT_EQ(utc.dayOf(-24LL * 3600'000), -1);
    EXPECT_EQ(utc.dayOf(-24LL * 3600'000 - 1), -2);
    EXPECT_EQ(base::Calendar(QTimeZone(3600)).dayOf(-1), 0) << "01:00 local, minus a ms";
}

// Copies share what one found, from any thread: every thread's days are
// those of the local dates.
TEST(Calendar, CopiesOnSeveralThreadsAgree) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const base::Calendar calendar(berlin);
    const std::vector<qint64> moments = Moments(berlin);
    std::vector<qint64> expected;
    for (const qint64 ms : moments) {
        expected.push_back(kEpoch.daysTo(QDateTime::fromMSecsSinceEpoch(ms, berlin).date()));
    }
    std::vector<std::vector<qint64>> found(4);
    std::vector<std::unique_ptr<QThread>> threads;
    for (std::size_t t = 0; t < found.size(); ++t) {
        threads.emplace_back(QThread::create([copy = calendar, &moments, &out = found[t]] {
            for (const qint64 ms : moments) out.push_back(copy.dayOf(ms));
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads) ASSERT_TRUE(thread->wait());
    for (const auto& days : found) EXPECT_EQ(days, expected);
}

}  // namespace
