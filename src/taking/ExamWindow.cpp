// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taking/ExamWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/exam/QuestionType.h"
#include "core/workspace/ExamWorkspace.h"
#include "results/ResultsWindow.h"
#include "taking/OverviewWindow.h"
#include "taking/RunOptions.h"
#include "widgets/Access.h"
#include "widgets/AnswerWindow.h"
#include "widgets/ControlTable.h"
#include "widgets/Controls.h"
#include "widgets/PictureViewer.h"
#include "widgets/Platform.h"
#include "widgets/QuestionNavigation.h"
#include "widgets/QuestionPanel.h"
#include "widgets/QuestionRoom.h"
#include "widgets/Shutdown.h"
#include "widgets/Twips.h"

ExamWindow::ExamWindow(Platform& platform, RunOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      options_(options) {
    setObjectName(QStringLiteral("ExamWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Exam"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    twips::fixSize(this, 10605, 7440);

    controls::make(
        this, "ExamWindow",
        {
            {&pauseButton, "pauseButton", QT_TRANSLATE_NOOP("ExamWindow", "Pause"),
             QT_TRANSLATE_NOOP("ExamWindow", "Pause or resume the exam"), 6240, 120, 1335, 375},
            {&timeLeftLabel, "timeLeftLabel", nullptr,
             QT_TRANSLATE_NOOP("ExamWindow", "Time left in minutes and seconds"), 7680, 120, 2295,
             255, nullptr, twips::arialBold(12)},
            {&questionFrame, "questionFrame", nullptr, nullptr, 240, 600, 10095, 6135},
            {&pausedLabel, "pausedLabel",
             QT_TRANSLATE_NOOP("ExamWindow", "The exam is paused. Click on \"Pause\" to resume."),
             nullptr, 480, 1800, 9375, 495, nullptr, twips::arialBlack(15.75, true)},
            {&showPictureButton, "showPictureButton",
             QT_TRANSLATE_NOOP("ExamWindow", "Show Picture"),
             QT_TRANSLATE_NOOP("ExamWindow", "Show the picture"), 960, 6840, 1695, 375},
            {&showAnswerButton, "showAnswerButton", QT_TRANSLATE_NOOP("ExamWindow", "Show Answer"),
             QT_TRANSLATE_NOOP("ExamWindow", "Show the answer with an explanation"), 2880, 6840,
             1695, 375},
            {&previousButton, "previousButton", QT_TRANSLATE_NOOP("ExamWindow", "Previous"),
             QT_TRANSLATE_NOOP("ExamWindow", "Go to the previous question"), 4800, 6840, 1575, 375},
            {&nextButton, "nextButton", QT_TRANSLATE_NOOP("ExamWindow", "Next"),
             QT_TRANSLATE_NOOP("ExamWindow", "Go to the next question"), 6600, 6840, 1695, 375},
            {&endButton, "endButton", QT_TRANSLATE_NOOP("ExamWindow", "End Exam"),
             QT_TRANSLATE_NOOP("ExamWindow", "End the exam"), 8520, 6840, 1695, 375},
            // Beside the designed controls, in the free space left of Pause.
            {&flagBox, "flagBox", QT_TRANSLATE_NOOP("ExamWindow", "&Flag"),
             QT_TRANSLATE_NOOP("ExamWindow", "Mark this question for review"), 3240, 120, 1215, 375,
             nullptr, twips::arialBold(9.75)},
            {&overviewButton, "overviewButton", QT_TRANSLATE_NOOP("ExamWindow", "&Overview"),
             QT_TRANSLATE_NOOP("ExamWindow", "List every question, answered or not, and flagged"),
             4680, 120, 1335, 375},
        });
    timeLeftLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pausedLabel->hide();
    showAnswerButton->setEnabled(false);
    previousButton->setEnabled(false);

    clockTimer = make<QTimer>(this, QStringLiteral("clockTimer"));
    clockTimer->setInterval(1000);

    connect(nextButton, &QPushButton::clicked, this, &ExamWindow::nextQuestion);
    connect(previousButton, &QPushButton::clicked, this, &ExamWindow::previousQuestion);
    connect(pauseButton, &QPushButton::clicked, this, &ExamWindow::togglePause);
    connect(endButton, &QPushButton::clicked, this, &ExamWindow::endExam);
    connect(showAnswerButton, &QPushButton::clicked, this, &ExamWindow::showAnswer);
    connect(showPictureButton, &QPushButton::clicked, this, &ExamWindow::showPicture);
    // Every way of ticking the box flags the question: a click, Space, its
    // access key, or a screen reader's Toggle, which raises no click.
    connect(flagBox, &QCheckBox::toggled, this, &ExamWindow::flagQuestion);
    connect(overviewButton, &QPushButton::clicked, this, &ExamWindow::showOverview);
    connect(clockTimer, &QTimer::timeout, this, &ExamWindow::onClockTick);
    connect(questionFrame, &QuestionPanel::choiceClicked, this, &ExamWindow::pickChoice);
    // A question that needs more room than designed makes the window taller.
    growWithQuestion(this, questionFrame);

    a11y::prepareWindow(this);
    centreOnScreen(this);
}

void ExamWindow::start(run::ExamRun run, workspace::ExamWorkspace* workspace) {
    if (started_) return;
    started_ = true;
    workspace_ = workspace;
    // Nothing to ask (a retake of questions the exam no longer holds): the
    // window closes without setting anything up.
    if (run.count() == 0) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    run_.emplace(std::move(run));
    nav_ = std::make_unique<QuestionNavigation>(
        *run_, *questionFrame, *nextButton, *previousButton,
        QuestionNavigation::Steps{[this] { storeAnswer(); },
                                  [this](qint32 position) { showQuestion(position); }});

    showAnswerButton->setEnabled(options_.mayShowAnswers());
    setWindowTitle(tr("Exam: ") + run_->exam().header().name);
    clockTimer->start();
    // A resumed run starts where it was left; Next stays enabled at the start
    // of a run, even of one question.
    const qint32 position = run_->position();
    previousButton->setEnabled(!run_->isFirst());
    nextButton->setEnabled(position == 0 || !run_->isLast());
    showQuestion(position);
    showPosition();
    if (!run_->givenAnswer(position).isEmpty()) restoreAnswer();
    if (run_->isPaused()) showPaused(true);

    // Only the user's clicks and typing: showing a question sets the
    // controls without a word to the run.
    for (auto* button : questionFrame->findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::clicked, this, &ExamWindow::answerChanged);
    }
    for (auto* box : questionFrame->findChildren<QLineEdit*>()) {
        connect(box, &QLineEdit::textEdited, this, &ExamWindow::answerChanged);
    }
    watchForShutdown();
    keepRun();
}

void ExamWindow::resume(run::ExamRun run, workspace::ExamWorkspace* workspace) {
    start(std::move(run), workspace);
    // The clock shows the time left at once, not from the first tick.
    if (run_ && !options_.isClockOff()) timeLeftLabel->setText(run_->clockLabel());
}

void ExamWindow::keepRun() {
    if (workspace_ && run_) workspace_->keepRun(*run_);
}

void ExamWindow::answerChanged() {
    if (!run_ || run_->hasEnded()) return;
    storeAnswer();
    keepRun();
}

const exam::ExamRecord& ExamWindow::currentQuestion() const { return run_->currentQuestion(); }

void ExamWindow::showQuestion(qint32 position) {
    const exam::ExamRecord& q = run_->questionAt(position);
    questionFrame->showQuestion(q);
    if (options_.showsNumbers()) {
        // The question's number in the exam file, not its place in the run.
        questionFrame->numberQuestion(run_->questionIndex(position) + 1);
    }
    showPictureButton->setVisible(exam::Exam::hasPicture(q));
    {
        // Showing the question's flag is not flagging it.
        const QSignalBlocker quiet(flagBox);
        flagBox->setChecked(run_->isFlagged(position));
    }
    // The student answers from the keyboard without first looking for the answer.
    questionFrame->focusFirstAnswer();
}

void ExamWindow::storeAnswer() { run_->answer(questionFrame->readScreen()); }

void ExamWindow::restoreAnswer() { nav_->restoreAnswer(); }

void ExamWindow::showPosition() { nav_->showPosition(); }

void ExamWindow::nextQuestion() {
    nav_->next();
    keepRun();
}

void ExamWindow::previousQuestion() {
    nav_->previous();
    keepRun();
}

void ExamWindow::togglePause() {
    showPaused(run_->togglePause());
    keepRun();
}

void ExamWindow::showPaused(bool paused) {
    questionFrame->setVisible(!paused);
    pausedLabel->setVisible(paused);
    showAnswerButton->setVisible(!paused);
    nextButton->setVisible(!paused);
    previousButton->setVisible(!paused);
    flagBox->setVisible(!paused);
    overviewButton->setVisible(!paused);
    showPictureButton->setVisible(!paused && exam::Exam::hasPicture(currentQuestion()));
}

void ExamWindow::endExam() {
    if (run_->hasEnded()) return;
    // The question's comma splice is intended, as in the design.
    if (run_->isPaused() && platform_.message(this,
                                              tr("This exam is paused, are you sure you want "
                                                 "to end?"),
                                              tr("Exam is paused"),
                                              Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }
    if (!run_->finish()) return;
    storeAnswer();
    scoreExam();
}

void ExamWindow::showAnswer() {
    if (!showAnswerButton->isEnabled()) return;
    answerViewer = AnswerWindow::openFor(this, currentQuestion());
}

void ExamWindow::showPicture() {
    const QString path = run_->exam().picturePath(currentQuestion());
    // A picture that fails to load leaves the viewer kept in hand as it was.
    if (auto* viewer =
            PictureViewer::openFor(platform_, this, path, PictureViewer::Placement::Centred)) {
        pictureViewer = viewer;
    }
}

void ExamWindow::onClockTick() {
    switch (run_->tick(options_.isClockOff())) {
        case run::ExamRun::Tick::Ignored:
            return;
        case run::ExamRun::Tick::ClockOff:
            timeLeftLabel->clear();
            return;
        case run::ExamRun::Tick::Running:
            timeLeftLabel->setText(run_->clockLabel());
            // A run resumed later gives back at most the last ten seconds.
            if (run_->secondsLeft() % 10 == 0) keepRun();
            return;
        case run::ExamRun::Tick::TimeUp:
            timeLeftLabel->setText(run_->clockLabel());
            break;
    }

    // Time's up comes once: the run has ended, so no later tick and no End
    // Exam can end it again. A viewer left open must not outlive the run.
    clockTimer->stop();
    closeViewers();
    platform_.message(this, tr("Time's up"), tr("Exam Over"), Platform::Buttons::OK);
    storeAnswer();
    scoreExam();
}

void ExamWindow::flagQuestion() {
    run_->flag(flagBox->isChecked());
    keepRun();
}

void ExamWindow::showOverview() {
    if (run_->hasEnded() || run_->isPaused()) return;
    // The overview shows the answer on screen as answered, as leaving does.
    storeAnswer();
    auto* window = new OverviewWindow(this);
    window->load(*run_);
    connect(window, &OverviewWindow::jumpTo, this, &ExamWindow::jumpTo);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    overview = window;
}

void ExamWindow::jumpTo(qint32 position) {
    if (run_->hasEnded()) return;
    nav_->goTo(position);
    keepRun();
}

void ExamWindow::pickChoice(int index) {
    const std::optional<exam::QuestionType> type = questionTypeOf(currentQuestion());
    if (type == exam::QuestionType::MultipleChoice) {
        questionFrame->checkOption(index);
    } else if (type == exam::QuestionType::MultipleAnswer) {
        questionFrame->toggleBox(index);
    } else {
        return;
    }
    answerChanged();
}

void ExamWindow::scoreExam() {
    clockTimer->stop();
    // The workspace scores the run and records it; the results window only shows it.
    workspace::RunResults results = workspace_ ? workspace_->endRun(*run_, platform_.nowMs())
                                               : workspace::RunResults{run_->score()};
    auto* window = new ResultsWindow(*run_, platform_, this, this);
    window->load(results);
    connect(window, &ResultsWindow::retakeRequested, this, &ExamWindow::retakeRequested);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

void ExamWindow::closeViewers() {
    if (answerViewer) answerViewer->close();
    if (pictureViewer) pictureViewer->close();
    if (overview) overview->close();
}

void ExamWindow::closeEvent(QCloseEvent* event) {
    if (run_ && !run_->hasEnded()) {
        if (isShuttingDown()) {
            // The program closes the window on its way out: the run is left
            // to resume, with the answer on screen.
            storeAnswer();
            keepRun();
        } else {
            // The user closing the window abandons the run: nothing is stored
            // or scored, and nothing is left to resume.
            run_->finish();
            if (workspace_) workspace_->abandonRun();
        }
    }
    clockTimer->stop();
    closeViewers();
    event->accept();
}
