// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "Controls.h"
#include "Events.h"
#include "Records.h"
#include "Runs.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "results/ResultsWindow.h"

namespace {

using Answer = Platform::Answer;

// A scored run of ten positions over questions 10..19 (question q at position
// q - 10), with a 30 minute limit. The answers are given per position.
class RetakeWrong : public ::testing::Test {
  protected:
    // Score builds twenty keyed questions, runs one position per given answer starting at question
    // 10, and opens the results for that run with the exam widget as the results window's parent.
    void Score(const QStringList& answers) {
        nets =
            MakeExam(dir.Folder(), {.name = QStringLiteral("Nets"), .pass = QStringLiteral("70")});
        nets.questions.clear();
        // Twenty questions are made so that every question index from 10 to 19 exists; each test
        // treats "A" as right and any other answer, or none, as counting towards a retake.
        for (int i = 0; i < 20; ++i) {
            nets.questions.push_back(
                KeyedQuestion("MC", "A", "A", QStringLiteral("Question %1").arg(i)));
        }
        std::vector<qint32> order;
        // Position p shows question 10 + p, so a retake pool holds question numbers, not
        // positions: positions 2, 5 and 7 become 12, 15 and 17.
        for (int p = 0; p < answers.size(); ++p) order.push_back(10 + p);
        exam = new QWidget;
        // With WA_DeleteOnClose, closing the exam widget lets Qt delete it, and the QPointer turns
        // null; the parametrised test checks that through exam.isNull().
        exam->setAttribute(Qt::WA_DeleteOnClose);
        exam->show();
        const run::ExamRun run = AnsweredRun(nets, order, answers, 30);
        // Parenting results to exam means that deleting the exam widget also deletes the results
        // window.
        results = new ResultsWindow(run, platform, exam);
        results->load(Unrecorded(run));
        results->show();
        // Each retakeRequested emission is recorded, so the size of asked counts the requests.
        QObject::connect(results, &ResultsWindow::retakeRequested,
                         [this](const run::Retake& r) { asked.push_back(r); });
    }

    void TearDown() override {
        // Either window may already be gone; a null QPointer makes these deletes do nothing, and
        // deleting results first keeps exam from deleting it a second time.
        delete results.data();
        delete exam.data();
    }

    TempDir dir;
    exam::Exam nets;
    ScriptedPlatform platform;
    QPointer<QWidget> exam;
    QPointer<ResultsWindow> results;
    std::vector<run::Retake> asked;
};

const QStringList kAllRight(10, QStringLiteral("A"));
// Wrong at positions 2 and 5, unanswered at 7.
const QStringList kThreeWrong = {"A", "A", "B", "A", "A", "C", "A", "", "A", "A"};

TEST_F(RetakeWrong, EnabledOnlyWhenSomethingIsWrongOrUnanswered) {
    Score(kAllRight);
    EXPECT_FALSE(Button(results, "retakeButton")->isEnabled());
    EXPECT_EQ(Button(results, "retakeButton")->text(), QStringLiteral("&Retake Wrong"));
    // Called directly with nothing wrong, retakeWrong neither emits a request nor shows a message.
    results->retakeWrong();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RetakeWrong, UnansweredAloneIsEnoughAndKeepsTheMinutesPerQuestion) {
    QStringList answers = kAllRight;
    // Only position 9, and so question 19, is left unanswered.
    answers[9] = QString();
    Score(answers);
    EXPECT_TRUE(Button(results, "retakeButton")->isEnabled());
    // The queued No answers the Save History question ahead of the click: the window closes
    // without writing the history.
    platform.QueueAnswer(Answer::No);
    Button(results, "retakeButton")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].pool, std::vector<qint32>{19});
    // The minutes scale with the pool: 30 × pool size / positions, here 30 × 1 / 10 = 3.
    EXPECT_EQ(asked[0].minutes, 3);  // 30 x 1 / 10
}

// The retake runs the Close steps first; only when they let the window close
// is the retake asked for, with the questions marked Wrong.
struct RetakeCase {
    // Printed as the case's name by PrintTo below.
    const char* what;
    Answer answer;
    QString name;
    // Whether a retake request is expected, and so whether both windows are deleted.
    bool retake;
    // Whether the history file is expected on disk afterwards.
    bool written;
};

void PrintTo(const RetakeCase& c, std::ostream* os) { *os << c.what; }

class RetakeAfterClose : public RetakeWrong, public ::testing::WithParamInterface<RetakeCase> {};

TEST_P(RetakeAfterClose, TheSaveQuestionComesFirst) {
    const RetakeCase& c = GetParam();
    Score(kThreeWrong);
    ASSERT_TRUE(Button(results, "retakeButton")->isEnabled());
    NameBox(results)->setText(c.name);
    platform.QueueAnswer(c.answer);
    Button(results, "retakeButton")->click();
    // FlushDeletes lets deferred deletions run, so that the QPointers show which windows are gone.
    FlushDeletes();

    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Save History?"));
    EXPECT_EQ(results.isNull(), c.retake);
    EXPECT_EQ(exam.isNull(), c.retake);
    EXPECT_EQ(QFileInfo::exists(dir.Path("Nets history.hst")), c.written);
    ASSERT_EQ(asked.size(), c.retake ? 1u : 0u);
    if (c.retake) {
        EXPECT_EQ(asked[0].pool, (std::vector<qint32>{12, 15, 17}));
        EXPECT_EQ(asked[0].minutes, 9);  // 30 x 3 / 10
    } else {
        // Without a retake, the results window stays open and shown.
        EXPECT_TRUE(results->isVisible());
    }
}

// In the last case Yes is answered but the name is still the box's prompt text, so nothing is
// written and the window stays open.
INSTANTIATE_TEST_SUITE_P(Table, RetakeAfterClose,
                         ::testing::Values(RetakeCase{"No", Answer::No, "Ann", true, false},
                                           RetakeCase{"Yes", Answer::Yes, "Ann", true, true},
                                           RetakeCase{"Cancel", Answer::Cancel, "Ann", false,
                                                      false},
                                           RetakeCase{"Yes, prompt as name", Answer::Yes,
                                                      "Enter your name here", false, false}));

TEST_F(RetakeWrong, AfterAddingToHistoryRetakesWithoutAsking) {
    Score(kThreeWrong);
    NameBox(results)->setText(QStringLiteral("Ann"));
    Button(results, "addToHistoryButton")->click();
    // The messages from adding to the history are cleared, so the check below sees only what the
    // retake shows.
    platform.Clear();
    Button(results, "retakeButton")->click();
    FlushDeletes();
    // Once the score is in the history, no Save History question is asked.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(results.isNull());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].pool.size(), 3u);
}

}  // namespace
