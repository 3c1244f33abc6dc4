// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "core/history/HistoryLines.h"

namespace {

// Builds a record through its setters alone, so each case sets every field historyLine reads. The
// counts are signed 16-bit, which lets the negative case in.
history::HistoryRecord Record(const QString& name, const QString& date, const QString& time,
                              qint16 right, qint16 total) {
    history::HistoryRecord r;
    r.setUserName(name);
    r.setTakenDate(date);
    r.setTakenTime(time);
    r.setRightAnswers(right);
    r.setTotalQuestions(total);
    return r;
}

// The cases show the layout. The name fills 25 columns, and date and time get 12 columns each,
// with two blanks between them and one after the time. A score text shorter than 19 characters
// gets two blanks before the percentage; a longer one gets one. The percentage is right over total
// with two decimals: 2 of 3 gives 66.67, -1 of 4 gives -25.00, and 0 of 0 gives 0.00 instead of
// dividing by zero.
TEST(HistoryLines, ColumnLayout) {
    const QString name25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    const QString date = QStringLiteral("12/13/2026");   // 10 characters
    const QString time = QStringLiteral("10:20:30 AM");  // 11 characters
    const struct {
        const char* what;
        history::HistoryRecord record;
        QString line;
    } cases[] = {
        {"7 of 10: 18-char score text gets the added blank", Record("Ann", date, time, 7, 10),
         "Ann                      12/13/2026    10:20:30 AM  Score: 7 out of 10  (70.00%)"},
        {"1 of 1: 17 characters", Record("Ann", date, time, 1, 1),
         "Ann                      12/13/2026    10:20:30 AM  Score: 1 out of 1  (100.00%)"},
        {"10 of 10: 19 characters, no added blank", Record("Ann", date, time, 10, 10),
         "Ann                      12/13/2026    10:20:30 AM  Score: 10 out of 10 (100.00%)"},
        {"9 of 100: 19 characters", Record("Ann", date, time, 9, 100),
         "Ann                      12/13/2026    10:20:30 AM  Score: 9 out of 100 (9.00%)"},
        {"100 of 100: 21 characters", Record("Ann", date, time, 100, 100),
         "Ann                      12/13/2026    10:20:30 AM  Score: 100 out of 100 (100.00%)"},
        {"2 of 3 rounds", Record("Ann", date, time, 2, 3),
         "Ann                      12/13/2026    10:20:30 AM  Score: 2 out of 3  (66.67%)"},
        {"25-char name runs into the date", Record(name25, date, time, 7, 10),
         name25 + "12/13/2026    10:20:30 AM  Score: 7 out of 10  (70.00%)"},
        {"24-char name keeps one blank", Record(name25.left(24), date, time, 7, 10),
         name25.left(24) + " 12/13/2026    10:20:30 AM  Score: 7 out of 10  (70.00%)"},
        {"blank name", Record("   ", date, time, 7, 10),
         QString(25, u' ') + "12/13/2026    10:20:30 AM  Score: 7 out of 10  (70.00%)"},
        {"full-width date and time", Record("Ann", "2026-12-13XY", "22:20:30 GMT", 7, 10),
         "Ann                      2026-12-13XY  22:20:30 GMT Score: 7 out of 10  (70.00%)"},
        {"no questions shows 0.00%", Record("Ann", date, time, 0, 0),
         "Ann                      12/13/2026    10:20:30 AM  Score: 0 out of 0  (0.00%)"},
        {"negative counts from a foreign file", Record("Ann", date, time, -1, 4),
         "Ann                      12/13/2026    10:20:30 AM  Score: -1 out of 4  (-25.00%)"},
    };
    for (const auto& c : cases) {
        // Many cases differ by one blank, so the case text is streamed to tell a failing case
        // apart.
        EXPECT_EQ(history::historyLine(c.record), c.line) << c.what;
    }
}

TEST(HistoryLines, ColumnsSitWhereTheyShould) {
    // The date and time are shorter than their 12-column fields, so the checks below show the
    // padding, not the text's own length.
    const QString line = history::historyLine(Record("Zed", "1/2/2026", "9:05:00 AM", 3, 4));
    // mid takes zero-based offsets, so offset 25 is column 26 in the comments' counting.
    EXPECT_EQ(line.mid(25, 12), "1/2/2026    ");  // columns 26-37
    EXPECT_EQ(line.mid(37, 2), "  ");             // columns 38-39
    EXPECT_EQ(line.mid(39, 12), "9:05:00 AM  ");  // columns 40-51
    // The blank before "Score:" follows the 12-column time field, so the score always starts at
    // offset 52.
    EXPECT_EQ(line.mid(51, 8), " Score: ");       // column 52, then the score from 53
}

// A record cut short holds zero bytes; they show as blanks so the columns stay.
TEST(HistoryLines, ZeroBytesShowAsBlanks) {
    history::HistoryRecord r = Record("Bea", "12/13/2026", "10:20:30 AM", 19, 20);
    // Bytes 27 to 52 are zeroed. The 25 name bytes and the first two date bytes, "12", survive.
    // The other 10 date bytes, all 12 time bytes and both counts become zero, which shows as
    // blanks and as 0 out of 0.
    std::fill(r.bytes().begin() + 27, r.bytes().end(), '\0');
    EXPECT_EQ(history::historyLine(r), "Bea" + QString(22, u' ') + "12" + QString(10, u' ') + "  " +
                                           QString(12, u' ') + " Score: 0 out of 0  (0.00%)");
}

TEST(HistoryLines, OneLinePerRecordInOrder) {
    const std::vector<history::HistoryRecord> records{
        Record("A", "d", "t", 1, 2), Record("B", "d", "t", 2, 2), Record("C", "d", "t", 0, 2)};
    // Names are padded to 25 columns, so each one-letter name is followed by a blank; the
    // startsWith checks rely on this to tell the lines apart.
    const QStringList lines = history::historyLines(records);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("A "));
    EXPECT_TRUE(lines[1].startsWith("B "));
    EXPECT_TRUE(lines[2].startsWith("C "));
}

}  // namespace
