// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "CommandRun.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryRecord.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"

namespace {

// Every score the tests expect starts with this row, and output rows end in CRLF even when the
// answers file ends its lines with a bare LF.
const QString kScoreHeader = QStringLiteral("questions,right,percent,passed\r\n");

// Three questions: multiple choice (A right), true/false (T) and fill-in
// ("OSPF"), passed at 70 %.
class RecordCommand : public ::testing::Test {
  protected:
    // A fatal failure here stops the test before its body runs, so every test may assume the exam
    // holds exactly these three questions, numbered 1 to 3 in the answer files.
    void SetUp() override {
        const QString bank =
            dir.WriteBytes(QStringLiteral("bank.gift"),
                           "::Capital::What is the capital of France? {=Paris ~Lyon ~Nice}\n\n"
                           "The sun is a star. {T}\n\n"
                           "Name a routing protocol. {=OSPF}\n");
        ASSERT_EQ(Quandrel({QStringLiteral("import"), bank, exam}).status, cli::kWritten);
    }

    // Each call overwrites answers.csv in the same folder, so a test that records twice sees only
    // the latest answers; any extra options go after the memory option.
    Outcome Record(const QByteArray& csv, const QStringList& options = {}) const {
        const QString answers = dir.WriteBytes(QStringLiteral("answers.csv"), csv);
        return Quandrel(QStringList{QStringLiteral("record"), exam, answers,
                                    QStringLiteral("--memory"), memoryFile} +
                        options);
    }

    // Each review in the log: its moment and kind, oldest first.
    std::vector<std::pair<qint64, QString>> Reviews() const {
        std::vector<std::pair<qint64, QString>> reviews;
        // Returning before opening matters: opening an SQLite database at a missing path would
        // create the file.
        if (!QFileInfo::exists(memoryFile)) return reviews;
        {
            // The connection lives in an inner scope so db and q are destroyed before
            // removeDatabase, which Qt needs to drop the named connection without it still being
            // in use.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reviews"));
            db.setDatabaseName(memoryFile);
            EXPECT_TRUE(db.open());
            // Ordering by moment, then key, keeps the list stable, so back() is the latest review.
            QSqlQuery q(QStringLiteral("SELECT at_ms, kind FROM review ORDER BY at_ms, key"), db);
            while (q.next()) reviews.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reviews"));
        return reviews;
    }

    std::vector<history::HistoryRecord> History() const {
        std::vector<history::HistoryRecord> lines;
        // The history file is found from the exam's folder and its base name, bank; a missing file
        // reads as no lines, which is how a practice shows it wrote no history.
        const QString path = history::fileName(dir.Folder(), QStringLiteral("bank"));
        if (QFileInfo::exists(path)) {
            EXPECT_TRUE(history::readAll(path, lines).ok());
        }
        return lines;
    }

    std::vector<memory::KeptForecast> Kept() const {
        std::vector<memory::KeptForecast> kept;
        memory::Store store(memoryFile);
        // The store is opened read-only for this check; a forecast is expected only after a Run.
        EXPECT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
        EXPECT_TRUE(memory::keptForecasts(store, QStringLiteral("bank"), kept).ok());
        return kept;
    }

    TempDir dir;
    QString exam = dir.Path(QStringLiteral("bank.dat"));
    // This path lies in a subfolder that does not exist at first; the usage error test relies on
    // the file never appearing.
    QString memoryFile = dir.Path(QStringLiteral("memory/progress.sqlite"));
};

TEST_F(RecordCommand, PracticeIsTheDefaultAndKeepsNoHistory) {
    // Worked: a lowercase a still matches choice A, F is wrong for the true statement, and OSPF is
    // right, so 2 of 3 right is 66.67 %, below the 70 % pass mark, hence no.
    const Outcome o = Record("record,answer\r\n1,a\r\n2,F\r\n3,OSPF\r\n");
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(o.out, kScoreHeader + QStringLiteral("3,2,66.67,no\r\n"));
    const auto reviews = Reviews();
    ASSERT_EQ(reviews.size(), 3u);
    // With no --kind every review is a practice, and a practice leaves neither a history line nor
    // a kept forecast.
    for (const auto& [at, kind] : reviews) EXPECT_EQ(kind, QStringLiteral("practice"));
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(Kept().empty());
}

// A Run at the moment given, later than now: its reviews at that moment, its
// forecast kept and scored, and the history line under the name.
TEST_F(RecordCommand, ARunIsJudgedKeptAndAddedToTheHistory) {
    // Three days ahead, so the moment lies in the future, which the command accepts for a Run.
    const QDateTime at(QDate::currentDate().addDays(3), QTime(14, 30));
    // Question 3's answer is empty and counts as wrong, so the score is again 2 of 3.
    const Outcome o =
        Record("record,answer\n1,A\n2,T\n3,\n",
               {QStringLiteral("--kind"), QStringLiteral("run"), QStringLiteral("--name"),
                QStringLiteral("Ann Example"), QStringLiteral("--at"), at.toString(Qt::ISODate)});
    ASSERT_EQ(o.status, cli::kWritten) << o.err.toStdString();
    EXPECT_EQ(o.out, kScoreHeader + QStringLiteral("3,2,66.67,no\r\n"));
    const auto reviews = Reviews();
    ASSERT_EQ(reviews.size(), 3u);
    for (const auto& [ms, kind] : reviews) {
        EXPECT_EQ(ms, at.toMSecsSinceEpoch());
        EXPECT_EQ(kind, QStringLiteral("run"));
    }
    const std::vector<memory::KeptForecast> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].startedMs, at.toMSecsSinceEpoch());
    EXPECT_EQ(kept[0].questions, 3);
    // The actual score is the percent right, 200/3; value_or(-1) makes a missing value fail the
    // check instead of throwing.
    EXPECT_NEAR(kept[0].actual.value_or(-1), 200.0 / 3, 1e-9);
    EXPECT_FALSE(kept[0].passed);
    const std::vector<history::HistoryRecord> lines = History();
    ASSERT_EQ(lines.size(), 1u);
    // Compared trimmed, so padding around the name in the history record does not matter.
    EXPECT_EQ(lines[0].userName().trimmed(), QStringLiteral("Ann Example"));
    EXPECT_EQ(lines[0].rightAnswers(), 2);
    EXPECT_EQ(lines[0].totalQuestions(), 3);

    // Another Run is a second line; a date alone is the exam's time of day.
    const QDate day = QDate::currentDate().addDays(4);
    ASSERT_EQ(Record("record,answer\n1,A\n2,T\n3,OSPF\n",
                     {QStringLiteral("--kind"), QStringLiteral("run"), QStringLiteral("--name"),
                      QStringLiteral("Bo"), QStringLiteral("--at"), day.toString(Qt::ISODate)})
                  .status,
              cli::kWritten);
    ASSERT_EQ(History().size(), 2u);
    EXPECT_EQ(History()[1].rightAnswers(), 3);
    // Ordered by moment, the last review is the second run's, one day after the first.
    EXPECT_EQ(Reviews().back().first, QDateTime(day, QTime(9, 0)).toMSecsSinceEpoch());
}

// A bad line refuses the whole file: every bad line is told, and neither the
// memory nor the history is touched.
TEST_F(RecordCommand, ABadLineRecordsNothing) {
    // A first, valid practice creates the memory file with one review, so the later comparison
    // shows a refused file adds nothing, rather than comparing two empty lists.
    ASSERT_EQ(Record("record,answer\n1,B\n").status, cli::kWritten);
    const auto before = Reviews();
    const Outcome o =
        Record("record,answer\n2,T\n1,D\n2,F\n", {QStringLiteral("--kind"), QStringLiteral("run"),
                                                  QStringLiteral("--name"), QStringLiteral("Ann")});
    EXPECT_EQ(o.status, cli::kNotWritten);
    EXPECT_TRUE(o.out.isEmpty());
    // Messages give the answers path with the platform's separators.
    const QString answers = QDir::toNativeSeparators(dir.Path(QStringLiteral("answers.csv")));
    EXPECT_EQ(o.err, answers + QStringLiteral(":3: question 1 has no choice \"D\"\n") + answers +
                         QStringLiteral(":4: question 2 has a line already\n"));
    EXPECT_EQ(Reviews(), before);
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(Kept().empty());
}

TEST_F(RecordCommand, UsageErrors) {
    // Each case pairs a valid answers file with options the command must reject before it writes
    // anything.
    const struct {
        const char* what;
        QStringList options;
    } cases[] = {
        {"a run without a name", {QStringLiteral("--kind"), QStringLiteral("run")}},
        {"an unknown kind", {QStringLiteral("--kind"), QStringLiteral("exam")}},
        {"a name for practice", {QStringLiteral("--name"), QStringLiteral("Ann")}},
        {"not a moment", {QStringLiteral("--at"), QStringLiteral("tomorrow")}},
        {"a name too long for the history",
         {QStringLiteral("--kind"), QStringLiteral("run"), QStringLiteral("--name"),
          QString(history::HistoryRecord::kUserNameWidth + 1, u'x')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Record("record,answer\n1,A\n", c.options);
        EXPECT_EQ(o.status, cli::kUsageError);
        // Usage errors start with the program name.
        EXPECT_TRUE(o.err.startsWith(QStringLiteral("quandrel: "))) << o.err.toStdString();
    }
    // Without the answers file the command is also a usage error; after all these cases the memory
    // file still does not exist.
    EXPECT_EQ(Quandrel({QStringLiteral("record"), exam}).status, cli::kUsageError);
    EXPECT_FALSE(QFileInfo::exists(memoryFile));
    // Help needs no exam and lists the options on standard output.
    const Outcome help = Quandrel({QStringLiteral("record"), QStringLiteral("--help")});
    EXPECT_EQ(help.status, cli::kWritten);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--kind"))) << help.out.toStdString();
}

}  // namespace
