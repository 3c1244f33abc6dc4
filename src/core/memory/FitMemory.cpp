// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/FitMemory.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

#include "core/memory/MemoryStore.h"
#include "core/memory/SideTables.h"

namespace memory {
namespace {

// Gives the texts below a translation context of their own through Q_DECLARE_TR_FUNCTIONS; the
// class has no other use.
class FitMemory {
    Q_DECLARE_TR_FUNCTIONS(FitMemory)
};

const QString kScheduleTable = QStringLiteral("fit_schedule");

// One training review per logged review, in log order, each carrying the calendar day of its
// answer and its chance of being guessed right.
std::vector<fit::TrainingReview> trainingOf(const std::vector<Review>& log,
                                            const base::Calendar& calendar) {
    std::vector<fit::TrainingReview> reviews;
    reviews.reserve(log.size());
    for (const Review& r : log) {
        reviews.push_back({r.key, r.atMs, calendar.dayOf(r.atMs), r.right, guessChanceOf(r)});
    }
    return reviews;
}

}  // namespace

// A memory with no database or no fit_schedule table reads as the default FitSchedule, and so does
// a table without row 1. `schedule` is assigned only once every read has succeeded.
exam::Status fitSchedule(const Store& store, FitSchedule& schedule) {
    FitSchedule found;
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (db.isValid()) {
        if (const auto error = side::hasTable(db, kScheduleTable, exists)) {
            return side::readFailure(store, *error);
        }
    }
    if (exists) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral(
                "SELECT reviews_at_last_fit, automatic FROM fit_schedule WHERE id = 1"))) {
            return side::readFailure(store, side::reasonOf(q));
        }
        if (q.next()) {
            found.reviewsAtLastFit = q.value(0).toInt();
            found.isAutomatic = q.value(1).toInt() != 0;
        }
    }
    schedule = found;
    return {};
}

// The table is made on first write. CHECK (id = 1) allows a single row, and INSERT OR REPLACE
// overwrites it, so the table never holds more than one schedule.
exam::Status setFitSchedule(Store& store, const FitSchedule& schedule) {
    return side::write(store,
                       QStringLiteral("CREATE TABLE IF NOT EXISTS fit_schedule ("
                                      " id INTEGER PRIMARY KEY CHECK (id = 1),"
                                      " reviews_at_last_fit INTEGER NOT NULL,"
                                      " automatic INTEGER NOT NULL)"),
                       [&schedule](const QSqlDatabase& db) -> std::optional<QString> {
                           QSqlQuery q(db);
                           q.prepare(QStringLiteral(
                               "INSERT OR REPLACE INTO fit_schedule"
                               " (id, reviews_at_last_fit, automatic) VALUES (1, ?, ?)"));
                           q.addBindValue(schedule.reviewsAtLastFit);
                           q.addBindValue(schedule.isAutomatic ? 1 : 0);
                           if (!q.exec()) return side::reasonOf(q);
                           return std::nullopt;
                       });
}

// A memory with no review table counts 0. Once the table exists, the count query must return a
// row; otherwise the read fails.
exam::Status reviewCount(const Store& store, qint32& count) {
    const QSqlDatabase db = side::databaseOf(store);
    bool exists = false;
    if (db.isValid()) {
        if (const auto error = side::hasTable(db, QStringLiteral("review"), exists)) {
            return side::readFailure(store, *error);
        }
    }
    qint32 found = 0;
    if (exists) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM review")) || !q.next()) {
            return side::readFailure(store, side::reasonOf(q));
        }
        found = q.value(0).toInt();
    }
    count = found;
    return {};
}

// Example: last fit at 1000 reviews. At 1150 the growth of 150 is under 200, and 5·150 = 750 is
// under 1000, so the fit is not due; at 1200 it is. With a last fit at 0, any log of at least
// kFewestReviewsToFit reviews is due. The sum is done in qint64 so that 5·grown cannot overflow.
bool isFitDue(qint32 reviews, const FitSchedule& schedule) {
    if (!schedule.isAutomatic || reviews < kFewestReviewsToFit) return false;
    const qint64 grown = static_cast<qint64>(reviews) - schedule.reviewsAtLastFit;
    return grown >= kReviewsForRefit || 5 * grown >= schedule.reviewsAtLastFit;
}

exam::Status fitMemory(const FitRequest& request, FitReport& report) {
    report = FitReport{};
    std::vector<Review> log;
    FitSchedule schedule;
    {
        // This store is read-only and lives only in this block, so the memory is closed for the
        // length of the fit. It is opened again for writing only if there is something to write.
        Store store(request.memoryPath);
        Recall starts;
        exam::Status status = store.open(Store::Access::ReadOnly);
        if (status.ok()) status = fitSchedule(store, schedule);
        if (status.ok() && request.isAutomatic) {
            qint32 reviews = 0;
            status = reviewCount(store, reviews);
            // Returns with end left as NotDue and only the count and the weights in force filled
            // in.
            if (status.ok() && !isFitDue(reviews, schedule)) {
                report.reviews = reviews;
                return store.weightsInForce(report.inForce);
            }
        }
        if (status.ok()) status = store.reviewLog(log, starts);
        if (status.ok()) status = store.weightsInForce(report.inForce);
        if (!status.ok()) return status;
    }
    report.reviews = static_cast<qint32>(log.size());
    const std::vector<fit::TrainingReview> reviews = trainingOf(log, request.calendar);
    // Frees the log before the fit, since the training reviews hold all the fit needs.
    log = {};
    report.result = fit::fitWeights(reviews, report.inForce, request.isCancelled);
    const fit::FitResult& result = report.result;
    if (result.isCancelled) {
        report.end = FitReport::End::Cancelled;
        return {};
    }
    report.isEvaluated = result.verdict != fit::Verdict::TooFew;
    report.end = result.isAdopted ? FitReport::End::Adopted : FitReport::End::Kept;
    if (request.isDryRun) return {};

    // Noting the fit records the count fitted and sets automatic back on. It is written only when
    // that differs from the stored schedule, so a repeated fit over the same log writes nothing.
    const FitSchedule noted{report.reviews, true};
    const bool notes = (request.isAutomatic || request.notesFit) && noted != schedule;
    if (!result.isAdopted && !notes) return {};
    // Once the fit is done, the program may be ending: what is written then
    // is one transaction, whole or not at all.
    if (request.isCancelled && request.isCancelled()) {
        report.end = FitReport::End::Cancelled;
        return {};
    }
    // The write probe must be set before open so that it sees the writes adoption makes.
    Store store(request.memoryPath);
    if (request.writeProbe) store.setWriteProbe(request.writeProbe);
    exam::Status status = store.open(Store::Access::ReadWrite);
    if (status.ok() && result.isAdopted) {
        // Held-out scores are kept only when the fit was evaluated; otherwise they are left empty,
        // as their log losses mean nothing.
        const auto scoreOf = [&report](const fit::Evaluation& e) {
            return report.isEvaluated ? std::optional(HeldOutScore{e.logLoss, e.rmseBins})
                                      : std::nullopt;
        };
        const FittedWeights fitted{.weights = result.weights,
                                   .fittedMs = request.nowMs,
                                   .reviews = report.reviews,
                                   .items = result.items,
                                   .before = scoreOf(result.inForce),
                                   .after = scoreOf(result.fitted)};
        status = store.adoptWeights(fitted, request.calendar);
        // report.inForce changes only once adoption has succeeded, so on failure it still names
        // the weights the memory holds.
        if (status.ok()) report.inForce = result.weights;
    }
    // The schedule after the weights: a program ended between the two only
    // fits once more.
    if (status.ok() && notes) status = setFitSchedule(store, noted);
    return status;
}

// Only Kept and Adopted fits get a reason. TooFew gives the counts, and every other verdict gives
// both log losses to two decimals.
QString reasonOf(const FitReport& report, const QLocale& numbers) {
    if (report.end == FitReport::End::NotDue || report.end == FitReport::End::Cancelled) {
        return {};
    }
    const fit::FitResult& result = report.result;
    if (result.verdict == fit::Verdict::TooFew) {
        return FitMemory::tr("too few answers to judge: %1 answers of %2 questions")
            .arg(numbers.toString(report.reviews), numbers.toString(result.questions));
    }
    const QString after = numbers.toString(result.fitted.logLoss, 'f', 2);
    const QString before = numbers.toString(result.inForce.logLoss, 'f', 2);
    // Better, and TooFew (already handled above), leave the switch and reach the final return.
    switch (result.verdict) {
        case fit::Verdict::NotBetter:
            return FitMemory::tr("not better: log loss %1 against %2").arg(after, before);
        case fit::Verdict::NotClearlyBetter:
            return FitMemory::tr("not clearly better: log loss %1 against %2").arg(after, before);
        case fit::Verdict::TooFew:
        case fit::Verdict::Better:
            break;
    }
    return FitMemory::tr("better: log loss %1 against %2").arg(after, before);
}

}  // namespace memory
