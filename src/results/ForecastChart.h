// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChartView>
#include <vector>

#include "core/forecast/ForecastDays.h"

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The forecast for each day up to the exam: the expected percent and the pass
// chance in percent, with the pass mark as a line. The statistics window
// shows it beside its table.
class ForecastChart : public QChartView {
    Q_OBJECT
  public:
    explicit ForecastChart(QWidget* parent = nullptr);

    // Shows `days`; none shows an empty chart that says why.
    void showDays(const std::vector<forecast::DayForecast>& days, double passMark);

    QLineSeries* expectedSeries() const { return expected_; }
    QLineSeries* passChanceSeries() const { return passChance_; }
    QLineSeries* passMarkSeries() const { return passMark_; }

  private:
    QLineSeries* expected_ = nullptr;
    QLineSeries* passChance_ = nullptr;
    QLineSeries* passMark_ = nullptr;
    QDateTimeAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
};
