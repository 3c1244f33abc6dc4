// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

#include "core/ExamRun.h"
#include "core/Retake.h"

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
// The exam window creates it, calls ScoreExam, stops its clock and shows it
// application-modal. Closing it closes the exam window too.
class ResultsWindow : public QWidget {
    Q_OBJECT
  public:
    // Keeps a copy of the finished run, which the review and the printed
    // results read. The load hides the exam window, which stays alive until
    // this window closes it.
    ResultsWindow(const ExamRun& run, Platform& platform, QWidget* examWindow,
                  QWidget* parent = nullptr);

    // Marks every position of the run, fills the list and the score labels.
    void ScoreExam();
    // The marks, once scored.
    const ExamRun::Score& score() const { return score_; }

    // Writes the result to the history file once, under the name typed in
    // Nametxt. True when the record was written.
    bool AddToHistory();

    void Form_Load();
    void Resultslst_Click();
    void Nametxt_Click();
    void historycmd_Click();
    void Closecmd_Click();
    void Retakecmd_Click();
    void Printcmd_Click();

    QGroupBox* Resultsfra = nullptr;
    QLabel* Examlbl = nullptr;
    QLabel* Scorelbl = nullptr;
    QLabel* PassLbl = nullptr;
    QPushButton* Closecmd = nullptr;
    QLineEdit* Nametxt = nullptr;
    QPushButton* historycmd = nullptr;
    QGroupBox* Summaryfra = nullptr;
    QLabel* clicknotelbl = nullptr;
    LineList* Resultslst = nullptr;
    QPushButton* Retakecmd = nullptr;  // a new run of the questions marked Wrong
    QPushButton* Printcmd = nullptr;   // prints the results or writes them to PDF

    // True while the result shown has not been added to the history file.
    bool fHistory = false;

  signals:
    // Retake Wrong, once this window and the exam window have closed: the
    // window that opened the run opens the retake.
    void retakeRequested(const run::Retake& retake);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The Close question; false when the user chose to stay.
    bool MayClose();
    void CloseExamWindow();

    const ExamRun run_;
    ExamRun::Score score_;  // the list's lines are built from it when shown
    Platform& platform_;
    QPointer<QWidget> examWindow_;
    QPointer<QWidget> review_;  // the review open over this window, if any
    bool closing_ = false;
};
