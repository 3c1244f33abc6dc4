// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "Controls.h"
#include "results/ProgressWindow.h"

inline QChart* ChartOf(const ProgressWindow& w) {
    return Control<QChartView>(w, QStringLiteral("chartView"))->chart();
}

// A line of the progress chart by its object name ("passSeries",
// "scoreSeries_0"). The chart lives in its view's scene rather than among the
// window's children, so the search starts from the view.
inline QLineSeries* Series(const ProgressWindow& w, const QString& name) {
    for (QAbstractSeries* s : ChartOf(w)->series()) {
        if (s->objectName() == name) {
            if (auto* line = qobject_cast<QLineSeries*>(s)) return line;
        }
    }
    throw std::runtime_error("no line series named " + name.toStdString() + " in the chart");
}

// The score lines, one per name shown, in the legend's order.
inline QList<QLineSeries*> ScoreLines(const ProgressWindow& w) {
    QList<QLineSeries*> out;
    for (QAbstractSeries* s : ChartOf(w)->series()) {
        if (s->objectName().startsWith(QStringLiteral("scoreSeries_"))) {
            out.append(qobject_cast<QLineSeries*>(s));
        }
    }
    std::sort(out.begin(), out.end(), [](QLineSeries* a, QLineSeries* b) {
        return a->objectName().mid(12).toInt() < b->objectName().mid(12).toInt();
    });
    return out;
}

// The labels the chart draws under its plot (the x-axis), left to right, as
// they read on screen. The window must have been shown and laid out.
inline QStringList BottomAxisLabels(const ProgressWindow& w) {
    QChart* chart = ChartOf(w);
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<QGraphicsTextItem*> below;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (!t || !t->isVisible() || t->toPlainText().isEmpty()) continue;
        const QRectF r = t->sceneBoundingRect();
        // Just under the plot: the axis title and the legend come lower.
        if (r.top() >= plot.bottom() && r.top() < plot.bottom() + r.height() &&
            r.center().x() >= plot.left() - r.width() &&
            r.center().x() <= plot.right() + r.width()) {
            below.append(t);
        }
    }
    std::sort(below.begin(), below.end(), [](QGraphicsTextItem* a, QGraphicsTextItem* b) {
        return a->sceneBoundingRect().left() < b->sceneBoundingRect().left();
    });
    QStringList labels;
    for (QGraphicsTextItem* t : below) labels << t->toPlainText();
    return labels;
}
