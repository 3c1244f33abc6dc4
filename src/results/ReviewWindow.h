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
class WholeTextLabel;

namespace run {
class ExamRun;
}
class Platform;

// The review's question frame: the exam window's panel with the correct
// fill-in answer added to the fill-in group.
class ReviewQuestionPanel : public QuestionPanel {
    Q_OBJECT
  public:
    explicit ReviewQuestionPanel(QWidget* parent = nullptr);

    void setTypeLayout(std::optional<exam::QuestionType> type) override;

    // Shows a question with its correct answer marked: the key's choices or
    // true/false option in light green, or the correct fill-in answer. Marks
    // left from the question before are cleared.
    void showMarked(const exam::ExamRecord& q);

    // Puts the true/false options back to the given answer, "T", "F" or none,
    // whatever was clicked.
    void keepTrueFalse(const QString& given);

  signals:
    // A click on False (0) or True (1).
    void trueFalseClicked(int index);

  private:
    QLabel* correctFillTitleLabel = nullptr;
    WholeTextLabel* correctFillLabel = nullptr;
};

// Steps through the questions of the run just scored, showing the answer given
// in controls that cannot be changed and the correct answer in light green.
// Nothing here changes the answers, the score or any file.
class ReviewWindow : public QDialog {
    Q_OBJECT
  public:
    // Opens at position `start` of a finished run, which must outlive the
    // window. The review keeps a position of its own: the run is not moved.
    ReviewWindow(const run::ExamRun& run, qint32 start, Platform& platform,
                 QWidget* parent = nullptr);

    // The back colour of a choice label or a true/false option.
    static QColor backColour(const QWidget* w);
    static void setBackColour(QWidget* w, const QColor& colour);

    // Shows the question at the start position; its opener calls it before the show.
    void load();

    void nextQuestion();
    void previousQuestion();
    void showAnswer();
    void showPicture();
    void keepGivenTrueFalse(int index);

    // The position shown, and the last one the review reaches.
    qint32 position() const { return nav_->position(); }
    qint32 lastPosition() const { return nav_->lastPosition(); }

  private:
    void showQuestion(qint32 position);
    void restoreAnswer();
    void showPosition();
    const exam::ExamRecord& questionAt(qint32 position) const;

    QLabel* noteLabel = nullptr;
    ReviewQuestionPanel* questionFrame = nullptr;
    QPushButton* showPictureButton = nullptr;
    QPushButton* showAnswerButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* closeButton = nullptr;

    const run::ExamRun& run_;
    Platform& platform_;
    std::unique_ptr<QuestionNavigation> nav_;
};
