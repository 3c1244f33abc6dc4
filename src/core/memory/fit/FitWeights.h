// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

#include "core/memory/FsrsFormulas.h"
#include "core/memory/QuestionKey.h"

// Fitting the memory model's weights (memory::Weights, the scheduler's) to one
// student's own reviews, and judging the fit against the weights in force.
//
// Each training item is one review together with the reviews of its question
// before it; a question's first review, and a review on the same calendar day
// as the one before it, is no item (it still counts in the history of those
// after it). An item is right or wrong; the model gives it the chance
// P = g + (1 − g)·R of being right, R the recall it predicts and g the chance
// of a guess (Guessing.h). That chance comes from one function in
// FitWeights.cpp (chanceRight, fed by Log::predict), which the fit, the
// evaluations and the cross-validation all read. The loss is the log loss of
// those chances, each item weighted by how recent it is among all the items
// (from 0.25 for the oldest to 1 for the newest, rising with the cube of its
// place), plus a pull toward the default weights scaled by the spread each has
// among many students. Adam follows its gradient in batches of about 512
// items, a question's items in one batch, over five epochs (more for a small
// log, to make 800 steps), with a cosine-annealed rate from 0.04, the batches
// shuffled with a fixed seed; after each step the weights are kept within the
// bounds the reference optimizer sets, and the epoch with the lowest loss (or
// the defaults, when none is lower) is the fit.
//
// Fewer than 8 items give the default weights, fewer than 64 fit only the
// initial stabilities. Quandrel grades right as Good and wrong as Again, so
// the weights only Hard and Easy reach (w1, w3, w15, w16), and those of the
// short-term steps it does not take (w17 to w19), stay at their defaults.
namespace memory::fit {

// One outcome of the review log, as the fit reads it.
struct TrainingReview {
    Key question;
    qint64 atMs = 0;
    // The local calendar day of atMs, counted by the caller: the fit reads no
    // time zone.
    qint64 day = 0;
    bool right = false;
    // The chance of a guess being right; 0 for a review logged without the
    // kind of its question.
    double guess = 0.0;
};

// How well weights predict a set of items: the recency-weighted log loss, and
// the RMSE over bins of elapsed days, review count and lapses as the reference
// optimizer forms them.
struct Evaluation {
    double logLoss = 0.0;
    double rmseBins = 0.0;
    qint32 items = 0;
};

enum class FitScope {
    Defaults,            // too few items: the default weights
    InitialStabilities,  // the first review's stabilities only
    AllWeights,
};

struct Fitted {
    Weights weights = formulas::kDefaultWeights;
    FitScope scope = FitScope::Defaults;
    qint32 items = 0;
};

// Asked once per step of the fit: true ends it at once, with nothing adopted.
// A fit is abandoned this way when the program ends while it runs.
using IsCancelled = std::function<bool()>;

// Why a fit was adopted or not.
enum class Verdict {
    TooFew,            // fewer than kFewestQuestionsToJudge questions have items
    NotBetter,         // the cross-validated log loss is no lower
    NotClearlyBetter,  // lower, but within what chance explains
    Better,            // lower beyond chance: adopted
};

struct FitResult {
    // The weights to use from now on: those fitted to every item when they
    // were judged better (fitWeights), otherwise those in force.
    Weights weights = formulas::kDefaultWeights;
    bool isAdopted = false;
    Verdict verdict = Verdict::TooFew;
    // Each item predicted by the weights fitted without its question (the
    // fold's fit), and by the weights in force; both empty (0) when too few
    // to judge.
    Evaluation fitted;
    Evaluation inForce;
    // How much lower the fitted weights' log loss is (inForce.logLoss −
    // fitted.logLoss: the weighted mean of the per-item differences), the
    // standard error of that mean, the items of one question taken together,
    // and the number of standard errors the gain had to exceed.
    double gain = 0.0;
    double gainError = 0.0;
    double criticalValue = 0.0;
    qint32 items = 0;
    // The questions in the log, and those of them with items: the clusters
    // of the comparison.
    qint32 questions = 0;
    qint32 questionsWithItems = 0;
    // The fit was cancelled: the weights are those in force, not adopted.
    bool isCancelled = false;
};

// The folds of the cross-validation: each question is in exactly one.
inline constexpr int kFolds = 5;

// The questions with items a fit needs before it is judged at all: two to a
// fold, and enough clusters for their standard error to mean something (the
// gain is compared with Student's t for questions − 1 degrees of freedom).
inline constexpr qint32 kFewestQuestionsToJudge = 10;

// The fold of each question of `reviews` (in the order of their keys, as
// QuestionKey orders them), and of each of its reviews in time order: the
// cross-validation's assignment, exposed for its tests.
struct FoldOf {
    Key question;
    int fold = 0;
    // The question's reviews, their times in the order the model replays them.
    std::vector<qint64> timesReplayed;
};
std::vector<FoldOf> foldsOf(const std::vector<TrainingReview>& reviews);

// The one-sided 95% point of Student's t for `degrees` degrees of freedom
// (the tabulated point at or below it, so never smaller than the exact one).
double criticalValueOf(qint32 degrees);

// Fits the weights to every item of `reviews` (in any order).
Fitted fitAll(const std::vector<TrainingReview>& reviews);

// Evaluates `weights` on every item of `reviews`.
Evaluation evaluateAll(const std::vector<TrainingReview>& reviews, const Weights& weights);

// Fits the weights to every item and judges them against `inForce` by
// cross-validation over every question: the questions are dealt into kFolds
// folds (those with the most items first, each to the fold with the fewest
// items so far, so that the folds hold alike numbers of items), and each fold's items are
// predicted, each given its own question's earlier reviews in time order, by weights fitted to the
// other folds' items, and by the weights in force. The fitted weights are adopted only when
// - at least kFewestQuestionsToJudge questions have items, and
// - the gain, the mean of the paired per-item differences in log loss (in
//   force minus fitted, each item weighted as in the evaluation), exceeds
//   criticalValueOf(questions with items − 1) standard errors.
// Each item's difference counts its question's history under both weights, so
// the items of one question are not independent: the standard error is
// cluster-robust, the residuals of one question summed before they are
// squared. Every item is predicted by weights that never saw its question, so
// a fit that merely follows the noise of the log scores worse, not better,
// than it would on the log itself: a fit no better than the weights in force is
// adopted on at most about one log in twenty, and its weights, then, forecast
// about as well as those they replace. No absolute margin is added: the
// held-out gain is already an honest estimate of what the fit is worth.
// Each fold's fit takes the whole course from the default weights, as the fit
// on every item does, so that it has seen nothing of the fold it predicts:
// the cross-validation costs five fits of four fifths of the log, and the fit
// adopted one more. The memory's states are rebuilt from the log with the
// weights returned (rebuildStates), by the caller, when they are adopted.
// `isCancelled`, when given, is asked once per step.
FitResult fitWeights(const std::vector<TrainingReview>& reviews, const Weights& inForce,
                     const IsCancelled& isCancelled = {});

}  // namespace memory::fit
