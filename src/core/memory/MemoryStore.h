// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/base/Calendar.h"
#include "core/exam/Status.h"
#include "core/exam/Translations.h"
#include "core/memory/Fsrs.h"
#include "core/memory/Guessing.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/QuestionKey.h"
#include "core/run/RunKind.h"

// The question memory: one SQLite database in the user's data folder, never
// beside the exam, holding what every question's runs taught (Fsrs.h) and a
// log of every outcome recorded. Its tables:
//   question  one row per question ever asked: its key and its memory, 41
//             bytes little-endian: seen (4 bytes), missed (4), the last time
//             (8) and the due time (8) in ms, stability and difficulty (8
//             each, IEEE doubles) and a byte of flags: 1 last answer right,
//             2 first answer known (not for a question remembered before the
//             review log was kept), 4 first answer right. One packed value
//             rather than a column each: Qt reads every column of every row
//             as a value of its own, and the memory of a large exam is read
//             whole each time the statistics open;
//   review    one row per outcome recorded: key, at_ms, was_right, the
//             kind of run (its log code, RunKind.h), and what the chance of a
//             guess at the question depends on (Guessing.h): question_kind,
//             its record's code (NULL for no known kind), and choices, those
//             not empty (NULL for a review logged before they were kept);
//   review_start  the state the review log starts from, packed as question's,
//             for each question remembered before the log was kept (one of
//             the first format's): the log tells nothing of its past;
//   kept_forecast, kept_prediction, kept_outcome  one row per Run started:
//             its forecast, its score once scored, the forecast of each
//             question drawn and whether it was right (KeptForecasts.h);
//   fitted_weights  at most one row: the weights fitted to the student's own
//             reviews that are in force, 21 IEEE doubles little-endian, and
//             the fit's record (FittedWeights). Without it the defaults are.
//
// The database keeps SQLite's default rollback journal rather than WAL: a
// writer holds it for the few milliseconds one run's outcomes take, so WAL's
// readers-beside-a-writer gains nothing here, while the rollback journal also
// works on a network home folder and lets a read-only open (stats, a shared
// folder) read the file without a -shm file beside it. Two instances of the
// program share the file through SQLite's locks; each waits up to two seconds
// for the other. Every write is one transaction, so a program killed while
// recording leaves the memory as it was before that run (SQLite rolls the hot
// journal back at the next open).
//
// Nothing here throws: every failure comes back as an exam::Status whose message()
// names the file, for the window to show once.
class QSqlDatabase;

namespace memory {

// The memory of some questions, by key. A question not in it was never asked.
using Recall = std::map<Key, QuestionMemory>;

// One position of a scored run.
struct Outcome {
    Key key;
    bool right = false;
    // Kept in the review log; a run always gives it.
    std::optional<GuessBasis> basis = std::nullopt;
};

// One row of the review log: an outcome recorded, oldest first.
struct Review {
    Key key;
    qint64 atMs = 0;
    bool right = false;
    run::RunKind kind = run::RunKind::Run;  // of the run that taught it
    // Empty for a review logged before the log kept it: its chance of a guess
    // counts as 0.
    std::optional<GuessBasis> basis = std::nullopt;

    friend bool operator==(const Review&, const Review&) = default;
};

// The chance that the review's answer was a lucky guess (Guessing.h).
inline double guessChanceOf(const Review& review) {
    return review.basis ? guessChance(*review.basis) : 0.0;
}

// How well some weights predict the reviews of a fit's cross-validation, each
// predicted by weights fitted without its question.
struct HeldOutScore {
    double logLoss = 0.0;
    double rmseBins = 0.0;

    friend bool operator==(const HeldOutScore&, const HeldOutScore&) = default;
};

// Weights fitted to the student's own reviews, and the record of that fit.
struct FittedWeights {
    Weights weights;
    qint64 fittedMs = 0;  // when they were fitted
    qint32 reviews = 0;   // every review in the log then
    qint32 items = 0;     // the reviews it was trained on
    // The weights in force before and those fitted, each on the reviews of
    // the cross-validation; empty when too few were to judge.
    std::optional<HeldOutScore> before = std::nullopt;
    std::optional<HeldOutScore> after = std::nullopt;

    friend bool operator==(const FittedWeights&, const FittedWeights&) = default;
};

// The file's format: PRAGMA application_id ("QNDR") and PRAGMA user_version.
inline constexpr qint32 kApplicationId = 0x514E4452;
// Version 1 kept a Leitner box per question and no review log; version 2 kept
// no forecast per question; version 3 kept no fitted weights, and no question
// kind or choices in the review log. Each is brought to version 4 in one
// transaction when first opened for writing. A program of version 3 refuses a
// file of version 4 as one of a newer version.
inline constexpr qint32 kSchemaVersion = 4;

// Where the memory lives: progress.sqlite in the program's data folder (which
// follows XDG_DATA_HOME).
QString defaultPath();

class Store {
  public:
    enum class Access {
        // Creates the folder and the file when missing and brings a file of
        // an older version up to date; refuses a file that is damaged,
        // another program's, or from a newer version, and never writes to it.
        ReadWrite,
        // Never creates anything: a missing file is an empty memory. An
        // existing file is opened for writing where it may be, so that SQLite
        // rolls back what a program killed while recording left behind, but
        // no row is written, and a file of an older version is read as it is.
        ReadOnly,
    };

    explicit Store(QString path);
    // Closes the database and removes this store's connection.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& path() const { return path_; }
    // The format version of the file open: older than kSchemaVersion only for
    // a file opened ReadOnly.
    qint32 version() const { return version_; }

    exam::Status open(Access access);
    bool isOpen() const { return opened_; }

    // Reads the memory of the questions with these keys; those never asked are
    // left out. `recalled` is replaced only on success.
    exam::Status recall(const std::vector<Key>& keys, Recall& recalled) const;
    // The same, indexed as `keys`: empty for a question never asked (as
    // perQuestion gives it, without the map between).
    exam::Status recall(const std::vector<Key>& keys,
                        std::vector<std::optional<QuestionMemory>>& perQuestion) const;

    // Applies a whole scored run at `atMs`, in one transaction, and adds each
    // outcome to the review log: afterwards the memory holds all of its
    // outcomes or, on failure, none. A key that comes twice is applied twice,
    // in order. With `keptRunOf`, the run kept for that exam is removed in the
    // same transaction (KeptRun.h), so a run is never both recorded and still
    // there to resume. With `score`, the score goes beside the forecast kept
    // at the run's start in the same transaction, so a Run recorded is one
    // scored.
    // The model applied is the scheduler's.
    exam::Status record(const std::vector<Outcome>& outcomes, qint64 atMs,
                        const Scheduler& scheduler, run::RunKind kind = run::RunKind::Run,
                        const QString& keptRunOf = {},
                        const std::optional<KeptScore>& score = std::nullopt);

    // The review log of the questions with these keys, oldest first. A run's
    // reviews share one moment: they stand in key order, each question's own
    // in the order recorded. `reviews` is replaced only on success.
    exam::Status reviews(const std::vector<Key>& keys, std::vector<Review>& reviews) const;

    // The whole review log in the order recorded (within a run, as above), and the state it starts
    // from for each question remembered before the log was kept
    // (RebuildStates.h). Both are replaced only on success.
    exam::Status reviewLog(std::vector<Review>& log, Recall& starts) const;

    // Drops what is remembered of these questions, their review log included,
    // in one transaction.
    exam::Status forget(const std::vector<Key>& keys);

    // The weights fitted to the student that are in force, with their record;
    // empty while the defaults are (and in a file of an older version).
    // `fitted` is replaced only on success.
    exam::Status fittedWeights(std::optional<FittedWeights>& fitted) const;
    // The weights in force: the fitted ones, else the defaults.
    exam::Status weightsInForce(Weights& weights) const;
    // Puts `fitted` in force, replacing any fitted before, and rebuilds every
    // question's state from the review log with its weights on `calendar`
    // (rebuildStates), in one transaction: afterwards the memory holds both
    // or, on failure, neither.
    exam::Status adoptWeights(const FittedWeights& fitted, const base::Calendar& calendar);
    // Puts the default weights back in force, removing those fitted, and
    // rebuilds every question's state with them, in one transaction.
    exam::Status useDefaultWeights(const base::Calendar& calendar);

    // The tables kept beside the questions' (ExamDates.h, KeptForecasts.h)
    // share the store's connection: empty while no file is open.
    const QString& databaseConnection() const { return connection_; }
    // Why nothing can be written now, if nothing can.
    std::optional<exam::Status> refusesWrites() const;

    // Called inside record's transaction after each batch of rows is written,
    // with the number written so far: the crash tests end the process there.
    void setWriteProbe(std::function<void(qsizetype written)> probe) {
        writeProbe_ = std::move(probe);
    }

  private:
    exam::Status openConnection(bool readOnly, bool mayCreate);
    exam::Status checkSchema(bool mayWrite);
    // Rebuilds every state with `weights` and keeps them by `keepWeights`, in
    // one transaction.
    exam::Status putInForce(
        const Weights& weights, const base::Calendar& calendar,
        const std::function<std::optional<QString>(const QSqlDatabase&)>& keepWeights);
    exam::Status failure(const exam::TranslatedText& what, const QString& reason) const;
    void close();

    QString path_;
    QString connection_;  // empty while no connection exists
    bool opened_ = false;
    bool readOnly_ = false;
    bool hasTable_ = false;            // false for an empty memory not yet created
    qint32 version_ = kSchemaVersion;  // of the file open
    std::function<void(qsizetype)> writeProbe_;
};

// The memory of each question of an exam, indexed as `keys`: empty for a
// question never asked. This is what the Practice draw and the statistics take.
std::vector<std::optional<QuestionMemory>> perQuestion(const std::vector<Key>& keys,
                                                       const Recall& recalled);

}  // namespace memory
