// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ProgressWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

#include "core/Exam.h"
#include "core/TextRules.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

namespace {

// Markers on a hundred thousand points would hide the line and slow the chart.
constexpr int kMostMarkedPoints = 200;
// More columns than the chart is wide: a long history is drawn through the
// points that shape its line in each column, not through every one.
constexpr int kPlotColumns = 1000;

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Progress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    twips::FixSize(this, 10410, 6660);

    nameLabel = MakeLabel(this, QStringLiteral("nameLabel"), tr("&Name:"), twips::ArialBold(9.75));
    twips::Place(nameLabel, 360, 300, 855, 315);
    nameCombo = new QComboBox(this);
    nameCombo->setObjectName(QStringLiteral("nameCombo"));
    nameCombo->setToolTip(tr("Show the attempts of everyone or of one name"));
    nameCombo->setFont(twips::Arial(9.75));
    nameLabel->setBuddy(nameCombo);
    twips::Place(nameCombo, 1260, 240, 3615, 375);
    nameCombo->addItem(tr("All"));

    chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    scoreSeries = new QLineSeries(chart);
    scoreSeries->setObjectName(QStringLiteral("scoreSeries"));
    scoreSeries->setName(tr("Score (%)"));
    passSeries = new QLineSeries(chart);
    passSeries->setObjectName(QStringLiteral("passSeries"));
    QPen passPen(Qt::darkRed);
    passPen.setStyle(Qt::DashLine);
    passPen.setWidth(2);
    passSeries->setPen(passPen);
    chart->addSeries(scoreSeries);
    chart->addSeries(passSeries);
    axisX_ = new QValueAxis(chart);
    axisX_->setTitleText(tr("Attempt"));
    axisX_->setLabelFormat(QStringLiteral("%.0f"));
    axisY_ = new QValueAxis(chart);
    axisY_->setTitleText(tr("Score (%)"));
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    for (QLineSeries* s : {scoreSeries, passSeries}) {
        s->attachAxis(axisX_);
        s->attachAxis(axisY_);
    }

    chartView = new QChartView(chart, this);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setAccessibleName(tr("Score in percent for each attempt"));
    chartView->setRenderHint(QPainter::Antialiasing);
    twips::Place(chartView, 360, 780, 9690, 5040);

    closeButton = MakeButton(this, QStringLiteral("closeButton"), tr("Close"),
                             tr("Close this window"), 8235, 6000, 1815, 495);

    connect(nameCombo, &QComboBox::currentIndexChanged, this, &ProgressWindow::filterByName);
    connect(scoreSeries, &QLineSeries::hovered, this, &ProgressWindow::showPointTip);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    a11y::PrepareWindow(this);
}

void ProgressWindow::load(const ExamHeader& exam, std::vector<HistoryRecord> records) {
    records_ = std::move(records);
    passMark_ = text::NumericValue(text::TrimRight(exam.pass));
    for (const QString& name : history::Names(records_)) nameCombo->addItem(name, name);
    chart->setTitle(tr("History for Exam: %1").arg(exam.name));
    passSeries->setName(tr("Pass mark (%1%)").arg(passMark_));
    showSeries();
}

void ProgressWindow::showSeries() {
    const QVariant name = nameCombo->currentData();
    shown_ = history::Progress(records_, !name.isValid(), name.toString());

    double top = 100;
    for (const history::ProgressPoint& p : shown_) top = std::max(top, p.percent);
    const std::vector<std::size_t> plotted = history::PlotIndices(shown_, kPlotColumns);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(plotted.size()));
    // x is the attempt's number, so a hovered point still finds its attempt.
    for (const std::size_t i : plotted) {
        points.append(QPointF(static_cast<double>(i + 1), shown_[i].percent));
    }
    scoreSeries->replace(points);
    scoreSeries->setPointsVisible(points.size() <= kMostMarkedPoints);

    const double last = std::max<double>(2, static_cast<double>(shown_.size()));
    passSeries->replace(QList<QPointF>{{1, passMark_}, {last, passMark_}});
    axisX_->setRange(1, last);
    axisY_->setRange(0, std::max(top, passMark_));
}

QString ProgressWindow::pointTip(int index) const {
    if (index < 0 || index >= static_cast<int>(shown_.size())) return {};
    const HistoryRecord& r = records_[static_cast<std::size_t>(shown_[index].record)];
    auto shown = [](QString s) { return text::TrimRight(s.replace(QChar(0), u' ')); };
    return shown(r.TakenDate()) + u' ' + shown(r.TakenTime()) + u'\n' + history::NameOf(r) +
           QStringLiteral(": ") + QString::number(shown_[index].percent, 'f', 2) + u'%';
}

void ProgressWindow::filterByName() { showSeries(); }

void ProgressWindow::showPointTip(const QPointF& point, bool state) {
    if (!state) {
        QToolTip::hideText();
        return;
    }
    const int index = qRound(point.x()) - 1;
    QToolTip::showText(QCursor::pos(), pointTip(index), chartView);
}
