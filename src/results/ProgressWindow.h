// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <vector>

#include "core/HistoryProgress.h"
#include "core/HistoryRecord.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPointF;
class QPushButton;
class QValueAxis;

struct ExamHeader;

// A line chart of the score in percent of each attempt in the history, in
// the order of the file, with a line at the exam's pass mark. The name filter
// shows everyone's attempts or one person's.
class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Charts the attempts against the exam's pass mark; `records` are the
    // history viewer's, oldest first. The opener calls it before the show.
    void load(const ExamHeader& exam, std::vector<HistoryRecord> records);

    void filterByName();
    void showPointTip(const QPointF& point, bool state);

    // The tooltip of the attempt at `index` in scoreSeries: its date and time,
    // the name and the score.
    QString pointTip(int index) const;

  private:
    void showSeries();

    QLabel* nameLabel = nullptr;
    QComboBox* nameCombo = nullptr;
    QChartView* chartView = nullptr;
    QPushButton* closeButton = nullptr;
    QChart* chart = nullptr;
    // A point per attempt: x the attempt's number, y its percent. A long
    // history keeps the points that shape the line (history::PlotIndices).
    QLineSeries* scoreSeries = nullptr;
    QLineSeries* passSeries = nullptr;  // the pass mark across the chart

    std::vector<HistoryRecord> records_;
    std::vector<history::ProgressPoint> shown_;
    double passMark_ = 0;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
};
