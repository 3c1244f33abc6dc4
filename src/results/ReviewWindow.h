// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "widgets/QuestionNavigation.h"
#include "widgets/QuestionPanel.h"

class QLabel;
class QPushButton;

class ExamRun;
class Platform;

// The review's question frame: the exam window's panel with the correct
// fill-in answer added to the fill-in group.
class ReviewQuestionPanel : public QuestionPanel {
    Q_OBJECT
  public:
    explicit ReviewQuestionPanel(QWidget* parent = nullptr);

    void SetTypeLayout(int type) override;

    QLabel* correctfilltitlelbl = nullptr;
    QLabel* CorrectFillLbl = nullptr;
};

// Steps through the questions of the run just scored, showing the answer given
// in controls that cannot be changed and the correct answer in light green.
// Nothing here changes the answers, the score or any file.
class ReviewWindow : public QDialog {
    Q_OBJECT
  public:
    // Opens at position `start` of a finished run, which must outlive the
    // window. The review keeps a position of its own: the run is not moved.
    ReviewWindow(const ExamRun& run, qint32 start, Platform& platform, QWidget* parent = nullptr);

    static const QColor kCorrect;   // light green
    static const QColor kUnmarked;  // white

    // The back colour of a choice label or a true/false option.
    static QColor BackColour(const QWidget* w);
    static void SetBackColour(QWidget* w, const QColor& colour);

    void Form_Load();
    void Nextcmd_Click();
    void Backcmd_Click();
    void Endcmd_Click();
    void ShowAnswercmd_Click();
    void showPicture_Click();
    void tfopt_Click(int index);

    QLabel* Notelbl = nullptr;
    ReviewQuestionPanel* QuestionFra = nullptr;
    QPushButton* showPicture = nullptr;
    QPushButton* ShowAnswercmd = nullptr;
    QPushButton* Backcmd = nullptr;
    QPushButton* Nextcmd = nullptr;
    QPushButton* Endcmd = nullptr;

    // The position shown, and the last one the review reaches.
    qint32 Position() const { return nav_->Position(); }
    qint32 LastPosition() const { return nav_->LastPosition(); }

  private:
    void ShowQuestion(qint32 position);
    void RestoreAnswer();
    void ShowPosition();
    const ExamRecord& QuestionAt(qint32 position) const;

    const ExamRun& run_;
    Platform& platform_;
    std::unique_ptr<QuestionNavigation> nav_;
};
