// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <clocale>

#include "Records.h"
#include "TempDir.h"
#include "core/history/HistoryExport.h"
#include "core/history/HistoryProgress.h"

namespace {

// Checks the history CSV export and the progress helpers against hand-written expectations. Entry
// builds a record with HistoryEntry and then overwrites its taken date and time, so rows can carry
// awkward dates. The CSV tests compare the exact bytes from csvText and the file written by
// exportCsv. The progress tests cover three things: the names list, the percent series that
// progress derives from the records in file order, and how plotIndices thins that series to a
// given number of columns.
history::HistoryRecord Entry(const QString& name, const QString& date, const QString& time,
                             qint16 right, qint16 total) {
    history::HistoryRecord r = HistoryEntry(name, right, total);
    r.setTakenDate(date);
    r.setTakenTime(time);
    return r;
}

TEST(HistoryCsv, BytesOfEveryKindOfField) {
    // Numbers must not take the comma of a German locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library locale is switched as well as Qt's, yet the expected rows below still use a
    // decimal point.
    std::setlocale(LC_ALL, "de_DE.UTF-8");

    history::HistoryRecord cut = Entry("Cut", "1.2.2026", "9:05:00", 0, 0);
    // Zeroing every byte from offset 28 on leaves a record whose expected row has the date 1.2 and
    // an empty time.
    std::fill(cut.bytes().begin() + 28, cut.bytes().end(), '\0');  // a record cut short
    const std::vector<history::HistoryRecord> records = {
        Entry("Ann", "12/13/2026", "10:20:30 AM", 7, 10),
        Entry("  O\"Neil, Jr", "12/13/2026", "10:20:30 AM", 2, 3),
        Entry(QString::fromUtf8("Zoë"), "13.12.2026", "22:05:09", 10, 10),
        Entry("Line\r\nbreak", "13/12/26", "1:02", 1, 200),
        Entry("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "12/13/2026", "10:20:30 AM", 0, 5),
        cut,
    };
    // Rows end in CRLF. A field holding a quote, comma or line break is quoted, with its quotes
    // doubled. The 26-letter name comes out as its first 25 letters. Percent is right/total with
    // two decimals, and 0.00 when total is 0.
    const QByteArray expected =
        "name,date,time,total,right,percent\r\n"
        "Ann,12/13/2026,10:20:30 AM,10,7,70.00\r\n"
        "\"  O\"\"Neil, Jr\",12/13/2026,10:20:30 AM,3,2,66.67\r\n"
        "Zo\xc3\xab,13.12.2026,22:05:09,10,10,100.00\r\n"
        "\"Line\r\nbreak\",13/12/26,1:02,200,1,0.50\r\n"
        "ABCDEFGHIJKLMNOPQRSTUVWXY,12/13/2026,10:20:30 AM,5,0,0.00\r\n"
        "Cut,1.2,,0,0,0.00\r\n";
    EXPECT_EQ(history::csvText(records), expected);
    EXPECT_EQ(history::csvText({}), "name,date,time,total,right,percent\r\n");

    // Both locales are reset here so that later tests do not run under German settings.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(before);
}

TEST(HistoryCsv, ExportWritesTheFileOrSaysWhyNot) {
    TempDir dir;
    const std::vector<history::HistoryRecord> records = {HistoryEntry("J\u00fcrgen", 7, 10)};
    dir.WriteBytes("out.csv", "old contents that are longer than the new ones, by far");
    // The old contents are longer than the new ones, so comparing the whole file below shows that
    // none of the old bytes survive.
    EXPECT_TRUE(history::exportCsv(dir.Path("out.csv"), records).ok());
    // A byte order mark first, so that a spreadsheet reads the names as UTF-8
    // whatever the desktop's code page.
    EXPECT_EQ(dir.ReadBytes("out.csv"), "\xEF\xBB\xBF" + history::csvText(records));
    EXPECT_TRUE(history::csvText(records).contains("J\xC3\xBCrgen,"));

    // Writing into a directory that does not exist must fail with IoError, naming the path and
    // giving a reason.
    const exam::Status failed = history::exportCsv(dir.Path("missing/out.csv"), records);
    EXPECT_EQ(failed.code, exam::Status::IoError);
    EXPECT_EQ(failed.path, dir.Path("missing/out.csv"));
    EXPECT_FALSE(failed.reason.isEmpty());
}

TEST(HistoryProgress, PercentsInFileOrderForEveryoneOrOneName) {
    const std::vector<history::HistoryRecord> records = {
        HistoryEntry("bob", 1, 4),   HistoryEntry("Ann", 7, 10), HistoryEntry("Bob", 3, 4),
        HistoryEntry("Ann ", 9, 10), HistoryEntry("Ann", 0, 0),  HistoryEntry("  Ann", 2, 3)};
    // Names are kept distinct exactly as stored, so case and leading spaces keep them apart, and
    // they come out in this order.
    EXPECT_EQ(history::names(records), (QStringList{"  Ann", "Ann", "Bob", "bob"}));

    auto values = [](const std::vector<history::ProgressPoint>& points) {
        std::vector<std::pair<double, qint32>> out;
        for (const auto& p : points) out.emplace_back(p.percent, p.record);
        return out;
    };
    using V = std::vector<std::pair<double, qint32>>;
    // Each point keeps its record's index, and the 0/0 record plots as 0.
    EXPECT_EQ(values(history::progress(records, true)),
              (V{{25, 0}, {70, 1}, {75, 2}, {90, 3}, {0, 4}, {2.0 / 3 * 100, 5}}));
    // The filter takes both Ann and Ann with a trailing space, but not the one with leading spaces
    // or any other case.
    EXPECT_EQ(values(history::progress(records, false, "Ann")), (V{{70, 1}, {90, 3}, {0, 4}}));
    EXPECT_EQ(values(history::progress(records, false, "Bob")), (V{{75, 2}}));
    EXPECT_TRUE(history::progress(records, false, "Cy").empty());
}

TEST(HistoryProgress, PlotKeepsEveryPointOrTheShapeOfEachColumn) {
    std::vector<history::ProgressPoint> points(12);
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = {double(i % 5) * 10, qint32(i)};
    // Three per column fit: every point is drawn.
    EXPECT_EQ(history::plotIndices(points, 3).size(), 12u);

    // 10,000 points in 10 columns: first, lowest, highest and last of each.
    points.assign(10000, {50, 0});
    points[1234].percent = 100;  // a spike
    points[1500].percent = 0;    // and a dip, later in the same column
    points[9999].percent = 20;
    // With 1000 points per column, each column keeps at most four indices, so 40 at most overall.
    const std::vector<std::size_t> kept = history::plotIndices(points, 10);
    EXPECT_LE(kept.size(), 40u);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), 9999u);
    // Column 0 is flat at 50 and yields only two indices, so column 1's four start at kept
    // position 2.
    const std::vector<std::size_t> column1(kept.begin() + 2, kept.begin() + 6);
    EXPECT_EQ(column1, (std::vector<std::size_t>{1000, 1234, 1500, 1999}));
    EXPECT_TRUE(history::plotIndices({}, 10).empty());
}

}  // namespace
