// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/Session.h"

#include "core/exam/Exam.h"
#include "core/memory/ExamDates.h"
#include "core/memory/RunOutcomes.h"

namespace memory {

Session::Session(QString path, const base::Calendar& calendar)
    : store_(std::move(path)), scheduler_(calendar) {}

// The cache is rebuilt when the revision differs or when the question count differs from the
// cached keys. For example, on the first call with 12 questions, keys_ holds 0 keys and is rebuilt
// even if the revision matches the initial 0.
const std::vector<Key>& Session::keysOf(const exam::Exam& exam) {
    if (keysRevision_ != exam.revision || keys_.size() != exam.questions.size()) {
        keys_ = memory::keysOf(exam, guesses_);
        keysRevision_ = exam.revision;
    }
    return keys_;
}

const std::vector<double>& Session::guessesOf(const exam::Exam& exam) {
    // keysOf is called only for its side effect: guesses_ is passed to the same computation as the
    // keys, so this brings it up to date for this exam.
    keysOf(exam);
    return guesses_;
}

// Opening again after a failure lets a memory the user has since repaired or
// moved away come back within the session.
exam::Status Session::opened() {
    // An open store is reused as it is; only a closed one is opened again, so each call retries
    // after an earlier failure.
    if (store_.isOpen()) return {};
    return store_.open(Store::Access::ReadWrite);
}

exam::Status Session::noted(exam::Status status) {
    // Only the first failure's message is kept; later ones are still returned to the caller. The
    // status passes through unchanged, so every method can return noted(...) directly.
    if (!status.ok() && failure_.isEmpty()) failure_ = status.message();
    return status;
}

exam::Status Session::record(const run::ExamRun& run, const run::ExamRun::Score& score, qint64 atMs,
                             run::RunKind kind, const QString& keptRunOf,
                             const std::optional<KeptScore>& kept) {
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    // No guess bases are passed, so every outcome recorded here carries none. The store applies
    // scheduler_ to each review.
    return noted(store_.record(outcomesOf(run, score, keysOf(run.exam())), atMs, scheduler_, kind,
                               keptRunOf, kept));
}

exam::Status Session::recall(const exam::Exam& exam,
                             std::vector<std::optional<QuestionMemory>>& perQuestion) {
    // The output is reset before anything can fail, so a failed open or read still leaves one
    // empty entry per question.
    perQuestion.assign(exam.questions.size(), std::nullopt);
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    std::vector<std::optional<QuestionMemory>> read;
    // Results are read into a local and moved out only on success, so a failed read never replaces
    // the empties with partial data.
    if (const exam::Status s = store_.recall(keysOf(exam), read); !s.ok()) return noted(s);
    perQuestion = std::move(read);
    return {};
}

exam::Status Session::forget(const exam::Exam& exam) {
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(store_.forget(keysOf(exam)));
}

exam::Status Session::examDate(const QString& examName, std::optional<QDate>& date) {
    // Each output is given its empty or default value first, so on failure the caller reads no
    // date, the default time, no id or an empty list.
    date.reset();
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::examDate(store_, examName, date));
}

exam::Status Session::examTime(const QString& examName, QTime& time) {
    time = defaultExamTime();
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::examTime(store_, examName, time));
}

exam::Status Session::setExamDate(const QString& examName, const std::optional<QDate>& date,
                                  const QTime& time) {
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::setExamDate(store_, examName, date, time));
}

exam::Status Session::keepForecast(const QString& examName, const KeptForecast& forecast,
                                   const std::vector<KeptPrediction>& predictions, qint64& id) {
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::keepForecast(store_, examName, forecast, predictions, id));
}

exam::Status Session::unscoredForecast(const QString& examName, qint64 startedMs,
                                       std::optional<qint64>& id) {
    id.reset();
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::unscoredForecast(store_, examName, startedMs, id));
}

exam::Status Session::eachScoredPrediction(
    const QString& examName, const std::function<void(const ScoredPrediction&)>& each) {
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::eachScoredPrediction(store_, examName, each));
}

exam::Status Session::scoredPredictions(const QString& examName,
                                        std::vector<ScoredPrediction>& scored) {
    scored.clear();
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::scoredPredictions(store_, examName, scored));
}

exam::Status Session::keptForecasts(const QString& examName, std::vector<KeptForecast>& kept) {
    kept.clear();
    if (const exam::Status s = opened(); !s.ok()) return noted(s);
    return noted(memory::keptForecasts(store_, examName, kept));
}

std::optional<QString> Session::takeFailureMessage() {
    // Once taken, nothing more is offered: noted never overwrites failure_, so later failures in
    // the session stay silent.
    if (failure_.isEmpty() || failureTaken_) return std::nullopt;
    failureTaken_ = true;
    return failure_;
}

}  // namespace memory
