// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/exam/Status.h"
#include "core/memory/QuestionKey.h"

class QSqlDatabase;

// The forecast given at the start of each Run, kept beside the score the run
// then got, so the statistics can say how good the forecasts have been: the
// run's own figures and, for each question drawn, its chance of a right answer
// then beside whether it was right. Kept in the question memory's file, keyed
// by the exam's name, one row per run; the questions' keys, chances, recalls
// and outcomes go in one packed value each (as the question table's memories
// do), so that the calibration reads a million chances and outcomes and
// nothing else in a blink.
namespace memory {

class Store;

struct KeptForecast {
    qint64 id = 0;
    qint64 startedMs = 0;
    qint32 questions = 0;   // N of the run
    double expected = 0;    // percent
    double passChance = 0;  // 0 to 1
    double prior = 0;       // the exam's prior at the start: a question never seen's chance
    std::optional<double> actual = std::nullopt;  // the percent scored; none until scored
    bool passed = false;                          // the run's verdict, once scored

    friend bool operator==(const KeptForecast&, const KeptForecast&) = default;
};

// The forecast of one question drawn for a Run, in draw order.
struct KeptPrediction {
    Key key;
    double rightChance = 0;                       // P(right), 0 to 1
    std::optional<double> recall = std::nullopt;  // R; none for a question never seen

    friend bool operator==(const KeptPrediction&, const KeptPrediction&) = default;
};

// One question of a scored Run: its forecast, the prior kept with its run, and
// whether it was right (an unanswered question is wrong).
struct ScoredPrediction {
    double predicted = 0;
    double prior = 0;
    bool right = false;
};

// The score of a Run to put beside the forecast `id` kept at its start, with
// whether each position was right, in draw order.
struct KeptScore {
    qint64 id = 0;
    double percent = 0;
    bool passed = false;
    std::vector<bool> right;
};

// The statements that make the tables, as the memory's schema has them:
// kept_forecast (a run's figures and score), kept_prediction (its questions'
// keys, chances and recalls, written once at its start) and kept_outcome
// (whether each was right, written once at its end). The questions' values
// are tables of their own, so that keeping the score rewrites no more than
// the run's few figures.
QStringList keptForecastTables();

// Writes `score` inside a transaction of the caller's (the run's recording);
// the database's reason when it fails.
std::optional<QString> writeScore(const QSqlDatabase& db, const KeptScore& score);

// Keeps the forecast of a run started at `startedMs`, with the forecast of
// each question drawn; `id` names it for keepScore.
exam::Status keepForecast(Store& store, const QString& examName, const KeptForecast& forecast,
                          const std::vector<KeptPrediction>& predictions, qint64& id);

// Puts the score of a run beside its forecast, in a transaction of its own.
exam::Status keepScore(Store& store, const KeptScore& score);

// The exam's kept forecasts, scored or not, oldest first. `kept` is replaced
// only on success.
exam::Status keptForecasts(const Store& store, const QString& examName,
                           std::vector<KeptForecast>& kept);

// The questions' forecasts kept with the run `id`, in draw order (empty when
// it kept none). `predictions` is replaced only on success.
exam::Status keptPredictions(const Store& store, qint64 id,
                             std::vector<KeptPrediction>& predictions);

// The id of the forecast kept for the exam's run started at `startedMs` and
// not yet scored: a resumed run's. None when there is none.
exam::Status unscoredForecast(const Store& store, const QString& examName, qint64 startedMs,
                              std::optional<qint64>& id);

// Calls `each` with every question of the exam's scored Runs, oldest run
// first, without keeping them: a million of them need no memory of their own.
exam::Status eachScoredPrediction(const Store& store, const QString& examName,
                                  const std::function<void(const ScoredPrediction&)>& each);

// The same, kept. `scored` is replaced only on success.
exam::Status scoredPredictions(const Store& store, const QString& examName,
                               std::vector<ScoredPrediction>& scored);

}  // namespace memory
