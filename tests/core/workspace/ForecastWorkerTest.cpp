// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <memory>

#include "Schedulers.h"
#include "core/workspace/ForecastWorker.h"

namespace {

using workspace::ForecastRequest;
using workspace::ForecastWorker;

ForecastRequest Request(const char* name) {
    ForecastRequest request(UtcScheduler());
    request.examName = QString::fromLatin1(name);
    return request;
}

// Forecasts the test holds up: one for an exam named "quick..." is worked out
// at once; any other on the worker's thread, where it waits until the test lets
// it go. Its status is the exam's name.
class ForecastWorkerTest : public ::testing::Test {
  protected:
    workspace::ForecastWork HeldWork() {
        return {.isQuick =
                    [](const ForecastRequest& r) {
                        return r.examName.startsWith(QStringLiteral("quick"));
                    },
                .statusOf =
                    [this](const ForecastRequest& r) {
                        if (r.examName.startsWith(QStringLiteral("quick"))) return r.examName;
                        {
                            const QMutexLocker lock(&mutex_);
                            workedOut_.append(r.examName);
                            if (QThread::currentThread() == mainThread_) onMainThread_ = true;
                        }
                        started_.release();
                        gate_.acquire();
                        return r.examName;
                    }};
    }

    std::unique_ptr<ForecastWorker> MakeWorker() {
        auto worker = std::make_unique<ForecastWorker>(HeldWork());
        QObject::connect(worker.get(), &ForecastWorker::forecastReady,
                         [this](const QString& status) { reported_.append(status); });
        return worker;
    }

    // Lets `count` held forecasts end, waits until the worker has none left and
    // delivers what it reported.
    void Finish(ForecastWorker& worker, int count) {
        gate_.release(count);
        worker.flush();
        QCoreApplication::sendPostedEvents();
    }

    QStringList WorkedOut() {
        const QMutexLocker lock(&mutex_);
        return workedOut_;
    }
    bool WorkedOnMainThread() {
        const QMutexLocker lock(&mutex_);
        return onMainThread_;
    }

    QSemaphore started_;  // a held forecast has begun
    QSemaphore gate_;     // lets one held forecast end
    QStringList reported_;
    QThread* const mainThread_ = QThread::currentThread();
    QMutex mutex_;  // guards what the worker's thread writes
    QStringList workedOut_;
    bool onMainThread_ = false;
};

// While one forecast is worked out, the next waits, and a newer one takes its
// place without ever being worked out; only the last asked for is shown, on
// the thread that asked.
TEST_F(ForecastWorkerTest, OnlyTheForecastAskedForLastIsShown) {
    const std::unique_ptr<ForecastWorker> worker = MakeWorker();
    worker->ask(Request("first"));
    started_.acquire();
    worker->ask(Request("second"));
    worker->ask(Request("third"));
    EXPECT_TRUE(reported_.isEmpty());
    Finish(*worker, 2);
    EXPECT_EQ(reported_, QStringList{QStringLiteral("third")});
    EXPECT_EQ(WorkedOut(), (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
    EXPECT_FALSE(WorkedOnMainThread());
}

// A quick forecast is shown at once, and asking for none shows nothing: either
// way the forecast in hand is never shown, and the worker takes the next.
TEST_F(ForecastWorkerTest, AQuickForecastOrNoneOvertakesTheOneInHand) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "none");
        reported_.clear();
        const std::unique_ptr<ForecastWorker> worker = MakeWorker();
        worker->ask(Request("slow"));
        started_.acquire();
        if (quick) {
            worker->ask(Request("quick"));
        } else {
            worker->clear();
        }
        const QStringList atOnce = quick ? QStringList{QStringLiteral("quick")} : QStringList();
        EXPECT_EQ(reported_, atOnce);
        Finish(*worker, 1);
        EXPECT_EQ(reported_, atOnce);

        worker->ask(Request("later"));
        Finish(*worker, 1);
        EXPECT_EQ(reported_, atOnce + QStringList{QStringLiteral("later")});
    }
}

// The end drops the forecast waiting, never working it out, and lets the one
// in hand end without showing it.
TEST_F(ForecastWorkerTest, TheEndDropsWhatWaitsAndShowsNothingMore) {
    {
        const std::unique_ptr<ForecastWorker> worker = MakeWorker();
        worker->ask(Request("in hand"));
        started_.acquire();
        worker->ask(Request("waiting"));
        worker->stop();
        worker->ask(Request("after"));
        // Enough to let the one waiting end too, were it worked out.
        gate_.release(2);
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(WorkedOut(), QStringList{QStringLiteral("in hand")});
    EXPECT_TRUE(reported_.isEmpty());
}

}  // namespace
