// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run, then a retake of what it got wrong, the way a user does it: the main
// window opens the retake when the results window asks for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/history/HistoryFile.h"
#include "results/ResultsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/MainWindow.h"
#include "widgets/QuestionPanel.h"

namespace {

// Four of the six questions are asked and only position 0 is answered right, so the three
// questions at positions 1 to 3 are the ones the retake must ask. The retake then goes through the
// same results, scoring and history path as a first run.
TEST(RetakeRun, RetakesExactlyTheWrongQuestionsAndRecordsItLikeAnyRun) {
    TempDir dir;
    // Four questions on the exam with a 10-minute limit, so the retake's limit below is scaled
    // from these two numbers.
    const exam::ExamRecord header = MakeHeader({.name = QStringLiteral("Six"),
                                                .author = QStringLiteral("Ann"),
                                                .pass = QStringLiteral("50"),
                                                .questionsOnExam = QStringLiteral("4"),
                                                .timeLimit = QStringLiteral("10")});
    const QString exam = dir.WriteExam(QStringLiteral("six.dat"), header, SixQuestions());

    // The platform answers file choices and questions from what the test queues beforehand, and it
    // records every message shown so the test can count them.
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    // The file has to be queued before the load button is clicked, because the load asks the
    // platform for it.
    platform.ChooseFile(exam);
    Control<QPushButton>(front, "loadButton")->click();
    Control<QLineEdit>(front, "numQuestionsBox")->setText(QStringLiteral("4"));
    Control<QLineEdit>(front, "timeLimitBox")->setText(QStringLiteral("10"));
    Control<QPushButton>(front, "runButton")->click();
    // A QPointer turns null when the window is deleted, which is how the test later sees the first
    // run window go away.
    QPointer<ExamWindow> run = front.findChild<ExamWindow*>();
    ASSERT_TRUE(run);

    // Right at position 0, wrong at 1, nothing at 2 and 3.
    panel::Option(*panel::Of(*run), 0)->click();
    // Moves to position 1, where option 1 is the wrong answer.
    Button(run, "nextButton")->click();
    panel::Option(*panel::Of(*run), 1)->click();
    // Ending here leaves positions 2 and 3 unanswered, and they are scored as wrong.
    Button(run, "endButton")->click();
    // The draw order maps each position to a question index. Positions 1 to 3 are sorted because
    // the retake may draw its questions in another order.
    const std::vector<qint32> firstOrder = run->run().drawOrder();
    std::vector<qint32> wrong(firstOrder.begin() + 1, firstOrder.end());
    std::sort(wrong.begin(), wrong.end());

    // The results window is a child of the run window, so it goes away with the run.
    QPointer<ResultsWindow> results = run->findChild<ResultsWindow*>();
    ASSERT_TRUE(results);
    // Retake is enabled only while the run has a wrong question; compare the all-right retake
    // below.
    ASSERT_TRUE(Button(results, "retakeButton")->isEnabled());
    // The Options menu applies to the retake as to any run.
    front.toggleShowAnswers();
    front.toggleQuestionNumbers();
    ASSERT_TRUE(front.mayShowAnswers());
    ASSERT_TRUE(front.showsNumbers());

    // The retake click raises exactly one prompt (counted below), and it is answered No.
    platform.QueueAnswer(Platform::Answer::No);
    Button(results, "retakeButton")->click();
    // Deletion is deferred until pending events are processed; after this the two QPointers can be
    // checked for null.
    FlushDeletes();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(results);
    EXPECT_FALSE(run);

    QPointer<ExamWindow> retake = front.findChild<ExamWindow*>();
    ASSERT_TRUE(retake);
    EXPECT_TRUE(retake->isVisible());
    // Positions are zero-based, so a last position of 2 means three questions.
    EXPECT_EQ(retake->run().lastPosition(), 2);
    EXPECT_EQ(retake->run().timeLimitText(), QStringLiteral("8"));  // 10 x 3 / 4, rounded up
    // The clock starts at the full scaled limit: 8 minutes is 480 seconds.
    EXPECT_EQ(retake->run().secondsLeft(), 8 * 60);
    std::vector<qint32> drawn = retake->run().drawOrder();
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, wrong);
    EXPECT_EQ(panel::Of(*retake)->title(), QStringLiteral("Question 1 of 3"));
    // Show Answer is enabled because the answers option was switched on before the retake.
    EXPECT_TRUE(Button(retake, "showAnswerButton")->isEnabled());
    // With question numbers on, the text starts with the question's own number in the exam (index
    // plus one), not with its position in the retake.
    EXPECT_TRUE(panel::QuestionText(*panel::Of(*retake))
                    ->text()
                    .startsWith(QStringLiteral("(%1) ").arg(retake->run().questionIndex(0) + 1)));

    // All right this time: scored, listed and added to the history like any run.
    for (int p = 0; p <= retake->run().lastPosition(); ++p) {
        // Option 0 is the right answer at every position of this exam, so the retake scores 3 of
        // 3.
        panel::Option(*panel::Of(*retake), 0)->click();
        // Next is not clicked at the last position, so the loop stays on the last question when it
        // ends.
        if (p < retake->run().lastPosition()) Button(retake, "nextButton")->click();
    }
    Button(retake, "endButton")->click();
    // The first results window is gone, so this one belongs to the retake.
    results = retake->findChild<ResultsWindow*>();
    ASSERT_TRUE(results);
    EXPECT_EQ(Label(results, "scoreLabel")->text(), QStringLiteral("Score: 3 out of 3 / 100.00%"));
    // With nothing wrong there is nothing left to retake.
    EXPECT_FALSE(Button(results, "retakeButton")->isEnabled());
    // A name has to be entered before the run can be added to the history.
    Control<QLineEdit>(*results, "nameBox")->setText(QStringLiteral("Robin"));
    Button(results, "addToHistoryButton")->click();
    Button(results, "closeButton")->click();
    FlushDeletes();
    EXPECT_FALSE(retake);
    // The history file sits beside the exam and is named after it. Its size equal to one record
    // shows exactly one record was added, which was this retake.
    EXPECT_EQ(QFile(dir.Path(QStringLiteral("Six history.hst"))).size(),
              history::HistoryRecord::kSize);
}

}  // namespace
