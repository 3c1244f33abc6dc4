// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/CalibrationPanel.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "widgets/Twips.h"

namespace {

// A fraction as the language writes a percent of it, to one decimal.
QString percentOf(double fraction) {
    // The translation places the percent sign. For example, 0.253 gives "25.3 %" in an English
    // locale and "25,3 %" in a German one.
    return CalibrationPanel::tr("%1 %").arg(QLocale().toString(100.0 * fraction, 'f', 1));
}

// Three decimals in the locale's form, so 0.1875 gives "0.188" or "0,188".
QString decimal(double value) { return QLocale().toString(value, 'f', 3); }

}  // namespace

// The panel stacks a withheld note, the table beside its plot, and the score lines;
// showReliability shows either the note alone or the other three.
CalibrationPanel::CalibrationPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calibrationPanel"));
    withheld_ = new QLabel(this);
    withheld_->setObjectName(QStringLiteral("calibrationWithheldLabel"));
    withheld_->setWordWrap(true);

    // There is one row per bin and four columns. The rows are fixed here, and showReliability only
    // replaces their items.
    table_ = new QTableWidget(forecast::kBins, 4, this);
    table_->setObjectName(QStringLiteral("reliabilityTable"));
    table_->setAccessibleName(tr("Forecasts of single questions against what came true"));
    table_->setHorizontalHeaderLabels(
        {tr("Forecast"), tr("Questions"), tr("Mean forecast"), tr("Right")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows are a little taller than the font so that every bin fits at the window's height.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);

    plot_ = new QChartView(this);
    plot_->setObjectName(QStringLiteral("reliabilityPlot"));
    plot_->setAccessibleName(tr("Reliability of the forecasts"));
    plot_->setRenderHint(QPainter::Antialiasing);
    plot_->setFocusPolicy(Qt::NoFocus);  // a picture of the table beside it
    plot_->setMinimumHeight(twips::px(2700));
    QChart* chart = plot_->chart();
    // Close round the plot, so that the plot keeps its height.
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    diagonal_ = new QLineSeries(chart);
    diagonal_->setName(tr("Forecast came true"));
    QPen dashed(Qt::darkGray);
    dashed.setStyle(Qt::DashLine);
    diagonal_->setPen(dashed);
    // A point on this diagonal means the mean forecast matched the share that came true. Both axes
    // run from 0 to 100 percent.
    diagonal_->append({{0, 0}, {100, 100}});
    observed_ = new QScatterSeries(chart);
    observed_->setObjectName(QStringLiteral("observedSeries"));
    observed_->setName(tr("Right, by forecast"));
    observed_->setMarkerSize(9);
    chart->addSeries(diagonal_);
    chart->addSeries(observed_);
    auto* axisX = new QValueAxis(chart);
    axisX->setRange(0, 100);
    axisX->setLabelFormat(QStringLiteral("%.0f"));
    axisX->setTitleText(tr("Forecast (%)"));
    auto* axisY = new QValueAxis(chart);
    axisY->setRange(0, 100);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    axisY->setTitleText(tr("Right (%)"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // Both series are attached to both axes so they share one scale.
    for (QXYSeries* s : {static_cast<QXYSeries*>(diagonal_), static_cast<QXYSeries*>(observed_)}) {
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }

    scores_ = new QLabel(this);
    scores_->setObjectName(QStringLiteral("calibrationScoresLabel"));
    // Plain text, so a score line is never taken for markup.
    scores_->setTextFormat(Qt::PlainText);
    scores_->setWordWrap(true);
    scores_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // The table and its plot side by side, so that all ten bins and the
    // plot's axes show at the window's own height.
    auto* binsRow = new QHBoxLayout;
    binsRow->addWidget(table_, 1);
    binsRow->addWidget(plot_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(withheld_);
    layout->addLayout(binsRow, 1);
    layout->addWidget(scores_);
}

void CalibrationPanel::showReliability(const forecast::Reliability& reliability) {
    const bool isShown = reliability.predictions >= forecast::kReliabilityMinimum;
    withheld_->setVisible(!isShown);
    table_->setVisible(isShown);
    plot_->setVisible(isShown);
    scores_->setVisible(isShown);
    if (!isShown) {
        withheld_->setText(tr("Calibration shows after 100 answered questions of Runs; %n so far",
                              nullptr, static_cast<int>(reliability.predictions)));
        // The old points are removed, so a later switch back does not show stale ones; the table
        // is only hidden.
        observed_->clear();
        return;
    }
    QList<QPointF> points;
    for (int i = 0; i < forecast::kBins; ++i) {
        const forecast::Bin& b = reliability.bins[static_cast<std::size_t>(i)];
        // The last bin is written as reaching 100. For example, a low of 0.9 gives "90–100 %", and
        // a bin from 0.1 to 0.2 gives "10–20 %".
        const QString range =
            i + 1 < forecast::kBins
                ? tr("%1–%2 %").arg(std::lround(100 * b.low)).arg(std::lround(100 * b.high))
                : tr("%1–100 %").arg(std::lround(100 * b.low));
        // An empty bin shows its count of 0 and leaves its mean forecast and share right blank.
        const QString cells[] = {
            range,
            QLocale().toString(b.count),
            b.count > 0 ? percentOf(b.predicted) : QString(),
            b.count > 0 ? percentOf(b.observed) : QString(),
        };
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            // setItem replaces and deletes any item from an earlier call.
            table_->setItem(i, c, item);
        }
        // Each non-empty bin is plotted at its mean forecast and share right, both as percents.
        // For example, 0.32 and 0.4 give (32, 40).
        if (b.count > 0) points.append({100.0 * b.predicted, 100.0 * b.observed});
    }
    observed_->replace(points);
    QStringList lines;
    lines << tr("Answers in Runs checked against their forecast: %1")
                 .arg(QLocale().toString(reliability.predictions));
    lines << tr("Brier score %1 (a forecast from your first-try rate alone: %2)")
                 .arg(decimal(reliability.brier), decimal(reliability.baselineBrier));
    lines << tr("Log loss %1 (a forecast from your first-try rate alone: %2)")
                 .arg(decimal(reliability.logLoss), decimal(reliability.baselineLogLoss));
    // The skill line appears only when the reliability carries a skill value.
    if (reliability.skill) {
        lines << tr("Skill %1 (above 0: better than guessing from your first-try rate)")
                     .arg(decimal(*reliability.skill));
    }
    scores_->setText(lines.join(u'\n'));
}
