// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/fit/FitWeights.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>
#include <unordered_map>

#include "core/memory/fit/Dual.h"

namespace memory::fit {
namespace {

using formulas::Grade;

constexpr qint32 kFewestItems = 8;
constexpr qint32 kFewestForAllWeights = 64;
constexpr qint32 kBatchItems = 512;
// Five epochs, as the reference optimizer takes, or as many more as make 800
// steps: a small log is seen more often before the rate has fallen.
constexpr int kEpochs = 5;
constexpr qsizetype kFewestSteps = 800;
constexpr double kLearningRate = 0.04;
constexpr quint64 kSeed = 2023;
constexpr double kPull = 1.0;
constexpr double kSmallestChance = 1e-7;

// How far each weight lies from its default among many students: the pull
// toward the defaults is (w − default)² / spread², summed.
constexpr std::array<double, 21> kSpread = {6.43, 9.66, 17.58, 27.85, 0.57, 0.28, 0.6,
                                            0.12, 0.39, 0.18,  0.33,  0.3,  0.09, 0.16,
                                            0.57, 0.25, 1.03,  0.31,  0.32, 0.14, 0.27};

// The bounds the reference optimizer keeps each weight in (no short-term
// steps, one relearning step).
struct Bounds {
    double low;
    double high;
};
constexpr std::array<Bounds, 21> kBounds = {
    {{0.001, 100.0}, {0.001, 100.0}, {0.001, 100.0}, {0.001, 100.0}, {1.0, 10.0},  {0.001, 4.0},
     {0.001, 4.0},   {0.001, 0.75},  {0.0, 4.5},     {0.0, 0.8},     {0.001, 3.5}, {0.001, 5.0},
     {0.001, 0.25},  {0.001, 0.9},   {0.0, 4.0},     {0.0, 1.0},     {1.0, 6.0},   {0.0, 2.0},
     {0.0, 2.0},     {0.0, 0.8},     {0.1, 0.8}}};

// The weights that Again and Good reach, the only ones the fit can move; the
// number carries a partial derivative for each.
constexpr std::array<int, 14> kReached = {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20};
constexpr int kPartials = static_cast<int>(kReached.size());
using Number = Dual<kPartials>;

// One review of the log, its question's reviews before it in time order.
struct Step {
    qint64 day = 0;
    double guess = 0.0;
    bool right = false;
    // Its place among the items in the order of their times; none (−1) for a
    // review that is no item.
    qint32 rank = -1;
    // Its bin of elapsed days, review count and lapses (items only).
    qint64 bin = 0;
};

// The reference optimizer's bins: log-spaced elapsed days, review counts and
// lapses, each rounded the way it rounds them.
qint64 binOf(qint64 elapsedDays, qint32 longTermReviews, qint32 lapses) {
    const auto binned = [](double x, double base, double scale) {
        return static_cast<qint64>(
            std::round(scale * std::pow(base, std::floor(std::log(x) / std::log(base)))));
    };
    const qint64 days = static_cast<qint64>(std::round(
        2.48 *
        std::pow(3.62, std::floor(std::log(static_cast<double>(elapsedDays)) / std::log(3.62))) *
        100.0));
    const qint64 length = binned(longTermReviews + 1.0, 1.89, 1.99);
    const qint64 lapse = lapses == 0 ? 0 : binned(lapses, 1.73, 1.65);
    return (days << 32) | (length << 16) | lapse;
}

// The chance of a right answer the model gives an item: the guess, or the
// recall r the question's reviews before it left. Every loss, evaluation and
// comparison of the fit reads the model's prediction from here.
template <typename T>
T chanceRight(const Step& step, const T& r) {
    return step.guess + (1.0 - step.guess) * r;
}

// The log arranged for replaying: each question's reviews in time order, one
// question after another.
class Log {
  public:
    explicit Log(const std::vector<TrainingReview>& reviews) {
        std::vector<qint32> order(reviews.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&reviews](qint32 a, qint32 b) {
            const TrainingReview& x = reviews[a];
            const TrainingReview& y = reviews[b];
            if (x.question != y.question) return x.question < y.question;
            return x.atMs < y.atMs;
        });
        steps_.reserve(order.size());
        std::vector<std::pair<qint64, qint32>> itemTimes;  // time, step
        qint32 longTerm = 0;
        qint32 lapses = 0;
        for (qsizetype i = 0; i < static_cast<qsizetype>(order.size()); ++i) {
            const TrainingReview& r = reviews[order[i]];
            const bool isFirst = i == 0 || reviews[order[i - 1]].question != r.question;
            if (isFirst) {
                questions_.push_back({static_cast<qint32>(i), static_cast<qint32>(i)});
                keys_.push_back(r.question);
                longTerm = 0;
                lapses = 0;
            }
            ++questions_.back().second;
            Step step{r.day, std::clamp(r.guess, 0.0, 1.0), r.right};
            const qint64 elapsed = isFirst ? 0 : r.day - steps_.back().day;
            if (elapsed > 0) {
                ++longTerm;
                step.bin = binOf(elapsed, longTerm, lapses);
                itemTimes.push_back({r.atMs, static_cast<qint32>(i)});
                if (!r.right) ++lapses;
            }
            steps_.push_back(step);
            times_.push_back(r.atMs);
        }
        std::stable_sort(itemTimes.begin(), itemTimes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (qsizetype rank = 0; rank < static_cast<qsizetype>(itemTimes.size()); ++rank) {
            steps_[itemTimes[rank].second].rank = static_cast<qint32>(rank);
        }
        items_ = static_cast<qint32>(itemTimes.size());
    }

    qint32 items() const { return items_; }
    qsizetype questions() const { return static_cast<qsizetype>(questions_.size()); }
    const Key& keyOf(qsizetype q) const { return keys_[q]; }
    // The times of question q's reviews, in the order predict replays them.
    std::vector<qint64> timesOf(qsizetype q) const {
        return {times_.begin() + questions_[q].first, times_.begin() + questions_[q].second};
    }

    // The items of question q.
    qint32 itemsOf(qsizetype q) const {
        qint32 n = 0;
        for (qint32 i = questions_[q].first; i < questions_[q].second; ++i) {
            n += steps_[i].rank >= 0 ? 1 : 0;
        }
        return n;
    }

    // The model: replays question q's reviews in time order with weights w,
    // calling onItem(step, p) for each of its items, p the chance of a right
    // answer the model gives it from the question's reviews before it
    // (chanceRight). A model with more to it than FSRS's stability and
    // difficulty (a chance that the question is known, updated by each
    // outcome) keeps its state here beside s and d, and its parameters beside
    // the weights in W.
    template <typename W, typename T, typename OnItem>
    void predict(qsizetype q, const W& w, const formulas::Curve<T>& curve, OnItem&& onItem) const {
        const auto [begin, end] = questions_[q];
        const Step& first = steps_[begin];
        const Grade firstGrade = first.right ? formulas::kGood : formulas::kAgain;
        T s = formulas::initialStability(w, firstGrade);
        T d = formulas::clampTo(formulas::initialDifficulty(w, firstGrade), 1.0, 10.0);
        for (qint32 i = begin + 1; i < end; ++i) {
            const Step& step = steps_[i];
            const auto elapsed =
                static_cast<double>(std::max<qint64>(step.day - steps_[i - 1].day, 0));
            const T r = formulas::recallAfter(curve, elapsed, s);
            if (step.rank >= 0) onItem(step, chanceRight(step, r));
            if (step.right) {
                s = formulas::recallStability(w, d, s, r, formulas::kGood);
                d = formulas::nextDifficulty(w, d, formulas::kGood);
            } else {
                s = formulas::forgetStability(w, d, s, r);
                d = formulas::nextDifficulty(w, d, formulas::kAgain);
            }
        }
    }

  private:
    std::vector<Step> steps_;
    std::vector<qint64> times_;                         // of each step
    std::vector<std::pair<qint32, qint32>> questions_;  // [begin, end) of steps_
    std::vector<Key> keys_;                             // of each question
    qint32 items_ = 0;
};

// Which questions a pass reads: every one, those of one fold, or those of
// every other fold.
struct Questions {
    const std::vector<int>* folds = nullptr;  // of each question; none: every question
    int fold = -1;
    bool isFold = true;

    bool contains(qsizetype q) const { return folds == nullptr || ((*folds)[q] == fold) == isFold; }
    static Questions of(const std::vector<int>& folds, int fold) { return {&folds, fold, true}; }
    static Questions without(const std::vector<int>& folds, int fold) {
        return {&folds, fold, false};
    }
};

// Each item weighted by its place among all the items of the log.
struct Recency {
    qint32 items = 0;
    double weightOf(qint32 rank) const {
        const double place = static_cast<double>(rank) / std::max(items - 1, 1);
        return 0.25 + 0.75 * place * place * place;
    }
};

// The log loss of one item the model gives the chance p of being right.
template <typename T>
T lossOf(const Step& step, const T& p) {
    using std::log;
    const T chance = formulas::clampTo(p, kSmallestChance, 1.0 - kSmallestChance);
    return step.right ? -log(chance) : -log(1.0 - chance);
}

double pullOf(const Weights& w) {
    double pull = 0.0;
    for (int i = 0; i < 21; ++i) {
        const double delta = w[i] - formulas::kDefaultWeights[i];
        pull += delta * delta / (kSpread[i] * kSpread[i]);
    }
    return kPull * pull;
}

// The weighted loss of the chosen questions' items, and the pull.
double totalLoss(const Log& log, const Questions& chosen, const Weights& w) {
    const Recency recency{log.items()};
    const formulas::Curve<double> curve = formulas::curve(w);
    double loss = 0.0;
    for (qsizetype q = 0; q < log.questions(); ++q) {
        if (!chosen.contains(q)) continue;
        log.predict(q, w, curve, [&](const Step& step, double p) {
            loss += recency.weightOf(step.rank) * lossOf(step, p);
        });
    }
    return loss + pullOf(w);
}

// Sums the predictions of items into an Evaluation: the weighted log loss,
// and the RMSE over bins.
class Scorer {
  public:
    explicit Scorer(const Recency& recency) : recency_(recency) {}

    // Adds an item, and returns its (unweighted) log loss.
    double add(const Step& step, double p) {
        const double weight = recency_.weightOf(step.rank);
        const double loss = lossOf(step, p);
        loss_ += weight * loss;
        weights_ += weight;
        ++items_;
        Bin& bin = bins_[step.bin];
        bin.predicted += p;
        bin.actual += step.right ? 1.0 : 0.0;
        bin.count += 1.0;
        bin.weight += weight;
        return loss;
    }

    Evaluation result() const {
        Evaluation e;
        e.items = items_;
        if (weights_ <= 0.0) return e;
        double squares = 0.0;
        for (const auto& [key, bin] : bins_) {
            const double gap = bin.predicted / bin.count - bin.actual / bin.count;
            squares += gap * gap * bin.weight;
        }
        e.logLoss = loss_ / weights_;
        e.rmseBins = std::sqrt(squares / weights_);
        return e;
    }

  private:
    struct Bin {
        double predicted = 0.0;
        double actual = 0.0;
        double count = 0.0;
        double weight = 0.0;
    };
    Recency recency_;
    std::unordered_map<qint64, Bin> bins_;
    double loss_ = 0.0;
    double weights_ = 0.0;
    qint32 items_ = 0;
};

// The log loss of each item of the chosen questions under `w`, at its rank,
// and the question of each; each item also added to `scorer`.
struct ItemLosses {
    std::vector<double> losses;
    std::vector<qsizetype> questions;
};

void score(const Log& log, const Questions& chosen, const Weights& w, Scorer& scorer,
           ItemLosses& items) {
    const formulas::Curve<double> curve = formulas::curve(w);
    for (qsizetype q = 0; q < log.questions(); ++q) {
        if (!chosen.contains(q)) continue;
        log.predict(q, w, curve, [&](const Step& step, double p) {
            items.losses[step.rank] = scorer.add(step, p);
            items.questions[step.rank] = q;
        });
    }
}

// The weighted mean of the per-item differences in log loss, in force minus
// fitted, and its cluster-robust standard error, a question's items one
// cluster: Var = G/(G − 1) · Σ_q (Σ_{i∈q} w_i·(x_i − mean))² / (Σ w_i)².
struct Gain {
    double mean = 0.0;
    double error = 0.0;
};

Gain gainOf(const Recency& recency, const ItemLosses& before, const ItemLosses& after) {
    const auto items = static_cast<qint32>(before.losses.size());
    double total = 0.0;
    double weighted = 0.0;
    for (qint32 i = 0; i < items; ++i) {
        const double weight = recency.weightOf(i);
        total += weight;
        weighted += weight * (before.losses[i] - after.losses[i]);
    }
    Gain gain;
    if (total <= 0.0) return gain;
    gain.mean = weighted / total;
    std::unordered_map<qsizetype, double> residuals;
    for (qint32 i = 0; i < items; ++i) {
        const double difference = before.losses[i] - after.losses[i];
        residuals[before.questions[i]] += recency.weightOf(i) * (difference - gain.mean);
    }
    const auto clusters = static_cast<double>(residuals.size());
    if (clusters < 2.0) return gain;
    double squares = 0.0;
    for (const auto& [question, residual] : residuals) squares += residual * residual;
    gain.error = std::sqrt(clusters / (clusters - 1.0) * squares) / total;
    return gain;
}

// Chosen questions with items, a question's items all in one batch, the
// batches of about kBatchItems items each.
struct Batch {
    std::vector<qsizetype> questions;
    qint32 items = 0;
};

std::vector<Batch> batchesOf(const Log& log, const Questions& chosen) {
    std::vector<std::pair<qint32, qsizetype>> sized;  // items, question
    for (qsizetype q = 0; q < log.questions(); ++q) {
        if (!chosen.contains(q)) continue;
        const qint32 n = log.itemsOf(q);
        if (n > 0) sized.push_back({n, q});
    }
    // Questions of alike lengths together, as the reference batches them.
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Batch> batches;
    for (const auto& [n, q] : sized) {
        if (batches.empty() || batches.back().items + n > kBatchItems) batches.emplace_back();
        batches.back().questions.push_back(q);
        batches.back().items += n;
    }
    return batches;
}

// Empty when cancelled. The defaults count as an epoch's end: a fit that only
// makes the loss worse returns them.
std::optional<Weights> train(const Log& log, const Questions& chosen, FitScope scope,
                             const IsCancelled& isCancelled) {
    std::array<bool, kPartials> isMoved{};
    for (int j = 0; j < kPartials; ++j) {
        isMoved[j] = scope == FitScope::AllWeights || kReached[j] < 4;
    }
    const Recency recency{log.items()};
    std::vector<Batch> batches = batchesOf(log, chosen);
    double total = 0.0;
    for (const Batch& b : batches) total += b.items;
    const auto count = std::max<qsizetype>(static_cast<qsizetype>(batches.size()), 1);
    const qsizetype epochs = std::max<qsizetype>(kEpochs, (kFewestSteps + count - 1) / count);
    const auto steps = static_cast<double>(epochs * static_cast<qsizetype>(batches.size()));

    Weights w = formulas::kDefaultWeights;
    Weights best = w;
    double bestLoss = totalLoss(log, chosen, w);
    std::array<double, kPartials> m{};
    std::array<double, kPartials> v{};
    int t = 0;
    std::mt19937_64 generator(kSeed);
    std::vector<qsizetype> order(batches.size());
    for (qsizetype epoch = 0; epoch < epochs; ++epoch) {
        std::iota(order.begin(), order.end(), 0);
        for (qsizetype i = static_cast<qsizetype>(order.size()) - 1; i > 0; --i) {
            std::swap(order[i], order[static_cast<qsizetype>(generator() % (i + 1))]);
        }
        for (const qsizetype b : order) {
            if (isCancelled && isCancelled()) return std::nullopt;
            const Batch& batch = batches[b];
            formulas::Weights<Number> wd;
            for (int i = 0; i < 21; ++i) wd[i] = Number(w[i]);
            for (int j = 0; j < kPartials; ++j)
                wd[kReached[j]] = Number::variable(w[kReached[j]], j);
            const formulas::Curve<Number> curve = formulas::curve(wd);
            std::array<double, kPartials> grad{};
            for (const qsizetype q : batch.questions) {
                log.predict(q, wd, curve, [&](const Step& step, const Number& p) {
                    const Number loss = lossOf(step, p);
                    const double weight = recency.weightOf(step.rank);
                    for (int j = 0; j < kPartials; ++j) grad[j] += weight * loss.d[j];
                });
            }
            const double pullScale = kPull * batch.items / total;
            const double rate =
                0.5 * kLearningRate * (1.0 + std::cos(std::numbers::pi * t / steps));
            ++t;
            const double bias1 = 1.0 - std::pow(0.9, t);
            const double bias2 = 1.0 - std::pow(0.999, t);
            for (int j = 0; j < kPartials; ++j) {
                if (!isMoved[j]) continue;
                const int i = kReached[j];
                const double g = grad[j] + 2.0 * (w[i] - formulas::kDefaultWeights[i]) /
                                               (kSpread[i] * kSpread[i]) * pullScale;
                m[j] = 0.9 * m[j] + 0.1 * g;
                v[j] = 0.999 * v[j] + 0.001 * g * g;
                w[i] -= rate * (m[j] / bias1) / (std::sqrt(v[j] / bias2) + 1e-8);
                w[i] = std::clamp(w[i], kBounds[i].low, kBounds[i].high);
            }
        }
        const double loss = totalLoss(log, chosen, w);
        if (loss < bestLoss) {
            bestLoss = loss;
            best = w;
        }
    }
    return best;
}

// Fits the chosen questions' items. Empty when cancelled.
std::optional<Fitted> fitOn(const Log& log, const Questions& chosen,
                            const IsCancelled& isCancelled = {}) {
    Fitted fitted;
    for (qsizetype q = 0; q < log.questions(); ++q) {
        if (chosen.contains(q)) fitted.items += log.itemsOf(q);
    }
    if (fitted.items < kFewestItems) return fitted;
    fitted.scope =
        fitted.items < kFewestForAllWeights ? FitScope::InitialStabilities : FitScope::AllWeights;
    const std::optional<Weights> trained = train(log, chosen, fitted.scope, isCancelled);
    if (!trained) return std::nullopt;
    fitted.weights = *trained;
    return fitted;
}

// The fold of each question: those with items, the most first, each to the
// fold with the fewest items so far (the first of them on a tie), so that the
// folds hold alike numbers of items; then those without, dealt round the
// folds in turn. Questions of as many items go in the order of their keys,
// which is as good as random.
std::vector<int> foldsOf(const Log& log) {
    std::vector<std::pair<qint32, qsizetype>> sized;  // items, question
    for (qsizetype q = 0; q < log.questions(); ++q) sized.push_back({log.itemsOf(q), q});
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> folds(sized.size());
    std::array<qint64, kFolds> items{};
    int next = 0;
    for (const auto& [n, q] : sized) {
        if (n > 0) {
            const auto fewest = std::min_element(items.begin(), items.end());
            folds[q] = static_cast<int>(fewest - items.begin());
            *fewest += n;
        } else {
            folds[q] = next;
            next = (next + 1) % kFolds;
        }
    }
    return folds;
}

}  // namespace

std::vector<FoldOf> foldsOf(const std::vector<TrainingReview>& reviews) {
    const Log log(reviews);
    const std::vector<int> folds = foldsOf(log);
    std::vector<FoldOf> all;
    for (qsizetype q = 0; q < log.questions(); ++q) {
        all.push_back({log.keyOf(q), folds[q], log.timesOf(q)});
    }
    return all;
}

double criticalValueOf(qint32 degrees) {
    // Student's t, one-sided 95%, by degrees of freedom.
    static constexpr std::pair<qint32, double> kPoints[] = {
        {1, 6.314},  {2, 2.920},  {3, 2.353},  {4, 2.132},  {5, 2.015},  {6, 1.943},
        {7, 1.895},  {8, 1.860},  {9, 1.833},  {10, 1.812}, {12, 1.782}, {15, 1.753},
        {20, 1.725}, {25, 1.708}, {30, 1.697}, {40, 1.684}, {60, 1.671}, {120, 1.658}};
    double point = kPoints[0].second;
    for (const auto& [at, value] : kPoints) {
        if (at <= degrees) point = value;
    }
    return degrees > 1000 ? 1.645 : point;
}

Fitted fitAll(const std::vector<TrainingReview>& reviews) {
    const Log log(reviews);
    return *fitOn(log, {});
}

Evaluation evaluateAll(const std::vector<TrainingReview>& reviews, const Weights& weights) {
    const Log log(reviews);
    Scorer scorer(Recency{log.items()});
    const formulas::Curve<double> curve = formulas::curve(weights);
    for (qsizetype q = 0; q < log.questions(); ++q) {
        log.predict(q, weights, curve, [&](const Step& step, double p) { scorer.add(step, p); });
    }
    return scorer.result();
}

FitResult fitWeights(const std::vector<TrainingReview>& reviews, const Weights& inForce,
                     const IsCancelled& isCancelled) {
    const Log log(reviews);
    FitResult result;
    result.weights = inForce;
    result.items = log.items();
    result.questions = static_cast<qint32>(log.questions());
    for (qsizetype q = 0; q < log.questions(); ++q) {
        result.questionsWithItems += log.itemsOf(q) > 0 ? 1 : 0;
    }
    if (result.questionsWithItems < kFewestQuestionsToJudge) return result;

    const auto cancelled = [&result] {
        result.isCancelled = true;
        return result;
    };
    const Recency recency{log.items()};
    const std::vector<int> folds = foldsOf(log);
    Scorer inForceScorer(recency);
    Scorer fittedScorer(recency);
    ItemLosses before{std::vector<double>(log.items()), std::vector<qsizetype>(log.items())};
    ItemLosses after = before;
    score(log, {}, inForce, inForceScorer, before);
    // Each fold's fit starts from the defaults, as the fit on every item
    // does: it has seen nothing of the fold it predicts.
    for (int fold = 0; fold < kFolds; ++fold) {
        const std::optional<Fitted> fitted =
            fitOn(log, Questions::without(folds, fold), isCancelled);
        if (!fitted) return cancelled();
        score(log, Questions::of(folds, fold), fitted->weights, fittedScorer, after);
    }
    result.inForce = inForceScorer.result();
    result.fitted = fittedScorer.result();
    const Gain gain = gainOf(recency, before, after);
    result.gain = gain.mean;
    result.gainError = gain.error;
    result.criticalValue = criticalValueOf(result.questionsWithItems - 1);
    if (gain.mean <= 0.0) {
        result.verdict = Verdict::NotBetter;
    } else if (gain.mean <= result.criticalValue * gain.error) {
        result.verdict = Verdict::NotClearlyBetter;
    } else {
        result.verdict = Verdict::Better;
        const std::optional<Fitted> all = fitOn(log, {}, isCancelled);
        if (!all) return cancelled();
        result.isAdopted = true;
        result.weights = all->weights;
    }
    return result;
}

}  // namespace memory::fit
