// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "core/run/Draw.h"
#include "core/run/Retake.h"

namespace {

struct MinutesCase {
    const char* limit;
    qint32 wrong;
    qint32 positions;
    qint32 minutes;
};

TEST(RetakeMinutes, KeepsTheMinutesPerQuestionRoundedUpAtLeastOne) {
    const MinutesCase cases[] = {
        {"30", 3, 10, 9},    // exact
        {"10", 3, 4, 8},     // 7.5 rounds up
        {"20", 1, 3, 7},     // 6.67 rounds up
        {"30", 10, 10, 30},  // everything wrong keeps the whole limit
        {"1", 1, 100, 1},    // never below one minute
        {"300", 32767, 32767, 300},
        {"2.5", 1, 2, 2},   // a fraction in the limit counts: 1.25 rounds up
        {"12  ", 1, 4, 3},  // trailing blanks of the box do not matter
        {"", 1, 4, 1},      // no number is no time: one minute
        {"30", 0, 10, 1},   // nothing wrong cannot be retaken, but stays sane
    };
    for (const MinutesCase& c : cases) {
        EXPECT_EQ(run::retakeMinutes(QString::fromLatin1(c.limit), c.wrong, c.positions), c.minutes)
            << c.limit << " x " << c.wrong << " / " << c.positions;
    }
}

TEST(WrongQuestions, TakesTheQuestionOfEveryWrongPositionInRunOrder) {
    EXPECT_EQ(run::wrongQuestions({7, 2, 9, 0, 4}, {true, false, false, true, false}),
              (std::vector<qint32>{2, 9, 4}));
    EXPECT_TRUE(run::wrongQuestions({3, 1}, {true, true}).empty());
    EXPECT_EQ(run::wrongQuestions({5}, {false}), std::vector<qint32>{5});
}

TEST(DrawFromPool, DrawsEveryQuestionOfThePoolOnceAndNothingElse) {
    const std::vector<qint32> pool = {41, 3, 17, 8, 29};
    run::DrawGenerator gen(5);
    bool reordered = false;
    for (int i = 0; i < 20; ++i) {
        std::vector<qint32> order = run::drawFromPool(4, pool, gen);
        reordered = reordered || order != pool;
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<qint32>{3, 8, 17, 29, 41}));
    }
    EXPECT_TRUE(reordered) << "twenty draws all came out in the pool's own order";
    EXPECT_EQ(run::drawFromPool(9, {1, 2}, gen).size(), 2u) << "never more than the pool";
    EXPECT_TRUE(run::drawFromPool(0, {}, gen).empty());
}

}  // namespace
