// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Controls.h"
#include "EditorFixture.h"
#include "core/exam/TextRules.h"
#include "editor/ExamPropertiesWindow.h"
#include "widgets/MultiLineBox.h"
#include "widgets/Twips.h"

namespace {

using Lines = QStringList;

// Asked when the fields hold unstored changes and a move or Exit is tried; Yes stays on the
// question with its changes, No drops them and goes on.
const QString kAskStop = QStringLiteral(
    "Save your changes: Data has been changed, do you wish stop and edit or add this data?");
// Asked by Save, and by Exit when stores are waiting; a No ends the wait without writing.
const QString kSaveQuestion = QStringLiteral("Save Exam?: Save the current exam?");
// Shown by GO when the number, once rounded, names no question.
const QString kNoSuchQuestion = QStringLiteral("No Question: No question of the number exsists");
// Shown when a move, Add or Edit is tried with an empty question box.
const QString kNoQuestionGiven =
    QStringLiteral("No Question: No question has been given for this question");

// The design table gives every rectangle in twips; each of the four values goes through twips::px
// on its own.
QRect Px(int l, int t, int w, int h) {
    return QRect(twips::px(l), twips::px(t), twips::px(w), twips::px(h));
}

// Every control's caption, tooltip, start state, position and size.
TEST_F(EditorTest, ControlsFollowTheDesign) {
    LoadCount(3);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // One row per control: object name, caption, tooltip, rectangle, and whether it starts not
    // hidden and enabled; an empty caption or tooltip means none.
    struct Row {
        const char* name;
        const char* caption;
        const char* tip;
        QRect rect;
        bool shown, enabled;
    };
    const Row rows[] = {
        {"questionLabel", "Question", "", Px(720, 120, 1455, 255), true, true},
        {"questionBox", "", "Add your question here", Px(720, 360, 6855, 1935), true, true},
        {"trueFalseLabel", "True or False", "", Px(720, 2400, 2175, 255), false, true},
        {"fillLabel", "Fill In the Blank", "", Px(720, 2640, 2535, 255), false, true},
        {"fillAnswerBox", "", "Enter the answer to this question (Case Sensitve)",
         Px(720, 2880, 6855, 285), false, true},
        {"trueFalseOptions_0", "False", "", Px(3960, 2640, 2175, 375), false, true},
        {"trueFalseOptions_1", "True", "", Px(1320, 2640, 2175, 375), false, true},
        {"choiceLabels_3", "D", "", Px(240, 4920, 375, 375), true, true},
        {"choiceBoxes_3", "", "", Px(720, 4800, 6855, 495), true, true},
        {"answerOptions_4", "", "", Px(7800, 5640, 255, 255), true, true},
        {"answerChecks_4", "", "", Px(7800, 5640, 255, 255), false, true},
        {"explanationLabel", "Explanation", "", Px(720, 6240, 2055, 255), true, true},
        {"explanationBox", "", "Enter an explanation to the answer for this question",
         Px(720, 6480, 6855, 1095), true, true},
        {"typeFrame", "Type", "Select the type of question", Px(7920, 360, 1455, 2055), true, true},
        {"typeOptions_0", "Multi C", "Multiple choices with one answer", Px(240, 360, 1095, 255),
         true, true},
        {"typeOptions_3", "T or F", "True or False", Px(240, 1440, 1095, 255), true, true},
        {"propertiesButton", "&Properties",
         "Edit the exam's properties,  such as name, author and passing mark",
         Px(8160, 2520, 1215, 495), true, true},
        {"pictureButton", "&Picture", "Add a picture file to show during the exam",
         Px(8160, 3000, 1215, 495), true, true},
        {"goBox", "", "Enter the number of the question you wish to view, then select \"GO\"",
         Px(8160, 3600, 615, 375), true, true},
        {"goButton", "GO",
         "Enter the number of the question you want to view in the box to the left, then select "
         "\"GO\"",
         Px(8880, 3600, 495, 375), true, true},
        {"backButton", "<<", "Back", Px(8160, 4080, 615, 495), true, false},
        {"forwardButton", ">>", "Forward", Px(8760, 4080, 615, 495), true, true},
        {"storeButton", "&Edit", "Edit the changes made to the current question. ",
         Px(8160, 4680, 1215, 495), true, true},
        {"addButton", "&Add", "Add the current questions data into a new question of the exam.",
         Px(8160, 5280, 1215, 495), true, true},
        {"clearButton", "&New", "Create a new question. This button will clear all fields.",
         Px(8160, 5880, 1215, 495), true, true},
        {"saveButton", "&Save", "Save the current exam questions into the exam file",
         Px(8160, 6480, 1215, 495), true, true},
        {"exitButton", "E&xit", "Exit this exam", Px(8160, 7080, 1215, 495), true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* w = e.findChild<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_NE(w, nullptr);
        // The caption is a label's text, a button's text or a group box's title, and stays empty
        // for boxes.
        QString caption;
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* f = qobject_cast<QGroupBox*>(w)) caption = f->title();
        EXPECT_EQ(caption, QString::fromLatin1(r.caption));
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(r.tip));
        EXPECT_EQ(w->geometry(), r.rect);
        // Compared with isHidden rather than isVisible, because the editor itself is never shown
        // in this test and so none of its children would count as visible.
        EXPECT_EQ(!w->isHidden(), r.shown);
        EXPECT_EQ(w->isEnabled(), r.enabled);
    }
    EXPECT_EQ(e.size(), QSize(twips::px(9540), twips::px(7785)));
    // Both multi-line boxes refuse text past 1000 characters, the length the cutting test relies
    // on.
    EXPECT_EQ(ui.questionBox->maxLength(), 1000);
    EXPECT_EQ(ui.explanationBox->maxLength(), 1000);
    EXPECT_EQ(ui.choiceLabels[0]->buddy(), ui.choiceBoxes[0]);
    EXPECT_EQ(ui.questionLabel->buddy(), ui.questionBox);
    EXPECT_FALSE(ui.typeOptions[0]->font().bold());
    EXPECT_TRUE(ui.addButton->font().bold());
}

TEST_F(EditorTest, OpensOnTheFirstQuestion) {
    Q first;
    first.type = QStringLiteral("MA");
    first.text = QStringLiteral("Line one\r\nline two   ");
    first.key = QStringLiteral("C A");
    first.choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c  ")};
    Load({first.Record(), Q().Record()});
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Edit Exam: ") + path);
    EXPECT_EQ(ui.countLabel->text(), "1 of 2");
    EXPECT_EQ(Session().current(), 0);
    // The MA code picks the second type option; the key "C A" ticks the check boxes of A and C and
    // leaves B clear.
    EXPECT_EQ(codeOf(Session().type()), "MA");
    EXPECT_TRUE(ui.typeOptions[1]->isChecked());
    // The shown text has the stored CRLF as one line break and its trailing blanks removed, and
    // choice C shows "c" from the stored "c  " in the same way.
    EXPECT_EQ(ui.questionBox->text(), "Line one\nline two");
    EXPECT_EQ(ui.choiceBoxes[2]->text(), "c");
    EXPECT_TRUE(ui.answerChecks[0]->isChecked());
    EXPECT_FALSE(ui.answerChecks[1]->isChecked());
    EXPECT_TRUE(ui.answerChecks[2]->isChecked());
    EXPECT_FALSE(ui.answerChecks[0]->isHidden());
    // For MA the check boxes are shown and the radio buttons hidden.
    EXPECT_TRUE(ui.answerOptions[0]->isHidden());
    EXPECT_FALSE(Session().isQuestionDirty());
    EXPECT_TRUE(platform.messages.empty());

    // The main window keeps the editor open over it: Exit closes it.
    front->exitProgram();
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(EditorTest, BackAndForwardStopAtTheEnds) {
    LoadCount(3);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.forwardButton->click();
    EXPECT_EQ(ui.countLabel->text(), "2 of 3");
    EXPECT_TRUE(ui.backButton->isEnabled());
    ui.forwardButton->click();
    EXPECT_EQ(ui.countLabel->text(), "3 of 3");
    EXPECT_EQ(ui.questionBox->text(), "Question 3");
    EXPECT_FALSE(ui.forwardButton->isEnabled());
    ui.addButton->setFocus();
    e.nextQuestion();  // at the last question: shows it again, moves nothing
    EXPECT_EQ(Session().current(), 2);
    ui.backButton->click();
    ui.backButton->click();
    EXPECT_EQ(Session().current(), 0);
    EXPECT_EQ(ui.questionBox->text(), "Question 1");
    EXPECT_FALSE(ui.backButton->isEnabled());
    EXPECT_TRUE(ui.forwardButton->isEnabled());
    // Called directly on the first question, previousQuestion leaves the index at 0 and shows no
    // message.
    e.previousQuestion();
    EXPECT_EQ(Session().current(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

// With one question Forward stays enabled; it shows the same question and
// enables Back, which then shows it again too.
TEST_F(EditorTest, OneQuestionExamNeverMovesPastAnEnd) {
    LoadCount(1);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    EXPECT_TRUE(ui.forwardButton->isEnabled());
    ui.questionBox->setText(QStringLiteral("changed"));
    platform.QueueAnswer(Platform::Answer::No);
    // The change makes Forward ask first; the queued No drops it, and the same question is shown
    // again from the store.
    ui.forwardButton->click();
    EXPECT_EQ(platform.MessageLines(), Lines{kAskStop});
    EXPECT_EQ(ui.questionBox->text(), "Question 1");  // the change is dropped
    EXPECT_TRUE(ui.backButton->isEnabled());
    EXPECT_TRUE(ui.forwardButton->isEnabled());
    ui.backButton->click();
    EXPECT_TRUE(ui.backButton->isEnabled());
    EXPECT_EQ(Session().current(), 0);
    EXPECT_FALSE(Session().isQuestionDirty());
}

TEST_F(EditorTest, AskStopYesStaysWithTheChanges) {
    LoadCount(3);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // A typed character after "two" marks the question changed.
    QTest::keyClicks(ui.choiceBoxes[1], QStringLiteral("!"));
    EXPECT_TRUE(Session().isQuestionDirty());
    // Forward, and GO to 3, are each answered Yes: the index stays 0 and the typed "two!" is kept,
    // so each asks once.
    for (QPushButton* b : {ui.forwardButton, ui.goButton}) {
        platform.QueueAnswer(Platform::Answer::Yes);
        ui.goBox->setText(QStringLiteral("3"));
        b->click();
        EXPECT_EQ(Session().current(), 0);
        EXPECT_EQ(ui.choiceBoxes[1]->text(), "two!");
        EXPECT_TRUE(Session().isQuestionDirty());
    }
    EXPECT_EQ(platform.MessageLines(), (Lines{kAskStop, kAskStop}));
}

TEST_F(EditorTest, GoTakesRoundedNumbersInRange) {
    LoadCount(5);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    struct Case {
        const char* typed;
        int curQ;  // -1: refused, stays where it was
        const char* gotxtAfter;
        bool message;
    };
    // GO rounds halves to the even number: "2.5" goes to question 2 (index 1) and "3.5" to
    // question 4 (index 3). Blanks around a number are accepted, and the box keeps what was typed.
    // A rounded number outside 1 to 5, such as "0.4" or "1e300", shows kNoSuchQuestion and keeps
    // the box; text that is not a number empties the box and shows no message.
    const Case cases[] = {
        {"2.5", 1, "2.5", false}, {"3.5", 3, "3.5", false},     {" 5  ", 4, " 5  ", false},
        {"1", 0, "1", false},     {"0", -1, "0", true},         {"-1", -1, "-1", true},
        {"6", -1, "6", true},     {"1e300", -1, "1e300", true}, {"0.4", -1, "0.4", true},
        {"abc", -1, "", false},   {"", -1, "", false},          {"2x", -1, "", false},
    };
    // The expected index: refused cases keep the index reached last.
    int at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.Clear();
        // A change: GO ends with the question unchanged in every case once past it.
        ui.explanationBox->setText(ui.explanationBox->text() + QLatin1Char('!'));
        platform.QueueAnswer(Platform::Answer::No);
        ui.goBox->setText(QString::fromLatin1(c.typed));
        ui.goButton->click();
        if (c.curQ >= 0) at = c.curQ;
        EXPECT_EQ(Session().current(), at);
        EXPECT_EQ(ui.countLabel->text(), QStringLiteral("%1 of 5").arg(at + 1));
        EXPECT_EQ(ui.questionBox->text(), QStringLiteral("Question %1").arg(at + 1));
        EXPECT_EQ(ui.goBox->text(), QString::fromLatin1(c.gotxtAfter));
        // Back is enabled on every question but the first, and Forward on every question but the
        // fifth.
        EXPECT_EQ(ui.backButton->isEnabled(), at > 0);
        EXPECT_EQ(ui.forwardButton->isEnabled(), at < 4);
        // Every case asks kAskStop first, because of the added '!', and the out-of-range cases add
        // kNoSuchQuestion after it.
        Lines expected{kAskStop};
        if (c.message) expected << kNoSuchQuestion;
        EXPECT_EQ(platform.MessageLines(), expected);
        EXPECT_FALSE(Session().isQuestionDirty());
        // Edit stays enabled after every GO, whether it was refused or not.
        EXPECT_TRUE(ui.storeButton->isEnabled());
    }
}

// After New with nothing typed the fields are refused, and nothing moves.
TEST_F(EditorTest, RefusedFieldsCannotBeLeft) {
    LoadCount(3);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // Question 2 is shown, then New clears the fields, sets the count label to New Question and
    // disables Edit.
    ui.forwardButton->click();
    ui.clearButton->click();
    EXPECT_EQ(ui.countLabel->text(), "New Question");
    EXPECT_FALSE(ui.storeButton->isEnabled());
    EXPECT_TRUE(Session().isQuestionDirty());
    const std::vector<exam::ExamRecord> before = Exam().questions;
    ui.goBox->setText(QStringLiteral("1"));
    // Back, Forward, GO to 1 and Add each meet the empty question text, and the direct
    // storeQuestion call makes the fifth kNoQuestionGiven.
    for (QPushButton* b : {ui.backButton, ui.forwardButton, ui.goButton, ui.addButton}) b->click();
    e.storeQuestion();  // disabled, but refused all the same
    EXPECT_EQ(platform.MessageLines(), Lines(5, kNoQuestionGiven));
    // Nothing moved or was stored: still at index 1, still three questions (last index 2), and the
    // exam is not marked changed.
    EXPECT_EQ(Session().current(), 1);
    EXPECT_EQ(Exam().last(), 2);
    EXPECT_EQ(Exam().questions, before);
    EXPECT_FALSE(Session().isExamDirty());
    EXPECT_TRUE(Session().isQuestionDirty());
    EXPECT_EQ(ui.countLabel->text(), "New Question");
}

TEST_F(EditorTest, AddAppendsAtTheEnd) {
    LoadCount(5);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // Starts from the fifth question, then New and a true-or-false question answered False.
    ui.goBox->setText(QStringLiteral("5"));
    ui.goButton->click();
    ui.clearButton->click();
    ui.questionBox->setText(QStringLiteral("Sixth"));
    ui.explanationBox->setText(QStringLiteral("Why"));
    ui.typeOptions[3]->click();
    ui.trueFalseOptions[0]->click();
    ui.addButton->click();
    EXPECT_TRUE(platform.messages.empty());
    // last is the index of the final question: 5 for six questions, which is also where the editor
    // now stands.
    EXPECT_EQ(Exam().last(), 5);
    EXPECT_EQ(Exam().questions.size(), 6u);
    EXPECT_EQ(Session().current(), 5);
    EXPECT_EQ(ui.countLabel->text(), "6 of 6");
    EXPECT_FALSE(ui.forwardButton->isEnabled());
    EXPECT_TRUE(ui.backButton->isEnabled());
    EXPECT_TRUE(ui.storeButton->isEnabled());
    EXPECT_FALSE(Session().isQuestionDirty());
    EXPECT_TRUE(Session().isExamDirty());
    EXPECT_EQ(Exam().questions[5].trimmed(exam::ExamField::QText), "Sixth");
    EXPECT_EQ(Exam().questions[5].trimmed(exam::ExamField::AnswerKey), "F");
    EXPECT_EQ(Exam().questions[4].trimmed(exam::ExamField::QText), "Question 5");  // untouched
    EXPECT_EQ(FileQuestions().size(), 5u);             // Add does not write
    EXPECT_TRUE(ui.trueFalseOptions[0]->isChecked());  // shown again from the store

    // In the grown exam Back is enabled again on question 2 and disabled on question 1.
    ui.goBox->setText(QStringLiteral("2"));
    ui.goButton->click();
    EXPECT_TRUE(ui.backButton->isEnabled());
    ui.goBox->setText(QStringLiteral("1"));
    ui.goButton->click();
    EXPECT_FALSE(ui.backButton->isEnabled());
    EXPECT_TRUE(platform.messages.empty());
}

// Edit right after opening stores the record again with its key rebuilt.
TEST_F(EditorTest, EditStoresOverTheQuestionShown) {
    Q ma;
    ma.type = QStringLiteral("MA");
    ma.key = QStringLiteral("CA");
    ma.choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    ma.picture = QStringLiteral("net.png");
    Load({ma.Record(), Q().Record()});
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.storeButton->click();
    EXPECT_TRUE(Session().isExamDirty());
    EXPECT_FALSE(Session().isQuestionDirty());
    const exam::ExamRecord& r = Exam().questions[0];
    // Edit rebuilds the key from the ticked boxes in choice order: the stored "CA" comes back as
    // "AC", padded with blanks to the field's five characters.
    EXPECT_EQ(r.field(exam::ExamField::AnswerKey), "AC   ");
    // The fill answer gets the same letters.
    EXPECT_EQ(r.trimmed(exam::ExamField::FillAnswer), "AC");
    EXPECT_EQ(r.trimmed(exam::ExamField::PictureFile), "net.png");  // kept without opening Picture

    // The fields are not shown again: a later edit goes over the same record.
    ui.questionBox->setText(QStringLiteral("Changed"));
    // Clicking C's box unticks it, which leaves only A in the key.
    ui.answerChecks[2]->click();
    ui.storeButton->click();
    EXPECT_EQ(Exam().questions[0].trimmed(exam::ExamField::QText), "Changed");
    EXPECT_EQ(Exam().questions[0].trimmed(exam::ExamField::AnswerKey), "A");
    // The second Edit also stays on question 1: Edit does not move.
    EXPECT_EQ(Session().current(), 0);
    EXPECT_EQ(ui.countLabel->text(), "1 of 2");
}

// Non-breaking blanks are characters of the code page, not blanks: shown and
// stored again, the question keeps every byte.
TEST_F(EditorTest, EditKeepsNonBreakingBlanks) {
    Q q;
    q.text = QStringLiteral("Ten\u00A0km\r\nor\u00A0\u00A0");
    q.explanation = QStringLiteral("\u00A0");
    Load({q.Record()});
    // Kept before opening, so the stored record can be compared whole after the Edit.
    const exam::ExamRecord before = Exam().questions[0];
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.storeButton->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    EXPECT_EQ(Exam().questions[0], before);
}

// A switch of type hides and shows without clearing anything.
TEST_F(EditorTest, TypeLayoutsHideWithoutClearing) {
    Q mc;
    mc.key = QStringLiteral("B");
    Load({mc.Record(), Q().Record()});
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    struct Layout {
        int type;
        const char* code;
        bool choices, answerOpt, answerChk, fill, tf;
    };
    // Each row names a type option, its code and which parts are shown; MC comes last, to show
    // that the earlier switches cleared nothing.
    const Layout layouts[] = {{1, "MA", true, false, true, false, false},
                              {2, "FL", false, false, false, true, false},
                              {3, "TF", false, false, false, false, true},
                              {0, "MC", true, true, false, false, false}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.code);
        // DeclineSave clears the changed flag, so the type click alone is seen to set it again.
        DeclineSave(e);
        ASSERT_FALSE(Session().isQuestionDirty());
        ui.typeOptions[l.type]->click();
        EXPECT_TRUE(Session().isQuestionDirty());
        EXPECT_EQ(codeOf(Session().type()), QString::fromLatin1(l.code));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(!ui.choiceLabels[i]->isHidden(), l.choices);
            EXPECT_EQ(!ui.choiceBoxes[i]->isHidden(), l.choices);
            EXPECT_EQ(!ui.answerOptions[i]->isHidden(), l.answerOpt);
            EXPECT_EQ(!ui.answerChecks[i]->isHidden(), l.answerChk);
        }
        EXPECT_EQ(!ui.fillLabel->isHidden(), l.fill);
        EXPECT_EQ(!ui.fillAnswerBox->isHidden(), l.fill);
        EXPECT_EQ(!ui.trueFalseLabel->isHidden(), l.tf);
        EXPECT_EQ(!ui.trueFalseOptions[0]->isHidden(), l.tf);
        EXPECT_EQ(!ui.trueFalseOptions[1]->isHidden(), l.tf);
        // Choice B keeps "two" under every layout, including the layouts that hide it.
        EXPECT_EQ(ui.choiceBoxes[1]->text(), "two");
        if (l.type == 2) ui.fillAnswerBox->setText(QStringLiteral("kept"));
        if (l.type == 3) {
            // The MC key B left answer option B on; clicking True turns it off, because the
            // true-or-false options and the answer options form one group.
            EXPECT_TRUE(ui.answerOptions[1]->isChecked());
            ui.trueFalseOptions[1]->click();  // one group with the answer options
            EXPECT_FALSE(ui.answerOptions[1]->isChecked());
        }
    }
    EXPECT_FALSE(ui.answerOptions[1]->isChecked());  // does not come back
    EXPECT_EQ(ui.fillAnswerBox->text(), "kept");
    EXPECT_EQ(platform.MessageLines(), Lines(4, kSaveQuestion));  // only DeclineSave's
}

// Code raises the same events as the user: a text set to a new value and an
// option turned on or a box ticked mark the question changed; an option
// turned off does not.
TEST_F(EditorTest, NewMarksChangedOnlyWhenClearingChangedSomething) {
    Q onlyOption;  // nothing to clear but an answer option
    // The first question has no text, explanation or choices, so with key A only answer option A
    // has something to clear.
    onlyOption.text = onlyOption.explanation = QString();
    onlyOption.choices = {};
    Q onlyTick = onlyOption;
    onlyTick.type = QStringLiteral("MA");
    Load({onlyOption.Record(), onlyTick.Record(), Q().Record()});
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    EXPECT_TRUE(ui.answerOptions[0]->isChecked());
    ui.clearButton->click();
    // New turned option A off, and an option turned off marks nothing, so the question is still
    // unchanged.
    EXPECT_FALSE(Session().isQuestionDirty());
    EXPECT_FALSE(ui.answerOptions[0]->isChecked());

    platform.QueueAnswer(Platform::Answer::No);
    e.exitEditor();  // nothing changed, nothing asked
    FlushDeletes();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(editor.isNull());

    QuestionEditor& e2 = Open();

    const EditorControls ui2(e2);
    // The No queued before Exit was never used, because Exit asked nothing; it is dropped so it
    // cannot answer a later question.
    platform.answers.clear();
    ui2.questionBox->setText(QStringLiteral("x"));
    ui2.explanationBox->setText(QStringLiteral("y"));
    ui2.answerChecks[0]->setChecked(true);
    ui2.answerChecks[0]->setChecked(false);  // a check box changed from code raises click
    DeclineSave(e2);
    // The fields now hold x and y, so clearing them is a change.
    e2.clearFields();
    EXPECT_TRUE(Session().isQuestionDirty());
    DeclineSave(e2);
    ui2.answerChecks[2]->setChecked(true);
    EXPECT_TRUE(Session().isQuestionDirty());
    DeclineSave(e2);
    ui2.answerOptions[2]->setChecked(true);
    EXPECT_TRUE(Session().isQuestionDirty());
    DeclineSave(e2);
    ui2.trueFalseOptions[1]->setChecked(true);  // turns answerOptions(2) off: only the "on" raises
    EXPECT_TRUE(Session().isQuestionDirty());
    DeclineSave(e2);
    ui2.questionBox->setText(QString());  // already empty: no change
    ui2.fillAnswerBox->setText(QString());
    EXPECT_FALSE(Session().isQuestionDirty());
    QTest::keyClicks(ui2.fillAnswerBox, QStringLiteral("a"));
    EXPECT_TRUE(Session().isQuestionDirty());
}

// A type code that is none of the four keeps the layout that was on, and a
// store writes that layout's code.
TEST_F(EditorTest, UnknownTypeKeepsThePreviousLayout) {
    Q tf;
    tf.type = QStringLiteral("TF");
    tf.key = QStringLiteral("T");
    Q odd;
    odd.type = QStringLiteral("XX");
    odd.text = QStringLiteral("Odd one");
    Load({tf.Record(), odd.Record()});
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // Question 2 has the code XX, so the TF layout of question 1 stays on, with the choices empty
    // and neither true-or-false option on.
    ui.forwardButton->click();
    EXPECT_TRUE(ui.typeOptions[3]->isChecked());
    EXPECT_EQ(codeOf(Session().type()), "TF");
    EXPECT_EQ(ui.questionBox->text(), "Odd one");
    EXPECT_EQ(ui.choiceBoxes[0]->text(), "");
    EXPECT_FALSE(ui.trueFalseOptions[1]->isChecked());
    ui.trueFalseOptions[1]->click();
    ui.storeButton->click();
    // Stored with the layout's code TF and with key T from the True option.
    EXPECT_EQ(Exam().questions[1].field(exam::ExamField::QType), "TF");
    EXPECT_EQ(Exam().questions[1].trimmed(exam::ExamField::AnswerKey), "T");
}

TEST_F(EditorTest, SaveYesWritesAndNoDropsTheFlag) {
    LoadCount(2);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // Stored in memory only, then the Save question is answered No.
    ui.questionBox->setText(QStringLiteral("Edited"));
    ui.storeButton->click();
    platform.QueueAnswer(Platform::Answer::No);
    ui.saveButton->click();
    EXPECT_EQ(platform.MessageLines(), Lines{kSaveQuestion});
    // No clears both flags and writes nothing: the file still has "Question 1".
    EXPECT_FALSE(Session().isExamDirty());
    EXPECT_FALSE(Session().isQuestionDirty());
    EXPECT_EQ(FileQuestions()[0].trimmed(exam::ExamField::QText), "Question 1");

    // Answered No, the stores no longer count as changes: Exit asks nothing.
    platform.Clear();
    ui.exitButton->click();
    FlushDeletes();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(FileQuestions()[0].trimmed(exam::ExamField::QText), "Question 1");

    QuestionEditor& e2 = Open();

    const EditorControls ui2(e2);
    EXPECT_EQ(ui2.questionBox->text(), "Edited");  // the store stays in memory
    // Edit, then Save answered Yes, writes the question held in memory and leaves question 2 as it
    // was.
    ui2.storeButton->click();
    platform.QueueAnswer(Platform::Answer::Yes);
    ui2.saveButton->click();
    EXPECT_FALSE(Session().isExamDirty());
    EXPECT_EQ(FileQuestions()[0].trimmed(exam::ExamField::QText), "Edited");
    EXPECT_EQ(FileQuestions()[1].trimmed(exam::ExamField::QText), "Question 2");
}

// A failed write says so and keeps the stores waiting to be saved; Exit then
// offers to save again and stays open while the write keeps failing.
TEST_F(EditorTest, FailedSaveKeepsTheStoresWaiting) {
    LoadCount(2);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    ui.questionBox->setText(QStringLiteral("Edited"));
    ui.storeButton->click();
    // A folder in the file's place: it cannot be opened for writing.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    platform.QueueAnswer(Platform::Answer::Yes);
    ui.saveButton->click();
    // Two messages: the Save question, then the File Error, shown with OK, naming the exam's
    // folder and containing the word folder.
    ASSERT_EQ(platform.messages.size(), 2u);
    const auto& error = platform.messages[1];
    EXPECT_EQ(error.title, "File Error");
    EXPECT_EQ(error.buttons, Platform::Buttons::OK);
    EXPECT_TRUE(error.text.contains(QDir::toNativeSeparators(dir.Folder())));
    EXPECT_TRUE(error.text.contains(QStringLiteral("folder")));
    // The stores stay waiting, and the fields stay unchanged.
    EXPECT_TRUE(Session().isExamDirty());
    EXPECT_FALSE(Session().isQuestionDirty());

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::Yes);
    ui.exitButton->click();
    FlushDeletes();
    ASSERT_FALSE(editor.isNull());
    // Exit asks to save, the write fails again with a second message, and the editor stays.
    EXPECT_EQ(platform.MessageLines().size(), 2);
    EXPECT_EQ(platform.MessageLines()[0], kSaveQuestion);
    EXPECT_TRUE(Session().isExamDirty());

    // With the folder gone the write succeeds: one Save question, the editor closes, and the file
    // holds "Edited".
    ASSERT_TRUE(QDir().rmdir(path));
    platform.Clear();
    platform.QueueAnswer(Platform::Answer::Yes);
    ui.exitButton->click();
    EXPECT_FALSE(Session().isExamDirty());  // read before the closed editor is deleted
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), Lines{kSaveQuestion});
    EXPECT_EQ(FileQuestions()[0].trimmed(exam::ExamField::QText), "Edited");
}

TEST_F(EditorTest, ExitAsksAboutTheFieldsThenTheStores) {
    LoadCount(2);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // The Edit makes a store wait to be saved; the unstored change to choice A comes after it.
    ui.storeButton->click();
    ui.choiceBoxes[0]->setText(QStringLiteral("unstored"));
    platform.QueueAnswer(Platform::Answer::Yes);  // stay and store
    ui.exitButton->click();
    FlushDeletes();
    ASSERT_FALSE(editor.isNull());
    // Only kAskStop: with Yes the editor stays and never reaches the Save question.
    EXPECT_EQ(platform.MessageLines(), Lines{kAskStop});

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::No);   // drop the fields
    platform.QueueAnswer(Platform::Answer::Yes);  // save the stores
    ui.exitButton->click();
    EXPECT_FALSE(Session().isExamDirty());  // read before the closed editor is deleted
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), (Lines{kAskStop, kSaveQuestion}));
    // The dropped choice text never reaches the file, which keeps "one".
    EXPECT_EQ(FileQuestions()[0].trimmed(exam::ExamField::ChoiceA), "one");
}

// Closing from the title bar runs Exit's steps, so stores are not left unsaved
// without a word.
TEST_F(EditorTest, TitleBarCloseRunsExitsSteps) {
    LoadCount(2);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    e.show();
    ui.typeOptions[3]->click();
    ui.trueFalseOptions[0]->click();
    // A third question is added as True or False answered False, then the question box is changed
    // without storing.
    ui.addButton->click();
    ui.questionBox->setText(QStringLiteral("more"));
    platform.QueueAnswer(Platform::Answer::Yes);
    // The Yes to kAskStop refuses the close, so close() returns false and the editor stays shown.
    EXPECT_FALSE(e.close());  // stays for the fields to be stored
    EXPECT_TRUE(e.isVisible());

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::No);
    platform.QueueAnswer(Platform::Answer::Yes);
    // No drops the fields and Yes saves the added question, so close() now returns true.
    EXPECT_TRUE(e.close());
    EXPECT_FALSE(Session().isExamDirty());  // read before the closed editor is deleted
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), (Lines{kAskStop, kSaveQuestion}));
    const std::vector<exam::ExamRecord> saved = FileQuestions();
    ASSERT_EQ(saved.size(), 3u);
    // The added question is in the file as its third record, with key F.
    EXPECT_EQ(saved[2].trimmed(exam::ExamField::AnswerKey), "F");
    EXPECT_EQ(Control<QLabel>(*front, "questionCountLabel")->text(),
              "Number of Questions : 3");  // summary refreshed
}

// An exam holds at most 32768 questions; a file with more could not be loaded.
TEST_F(EditorTest, AddStopsAtTheLargestExam) {
    Q q;
    // 32768 copies of the default question, the most an exam holds.
    workspace.open(MakeExam(dir.Folder(), {.name = QStringLiteral("Big")},
                            std::vector<exam::ExamRecord>(32768, q.Record()),
                            QStringLiteral("big.dat")));
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    EXPECT_EQ(ui.countLabel->text(), "1 of 32768");
    ui.addButton->click();
    // Add shows Too Many Questions once and changes nothing: last stays 32767, the index stays 0
    // and the exam is not marked changed.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Too Many Questions");
    EXPECT_EQ(Exam().last(), 32767);
    EXPECT_EQ(Exam().questions.size(), 32768u);
    EXPECT_EQ(Session().current(), 0);
    EXPECT_FALSE(Session().isExamDirty());

    // One question fewer, and Add makes the largest exam.
    delete editor.data();
    workspace.open(MakeExam(dir.Folder(), {.name = QStringLiteral("Big")},
                            std::vector<exam::ExamRecord>(32767, q.Record()),
                            QStringLiteral("big.dat")));
    // With 32767 questions Add succeeds: last becomes 32767 and the label shows 32768 of 32768.
    const EditorControls again(Open());
    again.addButton->click();
    EXPECT_EQ(Exam().last(), 32767);
    EXPECT_EQ(again.countLabel->text(), "32768 of 32768");
}

// What the two answer fields hold in the saved file, byte for byte.
TEST_F(EditorTest, SavedAnswerFieldsPerType) {
    Load({Q().Record()});
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    struct Case {
        int type;
        std::function<void(const EditorControls&)> answer;
        QByteArray key;   // 5 bytes
        QByteArray fill;  // 100 bytes
    };
    // Pads a byte string with blanks to a width, the form in which the fixed fields are stored.
    const auto pad = [](const char* s, int w) { return QByteArray(s).leftJustified(w, ' '); };
    // Each case is added as a new question after the loaded one: MC answered C, MA with D ticked
    // before A, FL typed with blanks on both sides, and TF answered True, then False.
    const std::vector<Case> cases = {
        {0, [](const EditorControls& w) { w.answerOptions[2]->click(); }, pad("C", 5),
         pad("C", 100)},
        {1,
         [](const EditorControls& w) {
             // Ticking D before A still gives the key AD, in choice order.
             w.answerChecks[3]->click();
             w.answerChecks[0]->click();
         },
         pad("AD", 5), pad("AD", 100)},
        {2, [](const EditorControls& w) { QTest::keyClicks(w.fillAnswerBox, " Washington  "); },
         pad(" Wash", 5), pad(" Washington", 100)},
        {3, [](const EditorControls& w) { w.trueFalseOptions[1]->click(); }, pad("T", 5),
         pad("T", 100)},
        {3, [](const EditorControls& w) { w.trueFalseOptions[0]->click(); }, pad("F", 5),
         pad("F", 100)},
    };
    for (const Case& c : cases) {
        // Each round starts with New, then a question and explanation, the type, and choices A to
        // D.
        ui.clearButton->click();
        ui.questionBox->setText(QStringLiteral("q"));
        ui.explanationBox->setText(QStringLiteral("x"));
        ui.typeOptions[c.type]->click();
        for (int i = 0; i < 4; ++i) ui.choiceBoxes[i]->setText(QStringLiteral("c%1").arg(i));
        c.answer(ui);
        ui.addButton->click();
    }
    ASSERT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    platform.QueueAnswer(Platform::Answer::Yes);
    ui.saveButton->click();
    const QByteArray file = dir.ReadBytes(QStringLiteral("exam.dat"));
    // Seven records: the header, the loaded question and the five added ones, so case i is record
    // i + 2.
    ASSERT_EQ(file.size(), 7 * exam::ExamRecord::kSize);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Byte offset of case i's record; its key is read as the 5 bytes from offset 1002 within
        // it and its fill answer as the 100 bytes from 1007.
        const qsizetype record = (static_cast<qsizetype>(i) + 2) * exam::ExamRecord::kSize;
        // For FL the key is the first five characters of the fill answer, " Wash", and the fill
        // answer keeps its leading blank but loses the trailing ones.
        EXPECT_EQ(file.mid(record + 1002, 5), cases[i].key);
        EXPECT_EQ(file.mid(record + 1007, 100), cases[i].fill);
    }
}

// From an empty two-record file to saved questions of all four types that
// load again unchanged.
TEST_F(EditorTest, NewExamRoundTrip) {
    // One empty question record after the header, so the exam opens on a single blank question.
    path = dir.WriteExam(QStringLiteral("exam.dat"), HeaderRecord(), {exam::ExamRecord()});
    ASSERT_TRUE(workspace.load(path).ok());
    ASSERT_EQ(Exam().last(), 0);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    EXPECT_EQ(ui.questionBox->text(), "");
    EXPECT_EQ(ui.countLabel->text(), "1 of 1");

    const auto fill = [&](const QString& question, int type) {
        // insertPlainText stands for pasting; Return and the typed text then add a second line
        // that starts with two blanks.
        ui.questionBox->insertPlainText(question);  // as pasted
        QTest::keyClick(ui.questionBox, Qt::Key_Return);
        QTest::keyClicks(ui.questionBox, QStringLiteral("  second line"));
        ui.explanationBox->insertPlainText(QStringLiteral("Explained: ") + question);
        ui.typeOptions[type]->click();
    };
    // Question 1 over the empty record, with Edit.
    fill(QStringLiteral("Capital of France? ÄÖü"), 0);
    QTest::keyClicks(ui.choiceBoxes[0], QStringLiteral("Lyon"));
    QTest::keyClicks(ui.choiceBoxes[1], QStringLiteral("Paris"));
    ui.answerOptions[1]->click();
    ui.storeButton->click();
    // Questions 2 to 4 with New and Add.
    ui.clearButton->click();
    fill(QStringLiteral("Primes?"), 1);
    const char* numbers[] = {"2", "4", "5", "7"};
    for (int i = 0; i < 4; ++i) QTest::keyClicks(ui.choiceBoxes[i], numbers[i]);
    // Ticked in the order D, A, C; the key is stored as ACD.
    ui.answerChecks[3]->click();
    ui.answerChecks[0]->click();
    ui.answerChecks[2]->click();
    ui.addButton->click();
    ui.clearButton->click();
    fill(QStringLiteral("Protocol of the web?"), 2);
    QTest::keyClicks(ui.fillAnswerBox, QStringLiteral("HTTP over TLS"));
    ui.addButton->click();
    ui.clearButton->click();
    fill(QStringLiteral("The sky is green."), 3);
    ui.trueFalseOptions[0]->click();
    ui.addButton->click();
    ASSERT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    EXPECT_EQ(ui.countLabel->text(), "4 of 4");
    platform.QueueAnswer(Platform::Answer::Yes);
    // Exit asks only the Save question, answered Yes, which writes the four questions.
    ui.exitButton->click();
    FlushDeletes();
    ASSERT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), Lines{kSaveQuestion});
    platform.Clear();

    const std::vector<exam::ExamRecord> saved = FileQuestions();
    ASSERT_EQ(saved.size(), 4u);
    // The file holds exactly what the workspace held for the four questions.
    EXPECT_EQ(saved, std::vector<exam::ExamRecord>(Exam().questions.begin(),
                                                   Exam().questions.begin() + 4));
    // The line break typed with Return is stored as CRLF, and the pasted non-ASCII letters come
    // through.
    EXPECT_EQ(saved[0].trimmed(exam::ExamField::QText),
              QStringLiteral("Capital of France? ÄÖü\r\n  second line"));
    EXPECT_EQ(saved[1].trimmed(exam::ExamField::AnswerKey), "ACD");
    EXPECT_EQ(saved[2].trimmed(exam::ExamField::FillAnswer), "HTTP over TLS");
    // The FL key is the first five characters of "HTTP over TLS", seen trimmed as HTTP.
    EXPECT_EQ(saved[2].trimmed(exam::ExamField::AnswerKey), "HTTP");
    EXPECT_EQ(saved[3].trimmed(exam::ExamField::QType), "TF");

    // Loaded again, each question shows as typed, and storing it again without
    // a change leaves every byte as it was.
    ASSERT_TRUE(workspace.load(path).ok());
    QuestionEditor& again = Open();
    const EditorControls againUi(again);
    const char* codes[] = {"MC", "MA", "FL", "TF"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Each question shows with its type, is stored again unchanged, and Forward moves on.
        EXPECT_EQ(codeOf(Session().type()), QString::fromLatin1(codes[i]));
        EXPECT_TRUE(againUi.questionBox->text().endsWith(QStringLiteral("\n  second line")));
        againUi.storeButton->click();
        EXPECT_EQ(Exam().questions[i], saved[i]);
        againUi.forwardButton->click();
    }
    // Forward on the last question stays on it, a true-or-false one, so the check boxes are
    // hidden.
    EXPECT_TRUE(againUi.answerChecks[0]->isHidden());
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
}

TEST_F(EditorTest, PropertiesOpensTheHeaderWindowInNormalMode) {
    LoadCount(1);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // The header window opens as a child of the editor, modal to the application, in normal mode
    // with Edit and Close enabled.
    ui.propertiesButton->click();
    auto* h = e.findChild<ExamPropertiesWindow*>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Control<QPushButton>(h, "saveButton")->text(), "Edit");
    EXPECT_TRUE(Control<QPushButton>(h, "closeButton")->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(h, "examNameBox")->text(), "Nets");
    // Opening the header window does not mark the exam's questions changed.
    EXPECT_FALSE(Session().isExamDirty());
    Control<QPushButton>(h, "closeButton")->click();
}

TEST_F(EditorTest, MultiLineBoxesCutAtTheStoredLength) {
    LoadCount(1);
    QuestionEditor& e = Open();
    const EditorControls ui(e);
    // 1200 characters set from code are cut to the 1000 the box allows.
    ui.questionBox->setText(QString(1200, u'a'));
    EXPECT_EQ(ui.questionBox->text().size(), 1000);
    // A line break takes two characters once stored.
    ui.explanationBox->setText(QString(997, u'b'));
    QTest::keyClick(ui.explanationBox, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(ui.explanationBox, Qt::Key_Return);
    QTest::keyClicks(ui.explanationBox, QStringLiteral("cd"));
    // 997 b's plus a line break counted as two make 999, so of "cd" only c fits; the stored
    // explanation has the break as CRLF and is 1000 characters long.
    EXPECT_EQ(ui.explanationBox->text(), QString(997, u'b') + QStringLiteral("\nc"));
    ui.storeButton->click();
    EXPECT_EQ(Exam().questions[0].field(exam::ExamField::Explanation),
              QString(997, u'b') + QStringLiteral("\r\nc"));
}

}  // namespace
