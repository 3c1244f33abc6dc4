// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>

#include "Controls.h"
#include "Events.h"
#include "ProgressChart.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/history/HistoryLines.h"
#include "results/HistoryWindow.h"
#include "results/ProgressWindow.h"
#include "widgets/LineList.h"

namespace {

// The window's list of history lines, looked up by its object name.
LineList* List(const HistoryWindow* w) { return Control<LineList>(*w, "historyList"); }

// Reads back every line the list shows, top to bottom, so a test can compare the whole list with
// the expected text in one check.
QStringList Items(const LineList* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out.append(list->line(i));
    return out;
}

// Each test gets a fresh temporary folder and an exam named Nets, so the history file the window
// reads is "Nets history.hst" in that folder. The scripted platform records every message the
// window shows and answers questions from what the test queued.
class HistoryViewer : public ::testing::Test {
  protected:
    // Builds the window over the fixture's exam and reads the history file at once. The caller
    // owns the result: most tests delete it, and one closes it so that it deletes itself.
    HistoryWindow* Open() {
        auto* w = new HistoryWindow(exam, platform);
        w->load();
        return w;
    }

    // The folder is declared before the exam because the exam is made inside dir.Folder(), and
    // members are set up in the order they are declared.
    TempDir dir;
    exam::Exam exam = MakeExam(dir.Folder(), {.name = QStringLiteral("Nets")});
    ScriptedPlatform platform;
};

// Records are listed in file order, each padded to fixed columns. The percentage has two decimals,
// so Cy's 2 out of 3 shows as 66.67%.
TEST_F(HistoryViewer, ListsEveryRecordOldestFirst) {
    const history::HistoryRecord a = HistoryEntry("Ann", 7, 10), b = HistoryEntry("Bob", 10, 10),
                                 c = HistoryEntry("Cy", 2, 3);
    dir.WriteBytes("Nets history.hst", RecordBytes(a) + RecordBytes(b) + RecordBytes(c));
    QPointer<HistoryWindow> w = Open();
    EXPECT_EQ(w->windowTitle(), "History");
    EXPECT_EQ(Control<QLabel>(*w, "examLabel")->text(), "History for Exam: Nets");
    EXPECT_EQ(
        Items(List(w)),
        (QStringList{
            "Ann                      12/13/2026    10:20:30 AM  Score: 7 out of 10  (70.00%)",
            "Bob                      12/13/2026    10:20:30 AM  Score: 10 out of 10 (100.00%)",
            "Cy                       12/13/2026    10:20:30 AM  Score: 2 out of 3  (66.67%)"}));
    EXPECT_TRUE(platform.messages.empty());

    // Closing the window deletes it once deferred deletes run, and the QPointer then reads null.
    Control<QPushButton>(*w, "closeButton")->click();
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
}

// A fixed-pitch font keeps the padded columns of each line under one another.
TEST_F(HistoryViewer, ListIsSetInAFixedPitchFont) {
    HistoryWindow* w = Open();
    const QFontInfo info(List(w)->font());
    EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
    EXPECT_TRUE(info.bold());
    delete w;
}

// A missing file gives an empty list and no message, and the window does not create the file; an
// empty file gives the same list.
TEST_F(HistoryViewer, EmptyOrMissingFileGivesEmptyList) {
    HistoryWindow* w = Open();
    EXPECT_EQ(List(w)->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.Path("Nets history.hst")));  // not created
    EXPECT_TRUE(platform.messages.empty());
    delete w;

    dir.WriteBytes("Nets history.hst", QByteArray());
    w = Open();
    EXPECT_EQ(List(w)->count(), 0);
    delete w;
}

// An 80-byte file counts two records; the second lacks its counts, which read
// as zero and show 0.00% instead of failing on a division by zero.
TEST_F(HistoryViewer, CutLastRecordShowsNoQuestions) {
    dir.WriteBytes("Nets history.hst", RecordBytes(HistoryEntry("Ann", 7, 10)) +
                                           RecordBytes(HistoryEntry("Bea", 9, 9)).left(27));
    HistoryWindow* w = Open();
    ASSERT_EQ(List(w)->count(), 2);
    // Only the name and the first two characters of the date survive the cut. The fields that are
    // gone are padded with blanks to their widths before the zero score.
    EXPECT_EQ(List(w)->line(1), "Bea" + QString(22, u' ') + "12" + QString(10, u' ') +
                                    QString(2 + 12, u' ') + " Score: 0 out of 0  (0.00%)");
    delete w;
}

// A folder in the file's place cannot be read as a file, so the list stays empty and one File
// Error names the path.
TEST_F(HistoryViewer, UnreadableFileShowsFileError) {
    QDir(dir.Folder()).mkdir("Nets history.hst");
    HistoryWindow* w = Open();
    EXPECT_EQ(List(w)->count(), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(
        platform.messages[0].text.contains(QDir::toNativeSeparators(dir.Path("Nets history.hst"))));
    delete w;
}

TEST_F(HistoryViewer, OversizedFileShowsFileErrorWithReason) {
    // A sparse file: its length is all that is read before the refusal.
    dir.WriteSized("Nets history.hst", qint64(1) << 40);
    HistoryWindow* w = Open();
    EXPECT_EQ(List(w)->count(), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    // The message gives the path, then a blank line, then the reason. Here the file is 2^40 bytes,
    // far above the 64 MiB limit.
    EXPECT_EQ(platform.messages[0].text,
              "The file " + QDir::toNativeSeparators(dir.Path("Nets history.hst")) +
                  " could not be used.\n\nThe file is larger than 64 MiB.");
    delete w;
}

// The name "a/b" cannot stand in a file name, so the file read is "a_b history.hst", while the
// label keeps the name as it is.
TEST_F(HistoryViewer, ReadsTheFileOfTheDefusedExamName) {
    exam.headerRecord.setField(exam::header::kName, QStringLiteral("a/b"));
    dir.WriteBytes("a_b history.hst", RecordBytes(HistoryEntry("Ann", 1, 1)));
    HistoryWindow* w = Open();
    EXPECT_EQ(Control<QLabel>(*w, "examLabel")->text(), "History for Exam: a/b");
    EXPECT_EQ(List(w)->count(), 1);
    delete w;
}

// The list builds its lines when asked, so a screen reader must still get
// every row's text from it.
TEST_F(HistoryViewer, ScreenReadersReadEveryRow) {
    dir.WriteBytes("Nets history.hst", RecordBytes(HistoryEntry("Ann", 7, 10)) +
                                           RecordBytes(HistoryEntry("Bob", 1, 2)));
    HistoryWindow* w = Open();
    w->show();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List(w));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "The history results for this exam");
    // The list is seen as a table with one cell in each row, and each cell's name is that row's
    // line.
    ASSERT_NE(list->tableInterface(), nullptr);
    ASSERT_EQ(list->tableInterface()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), List(w)->line(row));
    }
    EXPECT_TRUE(list->tableInterface()->cellAt(1, 0)->text(QAccessible::Name).startsWith("Bob "));
    delete w;
}

TEST_F(HistoryViewer, ExportWritesTheRecordsAsCsv) {
    dir.WriteBytes("Nets history.hst", RecordBytes(HistoryEntry("Ann, Jr", 7, 10)) +
                                           RecordBytes(HistoryEntry("Bob", 1, 3)));
    HistoryWindow* w = Open();
    EXPECT_EQ(Control<QPushButton>(*w, "exportButton")->text(), "&Export...");
    EXPECT_EQ(Control<QPushButton>(*w, "progressButton")->text(), "&Progress");

    platform.ChooseFile(dir.Path("nets.csv"));
    Control<QPushButton>(*w, "exportButton")->click();
    // The export starts with a UTF-8 byte order mark and ends each line with CRLF. A name holding
    // a comma is quoted, total comes before right, and 1 out of 3 gives 33.33.
    EXPECT_EQ(dir.ReadBytes("nets.csv"),
              "\xEF\xBB\xBFname,date,time,total,right,percent\r\n"
              "\"Ann, Jr\",12/13/2026,10:20:30 AM,10,7,70.00\r\n"
              "Bob,12/13/2026,10:20:30 AM,3,1,33.33\r\n");
    EXPECT_TRUE(platform.messages.empty());

    // An existing file is replaced only when the user says so, also when its
    // extension was left for the export to add.
    dir.WriteBytes("nets.csv", "keep me");
    // A name chosen without an extension gets ".csv" added before the existing file is checked
    // for, so "nets" asks about nets.csv, and No leaves it untouched.
    platform.ChooseFile(dir.Path("nets"));
    platform.QueueAnswer(Platform::Answer::No);
    Control<QPushButton>(*w, "exportButton")->click();
    EXPECT_EQ(dir.ReadBytes("nets.csv"), "keep me");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YesNo);
    EXPECT_TRUE(platform.messages[0].text.startsWith("nets.csv already exists."));

    platform.ChooseFile(dir.Path("nets"));
    platform.QueueAnswer(Platform::Answer::Yes);
    Control<QPushButton>(*w, "exportButton")->click();
    EXPECT_TRUE(dir.ReadBytes("nets.csv").startsWith("\xEF\xBB\xBFname,date,time"));
    // The added extension means no file named just "nets" is made.
    EXPECT_FALSE(QFileInfo::exists(dir.Path("nets")));
    // The extension is matched whatever its case.
    platform.ChooseFile(dir.Path("upper.CSV"));
    Control<QPushButton>(*w, "exportButton")->click();
    EXPECT_TRUE(QFileInfo::exists(dir.Path("upper.CSV")));
    EXPECT_FALSE(QFileInfo::exists(dir.Path("upper.CSV.csv")));

    // Cancel writes nothing; a folder that is not there says why.
    platform.Clear();
    // A cancelled dialog writes nothing and shows no message, so the only message counted is the
    // one for the missing folder.
    platform.CancelDialog();
    Control<QPushButton>(*w, "exportButton")->click();
    platform.ChooseFile(dir.Path("gone/nets.csv"));
    Control<QPushButton>(*w, "exportButton")->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "File Error");
    EXPECT_TRUE(
        platform.messages[0].text.contains(QDir::toNativeSeparators(dir.Path("gone/nets.csv"))));
    delete w;
}

TEST_F(HistoryViewer, ProgressOpensTheChartOfTheRecordsListed) {
    // A pass mark of 50 in the header is drawn as the pass line at y = 50.
    exam.headerRecord.setField(exam::header::kPass, QStringLiteral("50"));
    dir.WriteBytes("Nets history.hst", RecordBytes(HistoryEntry("Ann", 7, 10)) +
                                           RecordBytes(HistoryEntry("Bob", 1, 4)));
    HistoryWindow* w = Open();
    Control<QPushButton>(*w, "progressButton")->click();
    auto* chart = w->findChild<ProgressWindow*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowModality(), Qt::ApplicationModal);
    // Each person has a series of their own. Ann's single run is point 1 at 7 of 10, which is 70,
    // and Bob's is 1 of 4, which is 25.
    EXPECT_EQ(Series(*chart, "scoreSeries_0")->points(), (QList<QPointF>{{1, 70}}));  // Ann
    EXPECT_EQ(Series(*chart, "scoreSeries_1")->points(), (QList<QPointF>{{1, 25}}));  // Bob
    EXPECT_EQ(Series(*chart, "passSeries")->points().front().y(), 50);
    delete w;
}

}  // namespace
