// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The forecast as a user meets it, under the scripted platform's fixed clock:
// the main window's status bar, the exam date, and the statistics window's
// chart and calibration line.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <algorithm>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "Language.h"
#include "PanelControls.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "SixQuestionFront.h"
#include "TempDir.h"
#include "TopicPaths.h"
#include "core/forecast/ForecastDays.h"
#include "core/memory/KeptForecasts.h"
#include "core/memory/MemoryStore.h"
#include "core/memory/QuestionKey.h"
#include "core/memory/Session.h"
#include "core/topics/TopicsFile.h"
#include "results/CalibrationPanel.h"
#include "results/ForecastChart.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsModel.h"
#include "results/StatisticsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/ExamDateWindow.h"
#include "ui/MainWindow.h"

namespace {

// The legend labels of `chart` that Qt Charts draws shortened, with an
// ellipsis, for want of room. A drawn text reads its no-break blanks as plain
// ones.
QStringList CutLegendLabels(const QChartView* chart) {
    const auto plain = [](QString text) {
        return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    };
    QStringList shown;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            shown.append(plain(text->toPlainText()));
    }
    QStringList cut;
    for (const QLegendMarker* marker : chart->chart()->legend()->markers()) {
        if (marker->isVisible() && !marker->label().isEmpty() &&
            !shown.contains(plain(marker->label())))
            cut << marker->label() + QStringLiteral(" among ") + shown.join(u'|');
    }
    return cut;
}

const QString kCertain =
    QStringLiteral("Forecast for today: 100 % expected (100–100 %), pass chance 100 %");

// Six questions, all of them on every run, passed at 50 %: once every question
// has been answered right today, today's forecast is certain.
class ForecastWindows : public SixQuestionFront {
  protected:
    QString Status() const { return Control<QStatusBar>(*front_, "statusBar")->currentMessage(); }

    // A Run of all six questions, each answered right or not, scored and
    // closed without adding it to the history.
    void RunAll(bool right) {
        Control<QLineEdit>(*front_, "numQuestionsBox")->setText(QStringLiteral("6"));
        Button(*front_, "runButton")->click();
        ExamWindow* run = ChildWindow<ExamWindow>(*front_);
        ASSERT_NE(run, nullptr);
        for (int p = 0; p <= run->run().lastPosition(); ++p) {
            if (right) panel::Option(*panel::Of(*run), 0)->click();
            if (p < run->run().lastPosition()) Button(*run, "nextButton")->click();
        }
        Button(*run, "endButton")->click();
        ResultsWindow* results = run->findChild<ResultsWindow*>();
        ASSERT_NE(results, nullptr);
        platform_.QueueAnswer(Platform::Answer::No);
        Button(*results, "closeButton")->click();
        FlushDeletes();
    }

    // Sets the exam date through Options > Exam Date...; none clears it.
    void SetDate(const std::optional<QDate>& date, const QTime& time = QTime(9, 0)) {
        Control<QAction>(*front_, "examDateAction")->trigger();
        ExamDateWindow* window = ChildWindow<ExamDateWindow>(*front_);
        ASSERT_NE(window, nullptr);
        if (date) {
            Control<QDateEdit>(*window, "dateBox")->setDate(*date);
            Control<QTimeEdit>(*window, "timeBox")->setTime(time);
            Button(*window, "okButton")->click();
        } else {
            Button(*window, "clearButton")->click();
        }
        FlushDeletes();
    }

    StatisticsWindow* OpenStatistics() {
        Button(*front_, "statisticsButton")->click();
        return ChildWindow<StatisticsWindow>(*front_);
    }
};

TEST_F(ForecastWindows, StatusBarShowsTheForecastFromTheFirst) {
    // Nothing remembered yet: six coin flips, three of which pass.
    EXPECT_EQ(Status(),
              QStringLiteral("Forecast for today: 50 % expected (17–83 %), pass chance 66 %"));
    RunAll(true);
    EXPECT_EQ(Status(), kCertain);

    // A date ahead: recall fades by then, and the forecast says for when.
    SetDate(QDate(2027, 1, 14));
    const QString ahead = Status();
    EXPECT_TRUE(ahead.startsWith(QStringLiteral("Forecast for 14 Jan 2027: ")))
        << ahead.toStdString();
    EXPECT_NE(ahead.mid(ahead.indexOf(u':')), kCertain.mid(kCertain.indexOf(u':')));

    // The exam's time of day shows when it is not 09:00; the window starts at
    // the time kept.
    SetDate(QDate(2027, 1, 14), QTime(14, 30));
    const QString afternoon = Status();
    EXPECT_TRUE(afternoon.startsWith(QStringLiteral("Forecast for 14 Jan 2027 14:30: ")))
        << afternoon.toStdString();
    Control<QAction>(*front_, "examDateAction")->trigger();
    ExamDateWindow* window = ChildWindow<ExamDateWindow>(*front_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Control<QTimeEdit>(*window, "timeBox")->time(), QTime(14, 30));
    window->close();
    FlushDeletes();

    // Today, at an hour to come: the forecast is for then, so no longer
    // certain; once the hour has passed, it is for now.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(platform_.now);
    SetDate(now.date(), now.time().addSecs(4 * 3600));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Forecast for 13 Dec 2026 ")));
    EXPECT_FALSE(Status().contains(QStringLiteral(": 100 % expected"))) << Status().toStdString();
    SetDate(now.date(), now.time().addSecs(-3600));
    EXPECT_TRUE(
        Status().endsWith(QStringLiteral(": 100 % expected (100–100 %), pass chance 100 %")))
        << Status().toStdString();

    SetDate(std::nullopt);
    EXPECT_EQ(Status(), kCertain);
    // Only the results' question about the history was asked.
    for (const QString& line : platform_.MessageLines()) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("Save History?"))) << line.toStdString();
    }
}

// The date belongs to the exam's name, kept in the memory; the picker starts
// at it, and Cancel changes nothing.
TEST_F(ForecastWindows, ExamDateIsKeptClearedAndLeftOnCancel) {
    memory::Session& memory = workspace_->memory();
    std::optional<QDate> kept;
    SetDate(QDate(2027, 3, 1));
    ASSERT_TRUE(memory.examDate(QStringLiteral("Six"), kept).ok());
    EXPECT_EQ(kept, QDate(2027, 3, 1));

    Control<QAction>(*front_, "examDateAction")->trigger();
    ExamDateWindow* window = ChildWindow<ExamDateWindow>(*front_);
    ASSERT_NE(window, nullptr);
    QDateEdit* box = Control<QDateEdit>(*window, "dateBox");
    EXPECT_EQ(box->date(), QDate(2027, 3, 1));
    EXPECT_TRUE(box->calendarPopup());
    box->setDate(QDate(2027, 4, 1));
    Button(*window, "cancelButton")->click();
    FlushDeletes();
    ASSERT_TRUE(memory.examDate(QStringLiteral("Six"), kept).ok());
    EXPECT_EQ(kept, QDate(2027, 3, 1));

    SetDate(std::nullopt);
    ASSERT_TRUE(memory.examDate(QStringLiteral("Six"), kept).ok());
    EXPECT_FALSE(kept);

    // Without a date the picker starts today, by the platform's clock.
    Control<QAction>(*front_, "examDateAction")->trigger();
    window = ChildWindow<ExamDateWindow>(*front_);
    EXPECT_EQ(Control<QDateEdit>(*window, "dateBox")->date(),
              QDateTime::fromMSecsSinceEpoch(platform_.now).date());
    window->close();
}

// The date is shown and typed as the language writes dates, the year in full;
// a day gone by is said so in the window, and OK does not take it.
TEST_F(ForecastWindows, ExamDateIsTypedAsTheLanguageWritesItAndNeverPassed) {
    const auto open = [this] {
        Control<QAction>(*front_, "examDateAction")->trigger();
        return QPointer<ExamDateWindow>(ChildWindow<ExamDateWindow>(*front_));
    };
    {
        const Language german(QLocale(QLocale::German, QLocale::Germany));
        QPointer<ExamDateWindow> window = open();
        ASSERT_TRUE(window);
        QDateEdit* box = Control<QDateEdit>(*window, "dateBox");
        EXPECT_EQ(box->text(), QStringLiteral("13.12.2026"));
        // A whole date typed over the box, then a year typed at the end of
        // the year shown, then a day at the start of the day.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("09.01.2028"));
        EXPECT_EQ(box->date(), QDate(2028, 1, 9)) << box->text().toStdString();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("2027"));
        EXPECT_EQ(box->date(), QDate(2027, 1, 9)) << box->text().toStdString();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("15"));
        EXPECT_EQ(box->date(), QDate(2027, 1, 15)) << box->text().toStdString();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QStringLiteral("09"));
        Button(*window, "okButton")->click();
        FlushDeletes();
        EXPECT_TRUE(Status().contains(QStringLiteral("09.01.2027"))) << Status().toStdString();
    }

    const QDate today = QDateTime::fromMSecsSinceEpoch(platform_.now).date();
    QPointer<ExamDateWindow> window = open();
    ASSERT_TRUE(window);
    QDateEdit* box = Control<QDateEdit>(*window, "dateBox");
    const QLabel* passed = Control<QLabel>(*window, "passedLabel");
    QPushButton* ok = Button(*window, "okButton");
    EXPECT_TRUE(passed->text().isEmpty());
    box->setDate(today.addDays(-1));
    EXPECT_EQ(passed->text(), QStringLiteral("That day has passed: choose today or a later day."));
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(box, Qt::Key_Return);
    FlushDeletes();
    ASSERT_TRUE(window) << "Enter took a day gone by";
    std::optional<QDate> kept;
    ASSERT_TRUE(workspace_->memory().examDate(QStringLiteral("Six"), kept).ok());
    EXPECT_EQ(kept, QDate(2027, 1, 9));

    // Today is a day to sit the exam.
    box->setDate(today);
    EXPECT_TRUE(passed->text().isEmpty());
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    FlushDeletes();
    ASSERT_TRUE(workspace_->memory().examDate(QStringLiteral("Six"), kept).ok());
    EXPECT_EQ(kept, today);
}

// A memory that cannot be read shows no forecast rather than a guess.
TEST_F(ForecastWindows, AnUnreadableMemoryShowsNothing) {
    RunAll(true);
    ASSERT_EQ(Status(), kCertain);
    QFile::remove(memory::defaultPath());
    QFile damaged(memory::defaultPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    front_->showForecast();
    EXPECT_EQ(Status(), QString());
}

// The statistics window of a memory that cannot be read says why its chart
// is empty.
TEST_F(ForecastWindows, AnUnreadableMemoryChartSaysWhy) {
    QFile::remove(memory::defaultPath());
    QFile damaged(memory::defaultPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    StatisticsWindow* statistics = OpenStatistics();
    ASSERT_NE(statistics, nullptr);
    ForecastChart* chart = statistics->findChild<ForecastChart*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->expectedSeries()->count(), 0);
    EXPECT_EQ(chart->chart()->title(),
              QStringLiteral("No forecast: the question memory cannot be read"));
    statistics->close();
}

TEST_F(ForecastWindows, ChartRunsFromTodayToTheExamWithThePassMark) {
    RunAll(true);
    StatisticsWindow* statistics = OpenStatistics();
    ASSERT_NE(statistics, nullptr);
    ForecastChart* chart = statistics->findChild<ForecastChart*>();
    ASSERT_NE(chart, nullptr);
    // No date: today and the next 30 days, today's point certain.
    ASSERT_EQ(chart->expectedSeries()->count(), 31);
    EXPECT_DOUBLE_EQ(chart->expectedSeries()->at(0).y(), 100.0);
    EXPECT_DOUBLE_EQ(chart->passChanceSeries()->at(0).y(), 100.0);
    EXPECT_LT(chart->expectedSeries()->at(30).y(), 100.0);
    const QList<QPointF> mark = chart->passMarkSeries()->points();
    ASSERT_EQ(mark.size(), 2);
    EXPECT_DOUBLE_EQ(mark[0].y(), 50.0);
    EXPECT_DOUBLE_EQ(mark[1].y(), 50.0);
    EXPECT_DOUBLE_EQ(mark[0].x(), chart->expectedSeries()->at(0).x());
    EXPECT_DOUBLE_EQ(mark[1].x(), chart->expectedSeries()->at(30).x());
    statistics->close();
    FlushDeletes();

    SetDate(QDate(2026, 12, 23));  // ten days ahead
    statistics = OpenStatistics();
    chart = statistics->findChild<ForecastChart*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->expectedSeries()->count(), 11);
    EXPECT_EQ(chart->passChanceSeries()->count(), 11);
    statistics->close();
}

// Every Run keeps its forecast and then its score, the first too; Practice
// keeps none. From the third such run on, the statistics window tells how far
// off they were.
TEST_F(ForecastWindows, CalibrationLineAfterThreeRuns) {
    const auto calibration = [this] {
        StatisticsWindow* statistics = OpenStatistics();
        const QString text = Control<QLabel>(*statistics, "calibrationLabel")->text();
        statistics->close();
        FlushDeletes();
        return text;
    };
    RunAll(true);  // nothing remembered at its start: the prior's 50 %
    RunAll(true);
    EXPECT_EQ(calibration(), QString());
    RunAll(true);
    EXPECT_EQ(
        calibration(),
        QStringLiteral("Over your last 3 runs the forecast was off by 16.7 points on average\n"
                       "Of 2 runs given a pass chance of 80 % or more, 2 passed\n"
                       "The share passed lies between 43 % and 100 % (90 % interval)"));

    Control<QLineEdit>(*front_, "numQuestionsBox")->setText(QStringLiteral("6"));
    Button(*front_, "practiceButton")->click();
    ExamWindow* practice = ChildWindow<ExamWindow>(*front_);
    ASSERT_NE(practice, nullptr);
    Button(*practice, "endButton")->click();
    platform_.QueueAnswer(Platform::Answer::No);
    Button(*practice->findChild<ResultsWindow*>(), "closeButton")->click();
    FlushDeletes();

    RunAll(false);  // forecast 100 %, scored 0 %
    EXPECT_EQ(
        calibration(),
        QStringLiteral("Over your last 4 runs the forecast was off by 37.5 points on average\n"
                       "Of 3 runs given a pass chance of 80 % or more, 2 passed\n"
                       "The share passed lies between 25 % and 92 % (90 % interval)"));
}

// The forecasts of single questions: withheld below 100, then the table of
// ten bins, the plot and the scores.
TEST_F(ForecastWindows, ReliabilityShowsFromAHundredPredictions) {
    RunAll(true);
    StatisticsWindow* statistics = OpenStatistics();
    CalibrationPanel* panel = statistics->findChild<CalibrationPanel*>();
    ASSERT_NE(panel, nullptr);
    // Worked out when its tab is first shown, Alt+A.
    EXPECT_EQ(panel->withheldLabel()->text(), QString());
    QApplication::setActiveWindow(statistics);
    QTest::keyClick(statistics, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(Control<QTabWidget>(*statistics, "forecastTabs")->currentWidget(), panel);
    EXPECT_EQ(panel->withheldLabel()->text(),
              QStringLiteral("Calibration shows after 100 answered questions of Runs; 6 so far"));
    EXPECT_FALSE(panel->withheldLabel()->isHidden());
    EXPECT_TRUE(panel->binTable()->isHidden());
    statistics->close();
    FlushDeletes();

    {
        // 100 more: 80 forecast at 0.95 of which 60 right, 20 at 0.15 none.
        memory::Store store(memory::defaultPath());
        ASSERT_TRUE(store.open(memory::Store::Access::ReadWrite).ok());
        std::vector<memory::KeptPrediction> predictions;
        std::vector<bool> right;
        for (int i = 0; i < 100; ++i) {
            predictions.push_back(
                {.key = QByteArray(32, 'q'), .rightChance = i < 80 ? 0.95 : 0.15});
            right.push_back(i < 60);
        }
        qint64 id = 0;
        ASSERT_TRUE(
            memory::keepForecast(store, QStringLiteral("Six"), {.prior = 0.5}, predictions, id)
                .ok());
        ASSERT_TRUE(memory::keepScore(store, {id, 60, true, right}).ok());
    }
    statistics = OpenStatistics();
    panel = statistics->findChild<CalibrationPanel*>();
    ASSERT_NE(panel, nullptr);
    Control<QTabWidget>(*statistics, "forecastTabs")->setCurrentWidget(panel);
    EXPECT_TRUE(panel->withheldLabel()->isHidden());
    const QTableWidget* table = panel->binTable();
    ASSERT_FALSE(table->isHidden());
    ASSERT_EQ(table->rowCount(), 10);
    const auto row = [table](int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) cells << table->item(r, c)->text();
        return cells.join(u'|');
    };
    EXPECT_EQ(row(0), QStringLiteral("0–10 %|0||"));
    EXPECT_EQ(row(1), QStringLiteral("10–20 %|20|15.0 %|0.0 %"));
    EXPECT_EQ(row(5), QStringLiteral("50–60 %|6|50.0 %|100.0 %"));  // the first Run's prior
    EXPECT_EQ(row(9), QStringLiteral("90–100 %|80|95.0 %|75.0 %"));
    const QList<QPointF> points = panel->observedSeries()->points();
    ASSERT_EQ(points.size(), 3);
    EXPECT_NEAR(points[2].x(), 95.0, 1e-9);
    EXPECT_NEAR(points[2].y(), 75.0, 1e-9);
    // All ten bins, and a plot as tall as its upright axis title is long, at
    // the window's own size.
    statistics->show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_LE(table->rowViewportPosition(9) + table->rowHeight(9), table->viewport()->height());
    const auto* plot = Control<QChartView>(*statistics, "reliabilityPlot");
    const QAbstractAxis* upright = plot->chart()->axes(Qt::Vertical).value(0);
    ASSERT_NE(upright, nullptr);
    EXPECT_GE(plot->chart()->plotArea().height(),
              QFontMetrics(upright->titleFont()).horizontalAdvance(upright->titleText()));
    const QStringList cut = CutLegendLabels(plot);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
    EXPECT_TRUE(panel->scoresLabel()->text().startsWith(
        QStringLiteral("Answers in Runs checked against their forecast: 106\nBrier score ")))
        << panel->scoresLabel()->text().toStdString();
    statistics->close();
}

}  // namespace

// The status bar's line, at its longest, fits the main window in English and
// German: the pass chance, its last number, is never cut.
TEST_F(ForecastWindows, StatusLineFitsAtItsLongest) {
    const forecast::Figures longest{.expected = 100, .low = 100, .high = 100, .passChance = 1.0};
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const Language language(locale);
        const QStatusBar* bar = Control<QStatusBar>(*front_, "statusBar");
        // The status bar draws its message from 6 px on the left to 12 px
        // short of its right edge.
        const int room = bar->width() - 18;
        // The time of day shows when it is not 09:00.
        for (int month = 1; month <= 12; ++month) {
            for (const std::optional<QDate>& day :
                 {std::optional<QDate>(), std::optional<QDate>(QDate(2027, month, 28))}) {
                for (const QTime& time : {QTime(9, 0), QTime(20, 58)}) {
                    const QString line = forecast::statusText(longest, day, time);
                    EXPECT_LE(bar->fontMetrics().horizontalAdvance(line), room)
                        << line.toStdString();
                }
            }
        }
    }
}

// With the exam today, the chart shows today's point, and no day is named
// twice on its axis.
TEST_F(ForecastWindows, ChartOfTheExamDayShowsItsPointAndEachDayOnce) {
    RunAll(true);
    SetDate(QDateTime::fromMSecsSinceEpoch(platform_.now).date());
    StatisticsWindow* statistics = OpenStatistics();
    ASSERT_NE(statistics, nullptr);
    ForecastChart* chart = statistics->findChild<ForecastChart*>();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->expectedSeries()->count(), 1);
    EXPECT_TRUE(chart->expectedSeries()->pointsVisible());
    EXPECT_TRUE(chart->passChanceSeries()->pointsVisible());
    const QRectF plot = chart->chart()->plotArea();
    const qreal x = chart->chart()->mapToPosition(chart->expectedSeries()->at(0)).x();
    EXPECT_GT(x, plot.left());
    EXPECT_LT(x, plot.right());

    QStringList days;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible() && text->parentItem() &&
            QDate::fromString(text->toPlainText() + QStringLiteral(" 2026"),
                              QStringLiteral("d MMM yyyy"))
                .isValid()) {
            days.append(text->toPlainText());
        }
    }
    ASSERT_GE(days.size(), 2);
    EXPECT_EQ(QSet<QString>(days.begin(), days.end()).size(), days.size())
        << days.join(u' ').toStdString();
    statistics->close();
}

// The statistics window opens on a 1024×768 screen with every column of its
// table whole, the text one wide enough to read, and the chart's legend whole.
TEST_F(ForecastWindows, StatisticsWindowShowsEveryColumnAndTheLegend) {
    RunAll(true);
    StatisticsWindow* statistics = OpenStatistics();
    ASSERT_NE(statistics, nullptr);
    statistics->show();
    QCoreApplication::processEvents();
    // Room for a title bar and a panel on a 1024×768 screen.
    EXPECT_LE(statistics->width(), 1000);
    EXPECT_LE(statistics->height(), 690);

    const QTableView* table = Control<QTableView>(*statistics, "questionTable");
    const QHeaderView* header = table->horizontalHeader();
    EXPECT_LE(header->length(), table->viewport()->width());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_GE(header->sectionSize(1), 40 * table->fontMetrics().averageCharWidth());
    // This exam has no topics: the Topic column leaves its room to the text.
    EXPECT_TRUE(header->isSectionHidden(StatisticsModel::Topic));
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(title), header->sectionSize(c))
            << title.toStdString();
    }

    // Qt Charts shortens a legend's label that has no room, with an ellipsis.
    ForecastChart* chart = statistics->findChild<ForecastChart*>();
    ASSERT_NE(chart, nullptr);
    QStringList shown;
    for (const QGraphicsItem* item : chart->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            shown.append(text->toPlainText());
    }
    for (const QLegendMarker* marker : chart->chart()->legend()->markers()) {
        if (!marker->isVisible() || marker->label().isEmpty()) continue;
        EXPECT_TRUE(shown.contains(marker->label()))
            << marker->label().toStdString() << " among " << shown.join(u'|').toStdString();
    }
    statistics->close();
}

// Once three Runs show how good the forecast has been, every part of the
// statistics window keeps a usable size at the window's own size, in English
// and in German: all six questions in the table, each topic name and every
// heading of the topics whole, the calibration lines whole and the legend
// whole.
TEST_F(ForecastWindows, StatisticsWindowKeepsEveryPartReadableInEachLanguage) {
    const std::vector<memory::Key> keys = memory::keysOf(*workspace_->exam());
    dir_.WriteBytes(QStringLiteral("six.topics"),
                    topics::format(keys,
                                   Paths({"Regulations/Frequency bands", "Regulations/Licences",
                                          "Electronics/Ohm's law", "Safety",
                                          "Operating practice/Emergency traffic", "Antennas"}),
                                   {}));
    platform_.ChooseFile(examPath_);
    Button(*front_, "loadButton")->click();
    ASSERT_TRUE(platform_.messages.empty());
    for (int i = 0; i < 3; ++i) RunAll(true);

    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const Language language(locale);
        StatisticsWindow* statistics = OpenStatistics();
        ASSERT_NE(statistics, nullptr);
        statistics->show();
        QCoreApplication::processEvents();
        EXPECT_LE(statistics->width(), 1000);
        EXPECT_LE(statistics->height(), 690);

        const QLabel* calibration = Control<QLabel>(*statistics, "calibrationLabel");
        ASSERT_TRUE(calibration->isVisible());
        EXPECT_LE(calibration->heightForWidth(calibration->width()), calibration->height());

        const QTableView* questions = Control<QTableView>(*statistics, "questionTable");
        ASSERT_EQ(questions->model()->rowCount(), 6);
        EXPECT_LE(questions->rowViewportPosition(5) + questions->rowHeight(5),
                  questions->viewport()->height());

        auto* tabs = Control<QTabWidget>(*statistics, "forecastTabs");
        auto* topicTable = Control<QTableWidget>(*statistics, "topicTable");
        tabs->setCurrentWidget(topicTable);
        QCoreApplication::processEvents();
        ASSERT_GT(topicTable->rowCount(), 0);
        const QHeaderView* header = topicTable->horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int shownWidth = 0;
        for (int c = 0; c < topicTable->columnCount(); ++c) {
            const QString heading = topicTable->horizontalHeaderItem(c)->text();
            EXPECT_LE(header->fontMetrics().horizontalAdvance(heading) + 2 * margin,
                      header->sectionSize(c))
                << heading.toStdString();
            shownWidth += header->sectionSize(c);
        }
        EXPECT_LE(shownWidth, topicTable->viewport()->width());
        // The names as the delegate draws them, margins included.
        EXPECT_LE(static_cast<const QAbstractItemView*>(topicTable)->sizeHintForColumn(0),
                  header->sectionSize(0));

        tabs->setCurrentIndex(0);
        // The chart lays its legend out once it has its size.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QStringList cut = CutLegendLabels(statistics->findChild<ForecastChart*>());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
        statistics->close();
        FlushDeletes();
    }
}
