// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/ResultsWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include "core/Exam.h"
#include "core/FieldLimits.h"
#include "core/HistoryFile.h"
#include "core/Scoring.h"
#include "results/ReviewWindow.h"
#include "widgets/Access.h"
#include "widgets/Controls.h"
#include "widgets/LineList.h"
#include "widgets/Platform.h"
#include "widgets/PrintDocuments.h"
#include "widgets/Twips.h"

namespace {

// The prompt is translated; the check that refuses it compares the translated text.
QString NamePrompt() { return ResultsWindow::tr("Enter your name here"); }

}  // namespace

ResultsWindow::ResultsWindow(const ExamRun& run, Platform& platform, QWidget* examWindow,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), run_(run), platform_(platform), examWindow_(examWindow) {
    setObjectName(QStringLiteral("ResultsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Exam Results"));
    resize(twips::Px(10215), twips::Px(6735));

    const QFont frameFont = twips::ArialBold(12);

    Resultsfra = Make<QGroupBox>(this, QStringLiteral("Resultsfra"), tr("Results"));
    Resultsfra->setFont(frameFont);
    twips::Place(Resultsfra, 120, 120, 7335, 1335);

    Examlbl =
        MakeLabel(Resultsfra, "Examlbl", tr("Exam:"), tr("Name of the current exam"), frameFont);
    twips::Place(Examlbl, 120, 360, 4095, 375);
    Scorelbl =
        MakeLabel(Resultsfra, "Scorelbl", tr("Score:"), tr("Your score for this exam"), frameFont);
    twips::Place(Scorelbl, 120, 840, 4095, 375);
    PassLbl = MakeLabel(Resultsfra, "PassLbl", tr("Result: "), tr("Passed or Failed"), frameFont);
    twips::Place(PassLbl, 4560, 840, 2655, 375);

    Closecmd = MakeButton(this, "Closecmd", tr("Close"), tr("Close this window"));
    twips::Place(Closecmd, 8040, 120, 1455, 495);

    Nametxt = Make<QLineEdit>(this, QStringLiteral("Nametxt"), NamePrompt());
    Nametxt->setMaxLength(limits::kUserName);
    Nametxt->setToolTip(tr("Enter your name here to be added to the history file"));
    Nametxt->setAccessibleName(Nametxt->toolTip());
    Nametxt->setFont(twips::ArialBold(9.75));
    Nametxt->installEventFilter(this);
    twips::Place(Nametxt, 7620, 787, 2295, 360);

    historycmd = MakeButton(this, "historycmd", tr("Add to History"),
                            tr("Add your results to the exam's history file"));
    twips::Place(historycmd, 7920, 1320, 1695, 495);

    Summaryfra = Make<QGroupBox>(this, QStringLiteral("Summaryfra"), tr("Exam Summary"));
    Summaryfra->setFont(frameFont);
    twips::Place(Summaryfra, 120, 2040, 9975, 4455);

    clicknotelbl =
        MakeLabel(Summaryfra, "clicknotelbl", tr("Click on a question to view the answer"),
                  QString(), twips::Arial(9.75));
    clicknotelbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    twips::Place(clicknotelbl, 4800, 240, 5055, 255);

    Resultslst = Make<LineList>(Summaryfra, QStringLiteral("Resultslst"));
    Resultslst->setToolTip(tr("Click on a question to view the answer"));
    Resultslst->setAccessibleName(Resultslst->toolTip());
    Resultslst->setFont(twips::Arial(12));
    twips::Place(Resultslst, 120, 480, 9720, 3570);

    // Beside the designed controls, in the free space between the two frames.
    Retakecmd = MakeButton(this, QStringLiteral("Retakecmd"), tr("&Retake Wrong"),
                           tr("Take the questions marked Wrong again"), 4200, 1545, 1695, 435);
    Retakecmd->setEnabled(false);

    Printcmd =
        MakeButton(this, QStringLiteral("Printcmd"), tr("&Print..."),
                   tr("Print these results or save them as a PDF file"), 6000, 1545, 1455, 435);

    connect(Retakecmd, &QPushButton::clicked, this, &ResultsWindow::Retakecmd_Click);
    connect(Printcmd, &QPushButton::clicked, this, &ResultsWindow::Printcmd_Click);
    connect(Closecmd, &QPushButton::clicked, this, &ResultsWindow::Closecmd_Click);
    connect(historycmd, &QPushButton::clicked, this, &ResultsWindow::historycmd_Click);
    connect(Resultslst, &LineList::clicked, this, &ResultsWindow::Resultslst_Click);
    connect(Resultslst, &LineList::activated, this, &ResultsWindow::Resultslst_Click);

    a11y::PrepareWindow(this);
    CentreOnScreen(this);

    Form_Load();
}

void ResultsWindow::Form_Load() {
    if (examWindow_) examWindow_->hide();
    fHistory = true;
}

void ResultsWindow::ScoreExam() {
    score_ = run_.score();
    Resultslst->SetLines(score_.total, [this](int row) {
        return scoring::ListLine(row, score_.right[static_cast<std::size_t>(row)],
                                 run_.questionAt(row));
    });
    Examlbl->setText(scoring::ExamText(run_.exam().header().name));
    Scorelbl->setText(scoring::ScoreText(score_.rightCount, score_.total));
    PassLbl->setText(scoring::VerdictText(score_.passed));
    Retakecmd->setEnabled(!score_.wrongQuestions.empty());
}

bool ResultsWindow::AddToHistory() {
    if (!fHistory) {
        platform_.Message(this, tr("You have already added these results to your history file"),
                          tr("History Already Added"), Platform::Buttons::OK);
        return false;
    }
    const QString name = Nametxt->text();
    if (name == NamePrompt() || name.isEmpty()) {
        platform_.Message(this, tr("Name is not valid, enter a name"), tr("Enter a name"),
                          Platform::Buttons::OK);
        return false;
    }

    HistoryRecord record;
    record.SetUserName(name);
    record.SetTakenDate(platform_.DateText());
    record.SetTakenTime(platform_.TimeText());
    record.SetTotalQuestions(static_cast<qint16>(score_.total));
    record.SetRightAnswers(static_cast<qint16>(score_.rightCount));

    const Exam& exam = run_.exam();
    const QString path = history::FileName(exam.folder(), exam.header().name);
    qint32 count = 0;
    const store::Status status = history::Append(path, record, count);
    if (!status.ok()) {
        // fHistory stays true, so the user can try again once the cause is fixed.
        platform_.Message(this, store::FileErrorMessage(status), store::kFileErrorTitle,
                          Platform::Buttons::OK);
        return false;
    }

    platform_.Message(this, tr("Exam results have been added to your history file"),
                      tr("History Added"), Platform::Buttons::OK);
    fHistory = false;
    return true;
}

void ResultsWindow::Resultslst_Click() {
    // A style that opens items on a single click reports that click twice.
    if (review_ && review_->isVisible()) return;
    const int row = Resultslst->currentRow();
    if (row < 0) return;
    auto* review = new ReviewWindow(run_, row, platform_, this);
    review->setWindowModality(Qt::ApplicationModal);
    review->show();
    review_ = review;
}

void ResultsWindow::Nametxt_Click() {
    if (Nametxt->text() == NamePrompt()) Nametxt->setText(QString());
}

void ResultsWindow::historycmd_Click() { AddToHistory(); }

void ResultsWindow::Closecmd_Click() {
    if (!MayClose()) return;
    closing_ = true;
    CloseExamWindow();
    close();
}

void ResultsWindow::Retakecmd_Click() {
    if (score_.wrongQuestions.empty()) return;
    // The retake ends this run the way Close does, history question included.
    if (!MayClose()) return;
    const run::Retake retake = score_.retake;
    closing_ = true;
    CloseExamWindow();
    close();
    emit retakeRequested(retake);
}

void ResultsWindow::Printcmd_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printing::PreparePrinter(printer, scoring::ExamText(run_.exam().header().name));
    if (!platform_.PrintDialog(this, printer)) return;
    const QString name = Nametxt->text() == NamePrompt() ? QString() : Nametxt->text();
    if (!printing::PrintPaper(printing::ResultsPaper(run_, name, platform_.DateText()), printer)) {
        platform_.Message(this, printing::PrintFailureMessage(printer),
                          printing::PrintFailureTitle(printer), Platform::Buttons::OK);
    }
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
    // The title bar's close box ends the run the same way as Close does.
    if (!closing_) {
        if (!MayClose()) {
            event->ignore();
            return;
        }
        closing_ = true;
        CloseExamWindow();
    }
    event->accept();
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Nametxt && event->type() == QEvent::MouseButtonPress) Nametxt_Click();
    return QWidget::eventFilter(watched, event);
}

bool ResultsWindow::MayClose() {
    if (!fHistory) return true;
    const Platform::Answer answer = platform_.Message(
        this, tr("You haven't saved these results to your history file, would you like to now?"),
        tr("Save History?"), Platform::Buttons::YesNoCancel);
    switch (answer) {
        case Platform::Answer::Yes:
            return AddToHistory();
        case Platform::Answer::No:
            return true;
        case Platform::Answer::OK:
        case Platform::Answer::Cancel:
            break;
    }
    return false;
}

void ResultsWindow::CloseExamWindow() {
    if (examWindow_) examWindow_->close();
}
