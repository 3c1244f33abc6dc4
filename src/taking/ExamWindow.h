// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/run/ExamRun.h"
#include "core/run/Retake.h"
#include "widgets/QuestionNavigation.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace exam {
class ExamRecord;
}
namespace workspace {
class ExamWorkspace;
}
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
// Its opener has the workspace draw the run, hands it over with start, then
// shows the window application-modal. The window owns the run, shows it and
// forwards every click to it; the workspace scores it at the end.
class ExamWindow : public QWidget {
    Q_OBJECT
  public:
    ExamWindow(Platform& platform, RunOptions& options, QWidget* parent = nullptr);

    // Takes the run and shows its first question; the opener calls it once,
    // before the first show. The workspace scores the ended run and records
    // it in the memory; without one the run is scored and nothing recorded.
    void start(run::ExamRun run, workspace::ExamWorkspace* workspace = nullptr);
    // Takes a run kept from an earlier start and shows it as it was left: its
    // position with the answer given there, the pause and the time left.
    void resume(run::ExamRun run, workspace::ExamWorkspace* workspace);

    // Slots.
    void nextQuestion();
    void previousQuestion();
    void togglePause();
    void endExam();
    void showAnswer();
    void showPicture();
    void onClockTick();
    // A click on a choice's letter or text picks the choice.
    void pickChoice(int index);
    void flagQuestion();
    void showOverview();
    // The overview's jump to a position.
    void jumpTo(qint32 position);

    // The question panel's procedures, for the question at a position of the run.
    void showQuestion(qint32 position);
    void storeAnswer();
    void restoreAnswer();
    void showPosition();

    // Opens the results window over the finished run.
    void scoreExam();

    // The run, once loaded.
    const run::ExamRun& run() const { return *run_; }

  signals:
    // Retake Wrong in this run's results window.
    void retakeRequested(const run::Retake& retake);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    const exam::ExamRecord& currentQuestion() const;
    void closeViewers();
    // Shows the run paused or running.
    void showPaused(bool paused);
    // The workspace keeps the run's state after every change, so that an end
    // of the program other than End Exam, time's up or closing this window
    // leaves it to resume.
    void keepRun();
    // The user changed the answer on screen: it is stored and kept at once.
    void answerChanged();

    QPushButton* pauseButton = nullptr;
    QLabel* timeLeftLabel = nullptr;
    QuestionPanel* questionFrame = nullptr;
    QLabel* pausedLabel = nullptr;
    QPushButton* showPictureButton = nullptr;
    QPushButton* showAnswerButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* endButton = nullptr;
    QTimer* clockTimer = nullptr;
    QCheckBox* flagBox = nullptr;           // marks the current position for review
    QPushButton* overviewButton = nullptr;  // lists every position

    // The viewer open over this window, if any. Time's up closes it.
    QPointer<AnswerWindow> answerViewer;
    QPointer<PictureViewer> pictureViewer;
    QPointer<OverviewWindow> overview;

    Platform& platform_;
    RunOptions& options_;
    bool started_ = false;
    workspace::ExamWorkspace* workspace_ = nullptr;
    // Given at the start; none when nothing could be drawn.
    std::optional<run::ExamRun> run_;
    std::unique_ptr<QuestionNavigation> nav_;
};
