// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "Runs.h"
#include "Schedulers.h"
#include "ScriptedPlatform.h"
#include "results/ResultsWindow.h"
#include "taking/ExamWindow.h"
#include "taking/OverviewWindow.h"
#include "taking/RunOptions.h"
#include "ui/MainWindow.h"
#include "widgets/QuestionPanel.h"

namespace {

// A run of five multiple-choice questions (answer A), the exam laid out in the
// run's order so that position p shows the question listed p-th.
class FlagOverview : public ::testing::Test {
  protected:
    // Builds the main window and five questions, sets the questions-per-run and time-limit boxes,
    // and starts an exam window on a run drawn from those boxes' request. PutInRunOrder then lays
    // the exam out in the run's order, and the question at position 0 is shown again after that
    // reordering.
    void SetUp() override {
        front = new MainWindow(workspace, platform);
        nets = MakeExam(QString(), {.name = QStringLiteral("Nets")});
        // The questions MakeExam supplied are dropped, so the run holds exactly the five built
        // below.
        nets.questions.clear();
        for (int i = 0; i < 5; ++i) {
            nets.questions.push_back(MakeQuestion({.type = QStringLiteral("MC"),
                                                   .text = QStringLiteral("Q%1").arg(i),
                                                   .key = QStringLiteral("A"),
                                                   .fill = QStringLiteral("A"),
                                                   .choices = {"a", "b", "c", "d", "e"}}));
        }
        // The time limit of "1" is what the time's-up test reaches after 60 calls to onClockTick.
        Control<QLineEdit>(*front, "numQuestionsBox")->setText(QStringLiteral("5"));
        Control<QLineEdit>(*front, "timeLimitBox")->setText(QStringLiteral("1"));
        window = new ExamWindow(platform, *front);
        window->start(workspace::ExamWorkspace::drawRun(nets, runRequestOf(*front, platform), {},
                                                        UtcScheduler()));
        window->show();
        PutInRunOrder(nets, Run());
        window->showQuestion(0);
    }

    // The live run of the window: position, flags and stored answers are all read from here, not
    // from the widgets.
    const run::ExamRun& Run() const { return window->run(); }

    // window is a QPointer, so it is null if the window already deleted itself, and deleting null
    // does nothing. It is deleted before front because it was built on front.
    void TearDown() override {
        delete window.data();
        delete front;
    }

    QuestionPanel& Panel() const { return *panel::Of(*window); }
    QPushButton* Button(const char* name) const { return Control<QPushButton>(*window, name); }
    QCheckBox* Flag() const { return Control<QCheckBox>(*window, "flagBox"); }
    QListWidget* List() const { return Control<QListWidget>(*overview, "overviewList"); }

    // Clicks the overview button and finds the child OverviewWindow. It returns null if none
    // opened, which is why callers ASSERT on the result.
    OverviewWindow* OpenOverview() {
        Button("overviewButton")->click();
        overview = window->findChild<OverviewWindow*>();
        return overview;
    }

    // Collects the text of every row in list order, one row per position.
    QStringList OverviewLines() const {
        const QListWidget* list = List();
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }

    QString Shown() const { return panel::QuestionText(Panel())->text(); }
    // The choice ticked on screen, -1 for none.
    int Picked() const {
        for (int i = 0; i < 5; ++i) {
            if (panel::Option(Panel(), i)->isChecked()) return i;
        }
        return -1;
    }

    exam::Exam nets;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow* front = nullptr;
    QPointer<ExamWindow> window;
    // The QPointer clears itself when the overview deletes itself, which lets tests check
    // overview.isNull() after FlushDeletes.
    QPointer<OverviewWindow> overview;
};

TEST_F(FlagOverview, FlagFollowsItsPositionThroughNextAndPrevious) {
    EXPECT_EQ(Flag()->text(), QStringLiteral("&Flag"));
    EXPECT_FALSE(Flag()->isChecked());
    // Flag positions 0 and 2, then walk back and forth.
    Flag()->click();
    // From position 0 (just flagged) to position 1; the flag box must show this position's own
    // state.
    Button("nextButton")->click();
    EXPECT_FALSE(Flag()->isChecked()) << "a new position starts unflagged";
    Button("nextButton")->click();
    Flag()->click();
    Button("nextButton")->click();

    // Each entry is an ExamWindow member called directly, with the position and flag state
    // expected after it. The walk starts from position 3, reached by the clicks above, and flags
    // were set at 0 and 2.
    const struct {
        void (ExamWindow::*step)();
        qint32 position;
        bool flagged;
    } walk[] = {{&ExamWindow::previousQuestion, 2, true}, {&ExamWindow::previousQuestion, 1, false},
                {&ExamWindow::previousQuestion, 0, true}, {&ExamWindow::nextQuestion, 1, false},
                {&ExamWindow::nextQuestion, 2, true},     {&ExamWindow::nextQuestion, 3, false}};
    for (const auto& s : walk) {
        (window->*s.step)();
        // ASSERT, so a wrong position stops the loop before the flag check reports against the
        // wrong question.
        ASSERT_EQ(Run().position(), s.position);
        EXPECT_EQ(Flag()->isChecked(), s.flagged) << "at position " << s.position;
    }
    // Unflagging sticks as well.
    Button("previousButton")->click();
    // This runs at position 2 and clears the flag set there earlier, so only position 0 stays
    // flagged in the vector below.
    Flag()->click();
    Button("nextButton")->click();
    Button("previousButton")->click();
    EXPECT_FALSE(Flag()->isChecked());
    EXPECT_EQ(Run().flags(), (std::vector<bool>{true, false, false, false, false}));
}

// A screen reader ticks the box with its Toggle action, which raises no click:
// the question is flagged all the same, once, and showing a question only
// shows its flag.
TEST_F(FlagOverview, TogglingFlagFromAScreenReaderFlagsTheQuestion) {
    // Acts through Qt's accessibility interface, not a mouse click. An ASSERT inside the lambda
    // only returns from the lambda, not from the test.
    const auto toggle = [this] {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Flag());
        ASSERT_TRUE(iface && iface->actionInterface());
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    Button("nextButton")->click();
    toggle();
    EXPECT_TRUE(Flag()->isChecked());
    // Exactly one true, at position 1, so the toggle was counted once.
    EXPECT_EQ(Run().flags(), (std::vector<bool>{false, true, false, false, false}));
    ASSERT_TRUE(OpenOverview());
    // Row 1 is position 1, labelled from 1, so its line reads "2:".
    EXPECT_EQ(OverviewLines()[1], QStringLiteral("2: Not answered  Flagged"));
    QTest::keyClick(List(), Qt::Key_Escape);
    // Runs the deferred deletion of the closed overview before the main window is used again.
    FlushDeletes();

    Button("nextButton")->click();
    EXPECT_FALSE(Flag()->isChecked());
    Button("previousButton")->click();
    EXPECT_TRUE(Flag()->isChecked()) << "Next and Previous keep the flag";
    Button("previousButton")->click();
    EXPECT_FALSE(Flag()->isChecked());
    EXPECT_EQ(Run().flags(), (std::vector<bool>{false, true, false, false, false}));

    // Toggled off the same way, it is cleared.
    Button("nextButton")->click();
    // Back at position 1 after the single previous click from 2, so this toggle clears its flag.
    toggle();
    Button("nextButton")->click();
    Button("previousButton")->click();
    EXPECT_FALSE(Flag()->isChecked());
    EXPECT_EQ(Run().flags(), std::vector<bool>(5, false));
}

TEST_F(FlagOverview, PauseHidesFlagAndOverviewLikeTheOtherControls) {
    Button("pauseButton")->click();
    // isVisibleTo(window) asks whether the control is hidden within the exam window, independent
    // of whether the window is on screen.
    EXPECT_FALSE(Flag()->isVisibleTo(window));
    EXPECT_FALSE(Button("overviewButton")->isVisibleTo(window));
    Button("pauseButton")->click();
    EXPECT_TRUE(Flag()->isVisibleTo(window));
    EXPECT_TRUE(Button("overviewButton")->isVisibleTo(window));
}

TEST_F(FlagOverview, OverviewStoresTheAnswerOnScreenAndListsEveryPosition) {
    Button("nextButton")->click();
    Flag()->click();
    // Option index 2 is C; it is read back as the stored answer at position 1 once the overview
    // opens.
    panel::Option(Panel(), 2)->click();  // not stored until leaving
    ASSERT_TRUE(OpenOverview());
    EXPECT_EQ(Run().givenAnswer(1), QStringLiteral("C"));
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(OverviewLines(),
              (QStringList{"1: Not answered", "2: Answered  Flagged", "3: Not answered",
                           "4: Not answered", "5: Not answered"}));
    // The overview's current row starts on the run's current position.
    EXPECT_EQ(List()->currentRow(), 1);
}

// A jump runs the steps of Next: store, move, show, restore, set the buttons.
struct JumpCase {
    const char* how;
    int row;
    // restored is the option index Picked() should report after the jump.
    int restored;  // the choice put back on screen, -1 for none
    bool back;
    bool next;
};

TEST_F(FlagOverview, EnterOrDoubleClickJumpsAndClosesTheOverview) {
    // B answered at position 3, then back at the start.
    window->jumpTo(3);
    panel::Option(Panel(), 1)->click();
    window->jumpTo(0);
    // Traced in order: E left at 0, then a jump to 3 shows B and both buttons are enabled. E left
    // at 3 overwrites B, then a jump to 4, the last position, shows nothing and disables Next. E
    // left at 4, then a jump to 0 shows the E stored in the first round and disables Previous.
    const JumpCase cases[] = {{"enter", 3, 1, true, true},
                              {"double click", 4, -1, true, false},
                              {"enter", 0, 4, false, true}};
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.how);
        // E is ticked at the position being left, so the check below proves it was stored before
        // moving.
        panel::Option(Panel(), 4)->click();  // an answer left on screen
        const qint32 from = Run().position();
        ASSERT_TRUE(OpenOverview());
        List()->setCurrentRow(c.row);
        if (QString(c.how) == QStringLiteral("enter")) {
            QTest::keyClick(List(), Qt::Key_Return);
        } else {
            // The list's own double-click signal: synthetic double clicks are
            // not reliable on the offscreen platform.
            QListWidget* list = List();
            emit list->itemDoubleClicked(list->item(c.row));
        }
        FlushDeletes();
        // Both Enter and the double click close the overview, and it deletes itself.
        EXPECT_TRUE(overview.isNull());
        EXPECT_EQ(Run().givenAnswer(from), QStringLiteral("E"));
        EXPECT_EQ(Run().position(), c.row);
        // The title counts from 1, so row 3 reads "Question 4 of 5".
        EXPECT_EQ(Panel().title(), QStringLiteral("Question %1 of 5").arg(c.row + 1));
        EXPECT_EQ(Shown(), QStringLiteral("Q%1").arg(c.row));
        EXPECT_EQ(Button("previousButton")->isEnabled(), c.back);
        EXPECT_EQ(Button("nextButton")->isEnabled(), c.next);
        EXPECT_EQ(Picked(), c.restored);
    }
}

TEST_F(FlagOverview, EscClosesWithoutMoving) {
    Button("nextButton")->click();
    ASSERT_TRUE(OpenOverview());
    // A row is chosen, but Esc must ignore it and leave the position at 1.
    List()->setCurrentRow(4);
    QTest::keyClick(List(), Qt::Key_Escape);
    FlushDeletes();
    EXPECT_TRUE(overview.isNull());
    EXPECT_EQ(Run().position(), 1);
    EXPECT_EQ(Panel().title(), QStringLiteral("Question 2 of 5"));
}

TEST_F(FlagOverview, TimesUpWithTheOverviewOpenClosesItAndScoresOnce) {
    panel::Option(Panel(), 0)->click();
    ASSERT_TRUE(OpenOverview());
    // The clock is driven directly: 59 ticks keep the overview open, and the 60th ends the exam.
    for (int i = 0; i < 59; ++i) window->onClockTick();
    EXPECT_TRUE(overview && overview->isVisible()) << "the clock runs on while it is open";
    window->onClockTick();
    FlushDeletes();
    EXPECT_TRUE(overview.isNull());
    // There is only one message, so time's up is announced once.
    EXPECT_EQ(platform.MessageLines(), QStringList{QStringLiteral("Exam Over: Time's up")});
    const QList<ResultsWindow*> results = window->findChildren<ResultsWindow*>();
    ASSERT_EQ(results.size(), 1);
    // Only position 0 was answered (A, its key), giving 1 right out of 5.
    EXPECT_EQ(results[0]->score().rightCount, 1);
    EXPECT_EQ(results[0]->score().total, 5);
}

}  // namespace
