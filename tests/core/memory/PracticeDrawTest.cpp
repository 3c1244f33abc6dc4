// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Schedulers.h"
#include "core/exam/Exam.h"
#include "core/memory/PracticeDraw.h"
#include "core/run/ExamRun.h"

namespace {

using memory::QuestionMemory;
using Memory = std::vector<std::optional<QuestionMemory>>;

constexpr qint64 kNow = 1'800'000'000'000;
constexpr qint64 kHour = 60 * 60 * 1000;

constexpr qint64 kDay = memory::kDayMs;

// Asked `daysAgo` days before now with a memory of `stability` days, due at
// `dueMs`.
QuestionMemory Asked(double stability, qint64 daysAgo, qint64 dueMs) {
    return {.seen = 3,
            .missed = 1,
            .lastRight = true,
            .lastMs = kNow - daysAgo * kDay,
            .dueMs = dueMs,
            .stability = stability,
            .difficulty = 5.0,
            .firstRight = true};
}

// Questions in every group, and the order they are preferred in; the
// questions of one tier are equal and come in any order.
const Memory kMixed = {
    Asked(3, 3, kNow),                  // 0: due this very moment, recall 0.90
    Asked(2, 10, kNow - 2 * kHour),     // 1: due, recall 0.72
    Asked(1, 10, kNow - 5 * kHour),     // 2: due, recall 0.62
    std::nullopt,                       // 3: never asked
    Asked(4, 1, kNow + 72 * kHour),     // 4: not due, recall 0.97
    Asked(20, 20, kNow + 24 * kHour),   // 5: not due, recall 0.90
    std::nullopt,                       // 6: never asked
    Asked(100, 30, kNow - 20 * kHour),  // 7: due, but recall 0.97
};
const std::vector<std::set<qint32>> kTiers = {{2}, {1}, {0}, {7}, {3, 6}, {5}, {4}};

TEST(PracticeDraw, PrefersDueByRecallThenUnseenThenTheRestByRecall) {
    run::DrawGenerator generator(5);
    for (qint32 count = 1; count <= 8; ++count) {
        SCOPED_TRACE(count);
        for (int draw = 0; draw < 20; ++draw) {
            const std::vector<qint32> order =
                memory::drawPractice(kMixed, count, kNow, UtcScheduler(), generator);
            ASSERT_EQ(order.size(), static_cast<std::size_t>(count));
            std::set<qint32> chosen(order.begin(), order.end());
            ASSERT_EQ(chosen.size(), order.size()) << "a question drawn twice";
            // Each tier is taken whole before the next is touched.
            qint32 left = count;
            for (const std::set<qint32>& tier : kTiers) {
                const auto taken = static_cast<qint32>(std::count_if(
                    tier.begin(), tier.end(), [&](qint32 q) { return chosen.contains(q); }));
                EXPECT_EQ(taken, std::min<qint32>(left, static_cast<qint32>(tier.size())));
                left -= taken;
            }
        }
    }
}

TEST(PracticeDraw, BreaksTiesAndOrdersTheChosenAtRandom) {
    // One question missed, and ten never asked of which three are chosen.
    Memory memory(11);
    memory[4] = Asked(1, 2, kNow - kHour);
    run::DrawGenerator generator(9);
    std::map<qint32, int> chosen;
    std::map<qint32, int> first;
    constexpr int kDraws = 2000;
    for (int draw = 0; draw < kDraws; ++draw) {
        const std::vector<qint32> order =
            memory::drawPractice(memory, 4, kNow, UtcScheduler(), generator);
        ASSERT_EQ(order.size(), 4u);
        ASSERT_NE(std::find(order.begin(), order.end(), 4), order.end());
        for (qint32 q : order) ++chosen[q];
        ++first[order.front()];
    }
    // Each unseen question is chosen about 3 times in 10, and the missed one
    // is not always asked first.
    for (qint32 q = 0; q < 11; ++q) {
        if (q == 4) continue;
        EXPECT_GT(chosen[q], kDraws * 3 / 10 * 0.8) << q;
        EXPECT_LT(chosen[q], kDraws * 3 / 10 * 1.2) << q;
    }
    EXPECT_GT(first[4], kDraws / 4 * 0.8);
    EXPECT_LT(first[4], kDraws / 4 * 1.2);
}

TEST(PracticeDraw, AsksEachQuestionOnceWhenMoreAreWanted) {
    run::DrawGenerator generator(3);
    std::vector<qint32> order = memory::drawPractice(kMixed, 20, kNow, UtcScheduler(), generator);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<qint32>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(memory::drawPractice(kMixed, 0, kNow, UtcScheduler(), generator).empty());
    EXPECT_TRUE(memory::drawPractice({}, 5, kNow, UtcScheduler(), generator).empty());
}

TEST(PracticeDraw, WithNothingRememberedDrawsAsARunDoes) {
    for (const auto& [count, size] : {std::pair{5, 12}, {12, 12}, {30, 12}, {1, 1}}) {
        run::DrawGenerator practice(77), plain(77);
        EXPECT_EQ(memory::drawPractice(Memory(static_cast<std::size_t>(size)), count, kNow,
                                       UtcScheduler(), practice),
                  run::drawQuestions(count - 1, size - 1, plain));
    }
}

exam::Exam PlainExam(int n) {
    exam::Exam exam = exam::Exam::newExam(QStringLiteral("/exams/practice.dat"));
    exam.questions.assign(static_cast<std::size_t>(n), exam::ExamRecord::blank());
    return exam;
}

TEST(PracticeRun, PlansAsFromOptionsButAsksTheWeakestQuestions) {
    const exam::Exam exam = PlainExam(8);
    run::DrawGenerator a(1), b(1);
    const run::ExamRun practice = memory::practiceRun(
        exam, QStringLiteral("3"), QStringLiteral("1.5"), kMixed, kNow, UtcScheduler(), a, 99);
    const run::ExamRun plain =
        run::ExamRun::fromOptions(exam, QStringLiteral("3"), QStringLiteral("1.5"), b, 99);
    EXPECT_EQ(practice.count(), plain.count());
    EXPECT_EQ(practice.numQuestionText(), plain.numQuestionText());
    EXPECT_EQ(practice.timeLimitText(), plain.timeLimitText());
    EXPECT_EQ(practice.secondsLeft(), plain.secondsLeft());
    std::vector<qint32> order = practice.drawOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<qint32>{0, 1, 2}));

    // Memory for fewer questions than the exam has: the rest were never
    // asked, and come before those not due yet.
    const exam::Exam twelve = PlainExam(12);
    run::DrawGenerator c(1);
    const run::ExamRun longer = memory::practiceRun(
        twelve, QStringLiteral("10"), QStringLiteral("5"), kMixed, kNow, UtcScheduler(), c, 99);
    order = longer.drawOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<qint32>{0, 1, 2, 3, 6, 7, 8, 9, 10, 11}));
}

TEST(PracticeRun, WithNothingRememberedIsTheRunFromOptions) {
    const exam::Exam exam = PlainExam(30);
    run::DrawGenerator a(4), b(4);
    const run::ExamRun practice =
        memory::practiceRun(exam, QStringLiteral("12"), QStringLiteral("20"), Memory(30), kNow,
                            UtcScheduler(), a, 1234);
    const run::ExamRun plain =
        run::ExamRun::fromOptions(exam, QStringLiteral("12"), QStringLiteral("20"), b, 1234);
    EXPECT_EQ(practice.drawOrder(), plain.drawOrder());
    EXPECT_EQ(practice.secondsLeft(), plain.secondsLeft());
}

}  // namespace
