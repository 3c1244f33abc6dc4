// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Forecast.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/run/Scoring.h"

namespace forecast {
namespace {

constexpr double kLowQuantile = 0.1;
constexpr double kHighQuantile = 0.9;
// A sum of many probabilities may fall a rounding error short of a quantile
// it reaches exactly.
constexpr double kSlack = 1e-12;

// The smallest k in 0..n for which `holds` is true, n when none is before it;
// `holds` must stay true once it is.
qint32 smallestWhere(qint32 n, const std::function<bool(qint32)>& holds) {
    qint32 lo = 0;
    qint32 hi = n;
    while (lo < hi) {
        const qint32 mid = lo + (hi - lo) / 2;
        if (holds(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

double percentOf(double right, qint32 questions) { return 100.0 * right / questions; }

}  // namespace

qint32 passingRight(qint32 questions, const QString& passMark) {
    if (!run::scoring::isPassing(questions, questions, passMark)) return questions + 1;
    return smallestWhere(questions,
                         [&](qint32 k) { return run::scoring::isPassing(k, questions, passMark); });
}

std::vector<double> exactDistribution(const std::vector<double>& recall, qint32 questions) {
    const auto m = static_cast<qint64>(recall.size());
    const qint64 n = questions;
    const qint64 width = n + 1;
    // chance[d·width + r]: d of the questions considered so far drawn, r of
    // them right.
    std::vector<double> chance(static_cast<std::size_t>(width * width), 0.0);
    chance[0] = 1.0;
    for (qint64 i = 0; i < m; ++i) {
        const double remaining = static_cast<double>(m - i);
        const double p = std::clamp(recall[static_cast<std::size_t>(i)], 0.0, 1.0);
        const qint64 lowest = std::max<qint64>(0, n - (m - i));
        const qint64 highest = std::min(i + 1, n);
        // From the top down, so that row d − 1 still holds the chances before
        // question i when row d is worked out.
        for (qint64 d = highest; d >= lowest; --d) {
            double* row = chance.data() + d * width;
            const double stay = 1.0 - static_cast<double>(n - d) / remaining;
            if (d == 0) {
                row[0] *= stay;
                continue;
            }
            const double* below = row - width;
            const double drawn = static_cast<double>(n - d + 1) / remaining;
            const double wrong = drawn * (1.0 - p);
            const double right = drawn * p;
            row[0] = row[0] * stay + below[0] * wrong;
            for (qint64 r = 1; r <= d; ++r) {
                row[r] = row[r] * stay + below[r] * wrong + below[r - 1] * right;
            }
        }
    }
    return {chance.begin() + n * width, chance.end()};
}

Moments momentsOf(const std::vector<double>& recall, qint32 questions) {
    const auto m = static_cast<double>(recall.size());
    if (recall.empty()) return {};
    double sum = 0;
    double bernoulli = 0;
    for (const double p : recall) {
        sum += p;
        bernoulli += p * (1.0 - p);
    }
    const double mean = sum / m;
    double spread = 0;
    for (const double p : recall) spread += (p - mean) * (p - mean);
    const double n = questions;
    double variance = n * bernoulli / m;
    // Drawing without replacement from questions of unequal recall adds the
    // spread of the recalls; with a single question there is none to add.
    if (recall.size() > 1) variance += n * (spread / m) * (m - n) / (m - 1.0);
    return {n * mean, std::max(variance, 0.0)};
}

double normalAtMost(const Moments& moments, double k) {
    const double corrected = k + 0.5 - moments.mean;
    if (moments.variance <= 1e-12) return corrected > 0 ? 1.0 : 0.0;
    return 0.5 * std::erfc(-corrected / std::sqrt(2.0 * moments.variance));
}

Method methodFor(qsizetype examQuestions, qint32 questions, double exactLimit) {
    const double cost = static_cast<double>(examQuestions) * questions * questions;
    return cost <= exactLimit ? Method::Exact : Method::Normal;
}

Figures figures(const std::vector<double>& recall, qint32 questions, const QString& passMark,
                Method method) {
    Figures f;
    f.method = method;
    if (questions < 1 || static_cast<std::size_t>(questions) > recall.size()) return f;
    const qint32 n = questions;
    const qint32 pass = passingRight(n, passMark);
    const Moments moments = momentsOf(recall, n);
    f.expected = percentOf(moments.mean, n);

    if (method == Method::Exact) {
        const std::vector<double> chance = exactDistribution(recall, n);
        std::vector<double> atMost(chance.size());
        double sum = 0;
        for (std::size_t k = 0; k < chance.size(); ++k) atMost[k] = sum += chance[k];
        const auto quantile = [&](double q) {
            return smallestWhere(n, [&](qint32 k) { return atMost[k] >= q - kSlack; });
        };
        f.low = percentOf(quantile(kLowQuantile), n);
        f.high = percentOf(quantile(kHighQuantile), n);
        double tail = 0;
        for (qint32 k = pass; k <= n; ++k) tail += chance[k];
        f.passChance = std::clamp(tail, 0.0, 1.0);
        return f;
    }

    // X never exceeds N, whatever the normal curve says of it.
    const auto quantile = [&](double q) {
        return smallestWhere(n, [&](qint32 k) { return normalAtMost(moments, k) >= q - kSlack; });
    };
    f.low = percentOf(quantile(kLowQuantile), n);
    f.high = percentOf(quantile(kHighQuantile), n);
    if (pass > n) {
        f.passChance = 0;
    } else if (pass == 0) {
        f.passChance = 1;
    } else {
        f.passChance = std::clamp(1.0 - normalAtMost(moments, pass - 1), 0.0, 1.0);
    }
    return f;
}

}  // namespace forecast
