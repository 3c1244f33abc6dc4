// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "core/memory/FsrsFormulas.h"

namespace {

namespace f = memory::formulas;
using Round = f::EightDecimals;

constexpr qint64 kDay = 24LL * 60 * 60 * 1000;

qint64 UtcDay(qint64 ms) { return ms / kDay - (ms % kDay < 0 ? 1 : 0); }

qint64 IntervalDays(double stability) {
    // At a retention of 0.9 the interval is the stability, in whole days.
    return std::min<qint64>(std::max<qint64>(1, std::llround(stability)), 36500);
}

struct State {
    double stability = 0.0;
    double difficulty = 0.0;
    qint64 dueMs = 0;
    qint64 lastMs = 0;
    bool isNew = true;
};

// One review as the scheduler makes it, from the formulas in doubles with the
// reference's rounding: Again's interval at most Hard's, Good's longer.
State Review(State m, bool right, qint64 atMs, double& recallBefore) {
    const f::Weights<double>& w = f::kDefaultWeights;
    double again = 0.0;
    double hard = 0.0;
    double good = 0.0;
    if (m.isNew) {
        again = f::initialStability(w, f::kAgain);
        hard = f::initialStability(w, f::kHard);
        good = f::initialStability(w, f::kGood);
        m.difficulty =
            std::clamp(f::initialDifficulty<Round>(w, right ? f::kGood : f::kAgain), 1.0, 10.0);
    } else {
        const auto days = static_cast<double>(std::max<qint64>(UtcDay(atMs) - UtcDay(m.lastMs), 0));
        recallBefore = f::recallAfter(f::curve<Round>(w), days, m.stability);
        const double r = Round{}(recallBefore);
        again = f::forgetStability<Round>(w, m.difficulty, m.stability, r);
        hard = f::recallStability<Round>(w, m.difficulty, m.stability, r, f::kHard);
        good = f::recallStability<Round>(w, m.difficulty, m.stability, r, f::kGood);
        m.difficulty = f::nextDifficulty<Round>(w, m.difficulty, right ? f::kGood : f::kAgain);
    }
    const qint64 againDays = std::min(IntervalDays(again), IntervalDays(hard));
    const qint64 hardDays = std::max(IntervalDays(hard), againDays + 1);
    const qint64 goodDays = std::max(IntervalDays(good), hardDays + 1);
    m.stability = right ? good : again;
    m.dueMs = atMs + (right ? goodDays : againDays) * kDay;
    m.lastMs = atMs;
    m.isNew = false;
    return m;
}

// In doubles, with the default weights and the reference's rounding, the
// formulas give the pinned table of the reference scheduler
// (fsrs_reference.json, made by scripts/fsrs_reference.mjs): every review's
// stability, difficulty and due time, and the recall it was made at, each to
// the last bit.
TEST(FsrsFormulas, GiveTheReferenceTableInDoubles) {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/core/memory/fsrs_reference.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray sequences =
        QJsonDocument::fromJson(file.readAll()).object().value(u"sequences").toArray();
    ASSERT_GE(sequences.size(), 30);
    int reviews = 0;
    for (const QJsonValue& sequence : sequences) {
        const QJsonObject s = sequence.toObject();
        SCOPED_TRACE(s.value(u"name").toString().toStdString());
        State m;
        for (const QJsonValue& value : s.value(u"reviews").toArray()) {
            const QJsonObject r = value.toObject();
            SCOPED_TRACE(testing::Message() << "review " << reviews);
            double recallBefore = 0.0;
            const bool wasNew = m.isNew;
            m = Review(m, r.value(u"right").toBool(),
                       static_cast<qint64>(r.value(u"at").toDouble()), recallBefore);
            EXPECT_EQ(m.stability, r.value(u"stability").toDouble());
            EXPECT_EQ(m.difficulty, r.value(u"difficulty").toDouble());
            EXPECT_EQ(m.dueMs, static_cast<qint64>(r.value(u"due").toDouble()));
            if (!wasNew) {
                EXPECT_EQ(Round{}(recallBefore), r.value(u"recall_before").toDouble());
            }
            ++reviews;
        }
    }
    EXPECT_GT(reviews, 300);
}

}  // namespace
