// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/ForecastWorker.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>
#include <optional>
#include <utility>

namespace workspace {

struct ForecastWorker::Worker {
    explicit Worker(ForecastWork w) : work(std::move(w)) {}

    const ForecastWork work;

    QMutex mutex;
    QWaitCondition wake;      // a forecast was handed in, or the work ends
    QWaitCondition finished;  // a forecast is worked out
    // The forecast waiting for the thread, with its round; a newer one takes
    // its place.
    std::optional<std::pair<quint64, ForecastRequest>> waiting;
    bool busy = false;
    bool stopping = false;
    std::unique_ptr<QThread> thread;
};

ForecastWorker::ForecastWorker(ForecastWork work, QObject* parent)
    : QObject(parent), worker_(std::make_unique<Worker>(std::move(work))) {}

ForecastWorker::~ForecastWorker() {
    stop();
    if (worker_->thread) worker_->thread->wait();
}

void ForecastWorker::ask(ForecastRequest request) {
    if (stopped_) return;
    const quint64 round = ++round_;
    Worker& w = *worker_;
    if (w.work.isQuick(request)) {
        {
            // Whatever waits has been overtaken.
            const QMutexLocker lock(&w.mutex);
            w.waiting.reset();
        }
        emit forecastReady(w.work.statusOf(request));
        return;
    }
    const QMutexLocker lock(&w.mutex);
    w.waiting.emplace(round, std::move(request));
    if (!w.thread) {
        // The thread reports through this object's queue, so a report never
        // outlives the worker: its end waits for the thread first.
        w.thread.reset(QThread::create([this, &w] {
            for (;;) {
                std::optional<std::pair<quint64, ForecastRequest>> taken;
                {
                    QMutexLocker threadLock(&w.mutex);
                    while (!w.waiting && !w.stopping) w.wake.wait(&w.mutex);
                    if (w.stopping) break;
                    taken = std::move(w.waiting);
                    w.waiting.reset();
                    w.busy = true;
                }
                const auto& next = *taken;
                const QString status = w.work.statusOf(next.second);
                QMetaObject::invokeMethod(
                    this, [this, round = next.first, status] { report(round, status); },
                    Qt::QueuedConnection);
                const QMutexLocker threadLock(&w.mutex);
                w.busy = false;
                w.finished.wakeAll();
            }
        }));
        w.thread->start(QThread::LowPriority);
    }
    w.wake.wakeAll();
}

void ForecastWorker::clear() {
    ++round_;
    const QMutexLocker lock(&worker_->mutex);
    worker_->waiting.reset();
}

void ForecastWorker::stop() {
    stopped_ = true;
    ++round_;
    const QMutexLocker lock(&worker_->mutex);
    worker_->waiting.reset();
    worker_->stopping = true;
    worker_->wake.wakeAll();
}

void ForecastWorker::flush() {
    QMutexLocker lock(&worker_->mutex);
    while (worker_->waiting || worker_->busy) worker_->finished.wait(&worker_->mutex);
}

void ForecastWorker::report(quint64 round, const QString& status) {
    if (round == round_) emit forecastReady(status);
}

}  // namespace workspace
