// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/base/Calendar.h"
#include "core/memory/ExamDates.h"
#include "core/memory/Fsrs.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/run/ExamRun.h"

namespace exam {
struct Exam;
}

namespace memory {

// The program's use of the question memory for as long as it runs: the store
// opened when first needed, the loaded exam's keys worked out once, and the
// first failure kept for one message. A run, its results and its history never
// depend on the memory: every call here reports a failure and goes on.
class Session {
  public:
    explicit Session(QString path = defaultPath(),
                     const base::Calendar& calendar = base::Calendar::system());

    const QString& path() const { return store_.path(); }

    // The model in force for this memory: what every review recorded applies,
    // and what recall and mastery are read with. Its weights are FSRS-6's
    // defaults until they are fitted to the student.
    const Scheduler& scheduler() const { return scheduler_; }

    // The keys of the exam's questions, worked out when first asked for and
    // again only once the exam has changed (Exam::revision).
    const std::vector<Key>& keysOf(const exam::Exam& exam);
    // The chance of a guess at each of the exam's questions (Guessing.h),
    // worked out with the keys.
    const std::vector<double>& guessesOf(const exam::Exam& exam);

    // Records each position of a scored run as right or wrong, at `atMs`; the
    // review log notes the run as of `kind`. With `keptRunOf`, removes the run
    // kept for that exam in the same transaction.
    exam::Status record(const run::ExamRun& run, const run::ExamRun::Score& score, qint64 atMs,
                        run::RunKind kind = run::RunKind::Run, const QString& keptRunOf = {},
                        const std::optional<KeptScore>& kept = std::nullopt);

    // What is remembered of each of the exam's questions, indexed as its
    // questions; empty for one never asked. On failure, `perQuestion` holds
    // no memory at all, so Practice draws as Run does.
    exam::Status recall(const exam::Exam& exam,
                        std::vector<std::optional<QuestionMemory>>& perQuestion);

    // Drops what is remembered of the exam's questions, wherever else they
    // are asked too.
    exam::Status forget(const exam::Exam& exam);

    // The date the exam is to be sat, by its name (ExamDates.h).
    exam::Status examDate(const QString& examName, std::optional<QDate>& date);
    exam::Status examTime(const QString& examName, QTime& time);
    exam::Status setExamDate(const QString& examName, const std::optional<QDate>& date,
                             const QTime& time = defaultExamTime());

    // The forecasts kept at the start of runs, with their scores
    // (KeptForecasts.h).
    exam::Status keepForecast(const QString& examName, const KeptForecast& forecast,
                              const std::vector<KeptPrediction>& predictions, qint64& id);
    exam::Status keptForecasts(const QString& examName, std::vector<KeptForecast>& kept);
    exam::Status unscoredForecast(const QString& examName, qint64 startedMs,
                                  std::optional<qint64>& id);
    exam::Status scoredPredictions(const QString& examName, std::vector<ScoredPrediction>& scored);
    exam::Status eachScoredPrediction(const QString& examName,
                                      const std::function<void(const ScoredPrediction&)>& each);

    // The first failure of the session, handed out once: the windows show one
    // message per session, however often the memory fails.
    std::optional<QString> takeFailureMessage();

  private:
    exam::Status opened();
    exam::Status noted(exam::Status status);

    Store store_;
    Scheduler scheduler_;
    quint64 keysRevision_ = 0;
    std::vector<Key> keys_;
    std::vector<double> guesses_;
    QString failure_;
    bool failureTaken_ = false;
};

}  // namespace memory
