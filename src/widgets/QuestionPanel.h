// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

#include "core/exam/AnswerCoding.h"
#include "core/exam/QuestionType.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class ChoiceLabel;
class WholeTextLabel;
namespace exam {
class ExamRecord;
}

// The question frame: the question's text and the answer controls of its type.
// Both the exam window and the review window show questions in it; each adds
// its own behaviour (clicks, numbering, marks) around these operations.
//
// A question that fits keeps the designed places. One whose text or choices
// need more lines than their labels hold has those labels grown to fit and
// the controls below moved down; the frame asks for the extra height
// (growthChanged), and where its window cannot give all of it, the frame's
// content scrolls, by scroll bar, wheel and keyboard, and follows the focus.
class QuestionPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit QuestionPanel(QWidget* parent = nullptr);
    ~QuestionPanel() override;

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

    // How much taller than designed the frame must be to show the question
    // whole, in pixels; 0 for a question that fits.
    int growth() const { return growth_; }
    // The width the frame needs beside its content for a scroll bar, while
    // it is too short for its question.
    int scrollBarRoom() const;
    // Whether the question is taller than the frame, so that it scrolls.
    bool scrolls() const;
    // Where the frame shows its controls: below its title and beside its
    // scroll bar. Controls scrolled out of it are cut off at its edges.
    QRect shownArea() const;

  signals:
    // A click on the letter or the text of choice `index` (0 for A).
    void choiceClicked(int index);
    // The question shown needs a different height than the one before.
    void growthChanged(int growth);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Lays the controls out for the texts they show: grown labels, the
    // controls below them moved down, the content scrolled to its top.
    void fitQuestion();
    // A label of a subclass that grows with its text, as the choices do.
    void growsWithText(WholeTextLabel* label);

    // The review's panel marks and locks these controls.
    WholeTextLabel* questionLabel = nullptr;
    std::array<ChoiceLabel*, 5> letterLabels{};
    std::array<ChoiceLabel*, 5> choiceLabels{};
    std::array<QRadioButton*, 5> answerOptions{};
    std::array<QCheckBox*, 5> answerBoxes{};
    std::array<QRadioButton*, 2> trueFalseOptions{};  // 0 "False", 1 "True"
    QLabel* fillAnswerLabel = nullptr;
    QLineEdit* fillAnswerBox = nullptr;

    // The seven option buttons, at most one of them on.
    QButtonGroup* optionGroup = nullptr;

  private:
    struct Place {
        QWidget* control;
        QRect designed;
        QRect laid;  // for the question shown, before scrolling
        bool cut;    // partly scrolled out of the shown area
    };
    // Takes the designed places once every control is made and placed.
    void keepDesign();
    // Places the scroll bar and the controls, scrolled, in the frame.
    void placeControls();
    // Scrolls the least that shows a focused control, with its choice's row.
    void showFocused(QWidget* control);

    QScrollBar* bar_ = nullptr;
    std::vector<Place> places_;
    std::vector<WholeTextLabel*> growers_;
    QSize designedSize_;
    int top_ = 0;  // where the shown area begins: the top of the first control
    int growth_ = 0;
};
