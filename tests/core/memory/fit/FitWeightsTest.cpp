// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "SimulatedReviews.h"
#include "core/memory/FsrsFormulas.h"
#include "core/memory/fit/Dual.h"
#include "core/memory/fit/FitWeights.h"

namespace {

namespace f = memory::formulas;
using memory::Weights;
using memory::fit::FitScope;
using memory::fit::TrainingReview;

constexpr qint64 kDay = 24LL * 60 * 60 * 1000;

// A student of this program: a missed question is asked again on a later day,
// never relearnt the same day, so a lapse leaves a weaker memory than the
// defaults expect; memories also start weaker, grow more slowly after a recall
// and fade faster once due.
Weights Truth() {
    Weights w = f::kDefaultWeights;
    // Beside each, the default.
    w[2] = 1.0;   // a first Good lasts a day (2.31)
    w[8] = 1.3;   // growth after a recall (1.87)
    w[11] = 0.6;  // the stability after a lapse (1.48)
    w[20] = 0.3;  // the decay of the curve (0.15)
    return w;
}

TrainingReview At(int question, qint64 day, int hour, bool right, double guess = 0.0) {
    QByteArray key(32, '\0');
    key[0] = static_cast<char>(question & 0xff);
    key[1] = static_cast<char>(question >> 8);
    const qint64 at = day * kDay + hour * 3'600'000LL;
    return {key, at, day, right, guess};
}

// The first `items` items of a log, in the order of their times.
std::vector<TrainingReview> FirstItems(std::vector<TrainingReview> reviews, qint32 items) {
    std::stable_sort(reviews.begin(), reviews.end(),
                     [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    qsizetype lo = 0;
    qsizetype hi = static_cast<qsizetype>(reviews.size());
    while (lo < hi) {  // the shortest prefix with that many items
        const qsizetype mid = (lo + hi) / 2;
        const std::vector<TrainingReview> prefix(reviews.begin(), reviews.begin() + mid);
        if (memory::fit::evaluateAll(prefix, f::kDefaultWeights).items < items) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return {reviews.begin(), reviews.begin() + lo};
}

// A question's first review, and a review on the day of the one before, is no
// item, but counts in the history of the next; the chance of a right answer
// takes the guess.
TEST(FitWeights, AnItemIsALaterDaysReviewWithItsQuestionsHistory) {
    const std::vector<TrainingReview> reviews = {
        At(1, 10, 9, true, 0.25),  At(1, 10, 11, false, 0.25), At(1, 13, 9, true, 0.25),
        At(1, 13, 20, true, 0.25), At(2, 11, 9, false),        At(2, 12, 9, false),
    };
    const memory::fit::Evaluation e = memory::fit::evaluateAll(reviews, f::kDefaultWeights);
    EXPECT_EQ(e.items, 2);

    const Weights& w = f::kDefaultWeights;
    const f::Curve<double> curve = f::curve(w);
    // Question 1: Good, then Again the same day, then right three days later.
    double s = f::initialStability(w, f::kGood);
    double d = f::clampTo(f::initialDifficulty(w, f::kGood), 1.0, 10.0);
    s = f::forgetStability(w, d, s, f::recallAfter(curve, 0.0, s));
    const double p1 = 0.25 + 0.75 * f::recallAfter(curve, 3.0, s);
    // Question 2: Again, then wrong the next day.
    const double p2 = f::recallAfter(curve, 1.0, f::initialStability(w, f::kAgain));
    // The older item weighs 0.25, the newer 1.
    const double expected = (0.25 * -std::log(1.0 - p2) + 1.0 * -std::log(p1)) / 1.25;
    EXPECT_NEAR(e.logLoss, expected, 1e-12);
}

// The derivatives the fit follows are those of the formulas: each partial
// agrees with a central difference.
TEST(FitWeights, DualPartialsAreTheFormulasDerivatives) {
    using Number = memory::fit::Dual<21>;
    f::Weights<Number> w;
    for (int i = 0; i < 21; ++i) w[i] = Number::variable(Truth()[i], i);
    const Number s = Number(3.7);
    const Number d = Number(6.2);
    const f::Curve<Number> curve = f::curve(w);
    const Number r = f::recallAfter(curve, 5.0, s);
    const Number outcomes[] = {
        f::recallStability(w, d, s, r, f::kGood),
        f::forgetStability(w, d, s, r),
        f::nextDifficulty(w, d, f::kAgain),
        f::initialDifficulty(w, f::kGood),
        r,
    };
    const auto inDoubles = [](const Weights& x, int which) {
        const f::Curve<double> c = f::curve(x);
        const double rr = f::recallAfter(c, 5.0, 3.7);
        switch (which) {
            case 0:
                return f::recallStability(x, 6.2, 3.7, rr, f::kGood);
            case 1:
                return f::forgetStability(x, 6.2, 3.7, rr);
            case 2:
                return f::nextDifficulty(x, 6.2, f::kAgain);
            case 3:
                return f::initialDifficulty(x, f::kGood);
            default:
                return rr;
        }
    };
    for (int which = 0; which < 5; ++which) {
        for (int i = 0; i < 21; ++i) {
            SCOPED_TRACE(testing::Message() << "formula " << which << ", w" << i);
            Weights up = Truth();
            Weights down = Truth();
            const double h = 1e-6 * std::max(1.0, std::abs(up[i]));
            up[i] += h;
            down[i] -= h;
            const double slope = (inDoubles(up, which) - inDoubles(down, which)) / (2 * h);
            EXPECT_NEAR(outcomes[which].d[i], slope, 1e-5 * std::max(1.0, std::abs(slope)));
            EXPECT_DOUBLE_EQ(outcomes[which].v, inDoubles(Truth(), which));
        }
    }
}

// Weights fitted to a year of a simulated student, each question's items
// predicted by weights fitted without it, forecast nearly as well as the
// weights the student was simulated from, and clearly better than the
// defaults, which do not fit this student; those weights are adopted.
TEST(FitWeights, RecoversTheWeightsOfASimulatedStudent) {
    const std::vector<TrainingReview> reviews = SimulatedReviews(Truth(), 3000, 17);
    const memory::fit::FitResult result = memory::fit::fitWeights(reviews, f::kDefaultWeights);
    ASSERT_GT(result.items, 10000);
    EXPECT_EQ(result.inForce.items, result.items);
    EXPECT_EQ(result.fitted.items, result.items);
    const memory::fit::Evaluation truth = memory::fit::evaluateAll(reviews, Truth());
    EXPECT_GT(result.inForce.logLoss, truth.logLoss + 0.02)
        << "defaults " << result.inForce.logLoss << " vs truth " << truth.logLoss;
    EXPECT_LT(result.fitted.logLoss, truth.logLoss + 0.005)
        << result.fitted.logLoss << " vs truth " << truth.logLoss;
    EXPECT_LT(result.fitted.rmseBins, result.inForce.rmseBins);
    EXPECT_NEAR(result.gain, result.inForce.logLoss - result.fitted.logLoss, 1e-12);
    EXPECT_GT(result.gain - result.criticalValue * result.gainError, 0.0);
    EXPECT_EQ(result.verdict, memory::fit::Verdict::Better);
    EXPECT_TRUE(result.isAdopted);
    EXPECT_EQ(result.weights, memory::fit::fitAll(reviews).weights);
    // Hard and Easy, and the short-term steps, are never met.
    for (int i : {1, 3, 15, 16, 17, 18, 19}) {
        EXPECT_EQ(result.weights[i], f::kDefaultWeights[i]) << "w" << i;
    }
}

// On students simulated from the default weights, a fit never replaces them,
// though on one or another of them it may come out a little lower, by chance,
// within its noise. (With kinds left out of the log the defaults no longer fit
// it best.)
TEST(FitWeights, KeepsTheDefaultsForAStudentOfTheDefaults) {
    for (quint64 seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<TrainingReview> reviews =
            SimulatedReviews(f::kDefaultWeights, 2000, seed, true);
        const memory::fit::FitResult result = memory::fit::fitWeights(reviews, f::kDefaultWeights);
        EXPECT_GT(result.items, 5000);
        EXPECT_NE(result.verdict, memory::fit::Verdict::Better)
            << result.fitted.logLoss << " " << result.inForce.logLoss << " " << result.gain << " ± "
            << result.gainError;
        EXPECT_FALSE(result.isAdopted);
        EXPECT_EQ(result.weights, f::kDefaultWeights);
    }
}

// Fewer than 8 items give the defaults, fewer than 64 fit only the initial
// stabilities (of the two grades given), 64 fit all the weights.
TEST(FitWeights, HowManyItemsSayWhatIsFitted) {
    const std::vector<TrainingReview> reviews = SimulatedReviews(Truth(), 400, 29);
    const struct {
        qint32 items;
        FitScope scope;
    } cases[] = {{0, FitScope::Defaults},
                 {7, FitScope::Defaults},
                 {8, FitScope::InitialStabilities},
                 {63, FitScope::InitialStabilities},
                 {64, FitScope::AllWeights}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        const memory::fit::Fitted fitted = memory::fit::fitAll(FirstItems(reviews, c.items));
        EXPECT_EQ(fitted.items, c.items);
        EXPECT_EQ(fitted.scope, c.scope);
        int moved = 0;
        for (int i = 0; i < 21; ++i) {
            if (fitted.weights[i] == f::kDefaultWeights[i]) continue;
            ++moved;
            if (c.scope != FitScope::AllWeights) {
                EXPECT_TRUE(i == 0 || i == 2) << "w" << i;
            }
        }
        if (c.scope == FitScope::Defaults) {
            EXPECT_EQ(moved, 0);
        } else if (c.scope == FitScope::AllWeights) {
            EXPECT_GT(moved, 4);
        }
    }
}

// Every question of the log is in exactly one fold, its reviews replayed in
// time order whatever the order of the log; the folds hold alike numbers of
// items.
TEST(FitWeights, TheFoldsDealEveryQuestionWithItsAnswersInTimeOrder) {
    std::vector<TrainingReview> reviews = SimulatedReviews(Truth(), 103, 5);
    std::reverse(reviews.begin(), reviews.end());
    std::vector<int> items(memory::fit::kFolds);
    std::vector<int> questions(memory::fit::kFolds);
    const std::vector<memory::fit::FoldOf> folds = memory::fit::foldsOf(reviews);
    ASSERT_EQ(folds.size(), 103u);
    qsizetype replayed = 0;
    for (const memory::fit::FoldOf& q : folds) {
        ASSERT_GE(q.fold, 0);
        ASSERT_LT(q.fold, memory::fit::kFolds);
        EXPECT_TRUE(std::is_sorted(q.timesReplayed.begin(), q.timesReplayed.end()));
        std::vector<TrainingReview> own;
        for (const TrainingReview& r : reviews) {
            if (r.question == q.question) own.push_back(r);
        }
        EXPECT_EQ(own.size(), q.timesReplayed.size());
        replayed += static_cast<qsizetype>(q.timesReplayed.size());
        ++questions[q.fold];
        items[q.fold] += memory::fit::evaluateAll(own, f::kDefaultWeights).items;
    }
    EXPECT_EQ(replayed, static_cast<qsizetype>(reviews.size()));
    for (int fold = 0; fold < memory::fit::kFolds; ++fold) {
        SCOPED_TRACE(fold);
        EXPECT_GE(questions[fold], 10);
        EXPECT_NEAR(items[fold], items[0], 0.05 * items[0]);
    }
}

// The questions with items (answered again on a later day) say whether a fit
// is judged; judged, the cross-validated gain says whether it is adopted.
TEST(FitWeights, AdoptsOnlyWhatCrossValidationJudgesBetter) {
    // Weights in force that any fit beats: memories that hardly fade.
    Weights poor = f::kDefaultWeights;
    poor[0] = poor[2] = 90.0;
    poor[20] = 0.8;
    // Nine or ten questions answered on two days each, a few others once.
    const auto twice = [](int questions, bool right) {
        std::vector<TrainingReview> reviews;
        for (int q = 0; q < questions; ++q) {
            reviews.push_back(At(q, 100, 9, true, 0.25));
            reviews.push_back(At(q, 100 + 30 + q, 9, right && q % 4 != 0, 0.25));
        }
        for (int q = 100; q < 104; ++q) reviews.push_back(At(q, 120, 9, true, 0.25));
        return reviews;
    };
    using memory::fit::Verdict;
    const struct {
        const char* what;
        std::vector<TrainingReview> reviews;
        Weights inForce;
        Verdict verdict;
    } cases[] = {
        {"nine questions with items", twice(9, false), poor, Verdict::TooFew},
        {"ten, a fit that forgets as the log does", twice(10, false), poor, Verdict::Better},
        {"ten, the weights in force no worse", twice(10, true), f::kDefaultWeights,
         Verdict::NotBetter},
        {"a student unlike the defaults", SimulatedReviews(Truth(), 400, 31), f::kDefaultWeights,
         Verdict::Better},
        {"a student of the defaults", SimulatedReviews(f::kDefaultWeights, 400, 3, true),
         f::kDefaultWeights, Verdict::NotBetter},
        // Four months of 60 questions, on which a fit comes out a little
        // lower by chance.
        {"a student of the defaults, a fit lower within the noise",
         SimulatedReviews(f::kDefaultWeights, 60, 8, true, 120), f::kDefaultWeights,
         Verdict::NotClearlyBetter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const memory::fit::FitResult result = memory::fit::fitWeights(c.reviews, c.inForce);
        EXPECT_EQ(result.verdict, c.verdict)
            << result.fitted.logLoss << " against " << result.inForce.logLoss << ", gain "
            << result.gain << " ± " << result.gainError << " × " << result.criticalValue;
        EXPECT_EQ(result.isAdopted, c.verdict == Verdict::Better);
        EXPECT_EQ(result.weights == c.inForce, c.verdict != Verdict::Better);
        if (c.verdict == Verdict::TooFew) {
            EXPECT_EQ(result.questions, 13);
            EXPECT_EQ(result.questionsWithItems, 9);
            EXPECT_EQ(result.fitted.items, 0);
            continue;
        }
        EXPECT_EQ(result.fitted.items, result.items);
        EXPECT_EQ(result.criticalValue,
                  memory::fit::criticalValueOf(result.questionsWithItems - 1));
        const double margin = result.gain - result.criticalValue * result.gainError;
        EXPECT_EQ(margin > 0.0, c.verdict == Verdict::Better) << margin;
        EXPECT_EQ(result.gain > 0.0, c.verdict != Verdict::NotBetter) << result.gain;
    }
    // Student's t, one-sided at 95%: wider for few questions, the normal's
    // 1.645 for many.
    EXPECT_DOUBLE_EQ(memory::fit::criticalValueOf(9), 1.833);
    EXPECT_DOUBLE_EQ(memory::fit::criticalValueOf(11), 1.812);
    EXPECT_DOUBLE_EQ(memory::fit::criticalValueOf(100000), 1.645);
}

}  // namespace

namespace {

// The fit reaches the reference optimizer's log loss, within 0.01, on each of
// the logs of tests/core/memory/fit/fit_reference.json (made by
// scripts/fsrs_fit_reference.mjs): both fit every item and are evaluated on
// them all.
TEST(FitWeights, ReachesTheReferenceOptimizersLogLoss) {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/tests/core/memory/fit/fit_reference.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray logs =
        QJsonDocument::fromJson(file.readAll()).object().value(u"logs").toArray();
    ASSERT_EQ(logs.size(), 3);
    for (const QJsonValue& value : logs) {
        const QJsonObject log = value.toObject();
        SCOPED_TRACE(log.value(u"name").toString().toStdString());
        std::vector<TrainingReview> reviews;
        for (const QJsonValue& r : log.value(u"reviews").toArray()) {
            const QJsonArray row = r.toArray();
            const qint64 day = 20'454 + row[1].toInteger();
            reviews.push_back(At(row[0].toInt(), day, 9, row[2].toInt() == 1));
        }
        const memory::fit::Fitted fitted = memory::fit::fitAll(reviews);
        const memory::fit::Evaluation e = memory::fit::evaluateAll(reviews, fitted.weights);
        EXPECT_EQ(e.items, log.value(u"items").toInt());
        EXPECT_NEAR(e.logLoss, log.value(u"log_loss").toDouble(), 0.01);
    }
}

}  // namespace
