// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ChildWindows.h"
#include "Controls.h"
#include "SixQuestionFront.h"
#include "core/memory/KeptForecasts.h"
#include "results/ResultsWindow.h"

namespace {

// File > Enter Paper Answers... records answers given on a printed exam as
// Practice or a Run, through the workspace, and shows their results.
class PaperAnswers : public SixQuestionFront {
  protected:
    // Writes the CSV as answers.csv and queues it as the file the platform's file dialog returns;
    // any answer to the Run-or-Practice question must be queued before this call.
    void Enter(const QByteArray& csv) {
        platform_.ChooseFile(dir_.WriteBytes(QStringLiteral("answers.csv"), csv));
        Action(*front_, "paperAnswersAction")->trigger();
    }
    // Counts the exam's questions that memory has a record for; recall gives one optional per
    // question, empty when none is stored.
    std::size_t Remembered() {
        std::vector<std::optional<memory::QuestionMemory>> perQuestion;
        EXPECT_TRUE(workspace_->memory().recall(*workspace_->exam(), perQuestion).ok());
        return static_cast<std::size_t>(std::count_if(perQuestion.begin(), perQuestion.end(),
                                                      [](const auto& m) { return m.has_value(); }));
    }
    // Forecasts kept for the exam named "Six"; the tests expect one only after a Run.
    std::vector<memory::KeptForecast> Kept() {
        std::vector<memory::KeptForecast> kept;
        EXPECT_TRUE(workspace_->memory().keptForecasts(QStringLiteral("Six"), kept).ok());
        return kept;
    }
};

// Yes records a Run: its forecast kept, its results shown as after any run,
// where its history line is added under the name typed.
TEST_F(PaperAnswers, YesRecordsARunAndShowsItsResults) {
    platform_.QueueAnswer(Platform::Answer::Yes);
    Enter("record,answer\n1,A\n2,b\n3,A\n");
    ASSERT_EQ(platform_.MessageLines(),
              QStringList{QStringLiteral("Paper Answers: Record the 3 answers in answers.csv "
                                         "as a Run?\n\nYes: a Run, judged by the pass mark, its "
                                         "forecast kept. No: Practice.")});
    EXPECT_EQ(platform_.messages[0].buttons, Platform::Buttons::YesNoCancel);
    ResultsWindow* results = ChildWindow<ResultsWindow>(*front_);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(Label(*results, "scoreLabel")->text(), QStringLiteral("Score: 2 out of 3 / 66.67%"));
    EXPECT_EQ(Label(*results, "passLabel")->text(), QStringLiteral("Result: Passed"));
    EXPECT_EQ(Remembered(), 3u);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].startedMs, platform_.now);
    // The kept result is the score as a percentage, 2 of 3 giving 200/3; -1 stands in when absent
    // so the comparison fails.
    EXPECT_DOUBLE_EQ(Kept()[0].actual.value_or(-1), 200.0 / 3);

    Control<QLineEdit>(*results, "nameBox")->setText(QStringLiteral("Ann"));
    platform_.Clear();
    // With a name typed, adding to history writes a single line carrying the run's 2 right of 3.
    EXPECT_TRUE(results->tryAddToHistory());
    std::vector<history::HistoryRecord> lines;
    ASSERT_TRUE(workspace::ExamWorkspace::readHistory(*workspace_->exam(), lines).ok());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rightAnswers(), 2);
    EXPECT_EQ(lines[0].totalQuestions(), 3);
}

// No records Practice: memory is updated for question 4, but no forecast is kept.
TEST_F(PaperAnswers, NoRecordsPracticeWithoutAForecast) {
    platform_.QueueAnswer(Platform::Answer::No);
    Enter("record,answer\n4,C\n");
    ASSERT_NE(ChildWindow<ResultsWindow>(*front_), nullptr);
    EXPECT_EQ(Remembered(), 1u);
    EXPECT_TRUE(Kept().empty());
}

// A file with a bad line, or Cancel at the question, records nothing.
TEST_F(PaperAnswers, ABadLineOrCancelRecordsNothing) {
    Enter("record,answer\n1,A\n1,B\n7,A\n");
    EXPECT_EQ(platform_.MessageLines(),
              QStringList{QStringLiteral(
                  "Paper Answers: Nothing was recorded: answers.csv has lines that cannot be "
                  "read.\n\nLine 3: question 1 has a line already\nLine 4: there is no question "
                  "\"7\": the questions are numbered 1 to 6")});
    platform_.Clear();
    // Cancel at the question shows only that message, opens no results and records nothing.
    platform_.QueueAnswer(Platform::Answer::Cancel);
    Enter("record,answer\n1,A\n");
    EXPECT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(ChildWindow<ResultsWindow>(*front_), nullptr);
    EXPECT_EQ(Remembered(), 0u);
    EXPECT_TRUE(Kept().empty());
}

}  // namespace
