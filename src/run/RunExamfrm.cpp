// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/RunExamfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "core/AnswerCoding.h"
#include "core/Draw.h"
#include "core/Exam.h"
#include "core/GlobalData.h"
#include "core/RunSetup.h"
#include "core/TextRules.h"
#include "results/Resultsfrm.h"
#include "run/Overviewfrm.h"
#include "run/RunOptions.h"
#include "widgets/Access.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/Controls.h"
#include "widgets/PictureLoader.h"
#include "widgets/Platform.h"
#include "widgets/QuestionNavigation.h"
#include "widgets/QuestionPanel.h"
#include "widgets/ShowAnswerfrm.h"
#include "widgets/ShowPicturefrm.h"
#include "widgets/Twips.h"

// CustomizeWindowHint with only these hints leaves a title bar with a system menu and a close
// button. The window is deleted when it closes.
RunExamfrm::RunExamfrm(GlobalData& g, const Exam& exam, Platform& platform, RunOptions& options,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      g_(g),
      exam_(exam),
      platform_(platform),
      options_(options) {
    setObjectName(QStringLiteral("RunExamfrm"));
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
    ShowAnswercmd->setEnabled(false);
    Backcmd = MakeButton(this, "Backcmd", tr("Previous"), tr("Go to the previous question"), 4800,
                         6840, 1575, 375);
    // Starts disabled for the first position; the navigation built below is given it along with
    // Next.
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

    // One timeout per second of the exam clock. It is started in Form_Load.
    ExamTimer = Make<QTimer>(this, QStringLiteral("ExamTimer"));
    ExamTimer->setInterval(1000);

    connect(Nextcmd, &QPushButton::clicked, this, &RunExamfrm::Nextcmd_Click);
    connect(Backcmd, &QPushButton::clicked, this, &RunExamfrm::Backcmd_Click);
    connect(Pausecmd, &QPushButton::clicked, this, &RunExamfrm::Pausecmd_Click);
    connect(Endcmd, &QPushButton::clicked, this, &RunExamfrm::Endcmd_Click);
    connect(ShowAnswercmd, &QPushButton::clicked, this, &RunExamfrm::ShowAnswercmd_Click);
    connect(showPicture, &QPushButton::clicked, this, &RunExamfrm::showPicture_Click);
    connect(Flagchk, &QCheckBox::clicked, this, &RunExamfrm::Flagchk_Click);
    connect(Overviewcmd, &QPushButton::clicked, this, &RunExamfrm::Overviewcmd_Click);
    connect(ExamTimer, &QTimer::timeout, this, &RunExamfrm::ExamTimer_Timer);
    // The letter and the text of each of the five choice slots both lead to ChoiceClick with that
    // slot's index.
    for (int i = 0; i < 5; ++i) {
        connect(QuestionFra->choiceLetlbl[i], &ChoiceLabel::clicked, this,
                [this, i] { choiceLetlbl_Click(i); });
        connect(QuestionFra->choicelbl[i], &ChoiceLabel::clicked, this,
                [this, i] { choicelbl_Click(i); });
    }

    // Built in the constructor, before Form_Load has drawn anything. It works from g_, the exam,
    // the panel, Next, Previous and fRecNum, and is given StoreAnswer and ShowQuestion as its
    // steps.
    nav_ = std::make_unique<QuestionNavigation>(
        g_, exam_, *QuestionFra, *Nextcmd, *Backcmd, fRecNum,
        QuestionNavigation::Steps{[this] { StoreAnswer(); },
                                  [this](qint32 position) { ShowQuestion(position); }});

    a11y::PrepareWindow(this);
    CentreOnScreen(this);
}

void RunExamfrm::SetRetake(run::Retake retake) { retake_ = std::move(retake); }

// Runs from showEvent, once. The order matters: the plan fixes fRecNum, which sizes the answers,
// the flags and the draw, and the draw must exist before ShowQuestion(0) reads gDrawOrder.
void RunExamfrm::Form_Load() {
    if (loaded_) return;
    loaded_ = true;

    fPause = false;
    const qint32 lastQ = exam_.last();
    if (retake_) {
        // Drops pool entries that are not question indices of this exam. Example: with lastQ 99, a
        // pool of 3, 120, -1 and 7 keeps 3 and 7.
        std::erase_if(retake_->pool, [lastQ](qint32 q) { return q < 0 || q > lastQ; });
    }
    // A retake asks for every question of its pool; its time limit comes with it.
    const run::RunPlan plan =
        retake_
            ? run::PlanRun(QString::number(retake_->pool.size()), QString::number(retake_->minutes),
                           static_cast<qint32>(retake_->pool.size()) - 1)
            : run::PlanRun(options_.QuestionsText(), options_.TimeText(), lastQ);
    // For a retake, the plan above takes the pool's size as the question count and size minus one
    // as the last index, so positions run over the pool and not the whole exam.
    fNumQuestion = plan.fNumQuestion;
    fTimeLimit = plan.fTimeLimit;
    ShowAnswercmd->setEnabled(options_.ShowAnswers());
    setWindowTitle(tr("Exam: ") + exam_.header().name);
    // Started before the clock fields below are filled. Its first timeout can only come once
    // Form_Load has returned to the event loop, and by then minleft and secleft are set.
    ExamTimer->start();
    g_.gSecondsLeft = plan.gSecondsLeft;
    g_.gCurQ = 0;
    fRecNum = plan.fRecNum;
    // fRecNum is the last position, not the count: fRecNum 9 gives 10 empty answers and 10 cleared
    // flags, one per position.
    g_.gGivenAnswers = QStringList(fRecNum + 1, QString());
    flags.assign(static_cast<std::size_t>(fRecNum) + 1, false);
    // Needs fRecNum set above, and fills gDrawOrder, which ShowQuestion reads next.
    DrawQuestions();
    ShowQuestion(0);
    ShowPosition();
    minleft = plan.minleft;
    secleft = plan.secleft;
}

// Mixes the clock seed into the shared generator, then maps each position to a question index. It
// draws from the retake's pool when there is one, and otherwise from the whole exam up to its last
// question.
void RunExamfrm::DrawQuestions() {
    run::DrawGenerator& generator = run::RunGenerator();
    generator.Mix(platform_.ClockSeed());
    if (retake_) {
        g_.gDrawOrder = run::DrawFromPool(fRecNum, retake_->pool, generator);
        return;
    }
    g_.gDrawOrder = run::DrawQuestions(fRecNum, exam_.last(), generator);
}

const ExamRecord& RunExamfrm::CurrentQuestion() const { return nav_->CurrentQuestion(); }

// gDrawOrder turns the run position into the exam's question index. For example, position 2
// holding index 17 is shown, with numbers on, as "(18) " and the text. gQType is kept for
// ChoiceClick.
void RunExamfrm::ShowQuestion(qint32 position) {
    const qint32 index = g_.gDrawOrder[position];
    const ExamRecord& q = exam_.questions[static_cast<std::size_t>(index)];
    QuestionFra->ShowQuestion(q);
    if (options_.ShowNumbers()) {
        // The question's number in the exam file, not its place in the run.
        QuestionFra->Questionlbl->setText(QStringLiteral("(%1) ").arg(index + 1) +
                                          QuestionFra->Questionlbl->text());
    }
    showPicture->setVisible(Exam::HasPicture(q));
    const auto p = static_cast<std::size_t>(position);
    Flagchk->setChecked(p < flags.size() && flags[p]);
    g_.gQType = q.Field(ExamField::QType);
}

// Writes into the slot of gCurQ, the current position. Encode gets the entry's old value as its
// third argument, along with the type and what the panel shows.
void RunExamfrm::StoreAnswer() {
    g_.gQType = CurrentQuestion().Field(ExamField::QType);
    QString& entry = g_.gGivenAnswers[g_.gCurQ];
    entry = answer::Encode(g_.gQType, QuestionFra->ReadScreen(), entry);
}

void RunExamfrm::RestoreAnswer() { nav_->RestoreAnswer(); }

void RunExamfrm::ShowPosition() { nav_->ShowPosition(); }

void RunExamfrm::Nextcmd_Click() { nav_->Next(); }

void RunExamfrm::Backcmd_Click() { nav_->Previous(); }

// fPause is this window's own pause state. The timer, Overview and End Exam read it, so while it
// is set the clock does not run.
void RunExamfrm::Pausecmd_Click() {
    fPause = !fPause;
    QuestionFra->setVisible(!fPause);
    Pauselbl->setVisible(fPause);
    ShowAnswercmd->setVisible(!fPause);
    Nextcmd->setVisible(!fPause);
    Backcmd->setVisible(!fPause);
    Flagchk->setVisible(!fPause);
    Overviewcmd->setVisible(!fPause);
    showPicture->setVisible(!fPause && Exam::HasPicture(CurrentQuestion()));
}

// ended_ is set before storing and scoring, so a second End Exam click or a later tick returns at
// once.
void RunExamfrm::Endcmd_Click() {
    if (ended_) return;
    if (fPause && platform_.Message(this,
                                    tr("This exam is paused, are you sure you want "
                                       "to end?"),
                                    tr("Exam is paused"),
                                    Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }
    ended_ = true;
    StoreAnswer();
    ScoreExam();
}

void RunExamfrm::ShowAnswercmd_Click() {
    if (!ShowAnswercmd->isEnabled()) return;
    answerViewer = ShowAnswerfrm::OpenFor(this, CurrentQuestion());
}

void RunExamfrm::showPicture_Click() {
    const QString path = exam_.picturePath(CurrentQuestion());
    const std::optional<QPixmap> picture = LoadPicture(platform_, this, path);
    if (!picture) return;
    auto* viewer = new ShowPicturefrm(this);
    viewer->SetPicture(*picture);
    viewer->setWindowModality(Qt::ApplicationModal);
    viewer->show();
    pictureViewer = viewer;
}

// Returns without counting when ended or paused. With the clock off the label is cleared and no
// second is taken, so such a run never times out. Otherwise one second comes off gSecondsLeft and
// off the minutes and seconds shown, and the run ends once gSecondsLeft is zero or less; at 1, the
// next tick ends it.
void RunExamfrm::ExamTimer_Timer() {
    if (ended_ || fPause) return;
    if (options_.ClockOff()) {
        TimeLeftlbl->clear();
        return;
    }
    --g_.gSecondsLeft;
    run::TickClock(minleft, secleft);
    TimeLeftlbl->setText(run::ClockLabel(minleft, secleft));
    if (g_.gSecondsLeft > 0) return;

    // Time's up comes once: no later tick and no End Exam can end the run again.
    // A viewer left open must not outlive the run.
    ended_ = true;
    ExamTimer->stop();
    CloseViewers();
    // Viewers are closed and the timer stopped before this modal message waits for OK.
    platform_.Message(this, tr("Time's up"), tr("Exam Over"), Platform::Buttons::OK);
    StoreAnswer();
    ScoreExam();
}

void RunExamfrm::choiceLetlbl_Click(int index) { ChoiceClick(index); }

void RunExamfrm::choicelbl_Click(int index) { ChoiceClick(index); }

// Writes the box's state for gCurQ, and ignores a position past the end of the flags.
void RunExamfrm::Flagchk_Click() {
    const auto p = static_cast<std::size_t>(g_.gCurQ);
    if (p < flags.size()) flags[p] = Flagchk->isChecked();
}

void RunExamfrm::Overviewcmd_Click() {
    if (ended_ || fPause) return;
    // The overview shows the answer on screen as answered, as leaving does.
    StoreAnswer();
    auto* window = new Overviewfrm(this);
    // The overview lists from the shared answers and the flags, starting at gCurQ. Its jump goes
    // through JumpTo, so an ended run ignores it.
    window->ShowPositions(g_.gGivenAnswers, flags, g_.gCurQ);
    connect(window, &Overviewfrm::jumpTo, this, &RunExamfrm::JumpTo);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    overview = window;
}

void RunExamfrm::JumpTo(qint32 position) {
    if (ended_) return;
    nav_->GoTo(position);
}

// gQType was set by ShowQuestion or StoreAnswer. For answer::kMC a click checks that option, for
// answer::kMA it toggles that box, and other types ignore it.
void RunExamfrm::ChoiceClick(int index) {
    if (g_.gQType == answer::kMC) {
        QuestionFra->answeropt[index]->setChecked(true);
    } else if (g_.gQType == answer::kMA) {
        QCheckBox* box = QuestionFra->Answerchk[index];
        box->setChecked(!box->isChecked());
    }
}

// Stops the timer, which End Exam leaves running. The results window gets the time limit before it
// scores the positions up to fRecNum, and its retakeRequested is passed on.
void RunExamfrm::ScoreExam() {
    ExamTimer->stop();
    auto* results = new Resultsfrm(g_, exam_, platform_, this, this);
    results->SetTimeLimit(fTimeLimit);
    results->ScoreExam(fRecNum);
    connect(results, &Resultsfrm::retakeRequested, this, &RunExamfrm::retakeRequested);
    results->setWindowModality(Qt::ApplicationModal);
    results->show();
}

void RunExamfrm::CloseViewers() {
    if (answerViewer) answerViewer->close();
    if (pictureViewer) pictureViewer->close();
    if (overview) overview->close();
}

void RunExamfrm::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

void RunExamfrm::closeEvent(QCloseEvent* event) {
    // Closing the window abandons a run that has not ended: nothing is stored
    // or scored.
    ended_ = true;
    // The timer stops and viewers close whether or not the run had already ended.
    ExamTimer->stop();
    CloseViewers();
    event->accept();
}
