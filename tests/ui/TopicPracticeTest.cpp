// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Topics as a learner meets them: Practice by topic, the results' topic lines
// and the statistics window's topics.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <functional>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "ScriptedPlatform.h"
#include "SixQuestionFront.h"
#include "TopicPaths.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "results/ForecastChart.h"
#include "results/ResultsWindow.h"
#include "results/StatisticsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/TopicChoiceWindow.h"
#include "widgets/LineList.h"

namespace {

using exam::TopicPath;

// The statistics window's per-topic table, row by row.
std::vector<QStringList> TopicRows(StatisticsWindow& stats) {
    QTableWidget* table = Control<QTableWidget>(stats, "topicTable");
    std::vector<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c) row << table->item(r, c)->text();
        rows.push_back(row);
    }
    return rows;
}

// The six-question exam with a topics file beside it, loaded again.
class TopicPractice : public SixQuestionFront {
  protected:
    void SetUp() override {
        SixQuestionFront::SetUp();
        const std::vector<memory::Key> keys = memory::keysOf(*workspace_->exam());
        dir_.WriteBytes(
            QStringLiteral("six.topics"),
            topics::format(keys, Paths({"Rules/Bands", "Rules", "Math", "", "Math/Ohm", "Rules"}),
                           {}));
        platform_.ChooseFile(examPath_);
        Button(*front_, "loadButton")->click();
        ASSERT_TRUE(platform_.messages.empty());
        ASSERT_EQ(workspace_->topicTree().size(), 4u);
    }

    // Opens Topics..., lets `choose` check what it will and answers OK.
    void ChooseTopics(const std::function<void(TopicChoiceWindow&)>& choose) {
        Button(*front_, "topicsButton")->click();
        QPointer<TopicChoiceWindow> window = ChildWindow<TopicChoiceWindow>(*front_);
        ASSERT_TRUE(window);
        choose(*window);
        Button(*window, "okButton")->click();
        FlushDeletes();
        EXPECT_FALSE(window);
    }

    ExamWindow* Practice(int count) {
        Control<QLineEdit>(*front_, "numQuestionsBox")->setText(QString::number(count));
        Button(*front_, "practiceButton")->click();
        return ChildWindow<ExamWindow>(*front_);
    }
};

// Practice draws from the checked topics alone, asks no more questions than
// they hold, and the results show a line per first-level topic.
TEST_F(TopicPractice, PracticeDrawsUnderTheCheckedTopicsAndResultsShowTheirLines) {
    ChooseTopics([](TopicChoiceWindow& w) {
        EXPECT_EQ(w.chosenTopics(), std::nullopt) << "all topics at first";
        w.setChecked(TopicPath::fromFileForm(QStringLiteral("Math")), false);
    });
    EXPECT_EQ(front_->practiceTopics(), Paths({"Rules"}));
    ExamWindow* practice = Practice(6);
    ASSERT_NE(practice, nullptr);
    std::vector<qint32> asked = practice->run().drawOrder();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<qint32>{0, 1, 5}));

    // The first position right, the others left unanswered.
    panel::Option(*panel::Of(*practice), 0)->click();
    Button(*practice, "endButton")->click();
    ResultsWindow* results = practice->findChild<ResultsWindow*>();
    ASSERT_NE(results, nullptr);
    LineList* lines = Control<LineList>(*results, "topicList");
    EXPECT_TRUE(lines->isVisible());
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(lines->line(0), QStringLiteral("Rules: 1 of 3"));
    EXPECT_GT(results->height(),
              Control<QWidget>(*results, "summaryFrame")->geometry().bottom() + lines->height());
    platform_.QueueAnswer(Platform::Answer::No);
    Button(*results, "closeButton")->click();
    FlushDeletes();

    // Run is unchanged: it draws from every question.
    Control<QLineEdit>(*front_, "numQuestionsBox")->setText(QStringLiteral("6"));
    Button(*front_, "runButton")->click();
    ExamWindow* run = ChildWindow<ExamWindow>(*front_);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->run().count(), 6);
}

// Nothing checked leaves no question: Practice says so and starts nothing. A
// new load chooses all topics again.
TEST_F(TopicPractice, NoQuestionUnderTheChoiceIsToldAndStartsNothing) {
    ChooseTopics([](TopicChoiceWindow& w) { Button(w, "noneButton")->click(); });
    EXPECT_EQ(front_->practiceTopics(), std::vector<TopicPath>{});
    EXPECT_EQ(Practice(3), nullptr);
    EXPECT_EQ(platform_.MessageLines(),
              QStringList{QStringLiteral("Practice Topics: No question of this exam is under the "
                                         "topics chosen for Practice.")});
    platform_.ChooseFile(examPath_);
    Button(*front_, "loadButton")->click();
    EXPECT_EQ(front_->practiceTopics(), std::nullopt);
}

// Several nodes at once, and Cancel keeps the choice as it was.
TEST_F(TopicPractice, ChoiceOfSeveralNodesAndCancelKeepsIt) {
    ChooseTopics([](TopicChoiceWindow& w) {
        w.checkAll(false);
        w.setChecked(TopicPath::fromFileForm(QStringLiteral("Math/Ohm")), true);
        w.setChecked(TopicPath::fromFileForm(QStringLiteral("Rules/Bands")), true);
    });
    EXPECT_EQ(front_->practiceTopics(), Paths({"Math/Ohm", "Rules/Bands"}));
    Button(*front_, "topicsButton")->click();
    QPointer<TopicChoiceWindow> window = ChildWindow<TopicChoiceWindow>(*front_);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->chosenTopics(), Paths({"Math/Ohm", "Rules/Bands"}));
    window->checkAll(true);
    Button(*window, "cancelButton")->click();
    FlushDeletes();
    EXPECT_EQ(front_->practiceTopics(), Paths({"Math/Ohm", "Rules/Bands"}));
    ExamWindow* practice = Practice(6);
    ASSERT_NE(practice, nullptr);
    std::vector<qint32> asked = practice->run().drawOrder();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<qint32>{0, 4}));
}

// The statistics window's Topic column, its topic filter and its per-topic
// table.
TEST_F(TopicPractice, StatisticsShowTopicColumnFilterAndTable) {
    Button(*front_, "statisticsButton")->click();
    QPointer<StatisticsWindow> stats = ChildWindow<StatisticsWindow>(*front_);
    ASSERT_TRUE(stats);
    QTableView* questions = Control<QTableView>(*stats, "questionTable");
    QAbstractItemModel* model = questions->model();
    ASSERT_EQ(model->columnCount(), 9);
    EXPECT_FALSE(questions->isColumnHidden(8));
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Topic"));
    const auto topicAt = [model](int row) { return model->data(model->index(row, 8)).toString(); };
    EXPECT_EQ(topicAt(0), QStringLiteral("Rules › Bands"));
    EXPECT_EQ(topicAt(3), QString());

    QComboBox* filter = Control<QComboBox>(*stats, "topicBox");
    QStringList items;
    for (int i = 0; i < filter->count(); ++i) items << filter->itemText(i);
    EXPECT_EQ(items, (QStringList{"All topics", "Math", "Math › Ohm", "Rules", "Rules › Bands"}));
    filter->setCurrentIndex(3);
    emit filter->activated(3);
    ASSERT_EQ(model->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(topicAt(r).startsWith(u"Rules")) << r;
    filter->setCurrentIndex(0);
    emit filter->activated(0);
    EXPECT_EQ(model->rowCount(), 6);

    // Nothing asked yet: no mean recall, nothing due, and every question a
    // coin flip in a run of all six, so a topic loses half its questions; the
    // most first, ties in the tree's order.
    EXPECT_EQ(TopicRows(*stats),
              (std::vector<QStringList>{{"Rules", "3", "0", "", "0", "1.50", ""},
                                        {"Math", "2", "0", "", "0", "1.00", ""},
                                        {"Math › Ohm", "1", "0", "", "0", "0.50", ""},
                                        {"Rules › Bands", "1", "0", "", "0", "0.50", ""}}));
    stats->close();
}

// With a blueprint the statistics window forecasts the run it draws: the
// chart's pass chance and each topic's loss follow its parts.
TEST_F(TopicPractice, StatisticsFollowTheBlueprint) {
    const std::vector<memory::Key> keys = memory::keysOf(*workspace_->exam());
    dir_.WriteBytes(
        QStringLiteral("six.topics"),
        topics::format(keys, Paths({"Rules/Bands", "Rules", "Math", "", "Math/Ohm", "Rules"}),
                       {{2, 1, TopicPath::fromFileForm(QStringLiteral("Rules"))}}));
    platform_.ChooseFile(examPath_);
    Button(*front_, "loadButton")->click();
    ASSERT_EQ(workspace_->topicRules().size(), 1u);
    Button(*front_, "statisticsButton")->click();
    QPointer<StatisticsWindow> stats = ChildWindow<StatisticsWindow>(*front_);
    ASSERT_TRUE(stats);
    // Two coin flips of Rules, one right passes at 50 % and meets the At least.
    ForecastChart* chart = stats->findChild<ForecastChart*>();
    ASSERT_NE(chart, nullptr);
    ASSERT_GT(chart->passChanceSeries()->count(), 0);
    EXPECT_DOUBLE_EQ(chart->passChanceSeries()->at(0).y(), 75.0);
    EXPECT_DOUBLE_EQ(chart->expectedSeries()->at(0).y(), 50.0);
    EXPECT_EQ(TopicRows(*stats),
              (std::vector<QStringList>{{"Rules", "3", "0", "", "0", "1.00", "75"},
                                        {"Rules › Bands", "1", "0", "", "0", "0.33", ""},
                                        {"Math", "2", "0", "", "0", "0.00", ""},
                                        {"Math › Ohm", "1", "0", "", "0", "0.00", ""}}));
    stats->close();
}

// An exam without topics has nothing to choose.
TEST_F(TopicPractice, TopicsOfAnExamWithoutTopicsAreToldToBeNone) {
    dir_.WriteBytes(QStringLiteral("six.topics"), "quandrel-topics 1\n");
    platform_.ChooseFile(examPath_);
    Button(*front_, "loadButton")->click();
    platform_.Clear();
    Button(*front_, "topicsButton")->click();
    EXPECT_EQ(ChildWindow<TopicChoiceWindow>(*front_), nullptr);
    EXPECT_EQ(platform_.MessageLines(),
              QStringList{QStringLiteral("Practice Topics: The questions of this exam have no "
                                         "topics.")});
}

}  // namespace
