// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/ExamRun.h"
#include "core/Retake.h"
#include "widgets/QuestionNavigation.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

struct Exam;
class ExamRecord;
class RunOptions;
class Platform;
class QuestionPanel;
class AnswerWindow;
class PictureViewer;
class OverviewWindow;

// The exam window: one run of the loaded exam, question by question, against
// the clock. It ends with End Exam or when time is up, and hands over to the
// results window, which hides it and closes it when the user is done.
//
// Its opener shows it application-modal; the run is drawn at the first show
// (or by an earlier call to Form_Load). The window owns the run, shows it and
// forwards every click to it.
class ExamWindow : public QWidget {
    Q_OBJECT
  public:
    ExamWindow(const Exam& exam, Platform& platform, RunOptions& options,
               QWidget* parent = nullptr);

    // Makes the run a retake: it draws every question of the pool, in a new
    // order, against the retake's time limit. Called before the load.
    void SetRetake(run::Retake retake);

    // Handlers.
    void Form_Load();
    void Nextcmd_Click();
    void Backcmd_Click();
    void Pausecmd_Click();
    void Endcmd_Click();
    void ShowAnswercmd_Click();
    void showPicture_Click();
    void ExamTimer_Timer();
    void choiceLetlbl_Click(int index);
    void choicelbl_Click(int index);
    void Flagchk_Click();
    void Overviewcmd_Click();
    // The overview's jump to a position.
    void JumpTo(qint32 position);

    // The question panel's procedures, for the question at a position of the run.
    void ShowQuestion(qint32 position);
    void StoreAnswer();
    void RestoreAnswer();
    void ShowPosition();

    // Opens the results window over the finished run.
    void ScoreExam();

    // The run, once loaded.
    const ExamRun& run() const { return *run_; }

    QPushButton* Pausecmd = nullptr;
    QLabel* TimeLeftlbl = nullptr;
    QuestionPanel* QuestionFra = nullptr;
    QLabel* Pauselbl = nullptr;
    QPushButton* showPicture = nullptr;
    QPushButton* ShowAnswercmd = nullptr;
    QPushButton* Backcmd = nullptr;
    QPushButton* Nextcmd = nullptr;
    QPushButton* Endcmd = nullptr;
    QTimer* ExamTimer = nullptr;
    QCheckBox* Flagchk = nullptr;        // marks the current position for review
    QPushButton* Overviewcmd = nullptr;  // lists every position

    // The viewer open over this window, if any. Time's up closes it.
    QPointer<AnswerWindow> answerViewer;
    QPointer<PictureViewer> pictureViewer;
    QPointer<OverviewWindow> overview;

  signals:
    // Retake Wrong in this run's results window.
    void retakeRequested(const run::Retake& retake);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    const ExamRecord& CurrentQuestion() const;
    void ChoiceClick(int index);
    void CloseViewers();

    const Exam& exam_;
    Platform& platform_;
    RunOptions& options_;
    bool loaded_ = false;
    std::optional<run::Retake> retake_;
    // Drawn at the load; none when nothing could be drawn.
    std::optional<ExamRun> run_;
    std::unique_ptr<QuestionNavigation> nav_;
};
