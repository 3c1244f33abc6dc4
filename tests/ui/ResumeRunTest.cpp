// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run the program ends without ending it is kept, offered at the next load
// and resumed as it was; End Exam, time's up or closing the exam window end it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/memory/QuestionKey.h"
#include "core/topics/TopicsFile.h"
#include "results/ResultsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/MainWindow.h"
#include "widgets/QuestionPanel.h"
#include "widgets/Shutdown.h"

namespace {

using Answer = Platform::Answer;
using Step = workspace::KeptRunFound::Step;

const QString kTitle = QStringLiteral("Unfinished Exam");

exam::ExamRecord Make(const char* type, const QString& text, const QString& key) {
    return MakeQuestion(
        {.type = QString::fromLatin1(type),
         .text = text,
         .key = key,
         .fill = key,
         .choices = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}});
}

// One program start: a workspace over the test's memory, its main window
// and a scripted platform. Dropping it ends the program without closing a
// window, as a kill or the end of the session would.
struct Program {
    explicit Program(const QString& memoryPath)
        : workspace(std::make_unique<workspace::ExamWorkspace>(memoryPath)),
          front(std::make_unique<MainWindow>(*workspace, platform)) {}
    ~Program() {
        front.reset();  // the exam window goes with it, unclosed
        workspace.reset();
    }

    void Load(const QString& exam) {
        platform.ChooseFile(exam);
        Control<QPushButton>(*front, "loadButton")->click();
    }
    ExamWindow* CurrentExamWindow() const { return front->findChild<ExamWindow*>(); }
    ExamWindow* Run() {
        Control<QPushButton>(*front, "runButton")->click();
        return CurrentExamWindow();
    }
    int TimesAsked() {
        std::vector<std::optional<memory::QuestionMemory>> perQuestion;
        EXPECT_TRUE(workspace->memory().recall(*workspace->exam(), perQuestion).ok());
        int asked = 0;
        for (const auto& m : perQuestion) asked += m ? m->seen : 0;
        return asked;
    }

    ScriptedPlatform platform;
    std::unique_ptr<workspace::ExamWorkspace> workspace;
    std::unique_ptr<MainWindow> front;
};

class ResumeRun : public ::testing::Test {
  protected:
    void SetUp() override {
        questions = {
            Make("MC", QStringLiteral("Pick one"), QStringLiteral("B")),
            Make("MA", QStringLiteral("Pick some"), QStringLiteral("AC")),
            Make("TF", QStringLiteral("True?"), QStringLiteral("T")),
            Make("FL", QStringLiteral("Capital of France"), QStringLiteral("Paris")),
        };
        exam = dir.WriteExam(QStringLiteral("four.dat"), Header(), questions);
        memoryPath = dir.Path(QStringLiteral("data/progress.sqlite"));
    }

    static exam::ExamRecord Header() {
        return MakeHeader({.name = QStringLiteral("Four"),
                           .pass = QStringLiteral("50"),
                           .questionsOnExam = QStringLiteral("4"),
                           .timeLimit = QStringLiteral("10")});
    }

    // Starts a run, puts an answer on its first question and ends the
    // program without ending the run.
    void KeepARun() {
        Program p(memoryPath);
        p.Load(exam);
        ExamWindow* window = p.Run();
        ASSERT_TRUE(window);
        AnswerOnScreen(*window, 0);
    }

    // Gives the question at the window's position an answer, by clicking and
    // typing as a user does.
    static void AnswerOnScreen(ExamWindow& window, int choice) {
        QuestionPanel& panel = *panel::Of(window);
        const QString type = window.run().currentQuestion().field(exam::ExamField::QType);
        if (type == QStringLiteral("MC")) {
            panel::Option(panel, choice)->click();
        } else if (type == QStringLiteral("MA")) {
            panel::Box(panel, choice)->click();
            panel::Box(panel, 2)->click();
        } else if (type == QStringLiteral("TF")) {
            panel::TrueFalse(panel, choice % 2)->click();
        } else {
            QTest::keyClicks(panel::FillBox(panel), QStringLiteral("Lyon"));
        }
    }

    TempDir dir;
    std::vector<exam::ExamRecord> questions;
    QString exam;
    QString memoryPath;
};

TEST_F(ResumeRun, ARunDroppedUnendedIsResumedAsItWasAndRecordedOnce) {
    run::ExamRun::Saved left;
    {
        Program p(memoryPath);
        Control<QAction>(*p.front, "allowShowAnswersAction")->setChecked(true);
        p.Load(exam);
        EXPECT_TRUE(p.platform.messages.empty());
        ExamWindow* window = p.Run();
        ASSERT_TRUE(window);
        for (int position = 0; position < 3; ++position) {
            AnswerOnScreen(*window, 1);
            if (position == 1) Control<QCheckBox>(*window, "flagBox")->click();
            Control<QPushButton>(*window, "nextButton")->click();
        }
        AnswerOnScreen(*window, 0);
        for (int i = 0; i < 25; ++i) window->onClockTick();
        Control<QPushButton>(*window, "previousButton")->click();
        Control<QPushButton>(*window, "pauseButton")->click();
        left = window->run().saved();
        ASSERT_EQ(left.position, 2);
        ASSERT_EQ(left.secondsLeft, 575);
        ASSERT_TRUE(left.paused);
        ASSERT_FALSE(left.answers[3].isEmpty());
        // The options change after the start; the run keeps those it began with.
        Control<QAction>(*p.front, "allowShowAnswersAction")->setChecked(false);
    }

    Program p(memoryPath);
    p.platform.QueueAnswer(Answer::Yes);
    p.Load(exam);
    ASSERT_EQ(p.platform.MessageLines(),
              QStringList{kTitle + QStringLiteral(": You have an unfinished run of this exam from "
                                                  "2026-12-13 09:00: question 3 of 4, 9:35 left. "
                                                  "Resume it?")});
    EXPECT_EQ(p.platform.messages[0].buttons, Platform::Buttons::YesNo);
    QPointer<ExamWindow> window = p.CurrentExamWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->run().saved(), left);
    EXPECT_EQ(Control<QLabel>(*window, "timeLeftLabel")->text(), QStringLiteral("Time Left: 9:35"));
    EXPECT_FALSE(Control<QuestionPanel>(*window, "questionFrame")->isVisibleTo(window));
    EXPECT_TRUE(Control<QLabel>(*window, "pausedLabel")->isVisibleTo(window));
    EXPECT_TRUE(Control<QAction>(*p.front, "allowShowAnswersAction")->isChecked());
    EXPECT_TRUE(Control<QPushButton>(*window, "showAnswerButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(*window, "previousButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(*window, "nextButton")->isEnabled());

    // Running again, the screen shows the answer kept at its position.
    Control<QPushButton>(*window, "pauseButton")->click();
    EXPECT_EQ(panel::Of(*window)->readScreen(), window->run().savedScreen());
    EXPECT_FALSE(window->run().givenAnswer(2).isEmpty());
    Control<QPushButton>(*window, "nextButton")->click();
    EXPECT_EQ(window->run().givenAnswer(3), left.answers[3]);
    EXPECT_TRUE(window->run().isFlagged(1));
    window->onClockTick();
    EXPECT_EQ(window->run().secondsLeft(), 574);

    Control<QPushButton>(*window, "endButton")->click();
    EXPECT_EQ(p.platform.messages.size(), 1U);  // no memory failure told
    ASSERT_TRUE(window->findChild<ResultsWindow*>());
    EXPECT_EQ(p.TimesAsked(), 4);
    EXPECT_EQ(p.workspace->keptRun().step, Step::None);
    p.platform.Clear();
    p.Load(exam);
    EXPECT_TRUE(p.platform.messages.empty());
}

TEST_F(ResumeRun, NoAsksOnceMoreBeforeTheRunIsThrownAway) {
    KeepARun();
    const QString offer =
        kTitle + QStringLiteral(
                     ": You have an unfinished run of this exam from 2026-12-13 09:00: "
                     "question 1 of 4, 10:00 left. Resume it?");
    const QString sure = kTitle + QStringLiteral(
                                      ": Are you sure you want to throw away the unfinished run? "
                                      "It cannot be resumed later.");
    Program p(memoryPath);
    // No, then No again: it stays for later.
    p.platform.QueueAnswer(Answer::No);
    p.platform.QueueAnswer(Answer::No);
    p.Load(exam);
    EXPECT_EQ(p.platform.MessageLines(), (QStringList{offer, sure}));
    EXPECT_FALSE(p.CurrentExamWindow());
    EXPECT_EQ(p.workspace->keptRun().step, Step::Resumable);
    // Enter resumes at the offer, and keeps the run when asked to throw it away.
    ASSERT_EQ(p.platform.messages.size(), 2U);
    EXPECT_EQ(p.platform.messages[0].defaultButton, std::nullopt);
    EXPECT_EQ(p.platform.messages[1].defaultButton, Answer::No);

    // A new run asks first; No starts nothing.
    p.platform.Clear();
    p.platform.QueueAnswer(Answer::No);
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(p.platform.MessageLines(),
              QStringList{kTitle + QStringLiteral(": You have an unfinished run of this exam. "
                                                  "Start a new run and throw the unfinished one "
                                                  "away?")});
    EXPECT_EQ(p.platform.messages.back().defaultButton, Answer::No);
    EXPECT_EQ(p.workspace->keptRun().step, Step::Resumable);

    // No, then Yes: it is gone, and nothing is asked again.
    p.platform.Clear();
    p.platform.QueueAnswer(Answer::No);
    p.platform.QueueAnswer(Answer::Yes);
    p.Load(exam);
    EXPECT_EQ(p.platform.MessageLines(), (QStringList{offer, sure}));
    EXPECT_EQ(p.workspace->keptRun().step, Step::None);
    p.platform.Clear();
    p.Load(exam);
    EXPECT_TRUE(p.Run());
    EXPECT_TRUE(p.platform.messages.empty());
}

TEST_F(ResumeRun, AnExamChangedSinceIsLoadedAndItsRunThrownAway) {
    KeepARun();
    questions[2].setField(exam::ExamField::AnswerKey, QStringLiteral("F"));
    dir.WriteExam(QStringLiteral("four.dat"), Header(), questions);
    Program p(memoryPath);
    p.Load(exam);
    EXPECT_EQ(p.platform.MessageLines(),
              QStringList{kTitle + QStringLiteral(": This exam has changed since its unfinished "
                                                  "run was kept. The run cannot be resumed and is "
                                                  "thrown away.")});
    EXPECT_EQ(p.workspace->exam()->questions[2].field(exam::ExamField::AnswerKey).trimmed(),
              QStringLiteral("F"));
    EXPECT_FALSE(p.CurrentExamWindow());
    EXPECT_EQ(p.workspace->keptRun().step, Step::None);
}

// Only the user closing the exam window ends the run; the program closing it
// on its way out leaves it to resume.
TEST_F(ResumeRun, ClosingTheWindowEndsTheRunButAQuitLeavesIt) {
    Program p(memoryPath);
    p.Load(exam);
    QPointer<ExamWindow> window = p.Run();
    ASSERT_TRUE(window);
    AnswerOnScreen(*window, 1);
    window->close();
    FlushDeletes();
    EXPECT_EQ(p.workspace->keptRun().step, Step::None);
    EXPECT_EQ(p.TimesAsked(), 0);

    window = p.Run();
    ASSERT_TRUE(window);
    AnswerOnScreen(*window, 1);
    const QString answered = window->run().givenAnswer(0);
    ASSERT_FALSE(answered.isEmpty());
    // Kept as soon as it is given, and again every ten seconds of the clock.
    p.workspace->flushKeptRuns();
    EXPECT_EQ(p.workspace->keptRun().run.state.answers.value(0), answered);
    for (int i = 0; i < 9; ++i) window->onClockTick();
    p.workspace->flushKeptRuns();
    EXPECT_EQ(p.workspace->keptRun().run.state.secondsLeft, 600);
    window->onClockTick();
    p.workspace->flushKeptRuns();
    EXPECT_EQ(p.workspace->keptRun().run.state.secondsLeft, 590);
    // The program is asked to quit: it closes every window itself.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    bound.start(10000);
    ASSERT_EQ(QCoreApplication::exec(), 0);
    bound.stop();
    FlushDeletes();
    EXPECT_TRUE(window.isNull()) << "the quit did not close the exam window";
    QCoreApplication::processEvents();
    EXPECT_FALSE(isShuttingDown());

    const workspace::KeptRunFound found = p.workspace->keptRun();
    ASSERT_EQ(found.step, Step::Resumable);
    EXPECT_EQ(found.run.state.answers[0], answered);
    EXPECT_EQ(p.TimesAsked(), 0);
}

// A run kept goes on as it was drawn: one kept before the exam had a
// blueprint asks what it asked and is judged by the pass mark alone; one
// drawn by the blueprint keeps its At least.
TEST_F(ResumeRun, AResumedRunKeepsWhatItWasDrawnBy) {
    KeepARun();
    std::vector<memory::Key> keys;
    for (const exam::ExamRecord& q : questions) keys.push_back(memory::keyOf(q));
    const auto path = [](const char* f) { return exam::TopicPath::fromFileForm(f); };
    dir.WriteBytes(QStringLiteral("four.topics"),
                   topics::format(keys, {path("A"), path("A"), path("B"), path("B")},
                                  {{1, 1, path("A")}, {1, std::nullopt, path("B")}}));
    std::vector<qint32> drawn;
    {
        Program p(memoryPath);
        p.platform.QueueAnswer(Answer::Yes);
        p.Load(exam);
        QLineEdit* box = Control<QLineEdit>(*p.front, "numQuestionsBox");
        EXPECT_EQ(box->text(), QStringLiteral("2"));
        EXPECT_TRUE(box->isReadOnly());
        ExamWindow* window = p.CurrentExamWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->run().count(), 4);
        EXPECT_TRUE(window->run().atLeast().empty());
        Control<QPushButton>(*window, "endButton")->click();
        ResultsWindow* results = window->findChild<ResultsWindow*>();
        ASSERT_TRUE(results);
        EXPECT_TRUE(results->score().atLeast.empty());
        EXPECT_FALSE(Control<QLabel>(*results, "missedLabel")->isVisibleTo(results));
        p.platform.QueueAnswer(Answer::No);
        Control<QPushButton>(*results, "closeButton")->click();
        FlushDeletes();

        // A new Run draws by the blueprint and is left unended.
        ExamWindow* next = p.Run();
        ASSERT_TRUE(next);
        ASSERT_EQ(next->run().count(), 2);
        drawn = next->run().drawOrder();
    }
    Program p(memoryPath);
    p.platform.QueueAnswer(Answer::Yes);
    p.Load(exam);
    ExamWindow* window = p.CurrentExamWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->run().drawOrder(), drawn);
    ASSERT_EQ(window->run().atLeast().size(), 1U);
    EXPECT_EQ(window->run().atLeast()[0].node, path("A"));
}

}  // namespace
