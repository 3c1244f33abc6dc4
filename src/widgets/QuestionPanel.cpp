// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/exam/ExamRecord.h"
#include "core/exam/TextRules.h"
#include "widgets/Access.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

namespace {

constexpr std::array<int, 5> kRowTops = {2880, 3480, 4080, 4680, 5280};
constexpr std::array<int, 5> kChoiceTextTops = {2917, 3517, 4117, 4717, 5317};
constexpr std::array<int, 5> kAnswerTops = {3000, 3570, 4140, 4710, 5280};

// Labels that show question data never interpret it as rich text.
void PlainText(QLabel* label) { label->setTextFormat(Qt::PlainText); }

// The system's window colours: the background and text of an entry field.
void SystemColours(QWidget* w) {
    w->setAutoFillBackground(true);
    w->setBackgroundRole(QPalette::Base);
    w->setForegroundRole(QPalette::Text);
}

// What a label shows of a stored field: trailing blanks removed, CRLF line
// breaks as single breaks, nothing after a zero byte.
QString Shown(const ExamRecord& q, ExamField f) { return text::ToBoxText(q.Trimmed(f)); }

}  // namespace

QuestionPanel::QuestionPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("questionFrame"));
    setTitle(tr("Question"));
    setFont(twips::ArialBlack(12, false));
    a11y::SetBackAndText(this, Qt::white);

    questionLabel = Make<QLabel>(this, QStringLiteral("questionLabel"));
    // "questions" for the one question shown is intended: the design's tooltip.
    questionLabel->setToolTip(tr("Your current questions"));
    questionLabel->setFont(twips::ArialBold(9.75));
    questionLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    questionLabel->setWordWrap(true);
    questionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlainText(questionLabel);
    SystemColours(questionLabel);
    twips::Place(questionLabel, 120, 360, 9855, 2415);

    optionGroup = new QButtonGroup(this);
    optionGroup->setObjectName(QStringLiteral("optionGroup"));
    for (int i = 0; i < 5; ++i) {
        const QString letter = answer::Letter(i);

        letterLabels[i] = Make<ChoiceLabel>(this, QStringLiteral("letterLabels_%1").arg(i), letter);
        letterLabels[i]->setFont(twips::ArialBlack(12, true));
        twips::Place(letterLabels[i], 600, kRowTops[i], 375, 375);

        choiceLabels[i] = Make<ChoiceLabel>(this, QStringLiteral("choiceLabels_%1").arg(i));
        choiceLabels[i]->setFont(twips::Arial(9.75));
        PlainText(choiceLabels[i]);
        SystemColours(choiceLabels[i]);
        // The first line stays level with the letter; a long choice goes on
        // to a second line.
        choiceLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        twips::Place(choiceLabels[i], 960, kChoiceTextTops[i], 9000, 570);

        answerOptions[i] = Make<QRadioButton>(this, QStringLiteral("answerOptions_%1").arg(i));
        answerOptions[i]->setAccessibleName(letter);
        twips::Place(answerOptions[i], 240, kAnswerTops[i], 255, 255);
        optionGroup->addButton(answerOptions[i]);

        answerBoxes[i] = Make<QCheckBox>(this, QStringLiteral("answerBoxes_%1").arg(i));
        answerBoxes[i]->setAccessibleName(letter);
        twips::Place(answerBoxes[i], 240, kAnswerTops[i], 255, 255);

        connect(letterLabels[i], &ChoiceLabel::clicked, this, [this, i] { emit choiceClicked(i); });
        connect(choiceLabels[i], &ChoiceLabel::clicked, this, [this, i] { emit choiceClicked(i); });
    }

    trueFalseOptions[1] =
        Make<QRadioButton>(this, QStringLiteral("trueFalseOptions_1"), tr("True"));
    twips::Place(trueFalseOptions[1], 240, 2880, 2535, 495);
    trueFalseOptions[0] =
        Make<QRadioButton>(this, QStringLiteral("trueFalseOptions_0"), tr("False"));
    twips::Place(trueFalseOptions[0], 240, 3480, 2535, 495);
    for (QRadioButton* b : trueFalseOptions) {
        b->setFont(twips::ArialBlack(12, true));
        optionGroup->addButton(b);
    }

    fillAnswerLabel =
        Make<QLabel>(this, QStringLiteral("fillAnswerLabel"), tr("Fill in the blank"));
    fillAnswerLabel->setFont(twips::ArialBlack(12, true));
    twips::Place(fillAnswerLabel, 240, 2880, 3015, 495);

    fillAnswerBox = Make<QLineEdit>(this, QStringLiteral("fillAnswerBox"));
    fillAnswerBox->setFont(QApplication::font());
    fillAnswerBox->setMaxLength(std::numeric_limits<int>::max());
    fillAnswerLabel->setBuddy(fillAnswerBox);
    twips::Place(fillAnswerBox, 360, 3360, 9015, 375);
}

void QuestionPanel::clearQuestion() {
    for (QCheckBox* c : answerBoxes) c->setChecked(false);
    // An exclusive group never lets its checked button go.
    optionGroup->setExclusive(false);
    for (QRadioButton* o : answerOptions) o->setChecked(false);
    for (QRadioButton* o : trueFalseOptions) o->setChecked(false);
    optionGroup->setExclusive(true);
    questionLabel->clear();
    fillAnswerBox->clear();
    for (ChoiceLabel* l : choiceLabels) l->setChoice(QString());
    nameChoices();
}

void QuestionPanel::nameChoices() {
    for (int i = 0; i < 5; ++i) {
        const QString name = a11y::ChoiceName(answer::Letter(i), choiceLabels[i]->choice());
        answerOptions[i]->setAccessibleName(name);
        answerBoxes[i]->setAccessibleName(name);
    }
}

void QuestionPanel::numberQuestion(int number) {
    questionLabel->setText(QStringLiteral("(%1) ").arg(number) + questionLabel->text());
}

void QuestionPanel::focusFirstAnswer() {
    std::vector<QWidget*> order{fillAnswerBox};
    for (int i = 0; i < 5; ++i) {
        order.push_back(answerOptions[i]);
        order.push_back(answerBoxes[i]);
    }
    order.push_back(trueFalseOptions[1]);
    // Shown within the panel: the window itself may not be shown yet.
    const auto first = std::find_if(order.begin(), order.end(), [this](QWidget* w) {
        return w->isVisibleTo(this) && w->isEnabled();
    });
    if (first != order.end()) (*first)->setFocus(Qt::OtherFocusReason);
}

void QuestionPanel::checkOption(int index) { answerOptions[index]->setChecked(true); }

void QuestionPanel::toggleBox(int index) {
    QCheckBox* box = answerBoxes[index];
    box->setChecked(!box->isChecked());
}

void QuestionPanel::setTypeLayout(std::optional<QuestionType> type) {
    const bool rows = type && hasChoices(*type);
    for (int i = 0; i < 5; ++i) {
        letterLabels[i]->setVisible(rows);
        choiceLabels[i]->setVisible(rows);
        answerOptions[i]->setVisible(type == QuestionType::MultipleChoice);
        answerBoxes[i]->setVisible(type == QuestionType::MultipleAnswer);
    }
    fillAnswerLabel->setVisible(type == QuestionType::FillIn);
    fillAnswerBox->setVisible(type == QuestionType::FillIn);
    for (QRadioButton* b : trueFalseOptions) b->setVisible(type == QuestionType::TrueFalse);
    a11y::KeepOptionsReachable(optionGroup);
}

std::optional<QuestionType> QuestionPanel::showQuestion(const ExamRecord& q) {
    clearQuestion();
    questionLabel->setText(Shown(q, ExamField::QText));
    const std::optional<QuestionType> type = questionTypeOf(q);
    setTypeLayout(type);
    if (type && hasChoices(*type)) {
        for (int i = 0; i < 5; ++i) {
            choiceLabels[i]->setChoice(Shown(q, kChoiceFields[i]));
            if (text::TrimRight(choiceLabels[i]->choice()).isEmpty()) {
                choiceLabels[i]->hide();
                letterLabels[i]->hide();
                if (type == QuestionType::MultipleChoice) {
                    answerOptions[i]->hide();
                } else {
                    answerBoxes[i]->hide();
                }
            }
        }
        nameChoices();
    }
    return type;
}

answer::Screen QuestionPanel::readScreen() const {
    answer::Screen s;
    for (int k = 0; k < 5; ++k) {
        s.options[k] = answerOptions[k]->isChecked();
        s.checks[k] = answerBoxes[k]->isChecked();
    }
    s.fill = fillAnswerBox->text();
    s.tfFalse = trueFalseOptions[0]->isChecked();
    s.tfTrue = trueFalseOptions[1]->isChecked();
    return s;
}

void QuestionPanel::putScreen(const answer::Screen& screen) {
    for (int k = 0; k < 5; ++k) {
        if (screen.options[k]) answerOptions[k]->setChecked(true);
        if (screen.checks[k]) answerBoxes[k]->setChecked(true);
    }
    if (!screen.fill.isEmpty()) fillAnswerBox->setText(screen.fill);
    if (screen.tfFalse) trueFalseOptions[0]->setChecked(true);
    if (screen.tfTrue) trueFalseOptions[1]->setChecked(true);
}
