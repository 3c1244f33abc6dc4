// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/base/Calendar.h"
#include "core/exam/Status.h"
#include "core/memory/FitMemory.h"

namespace workspace {

// What the kill tests hook into: called once per step of a fit, and as
// adoption writes the states.
struct FitWork {
    std::function<void()> onStep = {};
    std::function<void(qsizetype)> writeProbe = {};
};

// How one task of the fit worker ended.
struct FitDone {
    enum class Task {
        Automatic,    // the check after a run is recorded
        FitNow,       // the student asked for a fit
        UseDefaults,  // the student put the default weights back
    };
    Task task = Task::Automatic;
    exam::Status status;
    // What the fit did (for a fit only).
    memory::FitReport report;
    // Whether other weights are in force now: the memory's session reads them
    // again, and forecasts are asked for again.
    bool isWeightsChanged = false;
};

// Fits the memory's weights to the review log on a thread of its own, its own
// connection to the memory opened there, one task at a time and never holding
// the program up. Tasks wait their turn in the order handed in; a check
// asked for while another waits is dropped, and one of the student's asks
// cancels an automatic fit under way. Each task's end is reported on the
// thread that asked.
//
// The worker's end cancels the fit in hand and waits for it: the fit stops at
// its next step, and its weights are abandoned, the old ones staying in force.
// Only a write already begun is finished, and that is one transaction.
class FitWorker : public QObject {
    Q_OBJECT
  public:
    explicit FitWorker(QString memoryPath,
                       const base::Calendar& calendar = base::Calendar::system(), FitWork work = {},
                       QObject* parent = nullptr);
    ~FitWorker() override;
    FitWorker(const FitWorker&) = delete;
    FitWorker& operator=(const FitWorker&) = delete;

    // After a run is recorded at `nowMs`: fits when the log has grown enough
    // since the last fit (memory::isFitDue).
    void checkSchedule(qint64 nowMs);
    // Fits now, whatever the schedule, and starts the automatic fit again.
    void fitNow(qint64 nowMs);
    // Puts the default weights back in force and stops the automatic fit
    // until the next Fit now.
    void useDefaultWeights();

    // Whether a task is under way or waiting.
    bool isBusy() const;
    // Ends the work: what waits is dropped, the fit in hand cancelled, and
    // nothing more is reported. Returns at once.
    void stop();
    // Returns once every task handed in is done; their reports are on their
    // way to the thread that asked.
    void flush();

  signals:
    void taskDone(const workspace::FitDone& done);

  private:
    struct Worker;
    void hand(FitDone::Task task, qint64 nowMs);

    std::unique_ptr<Worker> worker_;
};

}  // namespace workspace
