// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <stdexcept>
#include <string>

#include "Controls.h"
#include "results/ProgressWindow.h"

// A line of the progress chart by its object name ("scoreSeries",
// "passSeries"). The chart lives in its view's scene rather than among the
// window's children, so the search starts from the view.
inline QLineSeries* Series(const ProgressWindow& w, const QString& name) {
    for (QAbstractSeries* s :
         Control<QChartView>(w, QStringLiteral("chartView"))->chart()->series()) {
        if (s->objectName() == name) {
            if (auto* line = qobject_cast<QLineSeries*>(s)) return line;
        }
    }
    throw std::runtime_error("no line series named " + name.toStdString() + " in the chart");
}
