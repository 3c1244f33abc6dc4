// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "Schedulers.h"
#include "core/base/Calendar.h"
#include "core/memory/Fsrs.h"

namespace {

using memory::QuestionMemory;
using memory::Scheduler;

constexpr qint64 kDay = memory::kDayMs;

// A table made by scripts/fsrs_reference.mjs, in tests/core/memory.
QJsonObject ReferenceTable(const char* name = "fsrs_reference.json") {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/core/memory/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonArray ReferenceSequences() { return ReferenceTable().value(u"sequences").toArray(); }

qint64 Ms(const QJsonValue& v) { return static_cast<qint64>(v.toDouble()); }

// The pinned table made by scripts/fsrs_reference.mjs: every review's
// stability, difficulty and due time, the recall it was made at (whole days,
// as the scheduler counts them), and the recall after the last review, at
// whole days and at the true time elapsed. The table counts days between UTC
// dates, so the scheduler has UTC's calendar, and the weights the table names
// (FSRS-6's defaults where it names none).
void ExpectTheTable(const QJsonObject& table) {
    memory::Weights weights;
    const QJsonArray named = table.value(u"weights").toArray();
    if (!named.isEmpty()) {
        ASSERT_EQ(named.size(), 21);
        for (qsizetype i = 0; i < named.size(); ++i) {
            weights.w[static_cast<std::size_t>(i)] = named[i].toDouble();
        }
    }
    const Scheduler scheduler(base::Calendar(QTimeZone::utc()), weights);
    const QJsonArray sequences = table.value(u"sequences").toArray();
    ASSERT_GE(sequences.size(), 30);
    int reviews = 0;
    qsizetype fractional = 0;
    for (const QJsonValue& sequence : sequences) {
        const QJsonObject s = sequence.toObject();
        SCOPED_TRACE(s.value(u"name").toString().toStdString());
        QuestionMemory m;
        int step = 0;
        for (const QJsonValue& value : s.value(u"reviews").toArray()) {
            const QJsonObject r = value.toObject();
            SCOPED_TRACE(testing::Message() << "review " << ++step);
            const qint64 at = Ms(r.value(u"at"));
            if (m.seen > 0) {
                EXPECT_EQ(scheduler.calendarDaysBetween(m.lastMs, at),
                          r.value(u"elapsed_days").toInteger());
                EXPECT_NEAR(scheduler.recallAfter(
                                static_cast<double>(scheduler.calendarDaysBetween(m.lastMs, at)),
                                m.stability),
                            r.value(u"recall_before").toDouble(), 5e-5);
            }
            m = scheduler.apply(m, r.value(u"right").toBool(), at);
            EXPECT_NEAR(m.stability, r.value(u"stability").toDouble(), 5e-5);
            EXPECT_NEAR(m.difficulty, r.value(u"difficulty").toDouble(), 5e-5);
            // Due times agree to the millisecond, so to the second.
            EXPECT_EQ(m.dueMs, Ms(r.value(u"due")));
            ++reviews;
        }
        for (const QJsonValue& value : s.value(u"probes").toArray()) {
            const QJsonObject p = value.toObject();
            const qint64 at = Ms(p.value(u"at"));
            EXPECT_EQ(scheduler.calendarDaysBetween(m.lastMs, at), p.value(u"days").toInteger());
            EXPECT_NEAR(scheduler.recallAfter(p.value(u"days").toDouble(), m.stability),
                        p.value(u"recall").toDouble(), 5e-5)
                << at;
        }
        for (const QJsonValue& value : s.value(u"fractional").toArray()) {
            const QJsonObject p = value.toObject();
            const qint64 at = Ms(p.value(u"at"));
            EXPECT_DOUBLE_EQ(memory::elapsedDays(m.lastMs, at), p.value(u"elapsed").toDouble());
            EXPECT_NEAR(scheduler.recallAt(m, at), p.value(u"recall").toDouble(), 5e-5) << at;
            ++fractional;
        }
    }
    EXPECT_GT(reviews, 300);
    EXPECT_GE(fractional, 5 * sequences.size());
}

TEST(FsrsReference, EverySequenceAgreesWithTheTable) { ExpectTheTable(ReferenceTable()); }

// Weights other than the defaults schedule as the reference does with them.
TEST(FsrsReference, EverySequenceAgreesWithTheTableOfOtherWeights) {
    const QJsonObject table = ReferenceTable("fsrs_reference_weights.json");
    ASSERT_EQ(table.value(u"weights").toArray().size(), 21);
    ASSERT_NE(table.value(u"weights").toArray()[0].toDouble(), memory::Weights{}.w[0]);
    ExpectTheTable(table);
}

// A box of the first memory format is the reference's state after the
// reviews the box stands for, the last at the stored time.
TEST(FsrsReference, EachBoxIsTheStateOfItsReviews) {
    const QJsonArray sequences = ReferenceSequences();
    const auto lastReview = [&sequences](const QString& name) {
        for (const QJsonValue& s : sequences) {
            if (s.toObject().value(u"name").toString() == name) {
                return s.toObject().value(u"reviews").toArray().last().toObject();
            }
        }
        return QJsonObject();
    };
    for (qint32 box = 1; box <= 5; ++box) {
        SCOPED_TRACE(box);
        const QJsonObject r = lastReview(
            box == 1 ? QStringLiteral("one again")
                     : QStringLiteral("%1 good on due days (box %2)").arg(box - 1).arg(box));
        ASSERT_FALSE(r.isEmpty());
        QuestionMemory stored;
        stored.seen = 9;
        stored.missed = 4;
        stored.lastRight = true;
        stored.lastMs = Ms(r.value(u"at"));
        const QuestionMemory m = memory::fromBox(stored, box);
        EXPECT_NEAR(m.stability, r.value(u"stability").toDouble(), 5e-5);
        EXPECT_NEAR(m.difficulty, r.value(u"difficulty").toDouble(), 5e-5);
        EXPECT_EQ(m.dueMs, Ms(r.value(u"due")));
        EXPECT_EQ(m.seen, 9);
        EXPECT_EQ(m.missed, 4);
        EXPECT_TRUE(m.lastRight);
        EXPECT_EQ(m.lastMs, stored.lastMs);
        EXPECT_FALSE(m.firstRight.has_value());
    }
}

// The scheduler's own cases hold in any zone: in UTC, and in one with summer
// time.
class Fsrs : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_TRUE(zone.isValid()) << GetParam(); }
    // A moment of the local time of the scheduler's zone.
    qint64 At(const QDate& date, const QTime& time) const {
        return QDateTime(date, time, zone).toMSecsSinceEpoch();
    }

    const QTimeZone zone{QByteArray(GetParam())};
    const Scheduler scheduler{base::Calendar(zone)};
};

INSTANTIATE_TEST_SUITE_P(Zones, Fsrs, testing::Values("UTC", "Europe/Berlin"));

TEST_P(Fsrs, ApplyCountsTheOutcomeAndKeepsTheFirstAnswer) {
    const qint64 at = At(QDate(2027, 3, 1), QTime(10, 0));
    QuestionMemory m = scheduler.apply({}, false, at);
    EXPECT_EQ(m.seen, 1);
    EXPECT_EQ(m.missed, 1);
    EXPECT_FALSE(m.lastRight);
    EXPECT_EQ(m.firstRight, std::optional<bool>(false));
    // The first Again: w0 days of stability, difficulty w4, due a day later.
    EXPECT_DOUBLE_EQ(m.stability, 0.212);
    EXPECT_DOUBLE_EQ(m.difficulty, 6.4133);
    EXPECT_EQ(m.dueMs, at + kDay);

    m = scheduler.apply(m, true, at + 3 * kDay);
    EXPECT_EQ(m.seen, 2);
    EXPECT_EQ(m.missed, 1);
    EXPECT_TRUE(m.lastRight);
    EXPECT_EQ(m.firstRight, std::optional<bool>(false));
    EXPECT_EQ(m.lastMs, at + 3 * kDay);
    EXPECT_GT(m.stability, 0.212);
    EXPECT_LT(m.difficulty, 6.4133);
}

// The weights are the scheduler's: a first Again has w0 days of stability, a
// box is made of its reviews under them, and the decay w20 shapes the curve,
// which still falls to 0.9 after S days.
TEST(FsrsWeights, AreTheSchedulers) {
    memory::Weights weights;
    weights.w[0] = 0.5;
    weights.w[2] = 3.0;
    weights.w[20] = 0.4;
    const Scheduler fitted(UtcScheduler().calendar(), weights);
    EXPECT_DOUBLE_EQ(fitted.apply({}, false, 0).stability, 0.5);
    EXPECT_DOUBLE_EQ(UtcScheduler().apply({}, false, 0).stability, 0.212);
    EXPECT_DOUBLE_EQ(memory::fromBox({}, 2, weights).stability, 3.0);
    EXPECT_DOUBLE_EQ(memory::fromBox({}, 2).stability, 2.3065);
    EXPECT_NEAR(fitted.recallAfter(7.0, 7.0), 0.9, 1e-7);
    EXPECT_LT(fitted.recallAfter(70.0, 7.0), UtcScheduler().recallAfter(70.0, 7.0));
    EXPECT_DOUBLE_EQ(fitted.forgettingCurve().decay, -0.4);
}

TEST_P(Fsrs, DueAndMasteredFollowTheClockGiven) {
    const qint64 noon = At(QDate(2027, 5, 10), QTime(12, 0));
    QuestionMemory due;
    due.seen = 2;
    due.lastMs = noon - 2 * kDay;
    due.dueMs = noon;
    due.stability = 3.0;
    EXPECT_TRUE(memory::isDue(due, noon));
    EXPECT_TRUE(memory::isDue(due, noon + 1));
    EXPECT_FALSE(memory::isDue(due, noon - 1));
    EXPECT_FALSE(memory::isDue(QuestionMemory{}, noon)) << "never asked";

    // Recall falls to 0.9 after `stability` days: mastered means it is still
    // at least that thirty days on.
    struct Case {
        qint64 daysAgo;
        double stability;
        bool mastered;
    };
    const Case cases[] = {{0, 30.5, true},  {0, 29.5, false}, {5, 35.5, true},
                          {5, 34.5, false}, {0, 400.0, true}, {200, 100.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.daysAgo << " days ago, stability " << c.stability);
        QuestionMemory m;
        m.seen = 4;
        m.lastMs = noon - c.daysAgo * kDay;
        m.dueMs = noon + kDay;
        m.stability = c.stability;
        m.difficulty = 5.0;
        EXPECT_EQ(scheduler.isMastered(m, noon), c.mastered);
    }
    EXPECT_FALSE(scheduler.isMastered(QuestionMemory{}, noon)) << "never asked";
}

// The scheduler counts calendar days; the recall a student has counts the
// true time: an hour after a late review is an hour, not a day.
TEST_P(Fsrs, SchedulerCountsCalendarDaysRecallTheTrueTime) {
    // Late one evening, then early the next morning: one day, not none.
    const qint64 evening = At(QDate(2027, 2, 3), QTime(23, 30));
    const qint64 morning = At(QDate(2027, 2, 4), QTime(0, 30));
    const qint64 night = At(QDate(2027, 2, 4), QTime(23, 59));
    EXPECT_EQ(scheduler.calendarDaysBetween(evening, morning), 1);
    EXPECT_EQ(scheduler.calendarDaysBetween(morning, night), 0);
    EXPECT_EQ(scheduler.calendarDaysBetween(night, evening), -1);
    QuestionMemory m;
    m.seen = 1;
    m.lastMs = evening;
    m.dueMs = evening;
    m.stability = 1.0;
    EXPECT_DOUBLE_EQ(scheduler.recallAt(m, evening), 1.0);
    EXPECT_DOUBLE_EQ(scheduler.recallAt(m, morning), scheduler.recallAfter(1.0 / 24, 1.0));
    EXPECT_NEAR(scheduler.recallAt(m, evening + kDay), 0.9, 1e-8);  // a day at 1 day's stability
    EXPECT_LT(scheduler.recallAt(m, evening + 1000), 1.0);
    EXPECT_GT(scheduler.recallAt(m, evening + 1000), scheduler.recallAt(m, morning));
    EXPECT_GT(scheduler.recallAt(m, morning), scheduler.recallAt(m, night));
    EXPECT_DOUBLE_EQ(scheduler.recallAt(m, evening - kDay), 1.0) << "before the review";
}

// Whatever the zone, days are counted between the local dates Qt gives;
// under summer time moments on either side of a change, asked for in any
// order, each have their own offset.
TEST_P(Fsrs, CalendarDaysAreThoseOfLocalDates) {
    const qint64 start = At(QDate(2027, 1, 1), QTime(0, 30));
    std::vector<qint64> moments;
    for (int i = 0; i < 400; ++i) {
        // Every 23 hours and 7 minutes over a year, swapped in pairs.
        moments.push_back(start + (i ^ 1) * (23 * 60 + 7) * 60'000LL);
    }
    for (std::size_t i = 1; i < moments.size(); ++i) {
        const QDate from = QDateTime::fromMSecsSinceEpoch(moments[0], zone).date();
        const QDate to = QDateTime::fromMSecsSinceEpoch(moments[i], zone).date();
        ASSERT_EQ(scheduler.calendarDaysBetween(moments[0], moments[i]), from.daysTo(to))
            << QDateTime::fromMSecsSinceEpoch(moments[i], zone).toString(Qt::ISODate).toStdString();
        const QDate before = QDateTime::fromMSecsSinceEpoch(moments[i - 1], zone).date();
        ASSERT_EQ(scheduler.calendarDaysBetween(moments[i - 1], moments[i]), before.daysTo(to));
    }
}

}  // namespace
