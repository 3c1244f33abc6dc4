// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include "core/forecast/Calibration.h"

class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QTableWidget;

// How well the forecasts of single questions came true: the statistics
// window's reliability table and plot, with the Brier score, log loss and skill
// below. Until there are enough predictions it shows only how many there are.
class CalibrationPanel : public QWidget {
    Q_OBJECT
  public:
    explicit CalibrationPanel(QWidget* parent = nullptr);

    // Shows `reliability`, or withholds it while it holds fewer than
    // forecast::kReliabilityMinimum predictions.
    void showReliability(const forecast::Reliability& reliability);

    QTableWidget* binTable() const { return table_; }
    QScatterSeries* observedSeries() const { return observed_; }
    QLabel* scoresLabel() const { return scores_; }
    QLabel* withheldLabel() const { return withheld_; }

  private:
    QLabel* withheld_ = nullptr;
    QTableWidget* table_ = nullptr;
    QChartView* plot_ = nullptr;
    QScatterSeries* observed_ = nullptr;
    QLineSeries* diagonal_ = nullptr;
    QLabel* scores_ = nullptr;
};
