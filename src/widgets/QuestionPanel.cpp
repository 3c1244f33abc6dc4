// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/QuestionPanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <limits>

#include "core/ExamRecord.h"
#include "core/TextRules.h"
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
    setObjectName(QStringLiteral("QuestionFra"));
    setTitle(tr("Question"));
    setFont(twips::ArialBlack(12, false));
    a11y::SetBackAndText(this, Qt::white);

    Questionlbl = Make<QLabel>(this, QStringLiteral("Questionlbl"));
    Questionlbl->setToolTip(tr("Your current questions"));
    Questionlbl->setFont(twips::ArialBold(9.75));
    Questionlbl->setFrameStyle(QFrame::Box | QFrame::Plain);
    Questionlbl->setWordWrap(true);
    Questionlbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlainText(Questionlbl);
    SystemColours(Questionlbl);
    twips::Place(Questionlbl, 120, 360, 9855, 2415);

    optionGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        const QString letter = answer::Letter(i);

        choiceLetlbl[i] = Make<ChoiceLabel>(this, QStringLiteral("choiceLetlbl_%1").arg(i), letter);
        choiceLetlbl[i]->setFont(twips::ArialBlack(12, true));
        twips::Place(choiceLetlbl[i], 600, kRowTops[i], 375, 375);

        choicelbl[i] = Make<ChoiceLabel>(this, QStringLiteral("choicelbl_%1").arg(i));
        choicelbl[i]->setFont(twips::Arial(9.75));
        PlainText(choicelbl[i]);
        SystemColours(choicelbl[i]);
        twips::Place(choicelbl[i], 960, kChoiceTextTops[i], 9000, 300);

        answeropt[i] = Make<QRadioButton>(this, QStringLiteral("answeropt_%1").arg(i));
        answeropt[i]->setAccessibleName(letter);
        twips::Place(answeropt[i], 240, kAnswerTops[i], 255, 255);
        optionGroup->addButton(answeropt[i]);

        Answerchk[i] = Make<QCheckBox>(this, QStringLiteral("Answerchk_%1").arg(i));
        Answerchk[i]->setAccessibleName(letter);
        twips::Place(Answerchk[i], 240, kAnswerTops[i], 255, 255);
    }

    tfopt[1] = Make<QRadioButton>(this, QStringLiteral("tfopt_1"), tr("True"));
    twips::Place(tfopt[1], 240, 2880, 2535, 495);
    tfopt[0] = Make<QRadioButton>(this, QStringLiteral("tfopt_0"), tr("False"));
    twips::Place(tfopt[0], 240, 3480, 2535, 495);
    for (QRadioButton* b : tfopt) {
        b->setFont(twips::ArialBlack(12, true));
        optionGroup->addButton(b);
    }

    fillanswerlbl = Make<QLabel>(this, QStringLiteral("fillanswerlbl"), tr("Fill in the blank"));
    fillanswerlbl->setFont(twips::ArialBlack(12, true));
    twips::Place(fillanswerlbl, 240, 2880, 3015, 495);

    fillanswertxt = Make<QLineEdit>(this, QStringLiteral("fillanswertxt"));
    fillanswertxt->setFont(QApplication::font());
    fillanswertxt->setMaxLength(std::numeric_limits<int>::max());
    fillanswerlbl->setBuddy(fillanswertxt);
    twips::Place(fillanswertxt, 360, 3360, 9015, 375);
}

void QuestionPanel::ClearQuestion() {
    for (QCheckBox* c : Answerchk) c->setChecked(false);
    // An exclusive group never lets its checked button go.
    optionGroup->setExclusive(false);
    for (QRadioButton* o : answeropt) o->setChecked(false);
    for (QRadioButton* o : tfopt) o->setChecked(false);
    optionGroup->setExclusive(true);
    Questionlbl->clear();
    fillanswertxt->clear();
    for (QLabel* l : choicelbl) l->clear();
    NameChoices();
}

void QuestionPanel::NameChoices() {
    for (int i = 0; i < 5; ++i) {
        const QString name = a11y::ChoiceName(answer::Letter(i), choicelbl[i]->text());
        answeropt[i]->setAccessibleName(name);
        Answerchk[i]->setAccessibleName(name);
    }
}

void QuestionPanel::SetTypeLayout(int type) {
    const bool rows = type == 0 || type == 1;
    for (int i = 0; i < 5; ++i) {
        choiceLetlbl[i]->setVisible(rows);
        choicelbl[i]->setVisible(rows);
        answeropt[i]->setVisible(type == 0);
        Answerchk[i]->setVisible(type == 1);
    }
    fillanswerlbl->setVisible(type == 2);
    fillanswertxt->setVisible(type == 2);
    for (QRadioButton* b : tfopt) b->setVisible(type == 3);
    a11y::KeepOptionsReachable(optionGroup);
}

int QuestionPanel::ShowQuestion(const ExamRecord& q) {
    ClearQuestion();
    Questionlbl->setText(Shown(q, ExamField::QText));
    const int type = answer::TypeNumber(q.Field(ExamField::QType));
    SetTypeLayout(type);
    if (type == 0 || type == 1) {
        for (int i = 0; i < 5; ++i) {
            choicelbl[i]->setText(Shown(q, kChoiceFields[i]));
            if (text::TrimRight(choicelbl[i]->text()).isEmpty()) {
                choicelbl[i]->hide();
                choiceLetlbl[i]->hide();
                if (type == 0) {
                    answeropt[i]->hide();
                } else {
                    Answerchk[i]->hide();
                }
            }
        }
        NameChoices();
    }
    return type;
}

answer::Screen QuestionPanel::ReadScreen() const {
    answer::Screen s;
    for (int k = 0; k < 5; ++k) {
        s.options[k] = answeropt[k]->isChecked();
        s.checks[k] = Answerchk[k]->isChecked();
    }
    s.fill = fillanswertxt->text();
    s.tfFalse = tfopt[0]->isChecked();
    s.tfTrue = tfopt[1]->isChecked();
    return s;
}

void QuestionPanel::PutScreen(const answer::Screen& screen) {
    for (int k = 0; k < 5; ++k) {
        if (screen.options[k]) answeropt[k]->setChecked(true);
        if (screen.checks[k]) Answerchk[k]->setChecked(true);
    }
    if (!screen.fill.isEmpty()) fillanswertxt->setText(screen.fill);
    if (screen.tfFalse) tfopt[0]->setChecked(true);
    if (screen.tfTrue) tfopt[1]->setChecked(true);
}
