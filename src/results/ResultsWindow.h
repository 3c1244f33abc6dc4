// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

#include "core/run/ExamRun.h"
#include "core/run/Retake.h"
#include "core/topics/TopicScores.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class LineList;

class Platform;

// The results of a finished run: one line per question, right or wrong, the
// score and the verdict. From here the user reviews any question, adds the
// result to the exam's history file, or closes the run.
//
// The exam window creates it, stops its clock, calls load with the scored run
// and shows it application-modal. Closing it closes the exam window too.
namespace workspace {
struct RunResults;
}

class ResultsWindow : public QWidget {
    Q_OBJECT
  public:
    // Keeps a copy of the finished run, which the review and the printed
    // results read.
    ResultsWindow(const run::ExamRun& run, Platform& platform, QWidget* examWindow,
                  QWidget* parent = nullptr);

    // Hides the exam window, which stays alive until this window closes it;
    // fills the list and the score labels with the run's marks. A memory that
    // failed to record the run says so once the window shows.
    void load(const workspace::RunResults& results);
    // The marks, once scored.
    const run::ExamRun::Score& score() const { return score_; }

    // Has the workspace add the result to the history file once, under the
    // name typed in nameBox. True when the record was written.
    bool tryAddToHistory();

    void reviewQuestion();
    void clearNamePrompt();
    void addToHistory();
    void closeResults();
    void retakeWrong();
    void printResults();

    // True while the result shown has not been added to the history file.
    bool isHistoryPending() const { return historyPending; }

  signals:
    // Retake Wrong, once this window and the exam window have closed: the
    // window that opened the run opens the retake.
    void retakeRequested(const run::Retake& retake);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void tellMemoryFailure(const QString& message);
    // Shows a line per first-level topic below the designed controls, the
    // nodes of the run's At least rules marked or given lines of their own;
    // a run without topics shows none.
    void showTopicScores(const std::vector<exam::TopicPath>& perPosition);
    // Below the designed controls, the At least rules the run missed, then
    // the topic lines; the window grows to hold what shows.
    void placeBelowDesign();
    // The Close question; false when the user chose to stay.
    bool mayClose();
    void closeExamWindow();

    QGroupBox* resultsFrame = nullptr;
    QLabel* examLabel = nullptr;
    QLabel* scoreLabel = nullptr;
    QLabel* passLabel = nullptr;
    QPushButton* closeButton = nullptr;
    QLineEdit* nameBox = nullptr;
    QPushButton* addToHistoryButton = nullptr;
    QGroupBox* summaryFrame = nullptr;
    QLabel* clickNoteLabel = nullptr;
    LineList* resultsList = nullptr;
    QPushButton* retakeButton = nullptr;  // a new run of the questions marked Wrong
    QPushButton* printButton = nullptr;   // prints the results or writes them to PDF
    QLabel* missedLabel = nullptr;        // below the rest: the At least rules a Run missed
    LineList* topicList = nullptr;        // right of asked per first-level topic, below the rest

    bool historyPending = false;
    std::vector<topics::TopicScore> topicScores_;

    const run::ExamRun run_;
    run::ExamRun::Score score_;  // the list's lines are built from it when shown
    Platform& platform_;
    QPointer<QWidget> examWindow_;
    QPointer<QWidget> review_;  // the review open over this window, if any
    bool closing_ = false;
};
