// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/forecast/Calibration.h"

#include <QCoreApplication>
#include <cmath>

#include "core/exam/Translations.h"

namespace forecast {
namespace {

constexpr double kConfidentChance = 0.8;

}  // namespace

std::optional<Calibration> calibrationOf(const std::vector<memory::KeptForecast>& kept) {
    std::vector<const memory::KeptForecast*> scored;
    for (const memory::KeptForecast& k : kept) {
        if (k.actual) scored.push_back(&k);
    }
    const auto n = static_cast<qint32>(scored.size());
    if (n < kCalibrationMinimum) return std::nullopt;
    Calibration c;
    c.runs = std::min(n, kCalibrationWindow);
    double error = 0;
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
    }
    return lines;
}

}  // namespace forecast
