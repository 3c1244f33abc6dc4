// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>

#include "Schedulers.h"
#include "TempDir.h"
#include "core/memory/ExamDates.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/Session.h"

namespace {

using memory::Store;

// Dates are kept by the exam's name, survive the store's closing, and are
// cleared by setting none.
TEST(ExamDates, SetReadAndClearByExamName) {
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("progress.sqlite"));
    const QString chemistry = QStringLiteral("Chemistry 1");
    {
        // The block closes this store, so the reader below sees only what was written to the file.
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        // Seeded with a date so the check below shows examDate resets it rather than leaving it
        // alone.
        std::optional<QDate> date = QDate(2000, 1, 1);
        ASSERT_TRUE(memory::examDate(store, chemistry, date).ok());
        EXPECT_FALSE(date);  // the table is not there yet
        ASSERT_TRUE(memory::setExamDate(store, chemistry, QDate(2027, 1, 14)).ok());
        ASSERT_TRUE(memory::setExamDate(store, QStringLiteral("Physics"), QDate(2027, 3, 1)).ok());
        // A second date for the same name replaces the first; 14 January is gone when read back.
        ASSERT_TRUE(memory::setExamDate(store, chemistry, QDate(2027, 1, 15)).ok());
    }
    Store reader(path);
    ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
    std::optional<QDate> date;
    ASSERT_TRUE(memory::examDate(reader, chemistry, date).ok());
    EXPECT_EQ(date, QDate(2027, 1, 15));
    // The same name in lower case finds nothing, so names are matched with their case.
    ASSERT_TRUE(memory::examDate(reader, QStringLiteral("chemistry 1"), date).ok());
    EXPECT_FALSE(date);
    // The read-only store refuses a write, even one that only clears.
    EXPECT_FALSE(memory::setExamDate(reader, chemistry, std::nullopt).ok());  // read-only

    // A writer opened on the same file while the reader is still open.
    Store writer(path);
    ASSERT_TRUE(writer.open(Store::Access::ReadWrite).ok());
    // Setting no date clears Chemistry 1's row and leaves Physics's as it was.
    ASSERT_TRUE(memory::setExamDate(writer, chemistry, std::nullopt).ok());
    ASSERT_TRUE(memory::examDate(writer, chemistry, date).ok());
    EXPECT_FALSE(date);
    ASSERT_TRUE(memory::examDate(writer, QStringLiteral("Physics"), date).ok());
    EXPECT_EQ(date, QDate(2027, 3, 1));
}

TEST(ExamDates, AMissingMemoryHasNoDateAndStaysMissing) {
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("progress.sqlite"));
    Store store(path);
    // Opening read-only where no file exists still succeeds.
    ASSERT_TRUE(store.open(Store::Access::ReadOnly).ok());
    std::optional<QDate> date = QDate(2000, 1, 1);
    ASSERT_TRUE(memory::examDate(store, QStringLiteral("Any"), date).ok());
    EXPECT_FALSE(date);
    // kept starts with one element so its emptiness shows keptForecasts cleared it.
    std::vector<memory::KeptForecast> kept(1);
    ASSERT_TRUE(memory::keptForecasts(store, QStringLiteral("Any"), kept).ok());
    EXPECT_TRUE(kept.empty());
    // Only reads were made, and none of them created the file.
    EXPECT_FALSE(QFile::exists(path));
}

// A forecast is kept at a run's start, with each question's, and its score
// and outcomes put beside it when the run is scored; a run never scored keeps
// its forecast alone, and is found again by its start (a resumed run).
TEST(KeptForecasts, KeptThenScoredPerExam) {
    TempDir dir;
    Store store(dir.Path(QStringLiteral("progress.sqlite")));
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    const QString name = QStringLiteral("Networks");
    qint64 first = 0;
    qint64 second = 0;
    qint64 other = 0;
    // Key 'a' appears twice and one recall is absent; both must be read back as kept, in order.
    const std::vector<memory::KeptPrediction> predictions = {
        {.key = QByteArray(32, 'a'), .rightChance = 0.7, .recall = 0.6},
        {.key = QByteArray(32, 'b'), .rightChance = 0.5, .recall = std::nullopt},
        {.key = QByteArray(32, 'a'), .rightChance = 1.0, .recall = 1.0},
    };
    // The run started at 2000 is kept before the one at 1000, so the expected list below, which
    // puts first before second, follows start times rather than the order of keeping.
    ASSERT_TRUE(
        memory::keepForecast(
            store, name,
            {.startedMs = 2000, .questions = 3, .expected = 71.5, .passChance = 0.62, .prior = 0.5},
            predictions, second)
            .ok());
    // No predictions and no prior, so this forecast's prior is left at its default, as in the
    // expected list.
    ASSERT_TRUE(memory::keepForecast(
                    store, name,
                    {.startedMs = 1000, .questions = 10, .expected = 60.25, .passChance = 0.4}, {},
                    first)
                    .ok());
    // Another exam's forecast, so the later reads show they take only Networks' runs.
    ASSERT_TRUE(
        memory::keepForecast(store, QStringLiteral("Other"),
                             {.startedMs = 500, .questions = 5, .expected = 50, .passChance = 0.5},
                             {predictions[0]}, other)
            .ok());
    EXPECT_NE(first, second);
    std::optional<qint64> unscored;
    ASSERT_TRUE(memory::unscoredForecast(store, name, 2000, unscored).ok());
    EXPECT_EQ(unscored, second);
    // Score 75 and a pass, with outcomes true, false, true in the order of the three predictions.
    ASSERT_TRUE(memory::keepScore(store, {second, 75.0, true, {true, false, true}}).ok());
    // Scores Other's forecast through a recorded run, with score 0, no pass and one false outcome;
    // it must not show up among Networks' scored predictions.
    ASSERT_TRUE(
        store
            .record({}, 3000, UtcScheduler(), run::RunKind::Run, {}, {{other, 0.0, false, {false}}})
            .ok());  // with a run's outcomes (here none)
    ASSERT_TRUE(memory::unscoredForecast(store, name, 2000, unscored).ok());
    EXPECT_FALSE(unscored) << "scored already";
    // The run started at 1000 was never scored, so it is still found by its start.
    ASSERT_TRUE(memory::unscoredForecast(store, name, 1000, unscored).ok());
    EXPECT_EQ(unscored, first);

    std::vector<memory::KeptPrediction> read;
    ASSERT_TRUE(memory::keptPredictions(store, second, read).ok());
    EXPECT_EQ(read, predictions);
    // Only the scored runs of the exam, question by question.
    std::vector<memory::ScoredPrediction> scored;
    ASSERT_TRUE(memory::scoredPredictions(store, name, scored).ok());
    // Three rows: only the second run's predictions; the first run is unscored and Other belongs
    // to another exam.
    ASSERT_EQ(scored.size(), 3u);
    const bool rights[] = {true, false, true};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scored[i].predicted, predictions[i].rightChance) << i;
        // Each row carries the forecast's prior, 0.5, not a value of its own.
        EXPECT_EQ(scored[i].prior, 0.5) << i;
        EXPECT_EQ(scored[i].right, rights[i]) << i;
    }

    std::vector<memory::KeptForecast> kept;
    ASSERT_TRUE(memory::keptForecasts(store, name, kept).ok());
    // The first run, never scored, has no actual score or pass.
    const std::vector<memory::KeptForecast> expected = {
        {.id = first, .startedMs = 1000, .questions = 10, .expected = 60.25, .passChance = 0.4},
        {.id = second,
         .startedMs = 2000,
         .questions = 3,
         .expected = 71.5,
         .passChance = 0.62,
         .prior = 0.5,
         .actual = 75.0,
         .passed = true},
    };
    EXPECT_EQ(kept, expected);
}

// Through the session, a memory that cannot be opened fails every call, is
// told once, and leaves no date.
TEST(ExamDates, ADamagedMemoryFailsThroughTheSession) {
    TempDir dir;
    // 2048 bytes of 'x' are not a SQLite database, so opening fails.
    const QString path = dir.WriteBytes(QStringLiteral("progress.sqlite"), QByteArray(2048, 'x'));
    memory::Session session(path);
    std::optional<QDate> date = QDate(2000, 1, 1);
    // The date is reset even though the call fails.
    EXPECT_FALSE(session.examDate(QStringLiteral("Any"), date).ok());
    EXPECT_FALSE(date);
    EXPECT_FALSE(session.setExamDate(QStringLiteral("Any"), QDate(2027, 1, 1)).ok());
    qint64 id = 0;
    EXPECT_FALSE(session.keepForecast(QStringLiteral("Any"), {}, {}, id).ok());
    // The three failures give one message; the second take finds none.
    const std::optional<QString> message = session.takeFailureMessage();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(path));
    EXPECT_FALSE(session.takeFailureMessage());
    // The failed opens left the file's bytes as they were.
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("progress.sqlite")), QByteArray(2048, 'x'));
}

}  // namespace
