// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One exam taken the way a user takes it: Load, Run, answer every kind of
// question, End Exam, add the result to the history and list the history.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ChildWindows.h"
#include "Controls.h"
#include "Events.h"
#include "PanelControls.h"
#include "Records.h"
#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "results/HistoryWindow.h"
#include "results/ResultsWindow.h"
#include "taking/ExamWindow.h"
#include "ui/MainWindow.h"
#include "widgets/LineList.h"
#include "widgets/MultiLineBox.h"
#include "widgets/PictureViewer.h"
#include "widgets/QuestionPanel.h"

namespace {

// A question of `type` with three choices, its key also its fill-in answer.
exam::ExamRecord QuestionOf(const char* type, const QString& text, const QString& key) {
    // Answer reads the key from the fill-answer field for every question type, so the key is
    // copied into fill as well; with only three choices, a multiple-choice key must be A, B or C.
    return MakeQuestion(
        {.type = QString::fromLatin1(type),
         .text = text,
         .key = key,
         .fill = key,
         .choices = {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}});
}

// Puts the right answer of the question on screen, or a wrong one.
void Answer(QuestionPanel& p, const exam::ExamRecord& q, bool right) {
    const QString type = q.field(exam::ExamField::QType);
    const QString key = q.trimmed(exam::ExamField::FillAnswer);
    if (type == QStringLiteral("MC")) {
        // The key letter becomes a choice index: "B" gives 1. A wrong answer takes the next
        // choice, wrapping at three, so for "B" it clicks index 2, "third".
        const int letter = key[0].unicode() - 'A';
        panel::Option(p, right ? letter : (letter + 1) % 3)->click();
    } else if (type == QStringLiteral("MA")) {
        // Each key letter ticks its box, so "AC" ticks boxes 0 and 2. A wrong answer also ticks
        // box 1, giving "ABC", which no longer matches the key.
        for (QChar c : key) panel::Box(p, c.unicode() - 'A')->click();
        if (!right) panel::Box(p, 1)->click();
    } else if (type == QStringLiteral("TF")) {
        // Index 1 is clicked when the wanted answer is true and index 0 when it is false. A key of
        // "T" answered right clicks 1; answered wrong it clicks 0.
        panel::TrueFalse(p, (key == QStringLiteral("T")) == right ? 1 : 0)->click();
    } else {
        // A right answer carries two trailing spaces, so it only counts if grading trims the typed
        // text. A wrong one is the key in lower case, "paris" for "Paris".
        panel::FillBox(p)->setText(right ? key + QStringLiteral("  ") : key.toLower());
    }
}

// Drives the whole flow through button clicks and the scripted platform, checking the state of
// each window before going on.
TEST(WholeRun, FromLoadToTheHistoryList) {
    TempDir dir;
    // A pass mark of 75 with four questions on the exam means exactly three right answers is the
    // smallest passing score.
    const exam::ExamRecord header = MakeHeader({.name = QStringLiteral("Everything"),
                                                .author = QStringLiteral("Ann"),
                                                .pass = QStringLiteral("75"),
                                                .questionsOnExam = QStringLiteral("4"),
                                                .timeLimit = QStringLiteral("10")});
    const std::vector<exam::ExamRecord> questions = {
        QuestionOf("MC", QStringLiteral("Pick one"), QStringLiteral("B")),
        QuestionOf("MA", QStringLiteral("Pick some"), QStringLiteral("AC")),
        QuestionOf("TF", QStringLiteral("True?"), QStringLiteral("T")),
        QuestionOf("FL", QStringLiteral("Capital of France"), QStringLiteral("Paris")),
    };
    const QString exam = dir.WriteExam(QStringLiteral("all.dat"), header, questions);

    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);
    // The file choice is queued before the click, so the dialog that Load opens on the platform
    // returns this path.
    platform.ChooseFile(exam);
    Control<QPushButton>(front, "loadButton")->click();
    ASSERT_TRUE(workspace.exam());
    ASSERT_EQ(workspace.exam()->header().name, QStringLiteral("Everything"));
    ASSERT_TRUE(Control<QPushButton>(front, "runButton")->isEnabled());

    Control<QPushButton>(front, "runButton")->click();
    QPointer<ExamWindow> run = front.findChild<ExamWindow*>();
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->isVisible());
    EXPECT_EQ(run->windowTitle(), QStringLiteral("Exam: Everything"));
    // Positions are zero-based, so a last position of 3 means all four questions were drawn.
    ASSERT_EQ(run->run().lastPosition(), 3);

    // Every question right but the multiple-answer one.
    for (int p = 0; p <= run->run().lastPosition(); ++p) {
        ASSERT_EQ(run->run().position(), p);
        // Questions are looked up through questionIndex, not by position, so the test still holds
        // if the run shows them in a different order from the file.
        const exam::ExamRecord& q = workspace.exam()->questions[run->run().questionIndex(p)];
        // Only the multiple-answer question is answered wrong, so the expected score is 3 out of
        // 4.
        Answer(*panel::Of(*run), q, q.field(exam::ExamField::QType) != QStringLiteral("MA"));
        // Next is not pressed on the last position; End Exam follows the loop instead.
        if (p < run->run().lastPosition()) Button(run, "nextButton")->click();
    }
    Button(run, "endButton")->click();
    // Ending the exam raises no platform message, so nothing is left waiting to be dismissed.
    EXPECT_TRUE(platform.messages.empty());

    QPointer<ResultsWindow> results = run->findChild<ResultsWindow*>();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(run->isVisible());
    // 3 of 4 is 75.00%, which equals the pass mark of 75, so a score that meets the mark exactly
    // counts as passed.
    EXPECT_EQ(Label(results, "scoreLabel")->text(), QStringLiteral("Score: 3 out of 4 / 75.00%"));
    EXPECT_EQ(Label(results, "passLabel")->text(), QStringLiteral("Result: Passed"));
    // The results list has one line per question, four in all.
    ASSERT_EQ(Control<LineList>(*results, "resultsList")->count(), 4);

    Control<QLineEdit>(*results, "nameBox")->setText(QStringLiteral("Robin"));
    Button(results, "addToHistoryButton")->click();
    EXPECT_EQ(platform.MessageLines(),
              QStringList{QStringLiteral("History Added: Exam results have been added to your "
                                         "history file")});
    Button(results, "closeButton")->click();
    // Deferred deletions are run here so that the QPointers to closed windows become null before
    // they are checked.
    FlushDeletes();
    EXPECT_FALSE(results);
    EXPECT_FALSE(run) << "closing the results closes the exam window too";

    Control<QPushButton>(front, "historyButton")->click();
    auto* history = front.findChild<HistoryWindow*>();
    ASSERT_TRUE(history);
    ASSERT_EQ(Control<LineList>(*history, "historyList")->count(), 1);
    // The history line starts with the name typed in the results window and holds the score text.
    const QString line = Control<LineList>(*history, "historyList")->line(0);
    EXPECT_TRUE(line.startsWith(QStringLiteral("Robin"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("3 out of 4"))) << line.toStdString();
    // The history file is named after the exam's name, not the file name, and is kept in the same
    // folder as the exam.
    EXPECT_TRUE(QFile::exists(dir.Folder() + QStringLiteral("Everything history.hst")));
}

// A teacher writes a new exam from nothing, with a picture, and it runs as written.
TEST(WholeRun, FromNewExamToAFinishedRun) {
    TempDir dir;
    // The 40 by 30 size is checked again when the picture is shown during the run.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(dir.Path(QStringLiteral("map.png"))));

    ScriptedPlatform platform;
    workspace::ExamWorkspace workspace;
    MainWindow front(workspace, platform);

    // New: the file name, then the properties.
    const QString exam = dir.Path(QStringLiteral("fresh.dat"));
    // The new exam's file name is chosen first; the properties window opens after it.
    platform.ChooseFile(exam);
    Control<QPushButton>(front, "newExamButton")->click();
    QPointer<ExamPropertiesWindow> properties = front.findChild<ExamPropertiesWindow*>();
    ASSERT_TRUE(properties);
    EXPECT_EQ(Control<QPushButton>(properties, "saveButton")->text(), QStringLiteral("Save"));
    QTest::keyClicks(Control<QLineEdit>(properties, "examNameBox"), QStringLiteral("Fresh"));
    QTest::keyClicks(Control<QLineEdit>(properties, "authorBox"), QStringLiteral("Teacher"));
    QTest::keyClicks(Control<QPlainTextEdit>(properties, "descriptionBox"),
                     QStringLiteral("Written in a test"));
    QTest::keyClicks(Control<QLineEdit>(properties, "passBox"), QStringLiteral("50"));
    QTest::keyClicks(Control<QLineEdit>(properties, "questionCountBox"), QStringLiteral("4"));
    QTest::keyClicks(Control<QLineEdit>(properties, "timeLimitBox"), QStringLiteral("5"));
    Control<QPushButton>(properties, "saveButton")->click();
    FlushDeletes();
    ASSERT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
    // Saving the properties writes two records, the header and the one empty question entry that
    // Edit later overwrites.
    EXPECT_EQ(QFileInfo(exam).size(), 2 * exam::ExamRecord::kSize);
    EXPECT_EQ(Control<QLabel>(front, "examNameLabel")->text(), QStringLiteral("Exam: Fresh"));

    // Edit: four questions, one of each kind; the first has a picture.
    Control<QPushButton>(front, "editButton")->click();
    QPointer<QuestionEditor> e = front.findChild<QuestionEditor*>();
    ASSERT_TRUE(e);
    const auto button = [&e](const char* name) { return Control<QPushButton>(e, name); };
    // The type index picks the kind of question. The calls below use 0 for multiple choice, 1 for
    // multiple answer, 2 for fill-in and 3 for true/false.
    const auto write = [&](const QString& text, int type) {
        Control<MultiLineBox>(e, "questionBox")->insertPlainText(text);
        Control<MultiLineBox>(e, "explanationBox")->insertPlainText(QStringLiteral("Because."));
        Control<QRadioButton>(*e, "typeOptions", type)->click();
    };
    write(QStringLiteral("Which colour is the map?"), 0);
    // Only two of the choices are filled. Choice 1, Green, is marked as the answer.
    QTest::keyClicks(Control<QLineEdit>(*e, "choiceBoxes", 0), QStringLiteral("Red"));
    QTest::keyClicks(Control<QLineEdit>(*e, "choiceBoxes", 1), QStringLiteral("Green"));
    Control<QRadioButton>(*e, "answerOptions", 1)->click();
    button("pictureButton")->click();
    PictureAttachWindow* attach = ChildWindow<PictureAttachWindow>(front);
    ASSERT_TRUE(attach);
    Control<QLineEdit>(attach, "pictureNameBox")->setText(QStringLiteral("map.png"));
    Control<QPushButton>(attach, "closeButton")->click();
    button("storeButton")->click();  // Edit stores the first question over the empty entry

    button("clearButton")->click();
    write(QStringLiteral("Even numbers?"), 1);
    for (const char* n : {"2", "3", "4"}) {
        // The digit's offset from '2' picks the box, so "2", "3" and "4" go into boxes 0, 1 and 2.
        QTest::keyClicks(Control<QLineEdit>(*e, "choiceBoxes", n[0] - '2'), n);
    }
    // Ticking boxes 0 and 2 marks "2" and "4" as the even answers.
    Control<QCheckBox>(*e, "answerChecks", 0)->click();
    Control<QCheckBox>(*e, "answerChecks", 2)->click();
    button("addButton")->click();

    button("clearButton")->click();
    write(QStringLiteral("Largest ocean?"), 2);
    QTest::keyClicks(Control<QLineEdit>(e, "fillAnswerBox"), QStringLiteral("Pacific"));
    button("addButton")->click();

    button("clearButton")->click();
    write(QStringLiteral("Water is wet."), 3);
    Control<QRadioButton>(*e, "trueFalseOptions", 1)->click();
    button("addButton")->click();
    ASSERT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();

    // The answer is queued before Exit because Exit asks whether to save; Yes writes the questions
    // to the file.
    platform.QueueAnswer(Platform::Answer::Yes);  // save the changes on Exit
    button("exitButton")->click();
    FlushDeletes();
    ASSERT_FALSE(e);
    // The file now holds the header plus four questions: the one stored over the empty entry and
    // the three that were added.
    EXPECT_EQ(QFileInfo(exam).size(), 5 * exam::ExamRecord::kSize);
    EXPECT_EQ(Control<QLabel>(front, "questionCountLabel")->text(),
              QStringLiteral("Number of Questions : 4"));
    // Messages from editing are dropped so that the check at the end only sees messages raised by
    // the run.
    platform.Clear();

    // Run it and answer everything right, looking at the picture on the way.
    Control<QPushButton>(front, "runButton")->click();
    QPointer<ExamWindow> run = front.findChild<ExamWindow*>();
    ASSERT_TRUE(run);
    ASSERT_EQ(run->run().lastPosition(), 3);
    ASSERT_TRUE(workspace.exam());
    bool sawPicture = false;
    // Every question is answered right this time, so the run should score 4 out of 4.
    for (int p = 0; p <= run->run().lastPosition(); ++p) {
        const exam::ExamRecord& q = workspace.exam()->questions[run->run().questionIndex(p)];
        const bool hasPicture =
            q.trimmed(exam::ExamField::PictureFile) == QStringLiteral("map.png");
        // Show Picture is expected to be visible only on the question that has map.png attached.
        EXPECT_EQ(Button(run, "showPictureButton")->isVisible(), hasPicture);
        if (hasPicture) {
            Button(run, "showPictureButton")->click();
            // The viewer is found by its object name among the exam window's children.
            auto* viewer = Control<PictureViewer>(*run, "PictureViewer");
            EXPECT_EQ(Control<QLabel>(*viewer, "pictureLabel")->pixmap().size(), QSize(40, 30));
            Button(viewer, "closeButton")->click();
            sawPicture = true;
        }
        // Answer reads the fill-answer field for every type, so this relies on the editor having
        // stored each key there.
        Answer(*panel::Of(*run), q, true);
        if (p < run->run().lastPosition()) Button(run, "nextButton")->click();
    }
    EXPECT_TRUE(sawPicture);
    Button(run, "endButton")->click();
    auto* results = run->findChild<ResultsWindow*>();
    ASSERT_TRUE(results);
    // Four right out of four is 100.00%, well above the pass mark of 50 set in the properties.
    EXPECT_EQ(Label(results, "scoreLabel")->text(), QStringLiteral("Score: 4 out of 4 / 100.00%"));
    EXPECT_EQ(Label(results, "passLabel")->text(), QStringLiteral("Result: Passed"));
    EXPECT_TRUE(platform.messages.empty()) << platform.MessageLines().join('\n').toStdString();
}

}  // namespace
