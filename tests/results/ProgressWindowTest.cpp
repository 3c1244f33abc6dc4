// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolTip>

#include "Events.h"
#include "ProgressChart.h"
#include "Records.h"
#include "core/exam/Exam.h"
#include "results/ProgressWindow.h"

namespace {

QList<QPointF> Points(std::initializer_list<double> percents) {
    QList<QPointF> out;
    double x = 1;
    for (double p : percents) out.append(QPointF(x++, p));
    return out;
}

// The names of the lines, as the legend shows them.
QStringList LineNames(const ProgressWindow& w) {
    QStringList names;
    for (QLineSeries* s : ScoreLines(w)) {
        const QList<QLegendMarker*> markers = ChartOf(w)->legend()->markers(s);
        names << (markers.size() == 1 ? markers[0]->label() : QStringLiteral("?"));
    }
    return names;
}

// Where a point of a line is drawn, in the chart view's viewport.
QPoint OnScreen(const ProgressWindow& w, QLineSeries* line, const QPointF& point) {
    QChart* chart = ChartOf(w);
    auto* view = Control<QChartView>(w, QStringLiteral("chartView"));
    return view->mapFromScene(chart->mapToScene(chart->mapToPosition(point, line)));
}

// Shows the window and lets the chart lay itself out.
void ShowLaidOut(ProgressWindow& w) {
    w.show();
    QCoreApplication::processEvents();
}

TEST(ProgressWindow, EachNameHasALineOfItsOwnAttempts) {
    const exam::ExamHeader exam{.name = QStringLiteral("Nets"), .pass = QStringLiteral("70 ")};
    history::HistoryRecord late = HistoryEntry("Ann", 9, 10);
    late.setTakenDate(QStringLiteral("12/14/2026"));
    late.setTakenTime(QStringLiteral("9:00:01 PM"));
    QPointer<ProgressWindow> w = new ProgressWindow;
    w->load(exam, {HistoryEntry("Bob", 1, 4), HistoryEntry("Ann", 7, 10),
                   HistoryEntry("Bob  ", 3, 4), late, HistoryEntry("Cy", 1, 2)});

    EXPECT_EQ(w->windowTitle(), "Progress");
    QComboBox* nameCombo = Control<QComboBox>(*w, "nameCombo");
    QStringList names;
    for (int i = 0; i < nameCombo->count(); ++i) names << nameCombo->itemText(i);
    EXPECT_EQ(names, (QStringList{"All", "Ann", "Bob", "Cy"}));
    EXPECT_EQ(Control<QLabel>(*w, "nameLabel")->buddy(), nameCombo);

    // All: a line per name through that name's attempts, each in its own
    // colour, named in the legend.
    ASSERT_EQ(ScoreLines(*w).size(), 3);
    EXPECT_EQ(ScoreLines(*w)[0]->points(), Points({70, 90}));
    EXPECT_EQ(ScoreLines(*w)[1]->points(), Points({25, 75}));
    EXPECT_EQ(ScoreLines(*w)[2]->points(), Points({50}));
    EXPECT_TRUE(ChartOf(*w)->legend()->isVisible());
    EXPECT_EQ(LineNames(*w), (QStringList{"Ann", "Bob", "Cy"}));
    QSet<QRgb> colours{Series(*w, "passSeries")->pen().color().rgb()};
    for (QLineSeries* s : ScoreLines(*w)) colours.insert(s->pen().color().rgb());
    EXPECT_EQ(colours.size(), 4);
    EXPECT_EQ(w->pointTip(0, 1), "12/14/2026 9:00:01 PM\nAnn: 90.00%");
    EXPECT_EQ(w->pointTip(1, 0), "12/13/2026 10:20:30 AM\nBob: 25.00%");
    EXPECT_EQ(w->pointTip(2, 1), "");
    EXPECT_EQ(w->pointTip(3, 0), "");
    // The pass mark runs across the whole chart.
    const QList<QPointF> pass = Series(*w, "passSeries")->points();
    ASSERT_EQ(pass.size(), 2);
    EXPECT_EQ(pass[0].y(), 70);
    EXPECT_LE(pass[0].x(), 1);
    EXPECT_GE(pass[1].x(), 2);

    nameCombo->setCurrentIndex(2);  // Bob
    ASSERT_EQ(ScoreLines(*w).size(), 1);
    EXPECT_EQ(ScoreLines(*w)[0]->points(), Points({25, 75}));
    EXPECT_EQ(LineNames(*w), QStringList{"Bob"});
    EXPECT_EQ(w->pointTip(0, 1), "12/13/2026 10:20:30 AM\nBob: 75.00%");
    nameCombo->setCurrentIndex(1);  // Ann
    EXPECT_EQ(ScoreLines(*w)[0]->points(), Points({70, 90}));
    EXPECT_EQ(w->pointTip(0, 1), "12/14/2026 9:00:01 PM\nAnn: 90.00%");
    EXPECT_EQ(w->pointTip(0, 2), "");
    nameCombo->setCurrentIndex(0);
    EXPECT_EQ(ScoreLines(*w).size(), 3);

    Control<QPushButton>(*w, "closeButton")->click();
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
}

// The x-axis counts attempts in whole numbers, each label once, and every
// point is drawn whole inside the plot.
TEST(ProgressWindow, TheAxisCountsWholeAttemptsAndNoPointIsCut) {
    const exam::ExamHeader exam{.pass = QStringLiteral("50")};
    struct Case {
        int attempts;
        QStringList labels;  // empty: checked only for whole numbers, each once
    };
    const Case cases[] = {
        {1, {"1"}},
        {2, {"1", "2"}},
        {5, {"1", "2", "3", "4", "5"}},
        {40, {}},
    };
    for (const Case& c : cases) {
        std::vector<history::HistoryRecord> records;
        // From 0% to 100% and back, so points touch the top and the bottom.
        for (int i = 0; i < c.attempts; ++i)
            records.push_back(HistoryEntry("Ann", i % 2 ? 4 : 0, 4));
        records.push_back(HistoryEntry("Bob", 4, 4));
        ProgressWindow w;
        w.load(exam, records);
        ShowLaidOut(w);

        const QStringList labels = BottomAxisLabels(w);
        if (!c.labels.isEmpty()) {
            EXPECT_EQ(labels, c.labels) << c.attempts;
        }
        EXPECT_FALSE(labels.isEmpty()) << c.attempts;
        int before = 0;
        for (const QString& label : labels) {
            bool whole = false;
            const int n = label.toInt(&whole);
            EXPECT_TRUE(whole && n > before) << label.toStdString();
            before = n;
        }

        const QRectF plot = ChartOf(w)->plotArea();
        for (QLineSeries* line : ScoreLines(w)) {
            const qreal r = line->markerSize() / 2;
            const QRectF inside = plot.adjusted(r, r, -r, -r);
            for (const QPointF& p : line->points()) {
                const QPointF at = ChartOf(w)->mapToPosition(p, line);
                EXPECT_TRUE(inside.contains(at))
                    << c.attempts << " attempts: point " << p.x() << "," << p.y();
            }
        }
    }
}

// The mouse over any point, of any line, shows that attempt's tip, a lone
// point too.
TEST(ProgressWindow, TheMouseOverEveryPointShowsItsTip) {
    const exam::ExamHeader exam{.pass = QStringLiteral("70")};
    ProgressWindow w;
    w.load(exam, {HistoryEntry("Bob", 1, 4), HistoryEntry("Ann", 7, 10), HistoryEntry("Bob", 3, 4),
                  HistoryEntry("Ann", 10, 10), HistoryEntry("Cy", 0, 2)});
    ShowLaidOut(w);
    QWidget* viewport = Control<QChartView>(w, QStringLiteral("chartView"))->viewport();
    const QList<QLineSeries*> lines = ScoreLines(w);
    ASSERT_EQ(lines.size(), 3);
    for (int l = 0; l < lines.size(); ++l) {
        const QList<QPointF> points = lines[l]->points();
        for (int i = 0; i < points.size(); ++i) {
            QToolTip::hideText();
            // A few pixels off the point's centre, as a hand would be.
            QTest::mouseMove(viewport, OnScreen(w, lines[l], points[i]) + QPoint(2, -2));
            EXPECT_TRUE(QToolTip::isVisible()) << l << "/" << i;
            EXPECT_EQ(QToolTip::text(), w.pointTip(l, i)) << l << "/" << i;
        }
    }
    QToolTip::hideText();
}

// The tip is the nearest point's, up to about 12 pixels away: a hand need
// not hit the marker itself.
TEST(ProgressWindow, TheNearestPointWithinTwelvePixelsShowsItsTip) {
    const exam::ExamHeader exam{.pass = QStringLiteral("70")};
    ProgressWindow w;
    w.load(exam, {HistoryEntry("Ann", 0, 4), HistoryEntry("Ann", 4, 4), HistoryEntry("Ann", 2, 4)});
    ShowLaidOut(w);
    QLineSeries* line = ScoreLines(w).at(0);
    const QPoint first = OnScreen(w, line, line->points()[0]);
    const QPoint second = OnScreen(w, line, line->points()[1]);
    ASSERT_GT(QLineF(first, second).length(), 40);
    const struct {
        QPoint at;
        QString tip;
    } cases[] = {
        {first + QPoint(8, -8), w.pointTip(0, 0)},   // 11.3 pixels away
        {first + QPoint(-11, 0), w.pointTip(0, 0)},  // 11 pixels away
        {first + QPoint(0, 14), QString()},          // too far from any point
        {first + QPoint(10, 10), QString()},         // 14.1 pixels away
        {second + QPoint(0, 11), w.pointTip(0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.at.x()).arg(c.at.y()).toStdString());
        EXPECT_EQ(w.tipAt(c.at), c.tip);
    }
    // The mouse shows it.
    QToolTip::hideText();
    QTest::mouseMove(Control<QChartView>(w, QStringLiteral("chartView"))->viewport(),
                     first + QPoint(8, -8));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), w.pointTip(0, 0));
    QToolTip::hideText();

    // Where two points are in reach, the nearer one's tip shows.
    ProgressWindow close;
    close.load(exam, {HistoryEntry("Ann", 50, 100), HistoryEntry("Bob", 54, 100)});
    ShowLaidOut(close);
    const QList<QLineSeries*> lines = ScoreLines(close);
    const QPoint ann = OnScreen(close, lines.at(0), lines.at(0)->points()[0]);
    const QPoint bob = OnScreen(close, lines.at(1), lines.at(1)->points()[0]);
    ASSERT_EQ(ann.x(), bob.x());
    ASSERT_GE(ann.y() - bob.y(), 6);
    ASSERT_LE(ann.y() - bob.y(), 20);
    EXPECT_EQ(close.tipAt(ann + QPoint(3, -2)), close.pointTip(0, 0));
    EXPECT_EQ(close.tipAt(bob + QPoint(3, 2)), close.pointTip(1, 0));
}

TEST(ProgressWindow, EmptyHistoryShowsOnlyThePassMark) {
    const exam::ExamHeader exam{.pass = QStringLiteral("abc")};  // counts as 0
    ProgressWindow w;
    w.load(exam, {});
    EXPECT_TRUE(ScoreLines(w).isEmpty());
    const QList<QPointF> pass = Series(w, "passSeries")->points();
    ASSERT_EQ(pass.size(), 2);
    EXPECT_EQ(pass[0].y(), 0);
    EXPECT_EQ(pass[1].y(), 0);
    EXPECT_EQ(Control<QComboBox>(w, "nameCombo")->count(), 1);
}

}  // namespace
