// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

#include "core/memory/FsrsFormulas.h"
#include "core/memory/QuestionKey.h"

// Fitting the memory model's weights (memory::Weights, the scheduler's) to one
// student's own reviews.
//
// Each training item is one review together with the reviews of its question
// before it; a question's first review, and a review on the same calendar day
// as the one before it, is no item (it still counts in the history of those
// after it). An item is right or wrong; the model says it is right with
// P = g + (1 − g)·R, R the recall it predicts and g the chance of a guess
// (Guessing.h). The loss is the log loss of those predictions, each item
// weighted by how recent it is (from 0.25 for the oldest to 1 for the newest,
// rising with the cube of its place), plus a pull toward the default weights
// scaled by the spread each has among many students. Adam follows its gradient
// in batches of about 512 items, a question's items in one batch, over five
// epochs (more for a small log, to make 800 steps), with a cosine-annealed rate
// from 0.04, the batches shuffled with a
// fixed seed; after each step the weights are kept within the bounds the
// reference optimizer sets, and the epoch with the lowest loss is the fit.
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

struct FitResult {
    // The weights to use from now on: the refit on every item when the fit was
    // better on the held-out items beyond chance (fitWeights), otherwise those
    // in force.
    Weights weights = formulas::kDefaultWeights;
    bool isAdopted = false;
    // The weights fitted on the earlier 80% of the items, and those in force,
    // both evaluated on the later 20%.
    Evaluation fitted;
    Evaluation inForce;
    // How much lower the fitted weights' log loss is on the held-out items
    // (inForce.logLoss − fitted.logLoss: the weighted mean of the per-item
    // differences), and the standard error of that mean, the items of one
    // question taken together.
    double gain = 0.0;
    double gainError = 0.0;
    qint32 items = 0;
    qint32 heldOut = 0;
    // The fit was cancelled: the weights are those in force, not adopted.
    bool isCancelled = false;
};

// The held-out items a fit needs before it may replace the weights in force.
inline constexpr qint32 kMinHeldOut = 50;

// How many standard errors the gain in log loss must exceed: a one-sided
// bound at 95%.
inline constexpr double kGainErrors = 1.645;

// Fits the weights to every item of `reviews` (in any order).
Fitted fitAll(const std::vector<TrainingReview>& reviews);

// Evaluates `weights` on every item of `reviews`.
Evaluation evaluateAll(const std::vector<TrainingReview>& reviews, const Weights& weights);

// Evaluates `weights` on the later 20% of the items (in the order of their
// times), the items fitWeights holds out.
Evaluation evaluateHeldOut(const std::vector<TrainingReview>& reviews, const Weights& weights);

// Fits the weights to the earlier 80% of the items (in the order of their
// times) and adopts them only when, on the later 20%,
// - there are at least kMinHeldOut items,
// - their RMSE over bins is lower than with the weights in force, and
// - their log loss is lower by more than chance explains: the gain, the mean
//   of the paired per-item differences (in force minus fitted, each item
//   weighted as in the evaluation), less kGainErrors standard errors, is above
//   0.
// Each item's difference counts its question's history under both weights, so
// the items of one question are not independent: the standard error is
// cluster-robust, the residuals of one question summed before they are squared
// (with every question one item, it is the usual error of a weighted mean).
// A fit that is as good as the weights in force, as on a student who follows
// them, is thus adopted on at most about one log in twenty, and far less often
// in practice, since a fit on 80% of the log is a little worse than the truth
// on the rest. Adopted, the weights are fitted again on every item. The
// memory's states are rebuilt from the log with the weights returned
// (rebuildStates), by the caller, when they are adopted.
// `isCancelled`, when given, is asked once per step.
FitResult fitWeights(const std::vector<TrainingReview>& reviews, const Weights& inForce,
                     const IsCancelled& isCancelled = {});

}  // namespace memory::fit
