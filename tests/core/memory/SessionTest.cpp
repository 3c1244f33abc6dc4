// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "Records.h"
#include "Runs.h"
#include "TempDir.h"
#include "core/edit/EditSession.h"
#include "core/exam/Exam.h"
#include "core/memory/Session.h"

namespace {

// One fixed instant in milliseconds since the epoch, used as the time of the recorded reviews so
// that lastMs can be compared exactly.
constexpr qint64 kNow = 1'800'000'000'000;

exam::Exam ThreeQuestions() {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("three.dat"));
    exam.questions.clear();
    for (const char* text : {"One?", "Two?", "Three?"}) {
        // The three questions differ only in text, so each gets its own key.
        exam.questions.push_back(MakeQuestion({.type = QStringLiteral("MC"),
                                               .text = QString::fromLatin1(text),
                                               .key = QStringLiteral("A"),
                                               .fill = QStringLiteral("A"),
                                               .choices = {"a", "b"}}));
    }
    exam.touch();
    return exam;
}

// Keys are worked out once, and again once an edit has changed a question.
TEST(MemorySession, KeysFollowEditsOfTheExam) {
    TempDir dir;
    memory::Session session(dir.Path(QStringLiteral("progress.sqlite")));
    exam::Exam exam = ThreeQuestions();
    const std::vector<memory::Key> before = session.keysOf(exam);
    ASSERT_EQ(before.size(), 3u);
    // Both calls return the same cached vector: the keys are not worked out again while the exam
    // is unchanged.
    EXPECT_EQ(&session.keysOf(exam), &session.keysOf(exam));

    // The edit session changes the exam in place. Storing new text for the shown question changes
    // only question 0's key, and the session's cache must notice this.
    edit::EditSession edit(exam);
    edit::QuestionFields fields = edit.shownFields();
    fields.question = QStringLiteral("One, changed?");
    edit.store(fields);
    const std::vector<memory::Key> after = session.keysOf(exam);
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after, memory::keysOf(exam));
}

TEST(MemorySession, RecordsRecallsAndForgetsAnExam) {
    TempDir dir;
    memory::Session session(dir.Path(QStringLiteral("data/progress.sqlite")));
    const exam::Exam exam = ThreeQuestions();
    // Question 2 is answered A (right) and question 0 B (wrong). Question 1 is never asked, so
    // recall leaves its entry empty.
    const run::ExamRun run = AnsweredRun(exam, {2, 0}, {"A", "B"});
    ASSERT_TRUE(session.record(run, run.score(), kNow).ok());

    std::vector<std::optional<memory::QuestionMemory>> remembered;
    ASSERT_TRUE(session.recall(exam, remembered).ok());
    ASSERT_EQ(remembered.size(), 3u);
    ASSERT_TRUE(remembered[0] && remembered[2]);
    EXPECT_FALSE(remembered[1]);
    // firstRight holds the outcome of a question's first answer: right for question 2, wrong for
    // question 0.
    EXPECT_EQ(remembered[2]->firstRight, std::optional<bool>(true));
    EXPECT_EQ(remembered[0]->firstRight, std::optional<bool>(false));
    EXPECT_EQ(remembered[0]->lastMs, kNow);

    // After forget, recall still gives one entry per question, but all are empty.
    ASSERT_TRUE(session.forget(exam).ok());
    ASSERT_TRUE(session.recall(exam, remembered).ok());
    EXPECT_TRUE(std::none_of(remembered.begin(), remembered.end(),
                             [](const auto& m) { return m.has_value(); }));
    EXPECT_FALSE(session.takeFailureMessage());
}

// A memory that fails is told once, however often it fails, and leaves the
// recall with no memory at all.
TEST(MemorySession, AFailureIsToldOnce) {
    TempDir dir;
    // 2048 bytes of 'x' are not a database the store can open, so every record and recall on this
    // path fails.
    const QString path = dir.WriteBytes(QStringLiteral("progress.sqlite"), QByteArray(2048, 'x'));
    memory::Session session(path);
    const exam::Exam exam = ThreeQuestions();
    const run::ExamRun run = AnsweredRun(exam, {0, 1}, {"A", "A"});
    EXPECT_FALSE(session.record(run, run.score(), kNow).ok());
    std::vector<std::optional<memory::QuestionMemory>> remembered;
    EXPECT_FALSE(session.recall(exam, remembered).ok());
    // Even on failure, recall sizes the vector to the exam, with every entry empty.
    EXPECT_EQ(remembered.size(), 3u);
    EXPECT_FALSE(remembered[0]);

    // The message names the file's path. Once taken, it is not given again, though the next record
    // fails too.
    const std::optional<QString> message = session.takeFailureMessage();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains(path)) << message->toStdString();
    EXPECT_FALSE(session.record(run, run.score(), kNow).ok());
    EXPECT_FALSE(session.takeFailureMessage());
}

// The session's model has the weights kept in the memory: those its runs are
// recorded with, and recall is read with. A memory not made yet has the
// defaults, and is not made for them.
TEST(MemorySession, UsesTheWeightsKeptInTheMemory) {
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("progress.sqlite"));
    const base::Calendar utc(QTimeZone::utc());
    {
        // Constructing a session on a path with no file gives the default weights and does not
        // create the file.
        memory::Session none(path, utc);
        EXPECT_EQ(none.scheduler().weights(), memory::Weights{});
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    const exam::Exam exam = ThreeQuestions();
    memory::Session session(path, utc);
    const run::ExamRun first = AnsweredRun(exam, {0}, {"A"});
    // This first record creates the memory file that the store below opens read-write.
    ASSERT_TRUE(session.record(first, first.score(), kNow).ok());
    memory::Weights fitted;
    fitted.w[2] = 3.1;
    fitted.w[20] = 0.3;
    {
        memory::Store store(path);
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        // adoptWeights stores the fitted weights in the file, but the open session keeps the
        // weights it read until reloadWeights is called.
        ASSERT_TRUE(store.adoptWeights({.weights = fitted, .fittedMs = kNow}, utc).ok());
    }
    EXPECT_EQ(session.scheduler().weights(), memory::Weights{}) << "until read again";
    ASSERT_TRUE(session.reloadWeights().ok());
    EXPECT_EQ(session.scheduler().weights(), fitted);
    // Reloading replaces only the weights; the calendar given at construction stays.
    EXPECT_EQ(session.scheduler().calendar().zone(), utc.zone());

    // A new session reads the stored weights when it is constructed.
    memory::Session later(path, utc);
    EXPECT_EQ(later.scheduler().weights(), fitted);
    const run::ExamRun second = AnsweredRun(exam, {1}, {"A"});
    // Question 1's first answer, a day later and right, gives it stability equal to the fitted
    // w[2] of 3.1. This shows the record used the stored weights.
    ASSERT_TRUE(later.record(second, second.score(), kNow + memory::kDayMs).ok());
    std::vector<std::optional<memory::QuestionMemory>> remembered;
    ASSERT_TRUE(later.recall(exam, remembered).ok());
    ASSERT_TRUE(remembered[1]);
    EXPECT_DOUBLE_EQ(remembered[1]->stability, 3.1) << "one Good under w2 fitted";
    EXPECT_FALSE(later.takeFailureMessage());

    // The log keeps each question's kind and choices with its review.
    memory::Store reader(path);
    ASSERT_TRUE(reader.open(memory::Store::Access::ReadOnly).ok());
    std::vector<memory::Review> reviews;
    ASSERT_TRUE(reader.reviews({later.keysOf(exam)[1]}, reviews).ok());
    ASSERT_EQ(reviews.size(), 1u);
    // The review keeps the question's type and its choice count: the two choices a and b.
    EXPECT_EQ(reviews[0].basis, (memory::GuessBasis{exam::QuestionType::MultipleChoice, 2}));
}

}  // namespace
