// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/run/Draw.h"

// Runs of `perRun` questions each, `total` questions in all, with the
// forecast of each question kept at the run's start and its outcome at its
// end: right about as often as forecast. Empty when all were kept.
inline QString KeepScoredPredictions(memory::Store& store, const QString& examName,
                                     qint64 total = 1'000'000, qint32 perRun = 10'000) {
    run::DrawGenerator generator(7);
    for (qint64 done = 0; done < total; done += perRun) {
        std::vector<memory::KeptPrediction> predictions(static_cast<std::size_t>(perRun));
        std::vector<bool> right(static_cast<std::size_t>(perRun));
        for (qint32 i = 0; i < perRun; ++i) {
            const double p = 0.25 + 0.75 * static_cast<double>(generator.below(1000)) / 1000.0;
            predictions[static_cast<std::size_t>(i)] = {
                .key = QByteArray(32, static_cast<char>('a' + i % 26)),
                .rightChance = p,
                .recall = (p - 0.25) / 0.75};
            right[static_cast<std::size_t>(i)] =
                static_cast<double>(generator.below(1000)) < 1000 * p;
        }
        qint64 id = 0;
        const exam::Status kept = memory::keepForecast(
            store, examName, {.startedMs = done, .questions = perRun, .prior = 0.6}, predictions,
            id);
        if (!kept.ok()) return kept.message();
        const exam::Status scored = memory::keepScore(store, {id, 70.0, true, right});
        if (!scored.ok()) return scored.message();
    }
    return {};
}
