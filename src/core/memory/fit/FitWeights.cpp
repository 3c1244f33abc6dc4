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

    // The items of question q whose ranks are in [from, to).
    qint32 itemsOf(qsizetype q, qint32 from, qint32 to) const {
        qint32 n = 0;
        for (qint32 i = questions_[q].first; i < questions_[q].second; ++i) {
            n += steps_[i].rank >= from && steps_[i].rank < to ? 1 : 0;
        }
        return n;
    }

    // Replays question q with weights w, calling onItem(step, recall) for each
    // of its items before `to`, the recall the one before left.
    template <typename W, typename T, typename OnItem>
    void replay(qsizetype q, const W& w, const formulas::Curve<T>& curve, qint32 to,
                OnItem&& onItem) const {
        const auto [begin, end] = questions_[q];
        const Step& first = steps_[begin];
        const Grade firstGrade = first.right ? formulas::kGood : formulas::kAgain;
        T s = formulas::initialStability(w, firstGrade);
        T d = formulas::clampTo(formulas::initialDifficulty(w, firstGrade), 1.0, 10.0);
        for (qint32 i = begin + 1; i < end; ++i) {
            const Step& step = steps_[i];
            if (step.rank >= to) return;
            const auto elapsed =
                static_cast<double>(std::max<qint64>(step.day - steps_[i - 1].day, 0));
            const T r = formulas::recallAfter(curve, elapsed, s);
            if (step.rank >= 0) onItem(step, r);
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
    std::vector<std::pair<qint32, qint32>> questions_;  // [begin, end) of steps_
    qint32 items_ = 0;
};

// The items of ranks [from, to), each weighted by its place among them.
struct Range {
    qint32 from = 0;
    qint32 to = 0;
    qint32 size() const { return to - from; }
    bool contains(qint32 rank) const { return rank >= from && rank < to; }
    double weightOf(qint32 rank) const {
        const double place = static_cast<double>(rank - from) / std::max(size() - 1, 1);
        return 0.25 + 0.75 * place * place * place;
    }
};

// The log loss of one item at recall r.
template <typename T>
T lossOf(const Step& step, const T& r) {
    using std::log;
    const T chance = formulas::clampTo(step.guess + (1.0 - step.guess) * r, kSmallestChance,
                                       1.0 - kSmallestChance);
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

// The weighted loss of every item in `range`, and the pull.
double totalLoss(const Log& log, const Range& range, const Weights& w) {
    const formulas::Curve<double> curve = formulas::curve(w);
    double loss = 0.0;
    for (qsizetype q = 0; q < log.questions(); ++q) {
        log.replay(q, w, curve, range.to, [&](const Step& step, double r) {
            if (range.contains(step.rank)) loss += range.weightOf(step.rank) * lossOf(step, r);
        });
    }
    return loss + pullOf(w);
}

Evaluation evaluate(const Log& log, const Range& range, const Weights& w) {
    struct Bin {
        double predicted = 0.0;
        double actual = 0.0;
        double count = 0.0;
        double weight = 0.0;
    };
    std::unordered_map<qint64, Bin> bins;
    const formulas::Curve<double> curve = formulas::curve(w);
    double loss = 0.0;
    double weights = 0.0;
    for (qsizetype q = 0; q < log.questions(); ++q) {
        log.replay(q, w, curve, range.to, [&](const Step& step, double r) {
            if (!range.contains(step.rank)) return;
            const double weight = range.weightOf(step.rank);
            loss += weight * lossOf(step, r);
            weights += weight;
            Bin& bin = bins[step.bin];
            bin.predicted += step.guess + (1.0 - step.guess) * r;
            bin.actual += step.right ? 1.0 : 0.0;
            bin.count += 1.0;
            bin.weight += weight;
        });
    }
    Evaluation e;
    e.items = range.size();
    if (weights <= 0.0) return e;
    double squares = 0.0;
    for (const auto& [key, bin] : bins) {
        const double gap = bin.predicted / bin.count - bin.actual / bin.count;
        squares += gap * gap * bin.weight;
    }
    e.logLoss = loss / weights;
    e.rmseBins = std::sqrt(squares / weights);
    return e;
}

// The log loss of each item of `range` under `w`, at its rank − range.from,
// and the question of each.
struct ItemLosses {
    std::vector<double> losses;
    std::vector<qsizetype> questions;
};

ItemLosses itemLossesOf(const Log& log, const Range& range, const Weights& w) {
    ItemLosses items;
    items.losses.resize(range.size());
    items.questions.resize(range.size());
    const formulas::Curve<double> curve = formulas::curve(w);
    for (qsizetype q = 0; q < log.questions(); ++q) {
        log.replay(q, w, curve, range.to, [&](const Step& step, double r) {
            if (!range.contains(step.rank)) return;
            items.losses[step.rank - range.from] = lossOf(step, r);
            items.questions[step.rank - range.from] = q;
        });
    }
    return items;
}

// The weighted mean of the per-item differences in log loss, in force minus
// fitted, and its cluster-robust standard error, a question's items one
// cluster: Var = G/(G − 1) · Σ_q (Σ_{i∈q} w_i·(x_i − mean))² / (Σ w_i)².
struct Gain {
    double mean = 0.0;
    double error = 0.0;
};

Gain gainOf(const Log& log, const Range& range, const Weights& inForce, const Weights& fitted) {
    const ItemLosses before = itemLossesOf(log, range, inForce);
    const ItemLosses after = itemLossesOf(log, range, fitted);
    double total = 0.0;
    double weighted = 0.0;
    for (qint32 i = 0; i < range.size(); ++i) {
        const double weight = range.weightOf(range.from + i);
        total += weight;
        weighted += weight * (before.losses[i] - after.losses[i]);
    }
    Gain gain;
    if (total <= 0.0) return gain;
    gain.mean = weighted / total;
    std::unordered_map<qsizetype, double> residuals;
    for (qint32 i = 0; i < range.size(); ++i) {
        const double difference = before.losses[i] - after.losses[i];
        residuals[before.questions[i]] += range.weightOf(range.from + i) * (difference - gain.mean);
    }
    const auto clusters = static_cast<double>(residuals.size());
    if (clusters < 2.0) return gain;
    double squares = 0.0;
    for (const auto& [question, residual] : residuals) squares += residual * residual;
    gain.error = std::sqrt(clusters / (clusters - 1.0) * squares) / total;
    return gain;
}

// Questions with items in the range, a question's items all in one batch, the
// batches of about kBatchItems items each.
struct Batch {
    std::vector<qsizetype> questions;
    qint32 items = 0;
};

std::vector<Batch> batchesOf(const Log& log, const Range& range) {
    std::vector<std::pair<qint32, qsizetype>> sized;  // items, question
    for (qsizetype q = 0; q < log.questions(); ++q) {
        const qint32 n = log.itemsOf(q, range.from, range.to);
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

// Empty when cancelled.
std::optional<Weights> train(const Log& log, const Range& range, FitScope scope,
                             const IsCancelled& isCancelled) {
    std::array<bool, kPartials> isMoved{};
    for (int j = 0; j < kPartials; ++j) {
        isMoved[j] = scope == FitScope::AllWeights || kReached[j] < 4;
    }
    std::vector<Batch> batches = batchesOf(log, range);
    const double total = range.size();
    const qsizetype epochs = std::max<qsizetype>(
        kEpochs, (kFewestSteps + static_cast<qsizetype>(batches.size()) - 1) /
                     std::max<qsizetype>(static_cast<qsizetype>(batches.size()), 1));
    const auto steps = static_cast<double>(epochs * static_cast<qsizetype>(batches.size()));

    Weights w = formulas::kDefaultWeights;
    Weights best = w;
    double bestLoss = std::numeric_limits<double>::infinity();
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
                log.replay(q, wd, curve, range.to, [&](const Step& step, const Number& r) {
                    if (!range.contains(step.rank)) return;
                    const Number loss = lossOf(step, r);
                    const double weight = range.weightOf(step.rank);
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
        const double loss = totalLoss(log, range, w);
        if (loss < bestLoss) {
            bestLoss = loss;
            best = w;
        }
    }
    return best;
}

// Empty when cancelled.
std::optional<Fitted> fitOn(const Log& log, const Range& range,
                            const IsCancelled& isCancelled = {}) {
    Fitted fitted;
    fitted.items = range.size();
    if (range.size() < kFewestItems) return fitted;
    fitted.scope =
        range.size() < kFewestForAllWeights ? FitScope::InitialStabilities : FitScope::AllWeights;
    const std::optional<Weights> trained = train(log, range, fitted.scope, isCancelled);
    if (!trained) return std::nullopt;
    fitted.weights = *trained;
    return fitted;
}

// The later fifth of the items, held out from the fit that is compared.
Range heldOutOf(const Log& log) { return {log.items() * 4 / 5, log.items()}; }

}  // namespace

Fitted fitAll(const std::vector<TrainingReview>& reviews) {
    const Log log(reviews);
    return *fitOn(log, {0, log.items()});
}

Evaluation evaluateAll(const std::vector<TrainingReview>& reviews, const Weights& weights) {
    const Log log(reviews);
    return evaluate(log, {0, log.items()}, weights);
}

Evaluation evaluateHeldOut(const std::vector<TrainingReview>& reviews, const Weights& weights) {
    const Log log(reviews);
    return evaluate(log, heldOutOf(log), weights);
}

FitResult fitWeights(const std::vector<TrainingReview>& reviews, const Weights& inForce,
                     const IsCancelled& isCancelled) {
    const Log log(reviews);
    FitResult result;
    result.weights = inForce;
    result.items = log.items();
    const Range heldOut = heldOutOf(log);
    result.heldOut = heldOut.size();
    const std::optional<Fitted> fittedEarlier = fitOn(log, {0, heldOut.from}, isCancelled);
    if (!fittedEarlier) {
        result.isCancelled = true;
        return result;
    }
    const Fitted& earlier = *fittedEarlier;
    result.fitted = evaluate(log, heldOut, earlier.weights);
    result.inForce = evaluate(log, heldOut, inForce);
    const Gain gain = gainOf(log, heldOut, inForce, earlier.weights);
    result.gain = gain.mean;
    result.gainError = gain.error;
    result.isAdopted = heldOut.size() >= kMinHeldOut &&
                       result.fitted.rmseBins < result.inForce.rmseBins &&
                       gain.mean - kGainErrors * gain.error > 0.0;
    if (result.isAdopted) {
        const std::optional<Fitted> all = fitOn(log, {0, log.items()}, isCancelled);
        if (!all) {
            result.isAdopted = false;
            result.isCancelled = true;
            return result;
        }
        result.weights = all->weights;
    }
    return result;
}

}  // namespace memory::fit
