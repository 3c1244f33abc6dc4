// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EditorFixture.h"
#include "core/TextRules.h"
#include "editor/ExamPropertiesWindow.h"
#include "widgets/MultiLineBox.h"
#include "widgets/Twips.h"

namespace {

using Lines = QStringList;

const QString kAskStop = QStringLiteral(
    "Save your changes: Data has been changed, do you wish stop and edit or add this data?");
const QString kSaveQuestion = QStringLiteral("Save Exam?: Save the current exam?");
const QString kNoSuchQuestion = QStringLiteral("No Question: No question of the number exsists");
const QString kNoQuestionGiven =
    QStringLiteral("No Question: No question has been given for this question");

QRect Px(int l, int t, int w, int h) {
    return QRect(twips::Px(l), twips::Px(t), twips::Px(w), twips::Px(h));
}

// Every control's caption, tooltip, start state, position and size.
TEST_F(EditorTest, ControlsFollowTheDesign) {
    LoadCount(3);
    QuestionEditor& e = Open();
    struct Row {
        const char* name;
        const char* caption;
        const char* tip;
        QRect rect;
        bool shown, enabled;
    };
    const Row rows[] = {
        {"QuestionLbl", "Question", "", Px(720, 120, 1455, 255), true, true},
        {"QuestionTxt", "", "Add your question here", Px(720, 360, 6855, 1935), true, true},
        {"TFLbl", "True or False", "", Px(720, 2400, 2175, 255), false, true},
        {"FillLbl", "Fill In the Blank", "", Px(720, 2640, 2535, 255), false, true},
        {"FillAnswerTxt", "", "Enter the answer to this question (Case Sensitve)",
         Px(720, 2880, 6855, 285), false, true},
        {"TFOpt(0)", "False", "", Px(3960, 2640, 2175, 375), false, true},
        {"TFOpt(1)", "True", "", Px(1320, 2640, 2175, 375), false, true},
        {"ChoiceLbl(3)", "D", "", Px(240, 4920, 375, 375), true, true},
        {"ChoiceTxt(3)", "", "", Px(720, 4800, 6855, 495), true, true},
        {"AnswerOpt(4)", "", "", Px(7800, 5640, 255, 255), true, true},
        {"AnswerChk(4)", "", "", Px(7800, 5640, 255, 255), false, true},
        {"ExplainLbl", "Explanation", "", Px(720, 6240, 2055, 255), true, true},
        {"ExplainTxt", "", "Enter an explanation to the answer for this question",
         Px(720, 6480, 6855, 1095), true, true},
        {"QTypeFra", "Type", "Select the type of question", Px(7920, 360, 1455, 2055), true, true},
        {"TypeOpt(0)", "Multi C", "Multiple choices with one answer", Px(240, 360, 1095, 255), true,
         true},
        {"TypeOpt(3)", "T or F", "True or False", Px(240, 1440, 1095, 255), true, true},
        {"Headercmd", "&Properties",
         "Edit the exam's properties,  such as name, author and passing mark",
         Px(8160, 2520, 1215, 495), true, true},
        {"addpicturecmd", "&Picture", "Add a picture file to show during the exam",
         Px(8160, 3000, 1215, 495), true, true},
        {"Gotxt", "", "Enter the number of the question you wish to view, then select \"GO\"",
         Px(8160, 3600, 615, 375), true, true},
        {"gocmd", "GO",
         "Enter the number of the question you want to view in the box to the left, then select "
         "\"GO\"",
         Px(8880, 3600, 495, 375), true, true},
        {"cmdBack", "<<", "Back", Px(8160, 4080, 615, 495), true, false},
        {"cmdForward", ">>", "Forward", Px(8760, 4080, 615, 495), true, true},
        {"Command1", "&Edit", "Edit the changes made to the current question. ",
         Px(8160, 4680, 1215, 495), true, true},
        {"Newcmd", "&Add", "Add the current questions data into a new question of the exam.",
         Px(8160, 5280, 1215, 495), true, true},
        {"CreateNewlcmd", "&New", "Create a new question. This button will clear all fields.",
         Px(8160, 5880, 1215, 495), true, true},
        {"Savecmd", "&Save", "Save the current exam questions into the exam file",
         Px(8160, 6480, 1215, 495), true, true},
        {"Exitcmd", "E&xit", "Exit this exam", Px(8160, 7080, 1215, 495), true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* w = e.findChild<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_NE(w, nullptr);
        QString caption;
        if (auto* l = qobject_cast<QLabel*>(w)) caption = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        if (auto* f = qobject_cast<QGroupBox*>(w)) caption = f->title();
        EXPECT_EQ(caption, QString::fromLatin1(r.caption));
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(r.tip));
        EXPECT_EQ(w->geometry(), r.rect);
        EXPECT_EQ(!w->isHidden(), r.shown);
        EXPECT_EQ(w->isEnabled(), r.enabled);
    }
    EXPECT_EQ(e.size(), QSize(twips::Px(9540), twips::Px(7785)));
    EXPECT_EQ(e.QuestionTxt->MaxLength(), 1000);
    EXPECT_EQ(e.ExplainTxt->MaxLength(), 1000);
    EXPECT_EQ(e.ChoiceLbl[0]->buddy(), e.ChoiceTxt[0]);
    EXPECT_EQ(e.QuestionLbl->buddy(), e.QuestionTxt);
    EXPECT_FALSE(e.TypeOpt[0]->font().bold());
    EXPECT_TRUE(e.Newcmd->font().bold());
}

TEST_F(EditorTest, OpensOnTheFirstQuestion) {
    Q first;
    first.type = QStringLiteral("MA");
    first.text = QStringLiteral("Line one\r\nline two   ");
    first.key = QStringLiteral("C A");
    first.choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c  ")};
    Load({first.Record(), Q().Record()});
    QuestionEditor& e = Open();
    EXPECT_EQ(front->editorWindow, &e);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Edit Exam: ") + path);
    EXPECT_EQ(e.lblTotalRecs->text(), "1 of 2");
    EXPECT_EQ(session().current(), 0);
    EXPECT_EQ(session().typeCode(), "MA");
    EXPECT_TRUE(e.TypeOpt[1]->isChecked());
    EXPECT_EQ(e.QuestionTxt->Text(), "Line one\nline two");
    EXPECT_EQ(e.ChoiceTxt[2]->text(), "c");
    EXPECT_TRUE(e.AnswerChk[0]->isChecked());
    EXPECT_FALSE(e.AnswerChk[1]->isChecked());
    EXPECT_TRUE(e.AnswerChk[2]->isChecked());
    EXPECT_FALSE(e.AnswerChk[0]->isHidden());
    EXPECT_TRUE(e.AnswerOpt[0]->isHidden());
    EXPECT_FALSE(session().isQuestionDirty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(EditorTest, BackAndForwardStopAtTheEnds) {
    LoadCount(3);
    QuestionEditor& e = Open();
    e.cmdForward->click();
    EXPECT_EQ(e.lblTotalRecs->text(), "2 of 3");
    EXPECT_TRUE(e.cmdBack->isEnabled());
    e.cmdForward->click();
    EXPECT_EQ(e.lblTotalRecs->text(), "3 of 3");
    EXPECT_EQ(e.QuestionTxt->Text(), "Question 3");
    EXPECT_FALSE(e.cmdForward->isEnabled());
    e.Newcmd->setFocus();
    e.cmdForward_Click();  // at the last question: shows it again, moves nothing
    EXPECT_EQ(session().current(), 2);
    e.cmdBack->click();
    e.cmdBack->click();
    EXPECT_EQ(session().current(), 0);
    EXPECT_EQ(e.QuestionTxt->Text(), "Question 1");
    EXPECT_FALSE(e.cmdBack->isEnabled());
    EXPECT_TRUE(e.cmdForward->isEnabled());
    e.cmdBack_Click();
    EXPECT_EQ(session().current(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

// With one question Forward stays enabled; it shows the same question and
// enables Back, which then shows it again too.
TEST_F(EditorTest, OneQuestionExamNeverMovesPastAnEnd) {
    LoadCount(1);
    QuestionEditor& e = Open();
    EXPECT_TRUE(e.cmdForward->isEnabled());
    e.QuestionTxt->SetText(QStringLiteral("changed"));
    platform.QueueAnswer(Platform::Answer::No);
    e.cmdForward->click();
    EXPECT_EQ(platform.MessageLines(), Lines{kAskStop});
    EXPECT_EQ(e.QuestionTxt->Text(), "Question 1");  // the change is dropped
    EXPECT_TRUE(e.cmdBack->isEnabled());
    EXPECT_TRUE(e.cmdForward->isEnabled());
    e.cmdBack->click();
    EXPECT_TRUE(e.cmdBack->isEnabled());
    EXPECT_EQ(session().current(), 0);
    EXPECT_FALSE(session().isQuestionDirty());
}

TEST_F(EditorTest, AskStopYesStaysWithTheChanges) {
    LoadCount(3);
    QuestionEditor& e = Open();
    QTest::keyClicks(e.ChoiceTxt[1], QStringLiteral("!"));
    EXPECT_TRUE(session().isQuestionDirty());
    for (QPushButton* b : {e.cmdForward, e.gocmd}) {
        platform.QueueAnswer(Platform::Answer::Yes);
        e.Gotxt->setText(QStringLiteral("3"));
        b->click();
        EXPECT_EQ(session().current(), 0);
        EXPECT_EQ(e.ChoiceTxt[1]->text(), "two!");
        EXPECT_TRUE(session().isQuestionDirty());
    }
    EXPECT_EQ(platform.MessageLines(), (Lines{kAskStop, kAskStop}));
}

TEST_F(EditorTest, GoTakesRoundedNumbersInRange) {
    LoadCount(5);
    QuestionEditor& e = Open();
    struct Case {
        const char* typed;
        int curQ;  // -1: refused, stays where it was
        const char* gotxtAfter;
        bool message;
    };
    const Case cases[] = {
        {"2.5", 1, "2.5", false}, {"3.5", 3, "3.5", false},     {" 5  ", 4, " 5  ", false},
        {"1", 0, "1", false},     {"0", -1, "0", true},         {"-1", -1, "-1", true},
        {"6", -1, "6", true},     {"1e300", -1, "1e300", true}, {"0.4", -1, "0.4", true},
        {"abc", -1, "", false},   {"", -1, "", false},          {"2x", -1, "", false},
    };
    int at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        platform.Clear();
        // A change: GO ends with the question unchanged in every case once past it.
        e.ExplainTxt->SetText(e.ExplainTxt->Text() + QLatin1Char('!'));
        platform.QueueAnswer(Platform::Answer::No);
        e.Gotxt->setText(QString::fromLatin1(c.typed));
        e.gocmd->click();
        if (c.curQ >= 0) at = c.curQ;
        EXPECT_EQ(session().current(), at);
        EXPECT_EQ(e.lblTotalRecs->text(), QStringLiteral("%1 of 5").arg(at + 1));
        EXPECT_EQ(e.QuestionTxt->Text(), QStringLiteral("Question %1").arg(at + 1));
        EXPECT_EQ(e.Gotxt->text(), QString::fromLatin1(c.gotxtAfter));
        EXPECT_EQ(e.cmdBack->isEnabled(), at > 0);
        EXPECT_EQ(e.cmdForward->isEnabled(), at < 4);
        Lines expected{kAskStop};
        if (c.message) expected << kNoSuchQuestion;
        EXPECT_EQ(platform.MessageLines(), expected);
        EXPECT_FALSE(session().isQuestionDirty());
        EXPECT_TRUE(e.Command1->isEnabled());
    }
}

// After New with nothing typed the fields are refused, and nothing moves.
TEST_F(EditorTest, RefusedFieldsCannotBeLeft) {
    LoadCount(3);
    QuestionEditor& e = Open();
    e.cmdForward->click();
    e.CreateNewlcmd->click();
    EXPECT_EQ(e.lblTotalRecs->text(), "New Question");
    EXPECT_FALSE(e.Command1->isEnabled());
    EXPECT_TRUE(session().isQuestionDirty());
    const std::vector<ExamRecord> before = exam().questions;
    e.Gotxt->setText(QStringLiteral("1"));
    for (QPushButton* b : {e.cmdBack, e.cmdForward, e.gocmd, e.Newcmd}) b->click();
    e.Command1_Click();  // disabled, but refused all the same
    EXPECT_EQ(platform.MessageLines(), Lines(5, kNoQuestionGiven));
    EXPECT_EQ(session().current(), 1);
    EXPECT_EQ(exam().last(), 2);
    EXPECT_EQ(exam().questions, before);
    EXPECT_FALSE(session().isExamDirty());
    EXPECT_TRUE(session().isQuestionDirty());
    EXPECT_EQ(e.lblTotalRecs->text(), "New Question");
}

TEST_F(EditorTest, AddAppendsAtTheEnd) {
    LoadCount(5);
    QuestionEditor& e = Open();
    e.Gotxt->setText(QStringLiteral("5"));
    e.gocmd->click();
    e.CreateNewlcmd->click();
    e.QuestionTxt->SetText(QStringLiteral("Sixth"));
    e.ExplainTxt->SetText(QStringLiteral("Why"));
    e.TypeOpt[3]->click();
    e.TFOpt[0]->click();
    e.Newcmd->click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(exam().last(), 5);
    EXPECT_EQ(exam().questions.size(), 6u);
    EXPECT_EQ(session().current(), 5);
    EXPECT_EQ(e.lblTotalRecs->text(), "6 of 6");
    EXPECT_FALSE(e.cmdForward->isEnabled());
    EXPECT_TRUE(e.cmdBack->isEnabled());
    EXPECT_TRUE(e.Command1->isEnabled());
    EXPECT_FALSE(session().isQuestionDirty());
    EXPECT_TRUE(session().isExamDirty());
    EXPECT_EQ(exam().questions[5].Trimmed(ExamField::QText), "Sixth");
    EXPECT_EQ(exam().questions[5].Trimmed(ExamField::AnswerKey), "F");
    EXPECT_EQ(exam().questions[4].Trimmed(ExamField::QText), "Question 5");  // untouched
    EXPECT_EQ(FileQuestions().size(), 5u);                                   // Add does not write
    EXPECT_TRUE(e.TFOpt[0]->isChecked());  // shown again from the store

    e.Gotxt->setText(QStringLiteral("2"));
    e.gocmd->click();
    EXPECT_TRUE(e.cmdBack->isEnabled());
    e.Gotxt->setText(QStringLiteral("1"));
    e.gocmd->click();
    EXPECT_FALSE(e.cmdBack->isEnabled());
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
    e.Command1->click();
    EXPECT_TRUE(session().isExamDirty());
    EXPECT_FALSE(session().isQuestionDirty());
    const ExamRecord& r = exam().questions[0];
    EXPECT_EQ(r.Field(ExamField::AnswerKey), "AC   ");
    EXPECT_EQ(r.Trimmed(ExamField::FillAnswer), "AC");
    EXPECT_EQ(r.Trimmed(ExamField::PictureFile), "net.png");  // kept without opening Picture

    // The fields are not shown again: a later edit goes over the same record.
    e.QuestionTxt->SetText(QStringLiteral("Changed"));
    e.AnswerChk[2]->click();
    e.Command1->click();
    EXPECT_EQ(exam().questions[0].Trimmed(ExamField::QText), "Changed");
    EXPECT_EQ(exam().questions[0].Trimmed(ExamField::AnswerKey), "A");
    EXPECT_EQ(session().current(), 0);
    EXPECT_EQ(e.lblTotalRecs->text(), "1 of 2");
}

// Non-breaking blanks are characters of the code page, not blanks: shown and
// stored again, the question keeps every byte.
TEST_F(EditorTest, EditKeepsNonBreakingBlanks) {
    Q q;
    q.text = QStringLiteral("Ten\u00A0km\r\nor\u00A0\u00A0");
    q.explanation = QStringLiteral("\u00A0");
    Load({q.Record()});
    const ExamRecord before = exam().questions[0];
    QuestionEditor& e = Open();
    e.Command1->click();
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    EXPECT_EQ(exam().questions[0], before);
}

// A switch of type hides and shows without clearing anything.
TEST_F(EditorTest, TypeLayoutsHideWithoutClearing) {
    Q mc;
    mc.key = QStringLiteral("B");
    Load({mc.Record(), Q().Record()});
    QuestionEditor& e = Open();
    struct Layout {
        int type;
        const char* code;
        bool choices, answerOpt, answerChk, fill, tf;
    };
    const Layout layouts[] = {{1, "MA", true, false, true, false, false},
                              {2, "FL", false, false, false, true, false},
                              {3, "TF", false, false, false, false, true},
                              {0, "MC", true, true, false, false, false}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.code);
        DeclineSave(e);
        ASSERT_FALSE(session().isQuestionDirty());
        e.TypeOpt[l.type]->click();
        EXPECT_TRUE(session().isQuestionDirty());
        EXPECT_EQ(session().typeCode(), QString::fromLatin1(l.code));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(!e.ChoiceLbl[i]->isHidden(), l.choices);
            EXPECT_EQ(!e.ChoiceTxt[i]->isHidden(), l.choices);
            EXPECT_EQ(!e.AnswerOpt[i]->isHidden(), l.answerOpt);
            EXPECT_EQ(!e.AnswerChk[i]->isHidden(), l.answerChk);
        }
        EXPECT_EQ(!e.FillLbl->isHidden(), l.fill);
        EXPECT_EQ(!e.FillAnswerTxt->isHidden(), l.fill);
        EXPECT_EQ(!e.TFLbl->isHidden(), l.tf);
        EXPECT_EQ(!e.TFOpt[0]->isHidden(), l.tf);
        EXPECT_EQ(!e.TFOpt[1]->isHidden(), l.tf);
        EXPECT_EQ(e.ChoiceTxt[1]->text(), "two");
        if (l.type == 2) e.FillAnswerTxt->setText(QStringLiteral("kept"));
        if (l.type == 3) {
            EXPECT_TRUE(e.AnswerOpt[1]->isChecked());
            e.TFOpt[1]->click();  // one group with the answer options
            EXPECT_FALSE(e.AnswerOpt[1]->isChecked());
        }
    }
    EXPECT_FALSE(e.AnswerOpt[1]->isChecked());  // does not come back
    EXPECT_EQ(e.FillAnswerTxt->text(), "kept");
    EXPECT_EQ(platform.MessageLines(), Lines(4, kSaveQuestion));  // only DeclineSave's
}

// Code raises the same events as the user: a text set to a new value and an
// option turned on or a box ticked mark the question changed; an option
// turned off does not.
TEST_F(EditorTest, NewMarksChangedOnlyWhenClearingChangedSomething) {
    Q onlyOption;  // nothing to clear but an answer option
    onlyOption.text = onlyOption.explanation = QString();
    onlyOption.choices = {};
    Q onlyTick = onlyOption;
    onlyTick.type = QStringLiteral("MA");
    Load({onlyOption.Record(), onlyTick.Record(), Q().Record()});
    QuestionEditor& e = Open();
    EXPECT_TRUE(e.AnswerOpt[0]->isChecked());
    e.CreateNewlcmd->click();
    EXPECT_FALSE(session().isQuestionDirty());
    EXPECT_FALSE(e.AnswerOpt[0]->isChecked());

    platform.QueueAnswer(Platform::Answer::No);
    e.Exitcmd_Click();  // nothing changed, nothing asked
    FlushDeletes();
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_TRUE(editor.isNull());

    QuestionEditor& e2 = Open();
    platform.answers.clear();
    e2.QuestionTxt->SetText(QStringLiteral("x"));
    e2.ExplainTxt->SetText(QStringLiteral("y"));
    e2.AnswerChk[0]->setChecked(true);
    e2.AnswerChk[0]->setChecked(false);  // a check box changed from code raises click
    DeclineSave(e2);
    e2.CreateNewlcmd_Click();
    EXPECT_TRUE(session().isQuestionDirty());
    DeclineSave(e2);
    e2.AnswerChk[2]->setChecked(true);
    EXPECT_TRUE(session().isQuestionDirty());
    DeclineSave(e2);
    e2.AnswerOpt[2]->setChecked(true);
    EXPECT_TRUE(session().isQuestionDirty());
    DeclineSave(e2);
    e2.TFOpt[1]->setChecked(true);  // turns AnswerOpt(2) off: only the "on" raises
    EXPECT_TRUE(session().isQuestionDirty());
    DeclineSave(e2);
    e2.QuestionTxt->SetText(QString());  // already empty: no change
    e2.FillAnswerTxt->setText(QString());
    EXPECT_FALSE(session().isQuestionDirty());
    QTest::keyClicks(e2.FillAnswerTxt, QStringLiteral("a"));
    EXPECT_TRUE(session().isQuestionDirty());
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
    e.cmdForward->click();
    EXPECT_TRUE(e.TypeOpt[3]->isChecked());
    EXPECT_EQ(session().typeCode(), "TF");
    EXPECT_EQ(e.QuestionTxt->Text(), "Odd one");
    EXPECT_EQ(e.ChoiceTxt[0]->text(), "");
    EXPECT_FALSE(e.TFOpt[1]->isChecked());
    e.TFOpt[1]->click();
    e.Command1->click();
    EXPECT_EQ(exam().questions[1].Field(ExamField::QType), "TF");
    EXPECT_EQ(exam().questions[1].Trimmed(ExamField::AnswerKey), "T");
}

TEST_F(EditorTest, SaveYesWritesAndNoDropsTheFlag) {
    LoadCount(2);
    QuestionEditor& e = Open();
    e.QuestionTxt->SetText(QStringLiteral("Edited"));
    e.Command1->click();
    platform.QueueAnswer(Platform::Answer::No);
    e.Savecmd->click();
    EXPECT_EQ(platform.MessageLines(), Lines{kSaveQuestion});
    EXPECT_FALSE(session().isExamDirty());
    EXPECT_FALSE(session().isQuestionDirty());
    EXPECT_EQ(FileQuestions()[0].Trimmed(ExamField::QText), "Question 1");

    // Answered No, the stores no longer count as changes: Exit asks nothing.
    platform.Clear();
    e.Exitcmd->click();
    FlushDeletes();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(FileQuestions()[0].Trimmed(ExamField::QText), "Question 1");

    QuestionEditor& e2 = Open();
    EXPECT_EQ(e2.QuestionTxt->Text(), "Edited");  // the store stays in memory
    e2.Command1->click();
    platform.QueueAnswer(Platform::Answer::Yes);
    e2.Savecmd->click();
    EXPECT_FALSE(session().isExamDirty());
    EXPECT_EQ(FileQuestions()[0].Trimmed(ExamField::QText), "Edited");
    EXPECT_EQ(FileQuestions()[1].Trimmed(ExamField::QText), "Question 2");
}

// A failed write says so and keeps the stores waiting to be saved; Exit then
// offers to save again and stays open while the write keeps failing.
TEST_F(EditorTest, FailedSaveKeepsTheStoresWaiting) {
    LoadCount(2);
    QuestionEditor& e = Open();
    e.QuestionTxt->SetText(QStringLiteral("Edited"));
    e.Command1->click();
    exam().file = dir.Folder();  // a folder: cannot be opened for writing
    platform.QueueAnswer(Platform::Answer::Yes);
    e.Savecmd->click();
    ASSERT_EQ(platform.messages.size(), 2u);
    const auto& error = platform.messages[1];
    EXPECT_EQ(error.title, "File Error");
    EXPECT_EQ(error.buttons, Platform::Buttons::OK);
    EXPECT_TRUE(error.text.contains(QDir::toNativeSeparators(dir.Folder())));
    EXPECT_TRUE(error.text.contains(QStringLiteral("folder")));
    EXPECT_TRUE(session().isExamDirty());
    EXPECT_FALSE(session().isQuestionDirty());

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::Yes);
    e.Exitcmd->click();
    FlushDeletes();
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(platform.MessageLines().size(), 2);
    EXPECT_EQ(platform.MessageLines()[0], kSaveQuestion);
    EXPECT_TRUE(session().isExamDirty());

    exam().file = path;
    platform.Clear();
    platform.QueueAnswer(Platform::Answer::Yes);
    e.Exitcmd->click();
    EXPECT_FALSE(session().isExamDirty());  // read before the closed editor is deleted
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), Lines{kSaveQuestion});
    EXPECT_EQ(FileQuestions()[0].Trimmed(ExamField::QText), "Edited");
}

TEST_F(EditorTest, ExitAsksAboutTheFieldsThenTheStores) {
    LoadCount(2);
    QuestionEditor& e = Open();
    e.Command1->click();
    e.ChoiceTxt[0]->setText(QStringLiteral("unstored"));
    platform.QueueAnswer(Platform::Answer::Yes);  // stay and store
    e.Exitcmd->click();
    FlushDeletes();
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), Lines{kAskStop});

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::No);   // drop the fields
    platform.QueueAnswer(Platform::Answer::Yes);  // save the stores
    e.Exitcmd->click();
    EXPECT_FALSE(session().isExamDirty());  // read before the closed editor is deleted
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), (Lines{kAskStop, kSaveQuestion}));
    EXPECT_EQ(FileQuestions()[0].Trimmed(ExamField::ChoiceA), "one");
}

// Closing from the title bar runs Exit's steps, so stores are not left unsaved
// without a word.
TEST_F(EditorTest, TitleBarCloseRunsExitsSteps) {
    LoadCount(2);
    QuestionEditor& e = Open();
    e.show();
    e.TypeOpt[3]->click();
    e.TFOpt[0]->click();
    e.Newcmd->click();
    e.QuestionTxt->SetText(QStringLiteral("more"));
    platform.QueueAnswer(Platform::Answer::Yes);
    EXPECT_FALSE(e.close());  // stays for the fields to be stored
    EXPECT_TRUE(e.isVisible());

    platform.Clear();
    platform.QueueAnswer(Platform::Answer::No);
    platform.QueueAnswer(Platform::Answer::Yes);
    EXPECT_TRUE(e.close());
    EXPECT_FALSE(session().isExamDirty());  // read before the closed editor is deleted
    FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), (Lines{kAskStop, kSaveQuestion}));
    const std::vector<ExamRecord> saved = FileQuestions();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].Trimmed(ExamField::AnswerKey), "F");
    EXPECT_EQ(front->questionCountLabel->text(), "Number of Questions : 3");  // summary refreshed
}

// An exam holds at most 32768 questions; a file with more could not be loaded.
TEST_F(EditorTest, AddStopsAtTheLargestExam) {
    Q q;
    front->loadedExam() =
        MakeExam(dir.Folder(), {.name = QStringLiteral("Big")},
                 std::vector<ExamRecord>(32768, q.Record()), QStringLiteral("big.dat"));
    QuestionEditor& e = Open();
    EXPECT_EQ(e.lblTotalRecs->text(), "1 of 32768");
    e.Newcmd->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Too Many Questions");
    EXPECT_EQ(exam().last(), 32767);
    EXPECT_EQ(exam().questions.size(), 32768u);
    EXPECT_EQ(session().current(), 0);
    EXPECT_FALSE(session().isExamDirty());

    exam().questions.resize(32767);
    e.Newcmd->click();
    EXPECT_EQ(exam().last(), 32767);
    EXPECT_EQ(e.lblTotalRecs->text(), "32768 of 32768");
}

// What the two answer fields hold in the saved file, byte for byte.
TEST_F(EditorTest, SavedAnswerFieldsPerType) {
    Load({Q().Record()});
    QuestionEditor& e = Open();
    struct Case {
        int type;
        std::function<void(QuestionEditor&)> answer;
        QByteArray key;   // 5 bytes
        QByteArray fill;  // 100 bytes
    };
    const auto pad = [](const char* s, int w) { return QByteArray(s).leftJustified(w, ' '); };
    const std::vector<Case> cases = {
        {0, [](QuestionEditor& w) { w.AnswerOpt[2]->click(); }, pad("C", 5), pad("C", 100)},
        {1,
         [](QuestionEditor& w) {
             w.AnswerChk[3]->click();
             w.AnswerChk[0]->click();
         },
         pad("AD", 5), pad("AD", 100)},
        {2, [](QuestionEditor& w) { QTest::keyClicks(w.FillAnswerTxt, " Washington  "); },
         pad(" Wash", 5), pad(" Washington", 100)},
        {3, [](QuestionEditor& w) { w.TFOpt[1]->click(); }, pad("T", 5), pad("T", 100)},
        {3, [](QuestionEditor& w) { w.TFOpt[0]->click(); }, pad("F", 5), pad("F", 100)},
    };
    for (const Case& c : cases) {
        e.CreateNewlcmd->click();
        e.QuestionTxt->SetText(QStringLiteral("q"));
        e.ExplainTxt->SetText(QStringLiteral("x"));
        e.TypeOpt[c.type]->click();
        for (int i = 0; i < 4; ++i) e.ChoiceTxt[i]->setText(QStringLiteral("c%1").arg(i));
        c.answer(e);
        e.Newcmd->click();
    }
    ASSERT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    platform.QueueAnswer(Platform::Answer::Yes);
    e.Savecmd->click();
    const QByteArray file = dir.ReadBytes(QStringLiteral("exam.dat"));
    ASSERT_EQ(file.size(), 7 * ExamRecord::kSize);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const qsizetype record = (static_cast<qsizetype>(i) + 2) * ExamRecord::kSize;
        EXPECT_EQ(file.mid(record + 1002, 5), cases[i].key);
        EXPECT_EQ(file.mid(record + 1007, 100), cases[i].fill);
    }
}

// From an empty two-record file to saved questions of all four types that
// load again unchanged.
TEST_F(EditorTest, NewExamRoundTrip) {
    path = dir.WriteExam(QStringLiteral("exam.dat"), HeaderRecord(), {ExamRecord()});
    front->loadedExam().emplace();
    ASSERT_TRUE(store::Load(path, exam()).ok());
    ASSERT_EQ(exam().last(), 0);
    QuestionEditor& e = Open();
    EXPECT_EQ(e.QuestionTxt->Text(), "");
    EXPECT_EQ(e.lblTotalRecs->text(), "1 of 1");

    const auto fill = [&](const QString& question, int type) {
        e.QuestionTxt->insertPlainText(question);  // as pasted
        QTest::keyClick(e.QuestionTxt, Qt::Key_Return);
        QTest::keyClicks(e.QuestionTxt, QStringLiteral("  second line"));
        e.ExplainTxt->insertPlainText(QStringLiteral("Explained: ") + question);
        e.TypeOpt[type]->click();
    };
    // Question 1 over the empty record, with Edit.
    fill(QStringLiteral("Capital of France? ÄÖü"), 0);
    QTest::keyClicks(e.ChoiceTxt[0], QStringLiteral("Lyon"));
    QTest::keyClicks(e.ChoiceTxt[1], QStringLiteral("Paris"));
    e.AnswerOpt[1]->click();
    e.Command1->click();
    // Questions 2 to 4 with New and Add.
    e.CreateNewlcmd->click();
    fill(QStringLiteral("Primes?"), 1);
    const char* numbers[] = {"2", "4", "5", "7"};
    for (int i = 0; i < 4; ++i) QTest::keyClicks(e.ChoiceTxt[i], numbers[i]);
    e.AnswerChk[3]->click();
    e.AnswerChk[0]->click();
    e.AnswerChk[2]->click();
    e.Newcmd->click();
    e.CreateNewlcmd->click();
    fill(QStringLiteral("Protocol of the web?"), 2);
    QTest::keyClicks(e.FillAnswerTxt, QStringLiteral("HTTP over TLS"));
    e.Newcmd->click();
    e.CreateNewlcmd->click();
    fill(QStringLiteral("The sky is green."), 3);
    e.TFOpt[0]->click();
    e.Newcmd->click();
    ASSERT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    EXPECT_EQ(e.lblTotalRecs->text(), "4 of 4");
    platform.QueueAnswer(Platform::Answer::Yes);
    e.Exitcmd->click();
    FlushDeletes();
    ASSERT_TRUE(editor.isNull());
    EXPECT_EQ(platform.MessageLines(), Lines{kSaveQuestion});
    platform.Clear();

    const std::vector<ExamRecord> saved = FileQuestions();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved,
              std::vector<ExamRecord>(exam().questions.begin(), exam().questions.begin() + 4));
    EXPECT_EQ(saved[0].Trimmed(ExamField::QText),
              QStringLiteral("Capital of France? ÄÖü\r\n  second line"));
    EXPECT_EQ(saved[1].Trimmed(ExamField::AnswerKey), "ACD");
    EXPECT_EQ(saved[2].Trimmed(ExamField::FillAnswer), "HTTP over TLS");
    EXPECT_EQ(saved[2].Trimmed(ExamField::AnswerKey), "HTTP");
    EXPECT_EQ(saved[3].Trimmed(ExamField::QType), "TF");

    // Loaded again, each question shows as typed, and storing it again without
    // a change leaves every byte as it was.
    exam().questions.clear();
    ASSERT_TRUE(store::Load(path, exam()).ok());
    QuestionEditor& again = Open();
    const char* codes[] = {"MC", "MA", "FL", "TF"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(session().typeCode(), QString::fromLatin1(codes[i]));
        EXPECT_TRUE(again.QuestionTxt->Text().endsWith(QStringLiteral("\n  second line")));
        again.Command1->click();
        EXPECT_EQ(exam().questions[i], saved[i]);
        again.cmdForward->click();
    }
    EXPECT_TRUE(again.AnswerChk[0]->isHidden());
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
}

TEST_F(EditorTest, PropertiesOpensTheHeaderWindowInNormalMode) {
    LoadCount(1);
    QuestionEditor& e = Open();
    e.Headercmd->click();
    auto* h = e.findChild<ExamPropertiesWindow*>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(h->Editcmd->text(), "Edit");
    EXPECT_TRUE(h->Closecmd->isEnabled());
    EXPECT_EQ(h->ExamNametxt->text(), "Nets");
    EXPECT_FALSE(session().isExamDirty());
    h->Closecmd->click();
}

TEST_F(EditorTest, MultiLineBoxesCutAtTheStoredLength) {
    LoadCount(1);
    QuestionEditor& e = Open();
    e.QuestionTxt->SetText(QString(1200, u'a'));
    EXPECT_EQ(e.QuestionTxt->Text().size(), 1000);
    // A line break takes two characters once stored.
    e.ExplainTxt->SetText(QString(997, u'b'));
    QTest::keyClick(e.ExplainTxt, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(e.ExplainTxt, Qt::Key_Return);
    QTest::keyClicks(e.ExplainTxt, QStringLiteral("cd"));
    EXPECT_EQ(e.ExplainTxt->Text(), QString(997, u'b') + QStringLiteral("\nc"));
    e.Command1->click();
    EXPECT_EQ(exam().questions[0].Field(ExamField::Explanation),
              QString(997, u'b') + QStringLiteral("\r\nc"));
}

}  // namespace
