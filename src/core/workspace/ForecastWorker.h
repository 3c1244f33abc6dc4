// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/workspace/ExamForecast.h"

namespace workspace {

// How a forecast is worked out: the program's own, unless a test needs to hold
// one up.
struct ForecastWork {
    std::function<bool(const ForecastRequest&)> isQuick = isQuickForecast;
    std::function<QString(const ForecastRequest&)> statusOf = forecastStatus;
};

// Works out the main window's forecast without ever holding it up. A quick one
// is worked out at once; a larger one on a thread of its own, one at a time: a
// forecast asked for while another is being worked out waits, and a newer one
// takes its place. Only the forecast asked for last is reported, on the thread
// that asked; one that something newer has overtaken is dropped.
//
// The worker's end drops what waits and then waits for the forecast in hand,
// at most one, so closing the program waits no longer than one forecast takes.
class ForecastWorker : public QObject {
    Q_OBJECT
  public:
    explicit ForecastWorker(ForecastWork work = {}, QObject* parent = nullptr);
    ~ForecastWorker() override;
    ForecastWorker(const ForecastWorker&) = delete;
    ForecastWorker& operator=(const ForecastWorker&) = delete;

    // Asks for the forecast of `request`: a quick one is reported before this
    // returns, a larger one once worked out.
    void ask(ForecastRequest request);
    // Asks for no forecast: nothing asked for before is reported.
    void clear();
    // Ends the work: what waits is dropped and nothing more is reported; the
    // forecast in hand ends on its own. Returns at once.
    void stop();
    // Returns once every forecast handed to the thread is worked out; their
    // reports are on their way to the thread that asked.
    void flush();

  signals:
    // The status bar's text of the forecast asked for last: empty when there
    // is nothing to forecast, or the memory cannot be read.
    void forecastReady(const QString& status);

  private:
    struct Worker;
    // Reports the forecast of `round`, unless a newer one has been asked for.
    void report(quint64 round, const QString& status);

    std::unique_ptr<Worker> worker_;
    quint64 round_ = 0;  // counts every ask and clear
    bool stopped_ = false;
};

}  // namespace workspace
