// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Calibration.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "core/exam/Translations.h"
#include "core/forecast/UpperRegisters.h"

namespace forecast {
namespace {

// A run given a pass chance at or above this counts as confident.
constexpr double kConfidentChance = 0.8;
// The standard normal quantile of 0.95: a two-sided 90 % interval.
constexpr double kZ90 = 1.6448536269514722;
// The floor keeps one sure forecast that failed from costing more than −ln(10⁻⁶), about 13.8.
constexpr double kLogLossFloor = 1e-6;

// The negative logarithm of the chance the prediction gave the outcome that happened. For example,
// p = 0.9 and right gives 0.105, while p = 0.9 and wrong gives 2.30.
double lossOf(double p, bool right) {
    const double q = std::clamp(p, kLogLossFloor, 1.0 - kLogLossFloor);
    return -std::log(right ? q : 1.0 - q);
}

}  // namespace

std::optional<Calibration> calibrationOf(const std::vector<memory::KeptForecast>& kept) {
    std::vector<const memory::KeptForecast*> scored;
    // Runs without a score are skipped, and the order of `kept` is kept, so the last entries of
    // `scored` are the newest.
    for (const memory::KeptForecast& k : kept) {
        if (k.actual) scored.push_back(&k);
    }
    const auto n = static_cast<qint32>(scored.size());
    if (n < kCalibrationMinimum) return std::nullopt;
    Calibration c;
    c.runs = std::min(n, kCalibrationWindow);
    double error = 0;
    // The window is the last c.runs scored runs: with 25 scored it takes the last 20, with 4 it
    // takes all 4.
    for (auto it = scored.end() - c.runs; it != scored.end(); ++it) {
        const memory::KeptForecast& k = **it;
        error += std::abs(k.expected - *k.actual);
        if (k.passChance >= kConfidentChance) {
            ++c.confident;
            if (k.passed) ++c.confidentPassed;
        }
    }
    c.meanError = error / c.runs;
    return c;
}

QStringList calibrationLines(const Calibration& calibration) {
    QStringList lines;
    // The points are written as the language writes numbers on screen.
    lines << QCoreApplication::translate(
                 "Calibration",
                 "Over your last %1 runs the forecast was off by %2 points on average")
                 .arg(calibration.runs)
                 .arg(exam::numberLocale().toString(calibration.meanError, 'f', 1));
    if (calibration.confident == 0) {
        lines << QCoreApplication::translate("Calibration",
                                             "No run was given a pass chance of 80 % or more");
    } else {
        lines << QCoreApplication::translate(
                     "Calibration", "Of %n run(s) given a pass chance of 80 % or more, %1 passed",
                     nullptr, calibration.confident)
                     .arg(calibration.confidentPassed);
        // confident is at least 1 here, so the interval always exists in this branch.
        if (const auto interval =
                wilsonInterval(calibration.confidentPassed, calibration.confident)) {
            lines << QCoreApplication::translate(
                         "Calibration",
                         "The share passed lies between %1 % and %2 % (90 % interval)")
                         .arg(std::lround(100.0 * interval->low))
                         .arg(std::lround(100.0 * interval->high));
        }
    }
    return lines;
}

std::optional<Interval> wilsonInterval(qint32 k, qint32 n) {
    if (n <= 0) return std::nullopt;
    const double z2 = kZ90 * kZ90;
    const double share = static_cast<double>(k) / n;
    // The Wilson centre pulls the share toward one half. For k = 4 and n = 5 the share is 0.8, the
    // centre about 0.695 and the half-width about 0.259, so the lines read 44 % and 95 %.
    const double centre = (share + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half =
        kZ90 / (1.0 + z2 / n) * std::sqrt(share * (1.0 - share) / n + z2 / (4.0 * n * n));
    // The bounds are clamped so that a share of 0 or 1 cannot give an end outside [0, 1].
    return Interval{std::max(centre - half, 0.0), std::min(centre + half, 1.0)};
}

qint32 binOf(double predicted) {
    // floor(p·10) puts 0.1 in bin 1. A prediction of exactly 1 would give 10 and is clamped to 9,
    // which makes the last bin closed. Values below 0 fall in bin 0.
    return std::clamp(static_cast<qint32>(std::floor(predicted * kBins)), 0, kBins - 1);
}

void ReliabilityCount::add(const Prediction& p) {
    const double y = p.right ? 1.0 : 0.0;
    const auto bin = static_cast<std::size_t>(binOf(p.predicted));
    ++count_[bin];
    predictedSum_[bin] += p.predicted;
    if (p.right) ++rightCount_[bin];
    ++predictions_;
    // The Brier score and log loss are summed here and divided by the count in result(). The
    // baseline scores the exam's prior against the same outcome.
    brier_ += (p.predicted - y) * (p.predicted - y);
    baselineBrier_ += (p.prior - y) * (p.prior - y);
    // Predictions come from reading the memory, which may leave the AVX
    // registers in the state that makes each logarithm slow.
    clearUpperRegisters();
    loss_ += lossOf(p.predicted, p.right);
    baselineLoss_ += lossOf(p.prior, p.right);
}

Reliability ReliabilityCount::result() const {
    Reliability r;
    for (qint32 i = 0; i < kBins; ++i) {
        Bin& b = r.bins[static_cast<std::size_t>(i)];
        b.low = static_cast<double>(i) / kBins;
        b.high = static_cast<double>(i + 1) / kBins;
        b.count = count_[static_cast<std::size_t>(i)];
        // An empty bin keeps predicted and observed at 0.
        if (b.count > 0) {
            b.predicted = predictedSum_[static_cast<std::size_t>(i)] / b.count;
            b.observed = static_cast<double>(rightCount_[static_cast<std::size_t>(i)]) / b.count;
        }
    }
    r.predictions = predictions_;
    // With no predictions every score stays 0 and skill stays empty, which avoids dividing by
    // zero.
    if (r.predictions == 0) return r;
    const auto n = static_cast<double>(r.predictions);
    r.brier = brier_ / n;
    r.logLoss = loss_ / n;
    r.baselineBrier = baselineBrier_ / n;
    r.baselineLogLoss = baselineLoss_ / n;
    // Skill is above 0 when the predictions beat the prior and below 0 when they do worse.
    if (r.baselineBrier > 0) r.skill = 1.0 - r.brier / r.baselineBrier;
    return r;
}

Reliability reliabilityOf(const std::vector<Prediction>& predictions) {
    ReliabilityCount count;
    for (const Prediction& p : predictions) count.add(p);
    return count.result();
}

}  // namespace forecast
