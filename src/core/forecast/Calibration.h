// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/memory/KeptForecasts.h"

namespace forecast {

// How close the forecasts kept at the start of runs came to the scores, run
// by run and question by question.
struct Calibration {
    qint32 runs = 0;       // K: the last scored runs looked at, at most 20
    double meanError = 0;  // mean |expected − scored|, in percentage points
    qint32 confident = 0;  // of those, runs given a pass chance of 80 % or more
    qint32 confidentPassed = 0;
};

// Scored runs needed before anything is said, and the most looked at.
inline constexpr qint32 kCalibrationMinimum = 3;
inline constexpr qint32 kCalibrationWindow = 20;

// Over the last min(20, n) scored runs of `kept` (oldest first, as
// memory::keptForecasts gives them); none with fewer than 3. Runs never
// scored are left out.
std::optional<Calibration> calibrationOf(const std::vector<memory::KeptForecast>& kept);

// "Over your last 5 runs the forecast was off by 4.2 points on average", and a
// line on the runs given a pass chance of 80 % or more, with the 90 % interval
// of the share of them that passed.
QStringList calibrationLines(const Calibration& calibration);

// The 90 % Wilson score interval of a share of `k` in `n`, as fractions; none
// for n = 0.
struct Interval {
    double low = 0;
    double high = 0;
};
std::optional<Interval> wilsonInterval(qint32 k, qint32 n);

// One question of a Run, forecast at its start: its chance of a right answer,
// the exam's prior then (the baseline's forecast), and whether it was right.
using Prediction = memory::ScoredPrediction;

// The bins of the reliability diagram: [0, 0.1), [0.1, 0.2), ..., [0.9, 1].
inline constexpr qint32 kBins = 10;
// The predictions the statistics window waits for before it shows them.
inline constexpr qint64 kReliabilityMinimum = 100;

struct Bin {
    double low = 0;
    double high = 0;
    qint64 count = 0;
    double predicted = 0;  // the mean prediction in the bin; 0 when empty
    double observed = 0;   // the share right; 0 when empty
};

// The predictions' reliability and scores. The log loss takes each
// prediction within [10^-6, 1 − 10^-6], so that one sure forecast that failed
// costs much but not everything.
struct Reliability {
    std::array<Bin, kBins> bins;
    qint64 predictions = 0;
    double brier = 0;
    double logLoss = 0;
    double baselineBrier = 0;
    double baselineLogLoss = 0;
    // 1 − Brier/Brier(baseline); none when the baseline's Brier score is 0.
    std::optional<double> skill;
};
Reliability reliabilityOf(const std::vector<Prediction>& predictions);

// The same, one prediction at a time, for predictions never kept together.
class ReliabilityCount {
  public:
    void add(const Prediction& p);
    Reliability result() const;

  private:
    std::array<double, kBins> predictedSum_{};
    std::array<qint64, kBins> count_{};
    std::array<qint64, kBins> rightCount_{};
    qint64 predictions_ = 0;
    double brier_ = 0;
    double loss_ = 0;
    double baselineBrier_ = 0;
    double baselineLoss_ = 0;
};

// The bin of a prediction, 0 to 9.
qint32 binOf(double predicted);

}  // namespace forecast
