// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/FitWorker.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <utility>

#include "core/memory/MemoryStore.h"

namespace workspace {
namespace {

struct Task {
    FitDone::Task task = FitDone::Task::Automatic;
    qint64 nowMs = 0;
};

}  // namespace

// State shared by the caller's thread and the worker thread: the const fields are set before the
// thread starts and read without the lock, and every other field except `cancelled` is read or
// changed only under `mutex`.
struct FitWorker::Worker {
    Worker(QString path, const base::Calendar& c, FitWork w)
        : memoryPath(std::move(path)), calendar(c), work(std::move(w)) {}

    const QString memoryPath;
    const base::Calendar calendar;
    const FitWork work;

    mutable QMutex mutex;
    QWaitCondition wake;      // a task was handed in, or the work ends
    QWaitCondition finished;  // a task is done
    std::deque<Task> waiting;
    std::optional<FitDone::Task> running;
    bool stopping = false;
    // Atomic because the fit polls it through `isCancelled` while the mutex is not held.
    std::atomic<bool> cancelled = false;  // the task in hand is to end
    std::unique_ptr<QThread> thread;

    // Runs on the worker thread with the mutex released, opening its own connection to the memory
    // for each task.
    FitDone run(const Task& task) {
        FitDone done;
        done.task = task.task;
        // Each step runs only if every earlier one succeeded, and the weights count as changed
        // only when all of them did.
        if (task.task == FitDone::Task::UseDefaults) {
            memory::Store store(memoryPath);
            if (work.writeProbe) store.setWriteProbe(work.writeProbe);
            done.status = store.open(memory::Store::Access::ReadWrite);
            // The automatic fit stops first: ended between the two, the
            // program leaves the fitted weights in force, not fitted again.
            memory::FitSchedule schedule;
            if (done.status.ok()) done.status = memory::fitSchedule(store, schedule);
            // A schedule already off is not written again.
            if (done.status.ok() && schedule.isAutomatic) {
                schedule.isAutomatic = false;
                done.status = memory::setFitSchedule(store, schedule);
            }
            if (done.status.ok()) done.status = store.useDefaultWeights(calendar);
            done.isWeightsChanged = done.status.ok();
            return done;
        }
        const memory::FitRequest request{.memoryPath = memoryPath,
                                         .calendar = calendar,
                                         .nowMs = task.nowMs,
                                         .isAutomatic = task.task == FitDone::Task::Automatic,
                                         .notesFit = true,
                                         .isCancelled =
                                             [this] {
                                                 // The hook runs each time the fit asks whether to
                                                 // stop, so a test can end the fit at any of its
                                                 // steps.
                                                 if (work.onStep) work.onStep();
                                                 return cancelled.load();
                                             },
                                         .writeProbe = work.writeProbe};
        done.status = memory::fitMemory(request, done.report);
        // A fit that ends any way other than adopting its weights leaves the old ones in force.
        done.isWeightsChanged =
            done.status.ok() && done.report.end == memory::FitReport::End::Adopted;
        return done;
    }
};

FitWorker::FitWorker(QString memoryPath, const base::Calendar& calendar, FitWork work,
                     QObject* parent)
    : QObject(parent),
      worker_(std::make_unique<Worker>(std::move(memoryPath), calendar, std::move(work))) {}

// The thread's loop ends on `stopping`, so this waits at most for the task in hand; a fit ends at
// its next step, but putting the defaults back never polls `cancelled` and runs to its end.
FitWorker::~FitWorker() {
    stop();
    if (worker_->thread) worker_->thread->wait();
}

void FitWorker::checkSchedule(qint64 nowMs) { hand(FitDone::Task::Automatic, nowMs); }

void FitWorker::fitNow(qint64 nowMs) { hand(FitDone::Task::FitNow, nowMs); }

void FitWorker::useDefaultWeights() { hand(FitDone::Task::UseDefaults, 0); }

void FitWorker::hand(FitDone::Task task, qint64 nowMs) {
    Worker& w = *worker_;
    const QMutexLocker lock(&w.mutex);
    if (w.stopping) return;
    if (task == FitDone::Task::Automatic) {
        // A check waiting, or any other task, will see the log as it is then.
        if (!w.waiting.empty() || w.running == FitDone::Task::Automatic) return;
    } else if (w.running == FitDone::Task::Automatic) {
        // The running check stops at its next step; if its report then ends as cancelled, nothing
        // of it is reported.
        w.cancelled = true;
    }
    w.waiting.push_back({task, nowMs});
    // The thread starts with the first task and lives until `stop`.
    if (!w.thread) {
        // The thread reports through this object's queue, so a report never
        // outlives the worker: its end waits for the thread first.
        w.thread.reset(QThread::create([this, &w] {
            for (;;) {
                Task next;
                {
                    QMutexLocker threadLock(&w.mutex);
                    while (w.waiting.empty() && !w.stopping) w.wake.wait(&w.mutex);
                    if (w.stopping) break;
                    next = w.waiting.front();
                    w.waiting.pop_front();
                    w.running = next.task;
                    // Reset for each task, so a cancel meant for the check before cannot end this
                    // one.
                    w.cancelled = false;
                }
                // Run outside the lock, so `hand`, `isBusy` and `stop` never wait for a fit.
                const FitDone done = w.run(next);
                const QMutexLocker threadLock(&w.mutex);
                w.running.reset();
                // A cancelled fit is abandoned: nothing of it is told.
                if (!w.stopping && done.report.end != memory::FitReport::End::Cancelled) {
                    // Queued onto this object's thread, with `done` captured by value for the
                    // signal.
                    QMetaObject::invokeMethod(
                        this, [this, done] { emit taskDone(done); }, Qt::QueuedConnection);
                }
                // Wakes `flush` only after `running` is cleared, so it sees the task as done.
                w.finished.wakeAll();
            }
            // Wakes any `flush` still waiting once the loop has ended.
            const QMutexLocker threadLock(&w.mutex);
            w.finished.wakeAll();
        }));
        w.thread->start(QThread::LowPriority);
    }
    w.wake.wakeAll();
}

bool FitWorker::isBusy() const {
    const QMutexLocker lock(&worker_->mutex);
    return worker_->running || !worker_->waiting.empty();
}

// Does not wait for the thread; the destructor does.
void FitWorker::stop() {
    Worker& w = *worker_;
    const QMutexLocker lock(&w.mutex);
    w.stopping = true;
    w.cancelled = true;
    w.waiting.clear();
    w.wake.wakeAll();
}

// Blocks the calling thread; after `stop` only the task in hand is left to finish.
void FitWorker::flush() {
    Worker& w = *worker_;
    QMutexLocker lock(&w.mutex);
    while (!w.waiting.empty() || w.running) w.finished.wait(&w.mutex);
}

}  // namespace workspace
