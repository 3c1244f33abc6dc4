// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

#include "ProgressChart.h"
#include "Records.h"
#include "core/Exam.h"
#include "results/ProgressWindow.h"

namespace {

QList<QPointF> Points(std::initializer_list<double> percents) {
    QList<QPointF> out;
    double x = 1;
    for (double p : percents) out.append(QPointF(x++, p));
    return out;
}

TEST(ProgressWindow, PlotsEachAttemptInFileOrderAndFiltersByName) {
    const ExamHeader exam{.name = QStringLiteral("Nets"), .pass = QStringLiteral("70 ")};
    HistoryRecord late = HistoryEntry("Ann", 9, 10);
    late.SetTakenDate(QStringLiteral("12/14/2026"));
    late.SetTakenTime(QStringLiteral("9:00:01 PM"));
    QPointer<ProgressWindow> w = new ProgressWindow;
    w->load(exam, {HistoryEntry("Bob", 1, 4), HistoryEntry("Ann", 7, 10),
                   HistoryEntry("Bob  ", 3, 4), late});

    EXPECT_EQ(w->windowTitle(), "Progress");
    QComboBox* nameCombo = Control<QComboBox>(*w, "nameCombo");
    QStringList names;
    for (int i = 0; i < nameCombo->count(); ++i) names << nameCombo->itemText(i);
    EXPECT_EQ(names, (QStringList{"All", "Ann", "Bob"}));
    EXPECT_EQ(Control<QLabel>(*w, "nameLabel")->buddy(), nameCombo);

    EXPECT_EQ(Series(*w, "scoreSeries")->points(), Points({25, 70, 75, 90}));
    EXPECT_EQ(Series(*w, "passSeries")->points(), (QList<QPointF>{{1, 70}, {4, 70}}));
    EXPECT_EQ(w->pointTip(3), "12/14/2026 9:00:01 PM\nAnn: 90.00%");
    EXPECT_EQ(w->pointTip(0), "12/13/2026 10:20:30 AM\nBob: 25.00%");
    // Hovering near a point of the line shows that attempt's tip.
    w->show();
    w->showPointTip(QPointF(3.8, 88), true);
    EXPECT_EQ(QToolTip::text(), w->pointTip(3));
    w->showPointTip(QPointF(3.8, 88), false);

    nameCombo->setCurrentIndex(2);  // Bob
    EXPECT_EQ(Series(*w, "scoreSeries")->points(), Points({25, 75}));
    EXPECT_EQ(w->pointTip(1), "12/13/2026 10:20:30 AM\nBob: 75.00%");
    nameCombo->setCurrentIndex(1);  // Ann
    EXPECT_EQ(Series(*w, "scoreSeries")->points(), Points({70, 90}));
    EXPECT_EQ(w->pointTip(1), "12/14/2026 9:00:01 PM\nAnn: 90.00%");
    EXPECT_EQ(w->pointTip(2), "");
    nameCombo->setCurrentIndex(0);
    EXPECT_EQ(Series(*w, "scoreSeries")->points().size(), 4);

    Control<QPushButton>(*w, "closeButton")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(ProgressWindow, EmptyHistoryShowsOnlyThePassMark) {
    const ExamHeader exam{.pass = QStringLiteral("abc")};  // counts as 0
    ProgressWindow w;
    w.load(exam, {});
    EXPECT_TRUE(Series(w, "scoreSeries")->points().isEmpty());
    EXPECT_EQ(Series(w, "passSeries")->points(), (QList<QPointF>{{1, 0}, {2, 0}}));
    EXPECT_EQ(Control<QComboBox>(w, "nameCombo")->count(), 1);
}

}  // namespace
