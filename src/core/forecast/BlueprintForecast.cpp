// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/BlueprintForecast.h"

#include <algorithm>
#include <utility>

namespace forecast {
namespace {

constexpr double kLowQuantile = 0.1;
constexpr double kHighQuantile = 0.9;
// A sum of many probabilities may fall a rounding error short of a quantile
// it reaches exactly.
constexpr double kSlack = 1e-12;
// The chance each end of a distribution may lose once it is worked out: the
// sum of a thousand parts then stays as wide as its chances that count, and
// every figure loses less than 1e-12 in all.
constexpr double kNegligible = 1e-16;

// The chances of a number right from `from` on: chance[i] is P(X = from + i).
struct Spread {
    qint64 from = 0;
    std::vector<double> chance;
};

// Drops what each end holds below kNegligible.
void trim(Spread& s) {
    std::size_t low = 0;
    double dropped = 0;
    while (low < s.chance.size() && dropped + s.chance[low] < kNegligible) {
        dropped += s.chance[low++];
    }
    std::size_t high = s.chance.size();
    dropped = 0;
    while (high > low && dropped + s.chance[high - 1] < kNegligible) {
        dropped += s.chance[--high];
    }
    s.chance.erase(s.chance.begin() + static_cast<std::ptrdiff_t>(high), s.chance.end());
    s.chance.erase(s.chance.begin(), s.chance.begin() + static_cast<std::ptrdiff_t>(low));
    s.from += static_cast<qint64>(low);
}

// The distribution of the sum of two independent numbers right.
Spread convolve(const Spread& a, const Spread& b) {
    if (a.chance.empty() || b.chance.empty()) return {};
    const Spread& shorter = a.chance.size() <= b.chance.size() ? a : b;
    const Spread& longer = &shorter == &a ? b : a;
    Spread sum{a.from + b.from, std::vector<double>(a.chance.size() + b.chance.size() - 1, 0.0)};
    const std::size_t width = longer.chance.size();
    for (std::size_t i = 0; i < shorter.chance.size(); ++i) {
        const double c = shorter.chance[i];
        double* out = sum.chance.data() + i;
        const double* in = longer.chance.data();
        for (std::size_t j = 0; j < width; ++j) out[j] += c * in[j];
    }
    trim(sum);
    return sum;
}

// The distribution of the sum of all, convolved in pairs: the widths grow
// evenly, and each convolution is of two of about the same width.
Spread sumOf(std::vector<Spread> spreads) {
    if (spreads.empty()) return {0, {1.0}};
    while (spreads.size() > 1) {
        std::vector<Spread> next;
        next.reserve((spreads.size() + 1) / 2);
        for (std::size_t i = 0; i + 1 < spreads.size(); i += 2) {
            next.push_back(convolve(spreads[i], spreads[i + 1]));
        }
        if (spreads.size() % 2 == 1) next.push_back(std::move(spreads.back()));
        spreads = std::move(next);
    }
    return std::move(spreads.front());
}

// The smallest k with P(X ≤ k) ≥ q, `questions` when none is below it.
qint32 quantileOf(const Spread& s, qint32 questions, double q) {
    double atMost = 0;
    for (std::size_t i = 0; i < s.chance.size(); ++i) {
        atMost += s.chance[i];
        if (atMost >= q - kSlack) {
            return static_cast<qint32>(
                std::min<qint64>(s.from + static_cast<qint64>(i), questions));
        }
    }
    return questions;
}

double percentOf(double right, qint32 questions) { return 100.0 * right / questions; }

}  // namespace

std::vector<double> partDistribution(const std::vector<double>& recall, qint32 drawn,
                                     Method method) {
    if (method == Method::Exact) return exactDistribution(recall, drawn);
    const Moments moments = momentsOf(recall, drawn);
    std::vector<double> chance(static_cast<std::size_t>(drawn) + 1, 0.0);
    double below = 0;
    for (qint32 k = 0; k < drawn; ++k) {
        const double atMost = std::max(normalAtMost(moments, k), below);
        chance[static_cast<std::size_t>(k)] = atMost - below;
        below = atMost;
    }
    chance[static_cast<std::size_t>(drawn)] = std::max(1.0 - below, 0.0);
    return chance;
}

std::optional<PartFigures> partFigures(const std::vector<double>& recall, const topics::Part& part,
                                       double exactLimit, std::vector<double>* distribution) {
    std::vector<double> partRecall;
    partRecall.reserve(part.questions.size());
    for (const qint32 q : part.questions) {
        if (q >= 0 && static_cast<std::size_t>(q) < recall.size()) {
            partRecall.push_back(recall[static_cast<std::size_t>(q)]);
        }
    }
    if (part.perRun < 0 || partRecall.size() < static_cast<std::size_t>(part.perRun)) {
        return std::nullopt;
    }
    PartFigures f{.node = part.node, .drawn = part.perRun};
    f.method = methodFor(static_cast<qsizetype>(partRecall.size()), part.perRun, exactLimit);
    f.expectedRight = part.perRun > 0 ? momentsOf(partRecall, part.perRun).mean : 0.0;
    f.expectedLost = part.perRun - f.expectedRight;
    std::vector<double> chance = partDistribution(partRecall, part.perRun, f.method);
    if (part.atLeast) {
        double met = 0;
        for (auto k = static_cast<std::size_t>(std::max<qint32>(*part.atLeast, 0));
             k < chance.size(); ++k) {
            met += chance[k];
        }
        f.atLeastChance = std::clamp(met, 0.0, 1.0);
    }
    if (distribution) *distribution = std::move(chance);
    return f;
}

BlueprintFigures blueprintFigures(const std::vector<double>& recall,
                                  const std::vector<topics::Part>& parts, const QString& passMark,
                                  double exactLimit) {
    const qint32 n = topics::questionsPerRun(parts);
    if (n < 1) return {};
    BlueprintFigures out;
    out.parts.reserve(parts.size());
    // The run's distribution, and the same with each At least cutting its
    // part's below it, when there is one.
    const bool isCut = std::any_of(parts.begin(), parts.end(),
                                   [](const topics::Part& p) { return p.atLeast.has_value(); });
    std::vector<Spread> uncut;
    std::vector<Spread> cut;
    uncut.reserve(parts.size());
    if (isCut) cut.reserve(parts.size());
    double expectedRight = 0;
    bool isExact = true;
    for (const topics::Part& part : parts) {
        Spread whole;
        std::optional<PartFigures> f = partFigures(recall, part, exactLimit, &whole.chance);
        if (!f) return {};
        isExact = isExact && f->method == Method::Exact;
        expectedRight += f->expectedRight;
        if (isCut) {
            // Below the At least the run fails, whatever the rest scores.
            const auto least = std::clamp<qint64>(part.atLeast.value_or(0), 0,
                                                  static_cast<qint64>(whole.chance.size()));
            Spread met{least, {whole.chance.begin() + least, whole.chance.end()}};
            trim(met);
            cut.push_back(std::move(met));
        }
        trim(whole);
        uncut.push_back(std::move(whole));
        out.parts.push_back(std::move(*f));
    }

    Figures& figures = out.figures;
    figures.method = isExact ? Method::Exact : Method::Normal;
    figures.expected = percentOf(expectedRight, n);
    const Spread total = sumOf(std::move(uncut));
    figures.low = percentOf(quantileOf(total, n, kLowQuantile), n);
    figures.high = percentOf(quantileOf(total, n, kHighQuantile), n);
    const qint32 pass = passingRight(n, passMark);
    const Spread passing = isCut ? sumOf(std::move(cut)) : total;
    double tail = 0;
    for (std::size_t i = 0; i < passing.chance.size(); ++i) {
        if (passing.from + static_cast<qint64>(i) >= pass) tail += passing.chance[i];
    }
    figures.passChance = std::clamp(tail, 0.0, 1.0);
    return out;
}

Figures runFigures(const std::vector<double>& recall, qint32 questions,
                   const std::vector<topics::Part>& parts, const QString& passMark,
                   double exactLimit) {
    if (!parts.empty()) return blueprintFigures(recall, parts, passMark, exactLimit).figures;
    return figures(recall, questions, passMark,
                   methodFor(static_cast<qsizetype>(recall.size()), questions, exactLimit));
}

double exactCost(qsizetype examQuestions, qint32 questions,
                 const std::vector<topics::Part>& parts) {
    const auto cost = [](double m, double n) { return m * n * n; };
    if (parts.empty()) return cost(static_cast<double>(examQuestions), questions);
    double sum = 0;
    for (const topics::Part& p : parts) {
        sum += cost(static_cast<double>(p.questions.size()), p.perRun);
    }
    return sum;
}

}  // namespace forecast
