// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>
#include <functional>

#include "core/base/Calendar.h"
#include "core/exam/Status.h"
#include "core/memory/Fsrs.h"
#include "core/memory/fit/FitWeights.h"

// Fitting the memory's weights to the student's review log and putting them in
// force when they forecast better (fit/FitWeights.h), as `quandrel fit` and
// the program's own fit in the background do it.
//
// The automatic fit keeps its schedule beside the questions (table
// fit_schedule, made when first written): the reviews in the log at the last
// fit, adopted or not, and whether the student has stopped it by putting the
// default weights back in force.
namespace memory {

class Store;

struct FitSchedule {
    qint32 reviewsAtLastFit = 0;
    bool isAutomatic = true;

    friend bool operator==(const FitSchedule&, const FitSchedule&) = default;
};

// The schedule kept in the memory: the one above while none is. `schedule` is
// replaced only on success.
exam::Status fitSchedule(const Store& store, FitSchedule& schedule);
exam::Status setFitSchedule(Store& store, const FitSchedule& schedule);

// The reviews in the log. `count` is replaced only on success.
exam::Status reviewCount(const Store& store, qint32& count);

// The automatic fit runs once the log could hold ten questions answered on
// two days each (fit::kFewestQuestionsToJudge): the fit is judged by
// cross-validation over every question, so it may come into force as soon as
// it forecasts better beyond chance, however short the log. A log with too few
// answers to judge costs only its reading.
inline constexpr qint32 kFewestReviewsToFit = 2 * fit::kFewestQuestionsToJudge;
// The growth of the log since the last fit that makes a new one worth its
// time: a fifth more reviews, or this many.
inline constexpr qint32 kReviewsForRefit = 200;

// Whether the automatic fit should run over a log of `reviews` reviews.
bool isFitDue(qint32 reviews, const FitSchedule& schedule);

struct FitRequest {
    QString memoryPath;
    base::Calendar calendar = base::Calendar::system();
    // When the fit is made, as kept with the weights adopted.
    qint64 nowMs = 0;
    // Fit and evaluate, but write nothing.
    bool isDryRun = false;
    // Fit only when isFitDue says so, and note the fit in the schedule.
    bool isAutomatic = false;
    // Note the fit in the schedule, and start the automatic fit again: the
    // student asked for it. Ignored on a dry run.
    bool notesFit = false;
    // Asked once per step of the fit; true abandons it with nothing written.
    fit::IsCancelled isCancelled = {};
    // Called as adoption writes the states (Store::setWriteProbe): the kill
    // tests end the process there.
    std::function<void(qsizetype)> writeProbe = {};
};

struct FitReport {
    enum class End {
        NotDue,     // the automatic fit had nothing to do
        Cancelled,  // abandoned: nothing written
        Kept,       // too few to judge, or no better: the weights in force stay
        Adopted,    // the fitted weights forecast better: in force unless a dry run
    };
    End end = End::NotDue;
    qint32 reviews = 0;  // in the log fitted
    fit::FitResult result;
    // Whether the fit had enough items to be judged: the log losses mean
    // nothing otherwise.
    bool isEvaluated = false;
    // The weights in force once done.
    Weights inForce;
};

// Reads the review log and the weights in force at `request.memoryPath` (a
// missing memory is an empty one, and is not made), fits, and, when the fit is
// adopted and this is no dry run, puts the weights in force with every state
// rebuilt (Store::adoptWeights). The memory is opened for writing only to
// write. `report` is filled even on failure, as far as the fit went.
exam::Status fitMemory(const FitRequest& request, FitReport& report);

// Why a fit ended as it did, in a few words ("not better: log loss 0.51
// against 0.50"), the numbers written in `numbers`; empty for a fit that was
// not due or was cancelled.
QString reasonOf(const FitReport& report, const QLocale& numbers);

}  // namespace memory
