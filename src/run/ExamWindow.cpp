// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/ExamWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/AnswerCoding.h"
#include "core/Draw.h"
#include "core/Exam.h"
#include "results/ResultsWindow.h"
#include "run/OverviewWindow.h"
#include "run/RunOptions.h"
#include "widgets/Access.h"
#include "widgets/AnswerWindow.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/Controls.h"
#include "widgets/PictureLoader.h"
#include "widgets/PictureViewer.h"
#include "widgets/Platform.h"
#include "widgets/QuestionNavigation.h"
#include "widgets/QuestionPanel.h"
#include "widgets/Twips.h"

// CustomizeWindowHint with only these hints gives a title bar with a system menu and a close
// button, and no minimize or maximize buttons.
ExamWindow::ExamWindow(const Exam& exam, Platform& platform, RunOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      exam_(exam),
      platform_(platform),
      options_(options) {
    setObjectName(QStringLiteral("ExamWindow"));
    // The window is deleted when it closes, and takes its child controls, the timer and the
    // navigation with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Exam"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    twips::FixSize(this, 10605, 7440);

    Pausecmd = MakeButton(this, "Pausecmd", tr("Pause"), tr("Pause or resume the exam"), 6240, 120,
                          1335, 375);

    TimeLeftlbl = Make<QLabel>(this, QStringLiteral("TimeLeftlbl"));
    TimeLeftlbl->setToolTip(tr("Time left in minutes and seconds"));
    TimeLeftlbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TimeLeftlbl->setFont(twips::ArialBold(12));
    twips::Place(TimeLeftlbl, 7680, 120, 2295, 255);

    QuestionFra = new QuestionPanel(this);
    twips::Place(QuestionFra, 240, 600, 10095, 6135);

    Pauselbl = Make<QLabel>(this, QStringLiteral("Pauselbl"),
                            tr("The exam is paused. Click on \"Pause\" to resume."));
    Pauselbl->setFont(twips::ArialBlack(15.75, true));
    twips::Place(Pauselbl, 480, 1800, 9375, 495);
    Pauselbl->hide();

    showPicture = MakeButton(this, "showPicture", tr("Show Picture"), tr("Show the picture"), 960,
                             6840, 1695, 375);
    ShowAnswercmd = MakeButton(this, "ShowAnswercmd", tr("Show Answer"),
                               tr("Show the answer with an explanation"), 2880, 6840, 1695, 375);
    // Stays disabled until Form_Load applies the Show Answers option, so no answer can open before
    // a run is drawn.
    ShowAnswercmd->setEnabled(false);
    Backcmd = MakeButton(this, "Backcmd", tr("Previous"), tr("Go to the previous question"), 4800,
                         6840, 1575, 375);
    // Starts disabled because the run opens at its first position; Form_Load hands it to the
    // navigation together with Next.
    Backcmd->setEnabled(false);
    Nextcmd = MakeButton(this, "Nextcmd", tr("Next"), tr("Go to the next question"), 6600, 6840,
                         1695, 375);
    Endcmd = MakeButton(this, "Endcmd", tr("End Exam"), tr("End the exam"), 8520, 6840, 1695, 375);

    // Beside the designed controls, in the free space left of Pause.
    Flagchk = Make<QCheckBox>(this, QStringLiteral("Flagchk"), tr("&Flag"));
    Flagchk->setToolTip(tr("Mark this question for review"));
    Flagchk->setFont(twips::ArialBold(9.75));
    twips::Place(Flagchk, 3240, 120, 1215, 375);
    Overviewcmd =
        MakeButton(this, QStringLiteral("Overviewcmd"), tr("&Overview"),
                   tr("List every question, answered or not, and flagged"), 4680, 120, 1335, 375);

    // Each timeout is one second of the run's clock. The timer starts only in Form_Load, after
    // run_ exists, so no tick reaches an empty run.
    ExamTimer = Make<QTimer>(this, QStringLiteral("ExamTimer"));
    ExamTimer->setInterval(1000);

    connect(Nextcmd, &QPushButton::clicked, this, &ExamWindow::Nextcmd_Click);
    connect(Backcmd, &QPushButton::clicked, this, &ExamWindow::Backcmd_Click);
    connect(Pausecmd, &QPushButton::clicked, this, &ExamWindow::Pausecmd_Click);
    connect(Endcmd, &QPushButton::clicked, this, &ExamWindow::Endcmd_Click);
    connect(ShowAnswercmd, &QPushButton::clicked, this, &ExamWindow::ShowAnswercmd_Click);
    connect(showPicture, &QPushButton::clicked, this, &ExamWindow::showPicture_Click);
    connect(Flagchk, &QCheckBox::clicked, this, &ExamWindow::Flagchk_Click);
    connect(Overviewcmd, &QPushButton::clicked, this, &ExamWindow::Overviewcmd_Click);
    connect(ExamTimer, &QTimer::timeout, this, &ExamWindow::ExamTimer_Timer);
    // Each of the five choice slots has a letter label and a text label, and both lead to
    // ChoiceClick with the slot's index, which each lambda captures by value.
    for (int i = 0; i < 5; ++i) {
        connect(QuestionFra->choiceLetlbl[i], &ChoiceLabel::clicked, this,
                [this, i] { choiceLetlbl_Click(i); });
        connect(QuestionFra->choicelbl[i], &ChoiceLabel::clicked, this,
                [this, i] { choicelbl_Click(i); });
    }

    a11y::PrepareWindow(this);
    CentreOnScreen(this);
}

void ExamWindow::SetRetake(run::Retake retake) { retake_ = std::move(retake); }

// Runs from showEvent, and the loaded_ guard keeps any later show from drawing a second run.
void ExamWindow::Form_Load() {
    if (loaded_) return;
    loaded_ = true;

    run::DrawGenerator& generator = run::RunGenerator();
    // A retake draws from its own pool and time limit; otherwise the options' Questions and Time
    // texts decide the run. Both are given the shared generator and the clock seed.
    ExamRun drawn =
        retake_ ? ExamRun::FromRetake(exam_, std::move(*retake_), generator, platform_.ClockSeed())
                : ExamRun::FromOptions(exam_, options_.QuestionsText(), options_.TimeText(),
                                       generator, platform_.ClockSeed());
    // Nothing to ask (a retake of questions the exam no longer holds): the
    // window closes without setting anything up.
    if (drawn.count() == 0) {
        // Queued, so the close runs after showEvent has returned rather than in the middle of
        // showing. run_ stays empty and the timer never starts, so closeEvent has no run to
        // finish.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // The run must exist before the navigation, which is built over *run_.
    run_.emplace(std::move(drawn));
    // The navigation gets this window's StoreAnswer and ShowQuestion as its two steps.
    nav_ = std::make_unique<QuestionNavigation>(
        *run_, *QuestionFra, *Nextcmd, *Backcmd,
        QuestionNavigation::Steps{[this] { StoreAnswer(); },
                                  [this](qint32 position) { ShowQuestion(position); }});

    ShowAnswercmd->setEnabled(options_.ShowAnswers());
    setWindowTitle(tr("Exam: ") + exam_.header().name);
    ExamTimer->start();
    ShowQuestion(0);
    ShowPosition();
}

const ExamRecord& ExamWindow::CurrentQuestion() const { return run_->currentQuestion(); }

// Example: if position 0 holds the exam's question index 41 and numbers are on, the label reads
// "(42) " followed by the question text.
void ExamWindow::ShowQuestion(qint32 position) {
    const ExamRecord& q = run_->questionAt(position);
    QuestionFra->ShowQuestion(q);
    if (options_.ShowNumbers()) {
        // The question's number in the exam file, not its place in the run.
        QuestionFra->Questionlbl->setText(
            QStringLiteral("(%1) ").arg(run_->questionIndex(position) + 1) +
            QuestionFra->Questionlbl->text());
    }
    showPicture->setVisible(Exam::HasPicture(q));
    // The flag box follows the run's flag for this position, so a tick never carries over from the
    // question shown before.
    Flagchk->setChecked(run_->isFlagged(position));
}

// Reads what the user marked on the panel and hands it to the run.
void ExamWindow::StoreAnswer() { run_->answer(QuestionFra->ReadScreen()); }

void ExamWindow::RestoreAnswer() { nav_->RestoreAnswer(); }

void ExamWindow::ShowPosition() { nav_->ShowPosition(); }

void ExamWindow::Nextcmd_Click() { nav_->Next(); }

void ExamWindow::Backcmd_Click() { nav_->Previous(); }

// The run decides the new state. While paused, the question panel, Show Answer, Next, Previous,
// Flag and Overview are hidden, and Pause, End Exam and the clock stay. The picture button comes
// back only when the current question has a picture.
void ExamWindow::Pausecmd_Click() {
    const bool paused = run_->togglePause();
    QuestionFra->setVisible(!paused);
    Pauselbl->setVisible(paused);
    ShowAnswercmd->setVisible(!paused);
    Nextcmd->setVisible(!paused);
    Backcmd->setVisible(!paused);
    Flagchk->setVisible(!paused);
    Overviewcmd->setVisible(!paused);
    showPicture->setVisible(!paused && Exam::HasPicture(CurrentQuestion()));
}

// Returns when the run has already ended, when a paused run's confirmation is not Yes, or when the
// run will not finish. Otherwise the answer on screen is stored before scoring, so the last
// question shown counts.
void ExamWindow::Endcmd_Click() {
    if (run_->ended()) return;
    if (run_->paused() && platform_.Message(this,
                                            tr("This exam is paused, are you sure you want "
                                               "to end?"),
                                            tr("Exam is paused"),
                                            Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }
    if (!run_->finish()) return;
    StoreAnswer();
    ScoreExam();
}

void ExamWindow::ShowAnswercmd_Click() {
    if (!ShowAnswercmd->isEnabled()) return;
    // A QPointer becomes null when the viewer is destroyed, so CloseViewers only touches a viewer
    // that still exists.
    answerViewer = AnswerWindow::OpenFor(this, CurrentQuestion());
}

void ExamWindow::showPicture_Click() {
    const QString path = exam_.picturePath(CurrentQuestion());
    // On failure LoadPicture has already told the user why, so nothing more is shown here.
    const std::optional<QPixmap> picture = LoadPicture(platform_, this, path);
    if (!picture) return;
    auto* viewer = new PictureViewer(this);
    viewer->SetPicture(*picture);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    pictureViewer = viewer;
}

void ExamWindow::ExamTimer_Timer() {
    // The run decides what a tick means. Ignored changes nothing, ClockOff clears the label, and
    // Running only updates it. TimeUp shows the final label and leaves the switch to end the run.
    switch (run_->tick(options_.ClockOff())) {
        case ExamRun::Tick::Ignored:
            return;
        case ExamRun::Tick::ClockOff:
            TimeLeftlbl->clear();
            return;
        case ExamRun::Tick::Running:
            TimeLeftlbl->setText(run_->clockLabel());
            return;
        case ExamRun::Tick::TimeUp:
            TimeLeftlbl->setText(run_->clockLabel());
            break;
    }

    // Time's up comes once: the run has ended, so no later tick and no End
    // Exam can end it again. A viewer left open must not outlive the run.
    ExamTimer->stop();
    CloseViewers();
    // This modal message waits for OK, and the timer was stopped first, so no tick arrives in the
    // meantime.
    platform_.Message(this, tr("Time's up"), tr("Exam Over"), Platform::Buttons::OK);
    StoreAnswer();
    ScoreExam();
}

void ExamWindow::choiceLetlbl_Click(int index) { ChoiceClick(index); }

void ExamWindow::choicelbl_Click(int index) { ChoiceClick(index); }

void ExamWindow::Flagchk_Click() { run_->flag(Flagchk->isChecked()); }

void ExamWindow::Overviewcmd_Click() {
    // An ended or paused run opens no overview.
    if (run_->ended() || run_->paused()) return;
    // The overview shows the answer on screen as answered, as leaving does.
    StoreAnswer();
    // The overview is handed the whole run to list. Its jumpTo is routed through JumpTo, so an
    // ended run ignores it.
    auto* window = new OverviewWindow(this);
    window->ShowPositions(*run_);
    connect(window, &OverviewWindow::jumpTo, this, &ExamWindow::JumpTo);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    overview = window;
}

void ExamWindow::JumpTo(qint32 position) {
    if (run_->ended()) return;
    nav_->GoTo(position);
}

// The type comes from the current question. For answer::kMC a click checks that option, for
// answer::kMA it toggles that box, and any other type ignores the click.
void ExamWindow::ChoiceClick(int index) {
    const QString type = CurrentQuestion().Field(ExamField::QType);
    if (type == answer::kMC) {
        QuestionFra->answeropt[index]->setChecked(true);
    } else if (type == answer::kMA) {
        QCheckBox* box = QuestionFra->Answerchk[index];
        box->setChecked(!box->isChecked());
    }
}

// Stops the timer again, since End Exam reaches here with it still running. The results window is
// given this window twice, and its retakeRequested is passed on as this window's own signal.
void ExamWindow::ScoreExam() {
    ExamTimer->stop();
    auto* results = new ResultsWindow(*run_, platform_, this, this);
    results->ScoreExam();
    connect(results, &ResultsWindow::retakeRequested, this, &ExamWindow::retakeRequested);
    results->setWindowModality(Qt::ApplicationModal);
    results->show();
}

void ExamWindow::CloseViewers() {
    // Each QPointer is null once its window is gone, so only windows still open are closed.
    if (answerViewer) answerViewer->close();
    if (pictureViewer) pictureViewer->close();
    if (overview) overview->close();
}

// Form_Load runs before the base show handling, so the run is drawn by the time the window
// appears.
void ExamWindow::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

void ExamWindow::closeEvent(QCloseEvent* event) {
    // Closing the window abandons a run that has not ended: nothing is stored
    // or scored.
    if (run_) run_->finish();
    ExamTimer->stop();
    CloseViewers();
    event->accept();
}
