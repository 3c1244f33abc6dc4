// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/memory/KeptForecasts.h"

namespace forecast {

// How close the forecasts kept at the start of runs came to the scores.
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
// line on the runs given a pass chance of 80 % or more.
QStringList calibrationLines(const Calibration& calibration);

}  // namespace forecast
