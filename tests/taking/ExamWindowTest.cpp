// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <set>

#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "Runs.h"
#include "Schedulers.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "core/exam/TextRules.h"
#include "results/ResultsWindow.h"
#include "taking/ExamWindow.h"
#include "taking/RunOptions.h"
#include "ui/MainWindow.h"
#include "widgets/AnswerWindow.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/PictureViewer.h"
#include "widgets/QuestionPanel.h"

namespace {

using Answer = Platform::Answer;

// Tests of the exam-taking window over a small exam built in memory, opened through a real main
// window whose boxes and menu marks feed the run request, with a scripted platform that records
// every message and answers queued questions. A test calls Open or OpenRetake, which fill
// `nets.questions` from Q descriptions, draw a run with ExamWorkspace::drawRun and start the
// window on it. InFileOrder can then lay the exam out in the run's order so that position p shows
// the question listed p-th. Tests drive the window by its buttons, its slots and direct
// onClockTick calls instead of a running timer, then check the run, the panel's controls, the
// platform's messages and any results window. The window is held through a QPointer so tests can
// see it deleted; TearDown deletes it before the main window whose options it reads.
struct Q {
    QString type;
    QString text;
    QStringList choices;
    QString key;
    QString fill = {};
    QString picture = {};
};

// An empty `fill` falls back to the key, so {"FL","fl",{},"Paris","Paris, France"} stores fill
// "Paris, France" while a Q with no fill stores "Paris" twice; every explanation is the text with
// "Why: " before it.
exam::ExamRecord Record(const Q& q) {
    return MakeQuestion({.type = q.type,
                         .text = q.text,
                         .key = q.key,
                         .fill = q.fill.isEmpty() ? q.key : q.fill,
                         .choices = q.choices,
                         .explanation = QStringLiteral("Why: ") + q.text,
                         .picture = q.picture});
}

// Five choices, so options, boxes, letters and choices are indexed 0 to 4 and stand for the
// letters A to E.
const QStringList kFive = {"a", "b", "c", "d", "e"};

// An exam window over a small exam built here, opened the way the main window
// opens it.
class ExamWindowTest : public ::testing::Test {
  protected:
    // Each test gets a fresh main window, and so fresh option marks and boxes.
    void SetUp() override {
        front = new MainWindow(workspace, platform);
        // The name carries trailing blanks; LoadSetsUpTheRun expects the title "Exam: Networks",
        // so the window shows it without them.
        nets = MakeExam(dir.Folder(), {.name = QStringLiteral("Networks  ")});
    }

    // `window` may already be null (closed, or deleted by the test), and deleting null does
    // nothing; it goes first because it holds a reference to `front`'s options.
    void TearDown() override {
        delete window.data();
        delete front;
    }

    // `number` and `minutes` are typed into the main window's boxes as text, since runRequestOf
    // reads the request from there, just as a user's load would.
    void Open(const std::vector<Q>& questions, const QString& number, const QString& minutes) {
        nets.questions.clear();
        for (const Q& q : questions) nets.questions.push_back(Record(q));
        Control<QLineEdit>(*front, "numQuestionsBox")->setText(number);
        Control<QLineEdit>(*front, "timeLimitBox")->setText(minutes);
        // The window reads its options from `front`, which must outlive it.
        window = new ExamWindow(platform, *front);
        window->start(workspace::ExamWorkspace::drawRun(nets, runRequestOf(*front, platform), {},
                                                        UtcScheduler()));
        window->show();
    }

    // A retake of `pool` in `minutes`, opened the way Retake Wrong opens it.
    void OpenRetake(std::vector<qint32> pool, qint32 minutes) {
        // A RetakeWrong request with its own pool of question indexes and minutes, in place of the
        // boxes' values.
        workspace::RunRequest request = runRequestOf(*front, platform, run::RunKind::RetakeWrong);
        request.retake = run::Retake{std::move(pool), minutes};
        window = new ExamWindow(platform, *front);
        window->start(workspace::ExamWorkspace::drawRun(nets, request, {}, UtcScheduler()));
        window->show();
    }

    // Lays the exam out in the run's order, so position p shows the question
    // listed p-th.
    void InFileOrder() {
        // Until this runs, position p holds whatever question the draw put there, so the tests
        // that compare with "Q%1" of a position call it first.
        PutInRunOrder(nets, Run());
        // Redisplays the current position so the panel shows the reordered exam.
        window->showQuestion(Run().position());
    }

    // The reference is only good while `window` exists.
    const run::ExamRun& Run() const { return window->run(); }

    // Each call stands for one second: after one tick a 30-minute run reads "Time Left: 29:59".
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) window->onClockTick();
    }

    // panel::Of finds the window's question panel; the panel helpers below reach its controls by
    // index.
    QuestionPanel& Panel() const { return *panel::Of(*window); }
    QPushButton* Button(const char* name) const { return Control<QPushButton>(*window, name); }
    QLabel* TimeLeft() const { return Control<QLabel>(*window, "timeLeftLabel"); }
    QTimer* Clock() const { return Control<QTimer>(*window, "clockTimer"); }
    // Visibility relative to the window, so the answer holds even once the window itself is
    // hidden.
    bool Shown(const QWidget* w) const { return w->isVisibleTo(window); }
    // Only results windows made as the window's children count.
    QList<ResultsWindow*> Results() const { return window->findChildren<ResultsWindow*>(); }

    // The exam is built in this folder, so a question's picture name is looked up here.
    TempDir dir;
    exam::Exam nets;
    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow* front = nullptr;
    // A QPointer turns null when the window is deleted, which lets tests check that closing or
    // ending deleted it.
    QPointer<ExamWindow> window;
};

// Question i has the text "Qi", so a drawn index maps straight to the text on screen; every key is
// A.
std::vector<Q> McQuestions(int n) {
    std::vector<Q> qs;
    for (int i = 0; i < n; ++i) qs.push_back({"MC", QStringLiteral("Q%1").arg(i), kFive, "A"});
    return qs;
}

// 30 questions with 20 asked: positions run from 0 to 19, 30 minutes give 1800 seconds, and the
// drawn order holds 20 different indexes.
TEST_F(ExamWindowTest, LoadSetsUpTheRun) {
    Open(McQuestions(30), "20", "30");
    EXPECT_EQ(window->windowTitle(), "Exam: Networks");
    EXPECT_EQ(Panel().title(), "Question 1 of 20");
    EXPECT_EQ(Run().lastPosition(), 19);
    EXPECT_EQ(Run().numQuestionText(), "20");
    EXPECT_EQ(Run().timeLimitText(), "30");
    EXPECT_EQ(Run().position(), 0);
    EXPECT_EQ(Run().secondsLeft(), 1800);
    EXPECT_EQ(Run().givenAnswers(), QStringList(20, QString()));
    ASSERT_EQ(Run().drawOrder().size(), 20u);
    EXPECT_EQ(std::set<qint32>(Run().drawOrder().begin(), Run().drawOrder().end()).size(), 20u);
    const QString firstText = QStringLiteral("Q%1").arg(Run().drawOrder()[0]);
    EXPECT_EQ(panel::QuestionText(Panel())->text(), firstText);
    // The label stays empty until the first tick.
    EXPECT_EQ(TimeLeft()->text(), "");
    EXPECT_TRUE(Clock()->isActive());
    EXPECT_EQ(Clock()->interval(), 1000);
    EXPECT_FALSE(Button("previousButton")->isEnabled());
    EXPECT_TRUE(Button("nextButton")->isEnabled());
    EXPECT_FALSE(Button("showAnswerButton")->isEnabled());
    EXPECT_FALSE(Shown(Control<QLabel>(*window, "pausedLabel")));
}

// The Show Answers mark is read when the run loads, so it is set before Open.
TEST_F(ExamWindowTest, ShowAnswerIsEnabledByTheMainWindowsOption) {
    Control<QAction>(*front, "allowShowAnswersAction")->setChecked(true);
    Open(McQuestions(3), "3", "10");
    EXPECT_TRUE(Button("showAnswerButton")->isEnabled());
}

// Asking for all 7 draws a permutation of the file's indexes, none twice and none left out.
TEST_F(ExamWindowTest, ARequestForTheWholeExamPutsEveryQuestionOnOnce) {
    Open(McQuestions(7), "7", "10");
    std::vector<qint32> order = Run().drawOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<qint32>{0, 1, 2, 3, 4, 5, 6}));
}

// Each step clicks through a member-function pointer and then checks the position, the title and
// both buttons; at either end a further click leaves the position as it was.
TEST_F(ExamWindowTest, NextAndPreviousStopAtTheEnds) {
    Open(McQuestions(3), "3", "10");
    InFileOrder();
    struct Step {
        void (ExamWindow::*click)();
        qint32 position;
        bool back, next;
    };
    // With three questions, position 2 is the last: Next is disabled there and Previous at 0.
    const Step steps[] = {
        {&ExamWindow::nextQuestion, 1, true, true},
        {&ExamWindow::nextQuestion, 2, true, false},
        {&ExamWindow::nextQuestion, 2, true, false},
        {&ExamWindow::previousQuestion, 1, true, true},
        {&ExamWindow::previousQuestion, 0, false, true},
        {&ExamWindow::previousQuestion, 0, false, true},
    };
    for (const Step& s : steps) {
        (window->*s.click)();
        EXPECT_EQ(Run().position(), s.position);
        EXPECT_EQ(Panel().title(), QStringLiteral("Question %1 of 3").arg(s.position + 1));
        EXPECT_EQ(panel::QuestionText(Panel())->text(), QStringLiteral("Q%1").arg(s.position));
        EXPECT_EQ(Button("previousButton")->isEnabled(), s.back) << s.position;
        EXPECT_EQ(Button("nextButton")->isEnabled(), s.next) << s.position;
    }
}

// Whichever way a question comes up, the keyboard is on its first answer
// control shown, so the student can answer at once.
TEST_F(ExamWindowTest, EachQuestionShownHasTheFocusOnItsFirstAnswer) {
    // The MC question's first choice is blank, so its option A is hidden and the focus must fall
    // on B.
    Open({{"FL", "Fill", {}, "x"},
          {"MC", "Pick", {"", "b", "c"}, "B"},
          {"MA", "Tick", kFive, "AC"},
          {"TF", "Sky", {}, "T"}},
         "4", "10");
    // Looks up the type of the question at a position, since the draw decides which type comes
    // first.
    const auto firstAnswer = [this](qint32 position) -> QWidget* {
        const QString type = Run().questionAt(position).field(exam::ExamField::QType);
        if (type == "FL") return panel::FillBox(Panel());
        if (type == "MC") return panel::Option(Panel(), 1);  // A is blank, so hidden
        if (type == "MA") return panel::Box(Panel(), 0);
        // Index 1 of the true/false pair is the one that stores "T" in TimeUpClosesAnOpenViewer,
        // and it takes the focus first.
        return panel::TrueFalse(Panel(), 1);
    };
    // At the start, in the order drawn.
    EXPECT_EQ(window->focusWidget(), firstAnswer(0));

    // The start was checked in the drawn order; from here positions follow the file.
    InFileOrder();
    struct Step {
        std::function<void()> move;
        qint32 position;
    };
    // Moves by both buttons and by jumpTo, back and forth, and over the whole range.
    const Step steps[] = {
        {[this] { Button("nextButton")->click(); }, 1},
        {[this] { Button("nextButton")->click(); }, 2},
        {[this] { Button("previousButton")->click(); }, 1},
        {[this] { window->jumpTo(3); }, 3},
        {[this] { window->jumpTo(0); }, 0},
    };
    for (const Step& s : steps) {
        s.move();
        ASSERT_EQ(Run().position(), s.position);
        EXPECT_EQ(window->focusWidget(), firstAnswer(s.position)) << s.position;
    }
}

// One question asked out of five, so position 0 is both first and last.
TEST_F(ExamWindowTest, AOneQuestionRunStaysOnItsQuestion) {
    Open(McQuestions(5), "1", "10");
    EXPECT_EQ(Run().lastPosition(), 0);
    // Unlike a longer run's last position, Next stays enabled here.
    EXPECT_TRUE(Button("nextButton")->isEnabled());
    panel::Option(Panel(), 3)->setChecked(true);

    // The click still stores the answer on screen (option 3 is D) and redisplays the same question
    // with it checked.
    Button("nextButton")->click();
    EXPECT_EQ(Run().position(), 0);
    EXPECT_EQ(Run().givenAnswers(), QStringList{"D"});
    EXPECT_TRUE(panel::Option(Panel(), 3)->isChecked());
    EXPECT_TRUE(Button("previousButton")->isEnabled());
    EXPECT_EQ(Panel().title(), "Question 1 of 1");

    // A new answer on the same question replaces the stored one when Previous is clicked.
    panel::Option(Panel(), 1)->setChecked(true);
    Button("previousButton")->click();
    EXPECT_EQ(Run().position(), 0);
    EXPECT_EQ(Run().givenAnswers(), QStringList{"B"});
    EXPECT_TRUE(panel::Option(Panel(), 1)->isChecked());
    // Neither button is disabled: neither moved.
    EXPECT_TRUE(Button("previousButton")->isEnabled());
    EXPECT_TRUE(Button("nextButton")->isEnabled());
}

// Each type's answer is stored on leaving and shown again on return.
TEST_F(ExamWindowTest, AnswersAreStoredOnLeavingAndRestoredOnReturn) {
    // One question per case: how to answer it on a panel, and what the run must then store for it.
    struct Case {
        Q question;
        std::function<void(QuestionPanel&)> answer;
        QString stored;
    };
    // Stored forms: MC is its letter, MA its letters in A-to-E order whatever the click order, FL
    // the text with trailing blanks dropped and leading ones kept, TF "F" for index 0; no answer
    // is "".
    const std::vector<Case> cases = {
        {{"MC", "mc", kFive, "B"},
         [](QuestionPanel& p) { panel::Option(p, 1)->setChecked(true); },
         "B"},
        {{"MC", "mc none", kFive, "B"}, [](QuestionPanel&) {}, ""},
        {{"MA", "ma", kFive, "AE"},
         [](QuestionPanel& p) {
             // Box E is ticked before box A, yet "AE" is stored.
             panel::Box(p, 4)->setChecked(true);
             panel::Box(p, 0)->setChecked(true);
         },
         "AE"},
        {{"MA", "ma none", kFive, "AE"}, [](QuestionPanel&) {}, ""},
        {{"FL", "fl", {}, "Paris"},
         [](QuestionPanel& p) { panel::FillBox(p)->setText("  Paris  "); },
         "  Paris"},
        {{"TF", "tf", {}, "T"},
         [](QuestionPanel& p) { panel::TrueFalse(p, 0)->setChecked(true); },
         "F"},
        {{"TF", "tf none", {}, "T"}, [](QuestionPanel&) {}, ""},
        // A damaged type code shows no answer controls and stores nothing.
        {{"XY", "xy", kFive, "A"},
         [](QuestionPanel& p) { panel::Option(p, 0)->setChecked(true); },
         ""},
    };
    // Question order in the file follows the cases, so case i sits at position i after
    // InFileOrder.
    std::vector<Q> qs;
    for (const Case& c : cases) qs.push_back(c.question);
    // A last question, so that leaving the final case by Next stores its answer too.
    qs.push_back({"MC", "last", kFive, "A"});
    Open(qs, QString::number(qs.size()), "10");
    InFileOrder();

    // Each nextQuestion stores the answer of the question it leaves.
    for (const Case& c : cases) {
        c.answer(Panel());
        window->nextQuestion();
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Run().givenAnswer(static_cast<qint32>(i)), cases[i].stored)
            << cases[i].question.text.toStdString();
    }

    // Back over every question: what was stored is on screen again.
    for (int i = static_cast<int>(cases.size()) - 1; i >= 0; --i) {
        // Going back must redisplay what was stored, not what was typed.
        window->previousQuestion();
        ASSERT_EQ(Run().position(), i);
        // A separate panel given the same question and the same answer serves as the expected
        // screen.
        QuestionPanel expected;
        expected.showQuestion(Run().questionAt(i));
        // The XY case is left unanswered on the expected panel because its controls are hidden and
        // its answer was not stored.
        if (cases[i].question.type != "XY") cases[i].answer(expected);
        exam::answer::Screen shown = expected.readScreen();
        // "  Paris  " is stored as "  Paris", so only trailing blanks are dropped from the
        // comparison.
        shown.fill = exam::text::trimRight(shown.fill);  // trailing blanks are not kept
        EXPECT_EQ(Panel().readScreen(), shown) << cases[i].question.text.toStdString();
    }
    // The extra last question was never answered and stores "".
    EXPECT_EQ(Run().givenAnswers().last(), "");
}

TEST_F(ExamWindowTest, AQuestionWithADamagedTypeHidesEveryAnswerControl) {
    Open({{"MC", "mc", kFive, "A"}, {"??", "odd", kFive, "A"}}, "2", "10");
    InFileOrder();
    window->nextQuestion();
    EXPECT_EQ(panel::QuestionText(Panel())->text(), "odd");
    EXPECT_EQ(Run().currentQuestion().field(exam::ExamField::QType), "??");
    // All five options, boxes, choice texts and letters stay hidden, and below them the fill-in
    // box and both true/false buttons.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Shown(panel::Option(Panel(), i)));
        EXPECT_FALSE(Shown(panel::Box(Panel(), i)));
        EXPECT_FALSE(Shown(panel::Choice(Panel(), i)));
        EXPECT_FALSE(Shown(panel::Letter(Panel(), i)));
    }
    EXPECT_FALSE(Shown(panel::FillBox(Panel())));
    EXPECT_FALSE(Shown(panel::TrueFalse(Panel(), 0)));
    EXPECT_FALSE(Shown(panel::TrueFalse(Panel(), 1)));
}

// Three choices given: indexes 0 to 2 are shown, 3 and 4 hidden with their letter and option.
TEST_F(ExamWindowTest, BlankChoicesAreHiddenWithTheirLetterAndOption) {
    Open({{"MC", "three", {"a", "b", "c"}, "A"}}, "1", "10");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Shown(panel::Choice(Panel(), i)), i < 3) << i;
        EXPECT_EQ(Shown(panel::Letter(Panel(), i)), i < 3) << i;
        EXPECT_EQ(Shown(panel::Option(Panel(), i)), i < 3) << i;
    }
}

// The number shown is the file index plus one, not the position in the run.
TEST_F(ExamWindowTest, QuestionNumbersAreTheQuestionsPlaceInTheFile) {
    // A retake of questions 4, 0 and 2: in whatever order they come, no place
    // in the run is numbered 5.
    nets.questions.clear();
    for (const Q& q : McQuestions(6)) nets.questions.push_back(Record(q));
    OpenRetake({4, 0, 2}, 10);
    // Returns the position of a file index in the drawn order.
    const auto positionOf = [this](qint32 question) {
        const std::vector<qint32>& order = Run().drawOrder();
        return static_cast<qint32>(std::find(order.begin(), order.end(), question) - order.begin());
    };
    // The numbers mark is read when a question is shown, so each change counts from the next
    // showQuestion on.
    Control<QAction>(*front, "showQuestionNumbersAction")->setChecked(true);
    // Question 4 is shown as "(5) Q4" wherever the retake placed it.
    window->showQuestion(positionOf(4));
    EXPECT_EQ(panel::QuestionText(Panel())->text(), "(5) Q4");
    window->showQuestion(positionOf(0));
    EXPECT_EQ(panel::QuestionText(Panel())->text(), "(1) Q0");
    Control<QAction>(*front, "showQuestionNumbersAction")->setChecked(false);
    window->showQuestion(positionOf(2));
    EXPECT_EQ(panel::QuestionText(Panel())->text(), "Q2");
}

// Three types, each reached in file order.
TEST_F(ExamWindowTest, ClickingAChoiceSelectsOrTogglesIt) {
    Open({{"MC", "mc", kFive, "A"}, {"MA", "ma", kFive, "A"}, {"TF", "tf", {}, "T"}}, "3", "10");
    InFileOrder();
    // For MC, clicking a choice text or its letter checks the matching option; the options are
    // exclusive, so picking E unchecks C.
    QTest::mouseClick(panel::Choice(Panel(), 2), Qt::LeftButton);
    EXPECT_TRUE(panel::Option(Panel(), 2)->isChecked());
    QTest::mouseClick(panel::Letter(Panel(), 4), Qt::LeftButton);
    EXPECT_TRUE(panel::Option(Panel(), 4)->isChecked());
    EXPECT_FALSE(panel::Option(Panel(), 2)->isChecked());

    // For MA, a click toggles the box: twice on C leaves it unticked.
    window->nextQuestion();
    QTest::mouseClick(panel::Choice(Panel(), 2), Qt::LeftButton);
    EXPECT_TRUE(panel::Box(Panel(), 2)->isChecked());
    QTest::mouseClick(panel::Choice(Panel(), 2), Qt::LeftButton);
    EXPECT_FALSE(panel::Box(Panel(), 2)->isChecked());
    QTest::mouseClick(panel::Letter(Panel(), 0), Qt::LeftButton);
    EXPECT_TRUE(panel::Box(Panel(), 0)->isChecked());

    // A true/false question has no choices, so picking one changes nothing on screen.
    window->nextQuestion();
    window->pickChoice(1);
    EXPECT_EQ(Panel().readScreen(), exam::answer::Screen{});
}

// The first question has a picture; the second has none.
TEST_F(ExamWindowTest, PauseHidesTheQuestionAndResumeBringsItBack) {
    Open({{"MC", "pic", kFive, "A", "", "p.png"}, {"MC", "plain", kFive, "A"}}, "2", "10");
    InFileOrder();
    // The label is set by hand so the pause can be seen to leave it alone.
    TimeLeft()->setText("Time Left: 9:00");
    // One digit per control, in this order: panel, paused label, Show Answer, Show Picture, Next,
    // Previous, Pause, End.
    auto visible = [this] {
        QString s;
        for (const QWidget* w : {static_cast<QWidget*>(&Panel()),
                                 static_cast<QWidget*>(Control<QLabel>(*window, "pausedLabel")),
                                 static_cast<QWidget*>(Button("showAnswerButton")),
                                 static_cast<QWidget*>(Button("showPictureButton")),
                                 static_cast<QWidget*>(Button("nextButton")),
                                 static_cast<QWidget*>(Button("previousButton")),
                                 static_cast<QWidget*>(Button("pauseButton")),
                                 static_cast<QWidget*>(Button("endButton"))}) {
            s += Shown(w) ? u'1' : u'0';
        }
        return s;
    };
    // At the start only the paused label is hidden.
    EXPECT_EQ(visible(), "10111111");

    // Pausing hides the question and every move, leaving the paused label, Pause and End:
    // "01000011".
    Button("pauseButton")->click();
    EXPECT_TRUE(Run().isPaused());
    EXPECT_EQ(visible(), "01000011");
    EXPECT_EQ(Button("pauseButton")->text(), "Pause");
    // The button keeps its caption and the time label keeps its text while paused.
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 9:00");

    Button("pauseButton")->click();
    EXPECT_FALSE(Run().isPaused());
    EXPECT_EQ(visible(), "10111111");
    EXPECT_FALSE(Button("previousButton")->isEnabled());  // enabled states survive a pause

    // Show Picture comes back only for a question with a picture.
    window->nextQuestion();
    // Pausing and resuming on the picture-less second question brings back every control but Show
    // Picture: "10101111".
    window->togglePause();
    window->togglePause();
    EXPECT_EQ(visible(), "10101111");
}

// Thirty minutes are 1800 seconds, each tick one second.
TEST_F(ExamWindowTest, TheClockCountsDownAndTimeIsUpOnce) {
    Open(McQuestions(3), "3", "30");
    // Ticks are cumulative, so each mark runs only the ticks since the one before.
    struct Mark {
        int tick;
        const char* label;
    };
    int done = 0;
    // The label is minutes and seconds left: tick 1485 leaves 1800 - 1485 = 315 seconds, shown as
    // 5:15; seconds keep two digits, so 309 seconds reads 5:09.
    for (const Mark m : {Mark{1, "Time Left: 29:59"},
                         {59, "Time Left: 29:01"},
                         {60, "Time Left: 29:00"},
                         {61, "Time Left: 28:59"},
                         {1485, "Time Left: 5:15"},
                         {1490, "Time Left: 5:10"},
                         {1491, "Time Left: 5:09"},
                         {1495, "Time Left: 5:05"},
                         {1799, "Time Left: 0:01"}}) {
        Ticks(m.tick - done);
        done = m.tick;
        EXPECT_EQ(TimeLeft()->text(), m.label) << m.tick;
        EXPECT_EQ(Run().secondsLeft(), 1800 - m.tick);
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(Results().isEmpty());

    // An answer made just before time runs out is stored by the last tick.
    panel::Option(Panel(), 2)->setChecked(true);
    // The 1800th tick brings the time to zero: one "Time's up" message with OK, the answer stored
    // as C, a results window for all 3 questions, and the clock stopped.
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:00");
    EXPECT_EQ(platform.MessageLines(), QStringList{"Exam Over: Time's up"});
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::OK);
    EXPECT_EQ(Run().givenAnswer(0), "C");
    ASSERT_EQ(Results().size(), 1);
    EXPECT_FALSE(Clock()->isActive());
    // The results window hides the exam window.
    EXPECT_FALSE(window->isVisible());  // the results window hides it
    EXPECT_EQ(Results()[0]->score().total, 3);

    // Ticks that still come find the run over.
    Ticks(5);
    // Later ticks bring neither a second message nor a second results window.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(Results().size(), 1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:00");
}

// 1.5 minutes become 90 seconds, and the label follows that count.
TEST_F(ExamWindowTest, AFractionalTimeLimitKeepsLabelAndCountTogether) {
    Open(McQuestions(2), "2", "1.5");
    EXPECT_EQ(Run().secondsLeft(), 90);
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 1:29");
    // After 89 ticks one second is left; the 90th ends the run.
    Ticks(88);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:01");
    EXPECT_TRUE(platform.messages.empty());
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:00");
    EXPECT_EQ(platform.MessageLines(), QStringList{"Exam Over: Time's up"});
}

// A one-minute run, 10 seconds into it, shows 0:50.
TEST_F(ExamWindowTest, TurnOffClockEmptiesTheLabelAndStopsTheCount) {
    Open(McQuestions(2), "2", "1");
    Ticks(10);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:50");
    // With the clock off the label empties and 200 ticks leave the count at 50.
    Control<QAction>(*front, "turnOffClockAction")->setChecked(true);
    Ticks(200);
    EXPECT_EQ(TimeLeft()->text(), "");
    EXPECT_EQ(Run().secondsLeft(), 50);
    EXPECT_TRUE(platform.messages.empty());
    // Turned back on, the count goes on from where it stopped.
    Control<QAction>(*front, "turnOffClockAction")->setChecked(false);
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:49");
}

// The window needs no main window: it reads whatever RunOptions it is given,
// the texts and the Show Answers mark once at the load, the clock mark at
// every tick.
TEST_F(ExamWindowTest, ReadsItsOptionsThroughRunOptions) {
    // A RunOptions of its own in place of the main window: 2 questions in 1 minute.
    struct Options : RunOptions {
        QString questionsText() const override { return QStringLiteral("2"); }
        QString timeText() const override { return QStringLiteral("1"); }
        bool mayShowAnswers() const override { return showAnswers; }
        bool isClockOff() const override { return clockOff; }
        bool showsNumbers() const override { return false; }
        // Both marks can be changed by the test between ticks.
        bool showAnswers = true;
        bool clockOff = false;
    } options;
    nets.questions.clear();
    for (const Q& q : McQuestions(3)) nets.questions.push_back(Record(q));
    // The window reads these options, and no main window is involved.
    window = new ExamWindow(platform, options);
    window->start(workspace::ExamWorkspace::drawRun(nets, runRequestOf(options, platform), {},
                                                    UtcScheduler()));
    window->show();
    EXPECT_EQ(Run().lastPosition(), 1);
    EXPECT_EQ(Run().secondsLeft(), 60);
    EXPECT_TRUE(Button("showAnswerButton")->isEnabled());
    // Show Answer was fixed at the load, so clearing the mark now leaves the button enabled.
    options.showAnswers = false;  // read at the load only
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:59");
    EXPECT_TRUE(Button("showAnswerButton")->isEnabled());
    // The clock mark is read at every tick: five ticks with it on leave the count at 59.
    options.clockOff = true;
    Ticks(5);
    EXPECT_EQ(TimeLeft()->text(), "");
    EXPECT_EQ(Run().secondsLeft(), 59);
    options.clockOff = false;
    Ticks(1);
    EXPECT_EQ(Run().secondsLeft(), 58);
    // `options` is a local of this test and would be gone by TearDown; TearDown then finds the
    // pointer null.
    delete window.data();  // before the options it reads go
}

// Three ticks leave 57 of 60 seconds.
TEST_F(ExamWindowTest, APausedRunDoesNotCountDown) {
    Open(McQuestions(2), "2", "1");
    Ticks(3);
    // While paused, 120 ticks neither count down nor end the run.
    window->togglePause();
    Ticks(120);
    EXPECT_EQ(Run().secondsLeft(), 57);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:57");
    EXPECT_TRUE(platform.messages.empty());
    window->togglePause();
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 0:56");
}

// Every key is A and B is chosen, so 0 of 3 are right.
TEST_F(ExamWindowTest, EndExamStoresTheAnswerOnScreenAndScores) {
    Open(McQuestions(3), "3", "10");
    panel::Option(Panel(), 1)->setChecked(true);
    // On a run that is not paused, End asks nothing: it stores the answer on screen, scores, and
    // stops the clock.
    Button("endButton")->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(Run().givenAnswers(), (QStringList{"B", "", ""}));
    ASSERT_EQ(Results().size(), 1);
    EXPECT_EQ(Control<QLabel>(*Results()[0], "scoreLabel")->text(), "Score: 0 out of 3 / 0.00%");
    EXPECT_FALSE(Clock()->isActive());
}

// The queued answers are what the scripted platform returns to the yes/no question.
TEST_F(ExamWindowTest, EndExamOnAPausedRunAsksFirst) {
    Open(McQuestions(3), "3", "10");
    panel::Option(Panel(), 0)->setChecked(true);
    window->togglePause();

    // No keeps the run paused and unscored, and the answer on screen is not stored.
    platform.QueueAnswer(Answer::No);
    window->endExam();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "This exam is paused, are you sure you want to end?");
    EXPECT_EQ(platform.messages[0].title, "Exam is paused");
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YesNo);
    EXPECT_TRUE(Run().isPaused());
    EXPECT_TRUE(Results().isEmpty());
    EXPECT_EQ(Run().givenAnswer(0), "");

    // Yes stores A, which is right, and scores the run.
    platform.QueueAnswer(Answer::Yes);
    window->endExam();
    EXPECT_EQ(Run().givenAnswer(0), "A");
    ASSERT_EQ(Results().size(), 1);
    EXPECT_EQ(Results()[0]->score().rightCount, 1);
}

// B is chosen but the window is closed, not ended.
TEST_F(ExamWindowTest, ClosingTheWindowAbandonsTheRun) {
    Open(McQuestions(3), "3", "10");
    panel::Option(Panel(), 1)->setChecked(true);
    // No question is asked, the answer is not stored and nothing is scored.
    window->close();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(Run().givenAnswer(0), "");
    EXPECT_TRUE(Results().isEmpty());  // nothing scored
    // The window is gone once deferred deletions run.
    FlushDeletes();
    EXPECT_TRUE(window.isNull());
}

// The MA question shows its key "AC"; the FL question shows its fill "Paris, France" rather than
// its key.
TEST_F(ExamWindowTest, ShowAnswerShowsTheKeyOrTheFillInAnswer) {
    Control<QAction>(*front, "allowShowAnswersAction")->setChecked(true);
    // The Show Answers mark comes before Open because it is read at the load.
    Open({{"MA", "ma", kFive, "AC"}, {"FL", "fl", {}, "Paris", "Paris, France"}}, "2", "10");
    InFileOrder();
    for (const char* shown : {"Answer: AC", "Answer: Paris, France"}) {
        Button("showAnswerButton")->click();
        // The label may carry trailing blanks, so it is trimmed before comparing.
        auto* viewer = Control<AnswerWindow>(*window, "AnswerWindow");
        EXPECT_EQ(exam::text::trimRight(Control<QLabel>(*viewer, "answerLabel")->text()), shown);
        EXPECT_EQ(viewer->windowModality(), Qt::ApplicationModal);
        Control<QPushButton>(*viewer, "closeButton")->click();
        // The closed viewer must be deleted so the next lookup finds the new one.
        FlushDeletes();
        window->nextQuestion();
    }
}

// Without the Show Answers mark, calling the slot directly opens no viewer.
TEST_F(ExamWindowTest, ShowAnswerDoesNothingWhenNotAllowed) {
    Open(McQuestions(1), "1", "10");
    window->showAnswer();
    EXPECT_TRUE(window->findChildren<AnswerWindow*>().isEmpty());
}

// The picture file is written in the exam's folder, where its bare name is looked up.
TEST_F(ExamWindowTest, ShowPictureOpensThePictureFromTheExamsFolder) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.Path("net.png")));
    Open({{"MC", "pic", kFive, "A", "", "net.png"}}, "1", "10");
    EXPECT_TRUE(Shown(Button("showPictureButton")));
    Button("showPictureButton")->click();
    EXPECT_TRUE(platform.messages.empty());
    auto* viewer = Control<PictureViewer>(*window, "PictureViewer");
    // The picture is shown at its own size, 30 by 20.
    EXPECT_EQ(Control<QLabel>(*viewer, "pictureLabel")->size(), QSize(30, 20));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowModality(), Qt::ApplicationModal);
}

TEST_F(ExamWindowTest, AMissingPictureIsNamedAndTheRunGoesOn) {
    // One file missing, and one present but not an image.
    dir.WriteBytes("bad.png", "not a picture");
    Open({{"MC", "gone", kFive, "A", "", "gone.png"}, {"MC", "bad", kFive, "A", "", "bad.png"}},
         "2", "10");
    InFileOrder();
    // Each case gets one "File Error" message naming the full path, opens no viewer and leaves the
    // clock running.
    for (const QString name : {"gone.png", "bad.png"}) {
        platform.Clear();
        window->showPicture();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "File Error");
        EXPECT_TRUE(platform.messages[0].text.contains(dir.Path(name)))
            << platform.messages[0].text.toStdString();
        EXPECT_TRUE(window->findChildren<PictureViewer*>().isEmpty());
        EXPECT_TRUE(Clock()->isActive());
        window->nextQuestion();
    }
    // The dialogs took no time off: one tick of a 10-minute run reads 9:59.
    Ticks(1);
    EXPECT_EQ(TimeLeft()->text(), "Time Left: 9:59");
}

// Time running out over an open viewer closes the viewer; the run ends once.
TEST_F(ExamWindowTest, TimeUpClosesAnOpenViewer) {
    // Both viewers are tried over the same true/false question that has a picture.
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(dir.Path("p.png")));
    for (const bool picture : {false, true}) {
        // The mark is set again before each Open, since each round builds a new window.
        Control<QAction>(*front, "allowShowAnswersAction")->setChecked(true);
        Open({{"TF", "tf", {}, "T", "", "p.png"}}, "1", "1");
        // Index 1 stores T, the key, so the run must score 1 right.
        panel::TrueFalse(Panel(), 1)->setChecked(true);
        QPointer<QWidget> viewer;
        if (picture) {
            window->showPicture();
            viewer = Control<PictureViewer>(*window, "PictureViewer");
        } else {
            window->showAnswer();
            viewer = Control<AnswerWindow>(*window, "AnswerWindow");
        }
        ASSERT_TRUE(viewer && viewer->isVisible());

        // A one-minute run ends on its 60th tick.
        Ticks(60);
        EXPECT_TRUE(viewer.isNull() || !viewer->isVisible());
        // The viewer may only be hidden at first; deferred deletions then remove it.
        FlushDeletes();
        EXPECT_TRUE(viewer.isNull());
        EXPECT_EQ(platform.MessageLines(), QStringList{"Exam Over: Time's up"});
        EXPECT_EQ(Run().givenAnswers(), QStringList{"T"});
        ASSERT_EQ(Results().size(), 1);
        EXPECT_EQ(Results()[0]->score().rightCount, 1);

        // Neither ticks nor End after the time is up bring a second message or results window.
        Ticks(3);
        window->endExam();
        EXPECT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(Results().size(), 1);

        // Deleting here lets the next round's Open build a new window.
        delete window.data();
        platform.Clear();
    }
}

// A retake whose questions the exam no longer holds has nothing to ask: the
// window closes at once, with no clock and no question shown.
TEST_F(ExamWindowTest, ARunWithNothingToAskClosesItsWindow) {
    // Three questions, with indexes 0 to 2.
    nets.questions.clear();
    for (const Q& q : McQuestions(3)) nets.questions.push_back(Record(q));
    // Neither 5 nor 9 is in the exam, so the retake draws nothing.
    OpenRetake({5, 9}, 10);
    EXPECT_FALSE(Clock()->isActive());
    // The window's closing goes through posted events and deferred deletion, so both are run
    // before it is checked.
    QCoreApplication::sendPostedEvents();
    FlushDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(platform.messages.empty());
}

// Ending with no question asked, so the results window is the only one.
TEST_F(ExamWindowTest, ClosingTheResultsWindowClosesTheExamWindow) {
    Open(McQuestions(2), "2", "10");
    window->endExam();
    ASSERT_EQ(Results().size(), 1);
    // Closing the results window asks whether to add the run to the history.
    platform.QueueAnswer(Answer::No);  // not added to history
    Control<QPushButton>(*Results()[0], "closeButton")->click();
    FlushDeletes();
    EXPECT_TRUE(window.isNull());
}

// A Run of a blueprint asks each node's count from under it, whatever the
// box asks; ending it with too few right under a node with an At least fails
// it, the results naming the node, though the score passes the mark.
TEST_F(ExamWindowTest, ABlueprintRunAsksEachNodesCountAndTheResultsNameAMissedNode) {
    // Six questions, of which index 5 has no topic.
    nets.questions.clear();
    for (const Q& q : McQuestions(6)) nets.questions.push_back(Record(q));
    // Topics are given in file form, as the exam file writes them.
    const auto path = [](const char* f) { return exam::TopicPath::fromFileForm(f); };
    // Rules 0, 2 and 4; Math 1 and 3; 5 without a topic.
    const std::vector<exam::TopicPath> topics = {path("Rules"), path("Math"),  path("Rules"),
                                                 path("Math"),  path("Rules"), {}};
    // One rule for Rules and one for Math; the results below show the Rules one needs at least 2
    // right.
    const std::vector<topics::Rule> rules = {{2, 2, path("Rules")},
                                             {1, std::nullopt, path("Math")}};
    // The box asks for all 6, yet the run takes its count from the rules.
    Control<QLineEdit>(*front, "numQuestionsBox")->setText("6");
    Control<QLineEdit>(*front, "timeLimitBox")->setText("10");
    window = new ExamWindow(platform, *front);
    window->start(workspace::ExamWorkspace::drawRun(nets, runRequestOf(*front, platform), {},
                                                    UtcScheduler(), topics, rules));
    window->show();
    // 3 questions: 2 under Rules and 1 under Math.
    ASSERT_EQ(Run().count(), 3);

    // A right at every position but the first under Rules.
    bool missed = false;
    // Counts how many drawn questions are under Rules.
    int underRules = 0;
    // The question without a topic is never drawn.
    for (qint32 p = 0; p < Run().count(); ++p) {
        const qint32 q = Run().questionIndex(p);
        EXPECT_NE(q, 5);
        // Rules holds the even indexes 0, 2 and 4.
        const bool isRules = q % 2 == 0;
        if (isRules) ++underRules;
        // The first Rules question gets B, which is wrong; every other question gets A, its key.
        panel::Option(Panel(), isRules && !missed ? 1 : 0)->click();
        missed = missed || isRules;
        // No Next on the last position: End stores its answer.
        if (p < Run().lastPosition()) Button("nextButton")->click();
    }
    // Only one of the 2 Rules questions was answered right.
    EXPECT_EQ(underRules, 2);
    Button("endButton")->click();
    ASSERT_EQ(Results().size(), 1);
    ResultsWindow& results = *Results()[0];
    // 2 of 3 right is 66.67%, which passes the mark, yet the run fails.
    EXPECT_EQ(Control<QLabel>(results, "scoreLabel")->text(), "Score: 2 out of 3 / 66.67%");
    EXPECT_EQ(Control<QLabel>(results, "passLabel")->text(), "Result: Failed");
    // The missed node is named with its count.
    EXPECT_EQ(Control<QLabel>(results, "missedLabel")->text(),
              "Failed: fewer than 2 right in Rules.");
}

}  // namespace
