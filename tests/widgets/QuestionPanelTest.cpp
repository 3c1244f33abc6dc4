// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Records.h"
#include "core/ExamRecord.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/QuestionPanel.h"

namespace {

ExamRecord Question(const QString& type, const QStringList& choices = {}) {
    return MakeQuestion({.type = type, .text = QStringLiteral("What is it?"), .choices = choices});
}

// Which answer controls a question type shows, as a compact string:
// rows, options, checks, fill-in, true/false.
QString Layout(const QuestionPanel& p) {
    auto shown = [&p](const QWidget* w) { return w->isVisibleTo(&p) ? u'1' : u'0'; };
    QString s;
    for (int i = 0; i < 5; ++i) s += shown(p.choicelbl[i]);
    s += u' ';
    for (int i = 0; i < 5; ++i) s += shown(p.choiceLetlbl[i]);
    s += u' ';
    for (int i = 0; i < 5; ++i) s += shown(p.answeropt[i]);
    s += u' ';
    for (int i = 0; i < 5; ++i) s += shown(p.Answerchk[i]);
    s += u' ';
    s += shown(p.fillanswerlbl);
    s += shown(p.fillanswertxt);
    s += u' ';
    s += shown(p.tfopt[0]);
    s += shown(p.tfopt[1]);
    return s;
}

TEST(QuestionPanel, EachTypeShowsItsOwnAnswerControls) {
    const QStringList five = {"a", "b", "c", "d", "e"};
    struct Case {
        QString type;
        int number;
        QString layout;
    };
    const Case cases[] = {
        {"MC", 0, "11111 11111 11111 00000 00 00"},
        {"MA", 1, "11111 11111 00000 11111 00 00"},
        {"FL", 2, "00000 00000 00000 00000 11 00"},
        {"TF", 3, "00000 00000 00000 00000 00 11"},
        // A damaged type code hides every answer control, whatever came before.
        {"XY", -1, "00000 00000 00000 00000 00 00"},
        {"mc", -1, "00000 00000 00000 00000 00 00"},
    };
    for (const Case& c : cases) {
        for (const char* before : {"MC", "MA", "FL", "TF"}) {
            QuestionPanel p;
            p.ShowQuestion(Question(before, five));
            const int type = p.ShowQuestion(Question(c.type, five));
            EXPECT_EQ(Layout(p), c.layout) << c.type.toStdString() << " after " << before;
            EXPECT_EQ(type, c.number);
        }
    }
}

TEST(QuestionPanel, BlankChoicesAreHiddenOneByOne) {
    QuestionPanel p;
    p.ShowQuestion(Question("MC", {"Red", "   ", "Blue"}));
    EXPECT_EQ(Layout(p), "10100 10100 10100 00000 00 00");
    EXPECT_EQ(p.choicelbl[2]->text(), "Blue");

    p.ShowQuestion(Question("MA", {"", "Two", "", "Four", "Five"}));
    EXPECT_EQ(Layout(p), "01011 01011 00000 01011 00 00");
}

TEST(QuestionPanel, ShowsTextAsWrittenNeverAsMarkup) {
    ExamRecord q = Question("FL");
    q.SetField(ExamField::QText, QStringLiteral("Is <b>this</b> bold?\r\nSecond line   "));
    QuestionPanel p;
    p.ShowQuestion(q);
    EXPECT_EQ(p.Questionlbl->text(), "Is <b>this</b> bold?\nSecond line");
    EXPECT_EQ(p.Questionlbl->textFormat(), Qt::PlainText);
}

TEST(QuestionPanel, ShowQuestionStartsFromAnEmptyPanel) {
    QuestionPanel p;
    p.ShowQuestion(Question("MA", {"a", "b"}));
    p.Answerchk[1]->setChecked(true);
    p.tfopt[1]->setChecked(true);
    p.fillanswertxt->setText("typed");
    p.ShowQuestion(Question("MC", {"x", "y"}));
    p.answeropt[0]->setChecked(true);

    p.ShowQuestion(Question("MC", {"x"}));
    EXPECT_EQ(p.ReadScreen(), answer::Screen{});
    EXPECT_EQ(p.choicelbl[1]->text(), "");
}

TEST(QuestionPanel, TheSevenOptionButtonsFormOneGroup) {
    QuestionPanel p;
    p.answeropt[1]->setChecked(true);
    p.tfopt[0]->setChecked(true);
    EXPECT_FALSE(p.answeropt[1]->isChecked());
    p.answeropt[3]->setChecked(true);
    EXPECT_FALSE(p.tfopt[0]->isChecked());
    // Check boxes stay apart from the group.
    p.Answerchk[0]->setChecked(true);
    EXPECT_TRUE(p.answeropt[3]->isChecked());
    EXPECT_EQ(p.optionGroup->buttons().size(), 7);
}

TEST(QuestionPanel, PutScreenTurnsOnTheKeptAnswer) {
    QuestionPanel p;
    answer::Screen s;
    s.checks = {true, false, true, false, false};
    s.fill = " x";
    p.PutScreen(s);
    EXPECT_EQ(p.ReadScreen(), s);
}

TEST(QuestionPanel, ControlsCarryTheirDesignNamesAndPlaces) {
    QuestionPanel p;
    EXPECT_EQ(p.objectName(), "QuestionFra");
    EXPECT_EQ(p.Questionlbl->geometry(), QRect(8, 24, 657, 161));
    EXPECT_EQ(p.choiceLetlbl[4]->geometry(), QRect(40, 352, 25, 25));
    EXPECT_EQ(p.choicelbl[1]->geometry(), QRect(64, 234, 600, 20));
    EXPECT_EQ(p.answeropt[2]->geometry(), p.Answerchk[2]->geometry());
    EXPECT_EQ(p.tfopt[1]->text(), "True");
    EXPECT_EQ(p.tfopt[0]->text(), "False");
    EXPECT_EQ(p.tfopt[1]->y(), p.fillanswerlbl->y());
    EXPECT_EQ(p.fillanswerlbl->buddy(), p.fillanswertxt);
    EXPECT_EQ(p.Questionlbl->toolTip(), "Your current questions");
}

}  // namespace
