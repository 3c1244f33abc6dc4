// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "Records.h"
#include "Runs.h"
#include "Schedulers.h"
#include "TempDir.h"
#include "core/base/Calendar.h"
#include "core/exam/Exam.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/RebuildStates.h"
#include "core/memory/Session.h"

namespace {

exam::Exam FiveQuestions() {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("five.dat"));
    exam.questions.clear();
    for (const char* text : {"One?", "Two?", "Three?", "Four?", "Five?"}) {
        exam.questions.push_back(MakeQuestion({.type = QStringLiteral("MC"),
                                               .text = QString::fromLatin1(text),
                                               .key = QStringLiteral("A"),
                                               .fill = QStringLiteral("A"),
                                               .choices = {"a", "b"}}));
    }
    exam.touch();
    return exam;
}

// Runs of a spring in Berlin, recorded as the program records them: late in
// the evening and early in the morning, across the night summer time begins
// (2027-03-28, 02:00 becomes 03:00) and back across it, each asking some of
// the questions in some order, one twice, answered right ("A") or wrong.
struct RunAt {
    QDate date;
    QTime time;
    std::vector<qint32> order;
    QStringList answers;
    run::RunKind kind = run::RunKind::Run;
};
const RunAt kRuns[] = {
    {{2027, 3, 25}, {23, 40}, {0, 1, 2}, {"A", "B", "A"}},
    {{2027, 3, 26}, {0, 20}, {2, 0}, {"A", "A"}, run::RunKind::Practice},
    {{2027, 3, 27}, {23, 50}, {1, 3, 4, 0}, {"B", "A", "", "A"}},
    {{2027, 3, 28}, {1, 30}, {1, 4}, {"A", "B"}, run::RunKind::Practice},
    {{2027, 3, 28}, {3, 10}, {4, 2, 3}, {"A", "A", "B"}, run::RunKind::RetakeWrong},
    {{2027, 3, 28}, {23, 59}, {0, 1, 2, 3, 4}, {"A", "A", "A", "A", "A"}},
    {{2027, 4, 2}, {0, 5}, {3, 1, 0}, {"B", "A", "B"}},
    {{2027, 4, 30}, {22, 15}, {0, 1, 2, 3, 4}, {"A", "B", "A", "A", "B"}},
};

TEST(RebuildStates, TheRebuiltStatesAreTheStoredOnes) {
    TempDir dir;
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const base::Calendar calendar(berlin);
    const exam::Exam exam = FiveQuestions();
    memory::Session session(dir.Path(QStringLiteral("progress.sqlite")), calendar);
    for (const RunAt& r : kRuns) {
        const run::ExamRun run = AnsweredRun(exam, r.order, r.answers);
        const qint64 atMs = QDateTime(r.date, r.time, berlin).toMSecsSinceEpoch();
        ASSERT_TRUE(session.record(run, run.score(), atMs, r.kind).ok());
    }

    memory::Store store(session.path());
    ASSERT_TRUE(store.open(memory::Store::Access::ReadOnly).ok());
    memory::Recall stored;
    ASSERT_TRUE(store.recall(memory::keysOf(exam), stored).ok());
    ASSERT_EQ(stored.size(), 5u);
    std::vector<memory::Review> log;
    memory::Recall starts;
    ASSERT_TRUE(store.reviewLog(log, starts).ok());
    EXPECT_EQ(log.size(), 27u);
    EXPECT_TRUE(starts.empty());
    // Exactly: every double as stored.
    EXPECT_EQ(memory::rebuildStates(log, starts, session.scheduler()), stored);

    // The calendar and the weights are the rebuild's: on UTC's days the late
    // runs fall on other dates, and other weights make other states.
    EXPECT_NE(memory::rebuildStates(log, starts, UtcScheduler()), stored);
    memory::Weights other;
    other.w[8] = 1.5;
    EXPECT_NE(memory::rebuildStates(log, starts, memory::Scheduler(calendar, other)), stored);
}

// A question with a start begins from it; one without from nothing; the log's
// order is the order applied, even where the clock went back.
TEST(RebuildStates, EachQuestionFromItsStartInTheLogsOrder) {
    const memory::Scheduler& s = UtcScheduler();
    const memory::Key a(memory::kKeySize, 'a');
    const memory::Key b(memory::kKeySize, 'b');
    const memory::Key c(memory::kKeySize, 'c');
    constexpr qint64 kDay = memory::kDayMs;
    memory::QuestionMemory migrated;
    migrated.seen = 4;
    migrated.missed = 1;
    migrated.lastRight = true;
    migrated = memory::fromBox(migrated, 3);
    const std::vector<memory::Review> log = {
        {a, 5 * kDay, false}, {b, 5 * kDay, true}, {a, 9 * kDay, true}, {b, 2 * kDay, false}};
    const memory::Recall rebuilt = memory::rebuildStates(log, {{a, migrated}, {c, migrated}}, s);
    const memory::Recall expected = {
        {a, s.apply(s.apply(migrated, false, 5 * kDay), true, 9 * kDay)},
        {b, s.apply(s.apply({}, true, 5 * kDay), false, 2 * kDay)},
        {c, migrated},
    };
    EXPECT_EQ(rebuilt, expected);
    EXPECT_TRUE(memory::rebuildStates({}, {}, s).empty());
}

}  // namespace
