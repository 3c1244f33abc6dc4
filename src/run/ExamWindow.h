// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/ExamRun.h"
#include "core/Retake.h"
#include "core/memory/Leitner.h"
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
// Its opener calls load, which draws the run, then shows it application-modal.
// The window owns the run, shows it and forwards every click to it.
namespace memory {
class Session;
}

class ExamWindow : public QWidget {
    Q_OBJECT
  public:
    ExamWindow(const Exam& exam, Platform& platform, RunOptions& options,
               QWidget* parent = nullptr);

    // Makes the run a retake: it draws every question of the pool, in a new
    // order, against the retake's time limit. Called before the load.
    void setRetake(run::Retake retake);
    // Makes the run a Practice run: the questions drawn are those the memory
    // shows weakest at `nowMs` (one entry per question of the exam, empty for
    // one never asked). Called before the load.
    void setPractice(std::vector<std::optional<memory::QuestionMemory>> perQuestion, qint64 nowMs);
    // The memory the scored run is recorded in; none records nothing.
    void setMemory(memory::Session& memory);

    // Draws the run and shows its first question; the opener calls it once,
    // before the first show.
    void load();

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
    const ExamRun& run() const { return *run_; }

  signals:
    // Retake Wrong in this run's results window.
    void retakeRequested(const run::Retake& retake);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    const ExamRecord& currentQuestion() const;
    void closeViewers();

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

    const Exam& exam_;
    Platform& platform_;
    RunOptions& options_;
    bool loaded_ = false;
    std::optional<run::Retake> retake_;
    struct Practice {
        std::vector<std::optional<memory::QuestionMemory>> perQuestion;
        qint64 nowMs = 0;
    };
    std::optional<Practice> practice_;
    memory::Session* memory_ = nullptr;
    // Drawn at the load; none when nothing could be drawn.
    std::optional<ExamRun> run_;
    std::unique_ptr<QuestionNavigation> nav_;
};
