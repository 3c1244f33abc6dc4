// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ForecastChart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

// Milliseconds in one day: pads a single day's range on both sides and turns the span between the
// first and last x back into a count of whole days.
constexpr qreal kDayMs = 86400000.0;
// The most ticks the date axis gets; the tick count at 184 never goes above this.
constexpr int kMostDayTicks = 7;

// Each day is placed at noon local time, in milliseconds since the epoch, so both series, the
// pass-mark line and the axis range share one x scale.
qreal xOf(const QDate& day) {
    return static_cast<qreal>(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch());
}

// The series is parented to the chart, which then owns it; its axes are attached only after the
// constructor has made them.
QLineSeries* lineOf(QChart* chart, const char* name, const QString& title, const QPen& pen) {
    auto* series = new QLineSeries(chart);
    series->setObjectName(QString::fromLatin1(name));
    series->setName(title);
    series->setPen(pen);
    chart->addSeries(series);
    return series;
}

}  // namespace

ForecastChart::ForecastChart(QWidget* parent) : QChartView(parent) {
    QChart* c = chart();
    c->legend()->setAlignment(Qt::AlignBottom);
    c->legend()->setVisible(true);
    expected_ = lineOf(c, "expectedSeries", tr("Expected score (%)"), QPen(Qt::darkBlue, 2));
    passChance_ = lineOf(c, "passChanceSeries", tr("Pass chance (%)"), QPen(Qt::darkGreen, 2));
    QPen markPen(Qt::darkRed);
    markPen.setStyle(Qt::DashLine);
    markPen.setWidth(2);
    // The pass-mark line starts without a name; showDays gives it one that carries the mark's
    // value.
    passMark_ = lineOf(c, "passMarkSeries", {}, markPen);

    axisX_ = new QDateTimeAxis(c);
    axisX_->setFormat(tr("d MMM", "chart date"));
    axisY_ = new QValueAxis(c);
    // Both lines are percents, so the y range stays fixed at 0 to 100 and never follows the data.
    axisY_->setRange(0, 100);
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    axisY_->setTitleText(tr("Percent"));
    c->addAxis(axisX_, Qt::AlignBottom);
    c->addAxis(axisY_, Qt::AlignLeft);
    for (QLineSeries* s : {expected_, passChance_, passMark_}) {
        s->attachAxis(axisX_);
        s->attachAxis(axisY_);
    }
    setAccessibleName(tr("Forecast for each day up to the exam"));
    setRenderHint(QPainter::Antialiasing);
}

void ForecastChart::showDays(const std::vector<forecast::DayForecast>& days, double passMark) {
    QList<QPointF> expected;
    QList<QPointF> chance;
    for (const forecast::DayForecast& d : days) {
        expected.append({xOf(d.day), d.figures.expected});
        // passChance is a fraction, so 0.83 plots as 83.
        chance.append({xOf(d.day), 100.0 * d.figures.passChance});
    }
    expected_->replace(expected);
    passChance_->replace(chance);
    passMark_->setName(tr("Pass mark (%1%)").arg(passMark));
    // With no days, both lines are already empty from the replaces above, and the pass mark is
    // cleared too; the x range keeps its last value.
    if (days.empty()) {
        passMark_->clear();
        chart()->setTitle(tr("No forecast: the question memory cannot be read"));
        return;
    }
    chart()->setTitle(tr("Forecast if you stop practising today"));
    // A line of one point draws nothing: the exam's own day shows as a point.
    const bool isOneDay = days.size() == 1;
    expected_->setPointsVisible(isOneDay);
    passChance_->setPointsVisible(isOneDay);
    qreal first = xOf(days.front().day);
    qreal last = xOf(days.back().day);
    // One day stands in the middle of the day before and the day after.
    if (isOneDay) {
        first -= kDayMs;
        last += kDayMs;
    }
    // For one day D the pass-mark line runs from noon of D-1 to noon of D+1.
    passMark_->replace(QList<QPointF>{{first, passMark}, {last, passMark}});
    axisX_->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first)),
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last)));
    // Ticks at least a day apart, so that no day is named twice.
    const int wholeDays = qRound((last - first) / kDayMs);
    // Ticks are min(days, 6) + 1. One padded day spans 2 days and gets 3 ticks; a 29-day span gets
    // min(29, 6) + 1 = 7.
    axisX_->setTickCount(std::min(wholeDays, kMostDayTicks - 1) + 1);
}
