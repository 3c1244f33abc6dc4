// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "Records.h"
#include "Schedulers.h"
#include "core/base/Calendar.h"
#include "core/exam/Exam.h"
#include "core/memory/MemoryStats.h"

namespace {

using memory::QuestionMemory;

// 2026-12-13 08:04:02 UTC.
const qint64 kNow =
    QDateTime(QDate(2026, 12, 13), QTime(8, 4, 2), QTimeZone::utc()).toMSecsSinceEpoch();
// One day in milliseconds, used to place lastMs and dueMs relative to kNow.
constexpr qint64 kDay = memory::kDayMs;

// The texts check how rows are shown. The second question keeps only its first line, without the
// CR LF and what follows, and the third loses its trailing spaces.
exam::Exam ThreeQuestions() {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("/exams/stats.dat"));
    exam.questions = {
        MakeQuestion({.type = QStringLiteral("TF"), .text = QStringLiteral("Never asked")}),
        MakeQuestion({.type = QStringLiteral("MC"),
                      .text = QStringLiteral("Say \"yes\", or no\r\nSecond line"),
                      .choices = {"yes", "no"}}),
        MakeQuestion({.type = QStringLiteral("FL"), .text = QStringLiteral("Missed  ")}),
    };
    return exam;
}

// The entries follow the questions in order: the first has no memory, the second was seen 3 times
// and missed once and is due in 20 days, and the third was missed all 7 times and fell due two
// days ago.
const std::vector<std::optional<QuestionMemory>> kMemory = {
    std::nullopt,
    QuestionMemory{.seen = 3,
                   .missed = 1,
                   .lastRight = true,
                   .lastMs = kNow - kDay,
                   .dueMs = kNow + 20 * kDay,
                   .stability = 200.0,
                   .difficulty = 3.25,
                   .firstRight = false},
    QuestionMemory{.seen = 7,
                   .missed = 7,
                   .lastRight = false,
                   .lastMs = kNow - 2 * kDay,
                   .dueMs = kNow - 2 * kDay,
                   .stability = 0.5,
                   .difficulty = 8.0,
                   .firstRight = false},
};

// In UTC and in a zone with summer time alike.
class MemoryStatsIn : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Zones, MemoryStatsIn, testing::Values("UTC", "Europe/Berlin"));

TEST_P(MemoryStatsIn, RowsAndSummaryOfAnExam) {
    const QTimeZone zone{QByteArray(GetParam())};
    ASSERT_TRUE(zone.isValid());
    // The scheduler's calendar uses the zone under test; every value checked below is the same in
    // both zones.
    const memory::Scheduler scheduler{base::Calendar(zone)};
    const memory::Stats stats = memory::makeStats(ThreeQuestions(), kMemory, kNow, scheduler);
    ASSERT_EQ(stats.rows.size(), 3u);
    const memory::StatsRow& unseen = stats.rows[0];
    EXPECT_EQ(unseen.number, 1);
    EXPECT_EQ(unseen.text, QStringLiteral("Never asked"));
    EXPECT_FALSE(unseen.asked);
    EXPECT_TRUE(unseen.percent.isEmpty());

    const memory::StatsRow& known = stats.rows[1];
    EXPECT_EQ(known.number, 2);
    EXPECT_EQ(known.text, QStringLiteral("Say \"yes\", or no"));
    EXPECT_TRUE(known.asked);
    EXPECT_EQ(known.seen, 3);
    EXPECT_EQ(known.missed, 1);
    // The percent is (seen − missed)/seen·100: (3 − 1)/3 gives 66.67, with two decimals.
    EXPECT_EQ(known.percent, QStringLiteral("66.67"));
    EXPECT_EQ(known.lastMs, kNow - kDay);
    EXPECT_FALSE(known.dueNow);
    EXPECT_EQ(known.dueMs, kNow + 20 * kDay);
    // (1 + F·1/200)^-0.1542 with F = 0.9^(-1/0.1542) - 1 = 0.98035
    EXPECT_NEAR(known.recall, 0.99925, 0.00001);
    // A question with two choices has a guess chance of 1/2, so p = 1/2 + 1/2·recall. Fill-in has
    // a guess chance of 0, so its p equals its recall.
    EXPECT_DOUBLE_EQ(known.rightChance, 0.5 + 0.5 * known.recall);      // two choices
    EXPECT_DOUBLE_EQ(stats.rows[2].rightChance, stats.rows[2].recall);  // fill-in
    EXPECT_TRUE(known.mastered);
    EXPECT_FALSE(stats.rows[2].mastered);

    EXPECT_EQ(stats.rows[2].text, QStringLiteral("Missed"));
    EXPECT_EQ(stats.rows[2].percent, QStringLiteral("0.00"));
    // The third question's dueMs lies before kNow, so it is due now.
    EXPECT_TRUE(stats.rows[2].dueNow);

    // Seen counts the questions that have memory (2 of 3). Due now counts only the third question.
    EXPECT_EQ(memory::summaryLine(stats.summary),
              QStringLiteral("Seen 2 of 3, mastered 1, due now 1"));
}

// The UTC scheduler builds the rows, and the CSV prints times in +01:00, an hour later than UTC.
// The unseen question has every field empty but its number, text and topic. A past due time prints
// as "now". Texts with commas or quotes are quoted, with their quotes doubled. Recall, stability,
// difficulty and p_right print with four decimals.
TEST(MemoryStats, CsvHasEmptyFieldsForUnseenQuestionsAndTimesWithTheirOffset) {
    memory::Stats stats = memory::makeStats(ThreeQuestions(), kMemory, kNow, UtcScheduler());
    // The topic comes last, quoted as the text is; none is an empty field.
    stats.rows[0].topic = QStringLiteral("Math/Sums");
    stats.rows[1].topic = QStringLiteral("Rules, old");
    const QTimeZone plusOne(3600);
    const QByteArray csv = memory::statsCsv(stats.rows, memory::Bom::Without, plusOne);
    EXPECT_EQ(csv,
              "question,text,seen,missed,percent,last_seen,due,recall,stability,difficulty,"
              "p_right,topic\r\n"
              "1,Never asked,,,,,,,,,,Math/Sums\r\n"
              "2,\"Say \"\"yes\"\", or no\",3,1,66.67,2026-12-12T09:04:02+01:00,"
              "2027-01-02T09:04:02+01:00,0.9992,200.0000,3.2500,0.9996,\"Rules, old\"\r\n"
              "3,Missed,7,7,0.00,2026-12-11T09:04:02+01:00,now,0.7821,0.5000,8.0000,0.7821,"
              "\r\n");
    // Bom::With only prefixes the three UTF-8 byte-order-mark bytes; everything after them is the
    // same.
    EXPECT_EQ(memory::statsCsv(stats.rows, memory::Bom::With, plusOne), "\xEF\xBB\xBF" + csv);
}

TEST(MemoryStats, IsoTimesAlwaysCarryTheirOffset) {
    struct Case {
        QTimeZone zone;
        const char* text;
    };
    // Offsets that are negative or not whole hours must still print in the ±hh:mm form. Offset
    // −03:30 turns 08:04:02 UTC into 04:34:02, and +05:45 turns it into 13:49:02.
    const Case cases[] = {
        {QTimeZone(3600), "2026-12-13T09:04:02+01:00"},
        {QTimeZone(0), "2026-12-13T08:04:02+00:00"},  // never "Z"
        {QTimeZone(-(3 * 3600 + 1800)), "2026-12-13T04:34:02-03:30"},
        {QTimeZone(5 * 3600 + 2700), "2026-12-13T13:49:02+05:45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memory::isoTime(kNow, c.zone), QString::fromLatin1(c.text));
    }
    // A zone with summer time has the offset of that day.
    const QTimeZone berlin("Europe/Berlin");
    // These checks are skipped where the system's zone data lacks Europe/Berlin.
    if (berlin.isValid()) {
        EXPECT_EQ(memory::isoTime(kNow, berlin), QStringLiteral("2026-12-13T09:04:02+01:00"));
        // 180 days earlier falls in summer time, so the offset is +02:00 and the same UTC time
        // reads 10:04:02.
        EXPECT_EQ(memory::isoTime(kNow - 180 * kDay, berlin),
                  QStringLiteral("2026-06-16T10:04:02+02:00"));
    }
}

}  // namespace
