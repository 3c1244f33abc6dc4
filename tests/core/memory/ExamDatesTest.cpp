// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>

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
    const QString path = dir.path(QStringLiteral("progress.sqlite"));
    const QString chemistry = QStringLiteral("Chemistry 1");
    {
        Store store(path);
        ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
        std::optional<QDate> date = QDate(2000, 1, 1);
        ASSERT_TRUE(memory::examDate(store, chemistry, date).ok());
        EXPECT_FALSE(date);  // the table is not there yet
        ASSERT_TRUE(memory::setExamDate(store, chemistry, QDate(2027, 1, 14)).ok());
        ASSERT_TRUE(memory::setExamDate(store, QStringLiteral("Physics"), QDate(2027, 3, 1)).ok());
        ASSERT_TRUE(memory::setExamDate(store, chemistry, QDate(2027, 1, 15)).ok());
    }
    Store reader(path);
    ASSERT_TRUE(reader.open(Store::Access::ReadOnly).ok());
    std::optional<QDate> date;
    ASSERT_TRUE(memory::examDate(reader, chemistry, date).ok());
    EXPECT_EQ(date, QDate(2027, 1, 15));
    ASSERT_TRUE(memory::examDate(reader, QStringLiteral("chemistry 1"), date).ok());
    EXPECT_FALSE(date);
    EXPECT_FALSE(memory::setExamDate(reader, chemistry, std::nullopt).ok());  // read-only

    Store writer(path);
    ASSERT_TRUE(writer.open(Store::Access::ReadWrite).ok());
    ASSERT_TRUE(memory::setExamDate(writer, chemistry, std::nullopt).ok());
    ASSERT_TRUE(memory::examDate(writer, chemistry, date).ok());
    EXPECT_FALSE(date);
    ASSERT_TRUE(memory::examDate(writer, QStringLiteral("Physics"), date).ok());
    EXPECT_EQ(date, QDate(2027, 3, 1));
}

TEST(ExamDates, AMissingMemoryHasNoDateAndStaysMissing) {
    TempDir dir;
    const QString path = dir.path(QStringLiteral("progress.sqlite"));
    Store store(path);
    ASSERT_TRUE(store.open(Store::Access::ReadOnly).ok());
    std::optional<QDate> date = QDate(2000, 1, 1);
    ASSERT_TRUE(memory::examDate(store, QStringLiteral("Any"), date).ok());
    EXPECT_FALSE(date);
    std::vector<memory::KeptForecast> kept(1);
    ASSERT_TRUE(memory::keptForecasts(store, QStringLiteral("Any"), kept).ok());
    EXPECT_TRUE(kept.empty());
    EXPECT_FALSE(QFile::exists(path));
}

// A forecast is kept at a run's start and its score put beside it when the
// run is scored; a run never scored keeps its forecast alone.
TEST(KeptForecasts, KeptThenScoredPerExam) {
    TempDir dir;
    Store store(dir.path(QStringLiteral("progress.sqlite")));
    ASSERT_TRUE(store.open(Store::Access::ReadWrite).ok());
    const QString name = QStringLiteral("Networks");
    qint64 first = 0;
    qint64 second = 0;
    qint64 other = 0;
    ASSERT_TRUE(memory::keepForecast(
                    store, name,
                    {.startedMs = 2000, .questions = 20, .expected = 71.5, .passChance = 0.62},
                    second)
                    .ok());
    ASSERT_TRUE(memory::keepForecast(
                    store, name,
                    {.startedMs = 1000, .questions = 10, .expected = 60.25, .passChance = 0.4},
                    first)
                    .ok());
    ASSERT_TRUE(memory::keepForecast(
                    store, QStringLiteral("Other"),
                    {.startedMs = 500, .questions = 5, .expected = 50, .passChance = 0.5}, other)
                    .ok());
    EXPECT_NE(first, second);
    ASSERT_TRUE(memory::keepScore(store, second, 75.0, true).ok());

    std::vector<memory::KeptForecast> kept;
    ASSERT_TRUE(memory::keptForecasts(store, name, kept).ok());
    const std::vector<memory::KeptForecast> expected = {
        {.id = first, .startedMs = 1000, .questions = 10, .expected = 60.25, .passChance = 0.4},
        {.id = second,
         .startedMs = 2000,
         .questions = 20,
         .expected = 71.5,
         .passChance = 0.62,
         .actual = 75.0,
         .passed = true},
    };
    EXPECT_EQ(kept, expected);
}

// Through the session, a memory that cannot be opened fails every call, is
// told once, and leaves no date.
TEST(ExamDates, ADamagedMemoryFailsThroughTheSession) {
    TempDir dir;
    const QString path = dir.WriteBytes(QStringLiteral("progress.sqlite"), QByteArray(2048, 'x'));
    memory::Session session(path);
    std::optional<QDate> date = QDate(2000, 1, 1);
    EXPECT_FALSE(session.examDate(QStringLiteral("Any"), date).ok());
    EXPECT_FALSE(date);
    EXPECT_FALSE(session.setExamDate(QStringLiteral("Any"), QDate(2027, 1, 1)).ok());
    qint64 id = 0;
    EXPECT_FALSE(session.keepForecast(QStringLiteral("Any"), {}, id).ok());
    const std::optional<QString> message = session.takeFailureMessage();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(path));
    EXPECT_FALSE(session.takeFailureMessage());
    EXPECT_EQ(dir.ReadBytes(QStringLiteral("progress.sqlite")), QByteArray(2048, 'x'));
}

}  // namespace
