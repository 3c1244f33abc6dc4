// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <vector>

#include "core/history/HistoryProgress.h"
#include "core/history/HistoryRecord.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QPoint;
class QPushButton;
class QValueAxis;

namespace exam {
struct ExamHeader;
}

// A line chart of the score in percent of each attempt in the history, with a
// line at the exam's pass mark. Each name has a line of its own, in a colour of
// its own, through its attempts in the order of the file; the name filter
// shows everyone's lines or one person's.
class ProgressWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Charts the attempts against the exam's pass mark; `records` are the
    // history viewer's, oldest first. The opener calls it before the show.
    void load(const exam::ExamHeader& exam, std::vector<history::HistoryRecord> records);

    void filterByName();
    // The tip of the attempt whose point is nearest `at`, a place in the chart
    // view's viewport, within 12 pixels (at 1.0 scale); empty when no point is
    // that near.
    QString tipAt(const QPoint& at) const;
    // Shows that tip, or hides the tip when there is none.
    void showTipAt(const QPoint& at);

    // The tooltip of attempt `attempt` (from 0) on the line at `line` (from 0,
    // in the legend's order): its date and time, the name and the score.
    QString pointTip(int line, int attempt) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // One name's attempts and the line that shows them. A point's x is the
    // attempt's number; a long history keeps the points that shape the line
    // (history::PlotIndices).
    struct Line {
        QString name;
        std::vector<history::ProgressPoint> points;
        QLineSeries* series = nullptr;
    };

    void showSeries();
    void clearLines();

    QLabel* nameLabel = nullptr;
    QComboBox* nameCombo = nullptr;
    QChartView* chartView = nullptr;
    QPushButton* closeButton = nullptr;
    QChart* chart = nullptr;
    QLineSeries* passSeries = nullptr;  // the pass mark across the chart

    std::vector<history::HistoryRecord> records_;
    std::vector<Line> lines_;
    double passMark_ = 0;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
};
