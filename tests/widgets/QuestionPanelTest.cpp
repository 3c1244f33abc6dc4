// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "PanelControls.h"
#include "Records.h"
#include "core/exam/ExamRecord.h"
#include "widgets/ChoiceLabel.h"
#include "widgets/QuestionPanel.h"

namespace {

// Every panel test needs only a type, a fixed question text and the choices; the key and fill are
// left unset.
exam::ExamRecord Question(const QString& type, const QStringList& choices = {}) {
    return MakeQuestion({.type = type, .text = QStringLiteral("What is it?"), .choices = choices});
}

// Which answer controls a question type shows, as a compact string:
// rows, options, checks, fill-in, true/false.
QString Layout(const QuestionPanel& p) {
    // isVisibleTo tells whether a control would show once the panel is shown. The layout can
    // therefore be checked without putting the panel on screen.
    auto shown = [&p](const QWidget* w) { return w->isVisibleTo(&p) ? u'1' : u'0'; };
    QString s;
    for (int i = 0; i < 5; ++i) s += shown(panel::Choice(p, i));
    s += u' ';
    for (int i = 0; i < 5; ++i) s += shown(panel::Letter(p, i));
    s += u' ';
    for (int i = 0; i < 5; ++i) s += shown(panel::Option(p, i));
    s += u' ';
    for (int i = 0; i < 5; ++i) s += shown(panel::Box(p, i));
    s += u' ';
    s += shown(panel::FillLabel(p));
    s += shown(panel::FillBox(p));
    s += u' ';
    s += shown(panel::TrueFalse(p, 0));
    s += shown(panel::TrueFalse(p, 1));
    return s;
}

TEST(QuestionPanel, EachTypeShowsItsOwnAnswerControls) {
    const QStringList five = {"a", "b", "c", "d", "e"};
    struct Case {
        QString type;
        std::optional<exam::QuestionType> shown;
        QString layout;
    };
    // Read "11111 11111 11111 00000 00 00" as: five choice rows, five letters, five radio options,
    // no check boxes, no fill-in, no true/false. Each case is shown after every type, so controls
    // left over from the previous question would show up.
    const Case cases[] = {
        {"MC", exam::QuestionType::MultipleChoice, "11111 11111 11111 00000 00 00"},
        {"MA", exam::QuestionType::MultipleAnswer, "11111 11111 00000 11111 00 00"},
        {"FL", exam::QuestionType::FillIn, "00000 00000 00000 00000 11 00"},
        {"TF", exam::QuestionType::TrueFalse, "00000 00000 00000 00000 00 11"},
        // A damaged type code hides every answer control, whatever came before.
        {"XY", std::nullopt, "00000 00000 00000 00000 00 00"},
        {"mc", std::nullopt, "00000 00000 00000 00000 00 00"},
    };
    for (const Case& c : cases) {
        for (const char* before : {"MC", "MA", "FL", "TF"}) {
            QuestionPanel p;
            p.showQuestion(Question(before, five));
            // showQuestion returns the type it recognised, or nullopt when the code is unknown.
            // The lower-case "mc" counts as unknown, so type codes are case-sensitive.
            const std::optional<exam::QuestionType> type = p.showQuestion(Question(c.type, five));
            EXPECT_EQ(Layout(p), c.layout) << c.type.toStdString() << " after " << before;
            EXPECT_EQ(type, c.shown);
        }
    }
}

TEST(QuestionPanel, BlankChoicesAreHiddenOneByOne) {
    QuestionPanel p;
    p.showQuestion(Question("MC", {"Red", "   ", "Blue"}));
    // A whitespace-only choice counts as blank. Row B is hidden on its own, and row C still holds
    // "Blue" rather than moving up into B's slot.
    EXPECT_EQ(Layout(p), "10100 10100 10100 00000 00 00");
    EXPECT_EQ(panel::Choice(p, 2)->text(), "Blue");

    p.showQuestion(Question("MA", {"", "Two", "", "Four", "Five"}));
    // The multiple-answer question shows check boxes, not options, for the same non-blank rows B,
    // D and E.
    EXPECT_EQ(Layout(p), "01011 01011 00000 01011 00 00");
}

TEST(QuestionPanel, ShowsTextAsWrittenNeverAsMarkup) {
    exam::ExamRecord q = Question("FL");
    q.setField(exam::ExamField::QText, QStringLiteral("Is <b>this</b> bold?\r\nSecond line   "));
    QuestionPanel p;
    p.showQuestion(q);
    // Line breaks become "\n", trailing spaces are dropped, and the tags are shown literally
    // because the label uses plain text.
    EXPECT_EQ(panel::QuestionText(p)->text(), "Is <b>this</b> bold?\nSecond line");
    EXPECT_EQ(panel::QuestionText(p)->textFormat(), Qt::PlainText);
}

TEST(QuestionPanel, ShowQuestionStartsFromAnEmptyPanel) {
    QuestionPanel p;
    // A checked box, a true/false choice, typed fill text and a checked option are all left on the
    // panel. The next question must clear every one of them.
    p.showQuestion(Question("MA", {"a", "b"}));
    panel::Box(p, 1)->setChecked(true);
    panel::TrueFalse(p, 1)->setChecked(true);
    panel::FillBox(p)->setText("typed");
    p.showQuestion(Question("MC", {"x", "y"}));
    panel::Option(p, 0)->setChecked(true);

    p.showQuestion(Question("MC", {"x"}));
    EXPECT_EQ(p.readScreen(), exam::answer::Screen{});
    // The new question has a single choice, so row B's old text must be gone, not just hidden.
    EXPECT_EQ(panel::Choice(p, 1)->text(), "");
}

// A choice shows whole over as many lines as it takes: two fit the designed
// row; a longer choice grows its row and moves the rows below down. Screen
// readers get the choice as written.
TEST(QuestionPanel, LongChoicesShowWholeAndMoveTheRowsBelowDown) {
    const QString words190 = QStringLiteral(
        "The packet is forwarded to the default gateway, which looks up the destination network "
        "in its routing table and sends it on along the best route it knows of, or it drops it "
        "when it has none.");
    // The length is asserted so that "fits in two lines" keeps meaning a 190-character choice.
    ASSERT_EQ(words190.size(), 190);
    struct Case {
        QString choice;
        bool grows;
    };
    // grows is true when the text needs more than the two lines of the designed 38-pixel row.
    // Examples are three explicit lines, 255 characters of words, or one 255-character word that
    // must break mid-word.
    const Case cases[] = {
        {"Blue", false},
        {words190, false},
        {QStringLiteral("First line\nSecond line"), false},
        {QStringLiteral("One\nTwo\nThree"), true},
        {(words190 + u' ' + words190).left(255), true},
        {QString(255, u'W'), true},  // one word longer than a line
    };
    for (const Case& c : cases) {
        QuestionPanel p;
        p.showQuestion(Question("MC", {c.choice, "b"}));
        ChoiceLabel* label = panel::Choice(p, 0);
        const std::string what = c.choice.toStdString();
        EXPECT_EQ(label->choice(), c.choice) << what;
        EXPECT_TRUE(panel::ShowsWhole(label, c.choice)) << what;
        EXPECT_FALSE(label->text().contains(QChar(0x2026))) << what;
        EXPECT_EQ(label->height() > 38, c.grows) << what;
        const int grown = label->height() - 38;
        EXPECT_EQ(panel::Letter(p, 0)->y(), 192) << what;
        // Rows below shift by exactly the growth of row A. If row A grows to 58 pixels, grown is
        // 20, letter B moves to 252 and choice B to 254.
        EXPECT_EQ(panel::Letter(p, 1)->y(), 232 + grown) << what;
        EXPECT_EQ(panel::Choice(p, 1)->geometry(), QRect(64, 234 + grown, 600, 38)) << what;
        EXPECT_EQ(panel::Option(p, 1)->y(), 238 + grown) << what;
        EXPECT_EQ(panel::Box(p, 1)->y(), 238 + grown) << what;
        // Rows C to E are hidden: their room is the frame's own.
        EXPECT_EQ(p.growth(), 0) << what;
        // The whole choice goes to screen readers as the description, and the option's accessible
        // name is its letter plus the trimmed choice. No tooltip is set.
        EXPECT_TRUE(label->toolTip().isEmpty()) << what;
        EXPECT_EQ(label->accessibleDescription(), c.choice) << what;
        EXPECT_EQ(panel::Option(p, 0)->accessibleName(), "A: " + c.choice.trimmed()) << what;
    }
}

// A question text and choices that need more than the designed rows make the
// frame ask for the height it lacks; a frame that does not get it scrolls. The
// next question that fits puts every control back at its designed place.
TEST(QuestionPanel, AQuestionTooLongForTheFrameAsksForRoomOrScrolls) {
    // The designed panel, with five short choices, supplies the reference position of every
    // control.
    QuestionPanel designed;
    designed.resize(673, 409);
    designed.showQuestion(Question("MC", {"a", "b", "c", "d", "e"}));

    QuestionPanel p;
    p.resize(673, 409);
    QSignalSpy asked(&p, &QuestionPanel::growthChanged);
    QStringList choices;
    // Each choice is 255 copies of one letter, from M to Q, so every row must break and grow.
    for (int i = 0; i < 5; ++i) choices << QString(255, QChar(u'M' + i));
    exam::ExamRecord q = Question("MC", choices);
    q.setField(exam::ExamField::QText, QString(1000, u'W'));
    p.showQuestion(q);

    const QLabel* text = panel::QuestionText(p);
    EXPECT_TRUE(panel::ShowsWhole(text, QString(1000, u'W')));
    // 161 is the question text's designed height.
    const int textGrew = text->height() - 161;
    EXPECT_GT(textGrew, 0);
    // Each row moves by the text's growth plus the growth of every row above it. If the text grows
    // 100 and choice A grows 40, row B sits 140 pixels below its designed place.
    int moved = textGrew;
    for (int i = 0; i < 5; ++i) {
        const ChoiceLabel* c = panel::Choice(p, i);
        EXPECT_TRUE(panel::ShowsWhole(c, choices[i])) << i;
        EXPECT_EQ(c->y(), designed.findChild<QLabel*>(c->objectName())->y() + moved) << i;
        EXPECT_EQ(panel::Letter(p, i)->y(), panel::Letter(designed, i)->y() + moved) << i;
        EXPECT_EQ(panel::Option(p, i)->y(), panel::Option(designed, i)->y() + moved) << i;
        moved += c->height() - 38;
    }
    // The total extra height is reported once through growthChanged, carrying the same value that
    // growth() returns.
    EXPECT_EQ(p.growth(), moved);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toInt(), moved);
    EXPECT_TRUE(p.scrolls());
    EXPECT_EQ(p.shownArea().height(), 409 - 24);

    // Giving the panel the height it asked for stops the scrolling and brings the last choice into
    // view.
    p.resize(673, 409 + p.growth());
    EXPECT_FALSE(p.scrolls());
    EXPECT_TRUE(p.shownArea().contains(panel::Choice(p, 4)->geometry()));

    // A question that fits resets growth to 0 and emits the signal again. Every named control
    // returns to its designed geometry.
    p.showQuestion(Question("MC", {"a", "b", "c", "d", "e"}));
    EXPECT_EQ(p.growth(), 0);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1][0].toInt(), 0);
    for (QWidget* w : designed.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty()) continue;
        EXPECT_EQ(p.findChild<QWidget*>(w->objectName())->geometry(), w->geometry())
            << w->objectName().toStdString();
    }
}

// The five options and the two true/false buttons share one exclusive group. Checking a button in
// either set unchecks any checked button in the other.
TEST(QuestionPanel, TheSevenOptionButtonsFormOneGroup) {
    QuestionPanel p;
    panel::Option(p, 1)->setChecked(true);
    panel::TrueFalse(p, 0)->setChecked(true);
    EXPECT_FALSE(panel::Option(p, 1)->isChecked());
    panel::Option(p, 3)->setChecked(true);
    EXPECT_FALSE(panel::TrueFalse(p, 0)->isChecked());
    // Check boxes stay apart from the group.
    panel::Box(p, 0)->setChecked(true);
    EXPECT_TRUE(panel::Option(p, 3)->isChecked());
    // Seven is five options plus the two true/false buttons.
    EXPECT_EQ(Control<QButtonGroup>(p, "optionGroup")->buttons().size(), 7);
}

TEST(QuestionPanel, PutScreenTurnsOnTheKeptAnswer) {
    QuestionPanel p;
    exam::answer::Screen s;
    s.checks = {true, false, true, false, false};
    s.fill = " x";
    // The fill keeps its leading space. putScreen followed by readScreen must give back exactly
    // the same answer.
    p.putScreen(s);
    EXPECT_EQ(p.readScreen(), s);
}

TEST(QuestionPanel, ControlsCarryTheirDesignNamesAndPlaces) {
    QuestionPanel p;
    EXPECT_EQ(p.objectName(), "questionFrame");
    EXPECT_EQ(panel::QuestionText(p)->geometry(), QRect(8, 24, 657, 161));
    EXPECT_EQ(panel::Letter(p, 4)->geometry(), QRect(40, 352, 25, 25));
    EXPECT_EQ(panel::Choice(p, 1)->geometry(), QRect(64, 234, 600, 38));
    // Option and check box share a place, since a question shows only one of the two kinds.
    EXPECT_EQ(panel::Option(p, 2)->geometry(), panel::Box(p, 2)->geometry());
    EXPECT_EQ(panel::TrueFalse(p, 1)->text(), "True");
    EXPECT_EQ(panel::TrueFalse(p, 0)->text(), "False");
    EXPECT_EQ(panel::TrueFalse(p, 1)->y(), panel::FillLabel(p)->y());
    // The buddy link lets the fill label's shortcut move focus to the fill box.
    EXPECT_EQ(panel::FillLabel(p)->buddy(), panel::FillBox(p));
    EXPECT_EQ(panel::QuestionText(p)->toolTip(), "Your current questions");
}

}  // namespace
