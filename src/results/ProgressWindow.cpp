// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ProgressWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineF>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "core/exam/Exam.h"
#include "core/exam/TextRules.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Twips.h"

namespace {

// Markers on a hundred thousand points would hide the line and slow the chart.
constexpr int kMostMarkedPoints = 200;
// More columns than the chart is wide: a long history is drawn through the
// points that shape its line in each column, not through every one. Many
// names share the columns, down to a floor that still shows each line's shape.
constexpr int kPlotColumns = 1000;
constexpr int kFewestLineColumns = 100;
// Room beside the first and last values, as a share of what an axis spans, so
// that no marker is cut by the edge of the plot.
constexpr double kEdgeRoom = 0.05;

// How far from a point, in pixels at 1.0 scale, the mouse still shows its tip;
// Qt scales the pixels with the screen.
constexpr double kTipReach = 12;

// The smallest of 1, 2, 5, 10, 20, 50, ... that marks `span` in at most
// `most` steps: whole numbers, so no two labels read the same.
double tickStep(double span, int most) {
    double step = 1;
    for (int k = 0; span / step > most; ++k) step *= k % 3 == 1 ? 2.5 : 2;
    return step;
}

// The colour of the line at `index`: hues a golden angle apart never repeat,
// and neighbours in the legend differ most.
QColor lineColour(int index) {
    const double hue = std::fmod(0.6 + index * 0.618033988749895, 1.0);
    return QColor::fromHsvF(static_cast<float>(hue), 0.85f, 0.8f);
}

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProgressWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Progress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    twips::fixSize(this, 10410, 6660);

    controls::make(
        this, "ProgressWindow",
        {
            {&nameLabel, "nameLabel", QT_TRANSLATE_NOOP("ProgressWindow", "&Name:"), nullptr, 360,
             300, 855, 315, nullptr, twips::arialBold(9.75)},
            {&nameCombo, "nameCombo", nullptr,
             QT_TRANSLATE_NOOP("ProgressWindow", "Show the attempts of everyone or of one name"),
             1260, 240, 3615, 375, nullptr, twips::arial(9.75)},
            {&chartView, "chartView", nullptr, nullptr, 360, 780, 9690, 5040},
            {&closeButton, "closeButton", QT_TRANSLATE_NOOP("ProgressWindow", "Close"),
             QT_TRANSLATE_NOOP("ProgressWindow", "Close this window"), 8235, 6000, 1815, 495},
        });
    nameLabel->setBuddy(nameCombo);
    nameCombo->addItem(tr("All"));

    // The view comes with a chart of its own.
    chart = chartView->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(true);
    passSeries = new QLineSeries(chart);
    passSeries->setObjectName(QStringLiteral("passSeries"));
    QPen passPen(Qt::darkRed);
    passPen.setStyle(Qt::DashLine);
    passPen.setWidth(2);
    passSeries->setPen(passPen);
    chart->addSeries(passSeries);
    axisX_ = new QValueAxis(chart);
    axisX_->setTitleText(tr("Attempt"));
    axisX_->setLabelFormat(QStringLiteral("%.0f"));
    axisX_->setTickType(QValueAxis::TicksDynamic);
    axisX_->setTickAnchor(1);
    axisY_ = new QValueAxis(chart);
    axisY_->setTitleText(tr("Score (%)"));
    axisY_->setLabelFormat(QStringLiteral("%.0f"));
    axisY_->setTickType(QValueAxis::TicksDynamic);
    axisY_->setTickAnchor(0);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    passSeries->attachAxis(axisX_);
    passSeries->attachAxis(axisY_);

    chartView->setAccessibleName(tr("Score in percent for each attempt"));
    chartView->setRenderHint(QPainter::Antialiasing);
    // A tip for the point under the mouse, wherever the line is.
    chartView->viewport()->setMouseTracking(true);
    chartView->viewport()->installEventFilter(this);

    connect(nameCombo, &QComboBox::currentIndexChanged, this, &ProgressWindow::filterByName);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    a11y::prepareWindow(this);
}

void ProgressWindow::load(const exam::ExamHeader& exam,
                          std::vector<history::HistoryRecord> records) {
    records_ = std::move(records);
    passMark_ = exam::text::numericValue(exam::text::trimRight(exam.pass));
    for (const QString& name : history::names(records_)) nameCombo->addItem(name, name);
    chart->setTitle(tr("History for Exam: %1").arg(exam.name));
    passSeries->setName(tr("Pass mark (%1%)").arg(passMark_));
    showSeries();
}

void ProgressWindow::clearLines() {
    for (Line& line : lines_) {
        chart->removeSeries(line.series);
        delete line.series;
    }
    lines_.clear();
}

void ProgressWindow::showSeries() {
    clearLines();
    const QVariant chosen = nameCombo->currentData();
    // Everyone's attempts in file order, dealt out to a line per name in the
    // order of the names list.
    QHash<QString, std::size_t> lineOf;
    for (const QString& name : history::names(records_)) {
        if (chosen.isValid() && name != chosen.toString()) continue;
        lineOf.insert(name, lines_.size());
        lines_.push_back({name, {}, nullptr});
    }
    for (const history::ProgressPoint& p : history::progress(records_, true)) {
        const auto at =
            lineOf.constFind(history::nameOf(records_[static_cast<std::size_t>(p.record)]));
        if (at != lineOf.constEnd()) lines_[*at].points.push_back(p);
    }

    double top = 100;
    std::size_t most = 1;
    const int columns =
        std::max(kFewestLineColumns, kPlotColumns / std::max(1, static_cast<int>(lines_.size())));
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        Line& line = lines_[l];
        most = std::max(most, line.points.size());
        QList<QPointF> points;
        // x is the attempt's number in the name's own attempts.
        for (const std::size_t i : history::plotIndices(line.points, columns)) {
            points.append(QPointF(static_cast<double>(i + 1), line.points[i].percent));
            top = std::max(top, line.points[i].percent);
        }
        line.series = new QLineSeries(chart);
        line.series->setObjectName(QStringLiteral("scoreSeries_%1").arg(l));
        line.series->setName(line.name);
        QPen pen(lineColour(static_cast<int>(l)));
        pen.setWidth(2);
        line.series->setPen(pen);
        line.series->replace(points);
        line.series->setPointsVisible(points.size() <= kMostMarkedPoints);
        chart->addSeries(line.series);
        line.series->attachAxis(axisX_);
        line.series->attachAxis(axisY_);
    }

    const double last = static_cast<double>(most);
    const double roomX = std::max(0.5, (last - 1) * kEdgeRoom);
    passSeries->replace(QList<QPointF>{{1 - roomX, passMark_}, {last + roomX, passMark_}});
    axisX_->setRange(1 - roomX, last + roomX);
    axisX_->setTickInterval(tickStep(last - 1, 10));
    const double high = std::max(top, passMark_);
    axisY_->setRange(-high * kEdgeRoom, high * (1 + kEdgeRoom));
    axisY_->setTickInterval(tickStep(high, 5));
}

QString ProgressWindow::pointTip(int line, int attempt) const {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return {};
    const std::vector<history::ProgressPoint>& points =
        lines_[static_cast<std::size_t>(line)].points;
    if (attempt < 0 || attempt >= static_cast<int>(points.size())) return {};
    const history::ProgressPoint& p = points[static_cast<std::size_t>(attempt)];
    const history::HistoryRecord& r = records_[static_cast<std::size_t>(p.record)];
    auto shown = [](QString s) { return exam::text::trimRight(s.replace(QChar(0), u' ')); };
    return shown(r.takenDate()) + u' ' + shown(r.takenTime()) + u'\n' + history::nameOf(r) +
           QStringLiteral(": ") + exam::text::percentShown(p.percent / 100.0);
}

void ProgressWindow::filterByName() { showSeries(); }

QString ProgressWindow::tipAt(const QPoint& at) const {
    // The nearest point within a hand's reach of `at`.
    QString tip;
    double nearest = 0;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        QLineSeries* series = lines_[l].series;
        const double reach = std::max(kTipReach, series->markerSize() / 2);
        for (const QPointF& p : series->points()) {
            const QPointF shown =
                chartView->mapFromScene(chart->mapToScene(chart->mapToPosition(p, series)));
            const double distance = QLineF(shown, QPointF(at)).length();
            if (distance <= reach && (tip.isEmpty() || distance < nearest)) {
                nearest = distance;
                tip = pointTip(static_cast<int>(l), qRound(p.x()) - 1);
            }
        }
    }
    return tip;
}

void ProgressWindow::showTipAt(const QPoint& at) {
    const QString tip = tipAt(at);
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(chartView->viewport()->mapToGlobal(at), tip, chartView->viewport());
    }
}

bool ProgressWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == chartView->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            showTipAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::Leave) {
            QToolTip::hideText();
        }
    }
    return QDialog::eventFilter(watched, event);
}
