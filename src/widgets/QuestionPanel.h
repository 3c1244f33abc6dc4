// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>
#include <array>
#include <optional>

#include "core/exam/AnswerCoding.h"
#include "core/exam/QuestionType.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ChoiceLabel;
namespace exam {
class ExamRecord;
}

// The question frame: the question's text and the answer controls of its type.
// Both the exam window and the review window show questions in it; each adds
// its own behaviour (clicks, numbering, marks) around these operations.
class QuestionPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit QuestionPanel(QWidget* parent = nullptr);

    // Empties every answer control and caption; changes no visibility.
    void clearQuestion();

    // Shows the answer controls of the type and hides the others. No type
    // hides every answer control, for a question whose type code is none of
    // the four.
    virtual void setTypeLayout(std::optional<exam::QuestionType> type);

    // Clears the panel and shows a question: its text, the layout of its type
    // and its choices, each blank choice hidden with its letter and control.
    // Returns the question's type (none for a code that is none of the four).
    std::optional<exam::QuestionType> showQuestion(const exam::ExamRecord& q);

    // What the answer controls hold, and turning on the controls of a kept
    // answer (nothing is turned off: showQuestion has cleared the panel).
    exam::answer::Screen readScreen() const;
    void putScreen(const exam::answer::Screen& screen);

    // Names each answer control by its letter and choice, for screen readers.
    void nameChoices();

    // Gives the keyboard focus to the first answer control shown: the fill-in
    // box, the first choice's option or box, or True. Does nothing when none
    // is shown.
    void focusFirstAnswer();

    // Puts the question's number in the exam file before its text: "(5) ".
    void numberQuestion(int number);

    // A choice picked by a click on its letter or text: the option of choice
    // `index` turns on, or its check box turns over.
    void checkOption(int index);
    void toggleBox(int index);

  signals:
    // A click on the letter or the text of choice `index` (0 for A).
    void choiceClicked(int index);

  protected:
    // The review's panel marks and locks these controls.
    QLabel* questionLabel = nullptr;
    std::array<ChoiceLabel*, 5> letterLabels{};
    std::array<ChoiceLabel*, 5> choiceLabels{};
    std::array<QRadioButton*, 5> answerOptions{};
    std::array<QCheckBox*, 5> answerBoxes{};
    std::array<QRadioButton*, 2> trueFalseOptions{};  // 0 "False", 1 "True"
    QLabel* fillAnswerLabel = nullptr;
    QLineEdit* fillAnswerBox = nullptr;

    // The seven option buttons, at most one of them on.
    QButtonGroup* optionGroup = nullptr;
};
