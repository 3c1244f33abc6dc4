// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/exam/Status.h"

// The forecast given at the start of each Run, kept beside the score the run
// then got, so the statistics can say how good the forecasts have been. Kept
// in the question memory's file, keyed by the exam's name, in a table made
// when the first forecast is kept.
namespace memory {

class Store;

struct KeptForecast {
    qint64 id = 0;
    qint64 startedMs = 0;
    qint32 questions = 0;                         // N of the run
    double expected = 0;                          // percent
    double passChance = 0;                        // 0 to 1
    std::optional<double> actual = std::nullopt;  // the percent scored; none until scored
    bool passed = false;                          // the run's verdict, once scored

    friend bool operator==(const KeptForecast&, const KeptForecast&) = default;
};

// Keeps the forecast of a run started at `startedMs`; `id` names it for
// keepScore.
exam::Status keepForecast(Store& store, const QString& examName, const KeptForecast& forecast,
                          qint64& id);

// Puts the score of the run `id` beside its forecast.
exam::Status keepScore(Store& store, qint64 id, double percent, bool passed);

// The exam's kept forecasts, scored or not, oldest first. `kept` is replaced
// only on success.
exam::Status keptForecasts(const Store& store, const QString& examName,
                           std::vector<KeptForecast>& kept);

}  // namespace memory
